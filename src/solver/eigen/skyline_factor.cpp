// skyline_factor.cpp: decomp, redbak, redbak_multi: L·D·Lᵀ factorisation of a symmetric
// skyline matrix and the solution of one or several right-hand sides with its factors.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "io/record_io.hpp"
#include "common/commons.hpp"
#include "solver/eigen/eigen.hpp"
#include "solver/eigen/parallel.hpp"
#include "solver/eigen/phase_times.hpp"
#include "solver/eigen/skyline_kernels.hpp"

namespace vyx {

namespace {

// Fetches a range of memory into the second-level cache a slice at a call, so that the
// fetching runs alongside the work that calls it.
struct Fetcher {
    uintptr_t at = 0, end = 0;   // the next line to fetch; the end of the range
    uintptr_t slice = 0;         // bytes a call
    // The range from the term at from to the term at last, in slices of about bytes / calls.
    void set(const double* from, const double* last, int64_t calls)
    {
        at = reinterpret_cast<uintptr_t>(from);
        end = reinterpret_cast<uintptr_t>(last + 1);
        slice = ((end - at) / static_cast<uintptr_t>(calls > 0 ? calls : 1) + 64) & ~uintptr_t{63};
    }
    void step()
    {
        const uintptr_t to = end - at > slice ? at + slice : end;
        for (; at < to; at += 64) __builtin_prefetch(reinterpret_cast<const void*>(at), 0, 2);
    }
};

}  // namespace

void decomp(VecR a, VecI maxa, int32_t n, int32_t iauto, int32_t& ierr)
{
    ierr = 0;
    if (n <= 1) return;   // one equation: the term is its own factor
    const eig::PhaseClock clock(&eig::PhaseTimes::factor);
    const int32_t lout = runctl.lout;

    double dmax = a(maxa(1)), dmin = a(maxa(1));   // extremes of the pivots and their equations
    int32_t jmax = 1, jmin = 1;

    // Rows that column i (above its diagonal) shares with a column of top row topj above row i.
    auto overlap = [&](int32_t i, int32_t topj) {
        const int32_t nd = maxa(i + 1) - maxa(i) - 1;
        return nd < i - topj ? nd : i - topj;
    };
    // The pivots of the finished columns side by side (in the store they lie a column apart).
    std::vector<double> pivots(static_cast<size_t>(n) + 1);
    // No finished column has a term l(i,j) that is not finite (set before the column is published).
    std::atomic<bool> finite_so_far{true};
    // Steps 2 to 4 for column j, its h terms at w (the diagonal first, then rows j-1, j-2, ...);
    // false when its pivot failed with iauto = 0.
    auto finish = [&](int32_t j, double* w, int32_t h) {
        // 2. l(i,j) = g(i,j)/d(i); d(j) = a(j,j) - sum of l(i,j)·g(i,j).
        if (h > 1) {
            double b = 0.0;
            for (int32_t t = 1; t < h; ++t) {
                const double c = w[t] / pivots[j - t];
                b += c * w[t];
                w[t] = c;
            }
            w[0] -= b;
            // An l(i,j) that is not finite leaves b not finite (an addition keeps infinity
            // or NaN, and its product with g(i,j), not zero then, is one).
            if (!std::isfinite(b)) finite_so_far.store(false, std::memory_order_relaxed);
        }
        // 3. Extremes of the pivots (the first equation wins a tie).
        const double piv = w[0];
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
            w[0] = 1.0;
        }
        pivots[j] = w[0];
        return true;
    };

