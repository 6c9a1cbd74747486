/*
 * Exclusive-ors forty 32-bit words of a 160-byte record with one key in place, so a second call
 * with the same key undoes it.
 */
#include "io/deck_key.hpp"

namespace vyx {

void scramble_record(unsigned char* rec, uint32_t key)
{
    for (int w = 0; w < 40; ++w) {
        unsigned char* p = rec + 4 * w;
        // Bytes are assembled little-endian, whatever the host byte order.
        uint32_t v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                     static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
        v ^= key;
        p[0] = static_cast<unsigned char>(v);
        p[1] = static_cast<unsigned char>(v >> 8);
        p[2] = static_cast<unsigned char>(v >> 16);
        p[3] = static_cast<unsigned char>(v >> 24);
    }
}

}  // namespace vyx
