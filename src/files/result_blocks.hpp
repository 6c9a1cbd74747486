// result_blocks.hpp: wrblks, rdblk: record helpers of the result-file stream that the run
// does not call: writing four-byte words as they stand, and reading the stream back.
// The stream is the one of wrmode/wrfill (result_file.hpp): records of lrec four-byte
// words framed by the record layer, the data ended by the integer 99999 (result_fill).
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// wrblks: append n four-byte words to the stream, copied as they stand (the twin of
// wrmode for data that are already four-byte words).
//   iunit   in      unit of the stream (open, unformatted).
//   words   in      n four-byte words.
//   n       in      number of words; n = 0 does nothing.
//   kfill   in/out  words of buf in use (0 .. lrec-1 between calls).
//   lrec    in      record length in words.   buf: in/out, the record buffer (lrec words).
// Every time the buffer is full it is written as one record.
void wrblks(int32_t iunit, VecI words, int32_t n, int32_t& kfill, int32_t lrec, VecI buf);

// rdblk: take the next n values of the stream as eight-byte reals (the reading twin of
// wrmode).
//   iunit   in      unit of the stream (open, unformatted, read from its start).
//   values  out     n reals: the buffered four-byte reals, converted.
//   n       in      number of values; n = 0 reads nothing.
//   kfill   in/out  words of buf already taken (0: a new record is read when a word is
//                   needed; set to 0 before the first call).
//   lrec    in      record length in words.   buf: in/out, the record buffer (lrec words).
//   istat   out     0 when the n values were taken; -1 at the end of the data: the end of
//                   the file, or the end word 99999 reached. Values from there on are
//                   left as they were, and the end word is not taken (kfill stays on it,
//                   so that later calls report -1 as well); no record after it is read.
void rdblk(int32_t iunit, VecR values, int32_t n, int32_t& kfill, int32_t lrec, VecI buf,
           int32_t& istat);

}  // namespace vyx
