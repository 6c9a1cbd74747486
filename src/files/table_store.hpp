// table_store.hpp: wrstor: integer tables stored one record per file through wrfill
// (not called by the run).
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// wrstor: close the first unit of the list, then write up to 11 integer tables, table k
// to unit iunit(k + 1) as one record of n words through wrfill (result_file.hpp), with
// icount(k) as its fill count: words icount(k) + 1 .. n of table k are set to 99999
// before the write, and the unit is closed (keep).
//   icount  in      11 fill counts (0 .. n; a count below 0 is taken as 0, so that the
//                   whole table is filled).
//   iunit   in      12 unit numbers; units 2 .. 12 open, unformatted.
//   n       in      words per table (the record length).
//   itab    in/out  the 11 tables one after another, n words each (n x 11, table k in
//                   column k); the words after each fill count become 99999.
//   iflg1, iflg2, iflg3  in  tables 5 to 7, table 8, tables 9 and 10 are written only
//                   when their flag is above 0 (their units are then left untouched).
// Tables 1 to 4 and 11 are always written.
void wrstor(VecI icount, VecI iunit, int32_t n, VecI itab, int32_t iflg1, int32_t iflg2, int32_t iflg3);

}  // namespace vyx
