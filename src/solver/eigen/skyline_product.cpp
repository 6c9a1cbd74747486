// skyline_product.cpp: skymul, skyline_product, skymul_multi, skyline_product_multi: products of a symmetric matrix
// in skyline (or diagonal) store with one vector or several.
#include <cstdint>
#include <cstring>
#include <vector>

#include "numerics/finite_check.hpp"
#include "solver/eigen/eigen.hpp"
#include "solver/eigen/parallel.hpp"
#include "solver/eigen/phase_times.hpp"
#include "solver/eigen/skyline_kernels.hpp"

namespace vyx {

namespace {

// The nonzero terms of the sparse columns of B: column i (its terms from maxa(i), row i first)
// is sparse when at most one in sparse_ratio of its terms is nonzero, or when it is shorter
// than sparse_ratio (a call of the dense kernels would cost more than its few terms); its
// nonzero terms are then at the places off[start[i] .. start[i+1]-1] from maxa(i), in
// increasing order.
//
// A zero term adds a zero product to a sum that starts at +0, and such a sum is never -0, so
// leaving the zero terms out gives the same bits as the dense kernels, as long as the vectors
// are finite (a zero times an infinity or NaN is NaN): with a vector that is not, no column
// is taken as sparse.
struct SparseColumns {
    static constexpr int32_t sparse_ratio = 16;
    std::vector<int32_t> start;   // start[i], i = 1 .. n+1 (index 0 unused)
    std::vector<char> is_sparse;  // is_sparse[i]
    std::vector<int32_t> off;
    std::vector<double> val;      // val[q]: the term at off[q] (gathered: no misses along the columns)

    bool sparse(int32_t i) const { return !is_sparse.empty() && is_sparse[i] != 0; }

