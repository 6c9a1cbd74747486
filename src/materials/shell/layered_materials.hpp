// layered_materials.hpp: layer-point material laws of the layered four-node shell.
//   shelst.cpp           shelst: linear elastic layer (code -1)
//   layer_mises.cpp      s3mns, s3mnsb, s3vec: von Mises layer with mixed hardening (code 11)
//   layer_mises_tangent.cpp  s3tang: its continuum tangent
//   layer_dp.cpp         s12mns, s12tang: Drucker-Prager cone, perfectly plastic (code 12)
//   layer_dp_rounded.cpp s13mns, s13tang, matmlt: rounded-apex Drucker-Prager (code 13)
//   vecpt.cpp            vecpt: cross products of four vector groups per slot
//
// Component order of every stress, strain and 6 x 6 matrix: 1 xx, 2 yy, 3 zz, 4 xy, 5 yz,
// 6 zx in the axes of the layer point; shear strains are engineering shears. A 6 x 6
// matrix is stored column by column; "dmat" holds one per slot, slot after slot.
//
// Per-slot storage of the shell block: a Slot16 holds one real per slot (1..16) of a block
// of up to 16 shells; a SlotSet<N> holds N such arrays (one per component). A per-slot
// matrix of n reals lies slot after slot: slot s owns words (s - 1) n + 1 .. s n.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

inline constexpr int32_t nslot16 = 16;   // slots of a shell block
using Slot16 = Fixed1<double, nslot16>;
template <int32_t N>
using SlotSet = Fixed1<Slot16, N>;

// shelst: linear elastic layer point (material code -1). For every slot first..last writes
// the 3-D isotropic tangent into dmat (transverse shears reduced by Kappa) and adds the
// elastic increment of the step to the layer-frame stress, with the through-thickness
// strain increment chosen so that the through-thickness stress of the point vanishes.
//   cmat   in      material record: word 1 = E, word 2 = G (never a Poisson's ratio here)
//   rprop  in      real property record: word 1 = Kappa (positive)
//   dmat   out     36 reals per slot, 6 x 6 column by column, order 11,22,33,12,23,13
//   st     out     copy of the updated stress, components 1..6
//   sig    in/out  point stress in the layer frame, updated in place
//   deps   in/out  strain increment: 1, 2, 4, 5, 6 in (engineering shears); 3 out
// Scratch: m and p of each slot in two work arrays of its own (nothing kept).
// Nothing is written when last < first.
void shelst(VecR cmat, VecR rprop, int32_t first, int32_t last, double* dmat,
            SlotSet<6>& st, SlotSet<6>& sig, SlotSet<6>& deps);

// s6emat: copy of the elastic matrix of the last tangent call (36 reals, by columns).
inline double s6emat[36] {};

// s3vec: turns the back stress of every slot by R: alpha := R alpha R^T, with
// alpha_zz = -(axx + ayy) formed internally (the stored back stress is deviatoric).
//   axx, ayy, axy, ayz, azx  in/out  the five stored components
//   r      in       R, nine arrays column by column (r(3(j-1)+i) = R(i, j))
//   w      scratch  rows of alpha R^T on return. Nothing happens when last < first.
void s3vec(int32_t first, int32_t last, Slot16& axx, Slot16& ayy, Slot16& axy, Slot16& ayz,
           Slot16& azx, SlotSet<9>& r, SlotSet<9>& w);

