// gausol.cpp: gausol: Gauss-Jordan solution of a small dense system.
#include "numerics/gausol.hpp"

#include <algorithm>
#include <cmath>

namespace vyx {

void gausol(int32_t lda, MatR a, int32_t ldb, MatR b, int32_t n, int32_t m, double tol,
            double& det, int32_t& iflag)
{
    (void)lda;
    (void)ldb;
    iflag = 0;
    // Order 1 (or less): one division per right-hand side.
    if (n < 2) {
        det = a(1, 1);
        for (int32_t j = 1; j <= m; ++j) b(1, j) = b(1, j) / a(1, 1);
        return;
    }
    constexpr double big = static_cast<double>(1.0e38f);
    constexpr double lnmax = static_cast<double>(174.6f);
    double sign = 1.0, lnsum = 0.0, pmin = big, pmax = 0.0;
    for (int32_t k = 1; k <= n; ++k) {
        // Pivot row: the first of the largest magnitude in column k.
        int32_t p = k;
        double amax = std::fabs(a(k, k));
        for (int32_t i = k + 1; i <= n; ++i)
            if (std::fabs(a(i, k)) > amax) {
                amax = std::fabs(a(i, k));
                p = i;
            }
        pmin = std::min(pmin, amax);
        pmax = std::max(pmax, amax);
        double piv = a(p, k);
        if (amax < tol) {
            // A vanishing pivot: 1.0, and a zero solution component for its row.
            piv = 1.0;
            for (int32_t j = 1; j <= m; ++j) b(p, j) = 0.0;
        }
        lnsum += std::log(std::fabs(piv));
        if (piv < 0.0) sign = -sign;
        // Exchange rows k and p.
        if (p != k) {
            sign = -sign;
            for (int32_t j = k; j <= n; ++j) std::swap(a(k, j), a(p, j));
            for (int32_t j = 1; j <= m; ++j) std::swap(b(k, j), b(p, j));
        }
        // Divide the pivot row; eliminate column k from every other row.
        for (int32_t j = k; j <= n; ++j) a(k, j) /= piv;
        for (int32_t j = 1; j <= m; ++j) b(k, j) /= piv;
        for (int32_t i = 1; i <= n; ++i) {
            if (i == k) continue;
            const double f = a(i, k);
            if (f == 0.0) continue;
            for (int32_t j = k; j <= n; ++j) a(i, j) -= f * a(k, j);
            for (int32_t j = 1; j <= m; ++j) b(i, j) -= f * b(k, j);
        }
    }
    det = sign * std::exp(std::min(lnsum, lnmax));
    if (pmax > 0.0 ? pmin / pmax < tol : true) iflag = 920;
}

}  // namespace vyx
