// Small dense matrices: matvec, matvrw, mxv3, mv33, cpy33, pkmult, trip66, pk12b, mat6pr,
// gjinv.
#include <gtest/gtest.h>

#include <cmath>

#include "numerics/small_matrices.hpp"
#include "numerics/vectors.hpp"
#include "support/test_util.hpp"

using namespace vyx;

namespace {
// M = rows (1 2 3), (4 5 6), (7 8 10), column by column.
double mcol[9] = {1, 4, 7, 2, 5, 8, 3, 6, 10};
}  // namespace

TEST(matvec, ColumnMajorProduct)
{
    // Stored column by column, term (i, j) is a[i + 3j] counting from 0, so a[1] = 4 is row 2,
    // column 1.
    double a[9] = {1, 4, 7, 2, 5, 8, 3, 6, 10};   // rows (1 2 3), (4 5 6), (7 8 10)
    double x[3] = {1, -1, 2};
    double y[3] = {9, 9, 9};
    // y starts at 9, so the checks show that matvec overwrites it; row 1 gives 1 - 2 + 6 = 5.
    matvec(VecR(y, 3), MatR(a, 3, 3), VecR(x, 3), 3);
    EXPECT_EQ(y[0], 1 - 2 + 6);
    EXPECT_EQ(y[1], 4 - 5 + 12);
    EXPECT_EQ(y[2], 7 - 8 + 20);
    matvec(VecR(y, 3), MatR(a, 3, 3), VecR(x, 3), 0);   // n < 1: untouched
    // y still holds (5, 11, 19) from the first call.
    EXPECT_EQ(y[0], 5.0);
    // x·y = 1·5 - 1·11 + 2·19 = 32. With n = 0 the sum is empty and the result is 0.
    EXPECT_EQ(vdot(VecR(x, 3), VecR(y, 3), 3), 5.0 - 11.0 + 38.0);
    EXPECT_EQ(vdot(VecR(x, 3), VecR(y, 3), 0), 0.0);
}

TEST(mxv3, TransposedAndPlainProducts)
{
    double x = 1, y = -1, z = 2;
    // The transposed product dots columns, (1, 4, 7)·(1, -1, 2) = 11, while mv33 below dots rows,
    // (1, 2, 3)·(1, -1, 2) = 5.
    mxv3(MatR(mcol, 3, 3), x, y, z);   // M^T (1, -1, 2)
    EXPECT_EQ(x, 11.0);
    EXPECT_EQ(y, 13.0);
    EXPECT_EQ(z, 17.0);
    x = 1, y = -1, z = 2;
    mv33(MatR(mcol, 3, 3), x, y, z);   // M (1, -1, 2)
    EXPECT_EQ(x, 5.0);
    EXPECT_EQ(y, 11.0);
    EXPECT_EQ(z, 19.0);
}

TEST(pkmult, PackedSymmetricProduct)
{
    // Upper triangle packed row by row: a11, a12, a13, a22, a23, a33. Row 3 gives 2 + 6 + 18 = 26.
    double a[6] = {4, 1, 2, 5, 3, 6};   // rows (4 1 2), (1 5 3), (2 3 6)
    double x[3] = {1, 2, 3}, y[3] = {9, 9, 9};
    pkmult(VecR(y, 3), VecR(a, 6), 3, VecR(x, 3));
    EXPECT_EQ(y[0], 12.0);
    EXPECT_EQ(y[1], 20.0);
    EXPECT_EQ(y[2], 26.0);
    double a1[1] = {3}, x1[1] = {2}, y1[1] = {0};
    pkmult(VecR(y1, 1), VecR(a1, 1), 1, VecR(x1, 1));
    EXPECT_EQ(y1[0], 6.0);
}

TEST(matvrw, RowByRowProduct)
{
    double x[3] = {1, -1, 2}, y[3] = {};
    matvrw(VecR(x, 3), MatR(mcol, 3, 3), 3, VecR(y, 3));
    EXPECT_EQ(y[0], 5.0);
    EXPECT_EQ(y[1], 11.0);
    EXPECT_EQ(y[2], 19.0);
}

