// uniaxial.hpp: the uniaxial material laws of fibers and truss slots, their tangent
// rules and the two dispatchers unistr / unitan.
//
// A material point advances by one strain increment from its committed state:
//   pstat / cstat   committed / current state word (integer)
//   phis  / chis    committed / current history, 4 reals
//   psig, peps      committed stress and committed total strain
//   deps            strain increment of the step
//   rmat            the material's record, nmatw (23) reals, words numbered from 1
// Tension is positive. A law writes the current values only; the committed values are
// never changed, and the caller decides what is committed. A fresh point has history
// (0, 0, 0, 0) and state 0. Arguments keep the order in which the dispatchers hand
// them on; nmatw is only the record width.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

using VecRc = Vec<const double>;   // read-only real vector view

// Single-precision constants of the laws, widened to double.
inline constexpr double sp_001 = static_cast<double>(0.01f);   // 0.009999999776482582
inline constexpr double sp_098 = static_cast<double>(0.98f);   // 0.9800000190734863
inline constexpr double sp_095 = static_cast<double>(0.95f);   // 0.949999988079071
inline constexpr double sp_080 = static_cast<double>(0.8f);    // 0.800000011920929
inline constexpr double sp_1em10 = static_cast<double>(1e-10f);   // 1.000000013351432e-10

// Increments of magnitude below this are no step for the laws of codes 5, 6, 8, 10,
// 19 and 30.
inline constexpr double no_step = 1e-20;

// ---------------------------------------------------------------------------------
// Dispatchers
// ---------------------------------------------------------------------------------

// unistr: stress update of one material point by its material type code.
//   sig, chis, cstat   out  new stress, history, state (left as passed for a code
//                          without a law: 10 to 18, 22 to 29, above 31)
//   pstat, phis, psig, peps, deps   in  committed state, history, stress, total strain
//                          and the strain increment
//   rmat, nmatw, mtype in  the material record, its width, the type code; a negative
//                          code is linear elastic: sig = rmat(1)*deps + psig, chis = 0,
//                          cstat = 0
//   kerr               out set to -9 by the laws of codes 0, 2 and 9 on a stress
//                          increment beyond the opposite yield bound, else unchanged
void unistr(double& sig, VecR chis, int32_t& cstat, int32_t pstat, VecRc phis, double psig,
            double peps, double deps, VecRc rmat, int32_t nmatw, int32_t mtype, int32_t& kerr);

// unitan: tangent modulus of a point in the state unistr has just computed.
//   et     out  the tangent; codes 51 and 52 leave it as passed
//   mtype, rmat  in  type code and material record; a negative code, a code above 52
//                and codes without a rule return E = rmat(1)
//   cstat, chis  in  the state and history unistr returned
//   phis         in  the committed history (read by code 3)
void unitan(double& et, int32_t mtype, VecRc rmat, int32_t cstat, VecRc chis, VecRc phis,
            int32_t nmatw);

// ---------------------------------------------------------------------------------
// Concrete laws: codes 0, 2 (umat02), 9 (pstmat), 1, 7 (mpow17), 3 (umat3)
// History words: 1 = compressive measure (ep or ec), 2 = tension crack strain et.
// States: 0 elastic, 1 / 2 compression branches, -1 tension secant, -2 softening.
// ---------------------------------------------------------------------------------

// umat02: trilinear law with isotropic hardening and, when rmat(9) > 0, a tension
// branch with cracking and softening. On a reversal that would pass the opposite
// bound in one step: cstat = 0, the listing line, kerr = -9; sig and chis untouched.
void umat02(double& sig, VecR chis, int32_t& cstat, VecRc phis, double deps, int32_t nmatw,
            double psig, VecRc rmat, int32_t& kerr);

// pstmat: code 9, the law of umat02 (tension branch always active) on mirrored signs.
void pstmat(double& sig, VecR chis, int32_t& cstat, VecRc phis, double deps, int32_t nmatw,
            double psig, VecRc rmat, int32_t& kerr);

// mpow17: concrete with a power-type ascending curve and a linear descending branch.
void mpow17(double& sig, VecR chis, int32_t& cstat, VecRc phis, double psig, double deps,
            int32_t nmatw, VecRc rmat);

// umat3: concrete with an exponential envelope and a damaged unloading modulus.
void umat3(double& sig, VecR chis, int32_t& cstat, VecRc phis, double deps, int32_t nmatw,
           double psig, VecRc rmat);

