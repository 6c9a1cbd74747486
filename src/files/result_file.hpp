// result_file.hpp: wrmode, wrfill: the result file of the modal results, a stream of
// four-byte words cut into binary records of lresbf = 10,238 words (40,952 bytes each,
// framed by the record layer's length words), the last record filled up with the integer
// 99999.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

inline constexpr int32_t lresbf_words = 10238;   // words of one result-file record
inline constexpr int32_t result_fill = 99999;    // fill word after the last value

// result_buffer: the static record buffer of the run (lresbf_words words).
VecI result_buffer();

// wrmode: append n values to the result file's stream as four-byte reals.
//   iunit   in      unit of the result file (open, unformatted).
//   values  in      n eight-byte reals; each is rounded to the nearest four-byte real, a
//                   result below the smallest normal four-byte real written as 0.
//   n       in      number of values; n = 0 does nothing.
//   kresbf  in/out  words of resbuf in use (0 .. lresbf-1 between calls).
//   lresbf  in      record length in words.   resbuf: in/out, the record buffer.
// Every time the buffer is full it is written as one record.
void wrmode(int32_t iunit, VecR values, int32_t n, int32_t& kresbf, int32_t lresbf, VecI resbuf);

// wrfill: fill the rest of the buffer with the integer 99999, write it as the last record
// and close the unit (keep).
void wrfill(int32_t iunit, int32_t& kresbf, int32_t lresbf, VecI resbuf);

}  // namespace vyx
