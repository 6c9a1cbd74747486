// fiber_frame.cpp: trbeam, station_locals, skew3: the frame of the 3-node element at a
// section point, the nodal data in that frame and the cross-product matrix of a 3-vector.
#include <cmath>

#include "elements/fiber/fiber_kernels.hpp"

namespace vyx {

void trbeam(MatR t, VecR n, MatR s, VecR x, double xi, double a1, double b1, double a2,
            double b2, VecR v1, VecR v2, double s1, double s2)
{
    // 1. Shape functions at xi and the section offsets.
    shp3n(n, s, xi, a1, b1, a2, b2);
    const double dy = a1 - a2, dz = b1 - b2;
    // 2. Tangent g1.  3. Director g3.
    double g1b[3] {}, g3b[3] {};
    VecR g1(g1b, 3, "g1"), g3(g3b, 3, "g3");   // tangent and director
    for (int32_t k = 1; k <= 3; ++k) {
        const double dk = s(1, 3 * k - 2);   // N_k'
        for (int32_t i = 1; i <= 3; ++i) {
            const int32_t q = 3 * (k - 1) + i;
            g1(i) += dk * x(q) + 0.5 * s1 * dy * dk * v1(q) + 0.5 * s2 * dz * dk * v2(q);
            g3(i) += 0.5 * s2 * n(k) * v2(q);
        }
    }
    // 4. e1 = g1/|g1|, e2 = unit(g3 x g1), e3 = e1 x e2.
    const double l1 = std::sqrt(g1(1) * g1(1) + g1(2) * g1(2) + g1(3) * g1(3));
    double e1b[3] = {g1(1) / l1, g1(2) / l1, g1(3) / l1};
    const VecR e1(e1b, 3, "e1");
    double cb[3] = {g3(2) * g1(3) - g3(3) * g1(2), g3(3) * g1(1) - g3(1) * g1(3),
                    g3(1) * g1(2) - g3(2) * g1(1)};
    const VecR c(cb, 3, "c");
    const double lc = std::sqrt(c(1) * c(1) + c(2) * c(2) + c(3) * c(3));
    double e2b[3] = {c(1) / lc, c(2) / lc, c(3) / lc};
    const VecR e2(e2b, 3, "e2");
    double e3b[3] = {e1(2) * e2(3) - e1(3) * e2(2), e1(3) * e2(1) - e1(1) * e2(3),
                     e1(1) * e2(2) - e1(2) * e2(1)};
    const VecR e3(e3b, 3, "e3");
    for (int32_t j = 1; j <= 6; ++j)
        for (int32_t i = 1; i <= 6; ++i) t(i, j) = 0.0;
    for (int32_t i = 1; i <= 3; ++i) {
        t(i, 1) = t(i + 3, 4) = e1(i);
        t(i, 2) = t(i + 3, 5) = e2(i);
        t(i, 3) = t(i + 3, 6) = e3(i);
    }
}

void station_locals(MatR t, VecR u, VecR x, VecR v1, VecR v2, VecR ul, VecR xl, VecR v1l,
                    VecR v2l)
{
    for (int32_t nd = 0; nd < 3; ++nd) {
        for (int32_t i = 1; i <= 6; ++i) {
            double sum = 0.0;
            for (int32_t m = 1; m <= 6; ++m) sum += t(m, i) * u(6 * nd + m);
            ul(6 * nd + i) = sum;
        }
        for (int32_t i = 1; i <= 3; ++i) {
            double sx = 0.0, sy = 0.0, sz = 0.0;
            for (int32_t m = 1; m <= 3; ++m) {
                sx += t(m, i) * x(3 * nd + m);
                sy += t(m, i) * v1(3 * nd + m);
                sz += t(m, i) * v2(3 * nd + m);
            }
            xl(3 * nd + i) = sx;
            v1l(3 * nd + i) = sy;
            v2l(3 * nd + i) = sz;
        }
    }
}

void skew3(MatR s, VecR a)
{
    s(2, 1) = a(3);
    s(3, 1) = -a(2);
    s(1, 2) = -a(3);
    s(3, 2) = a(1);
    s(1, 3) = a(2);
    s(2, 3) = -a(1);
}

}  // namespace vyx
