// block_shell.hpp: the block formulation of the three-node shell (every shell type but 20).
//   shifor.cpp          shifor (element routine of a run), shmatd (formulation driver)
//   shaxes.cpp          shaxes: mid-step and end-of-step element frames
//   kinematics.cpp      shblk2 (strain increments), shkin2 (strain-displacement matrices)
//   points.cpp          shblk1, shupd1 (through-thickness point), drill3, shblkf
//   section.cpp         shkpt, shlvec1: through-thickness sums of the point
//   element_matrix.cpp  shlvec4, shlvec3: 18 x 18 element matrix, to global axes, packed
//   forces.cpp          shfrc2, shfint: element internal forces
//
// A call works on the run of slots first..last of a block of up to 16 elements with one
// property. Every per-element quantity is an array of 16 reals (entry s for slot s); a
// per-slot matrix of n reals lies slot after slot (slot s owns (s - 1) n + 1 .. s n) and
// is viewed as MatR(.., n, 16): m(k, s) = term k of slot s. The kernels take the static
// work record ShWork of the formulation; its arrays are written before they are read in
// every run, and entries of slots outside the run are neither read nor written.
// Element frame: (e1, e2, e3) as columns of R; tcij (tmij) is global component i of local
// axis j of the end-of-step (mid-step) frame; e1 along edge 1-2, e3 the normal.
// Degrees of freedom of the 18 x 18 matrix: node by node u, v, w, rx, ry, rz.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"
#include "common/shell_blocks.hpp"
#include "materials/shell/shell_materials.hpp"

