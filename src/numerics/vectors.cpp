// vectors.cpp: dzero, vdot, ucross, unitvc, cpcord, d2sngl, pack6f, gath4, scnorm, dummy: clearing,
// dot products, unit 3-vectors, copies and the gathers and scatters of 6-word records.
#include "numerics/vectors.hpp"

#include <cmath>

namespace vyx {

void dzero(VecR x, int32_t n)
{
    for (int32_t i = 1; i <= n; ++i) x(i) = 0.0;
}

double vdot(VecR x, VecR y, int32_t n)
{
    double s = 0.0;
    for (int32_t i = 1; i <= n; ++i) s += x(i) * y(i);
    return s;
}

namespace {

// c = (d1, d2, d3) / its length, flag 0; a zero length leaves c = d and sets flag 1.
void unit_of(VecR c, double d1, double d2, double d3, int32_t& flag)
{
    const double len = std::sqrt(d1 * d1 + d2 * d2 + d3 * d3);
    if (len == 0.0) {
        c(1) = d1; c(2) = d2; c(3) = d3;
        flag = 1;
        return;
    }
    c(1) = d1 / len; c(2) = d2 / len; c(3) = d3 / len;
    flag = 0;
}

}  // namespace

void ucross(VecR a, VecR b, VecR c, int32_t& flag)
{
    unit_of(c, a(2) * b(3) - a(3) * b(2), a(3) * b(1) - a(1) * b(3), a(1) * b(2) - a(2) * b(1),
            flag);
}

void unitvc(VecR a, VecR b, VecR c, int32_t mode, int32_t& flag)
{
    const double s = (mode == 2) ? 1.0 : -1.0;
    unit_of(c, a(1) + s * b(1), a(2) + s * b(2), a(3) + s * b(3), flag);
}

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

void d2sngl(VecR x, VecF y, int32_t n)
{
    for (int32_t i = 1; i <= n; ++i) y(i) = static_cast<float>(x(i));
}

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

void dummy() {}

}  // namespace vyx
