// spring_terms.hpp: nsprk, stfsp5, hngstf, timfun: stiffness terms of the one-dof springs
// of property types 3 ("nspr"), 5 ("pcca") and 9 ("oons").
// Each finds a stiffness kt for its dof d (1..6) and writes the spring pattern into the
// 12 x 12 element matrix ek: +kt at (d, d) and (d+6, d+6), -kt at (d, d+6) and (d+6, d);
// the other terms are left as they are. v is the element's eldisp (local, 12 values); the
// relative displacement of dof d is v(d+6) - v(d). Stored spring values are read only.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// spring_pattern: add the pattern of stiffness kt in dof d to ek (12 x 12).
void spring_pattern(MatR ek, int32_t d, double kt);

// nsprk: nonlinear spring of the "nspr" card.
//   ek      in/out  12 x 12.          nipw  not read.
//   ip      in      integer property record: word 1 d, word 2 curve points m, word 4 row
//                   offset o of the curve in spcrv.
//   r       in      real property record: words 2 and 3 the coefficients c2, c3.
//   u0      in      stored offset of the relative displacement (nss2).
//   umax    in      stored largest amplitude (nss1).
//   ist     in      the spring's insst words; word 1 the flag.
//   nsppt   in      rows of spcrv.    spcrv  in  nsppt x 3, column 1 abscissae, 2 values.
//   v       in      eldisp.
// kt = f c2 when the flag is not 0, else f c2 c3, f = timfun(1, m, curve, x) at the
// amplitude x = max(|u0 + v(d+6) - v(d)|, umax) (0 beyond the last point).
void nsprk(MatR ek, int32_t nipw, VecI ip, VecR r, double u0, double umax, VecI ist,
           int32_t nsppt, MatR spcrv, VecR v);

// stfsp5: gap spring of the "pcca" card: the gap law gapst on copies of the stored values.
//   ip word 1 d; r words 1..4 (g0, k1, k2, Fy); s2 u, s3 F, ist(1) state, s5(1) dy.
void stfsp5(MatR ek, int32_t nipw, VecI ip, VecR r, double s2, double s3, VecI ist, VecR s5,
            VecR v);

// brgstf: rubber bearing of the "nsp2" card: the bearing model rbmodl on copies of the
// stored values, its tangent as the spring pattern in dof d = ip(1).
//   r       in  real property record: 1 area, 2 thickness, 3 kind, 4 grade, 5 unit
//               composition (3..5 whole numbers held as reals; each + 0.10000000149011612,
//               truncated; a value outside the integer range stops the run).
//   s2 u, s3 F, s1 umax, ist(1) state, s5(1..2) the model's two bounds.
// The model prints the bearing's data block and backbone to the listing on each call.
void brgstf(MatR ek, int32_t nipw, VecI ip, VecR r, double s2, double s3, double s1, VecI ist,
            VecR s5, VecR v);

// bearing_code: a whole number held as a real (a bearing's kind, grade or unit
// composition): x + 0.10000000149011612 truncated toward zero; x outside the integer range
// stops the run.
int32_t bearing_code(double x);

// hngstf: member-end spring of the "oons" card, trilinear skeleton (c1, c2), (c3, c4),
// (c5, c6) = r(1..6) (displacement, force).
//   ip word 1 d; ist: the end states, ist(1) when iiter <= 1, else ist(2);
//   s5: stored reals, s5(4)/s5(3) the secant of a state other than 0, 1, 2.
// kt = c2/c1 (state 0), (c4-c2)/(c3-c1) (state 1), (c6-c4)/(c5-c3) (state 2).
void hngstf(MatR ek, int32_t nipw, VecI ip, VecR r, VecI ist, VecR s5, int32_t iiter);

// timfun: value of a curve or time function at t.
//   kind 0: n samples b(1..n) at dt, 2 dt, .., n dt (dt = a(1)); 0 beyond n dt;
//           linear between samples, the first segment extended below 2 dt.
//   kind 1: n points (a(i), b(i)), a ascending; 0 beyond a(n); linear between points, the
//           first segment extended below a(1).
//   other:  b(1) sin(6.2831853 a(1) t + a(2) 6.2831853 / 360).
// n = 1 (kinds 0 and 1) gives b(1) up to the single abscissa; n < 1 gives 0. Two equal
// abscissae at the chosen segment give the segment's upper value.
double timfun(int32_t kind, int32_t n, VecR a, VecR b, double t);

}  // namespace vyx
