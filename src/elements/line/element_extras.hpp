// element_extras.hpp: unrolled block products of the line-element module that a run does
// not use.
//   element_extras.cpp  trip66, pk12a, pk12b
// Matrices are stored column by column.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// trip66: two-sided product in place, A = T A T^T (A, T 6 x 6; the rule of trnblk for one
// block: local to global components with T from axisbm / trnsf); v (out, 6) receives the
// last column of the result.
void trip66(MatR a, MatR t, VecR v);

// pk12a: packed initial-stress matrix of the elastic beam (78 terms: the upper triangle of
// the 12 x 12 matrix row by row, dofs u1, r1, u2, r2) from four 3 x 3 arrays:
//   sn  the skew matrix of the global normal-force vector, replicated as +-1/2 sn in the
//       translation-rotation blocks: (u1,r1) = (u1,r2) = (r1,u2) = sn/2, (u2,r2) = -sn/2;
//   sm  the skew matrix of the global moment vector: +sm/2 in block (r1,r2);
//   sp, sq  whose product Q = sp sq gives the rotation blocks (r1,r1) = (r2,r2) =
//       (Q + Q^T)/4 and (r1,r2) = (Q + Q^T)/4 + sm/2.
// With sp = S(p) (half chord) and sq = sn this is the packed ks of stifk0; the
// translation-translation blocks are zero.
void pk12a(VecR pk, MatR sn, MatR sm, MatR sp, MatR sq);

// pk12b: A = M A in place for A 6 x 13 (each of the 13 columns premultiplied by the 6 x 6
// M); v (out, 12) receives the last two columns of the result (column 12, then 13).
void pk12b(MatR a, MatR m, VecR v);

}  // namespace vyx