// s3mns: one strain increment of the layer material 11 (von Mises, mixed isotropic and
// kinematic hardening, linear or by the four-point curve) with zero through-thickness
// stress, for the slots first..last: elastic trial, radial return, secant iteration on the
// through-thickness strain increment (19 evaluations at most), which ends only on a
// through-thickness stress below 1e-7 of the yield stress, and where it does not, a
// second, bracketing search on the same residual (layer::zz_search).
//   cmat   in      material record: 1 E, 2 G, 5 beta, 10 curve switch, 11 sigy0, 12 etan,
//                  14-17 and 18-21 the curve, 23 yield-stress cut-off (0: none)
//   rprop  in      word 1 = Kappa.   iphase  in  3: rplas and relas are not written
//   plflg, rplas, relas  out  yielding flag, plastic and elastic fraction of the step
//   delas  out     elastic 6 x 6 (36 reals), written also for an empty run
//   sgout  out     copy of the updated stress
//   sig    in/out  point stress (point axes); sig3 = 0 on return
//   hist   in/out  back stress in global axes and epbar, in the words of the second
//                  history record: axx, ayy, epbar, axy, ayz, azx
//   bkzz   out     -(axx + ayy) of the point-axes back stress (written with the turns)
//   deps   in/out  strain increment (1, 2, 4, 5, 6 in); 3 out
//   rhalf, ptaxes  in  half rotation and point axes, nine arrays column by column
//   wk     scratch
// A slot where neither search ends so keeps what the secant iteration left and writes
// " ## in s3mns ## warning. " and " zero normal stress not achieved in 20 iterations" with
// its residual to the screen, once per call.
void s3mns(VecR cmat, VecR rprop, int32_t first, int32_t last, int32_t iphase, Slot16& plflg,
           Slot16& rplas, Slot16& relas, double* delas, SlotSet<6>& sgout, SlotSet<6>& sig,
           SlotSet<6>& hist, Slot16& bkzz, SlotSet<6>& deps, SlotSet<9>& rhalf,
           SlotSet<9>& ptaxes, SlotSet<9>& wk);
// s3mnsb: s3mns with the zz back stress kept internally (no caller). It writes "E,H=" with
// E and etan to the screen when E - etan <= 0, and a failed iteration writes the two lines
// " ## in s3mns ## warning. in shell el-plastic main" and " zero normal stress not
// achieved in 20 iterations" to the listing for every failing slot.
void s3mnsb(VecR cmat, VecR rprop, int32_t first, int32_t last, int32_t iphase, Slot16& plflg,
            Slot16& rplas, Slot16& relas, double* delas, SlotSet<6>& sgout, SlotSet<6>& sig,
            SlotSet<6>& hist, SlotSet<6>& deps, SlotSet<9>& rhalf, SlotSet<9>& ptaxes,
            SlotSet<9>& wk);

// s3tang: material-11 tangent after s3mns: every slot gets delas (times 9.999999974752427e-7
// when its yield stress exceeds the cut-off); with kpltan != 0 a yielding slot within the
// cut-off gets rplas Dep + relas De, Dep the continuum elasto-plastic matrix.
//   dmat   out     36 reals per slot.   delas  in  elastic 6 x 6 of s3mns (copied to s6emat)
//   sig    in      updated stress in the point axes
//   hist   in/out  back stress (global axes; turned into the point axes in place) and epbar
//   ptaxes in      point axes (nine arrays column by column).  plflg, rplas, relas  in
//   wk     scratch
// The zz back stress of the turn is -(axx + ayy) of the global components. A zero or
// non-finite denominator, or a plastic matrix with a zero or non-finite term (3, 3) or any
// non-finite term, leaves the slot its elastic matrix. Nothing but s6emat for an empty run.
void s3tang(VecR cmat, int32_t first, int32_t last, int32_t kpltan, double* dmat,
            const double* delas, SlotSet<6>& sig, SlotSet<6>& hist, SlotSet<9>& ptaxes,
            Slot16& plflg, Slot16& rplas, Slot16& relas, SlotSet<9>& wk);

