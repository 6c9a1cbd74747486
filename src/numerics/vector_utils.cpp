// vector_utils.cpp: lenchr, dzero, matvec, shpq3, ucross, unitvc, vdot: small string,
// vector and shape-function helpers.
#include <cmath>

#include "numerics/numutil.hpp"

namespace vyx {

// Returns in result the position of the last non-blank character among the first len characters of
// s, or 0 when len < 1 or all are blanks; for example "ab  " with len 4 gives 2.
void lenchr(std::string_view s, int32_t len, int32_t& result)
{
    result = 0;
    if (len < 1) return;
    int32_t n = len;
    // Capping n at the view's size keeps s[i - 1] inside the view when len exceeds it.
    if (n > static_cast<int32_t>(s.size())) n = static_cast<int32_t>(s.size());
    for (int32_t i = n; i >= 1; --i)
        if (s[i - 1] != ' ') {
            result = i;
            return;
        }
}

void dzero(VecR x, int32_t n)
{
    for (int32_t i = 1; i <= n; ++i) x(i) = 0.0;
}

void matvec(VecR y, MatR a, VecR x, int32_t n)
{
    if (n < 1) return;
    for (int32_t i = 1; i <= n; ++i) y(i) = 0.0;
    for (int32_t j = 1; j <= n; ++j)
        for (int32_t i = 1; i <= n; ++i) y(i) += a(i, j) * x(j);
}

// For example x = 0 gives n = (0, 0, 1) and dn = (-0.5, 0.5, 0).
void shpq3(VecR n, VecR dn, double x)
{
    n(1) = x * (x - 1.0) / 2.0;
    n(2) = x * (x + 1.0) / 2.0;
    n(3) = 1.0 - x * x;
    dn(1) = x - 0.5;
    dn(2) = x + 0.5;
    dn(3) = -2.0 * x;
}

void ucross(VecR a, VecR b, VecR c, int32_t& flag)
{
    const double c1 = a(2) * b(3) - a(3) * b(2);
    const double c2 = a(3) * b(1) - a(1) * b(3);
    const double c3 = a(1) * b(2) - a(2) * b(1);
    const double len = std::sqrt(c1 * c1 + c2 * c2 + c3 * c3);
    // An exact zero length (a or b zero, or the two parallel) skips the division and returns the
    // zero vector with flag 1.
    if (len == 0.0) {
        c(1) = c1; c(2) = c2; c(3) = c3;
        flag = 1;
        return;
    }
    c(1) = c1 / len; c(2) = c2 / len; c(3) = c3 / len;
    flag = 0;
}

void unitvc(VecR a, VecR b, VecR c, int32_t mode, int32_t& flag)
{
    // Mode 2 adds b and every other mode subtracts it, so a = b with mode 1 gives a zero length
    // and flag 1.
    const double s = (mode == 2) ? 1.0 : -1.0;
    const double d1 = a(1) + s * b(1);
    const double d2 = a(2) + s * b(2);
    const double d3 = a(3) + s * b(3);
    const double len = std::sqrt(d1 * d1 + d2 * d2 + d3 * d3);
    if (len == 0.0) {
        c(1) = d1; c(2) = d2; c(3) = d3;
        flag = 1;
        return;
    }
    c(1) = d1 / len; c(2) = d2 / len; c(3) = d3 / len;
    flag = 0;
}

double vdot(VecR x, VecR y, int32_t n)
{
    double s = 0.0;
    for (int32_t i = 1; i <= n; ++i) s += x(i) * y(i);
    return s;
}

}  // namespace vyx
