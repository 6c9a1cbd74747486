// line_axes.cpp: axisbm, trnsf, trnblk, cross3: frames of the line elements and the
// block transformation of their matrices.
#include <cmath>

#include "model/line_axes.hpp"

namespace vyx {

namespace {
// Columns e1, e2, e3 into both diagonal 3 x 3 blocks of t; everything else zero.
void fill_frame(MatR t, const double e1_[3], const double e2_[3], const double e3_[3])
{
    const Vec<const double> e1(e1_, 3, "e1"), e2(e2_, 3, "e2"), e3(e3_, 3, "e3");
    for (int32_t j = 1; j <= 6; ++j)
        for (int32_t i = 1; i <= 6; ++i) t(i, j) = 0.0;
    for (int32_t i = 1; i <= 3; ++i) {
        t(i, 1) = e1(i);
        t(i, 2) = e2(i);
        t(i, 3) = e3(i);
        t(i + 3, 4) = e1(i);
        t(i + 3, 5) = e2(i);
        t(i + 3, 6) = e3(i);
    }
}

void cross(const double a[3], const double b[3], double c[3])
{
    c[0] = a[1] * b[2] - a[2] * b[1];
    c[1] = a[2] * b[0] - a[0] * b[2];
    c[2] = a[0] * b[1] - a[1] * b[0];
}

double norm3(const double a[3]) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }
}  // namespace

void axisbm(MatR t, double x1, double y1, double z1, double x2, double y2, double z2,
            VecR r, int32_t& code)
{
    // 1. Member length.
    const double d[3] = {x2 - x1, y2 - y1, z2 - z1};
    const double len = norm3(d);
    if (len <= 1e-8) {
        code = 1;
        return;
    }
    // 2. Orientation vector length.
    const double rv[3] = {r(1), r(2), r(3)};
    const double rlen = norm3(rv);
    if (rlen <= 1e-8) {
        code = 2;
        return;
    }
    // 3. e1 along the member; c = unit(r) x e1 must not vanish.
    const double e1[3] = {d[0] / len, d[1] / len, d[2] / len};
    const double rn[3] = {rv[0] / rlen, rv[1] / rlen, rv[2] / rlen};
    double c[3];
    cross(rn, e1, c);
    const double clen = norm3(c);
    if (clen <= 1e-8) {
        code = 3;
        return;
    }
    // 4. e2 = unit(c), e3 = e1 x e2.
    code = 0;
    const double e2[3] = {c[0] / clen, c[1] / clen, c[2] / clen};
    double e3[3];
    cross(e1, e2, e3);
    fill_frame(t, e1, e2, e3);
}

void trnsf(MatR t, VecR a, VecR b)
{
    const double av[3] = {a(1), a(2), a(3)};
    const double bv[3] = {b(1), b(2), b(3)};
    double e1[3];
    cross(av, bv, e1);
    fill_frame(t, e1, av, bv);
}

void trnblk(MatR k, MatR r, VecR w, int32_t n)
{
    for (int32_t bj = 1; bj <= n; ++bj) {
        for (int32_t bi = 1; bi <= n; ++bi) {
            const int32_t i0 = 6 * (bi - 1);   // first row of the block, minus 1
            const int32_t j0 = 6 * (bj - 1);   // first column of the block, minus 1
            // Each column c of the block becomes R times that column.
            for (int32_t c = 1; c <= 6; ++c) {
                for (int32_t i = 1; i <= 6; ++i) {
                    double s = 0.0;
                    for (int32_t m = 1; m <= 6; ++m) s += r(i, m) * k(i0 + m, j0 + c);
                    w(i) = s;
                }
                for (int32_t i = 1; i <= 6; ++i) k(i0 + i, j0 + c) = w(i);
            }
            // Each row of the result becomes (row) times R^T.
            for (int32_t i = 1; i <= 6; ++i) {
                for (int32_t c = 1; c <= 6; ++c) {
                    double s = 0.0;
                    for (int32_t m = 1; m <= 6; ++m) s += k(i0 + i, j0 + m) * r(c, m);
                    w(c) = s;
                }
                for (int32_t c = 1; c <= 6; ++c) k(i0 + i, j0 + c) = w(c);
            }
        }
    }
}

void cross3(VecR c, int32_t n, VecR a, VecR b)
{
    for (int32_t j = 1; j <= n; ++j) {
        const int32_t o = 3 * (j - 1);
        const double c1 = a(o + 2) * b(o + 3) - a(o + 3) * b(o + 2);
        const double c2 = a(o + 3) * b(o + 1) - a(o + 1) * b(o + 3);
        const double c3 = a(o + 1) * b(o + 2) - a(o + 2) * b(o + 1);
        c(o + 1) = c1;
        c(o + 2) = c2;
        c(o + 3) = c3;
    }
}

}  // namespace vyx
