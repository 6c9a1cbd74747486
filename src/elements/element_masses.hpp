// Nodal masses that the global mass (glmass) and the mass-proportional damping (gldamp)
// take from the element families: cellms of the fiber-section elements and shlvol of the
// shells. They are defined with those elements (src/elements/fiber/cellms.cpp,
// src/elements/shell/shlvol.cpp).
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// cellms: lumped masses at the n stations of a fiber element (n = 2: the two ends of the
// 2-node fiber beam, xi = -1, +1, weights 1, 1; n = 3: the three nodes of the 3-node
// element, middle node last, xi = -1, +1, 0, weights 2 x (0.16666667, 0.16666667,
// 0.6666667)).
//   m     out  n masses: weight x sum over the cells of the parts whose material has E > 0
//              of det rho Aw, rho = rmat(3)/g, Aw = 4 area/(s1 s2) (s1, s2 = pr(11),
//              pr(12)), det the cell Jacobian of celjac after shp2n at (xi, eta, zeta);
//              a singular det writes celjac's message and is used as it is.
//   pr    in   the property's rpr record (24);  pi  in  its ipr record (8).
//   cell, isec, rmat  in  the cell, section-part and material tables.
//   g     in   gravity acceleration;  nmatw  in  words per material.
//   x, v1, v2  in  node coordinates and the local y and z directors, 3 per node (3n).
//   s, dn, shp work (27 words each, cleared by the caller; middle-node columns stay 0).
//   elid  in   external element id (listing, idebug(1) >= 3: per cell "icel=" and
//              "a,b,xi,det=").
void cellms(VecR m, VecR pr, VecI pi, VecR cell, VecI isec, VecR rmat, double g,
                          int32_t nmatw, VecR x, VecR v1, VecR v2, VecR s, VecR dn, VecR shp,
                          int32_t n, int32_t elid);

// shlvol: the four corner masses (density x volume shares) of a four-node shell, the
// volume integrated at 2 x 2 points with the corner points placed along the directors
// (mid-surface at x - zref h d) and shared by the bilinear shape functions. A triangle
// (corner 4 = corner 3) gives the triangle's mass as the sum of the four shares; corners
// numbered clockwise against the directors give negative shares.
//   m    out  4 corner masses, corner order of ishnd.
//   d    in   the shell's shs12 row (12 director components);  t  in  its shs4 row (4).
//   pr   in   the property's rpr record (24; words 13 to 16 read).
//   x    in   12 corner coordinates (x, y, z per corner);  rho  in  mass density;
//   nrpw not read.
void shlvol(VecR m, VecR d, VecR t, VecR pr, VecR x, double rho, int32_t nrpw);

// need_element_mass: stop the run with a clear text naming the mass routine of an element
// family that is not part of this build yet.
[[noreturn]] void need_element_mass(const char* name);

}  // namespace vyx