namespace vyx {

struct ShWork {
    // Corner data of shifor: end-of-step (xc) and mid-step (xm) coordinates, translation
    // (du, dv, dw) and rotation (dtx, dty, dtz) increments of corners 1..3.
    Slot16 xc1, yc1, zc1, xc2, yc2, zc2, xc3, yc3, zc3;
    Slot16 xm1, ym1, zm1, xm2, ym2, zm2, xm3, ym3, zm3;
    Slot16 du1, dv1, dw1, du2, dv2, dw2, du3, dv3, dw3;
    Slot16 dtx1, dtx2, dtx3, dty1, dty2, dty3, dtz1, dtz2, dtz3;
    // Frames and edge vectors (m: mid-step, c: end-of-step).
    Slot16 tm11, tm12, tm13, tm21, tm22, tm23, tm31, tm32, tm33;
    Slot16 tc11, tc12, tc13, tc21, tc22, tc23, tc31, tc32, tc33;
    Slot16 xm21, ym21, zm21, xm31, ym31, zm31, xm32, ym32, zm32;
    Slot16 xc21, yc21, zc21, xc31, yc31, zc31, xc32, yc32, zc32;
    // Local geometry: corner 2 at (xl2, 0), corner 3 at (xl3, yl3); shape derivatives.
    Slot16 area, rarea, xl2, xl3, yl3, hc1, hc2, hc3, hc4, hc5, n1x, n1y, n2y, n3y;
    Slot16 gc1, gc2, gc3, gc4, gc5, gc6, gc7, gc8, gc9, gc10, gc11;
    // Local increments and element strain increments (mid-step frame).
    Slot16 dul1, dul2, dul3, dvl1, dvl2, dvl3, dwl1, dwl2, dwl3;
    Slot16 dtxl1, dtxl2, dtxl3, dtyl1, dtyl2, dtyl3;
    Slot16 exm, eym, gxym, dvdx, dudy, dtxdx, dtydx, dtxdy, dtydy, kxy, gxz, gyz;
    // Strain-displacement matrices (end-of-step frame), by columns: bm 3 x 6, bb 3 x 9,
    // bs 2 x 9, tw 6 x 3 per slot.
    Fixed1<double, 18 * nbdim> bm;
    Fixed1<double, 27 * nbdim> bb;
    Fixed1<double, 18 * nbdim> bs;
    Fixed1<double, 18 * nbdim> tw;
    // Through-thickness point: thickness, distance from the mid-surface, weight t w A / 2.
    Slot16 tpt, zpt, wpt;
    ShPoint pt;   // point state, increments and tangent
    // Through-thickness sums: membrane, coupling, bending (3 x 3 by columns), shear.
    Fixed1<double, 9 * nbdim> dma, dmb, dmd;
    Slot16 dms;
    Slot16 smx, smy, smxy, snx, sny, snxy, sqx, sqy;   // resultants times the area
    Slot16 wt0, wt1, wt2, wk1;
    Slot16 fr1, fr2, fr3, fr4, fr5, fr6, fr7, fr8, fr9, fr10, fr11, fr12, fr13, fr14, fr15;
    Fixed1<double, 27 * nbdim> wk27;
    Fixed1<double, 9 * nbdim> wk9a, wk9b;
    Fixed1<double, 324 * nbdim> sk18;   // 18 x 18 element matrix by columns
};

// ShForces: fe1..fe24 of a block, the element internal forces (fe(k)(s): component k of
// slot s; forces of nodes 1 to 4 along x, y, z, then their moments about x, y, z).
struct ShForces {
    Fixed1<double, 24 * nbdim> fe;   // fe(k + 24 (s - 1))
    double& operator()(int32_t k, int32_t s) { return MatR(fe.data(), 24, nbdim, "fe")(k, s); }
};

// shifor: element routine of a run of block shells: gathers the corner data of slots
// first..last (element ioff + s, corners shbnd nb1..nb3), calls shmatd, updates shs12 with
// the end-of-step normal (iupd > 0 and iphase > 2) and writes the debug lines.
//   ioff    in   elements before the block in the shell table.
//   ak      out  the first 171 terms of each slot's 300 (packed 18 x 18, global axes).
//   iphase  in   2 stiffness and damping phases (histories read only), 3 force pass.
//   iref    in   debug print only.  iupd  in  history write-back switch (iphase > 2).
//   xyz     in   3 x numnp coordinates;  ndv1, ndv3  in  6 x numnp nodal vectors.
//   shs12, shs4  in/out  12 and 4 x numels shell state;  shhis1..3  in/out  nipmx x numels.
//   rmatm   in   the material record (23);  mtyp  in  its code (-1 and 11 supported).
//   rprop, iprop  in  the property's real (24) and integer (8) records; iprop(2) = rule.
//   zgp, wgp  in  11 x 11 rule tables;  ngp  in  11 point counts.
//   ielas   in   > 0 elastic tangent.  fe  out  internal forces (iphase > 2 only).
void shifor(int32_t ioff, int32_t first, int32_t last, VecR ak, int32_t iphase, int32_t iref,
            int32_t iupd, MatR xyz, MatR ndv1, MatR ndv3, MatR shs12, MatR shs4, MatR shhis1,
            MatR shhis2, MatR shhis3, VecR rmatm, int32_t mtyp, VecR rprop, VecI iprop,
            MatR zgp, MatR wgp, VecI ngp, int32_t ielas, ShForces& fe);

// shmatd: the formulation for slots first..last from the corner data in w: frames,
// kinematics, through-thickness integration (material update, tangent, resultants), then
// the packed element matrix (iphase < 3) or the internal forces (iphase > 2).
//   shhis1..3, shs4  views from element ioff + 1 on (column s = slot s).
//   nak  in  terms per slot of ak (300).  Other arguments as shifor.
void shmatd(ShWork& w, int32_t ielas, VecR rprop, MatR zgp, MatR wgp, VecI ngp, VecR rmatm,
            int32_t mtyp, VecI iprop, MatR shhis1, MatR shhis2, MatR shhis3, MatR shs4,
            int32_t iphase, int32_t iupd, VecR ak, ShForces& fe, int32_t first, int32_t last,
            int32_t nak);

// shaxes: the mid-step frame tm (guard 1e-10 on |n|) and the end-of-step frame tc (guard
// 1e-20) with the edge vectors of both configurations: e1 = d12/|d12|, e3 = n/(|n| + eps),
// n = d13 x d23, e2 = e3 x e1 (not normalised again). No guard on a zero first edge.
void shaxes(ShWork& w, int32_t first, int32_t last);

// shblk2: from the increments and the mid-step frame: local increments, local geometry,
// relative rotations, membrane strains exm eym gxym, curvature terms dtydx dtxdy kxy and
// the transverse shears gxz gyz. Divisions by x2 and x2 y3 are not guarded.
void shblk2(ShWork& w, int32_t first, int32_t last);

// shkin2: local geometry of the end-of-step frame and the matrices bm, bb, bs, tw.
void shkin2(ShWork& w, int32_t first, int32_t last);

// shblk1: point zeta (weight wz) of the rule: tpt = shs4(1, s), wpt = tpt (0.5 wz) area,
// zpt = tpt zeta / 2 (formed from the two face functions).
void shblk1(ShWork& w, int32_t first, int32_t last, MatR shs4, double zeta, double wz);

// shupd1: strain increments of the point from the element's, at z = zpt; dez = 0.
void shupd1(ShWork& w, int32_t first, int32_t last);

// drill3: drilling stiffness: per corner d = 0.001 (single precision) times the largest
// rotational diagonal term of the packed 18 x 18 matrix, d n nT added to the corner's
// rotational block (n = the element normal tc13, tc23, tc33). The three factors are left
// in the first three arrays of shblkb.
void drill3(int32_t first, int32_t last, VecR ak, int32_t nak, VecR tc13, VecR tc23,
            VecR tc33);

// shblkf: corner forces of accelerations and spins (no phase calls it). With
// a = fval(isw(i)) fac(i) for each switch i not 0 (in the order 2 3 1 4 5 6): i = 1..3
// add m_j a to fx, fy, fz of corner j; i = 4..6 (spins about x, y, z) subtract the two
// other coordinates times a^2 m_j from their forces. Nothing when all switches are 0.
//   fval  in  table indexed by the switch values;  fmass  in  4 x 16: fmass(j, s).
//   x, y, z  in  16 x 4: x(s, j) coordinate of corner j of slot s.
//   fx, fy, fz  in/out  16 x 4 corner forces, added to.
//   isw  in  six switches;  fac  in  six factors.
void shblkf(int32_t first, int32_t last, VecR fval, MatR fmass, MatR x, MatR y, MatR z,
            MatR fx, MatR fy, MatR fz, VecI isw, VecR fac);

// shkpt: add the point's d3 W, d3 W z, d3 W z^2 and kg W to dma, dmb, dmd, dms.
void shkpt(ShWork& w, int32_t first, int32_t last);

// shlvec1: add the point's stresses times W z and W to the resultants.
void shlvec1(ShWork& w, int32_t first, int32_t last);

// shlvec4: add Bt D B of membrane, coupling, bending and shear to sk18 (local frame).
void shlvec4(ShWork& w, int32_t first, int32_t last);

// shlvec3: sk18 turned to global axes block by block (R K Rt) and packed into ak: the
// upper triangle row by row, positions 1..171 of each slot (nak terms per slot).
void shlvec3(ShWork& w, int32_t first, int32_t last, VecR ak, int32_t nak);

// shfrc2: the 15 local nodal forces of the element from the resultants.
void shfrc2(ShWork& w, int32_t first, int32_t last);

// shfint: the local forces turned to global axes as fe1..fe24 (node 4 receives zeros).
void shfint(ShWork& w, int32_t first, int32_t last, ShForces& fe);

}  // namespace vyx
