// skyline_extras.hpp: a column-height helper of the skyline layout that a run does not use.
//   skyline_extras.cpp  colht_pairs
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// colht_pairs: raise the column heights for records of three words whose first two words
// are internal nodes (the layout of the MPC and equalisation records).
//   mht    in/out  column heights (words 1..neqns used).
//   irec   in      3 x nrec records: node a, node b, a word not read.
//   nid    in      6 x numnp dof table in its number state.
//   neqns  in      number of equations.
//   unused in      not read.
//   nrec   in      record count.
// For each record the 12 numbers nid(1..6, a), nid(1..6, b) are formed in a scratch
// vector and applied with colht, n = 12.
void colht_pairs(VecI mht, MatI irec, MatI nid, int32_t neqns, int32_t unused, int32_t nrec);

}  // namespace vyx
