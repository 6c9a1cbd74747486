// skyline_factor.cpp: decomp, redbak, redbak_multi: L·D·Lᵀ factorisation of a symmetric
// skyline matrix and the solution of one or several right-hand sides with its factors.
#include <barrier>
#include <cmath>
#include <vector>

#include "io/record_io.hpp"
#include "common/commons.hpp"
#include "solver/eigen/eigen.hpp"
#include "solver/eigen/parallel.hpp"
#include "solver/eigen/phase_times.hpp"
#include "solver/eigen/skyline_kernels.hpp"

namespace vyx {

void decomp(VecR a, VecI maxa, int32_t n, int32_t iauto, int32_t& ierr)
{
    ierr = 0;
    if (n <= 1) return;   // one equation: the term is its own factor
    const eig::PhaseClock clock(&eig::PhaseTimes::factor);
    const int32_t lout = runctl.lout;

    double dmax = a(maxa(1)), dmin = a(maxa(1));   // extremes of the pivots and their equations
    int32_t jmax = 1, jmin = 1;

    // Position of the term of row i in column j, top(j) <= i <= j.
    auto pos = [&](int32_t i, int32_t j) { return maxa(j) + (j - i); };
    // Rows that column i (above its diagonal) shares with a column of top row topj above row i.
    auto overlap = [&](int32_t i, int32_t topj) {
        const int32_t nd = maxa(i + 1) - maxa(i) - 1;
        return nd < i - topj ? nd : i - topj;
    };
    // Steps 2 to 4 for column j; false when its pivot failed with iauto = 0.
    auto finish = [&](int32_t j) {
        const int32_t kn = maxa(j), ku = maxa(j + 1) - 1;
        // 2. l(i,j) = g(i,j)/d(i); d(j) = a(j,j) - sum of l(i,j)·g(i,j).
        if (ku > kn) {
            int32_t i = j;
            double b = 0.0;
            for (int32_t kk = kn + 1; kk <= ku; ++kk) {
                --i;
                const double c = a(kk) / a(maxa(i));
                b += c * a(kk);
                a(kk) = c;
            }
            a(kn) -= b;
        }
        // 3. Extremes of the pivots (the first equation wins a tie).
        const double piv = a(kn);
        if (piv > dmax) { dmax = piv; jmax = j; }
        if (piv < dmin) { dmin = piv; jmin = j; }
        // 4. Pivot test: |d| <= 1e-20 or NaN is a zero pivot.
        if (!(std::fabs(piv) > 1e-20)) {
            if (iauto == 0) {
                const char* fmt = "(/,/,' stop - stiffness matrix not positive definite  ',/,/,"
                                  "' nonpositive pivot for equation ',i10,/,/,' pivot =  ',e20.12,/,"
                                  "' Probably support conditions are insuficient **')";
                write_fmt(screen_unit, fmt, j, piv);
                write_fmt(lout, fmt, j, piv);
                ierr = j;
                return false;
            }
            write_fmt(lout, "(' automatical constrains **',/,' pivot for eqation ',i10,'  pivot=',e20.12)",
                      j, piv);
            a(kn) = 1.0;
        }
        return true;
    };

    // Columns in blocks of nblk, j0 .. j0+nb-1, in groups of four columns of neighbouring tops
    // (similar lengths share best). 1. The terms of every block column in rows above j0 are
    // reduced in strips of rows, each group by one thread, four columns a call: each finished
    // column of a strip is fetched once for all the groups of a thread, and a group's columns
    // stay at hand along the strip; 2.-4. then the calling thread finishes the block columns
    // in order, each after the reduction of its terms in the rows of the block before it
    // (row by row, four columns a call).
    // Every term gets the same operations, in the same order, as column by column, whatever
    // the block width and the number of threads.
    const int32_t nt = n > 64 ? eig::solver_threads() : 1;
    const int32_t nblk = nt > 4 ? 16 * nt : 64;   // at least four groups a thread
    std::vector<int32_t> top(nblk), ord(nblk);
    int32_t nb = 0;                        // columns of the current block
    constexpr int32_t strip = 32;          // rows of a strip
    bool failed = false;                   // a pivot failed (iauto = 0)
    std::barrier<> sync(nt);
    // Tops of the columns of the block at j0 (an empty column beyond n) and their order.
    auto prepare = [&](int32_t j0) {
        nb = n - j0 + 1 < nblk ? n - j0 + 1 : nblk;
        for (int32_t c = 0; c < nblk; ++c) top[c] = c < nb ? eig::sky_top(maxa, j0 + c) : j0 + c;
        for (int32_t c = 0; c < nblk; ++c) {
            int32_t q = c;
            for (; q > 0 && top[ord[q - 1]] > top[c]; --q) ord[q] = ord[q - 1];
            ord[q] = c;
        }
    };
    // Step 1 for the terms of row i in block columns c[0..3] (c >= nb: none):
    // g(i,j) = a(i,j) - sum over the shared rows r of l(r,i)·g(r,j), four at a call.
    auto reduce_row = [&](int32_t j0, int32_t i, const int32_t* cols) {
        const double* y[4];
        int32_t len[4], p[4], lmax = 0;
        for (int32_t q = 0; q < 4; ++q) {
            const int32_t c = cols[q];
            len[q] = (c < nb && i > top[c]) ? overlap(i, top[c]) : 0;
            if (len[q] < 0) len[q] = 0;
            p[q] = len[q] > 0 ? pos(i, j0 + c) : 0;
            y[q] = len[q] > 0 ? a.from(p[q] + 1, len[q]).data() : nullptr;
            if (len[q] > lmax) lmax = len[q];
        }
        if (lmax == 0) return;
        double sum[4];
        eig::dot_fixed4(a.from(maxa(i) + 1, lmax).data(), y, len, sum);
        for (int32_t q = 0; q < 4; ++q)
            if (len[q] > 0) a(p[q]) -= sum[q];
    };
    auto member = [&](int32_t t) {
        for (int32_t j0 = 1; j0 <= n; j0 += nblk) {
            if (t == 0) prepare(j0);
            sync.arrive_and_wait();   // the block is set out (or a pivot failed)
            if (failed) return;
            // Groups t, t+nt, t+2nt, ... (from long to short columns) to member t.
            int32_t ilo = j0;
            for (int32_t g = 4 * t; g < nblk; g += 4 * nt)
                if (top[ord[g]] + 1 < ilo) ilo = top[ord[g]] + 1;
            for (int32_t i0 = ilo; i0 <= j0 - 1; i0 += strip) {
                const int32_t i1 = i0 + strip - 1 < j0 - 1 ? i0 + strip - 1 : j0 - 1;
                for (int32_t g = 4 * t; g < nblk; g += 4 * nt) {
                    const int32_t from = top[ord[g]] + 1 > i0 ? top[ord[g]] + 1 : i0;
                    for (int32_t i = from; i <= i1; ++i) reduce_row(j0, i, &ord[g]);
                }
            }
            sync.arrive_and_wait();   // every group is reduced
            if (t != 0) continue;
            // 2.-4. The block columns in order; once column j is finished, the terms of row j
            //       in the later block columns are reduced, so that every term of a column in
            //       the rows of the block is reduced, in row order, before the column is finished.
            for (int32_t c = 0; c < nb && !failed; ++c) {
                const int32_t j = j0 + c;
                if (!finish(j)) {
                    failed = true;
                    break;
                }
                for (int32_t c2 = c + 1; c2 < nb; c2 += 4) {
                    const int32_t cols[4] = {c2, c2 + 1, c2 + 2, c2 + 3};
                    reduce_row(j0, j, cols);
                }
            }
        }
    };
    eig::run_team(nt, member);
    if (failed) return;

    int32_t nneg = 0;   // negative pivots after any replacement
    for (int32_t j = 1; j <= n; ++j)
        if (a(maxa(j)) < 0.0) ++nneg;
    write_fmt(lout, "('max diagonal term of stiffness (after decomp)',/,' dof no=',i10,"
                    "' max diagnal term=',1p,d12.4,/,' dof no=',i10,' min diagnal term=',1p,d12.4)",
              jmax, dmax, jmin, dmin);
    write_fmt(lout, "(' number of negative diagnal terms=',i5)", nneg);
}

namespace {

// redbak of the m vectors at v, v + ld, ..., v + (m-1)·ld in one pass over the factors, up to
// max_multi vectors a kernel call; each vector gets exactly the operations of redbak.
void solve_vectors(VecR a, double* v, int64_t ld, VecI maxa, int32_t n, int32_t m)
{
    constexpr int32_t mm = eig::max_multi;
    double* y[mm];    // y[k]: the term of row j-1 of vector k0+k
    double s[mm];     // sums, then multipliers
    // 1. Forward reduction: v(j) -= sum over the column's rows i of l(i,j)·v(i).
    for (int32_t j = 2; j <= n; ++j) {
        const int32_t kl = maxa(j) + 1, len = maxa(j + 1) - kl;
        if (len <= 0) continue;
        const double* x = a.from(kl, len).data();
        for (int32_t k0 = 0; k0 < m; k0 += mm) {
            const int32_t mk = m - k0 < mm ? m - k0 : mm;
            for (int32_t k = 0; k < mk; ++k) y[k] = v + (k0 + k) * ld + (j - 2);
            eig::dot_fixed_rev_multi(x, y, mk, len, s);
            for (int32_t k = 0; k < mk; ++k) y[k][1] -= s[k];
        }
    }
    // 2. Division by the pivots.
    for (int32_t k = 0; k < m; ++k) {
        double* vk = v + k * ld - 1;   // vk[j] = v(j) of vector k
        for (int32_t j = 1; j <= n; ++j) vk[j] /= a(maxa(j));
    }
    // 3. Back substitution: v(i) -= l(i,j)·v(j) for the rows i of column j, j = n .. 2; two
    //    columns j and j-1 at a time: row j-1 by column j first (v(j-1) is then final), then
    //    the rows the two columns share, each by column j and then by column j-1, then the
    //    rows of the longer column alone.
    double s2[mm];
    for (int32_t j = n; j >= 2;) {
        const int32_t kl = maxa(j) + 1, len = maxa(j + 1) - kl;
        const int32_t kl2 = j >= 3 ? maxa(j - 1) + 1 : 0, len2 = j >= 3 ? maxa(j) - kl2 : 0;
        if (len <= 0) {
            --j;
            continue;
        }
        const double* x = a.from(kl, len).data();
        const double* x2 = len2 > 0 ? a.from(kl2, len2).data() : nullptr;
        const int32_t both = len2 > 0 ? (len - 1 < len2 ? len - 1 : len2) : 0;   // shared rows
        for (int32_t k0 = 0; k0 < m; k0 += mm) {
            const int32_t mk = m - k0 < mm ? m - k0 : mm;
            for (int32_t k = 0; k < mk; ++k) {
                y[k] = v + (k0 + k) * ld + (j - 2);   // row j-1
                s[k] = y[k][1];
            }
            if (len2 <= 0) {
                eig::axpy_rev_multi(x, s, y, mk, len);
                continue;
            }
            eig::axpy_rev_multi(x, s, y, mk, 1);
            for (int32_t k = 0; k < mk; ++k) {
                s2[k] = y[k][0];
                --y[k];   // row j-2
            }
            eig::axpy2_rev_multi(x + 1, s, x2, s2, y, mk, both);
            if (len - 1 > both) {   // column j goes higher
                for (int32_t k = 0; k < mk; ++k) y[k] -= both;
                eig::axpy_rev_multi(x + 1 + both, s, y, mk, len - 1 - both);
            } else if (len2 > both) {
                for (int32_t k = 0; k < mk; ++k) y[k] -= both;
                eig::axpy_rev_multi(x2 + both, s2, y, mk, len2 - both);
            }
        }
        j -= len2 > 0 ? 2 : 1;
    }
}

}  // namespace

void redbak(VecR a, VecR v, VecI maxa, int32_t n)
{
    const eig::PhaseClock clock(&eig::PhaseTimes::substitution);
    if (n >= 1) solve_vectors(a, v.from(1, n).data(), n, maxa, n, 1);
}

void redbak_multi(VecR a, MatR v, VecI maxa, int32_t n, int32_t m)
{
    if (n < 1 || m < 1) return;
    const eig::PhaseClock clock(&eig::PhaseTimes::substitution);
    double* v0 = v.col(1).from(1, n).data();
    (void)v.col(m);
    const int32_t nt = m < eig::solver_threads() ? m : eig::solver_threads();
    // The vectors in nt groups of neighbours, one group a thread.
    eig::run_team(nt, [&](int32_t t) {
        int32_t first = 0, last = 0;
        eig::share(m, nt, t, first, last);
        solve_vectors(a, v0 + first * static_cast<int64_t>(v.ld()), v.ld(), maxa, n, last - first);
    });
}

}  // namespace vyx
