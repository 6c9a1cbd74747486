// setup_extras.hpp: look-up helpers of the internal-numbering module that a run does not use.
//   setup_extras.cpp  fixity_code, neg_node_supports, ratio_by_ptype
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// fixity_code: six 0/1 fixity flags f(1..6) (f(1) = first degree of freedom) as a support
// code kfix = f1 x 100000 + f2 x 10000 + f3 x 1000 + f4 x 100 + f5 x 10 + f6.
int32_t fixity_code(VecI f);

// neg_node_supports: extra support entries from records that carry a negative node id.
//   irec    in      nw x nrec records: word 1 a node id, words 2..7 six 0/1 fixity flags
//                   (nw >= 7); a record whose id is below 0 marks a supported node.
//   ispc    in/out  2 x mxspc support records (node id, kfix); for each marked record,
//                   in record order, the entry (-id, fixity_code(words 2..7)) is appended.
//   numspc  in/out  support count, raised by one per appended entry.
//   ierr    out     0; -1 when the support table is full (mxspc entries): the entries
//                   that fit are appended, the rest are not written.
void neg_node_supports(MatI irec, int32_t nrec, MatI ispc, int32_t& numspc, int32_t mxspc,
                       int32_t& ierr);

// ratio_by_ptype: a / b for a property type code ptype <= 0 or one of 4, 5, 6, 8 and 51;
// 0 for every other code, and 0 when b is 0.
double ratio_by_ptype(double a, double b, int32_t ptype);

}  // namespace vyx
