// shlvol.cpp: shlvol, the corner masses of a four-node shell.
#include "elements/shell/shell_phases.hpp"

namespace vyx {

void shlvol(VecR m, VecR d, VecR t, VecR pr, VecR x, double rho, int32_t nrpw)
{
    (void)nrpw;
    // (1 + s)/4 and (1 - s)/4, s = 1/sqrt(3), and 4a^2, 4ab, 4b^2 to the digits used.
    constexpr double a = 0.3943375672974, b = 0.1056624327026;
    constexpr double c1 = 0.6220084679281259, c2 = 0.16666666666667412, c3 = 0.0446581987385259;
    double hw[4], pw[12];
    VecR h(hw, 4, "h");
    MatR p(pw, 3, 4, "p");   // p(i, k): component i of the mid-surface corner k
    // 1. Half thicknesses; 2. corner points on the mid-surface.
    for (int32_t k = 1; k <= 4; ++k) h(k) = 0.5 * t(k);
    for (int32_t k = 1; k <= 4; ++k)
        for (int32_t i = 1; i <= 3; ++i)
            p(i, k) = x(3 * (k - 1) + i) - pr(12 + k) * h(k) * d(3 * (k - 1) + i);
    // 3. Shape-function values of the corners at the points A, B, C, D.
    const double nvb[4][4] = {
        {c1, c2, c3, c2}, {c2, c1, c2, c3}, {c3, c2, c1, c2}, {c2, c3, c2, c1}};
    // Edge weights of g1 (by eta) and g2 (by xi) at the points.
    const double w1b[4][2] = {{a, b}, {a, b}, {b, a}, {b, a}};   // (P2 - P1), (P3 - P4)
    const double w2b[4][2] = {{a, b}, {b, a}, {b, a}, {a, b}};   // (P4 - P1), (P3 - P2)
    const Mat<const double> nv(&nvb[0][0], 4, 4, "nv");   // nv(k, q): corner k at point q
    const Mat<const double> w1(&w1b[0][0], 2, 4, "w1"), w2(&w2b[0][0], 2, 4, "w2");
    double g1b[3], g2b[3], g3b[3];
    VecR g1(g1b, 3, "g1"), g2(g2b, 3, "g2"), g3(g3b, 3, "g3");   // base vectors at the point
    for (int32_t k = 1; k <= 4; ++k) m(k) = 0.0;
    for (int32_t q = 1; q <= 4; ++q) {
        // 4. Base vectors and the volume element at the point.
        for (int32_t i = 1; i <= 3; ++i) {
            g1(i) = w1(1, q) * (p(i, 2) - p(i, 1)) + w1(2, q) * (p(i, 3) - p(i, 4));
            g2(i) = w2(1, q) * (p(i, 4) - p(i, 1)) + w2(2, q) * (p(i, 3) - p(i, 2));
            g3(i) = 0.0;
            for (int32_t k = 1; k <= 4; ++k) g3(i) += nv(k, q) * h(k) * d(3 * (k - 1) + i);
        }
        const double cx = g2(2) * g3(3) - g2(3) * g3(2);
        const double cy = g2(3) * g3(1) - g2(1) * g3(3);
        const double cz = g2(1) * g3(2) - g2(2) * g3(1);
        const double dv = 2.0 * (g1(1) * cx + g1(2) * cy + g1(3) * cz) * rho;
        // 5. Corner shares.
        for (int32_t k = 1; k <= 4; ++k) m(k) += nv(k, q) * dv;
    }
}

}  // namespace vyx
