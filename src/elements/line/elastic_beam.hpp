// elastic_beam.hpp: stifk0, trmat6, pk12a: element matrix of the elastic beam (property type 10),
// shear-flexible, integrated at the midpoint, formed in global components, with the
// initial-stress matrix of the stored section forces for kanal >= 2.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// stifk0: 12 x 12 matrix of the elastic beam, dofs u1, r1, u2, r2 (global components).
//   k0     in/out  12 x 12, zero on entry; out: (2/a) B^T Y B, plus ks when kanal >= 2,
//                  with a the half length of xe, Y = t D t^T, B the midpoint strain matrix.
//   ks     in/out  12 x 12, zero on entry; the initial-stress matrix when kanal >= 2,
//                  untouched otherwise.
//   e, g   in      moduli (material words 1 and 2).
//   p      in      the property's real record: AX, GY, GZ, IY, IZ, IYZ, AJ, AKY, AKZ (1..9).
//   d      in      12: eldisp of eldrot (global end vectors of ndv3).
//   xe     in      6: end coordinates from eldrot.
//   eps0   in      6: the element's rodst record (stored local generalised strains).
//   t      in      6 x 6 frame from trnsf.
//   kanal  in      analysis kind: >= 2 forms ks (the chord is that of xe for every kind).
//   elid   in      element id (debug listing, idebug(1) >= 3 with kanal >= 2).
// Needs a > 0 (distinct end points); a = 0 leaves k0 and ks as they came (zero).
void stifk0(MatR k0, MatR ks, double e, double g, VecR p, VecR d, VecR xe, VecR eps0, MatR t,
            int32_t kanal, int32_t elid);

// trmat6: section rigidity D (6 x 6, local): D(1,1) = E AX, D(2,2) = G AX AKY,
// D(3,3) = G AX AKZ, D(4,4) = G AJ, D(5,5) = E IY, D(6,6) = E IZ, D(1,5) = D(5,1) = E GY,
// D(1,6) = D(6,1) = -E GZ, D(5,6) = D(6,5) = -E IYZ. Other entries are left as they are.
void trmat6(MatR dm, double e, double g, VecR p);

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

}  // namespace vyx
