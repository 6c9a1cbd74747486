// spring_terms.cpp: spring_pattern, nsprk, stfsp5, hngstf, timfun: one-dof spring terms.
#include "elements/line/spring_terms.hpp"

#include <algorithm>
#include <cmath>

#include "common/table_layouts.hpp"
#include "elements/line/line_phases.hpp"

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
    double u = s2, f = s3, dy = s5(1);
    int32_t state = ist(1);
    (void)ek; (void)r; (void)du; (void)u; (void)f; (void)dy; (void)state;
    // GAP LAW NOT YET BUILT: gapst(r(1), r(2), r(3), r(4), du, kt, f, state, u, dy, lout)
    // then spring_pattern(ek, d, kt). It joins with the gap element.
    pending_element(pt_pcca, "gapst");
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
