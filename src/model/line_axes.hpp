// line_axes.hpp: local frames of the line elements and their set-up.
//   line_axes.cpp         axisbm, trnsf, trnblk, cross3
//   direction_cosines.cpp setcos, genmid, ctrnrm
// Axis rule everywhere: e1 along the member (end 1 to end 2, or the tangent), e2 (local y)
// = unit(r x e1) for the orientation vector r, e3 (local z) = e1 x e2; r lies in the
// local x-z plane. A 6 x 6 transformation T (column by column) holds e1, e2, e3 as
// columns 1 to 3 of both diagonal 3 x 3 blocks, zeros elsewhere: v_global = T v_local.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// axisbm: frame of a 2-node element.
//   t     out  6 x 6 transformation; written only when code = 0.
//   x1..z2 in  the end coordinates.
//   r     in   3: orientation vector.
//   code  out  0 frame formed; 1 length <= 1e-8; 2 |r| <= 1e-8; 3 |unit(r) x e1| <= 1e-8
//              (r parallel to the member). Tested in this order.
void axisbm(MatR t, double x1, double y1, double z1, double x2, double y2, double z2,
            VecR r, int32_t& code);

// trnsf: frame of an elastic beam from two stored axes: columns a x b, a, b of both
// diagonal blocks of t (out, 6 x 6); off-diagonal blocks zero. No normalisation.
//   a, b in  3 each: local y and local z axes.
void trnsf(MatR t, VecR a, VecR b);

// trnblk: two-sided block transformation of an element matrix.
//   k  in/out  6n x 6n, column by column; every 6 x 6 node block K_IJ becomes R K_IJ R^T.
//   r  in      6 x 6.
//   w  work    6 reals.
//   n  in      number of nodes (n < 1: nothing).
void trnblk(MatR k, MatR r, VecR w, int32_t n);

// cross3: c_j = a_j x b_j, j = 1..n, for n consecutive 3-vectors in a, b, c (3n each).
void cross3(VecR c, int32_t n, VecR a, VecR b);

// setcos: initial local axes of every line element.
//   els6a, els6b  out   6 x numel: words 1-3 and 4-6 both hold local y (els6a) and local
//                       z (els6b) of the element; untouched for an element without a frame.
//   coor          in    3 x numnp coordinates (internal order).
//   vvec          in    3 x nptab orientation vectors.
//   ielpr, ielnd  in    2 x numel: internal property index (word 1), internal end nodes.
//   numnp, nptab  in    not read (the views carry their sizes).
//   numel         in    number of line elements.
//   idel          in    numel external element ids (for the messages).
//   ierr          out   0, or the number of elements whose axes cannot be formed (zero
//                       length, zero orientation vector, vector parallel to the member);
//                       each is reported on the listing by id and reason.
void setcos(MatR els6a, MatR els6b, MatR coor, MatR vvec, MatI ielpr, MatI ielnd,
            int32_t numnp, int32_t numel, int32_t nptab, VecI idel, int32_t& ierr);

// genmid: middle nodes of the 3-node elements whose third node is not positive.
//   numnp  in/out  running node count; one more per generated node.
//   coor   in/out  3 x capacity coordinates; the new node sits halfway between the
//                  element's first two nodes.
//   iqbnd  in/out  3 x numqb external node ids; the third word gets the new id.
//   idnp   in/out  external node ids; the new node gets 10,000,000 + its index.
//   numqb  in      number of 3-node elements.
// End nodes are looked up among the nodes that existed on entry (first match). An element
// whose end node is missing, or for which the tables have no room, is left as it is (its
// nodes are reported by the end-of-input checks).
void genmid(int32_t& numnp, MatR coor, MatI iqbnd, VecI idnp, int32_t numqb);

// ctrnrm: local axes of a 3-node element at the natural coordinate xi.
//   axes  out  9: unit x, y, z axes (global components); written only when code = 0.
//   v     in   3: orientation vector.
//   xl    in   9: x, y, z of node 1, node 2, node 3 (middle).
//   xi    in   -1..1 along the element.
//   code  out  0; 1 when the tangent is zero; 3 when v is parallel to the tangent or zero.
void ctrnrm(VecR axes, VecR v, VecR xl, double xi, int32_t& code);

}  // namespace vyx
