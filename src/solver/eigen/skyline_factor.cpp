// skyline_factor.cpp: decomp, redbak, redbak2: L·D·Lᵀ factorisation of a symmetric skyline
// matrix and the solution of one or two right-hand sides with its factors.
#include <cmath>

#include "io/record_io.hpp"
#include "common/commons.hpp"
#include "solver/eigen/eigen.hpp"
#include "solver/eigen/skyline_kernels.hpp"

namespace vyx {

void decomp(VecR a, VecI maxa, int32_t n, int32_t iauto, int32_t& ierr)
{
    ierr = 0;
    if (n <= 1) return;   // one equation: the term is its own factor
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
    // Step 1 for one term: g(i,j) = a(i,j) - sum over the shared rows r of l(r,i)·g(r,j).
    auto reduce1 = [&](int32_t i, int32_t j, int32_t topj) {
        const int32_t kk = overlap(i, topj);
        if (kk > 0) {
            const int32_t p = pos(i, j);
            a(p) -= eig::dot_fixed(a.from(maxa(i) + 1, kk).data(), a.from(p + 1, kk).data(), kk);
        }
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

    // Columns in blocks of up to sixteen, j0 .. j0+nb-1: the terms of every block column in
    // rows above j0 are reduced together, four columns a call, so that each finished
    // column is fetched once for the whole block; then the block columns are finished in
    // order, each after the reduction of its terms in the rows of the block before it.
    // Every term gets the same operations, in the same order, as column by column.
    constexpr int32_t nblk = 16;
    for (int32_t j0 = 1; j0 <= n; j0 += nblk) {
        const int32_t nb = n - j0 + 1 < nblk ? n - j0 + 1 : nblk;
        int32_t top[nblk];
        int32_t tmin = j0;
        for (int32_t c = 0; c < nb; ++c) {
            top[c] = eig::sky_top(maxa, j0 + c);
            if (top[c] < tmin) tmin = top[c];
        }
        for (int32_t c = nb; c < nblk; ++c) top[c] = j0 + c;   // no terms
        // Groups of four block columns of neighbouring tops (similar lengths share best).
        int32_t ord[nblk];
        for (int32_t c = 0; c < nblk; ++c) {
            int32_t q = c;
            for (; q > 0 && top[ord[q - 1]] > top[c]; --q) ord[q] = ord[q - 1];
            ord[q] = c;
        }
        // 1. Terms in rows tmin+1 .. j0-1, in increasing row order.
        for (int32_t i = tmin + 1; i <= j0 - 1; ++i) {
            for (int32_t g = 0; g < nblk; g += 4) {
                if (i <= top[ord[g]]) break;   // no later group has a term in row i
                const double* y[4];
                int32_t len[4], p[4], lmax = 0;
                for (int32_t q = 0; q < 4; ++q) {
                    const int32_t c = ord[g + q];
                    len[q] = (c < nb && i > top[c]) ? overlap(i, top[c]) : 0;
                    if (len[q] < 0) len[q] = 0;
                    p[q] = len[q] > 0 ? pos(i, j0 + c) : 0;
                    y[q] = len[q] > 0 ? a.from(p[q] + 1, len[q]).data() : nullptr;
                    if (len[q] > lmax) lmax = len[q];
                }
                if (lmax == 0) continue;
                double sum[4];
                eig::dot_fixed4(a.from(maxa(i) + 1, lmax).data(), y, len, sum);
                for (int32_t q = 0; q < 4; ++q)
                    if (len[q] > 0) a(p[q]) -= sum[q];
            }
        }
        // 2.-4. The block columns in order.
        for (int32_t c = 0; c < nb; ++c) {
            const int32_t j = j0 + c;
            for (int32_t i = j0; i <= j - 1; ++i)
                if (i > top[c]) reduce1(i, j, top[c]);
            if (!finish(j)) return;
        }
    }

    int32_t nneg = 0;   // negative pivots after any replacement
    for (int32_t j = 1; j <= n; ++j)
        if (a(maxa(j)) < 0.0) ++nneg;
    write_fmt(lout, "('max diagonal term of stiffness (after decomp)',/,' dof no=',i10,"
                    "' max diagnal term=',1p,d12.4,/,' dof no=',i10,' min diagnal term=',1p,d12.4)",
              jmax, dmax, jmin, dmin);
    write_fmt(lout, "(' number of negative diagnal terms=',i5)", nneg);
}

void redbak(VecR a, VecR v, VecI maxa, int32_t n)
{
    // 1. Forward reduction: v(j) -= sum over the column's rows i of l(i,j)·v(i).
    for (int32_t j = 1; j <= n; ++j) {
        const int32_t kl = maxa(j) + 1, ku = maxa(j + 1) - 1;
        const int32_t len = ku - kl + 1;
        if (len > 0)
            v(j) -= eig::dot_fixed_rev(a.from(kl, len).data(), &v.from(j - len, len)(len), len);
    }
    // 2. Division by the pivots.
    for (int32_t j = 1; j <= n; ++j) v(j) /= a(maxa(j));
    // 3. Back substitution: v(i) -= l(i,j)·v(j) for the rows i of column j, j = n .. 2.
    for (int32_t j = n; j >= 2; --j) {
        const int32_t kl = maxa(j) + 1, ku = maxa(j + 1) - 1;
        const int32_t len = ku - kl + 1;
        if (len > 0)
            eig::axpy_rev(a.from(kl, len).data(), v(j), &v.from(j - len, len)(len), len);
    }
}

void redbak2(VecR a, VecR v1, VecR v2, VecI maxa, int32_t n)
{
    // 1. Forward reduction of both vectors, each term of a fetched once.
    for (int32_t j = 1; j <= n; ++j) {
        const int32_t kl = maxa(j) + 1, ku = maxa(j + 1) - 1;
        const int32_t len = ku - kl + 1;
        if (len > 0) {
            double s1 = 0.0, s2 = 0.0;
            eig::dot_fixed_rev2(a.from(kl, len).data(), &v1.from(j - len, len)(len), &v2.from(j - len, len)(len),
                                len, s1, s2);
            v1(j) -= s1;
            v2(j) -= s2;
        }
    }
    // 2. Division by the pivots.
    for (int32_t j = 1; j <= n; ++j) {
        v1(j) /= a(maxa(j));
        v2(j) /= a(maxa(j));
    }
    // 3. Back substitution.
    for (int32_t j = n; j >= 2; --j) {
        const int32_t kl = maxa(j) + 1, ku = maxa(j + 1) - 1;
        const int32_t len = ku - kl + 1;
        if (len > 0)
            eig::axpy_rev2(a.from(kl, len).data(), v1(j), &v1.from(j - len, len)(len), v2(j),
                           &v2.from(j - len, len)(len), len);
    }
}

}  // namespace vyx
