// skyline_product.cpp: skymul, skyline_product, skymul_multi: products of a symmetric matrix
// in skyline (or diagonal) store with one vector or several.
#include "solver/eigen/eigen.hpp"
#include "solver/eigen/parallel.hpp"
#include "solver/eigen/phase_times.hpp"
#include "solver/eigen/skyline_kernels.hpp"

namespace vyx {

namespace {

// tt_k = B·rr_k for the m vectors tt_k at tt + k·ldt and rr_k at rr + k·ldr (B in skyline
// store), up to max_multi vectors a kernel call; each vector gets the operations of
// skyline_product.
void products(double* tt, int64_t ldt, VecR b, const double* rr, int64_t ldr, VecI maxa, int32_t n, int32_t m)
{
    constexpr int32_t mm = eig::max_multi;
    double* y[mm];          // y[k]: tt of vector k0+k at row i
    const double* z[mm];    // z[k]: rr of vector k0+k at row i-1
    double c[mm];           // multipliers, then sums
    for (int32_t k = 0; k < m; ++k)
        for (int32_t i = 0; i < n; ++i) tt[k * ldt + i] = 0.0;
    // Upper triangle and diagonal: the terms of column i times rr(i) go to their rows.
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t kl = maxa(i), len = maxa(i + 1) - kl;   // rows i, i-1, ..., top(i)
        if (len <= 0) continue;
        const double* x = b.from(kl, len).data();
        for (int32_t k0 = 0; k0 < m; k0 += mm) {
            const int32_t mk = m - k0 < mm ? m - k0 : mm;
            for (int32_t k = 0; k < mk; ++k) {
                y[k] = tt + (k0 + k) * ldt + (i - 1);
                c[k] = -rr[(k0 + k) * ldr + (i - 1)];
            }
            eig::axpy_rev_multi(x, c, y, mk, len);
        }
    }
    // Lower triangle by symmetry: the off-diagonal terms of column i times their rows' rr.
    for (int32_t i = 2; i <= n; ++i) {
        const int32_t kl = maxa(i) + 1, len = maxa(i + 1) - kl;
        if (len <= 0) continue;
        const double* x = b.from(kl, len).data();
        for (int32_t k0 = 0; k0 < m; k0 += mm) {
            const int32_t mk = m - k0 < mm ? m - k0 : mm;
            for (int32_t k = 0; k < mk; ++k) z[k] = rr + (k0 + k) * ldr + (i - 2);
            eig::dot_fixed_rev_multi(x, z, mk, len, c);
            for (int32_t k = 0; k < mk; ++k) tt[(k0 + k) * ldt + (i - 1)] += c[k];
        }
    }
}

}  // namespace

void skyline_product(VecR tt, VecR b, VecR rr, VecI maxa, int32_t n)
{
    if (n < 1) return;
    const eig::PhaseClock clock(&eig::PhaseTimes::products);
    products(tt.from(1, n).data(), n, b, rr.from(1, n).data(), n, maxa, n, 1);
}

void skymul(VecR tt, VecR b, VecR rr, VecI maxa, int32_t n, int32_t nwm)
{
    if (n >= nwm) {   // diagonal store
        for (int32_t i = 1; i <= n; ++i) tt(i) = b(i) * rr(i);
        return;
    }
    skyline_product(tt, b, rr, maxa, n);
}

void skymul_multi(MatR tt, VecR b, MatR rr, VecI maxa, int32_t n, int32_t nwm, int32_t m)
{
    if (n < 1 || m < 1) return;
    if (n >= nwm) {   // diagonal store
        for (int32_t k = 1; k <= m; ++k) skymul(tt.col(k), b, rr.col(k), maxa, n, nwm);
        return;
    }
    const eig::PhaseClock clock(&eig::PhaseTimes::products);
    double* t0 = tt.col(1).from(1, n).data();
    const double* r0 = rr.col(1).from(1, n).data();
    (void)tt.col(m);
    (void)rr.col(m);
    const int32_t nt = m < eig::solver_threads() ? m : eig::solver_threads();
    // The vectors in nt groups of neighbours, one group a thread.
    eig::run_team(nt, [&](int32_t t) {
        int32_t first = 0, last = 0;
        eig::share(m, nt, t, first, last);
        products(t0 + first * static_cast<int64_t>(tt.ld()), tt.ld(), b, r0 + first * static_cast<int64_t>(rr.ld()),
                 rr.ld(), maxa, n, last - first);
    });
}

}  // namespace vyx
