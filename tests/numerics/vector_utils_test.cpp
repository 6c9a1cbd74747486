// Small helpers: lenchr, dzero, matvec, shpq3, ucross, unitvc, vdot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "numerics/numutil.hpp"

using namespace vyx;

TEST(lenchr, LastNonBlank)
{
    struct Case { std::string s; int32_t len, expect; };
    // 'frame.ind' is padded with 119 blanks to 128 characters, so the last non-blank is character
    // 9.
    const std::string name = std::string("frame.ind") + std::string(119, ' ');
    // A len of 0 or below gives 0. Only the first len characters count, so 'abcdef' with len 2
    // gives 2. An inner blank does not end the scan, so 'a b ' gives 3.
    for (const Case& c : {Case{name, 128, 9}, Case{std::string(128, ' '), 128, 0},
                          Case{"abc", 0, 0}, Case{"abc", -4, 0}, Case{"a b ", 4, 3},
                          Case{"abcdef", 2, 2}}) {
        SCOPED_TRACE(c.s + "|" + std::to_string(c.len));
        // r starts at -1, so each case shows that lenchr wrote it.
        int32_t r = -1;
        lenchr(c.s, c.len, r);
        EXPECT_EQ(r, c.expect);
    }
}

TEST(dzero, ClearsOnlyN)
{
    double v[4] = {1, 2, 3, 4};
    // Only v[0..2] are cleared; the later n = 0 call changes nothing.
    dzero(VecR(v, 4), 3);
    EXPECT_EQ(v[0] + v[1] + v[2], 0.0);
    EXPECT_EQ(v[3], 4.0);
    dzero(VecR(v, 4), 0);
    EXPECT_EQ(v[3], 4.0);
}

TEST(matvec, ColumnMajorProduct)
{
    double a[9] = {1, 4, 7, 2, 5, 8, 3, 6, 10};   // rows (1 2 3), (4 5 6), (7 8 10)
    double x[3] = {1, -1, 2};
    double y[3] = {9, 9, 9};
    // y starts at 9, so the checks show that the product replaces it.
    matvec(VecR(y, 3), MatR(a, 3, 3), VecR(x, 3), 3);
    EXPECT_EQ(y[0], 1 - 2 + 6);
    EXPECT_EQ(y[1], 4 - 5 + 12);
    EXPECT_EQ(y[2], 7 - 8 + 20);
    matvec(VecR(y, 3), MatR(a, 3, 3), VecR(x, 3), 0);   // n < 1: untouched
    EXPECT_EQ(y[0], 5.0);
    // x·y = 5 - 11 + 38 = 32; with n = 0 the sum is empty and gives 0.
    EXPECT_EQ(vdot(VecR(x, 3), VecR(y, 3), 3), 5.0 - 11.0 + 38.0);
    EXPECT_EQ(vdot(VecR(x, 3), VecR(y, 3), 0), 0.0);
}

TEST(shpq3, ValuesAndDerivatives)
{
    struct Case { double x, n1, n2, n3, d1, d2, d3; };
    for (const Case c : {Case{0.0, 0, 0, 1, -0.5, 0.5, 0}, Case{1.0, 0, 1, 0, 0.5, 1.5, -2},
                         Case{-1.0, 1, 0, 0, -1.5, -0.5, 2},
                         Case{0.5, -0.125, 0.375, 0.75, 0, 1, -1}}) {
        SCOPED_TRACE(c.x);
        double n[3], d[3];
        // Nodes -1, +1, 0; at x = 0.5 the values -0.125, 0.375 and 0.75 come from x(x - 1)/2, x(x
        // + 1)/2 and 1 - x^2.
        shpq3(VecR(n, 3), VecR(d, 3), c.x);
        EXPECT_DOUBLE_EQ(n[0], c.n1);
        EXPECT_DOUBLE_EQ(n[1], c.n2);
        EXPECT_DOUBLE_EQ(n[2], c.n3);
        EXPECT_DOUBLE_EQ(d[0], c.d1);
        EXPECT_DOUBLE_EQ(d[1], c.d2);
        EXPECT_DOUBLE_EQ(d[2], c.d3);
        EXPECT_DOUBLE_EQ(n[0] + n[1] + n[2], 1.0);   // partition of unity
    }
}

TEST(ucross, UnitCrossProductAndParallelCase)
{
    double a[3] = {2, 0, 0}, b[3] = {0, 3, 0}, c[3];
    int32_t flag = -1;
    // (2, 0, 0) × (0, 3, 0) = (0, 0, 6), scaled to unit length (0, 0, 1).
    ucross(VecR(a, 3), VecR(b, 3), VecR(c, 3), flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(c[0], 0.0);
    EXPECT_EQ(c[1], 0.0);
    EXPECT_EQ(c[2], 1.0);
    double p[3] = {1, 2, 3}, q[3] = {-2, -4, -6};
    // q = -2p is parallel to p, so flag is 1 and c is left as a zero vector.
    ucross(VecR(p, 3), VecR(q, 3), VecR(c, 3), flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(c[0] * c[0] + c[1] * c[1] + c[2] * c[2], 0.0);
}

TEST(unitvc, DifferenceAndSum)
{
    double a[3] = {1, 2, 3}, b[3] = {1, 2, 1}, c[3];
    int32_t flag = -1;
    // Mode 1 scales a - b = (0, 0, 2) to (0, 0, 1); mode 2 uses a + b instead.
    unitvc(VecR(a, 3), VecR(b, 3), VecR(c, 3), 1, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(c[0], 0.0);
    EXPECT_EQ(c[1], 0.0);
    EXPECT_EQ(c[2], 1.0);
    unitvc(VecR(a, 3), VecR(b, 3), VecR(c, 3), 2, flag);   // (2, 4, 4) / 6
    EXPECT_EQ(flag, 0);
    EXPECT_DOUBLE_EQ(c[0], 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(c[1], 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(c[2], 2.0 / 3.0);
    // a - a is zero, so flag is 1 and no unit vector is formed.
    unitvc(VecR(a, 3), VecR(a, 3), VecR(c, 3), 1, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(c[0], 0.0);
}
