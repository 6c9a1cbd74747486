// layer_plastic_util.hpp: pieces shared by the plastic layer materials of the layered
// shell (codes 11, 12, 13): the elastic matrix, the turn of a deviatoric tensor, the
// secant iteration for zero through-thickness stress and the tangent guards.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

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

// The constants of one search for zero through-thickness stress (secant_zz).
struct ZzSearch {
    int32_t nit;    // evaluations at most
    double tol;     // a residual |g| <= tol counts as zero: zz_share of the yield stress
    double kel;     // elastic slope of the residual, d(sigma_zz)/dx = lambda + 2G
    double dtiny;   // d = (g + dtiny) - g_prev (1e-20)
    double dflat;   // |d| < dflat: the two residuals are equal (1e-14)
};

// Share of the yield stress below which the residual counts as zero.
inline constexpr double zz_share = 1.0e-7;

// secant_zz: secant iteration on the through-thickness strain increment x for the residual
// g(x) (the through-thickness stress after the return), from the pair (x_prev, g_prev) and
// x, with at most c.nit evaluations:
//   d = (g + dtiny) - g_prev; |d| < dflat ends it at x; otherwise x_new = x_prev - g_prev
//   (x - x_prev) / d is stored in dez and |x - x_prev| < 1e-5 |x_new| ends it.
// Either ending stands only when |g| <= c.tol. When it does not, or when the two points
// coincide, the search goes on with guarded steps and ends at the first x with |g| <= c.tol
// (dez = x). The residual rises with x. Until two points of opposite signs bracket the root
// (the start pair counts when start_real, i.e. g_prev is a residual of the same kind), a
// step heads for the root: at least the elastic step -g / c.kel, which stops short of it,
// and at most twice the step before, so that a flat stretch (equal residuals, as beyond the
// apex of a cone) is left at a doubling pace. Within a bracket, Brent's method: secant or
// inverse quadratic steps that stay well inside it, else bisection. Returns true when it
// ended with |g| <= c.tol; glast = residual of the last evaluation.
template <class Eval>
bool secant_zz(double x_prev, double g_prev, double x, const ZzSearch& c, bool start_real,
               Eval eval, double& dez, double& glast)
{
    double xlo = 0.0, glo = 0.0;   // the largest x seen with g < 0 (glo = 0: none yet)
    double xhi = 0.0, ghi = 0.0;   // the smallest x seen with g > 0 (ghi = 0: none yet)
    auto note = [&](double xv, double gv) {
        if (gv < 0.0 && (glo == 0.0 || xv > xlo)) {
            xlo = xv;
            glo = gv;
        } else if (gv > 0.0 && (ghi == 0.0 || xv < xhi)) {
            xhi = xv;
            ghi = gv;
        }
    };
    if (start_real) note(x_prev, g_prev);
    int32_t k = 0;
    double g = 0.0;
    auto evaluate = [&](double xv) {
        g = eval(xv);
        glast = g;
        ++k;
        note(xv, g);
        return std::fabs(g) <= c.tol;
    };
    // 1. The plain secant iteration.
    while (k < c.nit) {
        const bool small = evaluate(x);
        const double d = (g + c.dtiny) - g_prev;
        if (x == x_prev || std::fabs(d) < c.dflat) {
            if (small) return true;
            break;
        }
        const double xn = x_prev - g_prev * (x - x_prev) / d;
        dez = xn;
        if (1.0e-5 * std::fabs(xn) > std::fabs(x - x_prev)) {
            if (small) return true;
            break;
        }
        x_prev = x;
        g_prev = g;
        x = xn;
        if (k == c.nit) return false;
    }
    // 2. Towards a bracket.
    while (k < c.nit && (glo == 0.0 || ghi == 0.0)) {
        const double el = -g / c.kel;
        const double most = std::fmax(2.0 * std::fabs(x - x_prev), std::fabs(el));
        const double d = g - g_prev;
        const double xs = x != x_prev && d != 0.0 ? x - g * (x - x_prev) / d : x;
        const double sec = (xs - x) * el > 0.0 ? std::fabs(xs - x) : most;
        x_prev = x;
        g_prev = g;
        x += std::copysign(std::fmin(std::fmax(sec, std::fabs(el)), most), el);
        dez = x;
        if (evaluate(x)) return true;
    }
    // 3. Brent's method on the bracket: b the latest point, cc its opposite end.
    double b = x, fb = g;
    double a = fb > 0.0 ? xlo : xhi, fa = fb > 0.0 ? glo : ghi;
    double cc = a, fc = fa, step = b - a, prev = step;
    while (k < c.nit) {
        if ((fb > 0.0) == (fc > 0.0)) {
            cc = a;
            fc = fa;
            step = prev = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = cc;
            cc = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol1 = 4.0 * DBL_EPSILON * std::fabs(b);
        const double xm = 0.5 * (cc - b);
        if (std::fabs(xm) <= tol1 || fb == 0.0) return false;   // no room left
        if (std::fabs(prev) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
            double p, q;
            const double sr = fb / fa;
            if (a == cc) {
                p = 2.0 * xm * sr;
                q = 1.0 - sr;
            } else {
                const double qa = fa / fc, rb = fb / fc;
                p = sr * (2.0 * xm * qa * (qa - rb) - (b - a) * (rb - 1.0));
                q = (qa - 1.0) * (rb - 1.0) * (sr - 1.0);
            }
            if (p > 0.0) q = -q;
            p = std::fabs(p);
            if (2.0 * p < std::fmin(3.0 * xm * q - std::fabs(tol1 * q), std::fabs(prev * q))) {
                prev = step;
                step = p / q;
            } else {
                step = prev = xm;
            }
        } else {
            step = prev = xm;
        }
        a = b;
        fa = fb;
        b += std::fabs(step) > tol1 ? step : std::copysign(tol1, xm);
        dez = b;
        const bool small = evaluate(b);
        fb = g;
        if (small) return true;
    }
    return false;
}

// Evaluations at most of the second search (zz_retry).
inline constexpr int32_t zz_retry_nit = 200;

// zz_retry: the second search for zero through-thickness stress, made where secant_zz did
// not end on a small residual. eval(x) is the residual of the return as a projection onto
// the yield surface (the trial state itself where it lies inside, else the closest point
// in the energy norm): a projection moves the stress no more than the trial moves, so this
// residual is continuous and never falls as x rises, with slope at most c.kel. From the
// predictor x0, evaluated first, the elastic step -g/c.kel stops short of the root, and
// secant_zz with zz_retry_nit evaluations (steps that at most double until the residual
// changes sign, then Brent's method on the bracket) ends on |g| <= c.tol wherever a zero
// exists. An end at a thickness strain whose trial stresses c.kel |x| are too large for
// c.tol to stand above their rounding (16 DBL_EPSILON) does not count: there the residual
// is rounding, as where no zero exists and the search runs away. A residual at x0 that is
// not finite (material constants without a return) ends it at once. dez, glast: as
// secant_zz. Returns true when the search ends on |g| <= c.tol.
template <class Eval>
bool zz_retry(double x0, const ZzSearch& c, Eval eval, double& dez, double& glast)
{
    ZzSearch cr = c;
    cr.nit = zz_retry_nit;
    const double g0 = eval(x0);
    glast = g0;
    dez = x0;
    if (std::fabs(g0) <= c.tol) return true;
    if (!std::isfinite(g0)) return false;
    const double x1 = x0 - g0 / c.kel;
    dez = x1;
    return secant_zz(x0, g0, x1, cr, true, eval, dez, glast) &&
           std::fabs(dez) * c.kel * (16.0 * DBL_EPSILON) <= c.tol;
}

// zz_search: secant_zz from (x_prev, g_prev) and x on eval, then, where it does not end on
// a small residual, zz_retry from x_prev on proj (the return as a projection; eval itself
// for a law whose evaluation is one). When neither ends so, eval is made once more where
// secant_zz left off, so that the slot keeps what secant_zz left (dez and glast too).
// Returns true when one of them ended so.
template <class Eval, class Proj>
bool zz_search(double x_prev, double g_prev, double x, const ZzSearch& c, bool start_real,
               Eval eval, Proj proj, double& dez, double& glast)
{
    double xl = x;   // the last thickness strain secant_zz evaluated
    auto tracked = [&](double xv) {
        xl = xv;
        return eval(xv);
    };
    if (secant_zz(x_prev, g_prev, x, c, start_real, tracked, dez, glast)) return true;
    const double dez1 = dez, glast1 = glast;
    if (zz_retry(x_prev, c, proj, dez, glast)) return true;
    eval(xl);
    dez = dez1;
    glast = glast1;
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
// after that return) by secant_zz with the constants c and the evaluations trial(s, x),
// ret(s), which end in deps(3)(s). With a projection proj(s) (the return of ret, but the
// trial state kept where it lies inside the cone) the search is zz_search, which searches
// again on trial(s, x), proj(s) where secant_zz does not end on a small residual
// (proj = nullptr: secant_zz alone); a search that does not end so writes warn_zz(head).
template <class Trial, class Ret, class Start, class Proj = std::nullptr_t>
void cone_returns(int32_t first, int32_t last, const Slot16& plflg, Slot16& rr, Slot16& dlam,
                  SlotSet<6>& deps, const ZzSearch& c, const char* head, Trial trial, Ret ret,
                  Start x1, Proj proj = nullptr)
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
        bool ok;
        if constexpr (std::is_same_v<Proj, std::nullptr_t>) {
            ok = secant_zz(x0, g0, xs, c, true, eval, deps(3)(s), glast);
        } else {
            auto evalp = [&](double x) {
                trial(s, x);
                return proj(s);
            };
            ok = zz_search(x0, g0, xs, c, true, eval, evalp, deps(3)(s), glast);
        }
        if (!ok) warn_zz(head);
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
