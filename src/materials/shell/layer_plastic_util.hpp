// layer_plastic_util.hpp: pieces shared by the plastic layer materials of the layered
// shell (codes 11, 12, 13): the elastic matrix, the turn of a deviatoric tensor, the
// secant iteration for zero through-thickness stress and the tangent guards.
#pragma once

#include <cmath>
#include <cstdint>

#include "common/arrays.hpp"
#include "materials/shell/layered_materials.hpp"

namespace vyx::layer {

// Single-precision constants of the laws, widened to double.
inline constexpr double third_f = 0.3333333432674408;         // 1/3
inline constexpr double big20_f = 1.0000000200408773e+20;     // 1e20
inline constexpr double small6_f = 9.999999974752427e-07;     // 1e-6
inline constexpr double third_m = -0.3333333432674408;        // -1/3
inline constexpr double beta_lim = 0.9999998807907104;        // 0.99999988: kinematic part

// elastic6: delas := 0, then d11 on the normal diagonal, lam off it, g at (4,4), gs at
// (5,5) and (6,6) (36 reals, column by column).
void elastic6(double* delas, double d11, double lam, double g, double gs);

// turn_dev: A := M A M^T (transpose false) or M^T A M (true) for every slot, A the
// symmetric tensor of diagonal (axx, ayy, azz) and off-diagonal axy = A(1,2), ayz = A(2,3),
// azx = A(1,3); M in nine arrays column by column. Writes axx, ayy, axy, ayz, azx; w
// receives the rows of the intermediate product A M^T (or A M).
void turn_dev(int32_t first, int32_t last, Slot16& axx, Slot16& ayy, const Slot16& azz,
              Slot16& axy, Slot16& ayz, Slot16& azx, SlotSet<9>& m, bool transpose,
              SlotSet<9>& w);

// Secant iteration on the through-thickness strain increment x for the residual g(x)
// (the through-thickness stress after the return), from the pair (x_prev, g_prev) and x:
// at most nit evaluations; d = (g + 1e-20) - g_prev, |d| < 1e-14 ends it at x; otherwise
// x_new = x_prev - g_prev (x - x_prev) / d is stored in dez and |x - x_prev| < 1e-5 |x_new|
// ends it. Returns true when it ended by a test; glast = residual of the last evaluation.
template <class Eval>
bool secant_zz(double x_prev, double g_prev, double x, int32_t nit, Eval eval, double& dez,
               double& glast)
{
    for (int32_t k = 1; k <= nit; ++k) {
        const double g = eval(x);
        glast = g;
        const double d = (g + 1.0e-20) - g_prev;
        if (std::fabs(d) < 1.0e-14) return true;
        const double xn = x_prev - g_prev * (x - x_prev) / d;
        dez = xn;
        if (1.0e-5 * std::fabs(xn) > std::fabs(x - x_prev)) return true;
        x_prev = x;
        g_prev = g;
        x = xn;
    }
    return false;
}

// turn_back_stress: azz := -(axx + ayy) for slots first..last (the back stress is
// deviatoric), then turn_dev with the same arguments.
void turn_back_stress(int32_t first, int32_t last, Slot16& axx, Slot16& ayy, Slot16& azz,
                      Slot16& axy, Slot16& ayz, Slot16& azx, SlotSet<9>& m, bool transpose,
                      SlotSet<9>& w);

// store_trial: the elastic result of slots first..last: sig(1), sig(2) := s1t, s2t; sig(3)
// := 0 (plane stress); sig(4), sig(5), sig(6) := the trial shears t4, t5, t6.
void store_trial(int32_t first, int32_t last, const Slot16& s1t, const Slot16& s2t,
                 const Slot16& t4, const Slot16& t5, const Slot16& t6, SlotSet<6>& sig);

// cut_and_copy: the stress cut-off and the copy of slots first..last: where measure(s) is
// above the limit cmat(23) (1e20 when 0), sig(1, 2, 4, 5, 6) := 0; then sgout := sig.
void cut_and_copy(VecR cmat, int32_t first, int32_t last, const Slot16& measure,
                  SlotSet<6>& sig, SlotSet<6>& sgout);

// elastic_tangents: s6emat := delas (36); when first <= last, the tangent of slots
// first..last (dmat, 36 x 16 by columns) := f De, f = 1e-6 when the limit lim = cmat(23)
// (1e20 when 0) is below cmat(15), else 1. Returns lim.
double elastic_tangents(VecR cmat, int32_t first, int32_t last, double* dmat,
                        const double* delas);

// warn_zz: the two listing lines of a failed secant iteration, the first one given.
void warn_zz(const char* head);

// cone_returns: the plastic slots of a Drucker-Prager cone: each slot with plflg(s) = 0
// keeps rr(s) = 1, dlam(s) = 0; each other slot is returned at the predictor strain x0 =
// deps(3)(s) (g0 = ret(s)), then the through-thickness strain is sought from x1(s) (taken
// after that return) by secant_zz with at most nit evaluations of trial(s, x), ret(s),
// which end in deps(3)(s); a failed iteration writes warn_zz(head).
template <class Trial, class Ret, class Start>
void cone_returns(int32_t first, int32_t last, const Slot16& plflg, Slot16& rr, Slot16& dlam,
                  SlotSet<6>& deps, int32_t nit, const char* head, Trial trial, Ret ret,
                  Start x1)
{
    for (int32_t s = first; s <= last; ++s) {
        if (plflg(s) == 0.0) {
            rr(s) = 1.0;
            dlam(s) = 0.0;
            continue;
        }
        const double x0 = deps(3)(s);
        const double g0 = ret(s);
        const double xs = x1(s);
        deps(3)(s) = xs;
        auto eval = [&](double x) {
            trial(s, x);
            return ret(s);
        };
        double glast = 0.0;
        if (!secant_zz(x0, g0, xs, nit, eval, deps(3)(s), glast)) warn_zz(head);
    }
}

// sound_tangent: the slot's 6 x 6 (36 reals by columns) is finite and its term (3, 3),
// which the plane-stress condensation divides by, is not zero.
bool sound_tangent(const double* d);

// consistent_tangent: d := Xi - (Xi a)(Xi a)^T / (a^T Xi a), Xi = (I + dlam De Hf)^-1 De,
// for the yield function sqrt(J + a2) + alpha I1 - k (J = 3 J2 of s); De = s6emat.
// grouped: the denominator summed as (1 + 3 + 5) + (2 + 4 + 6). Returns false (d
// untouched) when J + a2 = 0, the denominator is zero or the result is not sound.
bool consistent_tangent(const double s[6], double a2, double alpha, double dlam, double* d,
                        bool grouped);

}  // namespace vyx::layer