// s12mns: one strain increment of the layer material 12 (Drucker-Prager cone
// F = q + alpha I1 - dpk, perfectly plastic, associated) with zero through-thickness stress:
// trial, closed-form return, secant iteration on the through-thickness strain increment
// (20 evaluations at most), J2 limit (word 23, 0: 1e20).
//   cmat   in      1 E, 2 G, 11 dpk (above 0: the material card refuses 0, a cone without
//                  a yield scale, and below), 12 alpha, 23 J2 limit.   rprop  in  Kappa
//   plflg  out     1 where the trial state yields.  dlam  out  plastic multiplier
//   delas  out     elastic 6 x 6.  sgout out.  sig in/out.  epbar in/out (sum of dlam)
//   deps   in/out  1, 2, 4, 5, 6 in; 3 out
// The iteration ends only on a through-thickness stress below 1e-7 dpk; where it does
// not, a second, bracketing search on the return as a projection (a trial inside the cone
// kept as it is) follows (layer::zz_search). A trial state beyond the apex (return factor
// below 0) or with q = 0 returns to the apex of the cone. A slot where neither ends so
// keeps what the secant iteration left and writes
// " ## in s12mns ## warning. in shell el-plastic main" and " zero normal stress not
// achieved in 20 iterations" to the listing, for every failing slot.
void s12mns(VecR cmat, VecR rprop, int32_t first, int32_t last, Slot16& plflg, Slot16& dlam,
            double* delas, SlotSet<6>& sgout, SlotSet<6>& sig, Slot16& epbar,
            SlotSet<6>& deps);
// s13mns: the same for material 13 (F = sqrt(3 J2 + a^2) - dpk + alpha I1, a^2 = word 13,
// limit on 3 J2 in word 23): closed-form start and three Newton corrections of the
// multiplier, secant iteration of at most 20 iterations and no second search; the warning
// names s13mns. A
// yielding slot with 3 J2 + a^2 = 0 returns to the apex.
void s13mns(VecR cmat, VecR rprop, int32_t first, int32_t last, Slot16& plflg, Slot16& dlam,
            double* delas, SlotSet<6>& sgout, SlotSet<6>& sig, Slot16& epbar,
            SlotSet<6>& deps);

// s12tang, s13tang: tangent of material 12 / 13 after its update: every slot gets f delas
// (f = 9.999999974752427e-7 when word 23 (0: 1.0000000200408773e20) < word 15, else 1);
// with kpltan != 0 a yielding slot gets the consistent tangent
// Xi - (Xi a)(Xi a)^T / (a^T Xi a), Xi = (I + dlam De Hf)^-1 De, a and Hf the gradient and
// second derivative of the yield function at the updated stress (s12tang: only when word
// 15 <= the limit). A stress with 3 J2 (+ a^2) = 0, a zero or non-finite denominator, or a
// result with a zero or non-finite term (3, 3) or any non-finite term leave the slot f De.
//   dmat out (36 per slot); delas in; sig in (point axes); plflg, dlam in.
void s12tang(VecR cmat, int32_t first, int32_t last, int32_t kpltan, double* dmat,
             const double* delas, SlotSet<6>& sig, Slot16& plflg, Slot16& dlam);
void s13tang(VecR cmat, int32_t first, int32_t last, int32_t kpltan, double* dmat,
             const double* delas, SlotSet<6>& sig, Slot16& plflg, Slot16& dlam);

// matmlt: A := A B for n x n matrices by columns; row i is formed into w from the old row i
// of A and all of B, then copied back, so B must not share storage with A. w holds the last
// row of the product on return. Nothing for n < 1.
void matmlt(MatR a, MatR b, int32_t n, VecR w);

// vecpt: a_k := b_k x a_k for the four vector groups k = 1..4 of every slot.
//   a   in/out  x, y, z of group 1, then groups 2, 3, 4 (12 arrays)
//   b   in      the fixed vectors, same order
//   w1, w2  scratch: x and y of the new a_4 on return. Nothing when last < first.
void vecpt(int32_t first, int32_t last, SlotSet<12>& a, const SlotSet<12>& b, Slot16& w1,
           Slot16& w2);

}  // namespace vyx
