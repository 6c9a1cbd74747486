// strain_tables.hpp: bmat1, bmat2: the strain-displacement terms of a 2-node line element
// at one point of a fiber, in two layouts.
//   strain_tables.cpp  bmat1, bmat2, grav2
// Degrees of freedom end by end (u, v, w, rx, ry, rz at end 1, then end 2); strains
// (axial, shear y, shear z) at the natural coordinate x (-1 .. 1) of the fiber at (y, z):
//   axial    e  = du/ds - y drz/ds + z dry/ds
//   shear y  gy = dv/ds - z drx/ds - rz
//   shear z  gz = dw/ds + y drx/ds + ry
// with d/ds = (end 2 - end 1)/xl and the rotations interpolated by 0.5 (1 - x) and
// 0.5 (1 + x). The terms: -1/xl, 1/xl, the offsets y/xl and z/xl, and 0.5 (1 -+ x).
#pragma once

#include "common/arrays.hpp"

namespace vyx {

// bmat1: b (out, 3 x 12): row r = strain r, column c = dof c (the layout whose 3 x 6 block
// of each end the fiber-cell weights scale: (2,2), (2,6); (3,3), (3,5); (2,4), (3,4)).
//   xl in element length (not 0); x in natural coordinate; y, z in fiber offsets.
void bmat1(double xl, double x, double y, double z, MatR b);

// bmat2: bt (out, 12 x 3): the same terms transposed, bt(c, r) = b(r, c): row = dof,
// column = strain component. This is the table grav2 reads.
void bmat2(double xl, double x, double y, double z, MatR bt);

// grav2: adds to the 12 end forces fe the share of a distributed load e (3 components)
// through the 12 x 3 table bt of bmat2: fe(i) += (bt(i,1) e(1) + bt(i,2) e(2) +
// bt(i,3) e(3)) w. The caller integrates by calling it per point with w the point's
// weight times half the length.
void grav2(VecR fe, MatR bt, VecR e, double w);

}  // namespace vyx
