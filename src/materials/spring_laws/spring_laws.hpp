// spring_laws.hpp: force-displacement laws of the gap, take, slip and support springs and
// of the rubber bearings, and their stop routine.
//   gap_law.cpp          gapst, gapprt
//   take_laws.cpp        sprlaw, sprlaw_restartable, sprlaw_slope, bilhys, hysbig
//   trilinear_laws.cpp   sprhys_rule, hyst3_rule
//   slip_law.cpp         slipbl
//   fsupport.cpp         fsupport
//   usrmdlt.cpp          usrmdlt
//   msupport.cpp         msupport
//   support_models.cpp   hsup_step, hsupmd, hsup_trial, hsupco
//   rubber_bearing.cpp   rbmodl, rbback, rbcnv2, rbunit
//   bearing_models.cpp   rbhys2, rbpoly, brgkg
//   law_stop.cpp         law_stop, law_in_trial, law_trial
// Every law is incremental: committed state in, increment du in, new force, tangent and
// state out. All arguments marked in/out are updated in place; callers that want the
// tangent only (the stiffness phase) hand copies. Forces and displacements are those of
// the spring's degree of freedom (relative displacement: end 2 minus end 1).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/arrays.hpp"
#include "io/record_io.hpp"

namespace vyx {

// law_stop: a law met a state it cannot go on from: line (as it is to be shown) goes to
// the listing (when open) and to the screen, and the run stops with exit status 2.
// During a trial (law_trial) it writes nothing and ends the trial instead.
[[noreturn]] void law_stop(const std::string& line);

// law_trial: runs step, a call of a law on copies of a stored state, and returns the line
// of the stop the law met, or "" when it returned. Nothing is written: the laws' stops and
// their records on the screen (law_record) are silent while a trial runs on this thread.
// The trial ends with step; only a stop of a law is taken, any other stop goes on.
std::string law_trial(const std::function<void()>& step);
bool law_in_trial();

// law_record: the list-directed record of its state that a law writes to the screen
// before a stop (nothing during a trial).
template <class... Args>
void law_record(const Args&... args)
{
    if (!law_in_trial()) write_list(screen_unit, args...);
}

// gapst: gap with a bilinear spring behind it (clearance g0, contact stiffness k1,
// secondary stiffness k2 beyond the yield force fy).
//   g0, k1, k2, fy  in   property reals 1..4 (k1 != 0: checked at the card).
//   du      in      increment of the relative displacement.
//   kt      out     tangent: 0 open, k1 closed elastic, k2 closed yielding.
//   f       out     force.
//   state   in/out  0 first call (prints the data block, then goes on as state 1),
//                   1 open, 2 closed elastic, 3 closed yielding.
//   u       in/out  relative displacement accumulated by the law (0 on the first call).
//   dy      in/out  yield displacement (g0 + fy/k1 on the first call; moves to the
//                   reversal point when unloading from yield).
//   nout    in      unit of the prints: the data block (first call, Shift-JIS labels) and
//                   one line "ds= .. dy= .." on every call.
// Closing acts in the positive direction only; negative displacement keeps the gap open.
void gapst(double g0, double k1, double k2, double fy, double du, double& kt, double& f,
           int32_t& state, double& u, double& dy, int32_t nout);

// gapprt: gap element of the internal-force pass: gap length glen + (v(7) - v(1)) against
// the clearance; closed (length <= clearance, status 1): end forces f(i) = c(i) (v(i) -
// v(i+6)), f(i+6) = -f(i), i = 1..6, and the spring pattern of c(i) in dof i of ek
// (12 x 12, cleared first); open: status 0, f = 0, ek = 0.
//   ielem   in      element id (listing).   clear  in  clearance.  c  in  six constants.
//   glen    in/out  stored gap length; commit > 0 adds the axial relative displacement.
//   v       in      12 end displacements (local).   f  out  12 end forces.
// Listing: "( ielem= .. status= .. gap length= ..)" when idebug(1) < 2.
void gapprt(int32_t ielem, double clear, VecR c, double& glen, VecR v, VecR f, MatR ek,
            int32_t& status, int32_t commit);

// sprlaw: peak-oriented degrading trilinear law of the take springs of curve kind 2.
//   fy, dy  in      yield force and displacement (k = fy/dy, second stiffness
//                   k2 = 9.999999747378752e-06 k).
//   r3, r4  in      not read.          alpha  in  degradation exponent of the unloading
//                                      stiffness k |dy/umax|^alpha.
//   du      in      increment.         kt     in/out  tangent; left as passed when du = 0
//                                      in states 4, 6, 8 and 9; never negative (k2 then).
//   u, f    in/out  displacement and force.   state  in/out  0 .. 11.
//   n       in      the spring's entry in sprhis, 1 .. sprhis_size (written every call).
// A reference extreme of 0 (no excursion on that side yet) unloads with k.
void sprlaw(double fy, double dy, double r3, double r4, double alpha, double du, double& kt,
            double& u, double& f, int32_t& state, int32_t n);

// sprlaw_restartable: whether a spring of sprlaw may restart at the stored state (u, f,
// state) of a check-point file, which holds no history record, with an empty sprhis entry:
// true where the point fixes the tangent sprlaw gives for a step of zero, i.e. where every
// history that ends there gives the one the empty entry gives. fy, dy: property reals 1, 2.
//   0, 1 and states outside 0..11: k or k2 from u alone. true.
//   3 with f above the positive yield line Fy' + k2 u: onto the line with k2. true.
//   2, 3 (on or below the line), 5, 6: a step of zero unloads with k |dy/M|^alpha (2, 5)
//       or keeps the slope it unloaded with (3, 6), M the running extreme when the yield
//       line was left (alpha is never 0: the card makes 0 into -0.4). M may lie beyond
//       the point where the line was left: inner unloading (states 8, 10) passes the yield
//       lines, and a reloading step may overshoot them, its force then counting as the
//       peak that the next reloading line aims at, which meets the yield line before M.
//       For every M beyond the least one the point allows, a history ends at the point.
//       false.
//   4, 7, 8, 9, 10, 11: lines aimed at the peak of the other side from a zero-force point,
//       or back to an inner reversal point. false.
bool sprlaw_restartable(double fy, double dy, double u, double f, int32_t state);

// sprlaw_slope: the slope of the branch of state in entry n of sprhis (hsk3, hsk4, hsk6 ..
// hsk11 for states 3, 4, 6 .. 11; 0 for the others): the tangent a caller hands sprlaw,
// which keeps it for a zero step in states 4, 6, 8 and 9.
double sprlaw_slope(int32_t state, int32_t n);

// bilhys: bilinear elasto-plastic law of the take springs of the other curve kinds,
// k = fy/dy, k2 = 9.999999747378752e-06 k. States 0 first call, 1 elastic, 2 positive
// yield, 3 unloading from it, 4 negative yield, 5 unloading from it.
//   r3, r4, r5  in  not read.  Other arguments as sprlaw.
void bilhys(double fy, double dy, double r3, double r4, double r5, double du, double& kt,
            double& u, double& f, int32_t& state);

// hysbig: take spring of curve kind 3: a three-line skeleton through N2, N1, P1, P2
// (displacement, force), followed by the displacement alone (no hysteresis loop): k0 on
// N1-P1 (an incremental step F + k0 du), kp beyond P1, km below N1 (on the lines).
//   fp1, dp1, fp2, dp2   in  P1 and P2 (property reals 1, 2, 3, 4).
//   fn1, dn1, fn2, dn2   in  N1 and N2 (property reals 8, 9, 10, 11); dp1 != dn1,
//                            dp2 != dp1, dn2 != dn1 (checked at the card).
//   r12, r13, r5, r7     in  not read.
//   du      in      increment.
//   kt      in/out  tangent; k0 on a first call; left as passed when u + du = dn1.
//   u, f    in/out  displacement and force.
//   state   in/out  0 first call, 1 on N1-P1, 2 beyond P1, 4 below N1 (kept at dn1).
//   n       in      the spring's entry in sprhis (1 .. sprhis_size): largest and smallest
//                   u + du (hsumax, hsumin) and force before the step (hsfmax, hsfmin),
//                   seeded with -+1e10 on a first call; written every call.
// A negative tangent writes "ループ番号= " (Shift-JIS), the state and "k = " with the
// tangent to the screen ("(a,i4,tr5,a,e14.3)"), and the law goes on.
void hysbig(double fp1, double dp1, double fp2, double dp2, double fn1, double dn1,
            double fn2, double dn2, double r12, double r13, double r5, double r7, double du,
            double& kt, double& u, double& f, int32_t& state, int32_t n);

// sprhys_rule: trilinear rule of the member-end spring ("oons"): skeleton (d1, F1),
// (d2, F2), (d3, F3) = r(1..6), symmetric about the origin (d1 != 0, d2 != d1, d3 != d2,
// checked at the card); unloading from the second or third branch on the line from the
// reversal point (b, c) through the origin. The increment is split at every event
// (break point, reversal, zero force, the reversal point passed) and the rest goes on along
// the next branch, so one call may cross several branches.
//   r       in      property reals 1..6.   d  in  increment.
//   s       in      state at the start: 0 first branch, 1 second, 2 third, 3 unloading
//                   line (any other: force unchanged, state 0).
//   x, f    in/out  displacement and force.
//   b, c    in/out  reversal point (displacement, force); set at every reversal. b = 0
//                   takes the unloading line as vertical: the force drops to zero at once.
// Returns the state of the call (0..3). A level that the force already stands on counts
// as passed at the start of the increment (flat branches).
int32_t sprhys_rule(VecR r, double d, int32_t s, double& x, double& f, double& b, double& c);

// hyst3_rule: trilinear slip rule of the "dans" spring: d1, F1, d2, F2 = r(1..4) (d1 != 0,
// d2 != d1, F2 != F1 checked at the card), third slope k3 = r(5), slip force Fs = r(6);
// the untouched skeleton is retraced on unloading; once the third branch was reached
// (side dir), unloading follows the k2 line to the slip force -dir Fs, then slips and
// reloads inside the band |F| < Fs with slope k2. Events split the increment as in
// sprhys_rule.
//   r       in      property reals 1..6.   d  in  increment.
//   s       in      state at the start: 0 first branch, 1 second, 2 third, 3 slipping,
//                   4 inside the slip band (any other: force unchanged, state 0).
//   dir     in/out  0 until the third branch is reached, then +1 or -1 (its side).
//   x, f    in/out  displacement and force.
// Returns the state of the call (0..4).
int32_t hyst3_rule(VecR r, double d, int32_t s, int32_t& dir, double& x, double& f);

// slipbl: slip-bilinear law of the "pivo" spring: a slip range of zero force, elastic
// branches k1 on both sides, k2 beyond yield (fy).
//   d0, k1, k2, fy  in  slip half-width, stiffnesses, yield force (k1 != 0).
//   du      in      increment.
//   k       in/out  tangent: slipping 0 (k1 when d0 <= 0), elastic k1, yielded k2; left
//                   as passed for a state outside -3..3 or -1.
//   f       in/out  force (left as passed for such a state).
//   s       in/out  0 never loaded, 1 slipping, +-2 elastic, +-3 yielded.
//   d       in/out  total displacement.   dp, dn  in/out  yield displacements reached.
void slipbl(double d0, double k1, double k2, double fy, double du, double& k, double& f,
            int32_t& s, double& d, double& dp, double& dn);

// fsupport: force-limited support (property type 31): elastic k1 up to the breakaway
// force fy0, a falling branch to the sliding force fs, sliding, sticking with k0.
//   dof     in      label for the failure print.
//   s       in/out  state: 2 start, 3/5 falling/reloaded after a positive breakaway,
//                   0 sticking, +-1 sliding, -3/-5 the negative mirror.
//   k       in/out  tangent (k1 at the start).
//   k1, k0, fy0, fs  in  property reals 1, 3, 4, 5 (k1 != 0).
//   du      in      increment.    f  out  force.    f0  in  force at the start of the step.
//   fr      in/out  reference force.    f1, f2  in/out  breakaway flags (odd: not yet).
// Stops: "error at fsupport 2-0" / "3-1" (sticking with k other than k0), "error at
// fsupport unbilivable case" (both breakaways), "error not return fsupport".
void fsupport(int32_t dof, int32_t& s, double& k, double k1, double k0, double fy0, double fs,
              double du, double& f, double f0, double& fr, int32_t& f1, int32_t& f2);

// usrmdlt: gap support with one-sided contact (property type 30).
//   label   in      printed before a stop.
//   iy      in/out  0 open, 3 positive contact, 1 at fmax, -1 negative contact,
//                   -4 unloading/reloading on the negative side, -5 lifted off.
//   kt      in/out  tangent.   k3, km1, km4  in  contact and unloading stiffnesses.
//   du      in      increment.   x  in  relative displacement at the start.
//   xa      in/out  contact position of the positive side.   xb  in  of the negative side.
//   f       in      force at the start.   fmax  in  force limit.   fout  out  new force.
//   r4      in/out  reversal force of the negative side.   r3  in/out  lift-off position.
//   i2, i3  in/out  flags (-1 true, 0 false; lowest bit read).
// Stops with the texts "error at tscon2-iy=1", "error at tscon2-iy=2", "error at usrmdlt
// -4-01", "-4-02", "-4-03", the two Shift-JIS texts of state -5 and "error not return
// usrmdlt", each after a list-directed record of the state on the screen.
// The stop texts of state -5 (Shift-JIS): the state is -5 but the relative displacement
// has become greater than 0 / the restoring force is greater than 0.0.
inline constexpr const char* usrmdlt_lifted_disp =
    "iy\x82\xaa-5\x82\xc8\x82\xcc\x82\xc9\x91\x8a\x91\xce\x95\xcf\x88\xca\x82\xaa"
    "0\x82\xe6\x82\xe8\x91\xe5\x82\xab\x82\xad\x82\xc8\x82\xc1\x82\xc4\x82\xa2\x82\xe9";
inline constexpr const char* usrmdlt_lifted_force =
    "iy\x82\xaa-5\x82\xcc\x82\xc9\x95\x9c\x8c\xb3\x97\xcd\x82\xaa"
    "0.0\x82\xe6\x82\xe8\x91\xe5\x82\xab\x82\xa2";
void usrmdlt(int32_t label, int32_t& iy, double& kt, double k3, double km1, double km4,
             double du, double x, double& xa, double xb, double f, double fmax, double& fout,
             double& r4, double& r3, int32_t& i2, int32_t& i3);

// msupport: trilinear support (property type 32): elastic k1, plateaus at +-fy up to d1 /
// ds2, hardening k2 to +-fu, failure of a side with descending branches (slope -k2) to
// the residual force fr, unloading/reloading k2 from the reversal force r4.
//   label   in      printed before a stop.
//   iy      in/out  0, +-1, +-3, +-4, +-5.    kt  in/out  tangent.
//   k1, k2, k2b  in  stiffnesses (k2b: second copy of k2, not read).
//   fy, fu, fr   in  yield, failure and residual forces.
//   du      in      increment.   x  in  relative displacement at the start.
//   fout    out     new force.   f  in  force at the start.   r4  in/out  reversal force.
//   d1, ds2 in      ends of the positive and negative plateau.
//   i2, i3  in/out  f+ and f- (side intact: -1, failed: 0; lowest bit read).
// Stops: "error at msupport 1-1", "1-2", "2-1", "2-3", "3-3", "error not return
// msupport". The mode is taken from the flags at each pass, so the model's stops for a
// mode's handling reached with a flag that mode excludes ("error at msupport 3-1": the
// negative-failed handling with f- intact; "4-1": the both-failed handling with both
// intact) cannot arise here and are not written.
void msupport(int32_t label, int32_t& iy, double& kt, double k1, double k2, double k2b,
              double fy, double fu, double fr, double du, double x, double& fout, double f,
              double& r4, double d1, double ds2, int32_t& i2, int32_t& i3);

// hsup_step: one step of the support model of property type ip(5) (30 usrmdlt, 31
// fsupport, 32 msupport) in the arrangement of the stiffness phase: label ip(1), state
// words ist(1..3) and s5(2..5) updated in place (s5(5) the tangent), f and x the force and
// relative displacement at the start, du the increment, fout the new force. Returns false
// (nothing done) for any other type.
bool hsup_step(double& fout, double f, double x, double du, VecI ip, VecR r, VecI ist, VecR s5);

// hsup_trial: the stop line the support model of property type ip(5) meets in the
// stiffness phase (hsupmd with du = 0) from the stored state f, x, ist(1..3), s5(1..5);
// "" when it takes the state (and for other types). Nothing is written or changed.
std::string hsup_trial(double f, double x, VecI ip, VecR r, VecI ist, VecR s5);

// hsupmd: tangent of a hysteretic support (types 30, 31, 32 = ip(5)) for the increment du.
//   kt      out     s5(5), then what the model leaves (other types: s5(5)).
//   f, x    in      stored force and relative displacement.   du  in  increment.
//   ip, r   in      integer and real property records (ip(1) the label / dof).
//   nipw, nrpw  not read.
//   ist     in      three state words (state, f+, f-).   s5  in  five reals.
// The model works on copies: nothing but kt comes back.
void hsupmd(double& kt, double f, double x, double du, VecI ip, VecR r, int32_t nipw,
            int32_t nrpw, VecI ist, VecR s5);

// hsupco: starting state of a hysteretic support: s5(1) = 1, ist(2) = ist(3) = -1; type 30:
// s5(2) = r(7), s5(3) = 0, s5(5) = 0, ist(1) = 0; type 31: s5(4) = 0, s5(5) = r(1),
// ist(1) = 2; type 32: s5(2) = 0, s5(5) = r(1), ist(1) = 0. Other words keep their values.
void hsupco(VecR s5, VecI ist, VecI ip, VecR r, int32_t nipw, int32_t nrpw);

// rbmodl: rubber-bearing hysteresis in shear stress and strain.
//   kb, kg, kunit  in  kind (1..7), grade (8, 10, 12), unit composition (1..4).
//   t, area in      rubber thickness, bearing area (both != 0: checked at the card).
//   du      in      increment.   k  out  tangent stiffness G area/t by kunit.
//   s       in/out  0 never loaded, 1 on G1, +-2 on G2, +-3 on G3 (-1: G = 0, unchanged).
//   d, f0, dmax, xa, xb  in/out  displacement, force, largest |d|, two markers.
// Listing: the data block and INI row on a first call (s = 0), the backbone lines of
// rbback on every call. Stops: " KB SHOULD BE 1～6. PLEASE CHECK AGAIN." (kb > 7), the
// unit-composition and the rbback messages.
void rbmodl(int32_t kb, int32_t kg, int32_t kunit, double t, double area, double du,
            double& k, int32_t& s, double& d, double& f0, double& dmax, double& xa,
            double& xb);

// rbback: backbone of the bearing model at the strain amplitude g: moduli g1, g2, g3,
// stresses tmax, t1, t2, t3 and strains gama1, gama3 from the coefficient row of kind kb
// (kind 7 by grade 10 or 12); grades 8 and 10 of kinds 1..6 scale the moduli and stresses
// by kg/12. Listing: blank line, " G0= .. G1= .. G3= ..", heading and values.
// Stops: "ERROR:  UNKNOWN BEARING TYPE IS FOUND", "ERROR: KG SHOULD BE 10 or 12 FOR SHDR
// BEARINGS", "ERROR: K1=K2 OF BEARING", "ERROR: KG SHOULD BE ONE OF 8, 10, 12".
void rbback(int32_t kb, int32_t kg, double g, double& g1, double& g2, double& g3,
            double& tmax, double& t1, double& t2, double& t3, double& gama1, double& gama3);

// rbcnv2: stiffness k = g area/t times 1, 1000, 1e6 or 1000/9.800000190734863 by unit
// composition kunit 1..4; any other stops with "ERROR:  UNKNOWN UNIT COMPOSITION".
void rbcnv2(int32_t kunit, double t, double area, double g, double& k);

// rbunit: the same conversion as rbcnv2 (older entry, integer test of the composition).
void rbunit(int32_t kunit, double t, double area, double g, double& k);

// rb_stress: shear stress of a bearing force f by unit composition kunit (1: f/area;
// 2: f/1000/area; 3: f/1e6/area; 4: f/area/1000 9.800000190734863); others stop.
double rb_stress(int32_t kunit, double area, double f);

// rbpoly: the three quartic characteristics p1 (initial stiffness), p2 (second
// stiffness), p3 of class c (1, 2, 3; other classes take 3) at x, and the characteristic
// force q = x (p3 - p2) p1/(p1 - p2).
void rbpoly(double& p1, double& p2, double& p3, double& q, double x, int32_t c);

// brgkg: bilinear bearing law on rbpoly (not called by the analysis). Class 1 for kg 8,
// 2 for 10, 3 otherwise, at the amplitude x = max(amp, |d + du|, 1e-5); p1 the initial
// stiffness, p2 the second, q the characteristic force.
//   du  in; k out tangent; s in/out -1, 0, 1 (lower envelope, elastic, upper envelope);
//   d, f, amp  in/out  displacement, force, largest amplitude.
// The model is known by these three quantities and its states; its envelope is this
// program's own choice, that of the usual bilinear bearing: the envelope is f = +-q + p2 d' (q the
// force at zero displacement, p2 the slope beyond it); inside it the force moves with p1
// (state 0); a trial f + p1 du at or beyond a line goes onto it (1 or -1, k = p2), and
// going on along a line keeps the force on it at the new displacement.
void brgkg(int32_t kg, double du, double& k, int32_t& s, double& d, double& f, double& amp);

// rbhys2: bilinear bearing law of another model (not called by the analysis).
//   t, area  in  rubber thickness and area.
//   du in; k out; s in/out -1, 0, 1; d, f in/out; dmax in/out largest |d|;
//   fu in/out upper bound of the elastic band (lower bound fu - 2 fy).
// The model is known by the strain amplitude g = max(|d + du|, dmax)/t, its
// characteristic values q1, q2 of g, k1 = 6.5 k2, fy = k1 qd/(k1 - k2) and its state
// changes. What ties them together is this program's own choice, each that of the usual
// bilinear bearing whose q1 and q2 are shear stresses:
//   - the scale factor is the area: qd = q1 area (the characteristic force);
//   - k2 is the secant from (0, qd) to the force q2 area at the amplitude g t:
//     k2 = (q2 - q1) area/(g t); at g = 0 the slope of the first segment,
//     (29.7 - 23.82) area/t;
//   - a never-loaded bearing (s = 0, fu = 0) starts with the band -fy .. fy;
//   - on a bound, going on moves along it with k2 and the band follows the force (fu = f
//     on the upper bound, f + 2 fy on the lower); a reversal goes back to 0 with k1.
void rbhys2(double t, double area, double du, double& k, int32_t& s, double& d, double& f,
            double& dmax, double& fu);

}  // namespace vyx
