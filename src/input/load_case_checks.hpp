// load_case_checks.hpp: ldchk: combination check of the load-case records (not called by
// the run).
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// ldchk: reject creep and shrinkage loads combined with other kinds of load.
//   ild    in      load-case records, nwld integer words each (nwld >= 20), record by
//                  record; a word above 0 marks a load of its kind as present.
//   nwld   in      record width.   nld: in, number of records (0 checks nothing).
//   nerr   in/out  input error count, + 1 per rejected record.
// Per record: a creep load (word 17) with any load of words 2, 8, 11, 14 or 20 gives
// " must not load creep with other kinds of load"; otherwise a shrinkage load (word 20)
// with any of words 2, 8, 11 or 14 gives "must not load shrinkage with other kinds of
// load"; both list-directed to the listing (runctl.lout).
void ldchk(VecI ild, int32_t nwld, int32_t nld, int32_t& nerr);

}  // namespace vyx