// tcon1: the older form of the code-3 law, which no run calls. Record words: 1 fc (peak
// stress), 2 e0 (strain at the peak), 5 a (initial modulus E0 = a fc / e0), 6 b, 8 et0, 9 et1,
// 11 G (shear modulus). Compression as umat3 with (e0, fc, a, b) from words 2, 1, 5, 6; tension
// as umat3 with the strength ft = et0 fc / e0 and the envelope softening along the parabola
// ft ((et1 - et) / (et1 - et0))^2 (same 1 % floors); the two shear stresses elastic,
// tau(i) = G dgam(i) + ptau(i). In place of a history vector it takes the committed largest
// compressive strain ec and crack strain et and returns their increments dec and det.
//   sig, tau(1..2), cstat   out  normal stress, shear stresses, state (0, 1, -1, -2)
//   dec, det                out  increments of ec and et in this step
//   ec, et, psig, ptau(1..2)  in  committed state and stresses
//   deps, dgam(1..2)        in   normal and shear strain increments
void tcon1(double& sig, VecR tau, int32_t& cstat, double& dec, double& det, double ec, double et,
           double psig, VecRc ptau, double deps, VecRc dgam, VecRc rmat);

// tgcon, tan17, tan03: tangents of codes 0/2/9, 1/7 and 3 from the updated state.
void tgcon(double& et, VecRc rmat, VecRc chis, int32_t cstat, int32_t nmatw);
void tan17(double& et, VecRc rmat, VecRc chis, int32_t cstat, int32_t nmatw);
void tan03(double& et, VecRc rmat, VecRc chis, int32_t cstat, VecRc phis, int32_t nmatw);

// ---------------------------------------------------------------------------------
// Steel and other laws
// ---------------------------------------------------------------------------------

// umat4: Menegotto-Pinto curve between two asymptotes. chis = (strain and stress of the
// last reversal, excursion xi, current total strain); state 1 moving down, 2 moving up,
// 0 after a zero increment. A step after a zero increment is no reversal; when it runs
// against the remembered direction the curve is continued as an odd function of its
// normalised strain (|x|^R in place of x^R), so the stress stays finite.
void umat4(double& sig, VecR chis, int32_t& cstat, int32_t pstat, VecRc phis, double psig,
           double peps, double deps, int32_t nmatw, VecRc rmat);

// mptan: tangent of code 4 (the derivative of the umat4 curve).
void mptan(double& et, VecRc rmat, VecRc chis, int32_t cstat, int32_t nmatw);

// mexp5: yield plateau, exponentially decaying hardening, shifted bounds. chis =
// (accumulated strain ea >= ey, upper bound, lower bound). States -1/-2 positive
// plateau/hardening, 1/2 negative. A decay word of 0 hardens linearly (slope Eh), the
// limit of the exponential.
void mexp5(double& sig, VecR chis, int32_t& cstat, int32_t pstat, VecRc phis, double psig,
           double deps, int32_t nmatw, VecRc rmat);

// tgexp5: tangent of code 5.
void tgexp5(double& et, VecRc rmat, VecRc chis, int32_t cstat, int32_t nmatw);

// umat6 (5-point table, words 10-19) and mat10 (3-point table, words 10-15):
// multilinear bound curve over the accumulated strain. State -k / +k: yielding up /
// down on table segment k; 0 elastic. chis as for mexp5.
void umat6(double& sig, VecR chis, int32_t& cstat, int32_t pstat, VecRc phis, double psig,
           double deps, int32_t nmatw, VecRc rmat);
void mat10(double& sig, VecR chis, int32_t& cstat, int32_t pstat, VecRc phis, double psig,
           double deps, int32_t nmatw, VecRc rmat);

// tblint: advance the abscissa x by dx along a table of n points (x1, y1, x2, y2, ...)
// that holds x at or above its first abscissa; dy = ordinate change, k = segment
// reached (n when past the last point, where x stops at the last abscissa).
void tblint(VecRc table, int32_t n, double& x, double dx, double& dy, int32_t& k);

// etang (code 6) and etan10 (code 10): E0 = rmat(11)/rmat(10) in state 0, else the
// slope of table segment |state|, at least 0.001*E0. |state| must be 1 to 6.
void etang(double& et, VecRc rmat, int32_t cstat, int32_t nmatw);
void etan10(double& et, VecRc rmat, int32_t cstat, int32_t nmatw);

// hys30: bilinear plastic law with separate yield points and second slopes in tension
// and compression; chis = (abscissa of the upper bound line, of the lower one).
// States -1 / 1 yielding on the upper / lower line, 0 elastic.
void hys30(double& sig, VecR chis, int32_t& cstat, int32_t pstat, VecRc phis, double psig,
           double deps, int32_t nmatw, VecRc rmat);

