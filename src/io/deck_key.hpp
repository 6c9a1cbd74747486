// The deck key: stored decks are scrambled word by word with keynum + keycon (mod 2^32).
#pragma once

#include <cstdint>

namespace vyx {

inline constexpr uint32_t keycon = VYX_KEYCON;   // build setting VYX_KEYCON

inline uint32_t deck_key(int32_t keynum)
{
    return static_cast<uint32_t>(keynum) + keycon;   // wrapping 32-bit sum
}

// Exclusive-or each little-endian 32-bit word of a 160-byte record with key.
void scramble_record(unsigned char* rec160, uint32_t key);

}  // namespace vyx
