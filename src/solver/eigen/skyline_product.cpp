// skyline_product.cpp: skymul, skyline_product: product of a symmetric matrix in skyline
// (or diagonal) store with a vector.
#include "solver/eigen/eigen.hpp"
#include "solver/eigen/skyline_kernels.hpp"

namespace vyx {

void skyline_product(VecR tt, VecR b, VecR rr, VecI maxa, int32_t n)
{
    for (int32_t i = 1; i <= n; ++i) tt(i) = 0.0;
    // Upper triangle and diagonal: the terms of column i times rr(i) go to their rows.
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t kl = maxa(i), ku = maxa(i + 1) - 1;
        const int32_t len = ku - kl + 1;       // rows i, i-1, ..., top(i)
        if (len > 0) eig::axpy_rev(b.from(kl, len).data(), -rr(i), &tt(i), len);
    }
    // Lower triangle by symmetry: the off-diagonal terms of column i times their rows' rr.
    for (int32_t i = 2; i <= n; ++i) {
        const int32_t kl = maxa(i) + 1, ku = maxa(i + 1) - 1;
        const int32_t len = ku - kl + 1;
        if (len > 0)
            tt(i) += eig::dot_fixed_rev(b.from(kl, len).data(), &rr.from(i - len, len)(len), len);
    }
}

void skymul(VecR tt, VecR b, VecR rr, VecI maxa, int32_t n, int32_t nwm)
{
    if (n >= nwm) {   // diagonal store
        for (int32_t i = 1; i <= n; ++i) tt(i) = b(i) * rr(i);
        return;
    }
    skyline_product(tt, b, rr, maxa, n);
}

}  // namespace vyx
