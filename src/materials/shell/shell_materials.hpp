// shell_materials.hpp: material routines of the shells.
//   tblin4.cpp         tblin4: value and slope of a piecewise-linear hardening curve
//   block_elastic.cpp  shelas: linear elastic point update of the block shell (code -1)
//   block_plastic.cpp  shpl11: elasto-plastic point update of the block shell (code 11)
//   block_tangent.cpp  s11tng, shtg11: material-11 tangent and its plane-stress condensation
//
// The block shell routines work on one through-thickness point of a run of slots
// first..last of a block of up to 16 shells; every per-point quantity is an array of 16
// reals (entry s for slot s), per-slot matrices lie slot after slot. Stresses and back
// stresses are in the element frame, shears engineering; components x, y, z, xy, xz, yz.
// Material record rmatm (23 reals): 1 E, 2 G, 5 beta (isotropic share), 10 curve switch,
// 11 initial yield stress Y0, 12 tangent modulus Et, 14-17 curve abscissae (equivalent
// plastic strains), 18-21 curve ordinates (yield stresses), 23 limit yield stress (0: none).
// Property record rprop (24 reals): word 1 the transverse shear factor kappa.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"
#include "common/shell_blocks.hpp"

namespace vyx {

using Slot16 = Fixed1<double, nbdim>;

// ShPoint: the state of one through-thickness point for every slot of a block.
struct ShPoint {
    Slot16 sx, sy, sz, txy, txz, tyz;        // stresses (in: start of step; out: updated)
    Slot16 ax, ay, epbar, axy, axz, ayz;     // back stress (z part -(ax + ay)) and epbar
    Slot16 dex, dey, dez, dgxy, dgxz, dgyz;  // strain increments (dez written here)
    Slot16 yflag, rfrac, efrac;              // yielding flag, plastic / elastic fraction
    Slot16 kg;                               // transverse shear stiffness kappa G
    Fixed1<double, 9 * nbdim> d3;            // plane-stress tangent, 3 x 3 by columns, x y xy
    Fixed1<double, 36 * nbdim> dt6;          // 6 x 6 point tangent by columns (s11tng)
    Fixed1<double, 36> de6;                  // isotropic elastic 6 x 6 by columns (shpl11)
};

// tblin4: value and slope at xv of the piecewise-linear curve through (x(i), y(i)).
//   x, y   in   4 reals each; 2 points when x(3) = 0, 3 when x(4) = 0, else 4.
//   xv     in   abscissa; below x(2) (also below x(1)) the first segment, beyond the last
//               point the last segment extended; a value equal to x(k) takes the segment
//               ending at x(k).
//   value, slope  out.  Coinciding abscissae divide by zero (no guard).
void tblin4(VecR x, VecR y, double xv, double& value, double& slope);

// shelas: linear elastic update of the point for slots first..last (code -1).
//   rmatm, rprop  in  (words 1, 2 and 1 read).
//   p   in/out  sx..tyz updated from the increments; sz = 0; dez = thickness strain of
//               zero normal stress; d3 = plane-stress matrix [Q11 Q12 0; Q12 Q11 0; 0 0 G];
//               kg = kappa G. Nothing for last < first.
void shelas(int32_t first, int32_t last, VecR rmatm, VecR rprop, ShPoint& p);

// shpl11: von Mises update with mixed hardening and zero through-thickness stress (code 11)
// for slots first..last: elastic trial, radial return, secant iteration on dez.
//   rmatm, rprop  in.
//   p      in/out  stresses, back stress and epbar updated; dez; yflag (1 yielding, 0 not);
//                  rfrac, efrac of yielding slots (iphase not 3); de6 filled always.
//   iphase in      2 stiffness and damping phases, 3 internal-force pass.
// The iteration ends only on a through-thickness stress below 1e-7 of the yield stress
// (layer::secant_zz). A slot whose iteration does not end so in 19 evaluations keeps its
// last state and writes
// "zero normal stress not achieved in 20 iterations" to the screen and the listing.
void shpl11(int32_t first, int32_t last, VecR rmatm, VecR rprop, ShPoint& p, int32_t iphase);

// s11tng: material-11 tangent after shpl11: dt6 = elastic (times 1e-6 beyond the limit
// yield stress, ielas <= 0), for yielding slots (ielas <= 0) the mix rfrac (continuum
// elasto-plastic) + efrac (elastic); then shtg11 condenses it to d3; kg = kappa G.
//   ielas  in  > 0: elastic tangent only.
void s11tng(int32_t first, int32_t last, VecR rmatm, VecR rprop, ShPoint& p, int32_t ielas);

// shtg11: d3 = the 6 x 6 tangent dt6 condensed to zero through-thickness stress on the
// components x, y, xy (the Schur complement on component z), per slot first..last.
//   d3   out  9 per slot;  dt6  in  36 per slot.
//   wk81, wk72  work, 81 and 72 per slot;  cz1, cz2, cz4, cz5, cz6  work, per slot.
void shtg11(int32_t first, int32_t last, VecR d3, VecR dt6, VecR wk81, VecR wk72, VecR cz1,
            VecR cz2, VecR cz4, VecR cz5, VecR cz6);

}  // namespace vyx
