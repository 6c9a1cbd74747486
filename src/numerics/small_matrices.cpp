// small_matrices.cpp: matvec, matvrw, mxv3, mv33, cpy33, pkmult, trip66, pk12b, mat6pr,
// gjinv: products, copies, two-sided transformations and the inverse of small dense matrices.
#include "numerics/small_matrices.hpp"

#include <cmath>
#include <utility>

namespace vyx {

void matvec(VecR y, MatR a, VecR x, int32_t n)
{
    if (n < 1) return;
    for (int32_t i = 1; i <= n; ++i) y(i) = 0.0;
    for (int32_t j = 1; j <= n; ++j)
        for (int32_t i = 1; i <= n; ++i) y(i) += a(i, j) * x(j);
}

void matvrw(VecR x, MatR a, int32_t n, VecR y)
{
    for (int32_t i = 1; i <= n; ++i) {
        double s = 0.0;
        for (int32_t j = 1; j <= n; ++j) s += a(i, j) * x(j);
        y(i) = s;
    }
}

void mxv3(MatR m, double& x, double& y, double& z)
{
    const double u = x, v = y, w = z;
    x = m(1, 1) * u + m(2, 1) * v + m(3, 1) * w;
    y = m(1, 2) * u + m(2, 2) * v + m(3, 2) * w;
    z = m(1, 3) * u + m(2, 3) * v + m(3, 3) * w;
}

void mv33(MatR m, double& x, double& y, double& z)
{
    const double u = x, v = y, w = z;
    x = m(1, 1) * u + m(1, 2) * v + m(1, 3) * w;
    y = m(2, 1) * u + m(2, 2) * v + m(2, 3) * w;
    z = m(3, 1) * u + m(3, 2) * v + m(3, 3) * w;
}

void cpy33(MatR a, MatR b)
{
    for (int32_t j = 1; j <= 3; ++j)
        for (int32_t i = 1; i <= 3; ++i) b(i, j) = a(i, j);
}

void pkmult(VecR y, VecR a, int32_t n, VecR x)
{
    // Upper triangle row by row: y(i) = sum over j >= i of a(i, j) x(j).
    int32_t k = 0;
    for (int32_t i = 1; i <= n; ++i) {
        double s = 0.0;
        for (int32_t j = i; j <= n; ++j) s += a(++k) * x(j);
        y(i) = s;
    }
    // Lower part by symmetry: y(j) += a(i, j) x(i) for i < j.
    k = 0;
    for (int32_t i = 1; i <= n; ++i) {
        ++k;   // the diagonal term
        for (int32_t j = i + 1; j <= n; ++j) y(j) += a(++k) * x(i);
    }
}

void trip66(MatR a, MatR t, VecR v)
{
    double w[36];   // w = T A
    MatR tw(w, 6, 6, "tw");
    for (int32_t j = 1; j <= 6; ++j)
        for (int32_t i = 1; i <= 6; ++i)
            tw(i, j) = t(i, 1) * a(1, j) + t(i, 2) * a(2, j) + t(i, 3) * a(3, j) +
                       t(i, 4) * a(4, j) + t(i, 5) * a(5, j) + t(i, 6) * a(6, j);
    for (int32_t j = 1; j <= 6; ++j)   // A = w T^T
        for (int32_t i = 1; i <= 6; ++i)
            a(i, j) = tw(i, 1) * t(j, 1) + tw(i, 2) * t(j, 2) + tw(i, 3) * t(j, 3) +
                      tw(i, 4) * t(j, 4) + tw(i, 5) * t(j, 5) + tw(i, 6) * t(j, 6);
    for (int32_t i = 1; i <= 6; ++i) v(i) = a(i, 6);
}

void pk12b(MatR a, MatR m, VecR v)
{
    for (int32_t j = 1; j <= 13; ++j) {
        double cb[6];
        VecR c(cb, 6, "c");   // column j of M A
        for (int32_t i = 1; i <= 6; ++i)
            c(i) = m(i, 1) * a(1, j) + m(i, 2) * a(2, j) + m(i, 3) * a(3, j) +
                       m(i, 4) * a(4, j) + m(i, 5) * a(5, j) + m(i, 6) * a(6, j);
        for (int32_t i = 1; i <= 6; ++i) a(i, j) = c(i);
    }
    for (int32_t i = 1; i <= 6; ++i) {
        v(i) = a(i, 12);
        v(6 + i) = a(i, 13);
    }
}

namespace {

// c = x b y^T for 6 x 6 blocks: b at rows r0+1.., columns c0+1.. of k, written back there.
void block_xbyt(MatR k, int32_t r0, int32_t c0, MatR x, MatR y)
{
    double t[36], u[36];
    MatR tb(t, 6, 6, "t"), ub(u, 6, 6, "u");
    for (int32_t j = 1; j <= 6; ++j)   // t = x b
        for (int32_t i = 1; i <= 6; ++i) {
            double s = 0.0;
            for (int32_t l = 1; l <= 6; ++l) s += x(i, l) * k(r0 + l, c0 + j);
            tb(i, j) = s;
        }
    for (int32_t j = 1; j <= 6; ++j)   // u = t y^T
        for (int32_t i = 1; i <= 6; ++i) {
            double s = 0.0;
            for (int32_t l = 1; l <= 6; ++l) s += tb(i, l) * y(j, l);
            ub(i, j) = s;
        }
    for (int32_t j = 1; j <= 6; ++j)
        for (int32_t i = 1; i <= 6; ++i) k(r0 + i, c0 + j) = ub(i, j);
}

}  // namespace

void mat6pr(MatR k, MatR q, MatR s, VecR /*w*/)
{
    block_xbyt(k, 0, 0, q, q);   // Q K11 Q^T
    block_xbyt(k, 6, 6, s, s);   // S K22 S^T
    block_xbyt(k, 6, 0, s, q);   // S K21 Q^T
}

void gjinv(int32_t n, MatR a, VecI ipiv, int32_t& ierr)
{
    ierr = 0;
    for (int32_t k = 1; k <= n; ++k) {
        // Pivot row: largest magnitude of column k in rows k..n, first of equals.
        int32_t p = k;
        for (int32_t i = k + 1; i <= n; ++i)
            if (std::fabs(a(i, k)) > std::fabs(a(p, k))) p = i;
        if (a(p, k) == 0.0) {
            ierr = -1;
            return;
        }
        ipiv(k) = p;
        if (p != k)
            for (int32_t j = 1; j <= n; ++j) std::swap(a(k, j), a(p, j));
        // Scale the pivot row, with the identity column stored in place of column k.
        const double piv = a(k, k);
        a(k, k) = 1.0;
        for (int32_t j = 1; j <= n; ++j) a(k, j) /= piv;
        // Clear column k in every other row.
        for (int32_t i = 1; i <= n; ++i) {
            if (i == k) continue;
            const double f = a(i, k);
            if (f == 0.0) continue;
            a(i, k) = 0.0;
            for (int32_t j = 1; j <= n; ++j) a(i, j) -= f * a(k, j);
        }
    }
    // Undo the row exchanges as column exchanges, last first.
    for (int32_t k = n; k >= 1; --k)
        if (ipiv(k) != k)
            for (int32_t i = 1; i <= n; ++i) std::swap(a(i, k), a(i, ipiv(k)));
}

}  // namespace vyx
