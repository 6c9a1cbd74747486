// record_utils.hpp: opnwrk, rdarr, wrarr, rdunf4: binary record helpers of the file
// layer that the run does not call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/arrays.hpp"

namespace vyx {

// opnwrk: open a unit on a named binary file (form unformatted, status unknown, record
// length 4 n bytes).
//   iunit  in   unit number.   istat  out  0.
//   fname  in   file name (trailing blanks ignored).   n  in  record length in words.
// An open that fails ends the run with the record layer's report.
void opnwrk(int32_t iunit, int32_t& istat, std::string_view fname, int32_t n);

// record_fault: ends the run with " ** I/O error on unit iunit (file name): what".
[[noreturn]] void record_fault(int32_t iunit, const std::string& what);

// rdarr: read n eight-byte reals as the next record of the unit.
// A missing record, a record of another length or a broken one ends the run with a
// message naming the unit and its file; the values are then not all valid.
void rdarr(VecR values, int32_t n, int32_t iunit);

// wrarr: write n eight-byte reals as one record.
void wrarr(VecR values, int32_t n, int32_t iunit);

// rdunf4: take the next n four-byte words of a stream written by wrblks (the reading
// twin of wrblks, result_blocks.hpp), words copied as they stand (fill words included).
//   iunit   in      unit of the stream (open, unformatted, read from its start).
//   words   out     n words.   n  in  number of words; n = 0 reads nothing.
//   kfill   in/out  words of buf already taken (0: a new record is read when a word is
//                   needed; set to 0 before the first call).
//   lrec    in      record length in words.   buf: in/out, the record buffer (lrec words).
//   istat   out     0 when the n words were taken; -1 at the end of the file; > 0 a
//                   broken record or one of another length than lrec words. Words from
//                   there on are left as they were.
void rdunf4(int32_t iunit, VecI words, int32_t n, int32_t& kfill, int32_t lrec, VecI buf,
            int32_t& istat);

}  // namespace vyx
