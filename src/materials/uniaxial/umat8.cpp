// umat8.cpp: umat8, tan08, mpmat and the curve functions logint, hypfn, expfn, pwfun, matpwl,
// m8aux, mpfun: the cyclic steel law of code 8 (yield plateau, hardening skeleton, a
// shrinking elastic range and Bauschinger curves after reversals) and its tangent.
#include <algorithm>
#include <cmath>

#include "materials/uniaxial/uniaxial.hpp"

namespace vyx {

double logint(double a, double b, double c, double d)
{
    return c * std::log(1.0 + a / d) + a * (b - c / d);
}

double hypfn(double x, double a, double b, double c)
{
    if (x > 0.0 && x <= c * c * a / (b - c * a)) return a + b / (x + c) - b / c;
    return 0.0;
}

double expfn(double x, double a, double b, double c)
{
    if (x <= 0.0) return c;
    return b / ((std::exp(a) + 1.0) * b + 100.0 * x) - 1.0;
}

double pwfun(double x, double a, double x0, double b, double c)
{
    if (x > x0) return 0.0;
    const double r = x / x0;
    if (r == 0.0) return 0.0;   // the limit at the start of the curve
    return a * x + (a * x0 - b) * std::pow(r, 1.0 + c) * ((1.0 + c) * std::log(r) - 1.0);
}

double matpwl(double x, double y, double a, double b, double x0)
{
    if (x > x0) return y;
    const double r = x / x0;
    return y + (1.0 + a) * (1.0 + a) * (y - b / x0) * std::pow(r, 1.0 + a) * std::log(r);
}

double m8aux(double a, double b, double c)
{
    return 0.01 * (c / b) * std::sqrt((2.0 * b + 100.0 * a) * 100.0 * a);
}

double mpfun(double x, double b, double r)
{
    return b + (1.0 - b) / std::pow(1.0 + 100.0 * x, r);
}

namespace {

// The record words of code 8 and the values derived from a history.
struct Law8 {
    double ey, fy, e, lp, h1, h2, h3, w, b1, b2, c1, c2, r, c0;
    explicit Law8(VecRc m)
        : ey(m(10)), fy(m(11)), e(m(11) / m(10)), lp(m(12)), h1(m(13)), h2(m(14)), h3(m(15)),
          w(m(16)), b1(m(17)), b2(m(18)), c1(m(19)), c2(m(20)), r(m(21)), c0(m(22)) {}
};

struct Derived8 {
    double eh;    // hardening strain beyond the plateau
    double ssk;   // skeleton stress
    double h;     // hardening slope
    double d;     // elastic-range width
    double span;  // curve span S = 2 ssk - D
    double lo;    // lower bound ssk - D
    double c;     // curve-shape exponent
};

Derived8 derive(const Law8& m, double ea)
{
    Derived8 v{};
    v.eh = std::max(ea - m.lp, 0.0);
    v.ssk = m.fy + logint(v.eh, m.h1, m.h2, m.h3);
    v.h = hypfn(v.eh, m.h1, m.h2, m.h3);
    v.d = 2.0 * m.fy * mpfun(ea, m.w, m.r);
    v.span = 2.0 * v.ssk - v.d;
    v.lo = v.ssk - v.d;
    v.c = expfn(v.eh, m.c2, m.c1, m.c0);
    return v;
}

}  // namespace

void umat8(double& sig, VecR chis, int32_t& cstat, int32_t pstat, VecRc phis, double psig,
           double deps, int32_t /*nmatw*/, VecRc rmat)
{
    if (std::fabs(deps) < no_step) {
        sig = psig;
        for (int32_t w = 1; w <= 4; ++w) chis(w) = phis(w);
        cstat = pstat;
        return;
    }
    const Law8 m(rmat);
    const double e = m.e;
    double ep = phis(1);   // plastic strain
    double bl = phis(2);   // length of the current Bauschinger curve
    double ea = phis(3);   // accumulated plastic strain
    double er = phis(4);   // plastic strain at the start of the current curve
    const Derived8 v = derive(m, ea);   // from the committed history
    const double ssk = v.ssk, lo = v.lo, dw = v.d;
    auto sb = [&](double z) { return pwfun(z, v.h, bl, v.span, v.c); };
    const double trial = psig + e * deps;

    // Hardening step with state st (+-2) and stress increment ds.
    auto hardening = [&](int32_t st, double ds) {
        const double dep = ds / (e + v.h);
        ep += dep;
        ea += std::fabs(dep);
        const double ehn = std::max(ea - m.lp, 0.0);
        const double s = m.fy + logint(ehn, m.h1, m.h2, m.h3);
        sig = (st > 0) ? s : -s;
        cstat = st;
    };
    // Plateau step with state st, plastic increment dep and plateau stress p.
    auto plateau = [&](int32_t st, double dep, double p) {
        if (ea + std::fabs(dep) <= m.lp) {
            ep += dep;
            ea += std::fabs(dep);
            cstat = st;
            sig = p;
            return;
        }
        // The plateau ends: the excess plastic strain hardens.
        const double left = m.lp - ea;
        const double sgn = (dep >= 0.0) ? 1.0 : -1.0;
        ep += sgn * left;
        ea = m.lp;
        hardening(dep >= 0.0 ? 2 : -2, sgn * e * (std::fabs(dep) - left));
    };
    // Curve step in direction dir (-1 downward, state st 11 or 21; +1 upward, state st
    // -11 or -21): strain left d, start stress p0. The two directions mirror each other.
    auto curve_step = [&](int32_t dir, int32_t st, double d, double p0) {
        const bool up = dir > 0;
        const double ds = e * d;
        const double dist0 = er - ep;
        double dep = 0.9 * d;
        for (int32_t it = 1; it <= 5; ++it) {
            double z = up ? dep - dist0 : dist0 - dep;
            if (!(z > 0.0)) z = 1e-20;
            dep = ds / (sb(z) / z + e);
        }
        const double zn = std::fabs(dist0 - dep);
        if (zn <= bl) {
            ep += dep;
            sig = up ? sb(zn) - lo : lo - sb(zn);
            cstat = st;
            return;
        }
        // The curve is used up: the rest joins the skeleton beyond it.
        ep = up ? er + bl : er - bl;
        const double rest = up ? d - (ssk - p0) / e - (dist0 + bl)
                               : d - (-(p0 + ssk)) / e - (dist0 - bl);
        if (st == -11 * dir)
            plateau(dir, rest, up ? ssk : -ssk);
        else
            hardening(2 * dir, e * rest);
    };
    auto curve_down = [&](int32_t st, double d, double p0) { curve_step(-1, st, d, p0); };
    auto curve_up = [&](int32_t st, double d, double p0) { curve_step(1, st, d, p0); };
    // New Bauschinger length at a reversal from the elastic code u (+-10 .. +-40).
    auto renew = [&](int32_t u) {
        const double mm = m8aux(ea, m.b1, m.b2);
        const int32_t au = std::abs(u);
        if (au == 30)
            bl = mm - (bl - std::fabs(er - ep));
        else if (au == 40)
            bl = (mm - bl) + std::fabs(er - ep) * (dw / (2.0 * ssk) + 1.0);
        else
            bl = mm;
        er = ep;
    };
    // Unloading check (u = 10, 20, 30, 40) with trial t.
    auto unloading = [&](int32_t u, double t) {
        if (t >= lo) {
            cstat = u;
            sig = t;
            return;
        }
        const double d = deps - (lo - psig) / e;
        renew(u);
        curve_down((u == 10 || u == 30) ? 11 : 21, d, lo);
    };
    // Reloading check (u = -10, -20, -30, -40).
    auto reloading = [&](int32_t u, double t) {
        const double top = dw - ssk;
        if (t <= top) {
            cstat = u;
            sig = t;
            return;
        }
        const double d = deps - (top - psig) / e;
        renew(u);
        curve_up((u == -10 || u == -30) ? -11 : -21, d, top);
    };
    // Stresses of the interrupted curve at its current point.
    auto cs_plus = [&] { return sb(std::max(std::fabs(er - ep), 1e-10)) + dw - ssk; };
    auto cs_minus = [&] { return lo - sb(std::max(std::fabs(er - ep), 1e-10)); };

    switch (pstat) {
    case 0:
        if (std::fabs(trial) <= m.fy) {
            cstat = 0;
            sig = trial;
        } else {
            const double dep = deps * (std::fabs(trial) - m.fy) / std::fabs(e * deps);
            if (deps >= 0.0)
                plateau(1, dep, m.fy);
            else
                plateau(-1, dep, -m.fy);
        }
        break;
    case 1:
        if (deps <= 0.0) unloading(10, trial);
        else plateau(1, deps, m.fy);
        break;
    case 2:
        if (deps <= 0.0) unloading(20, trial);
        else hardening(2, e * deps);
        break;
    case 10:
        if (trial <= ssk) unloading(10, trial);
        else plateau(1, deps - (ssk - psig) / e, ssk);
        break;
    case 20:
        if (trial <= ssk) unloading(20, trial);
        else hardening(2, e * deps - (ssk - psig));
        break;
    case 11:
    case 21:
        if (deps <= 0.0) curve_down(pstat, deps, psig);
        else reloading(pstat == 11 ? -30 : -40, trial);
        break;
    case -11:
    case -21:
        if (deps < 0.0) unloading(pstat == -11 ? 30 : 40, trial);
        else curve_up(pstat, deps, psig);
        break;
    case 30:
    case 40: {
        const double cs = cs_plus();
        if (trial <= cs) unloading(pstat, trial);
        else curve_up(pstat == 30 ? -11 : -21, deps - (cs - psig) / e, cs);
        break;
    }
    case -30:
    case -40: {
        const double cs = cs_minus();
        if (trial >= cs) reloading(pstat, trial);
        else curve_down(pstat == -30 ? 11 : 21, deps - (cs - psig) / e, cs);
        break;
    }
    case -1:
        if (deps >= 0.0) reloading(-10, trial);
        else plateau(-1, deps, -m.fy);
        break;
    case -2:
        if (deps >= 0.0) reloading(-20, trial);
        else hardening(-2, e * deps);
        break;
    case -10:
        if (trial >= -ssk) reloading(-10, trial);
        else plateau(-1, deps + (ssk + psig) / e, -ssk);
        break;
    case -20:
        if (trial >= -ssk) reloading(-20, trial);
        else hardening(-2, e * deps + ssk + psig);
        break;
    default:
        plateau(pstat, deps, psig);
        break;
    }
    chis(1) = ep;
    chis(2) = bl;
    chis(3) = ea;
    chis(4) = er;
}

void tan08(double& et, VecRc rmat, VecRc chis, int32_t cstat, int32_t /*nmatw*/)
{
    const Law8 m(rmat);
    const double e = m.e;
    const int32_t k = std::abs(cstat);
    double kk;   // plastic modulus of the branch
    if (k % 10 == 0) {
        et = e;
        return;
    }
    const Derived8 v = derive(m, chis(3));
    if (k == 1 || k == 2) {
        kk = v.h;
    } else if (k == 11 || k == 21) {
        const double z = std::max(std::fabs(chis(4) - chis(1)), 1e-10);
        kk = matpwl(z, v.h, v.c, v.span, chis(2));
    } else {
        et = e;   // a state without a branch rule
        return;
    }
    et = e * kk / (kk + e);
    if (!(et >= 0.005 * e)) et = 0.005 * e;
}

void mpmat(double& em, VecRc rmat, VecRc his, int32_t state, int32_t /*nmatw*/, int32_t flag)
{
    const Law8 m(rmat);
    const int32_t k = std::abs(state);
    if (flag == 1 || k % 10 == 0) {
        em = m.e;
        return;
    }
    const double x = std::max(his(3) - m.lp, 0.0);   // hardening strain beyond the plateau
    const double h = hypfn(x, m.h1, m.h2, m.h3);
    double ef = h;
    if (k >= 10) {
        // Slope of the Bauschinger curve at the span travelled, at least 1e-8.
        const double ssk = m.fy + logint(x, m.h1, m.h2, m.h3);
        const double span = 2.0 * ssk - 2.0 * m.fy * mpfun(his(3), m.w, m.r);
        const double c = expfn(x, m.c2, m.c1, m.c0);
        const double z = std::max(std::fabs(his(4) - his(1)), 1e-8);
        ef = matpwl(z, h, c, span, his(2));
    }
    em = m.e * ef / (m.e + ef);
}

}  // namespace vyx