TEST(cpy33, Copies)
{
    double b[9] = {};
    cpy33(MatR(mcol, 3, 3), MatR(b, 3, 3));
    for (int32_t i = 0; i < 9; ++i) EXPECT_EQ(b[i], mcol[i]);
}

TEST(trip66, HandValueForAQuarterTurn)
{
    // T turns x into y (e1 = y, e2 = -x, e3 = z in both blocks); A = diag(1..6):
    // T A T^T = diag(2, 1, 3, 5, 4, 6).
    double t[36] = {}, a[36] = {}, v[6];
    // In each block, T(2, 1) = 1, T(1, 2) = -1 and T(3, 3) = 1 (1-based). Each row of T thus has
    // one ±1, and (T A T^T)(i, i) = A(k, k) for its column k: row 1 picks A22 = 2 and row 2 picks
    // A11 = 1.
    for (int32_t b = 0; b < 2; ++b) {
        const int32_t o = 3 * b;
        t[(o + 1) + 6 * (o + 0)] = 1.0;
        t[(o + 0) + 6 * (o + 1)] = -1.0;
        t[(o + 2) + 6 * (o + 2)] = 1.0;
    }
    for (int32_t i = 0; i < 6; ++i) a[i + 6 * i] = i + 1.0;
    trip66(MatR(a, 6, 6), MatR(t, 6, 6), VecR(v, 6));
    const double diag[6] = {2, 1, 3, 5, 4, 6};
    for (int32_t j = 0; j < 6; ++j)
        for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(a[i + 6 * j], i == j ? diag[i] : 0.0);
    // v returns column 6 of the result, words 31 to 36 of a.
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(v[i], a[i + 30]);
}

TEST(pk12b, ColumnsPremultipliedAndLastTwoReturned)
{
    // M = 2 I except M(1,2) = 1: column c of A becomes (2 a1 + a2, 2 a2, ..., 2 a6).
    double m[36] = {};
    // Column 1 of A holds 1 to 6, so its first term becomes 2·1 + 2 = 4 and the other five terms
    // double.
    for (int32_t i = 0; i < 6; ++i) m[i + 6 * i] = 2.0;
    m[0 + 6 * 1] = 1.0;
    double a[78], a0[78], v[12];
    for (int32_t i = 0; i < 78; ++i) a[i] = a0[i] = i + 1.0;
    pk12b(MatR(a, 6, 13), MatR(m, 6, 6), VecR(v, 12));
    for (int32_t c = 0; c < 13; ++c) {
        EXPECT_EQ(a[6 * c], 2.0 * a0[6 * c] + a0[6 * c + 1]);
        for (int32_t i = 1; i < 6; ++i) EXPECT_EQ(a[6 * c + i], 2.0 * a0[6 * c + i]);
    }
    // v returns the last two columns, 12 and 13, words 67 to 78 of the premultiplied A.
    for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(v[i], a[66 + i]);
}

