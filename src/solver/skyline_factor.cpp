// skyline_factor.cpp: decomp, redbak: L·D·Lᵀ factorisation of a symmetric skyline matrix
// and the solution of one right-hand side with its factors.
#include <cmath>

#include "files/record_io.hpp"
#include "common/commons.hpp"
#include "solver/eigen.hpp"
#include "solver/skyline_kernels.hpp"

namespace vyx {

void decomp(VecR a, VecI maxa, int32_t n, int32_t iauto, int32_t& ierr)
{
    ierr = 0;
    if (n <= 1) return;   // one equation: the term is its own factor
    const int32_t lout = runctl.lout;

    double dmax = a(maxa(1)), dmin = a(maxa(1));   // extremes of the pivots and their equations
    int32_t jmax = 1, jmin = 1;

    for (int32_t j = 1; j <= n; ++j) {
        const int32_t kn = maxa(j);               // diagonal of column j
        const int32_t ku = maxa(j + 1) - 1;       // term of the top row
        const int32_t kh = ku - kn - 1;           // off-diagonal terms less one
        // 1. Reduce each off-diagonal term below the top by the rows its column shares with
        //    column j above it: g(i,j) = a(i,j) - sum l(r,i)·g(r,j).
        if (kh > 0) {
            int32_t i = j - kh;                   // row of the second term from the top
            int32_t klt = ku;                     // position of the term of row i
            for (int32_t ic = 1; ic <= kh; ++ic) {
                --klt;
                const int32_t ki = maxa(i);
                const int32_t nd = maxa(i + 1) - ki - 1;   // off-diagonal terms of column i
                if (nd > 0) {
                    const int32_t kk = ic < nd ? ic : nd;  // rows the two columns share above i
                    const double c = eig::dot_fixed(a.from(ki + 1, kk).data(),
                                                    a.from(klt + 1, kk).data(), kk);
                    a(klt) -= c;
                }
                ++i;
            }
        }
        // 2. Divide by the pivots of the rows: l(i,j) = g(i,j)/d(i); d(j) = a(j,j) - sum l·g.
        if (kh >= 0) {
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
                return;
            }
            write_fmt(lout, "(' automatical constrains **',/,' pivot for eqation ',i10,'  pivot=',e20.12)",
                      j, piv);
            a(kn) = 1.0;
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

}  // namespace vyx
