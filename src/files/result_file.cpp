// result_file.cpp: wrmode, wrfill: buffered four-byte records of the result file.
#include "files/result_file.hpp"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "io/record_io.hpp"

namespace vyx {

namespace {

int32_t resbuf_store[lresbf_words];   // the record buffer of the run

// Bit pattern of v rounded to a four-byte real; a subnormal result becomes a signed zero
// (the flush-to-zero mode of the run).
int32_t single_bits(double v)
{
    float f = static_cast<float>(v);
    if (f != 0.0f && std::fabs(f) < FLT_MIN) f = std::copysign(0.0f, f);
    int32_t w;
    std::memcpy(&w, &f, sizeof w);
    return w;
}

}  // namespace

VecI result_buffer() { return VecI(resbuf_store, lresbf_words, "resbuf"); }

void wrmode(int32_t iunit, VecR values, int32_t n, int32_t& kresbf, int32_t lresbf, VecI resbuf)
{
    for (int32_t i = 1; i <= n; ++i) {
        resbuf(++kresbf) = single_bits(values(i));
        if (kresbf == lresbf) {   // buffer full: one record
            write_record(iunit, resbuf.data(), 4 * lresbf);
            kresbf = 0;
        }
    }
}

void wrfill(int32_t iunit, int32_t& kresbf, int32_t lresbf, VecI resbuf)
{
    for (int32_t i = kresbf + 1; i <= lresbf; ++i) resbuf(i) = result_fill;
    write_record(iunit, resbuf.data(), 4 * lresbf);
    kresbf = 0;
    close_unit(iunit, true);
}

}  // namespace vyx