    // Columns in blocks of nblk, j0 .. j0+nb-1, each block taken whole by one thread, the
    // blocks handed out in order to whichever thread is free. 1. The terms of the block columns
    // in rows above j0 are reduced in strips of rows, in groups of four columns of neighbouring
    // tops (similar lengths share best), a group's rows of a strip in one call: each finished
    // column of a strip is fetched once for all the groups, and a group's columns stay at hand
    // along the strip;
    // a strip waits until its rows' columns are finished (the blocks before may still be at
    // work). 2.-4. The block columns are then finished in order, each after the reduction of
    // its terms in the rows of the block before it (row by row, four columns a call), still in
    // the work store, and published to the threads waiting for them.
    // Every term gets the same operations, in the same order, as column by column, whatever
    // the block width and the number of threads.
    const int32_t nt0 = n > 256 ? eig::solver_threads() : 1;
    const int32_t nblk = nt0 > 1 ? 32 : 64;
    const int32_t nblocks = (n + nblk - 1) / nblk;
    const int32_t nt = nt0 < nblocks ? nt0 : nblocks;
    constexpr int32_t strip = 32;                 // rows of a strip
    std::atomic<int32_t> next_block{0};           // the next block to take
    std::atomic<int32_t> nfinished{0};            // columns 1 .. nfinished are finished
    std::atomic<bool> failed{false};              // a pivot failed (iauto = 0), or a member threw
    // Waits until column i is finished; false when a pivot failed meanwhile.
    auto await = [&](int32_t i) {
        for (int32_t spin = 0; nfinished.load(std::memory_order_acquire) < i; ++spin) {
            if (failed.load(std::memory_order_relaxed)) return false;
            if (spin < 2000) {
                eig::cpu_relax();
            } else {
                std::this_thread::yield();
            }
        }
        return !failed.load(std::memory_order_relaxed);
    };
    auto member_work = [&]() {
        std::vector<int32_t> top(nblk), ord(nblk), gtop(nblk);
        std::vector<int64_t> col(nblk);   // start of each block column in scr
        std::vector<double> scr;          // the block columns in step 1
        std::vector<const double*> xs(strip);   // a strip's factor columns above their diagonals
        std::vector<int32_t> nds(strip);        // and their heights
        for (;;) {
            const int32_t b = next_block.fetch_add(1);
            if (b >= nblocks || failed.load(std::memory_order_relaxed)) return;
            const int32_t j0 = 1 + b * nblk;
            const int32_t nb = n - j0 + 1 < nblk ? n - j0 + 1 : nblk;
            // Tops of the block columns (an empty column beyond n) and their order.
            for (int32_t c = 0; c < nblk; ++c) top[c] = c < nb ? eig::sky_top(maxa, j0 + c) : j0 + c;
            for (int32_t c = 0; c < nblk; ++c) {
                int32_t q = c;
                for (; q > 0 && top[ord[q - 1]] > top[c]; --q) ord[q] = ord[q - 1];
                ord[q] = c;
            }
            // The groups of four columns of neighbouring tops; gtop[c]: the top of column c's
            // group, the least of its four.
            for (int32_t g = 0; g < nblk; g += 4)
                for (int32_t q = 0; q < 4; ++q) gtop[ord[g + q]] = top[ord[g]];
            // The block columns in a work store scr where the term of row i of every column
            // has the same place in the 64-byte lines (column c from col[c], term of row i at
            // col[c] + (j - i)): step 1 reads them in whole lines. Each column runs up to the
            // top of its group, with zero terms above its own top (a column beyond n is all
            // zeros), so that the group's sums have one length.
            int64_t words = 8;
            for (int32_t c = 0; c < nblk; ++c) {
                words += (-(words + j0 + c)) & 7;
                col[c] = words;
                words += j0 + c - gtop[c] + 1;
            }
            if (static_cast<int64_t>(scr.size()) < words + 8) scr.resize(static_cast<size_t>(words + 8));
            double* const base = scr.data() + ((-static_cast<int64_t>(reinterpret_cast<uintptr_t>(scr.data()) >> 3)) & 7);
            for (int32_t c = 0; c < nblk; ++c) {
                const int32_t h = c < nb ? maxa(j0 + c + 1) - maxa(j0 + c) : 0;
                if (h > 0) std::copy_n(&a(maxa(j0 + c)), h, base + col[c]);
                std::fill_n(base + col[c] + h, j0 + c - gtop[c] + 1 - h, 0.0);
            }
            const int32_t ilo = top[ord[0]] + 1;   // the highest row of the block
            for (int32_t i0 = ilo; i0 <= j0 - 1; i0 += strip) {
                const int32_t i1 = i0 + strip - 1 < j0 - 1 ? i0 + strip - 1 : j0 - 1;
                if (!await(i1)) return;
                // The factor columns of the next strip are fetched along this one's groups.
                Fetcher fetch;
                if (i1 < j0 - 1) {
                    const int32_t i2 = i1 + strip < j0 - 1 ? i1 + strip : j0 - 1;
                    fetch.set(&a(maxa(i1 + 1)), &a(maxa(i2 + 1) - 1), nblk / 4);
                }
                for (int32_t i = i0; i <= i1; ++i) {
                    xs[i - i0] = &a(maxa(i) + 1);
                    nds[i - i0] = maxa(i + 1) - maxa(i) - 1;
                }
                // Step 1 for the strip's rows i of each group of four block columns j, row
                // after row: g(i,j) = a(i,j) - sum over the shared rows r of l(r,i)·g(r,j).
                // The zero terms above a column's own top add zero products only while the
                // factor columns are finite; from a strip with a column that is not, each
                // column takes its own rows.
                const eig::RowsOfFour rw{xs.data(), nds.data(), i0, i1};
                const bool common = finite_so_far.load(std::memory_order_relaxed);
                for (int32_t g = 0; g < nblk; g += 4) {
                    fetch.step();
                    double* t[4];
                    int32_t tops[4];
                    for (int32_t q = 0; q < 4; ++q) {
                        const int32_t c = ord[g + q];
                        tops[q] = top[c];
                        t[q] = base + col[c] + (j0 + c - i0);
                    }
                    const int32_t from = top[ord[g]] + 1 > i0 ? top[ord[g]] + 1 : i0;
                    if (common) {
                        eig::reduce_rows4_common(rw, from, t, top[ord[g]]);
                    } else {
                        eig::reduce_rows4(rw, from, t, tops);
                    }
                }
            }
            // Block columns c0 .. nb-1 back to the store.
            auto copy_back = [&](int32_t c0) {
                for (int32_t c = c0; c < nb; ++c)
                    std::copy_n(base + col[c], maxa(j0 + c + 1) - maxa(j0 + c), &a(maxa(j0 + c)));
            };
            // Terms of row i = j0 + c >= j0 in block columns cols[0..3], four at a call: the
            // block column c is finished.
            auto reduce_block_row = [&](int32_t c, const int32_t* cols) {
                const int32_t i = j0 + c;
                const double* y[4];
                double* t[4];
                int32_t len[4], lmax = 0;
                for (int32_t q = 0; q < 4; ++q) {
                    const int32_t c2 = cols[q];
                    len[q] = (c2 < nb && i > top[c2]) ? overlap(i, top[c2]) : 0;
                    if (len[q] < 0) len[q] = 0;
                    t[q] = len[q] > 0 ? base + col[c2] + (c2 - c) : nullptr;
                    y[q] = len[q] > 0 ? t[q] + 1 : nullptr;
                    if (len[q] > lmax) lmax = len[q];
                }
                if (lmax == 0) return;
                double sum[4];
                eig::dot_fixed4_lines(base + col[c] + 1, y, len, sum);
                for (int32_t q = 0; q < 4; ++q)
                    if (len[q] > 0) *t[q] -= sum[q];
            };
            if (!await(j0 - 1)) {
                copy_back(0);
                return;
            }
            // 2.-4. The block columns in order; once column j is finished, the terms of row j
            //       in the later block columns are reduced, so that every term of a column in
            //       the rows of the block is reduced, in row order, before the column is finished.
            for (int32_t c = 0; c < nb; ++c) {
                const int32_t j = j0 + c;
                if (!finish(j, base + col[c], maxa(j + 1) - maxa(j))) {
                    copy_back(c);
                    failed.store(true);
                    return;
                }
                std::copy_n(base + col[c], maxa(j + 1) - maxa(j), &a(maxa(j)));
                nfinished.store(j, std::memory_order_release);
                for (int32_t c2 = c + 1; c2 < nb; c2 += 4) {
                    const int32_t cols[4] = {c2, c2 + 1, c2 + 2, c2 + 3};
                    reduce_block_row(c, cols);
                }
            }
        }
    };
    // A member that fails (no storage for its block scratch) stops the others' waits; the team
    // throws its exception again here.
    auto member = [&](int32_t) {
        try {
            member_work();
        } catch (...) {
            failed.store(true);
            throw;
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

// Forward reduction of columns j0 .. j1 for the m vectors at v, v + ld, ...:
// v(j) -= sum over the column's rows i of l(i,j)·v(i), as redbak does it for each vector.
void forward_columns(VecR a, double* v, int64_t ld, VecI maxa, int32_t j0, int32_t j1, int32_t m)
{
    double* y[eig::max_multi];   // y[k]: the term of row j-1 of vector k
    double s[eig::max_multi];
    for (int32_t j = j0; j <= j1; ++j) {
        const int32_t kl = maxa(j) + 1, len = maxa(j + 1) - kl;
        if (len <= 0) continue;
        for (int32_t k = 0; k < m; ++k) y[k] = v + k * ld + (j - 2);
        eig::dot_fixed_rev_lines(&a(kl), y, m, len, s);
        for (int32_t k = 0; k < m; ++k) y[k][1] -= s[k];
    }
}

// Back substitution by the columns j1 .. j0 (j1 >= j0 >= 2, descending) for the m <= 4 vectors
// at v, v + ld, ...: v(i) -= l(i,j)·v(j) for the rows i of column j, as redbak does it for each
// vector. The columns go in steps of up to max_cols, c = j, j-1, ...: the rows of the step's
// own columns first, each by the step's columns before it (its value is then final), then the
// rows above the step, each by the step's columns in order; so each term gets its updates in
// the order of redbak, column j before column j-1.
void back_columns(VecR a, double* v, int64_t ld, VecI maxa, int32_t j1, int32_t j0, int32_t m, Fetcher& fetch)
{
    constexpr int32_t mc = eig::max_cols, mm = eig::max_multi;
    double* vk[4];   // vk[k][i - 1] = v(i) of vector k
    for (int32_t k = 0; k < m; ++k) vk[k] = v + k * ld;
    double c[mc * mm];         // c[t·mm + k]: v(j-t) of vector k, the multiplier of column j-t
    const double* x[mc];       // the step's active columns at the first row of a range
    double cr[mc * mm];        // their multipliers
    double* y[4];
    for (int32_t j = j1; j >= j0; j -= mc) {
        const int32_t nc = j - j0 + 1 < mc ? j - j0 + 1 : mc;   // columns j .. j-nc+1
        fetch.step();
        int32_t top[mc];
        for (int32_t t = 0; t < nc; ++t) top[t] = eig::sky_top(maxa, j - t);
        // Rows j-1 .. j-nc+1: row j-t by the columns j .. j-t+1 that reach it.
        for (int32_t k = 0; k < m; ++k) c[k] = vk[k][j - 1];
        for (int32_t t = 1; t < nc; ++t) {
            const int32_t r = j - t;
            for (int32_t u = 0; u < t; ++u)
                if (top[u] <= r) {
                    const double l = a(maxa(j - u) + (j - u - r));
                    for (int32_t k = 0; k < m; ++k) vk[k][r - 1] -= l * c[u * mm + k];
                }
            for (int32_t k = 0; k < m; ++k) c[t * mm + k] = vk[k][r - 1];
        }
        // Rows j-nc and above, in ranges of rows r .. rmin that the same columns reach.
        for (int32_t r = j - nc; r >= 1;) {
            int32_t na = 0, rmin = 1;   // active columns; the highest top among them
            for (int32_t t = 0; t < nc; ++t)
                if (top[t] <= r) {
                    x[na] = &a(maxa(j - t) + (j - t - r));
                    for (int32_t k = 0; k < m; ++k) cr[na * mm + k] = c[t * mm + k];
                    ++na;
                    if (top[t] > rmin) rmin = top[t];
                }
            if (na == 0) break;
            for (int32_t k = 0; k < m; ++k) y[k] = vk[k] + (r - 1);
            eig::axpyn_rev_multi(x, cr, y, m, na, r - rmin + 1);
            r = rmin - 1;
        }
    }
}

// redbak of the m vectors at v, v + ld, ..., v + (m-1)·ld in one pass over the factors: the
// columns in panels whose factors stay in the cache while groups of four vectors take them in
// turn (a group's rows at hand stay in the first-level cache along the panel); each vector gets
// exactly the operations of redbak.
void solve_vectors(VecR a, double* v, int64_t ld, VecI maxa, int32_t n, int32_t m)
{
    constexpr int32_t gs = 4;                   // vectors a group: their rows at hand stay in the cache
    constexpr int64_t panel_words = 65536;      // factor words of a panel
    // 1. Forward reduction.
    for (int32_t j0 = 2; j0 <= n;) {
        int32_t j1 = j0;
        while (j1 < n && maxa(j1 + 2) - maxa(j0) <= panel_words) ++j1;
        for (int32_t k0 = 0; k0 < m; k0 += gs)
            forward_columns(a, v + k0 * ld, ld, maxa, j0, j1, m - k0 < gs ? m - k0 : gs);
        j0 = j1 + 1;
    }
    // 2. Division by the pivots (gathered once: they lie a column apart).
    std::vector<double> piv(static_cast<size_t>(n) + 1);
    for (int32_t j = 1; j <= n; ++j) piv[j] = a(maxa(j));
    for (int32_t k = 0; k < m; ++k) {
        double* vk = v + k * ld;   // vk[j - 1] = v(j) of vector k
        for (int32_t j = 1; j <= n; ++j) vk[j - 1] /= piv[j];
    }
    // 3. Back substitution, j = n .. 2, in panels of columns; the factors of the next panel
    //    are fetched into the cache while the groups take this one.
    // The first column of the panel that ends at column j1.
    auto panel_start = [&](int32_t j1) {
        int32_t j0 = j1;
        while (j0 > 2 && maxa(j1 + 1) - maxa(j0 - 1) <= panel_words) --j0;
        return j0;
    };
    for (int32_t j1 = n; j1 >= 2;) {
        const int32_t j0 = panel_start(j1);
        Fetcher fetch;   // the next panel, over the steps of all groups
        if (j0 > 2)
            fetch.set(&a(maxa(panel_start(j0 - 1))), &a(maxa(j0) - 1),
                      static_cast<int64_t>((m + gs - 1) / gs) * ((j1 - j0 + eig::max_cols) / eig::max_cols));
        for (int32_t k0 = 0; k0 < m; k0 += gs)
            back_columns(a, v + k0 * ld, ld, maxa, j1, j0, m - k0 < gs ? m - k0 : gs, fetch);
        j1 = j0 - 1;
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
    // The vectors in groups of four (as solve_vectors takes them), the groups shared among
    // the threads: each thread reads the factors once for its groups.
    const int32_t ng = (m + 3) / 4;
    const int32_t nt = ng < eig::solver_threads() ? ng : eig::solver_threads();
    eig::run_team(nt, [&](int32_t t) {
        int32_t first = 0, last = 0;
        eig::share(ng, nt, t, first, last);
        const int32_t k0 = 4 * first, k1 = 4 * last < m ? 4 * last : m;
        solve_vectors(a, v0 + k0 * static_cast<int64_t>(v.ld()), v.ld(), maxa, n, k1 - k0);
    });
}

}  // namespace vyx
