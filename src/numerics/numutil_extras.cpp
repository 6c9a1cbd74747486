// numutil_extras.cpp: cpcord, mxv3, mv33, pkmult, matvrw, d2sngl, dummy, pack6f, gath4,
// scnorm, cpy33: small copies and products.
#include "numerics/numutil_extras.hpp"

#include <cmath>

namespace vyx {

void cpcord(VecR a, VecR b, VecR c, VecR d, VecR sd, VecR sa, VecR sb, VecR sc, int32_t count)
{
    if (count > 0)
        for (int32_t i = 1; i <= 3; ++i) {
            a(i) = sa(i);
            b(i) = sb(i);
        }
    for (int32_t i = 1; i <= 6; ++i) c(i) = sc(i);
    for (int32_t i = 1; i <= 12; ++i) d(i) = sd(i);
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

void matvrw(VecR x, MatR a, int32_t n, VecR y)
{
    for (int32_t i = 1; i <= n; ++i) {
        double s = 0.0;
        for (int32_t j = 1; j <= n; ++j) s += a(i, j) * x(j);
        y(i) = s;
    }
}

void d2sngl(VecR x, VecF y, int32_t n)
{
    for (int32_t i = 1; i <= n; ++i) y(i) = static_cast<float>(x(i));
}

void dummy() {}

void pack6f(VecR src, VecF tgt, VecI list, int32_t n)
{
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t k = list(i);
        for (int32_t j = 1; j <= 6; ++j) tgt(6 * (i - 1) + j) = static_cast<float>(src(6 * (k - 1) + j));
    }
}

void gath4(VecR tgt, MatR rec, MatI pairs, int32_t n)
{
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t k = pairs(1, i);
        for (int32_t j = 1; j <= 4; ++j) tgt(4 * (i - 1) + j) = rec(8 + j, k);
    }
}

double scnorm(VecR v, int32_t n, int32_t count, VecR val, VecI idx)
{
    // v(0:n) is the view's words 1..n+1.
    for (int32_t i = 1; i <= count; ++i)
        for (int32_t j = 1; j <= 6; ++j) {
            int32_t e = idx(6 * (i - 1) + j);
            if (e < 0 || e > n) e = 0;   // no equation
            v(e + 1) = val(6 * (i - 1) + j);
        }
    v(1) = 0.0;
    double s = 0.0;
    for (int32_t e = 1; e <= n; ++e) s += std::fabs(v(e + 1));
    return s;
}

void cpy33(MatR a, MatR b)
{
    for (int32_t j = 1; j <= 3; ++j)
        for (int32_t i = 1; i <= 3; ++i) b(i, j) = a(i, j);
}

}  // namespace vyx
