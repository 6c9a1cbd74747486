// spring_terms.cpp: spring_pattern, nsprk, stfsp5, brgstf, hngstf, timfun: one-dof spring
// terms.
#include "elements/line/spring_terms.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/commons.hpp"
#include "common/table_layouts.hpp"
#include "elements/line/line_phases.hpp"
#include "materials/spring_laws/spring_laws.hpp"

namespace vyx {

void spring_pattern(MatR ek, int32_t d, double kt)
{
    ek(d, d) += kt;
    ek(d + 6, d + 6) += kt;
    ek(d, d + 6) += -kt;
    ek(d + 6, d) += -kt;
}

void nsprk(MatR ek, int32_t /*nipw*/, VecI ip, VecR r, double u0, double umax, VecI ist,
           int32_t nsppt, MatR spcrv, VecR v)
{
    const int32_t d = ip(ipr_mat);
    const int32_t m = ip(ipr_npts);
    const int32_t o = ip(ipr_curve);
    // 1. Largest amplitude, current or remembered.
    const double x = std::max(std::fabs(u0 + v(d + 6) - v(d)), umax);
    // 2. Curve value: column 1 abscissae, column 2 values, rows o+1 .. o+m.
    double f = 0.0;
    if (m >= 1 && o >= 0 && o + m <= nsppt)
        f = timfun(1, m, spcrv.col(1).from(o + 1, m), spcrv.col(2).from(o + 1, m), x);
    // 3. kt by the flag.
    const double kt = ist(1) != 0 ? f * r(2) : f * r(2) * r(3);
    spring_pattern(ek, d, kt);
}

void stfsp5(MatR ek, int32_t /*nipw*/, VecI ip, VecR r, double s2, double s3, VecI ist, VecR s5,
            VecR v)
{
    const int32_t d = ip(ipr_mat);
    const double du = v(d + 6) - v(d);
    // Copies of the stored values: the law's updates are dropped.
    double u = s2, f = s3, dy = s5(1), kt = 0.0;
    int32_t state = ist(1);
    gapst(r(1), r(2), r(3), r(4), du, kt, f, state, u, dy, runctl.lout);
    spring_pattern(ek, d, kt);
}

int32_t bearing_code(double x)
{
    // The codes are whole numbers held as reals: 0.1 (single) is added before truncation.
    const double y = x + 0.10000000149011612;
    if (!(y > -2147483648.0 && y < 2147483648.0))
        law_stop(" ** bearing code outside the integer range in the property: " + std::to_string(x));
    return static_cast<int32_t>(y);
}

void brgstf(MatR ek, int32_t /*nipw*/, VecI ip, VecR r, double s2, double s3, double s1,
            VecI ist, VecR s5, VecR v)
{
    const int32_t d = ip(ipr_sdof);
    // 1. Relative displacement increment.
    const double du = v(d + 6) - v(d);
    // 2. The bearing model on copies of the stored values.
    const int32_t kb = bearing_code(r(3)), kg = bearing_code(r(4)), kunit = bearing_code(r(5));
    double u = s2, f = s3, umax = s1, b1 = s5(1), b2 = s5(2), kt = 0.0;
    int32_t state = ist(1);
    rbmodl(kb, kg, kunit, r(2), r(1), du, kt, state, u, f, umax, b1, b2);
    // 3. Spring pattern.
    spring_pattern(ek, d, kt);
}

void hngstf(MatR ek, int32_t /*nipw*/, VecI ip, VecR r, VecI ist, VecR s5, int32_t iiter)
{
    const int32_t d = ip(ipr_mat);
    const int32_t st = iiter <= 1 ? ist(1) : ist(2);
    double kt;
    if (st == 0)
        kt = r(2) / r(1);
    else if (st == 1)
        kt = (r(4) - r(2)) / (r(3) - r(1));
    else if (st == 2)
        kt = (r(6) - r(4)) / (r(5) - r(3));
    else
        kt = s5(4) / s5(3);
    spring_pattern(ek, d, kt);
}

double timfun(int32_t kind, int32_t n, VecR a, VecR b, double t)
{
    if (kind == 0) {
        if (n < 1) return 0.0;
        const double dt = a(1);
        if (t > n * dt) return 0.0;
        if (n == 1) return b(1);
        int32_t i = n;
        for (int32_t k = 2; k <= n; ++k)
            if (k * dt > t) { i = k; break; }
        return ((i * dt - t) * b(i - 1) + (t - (i - 1) * dt) * b(i)) / dt;
    }
    if (kind == 1) {
        if (n < 1) return 0.0;
        if (t > a(n)) return 0.0;
        if (n == 1) return b(1);
        int32_t i = n;
        for (int32_t k = 2; k <= n; ++k)
            if (a(k) > t) { i = k; break; }
        const double den = a(i) - a(i - 1);
        if (den == 0.0) return b(i);
        return ((t - a(i - 1)) * b(i) + (a(i) - t) * b(i - 1)) / den;
    }
    return b(1) * std::sin(6.2831853 * a(1) * t + a(2) * 6.2831853 / 360.0);
}

}  // namespace vyx
