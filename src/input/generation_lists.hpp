// generation_lists.hpp: rdgen, the reader of generation lines with lists of (value, integer)
// pairs.
//   generation_lists.cpp  rdgen
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// rdgen: the nent items of a card of generation lines with (value, integer) pairs.
//   Item line 1 "(5i10,3(e10.0,i10))": id, first, last, step (0 means 1; last 0 means
//   first), the pair count np (below 0 taken as 0), then pairs 1 to 3; pairs 4 to np
//   follow on lines "(4(e10.0,i10))", four a line. Integers of the pairs below 1 are
//   taken as 1.
//   igen    in/out  entry table, 4 words per entry: 1 id, 2 generated number (first,
//                   first + step, ... up to last), 3 first list position of the entry's
//                   pairs, 4 np. Entries ngen + 1 .. are written; ngen is raised.
//   vlist, ilist  in/out  list tables of the pairs (value, integer); the np pairs of an
//                   item are appended once after position nlist (nlist is raised), and
//                   every entry the item generates points to them. An item whose count
//                   (last - first) / step + 1 is below 1 stores nothing.
//   nin, nent  in   deck copy unit and number of items.
//   lout, nerr      listing unit; input error count. An item that does not fit into the
//                   entry table or the list tables is a counted error
//                   "(' ** error rdgen table full at id=',i10)": its lines are read and
//                   nothing of it is stored.
void rdgen(VecI igen, VecR vlist, VecI ilist, int32_t& ngen, int32_t& nlist, int32_t nin, int32_t nent,
           int32_t lout, int32_t& nerr);

}  // namespace vyx