// tril19: trilinear law with memory; chis = the four yield levels (upper first and
// second, lower first and second). States 0, -1/-2 (tension branches), 1/2
// (compression branches), -20/20 (elastic after unloading from a third branch).
void tril19(double& sig, VecR chis, int32_t& cstat, int32_t pstat, VecRc phis, double psig,
            double deps, int32_t nmatw, VecRc rmat);

// tan19: tangent of code 19.
void tan19(double& et, VecRc rmat, int32_t cstat, int32_t nmatw);

// nlel20: symmetric bilinear elastic law (code 20); nsnle: non-symmetric bilinear
// elastic law (code 21). No history; |deps| <= 1e-10f keeps stress and state.
void nlel20(double& sig, double deps, int32_t& cstat, int32_t pstat, int32_t nmatw,
            double psig, double peps, VecRc rmat);
void nsnle(double& sig, double deps, int32_t& cstat, int32_t pstat, int32_t nmatw,
           double psig, double peps, VecRc rmat);

// concst: concrete of code 31 (envelope, unloading line, reloading parabola, tension
// plateau). chis(1) = largest compressive strain X, chis(3) = position on the curve;
// words 2 and 4 untouched. States 1, 2 envelope, 0 unloading, 3 parabola, -1 plateau.
// A parabola of zero width (no compression and no tension yet) is flat.
void concst(double& sig, VecR chis, int32_t& cstat, VecRc phis, int32_t pstat, double psig,
            double deps, int32_t nmatw, VecRc rmat);

// tan31: tangent of code 31 (note: state before history).
void tan31(double& et, VecRc rmat, int32_t cstat, VecRc chis, int32_t nmatw);

// umat8: cyclic steel law of code 8 (plateau, hardening skeleton, Bauschinger curves).
// chis = (plastic strain, curve length, accumulated plastic strain, curve start).
void umat8(double& sig, VecR chis, int32_t& cstat, int32_t pstat, VecRc phis, double psig,
           double deps, int32_t nmatw, VecRc rmat);

// tan08: tangent of code 8.
void tan08(double& et, VecRc rmat, VecRc chis, int32_t cstat, int32_t nmatw);

// mpmat: series modulus of the law of code 8 (a routine no analysis phase calls).
//   em     out  E0 = rmat(11)/rmat(10) when flag = 1 or |state| is a multiple of 10;
//               else E0 Ef/(E0 + Ef) with the branch modulus Ef: the hardening slope
//               for |state| < 10, the Bauschinger-curve slope for |state| >= 10
//   his    in   history of the point (the four words of umat8)
void mpmat(double& em, VecRc rmat, VecRc his, int32_t state, int32_t nmatw, int32_t flag);

// Curve functions of code 8.
double logint(double a, double b, double c, double d);   // c ln(1+a/d) + a (b - c/d)
double hypfn(double x, double a, double b, double c);    // hardening slope, 0 outside
double expfn(double x, double a, double b, double c);    // curve-shape exponent
double pwfun(double x, double a, double x0, double b, double c);   // curve; 0 at x = 0
double matpwl(double x, double y, double a, double b, double x0);  // its slope rule
double m8aux(double a, double b, double c);              // Bauschinger length
double mpfun(double x, double b, double r);              // b + (1-b)/(1+100x)^r

// umat15: Ramberg-Osgood law with Masing branches (code 15), used by truss shear slots.
//   sig, tan  out  stress and tangent (untouched, like cstat, for a state outside -3..3)
//   scratch   out  not written
//   chis      out  words 1, 2: strain and stress of the last reversal
// Writes the line " epsr= ... sigr= ... str= ..." to the listing on every call.
void umat15(double& sig, double& tan, double& scratch, VecR chis, int32_t& cstat,
            int32_t pstat, VecRc phis, double psig, double peps, double deps, int32_t nmatw,
            VecRc rmat);

// itrpow: solve y (1 + a |y|^n) = x for y by Newton iteration (at most 20 rounds).
//   y     out  the solution (after the last correction)
//   xy    out  y (1 + a |y|^n) before the last correction
//   dxdy  out  1 + a (n + 1) |y|^n before the last correction
// |x| < 1e-12 gives (0, 0, 1). Without convergence "** iteration over >6" goes to
// the screen and the last values are returned.
void itrpow(double& y, double& xy, double& dxdy, double x, double a, double n);

}  // namespace vyx