    void build(VecR b, VecI maxa, int32_t n)
    {
        start.assign(static_cast<size_t>(n) + 2, 0);
        is_sparse.assign(static_cast<size_t>(n) + 2, 0);
        off.clear();
        val.clear();
        for (int32_t i = 1; i <= n; ++i) {
            const int32_t kl = maxa(i), len = maxa(i + 1) - kl;
            const int32_t at = static_cast<int32_t>(off.size());
            start[i] = at;
            const double* col = &b(kl);
            const int32_t cap = len < sparse_ratio ? len : len / sparse_ratio;
            int32_t count = 0;
            for (int32_t o0 = 0; o0 < len && count <= cap; o0 += 8) {
                const int32_t o1 = len - o0 < 8 ? len : o0 + 8;
                uint64_t any = 0;   // a chunk of eight zeros (of either sign) is passed over at once
                for (int32_t o = o0; o < o1; ++o) {
                    uint64_t w;
                    std::memcpy(&w, &col[o], sizeof w);
                    any |= w << 1;
                }
                if (any == 0) continue;
                for (int32_t o = o0; o < o1; ++o)
                    if (col[o] != 0.0) {
                        off.push_back(o);
                        val.push_back(col[o]);
                        ++count;
                    }
            }
            if (count > cap) {
                off.resize(static_cast<size_t>(at));   // dense: its places are not kept
                val.resize(static_cast<size_t>(at));
            } else {
                is_sparse[i] = 1;
            }
        }
        start[n + 1] = static_cast<int32_t>(off.size());
    }
};

// Upper triangle and diagonal of columns j0 .. j1 for the m vectors: the terms of column i
// times rr(i) go to their rows (tt_k at tt + k·ldt, rr_k at rr + k·ldr).
void upper_columns(double* tt, int64_t ldt, VecR b, const double* rr, int64_t ldr, VecI maxa, int32_t j0,
                   int32_t j1, int32_t m, const SparseColumns& sp)
{
    double* y[eig::max_multi];   // y[k]: tt of vector k at row i
    double c[eig::max_multi];    // multipliers
    for (int32_t i = j0; i <= j1; ++i) {
        const int32_t kl = maxa(i), len = maxa(i + 1) - kl;   // rows i, i-1, ..., top(i)
        if (len <= 0) continue;
        for (int32_t k = 0; k < m; ++k) {
            y[k] = tt + k * ldt + (i - 1);
            c[k] = -rr[k * ldr + (i - 1)];
        }
        if (sp.sparse(i)) {   // y[k][-l] -= x[l]·c[k] for the nonzero x[l] alone
            for (int32_t q = sp.start[i], qe = sp.start[i + 1]; q < qe; ++q) {
                const int32_t l = sp.off[q];
                const double x = sp.val[q];
                for (int32_t k = 0; k < m; ++k) y[k][-l] -= x * c[k];
            }
            continue;
        }
        eig::axpy_rev_multi(&b(kl), c, y, m, len);
    }
}

// Lower triangle by symmetry for columns j0 .. j1: the off-diagonal terms of column i times
// their rows' rr, added to tt(i).
void lower_columns(double* tt, int64_t ldt, VecR b, const double* rr, int64_t ldr, VecI maxa, int32_t j0,
                   int32_t j1, int32_t m, const SparseColumns& sp)
{
    const double* z[eig::max_multi];   // z[k]: rr of vector k at row i-1
    double c[eig::max_multi];          // sums
    for (int32_t i = j0 > 2 ? j0 : 2; i <= j1; ++i) {
        const int32_t kl = maxa(i) + 1, len = maxa(i + 1) - kl;
        if (len <= 0) continue;
        for (int32_t k = 0; k < m; ++k) z[k] = rr + k * ldr + (i - 2);
        if (sp.sparse(i)) {
            // dot_fixed_rev over the nonzero x[l] alone: term l of the whole chunks to partial
            // sum l mod 8, the sums combined, then the last terms in order.
            const int32_t whole = len / 8 * 8, q0 = sp.start[i], qe = sp.start[i + 1];
            for (int32_t k = 0; k < m; ++k) {
                double t[8] = {0, 0, 0, 0, 0, 0, 0, 0};
                int32_t q = q0;
                for (; q < qe && sp.off[q] - 1 < whole; ++q) {
                    const int32_t l = sp.off[q] - 1;   // the place 0 is the diagonal
                    if (l >= 0) t[l & 7] += sp.val[q] * z[k][-l];
                }
                double s = ((t[0] + t[1]) + (t[2] + t[3])) + ((t[4] + t[5]) + (t[6] + t[7]));
                for (; q < qe; ++q) {
                    const int32_t l = sp.off[q] - 1;
                    s += sp.val[q] * z[k][-l];
                }
                c[k] = s;
            }
        } else {
            eig::dot_fixed_rev_lines(&b(kl), z, m, len, c);
        }
        for (int32_t k = 0; k < m; ++k) tt[k * ldt + (i - 1)] += c[k];
    }
}

// tt_k = B·rr_k for the m vectors tt_k at tt + k·ldt and rr_k at rr + k·ldr (B in skyline
// store): the columns in panels whose terms stay in the cache while groups of four vectors
// take them in turn; each vector gets the operations of skyline_product.
void products(double* tt, int64_t ldt, VecR b, const double* rr, int64_t ldr, VecI maxa, int32_t n, int32_t m,
              const SparseColumns& sp)
{
    constexpr int32_t gs = 4;                // vectors a group
    constexpr int64_t panel_words = 65536;   // terms of a panel
    for (int32_t k = 0; k < m; ++k)
        for (int32_t i = 0; i < n; ++i) tt[k * ldt + i] = 0.0;
    for (const bool upper : {true, false})
        for (int32_t j0 = 1; j0 <= n;) {
            int32_t j1 = j0;
            while (j1 < n && maxa(j1 + 2) - maxa(j0) <= panel_words) ++j1;
            for (int32_t k0 = 0; k0 < m; k0 += gs) {
                const int32_t g = m - k0 < gs ? m - k0 : gs;
                if (upper)
                    upper_columns(tt + k0 * ldt, ldt, b, rr + k0 * ldr, ldr, maxa, j0, j1, g, sp);
                else
                    lower_columns(tt + k0 * ldt, ldt, b, rr + k0 * ldr, ldr, maxa, j0, j1, g, sp);
            }
            j0 = j1 + 1;
        }
}

// The sparse columns of B for vectors that are all finite (vectors_finite); none otherwise.
SparseColumns sparse_columns(VecR b, VecI maxa, int32_t n, bool vectors_finite)
{
    SparseColumns sp;
    if (vectors_finite) sp.build(b, maxa, n);
    return sp;
}

}  // namespace

void skyline_product(VecR tt, VecR b, VecR rr, VecI maxa, int32_t n)
{
    if (n < 1) return;
    const eig::PhaseClock clock(&eig::PhaseTimes::products);
    products(tt.from(1, n).data(), n, b, rr.from(1, n).data(), n, maxa, n, 1,
             sparse_columns(b, maxa, n, first_not_finite(rr, n) == 0));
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
    skyline_product_multi(tt, b, rr, maxa, n, m);
}

void skyline_product_multi(MatR tt, VecR b, MatR rr, VecI maxa, int32_t n, int32_t m)
{
    if (n < 1 || m < 1) return;
    const eig::PhaseClock clock(&eig::PhaseTimes::products);
    double* t0 = tt.col(1).from(1, n).data();
    const double* r0 = rr.col(1).from(1, n).data();
    (void)tt.col(m);
    (void)rr.col(m);
    bool finite = true;
    for (int32_t k = 1; k <= m && finite; ++k) finite = first_not_finite(rr.col(k), n) == 0;
    const SparseColumns sp = sparse_columns(b, maxa, n, finite);
    // The vectors in groups of four (as products takes them), the groups shared among the
    // threads.
    const int32_t ng = (m + 3) / 4;
    const int32_t nt = ng < eig::solver_threads() ? ng : eig::solver_threads();
    eig::run_team(nt, [&](int32_t t) {
        int32_t first = 0, last = 0;
        eig::share(ng, nt, t, first, last);
        const int32_t k0 = 4 * first, k1 = 4 * last < m ? 4 * last : m;
        products(t0 + k0 * static_cast<int64_t>(tt.ld()), tt.ld(), b, r0 + k0 * static_cast<int64_t>(rr.ld()),
                 rr.ld(), maxa, n, k1 - k0, sp);
    });
}

}  // namespace vyx
