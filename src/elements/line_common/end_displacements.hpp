// end_displacements.hpp: eldloc, eldtru, eldrot, rotvec: length, local frame and end
// vector of a 2-node line element, gathered before its element matrix is formed.
//   t       6 x 6 frame (column by column): e1, e2, e3 as columns of both diagonal blocks;
//           v_global = t v_local. Formed by axisbm; when axisbm finds the element
//           degenerate (zero length, zero or parallel reference vector) t keeps what it held.
//   eldisp  12: the 6-vector of end 1 (translations, rotations), then that of end 2.
//   id1, id2, elid  external ids of the two nodes and of the element (debug listing).
// Debug listing (idebug(1) >= 2): " ** eldisp ** ielem=" and the two end vectors.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// print_eldisp: the debug listing of an element's end vector (idebug(1) >= 2):
// " ** eldisp ** ielem=" with elid, then id1 and id2 each with its six values.
void print_eldisp(VecR eldisp, int32_t id1, int32_t id2, int32_t elid);

// eldloc: frame from the model coordinates, eldisp in local components.
//   t       out  6 x 6 frame from axisbm(x1, x2, r = z(1..3)).
//   xl      out  element length |x2 - x1|.
//   eldisp  out  12: t^T u1, then t^T u2.
//   x1, x2  in   3 each: xyz of the two end nodes.
//   u1, u2  in   6 each: the nodal vectors (ndv3) of the two end nodes, global.
//   z       in   6: the element's els6b record (local z of end 1, then end 2).
void eldloc(MatR t, double& xl, VecR eldisp, VecR x1, VecR x2, VecR u1, VecR u2, VecR z,
            int32_t id1, int32_t id2, int32_t elid);

// eldtru: as eldloc for the truss: the end coordinates are c1, c2 (coor) when kanal is
// not 0 and x1, x2 (xyz) when kanal = 0; the reference vector is z(1..3) + z(4..6).
void eldtru(MatR t, double& xl, VecR eldisp, VecR c1, VecR c2, VecR x1, VecR x2, VecR u1,
            VecR u2, VecR z, int32_t kanal, int32_t id1, int32_t id2, int32_t elid);

// eldrot: end data of the elastic beam (type 10), eldisp in global components.
//   t, xl   out  frame and length from the base coordinates P (coor when kanal is not 0,
//                xyz when kanal = 0) with the reference vector z(1..3) + z(4..6).
//   xe      out  6: end coordinates, P + u(1..3)/2 per end when kanal is not 0, else P.
//   eldisp  out  12: (u1, u2) as they stand.
//   ya, za  out  6 each: copies of y (els6a) and z (els6b); when kanal > 0 both ends'
//                axes are rotated by th.
//   th      out  6: when kanal > 0, each triple is (theta1 + theta2)/4 (theta = rotation
//                part of u); otherwise not written.
//   c1, c2, x1, x2 in 3 each; u1, u2 in 6 each; y, z in 6 each.
void eldrot(MatR t, double& xl, VecR xe, VecR eldisp, VecR ya, VecR za, VecR th, VecR c1,
            VecR c2, VecR x1, VecR x2, VecR u1, VecR u2, VecR y, VecR z, int32_t kanal,
            int32_t id1, int32_t id2, int32_t elid);

// rotvec: rotate the vector pairs (a_j, b_j), j = 1..n, by the rotation vectors th_j:
// R = I + c1 S + c2 S^2, S the skew matrix of th_j, with the series factors
// c1 = 1 - t/6 + t^2/120 and c2 = 1/2 - t/24 + t^2/720, t = th_j . th_j (for every angle).
//   a, b  in/out  3n each.   th  in  3n.
void rotvec(VecR a, VecR b, VecR th, int32_t n);

}  // namespace vyx