TEST(mat6pr, BlocksOfTKTtransposed)
{
    // K: distinct terms; Q, S: rotations about z and x (with a scale) on both 3-blocks.
    double k[144], k0[144];
    // Distinct terms below 10 in magnitude, so a term read from the wrong place shows in the
    // result.
    for (int32_t i = 0; i < 144; ++i) k[i] = k0[i] = std::sin(1.0 + i) * 10.0;
    double q[36] = {}, s[36] = {};
    const double c = 0.6, sn = 0.8;
    for (int32_t b = 0; b < 2; ++b) {
        const int32_t o = 3 * b;
        // Q repeats a rotation about z in both 3-blocks; S is a rotation about x with a first
        // diagonal term of 2.
        q[(o + 0) + 6 * (o + 0)] = c;  q[(o + 1) + 6 * (o + 0)] = sn;
        q[(o + 0) + 6 * (o + 1)] = -sn; q[(o + 1) + 6 * (o + 1)] = c;
        q[(o + 2) + 6 * (o + 2)] = 1.0;
        s[(o + 0) + 6 * (o + 0)] = 2.0;
        s[(o + 1) + 6 * (o + 1)] = c;  s[(o + 2) + 6 * (o + 1)] = sn;
        s[(o + 1) + 6 * (o + 2)] = -sn; s[(o + 2) + 6 * (o + 2)] = c;
    }
    double w[18];
    mat6pr(MatR(k, 12, 12), MatR(q, 6, 6), MatR(s, 6, 6), VecR(w, 18));
    // Reference: T K T^T with T = diag(Q, S), term by term.
    auto t = [&](int32_t i, int32_t j) {   // 0-based
        if (i < 6 && j < 6) return q[i + 6 * j];
        if (i >= 6 && j >= 6) return s[(i - 6) + 6 * (j - 6)];
        return 0.0;
    };
    for (int32_t j = 0; j < 12; ++j)
        for (int32_t i = 0; i < 12; ++i) {
            SCOPED_TRACE(testing::Message() << "(" << i + 1 << "," << j + 1 << ")");
            // The upper-right block, rows 1 to 6 of columns 7 to 12, keeps its input; every other
            // term must match the reference.
            if (i < 6 && j >= 6) {
                EXPECT_EQ(k[i + 12 * j], k0[i + 12 * j]);   // kept
                continue;
            }
            double r = 0.0;
            for (int32_t l = 0; l < 12; ++l)
                for (int32_t m = 0; m < 12; ++m) r += t(i, l) * k0[l + 12 * m] * t(j, m);
            EXPECT_NEAR(k[i + 12 * j], r, 1e-12 * 40.0);
        }
}

TEST(gjinv, InverseWithRowExchanges)
{
    // A needs exchanges (zero first pivot); A^-1 A = I.
    double a0[9] = {0, 1, 3, 2, 1, 0, 1, 0, 1};   // rows (0 2 1), (1 1 0), (3 0 1)
    double a[9];
    for (int32_t i = 0; i < 9; ++i) a[i] = a0[i];
    int32_t ipiv[3];
    int32_t ierr = 5;
    gjinv(3, MatR(a, 3, 3), VecI(ipiv, 3), ierr);
    EXPECT_EQ(ierr, 0);
    // Row 3 supplies the first pivot; its column-1 entry is 3, against 0 and 1.
    EXPECT_EQ(ipiv[0], 3);
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j) {
            double r = 0.0;
            // a now holds the inverse; this forms A^-1 A column by column.
            for (int32_t l = 0; l < 3; ++l) r += a[i + 3 * l] * a0[l + 3 * j];
            EXPECT_NEAR(r, i == j ? 1.0 : 0.0, 1e-15) << i << "," << j;
        }
    // det A = -5: first term of the inverse, cofactor (1 1; 0 1) / det... checked by hand:
    // A^-1 = 1/5 (-1 2 1; 1 3 -1; 3 -6 2)
    EXPECT_NEAR(a[0], -0.2, 1e-15);
    EXPECT_NEAR(a[3], 0.4, 1e-15);
    EXPECT_NEAR(a[8], 0.4, 1e-15);
}

TEST(gjinv, SingularAndOneByOne)
{
    struct Case { std::vector<double> a; int32_t n, ierr; };
    // Dependent columns, a zero first column and a zero 1 by 1 all give ierr = -1; only the 1 by 1
    // value 4 inverts, giving 0.25.
    for (const Case& c : {Case{{1, 2, 2, 4}, 2, -1}, Case{{0, 0, 1, 1}, 2, -1},
                          Case{{0}, 1, -1}, Case{{4}, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << "n=" << c.n << " a11=" << c.a[0]);
        std::vector<double> a = c.a;
        int32_t ipiv[2] = {0, 0};
        int32_t ierr = 7;
        gjinv(c.n, MatR(a.data(), c.n, c.n), VecI(ipiv, c.n), ierr);
        EXPECT_EQ(ierr, c.ierr);
        if (c.ierr == 0) {
            EXPECT_EQ(a[0], 0.25);
        }
    }
}
