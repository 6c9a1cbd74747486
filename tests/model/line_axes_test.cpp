// Local frames of line elements: axisbm, trnsf, trnblk, cross3.
#include <gtest/gtest.h>

#include <cmath>

#include "model/line_axes.hpp"

using namespace vyx;

namespace {
// The three unit axes of a member's local frame, in global components.
struct Frame { double e1[3], e2[3], e3[3]; };

// Checks the diagonal blocks of t against the frame and the off-diagonal blocks for zero.
void expect_frame(MatR t, const Frame& f, double tol)
{
    // Axis j is compared with column j of t, so t(i, j) is component i of axis j. The same 3 x 3
    // block is expected in both diagonal blocks of the 6 x 6 matrix.
    const double* e[3] = {f.e1, f.e2, f.e3};
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) {
            EXPECT_NEAR(t(i, j), e[j - 1][i - 1], tol) << i << "," << j;
            EXPECT_NEAR(t(i + 3, j + 3), e[j - 1][i - 1], tol) << i << "," << j;
            EXPECT_EQ(t(i + 3, j), 0.0);
            EXPECT_EQ(t(i, j + 3), 0.0);
        }
}
}  // namespace

TEST(axisbm, MembersAlongEachAxisAndSkew)
{
    const double s3 = 1 / std::sqrt(3.0), s2 = 1 / std::sqrt(2.0), s6 = 1 / std::sqrt(6.0);
    struct Case { const char* what; double x2[3]; double r[3]; Frame f; };
    const Case cases[] = {
        {"along x", {4, 0, 0}, {0, 0, 1}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {"along x, r not normal", {4, 0, 0}, {1, 0, 1}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {"along y", {0, 2.5, 0}, {0, 0, 1}, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}},
        {"along z", {0, 0, 3}, {1, 0, 0}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}}},
        {"along -x", {-2, 0, 0}, {0, 0, 5}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}},
        // e1 = (1,1,1)/sqrt3; r x e1 = (-1,1,0)/sqrt3; e3 = e1 x e2 = (-1,-1,2)/sqrt6.
        {"skew", {2, 2, 2}, {0, 0, 1}, {{s3, s3, s3}, {-s2, s2, 0}, {-s6, -s6, 2 * s6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double tw[36];
        // Filling with 99 makes any entry that axisbm leaves unwritten fail the frame check.
        for (double& v : tw) v = 99.0;
        MatR t(tw, 6, 6);
        double r[3] = {c.r[0], c.r[1], c.r[2]};
        int32_t code = -1;
        // The first node is at the origin, so x2 is the member vector itself.
        axisbm(t, 0, 0, 0, c.x2[0], c.x2[1], c.x2[2], VecR(r, 3), code);
        ASSERT_EQ(code, 0);
        expect_frame(t, c.f, 1e-15);
        // T is orthogonal: T^T T = I.
        for (int i = 1; i <= 6; ++i)
            for (int j = 1; j <= 6; ++j) {
                double s = 0;
                for (int k = 1; k <= 6; ++k) s += t(k, i) * t(k, j);
                EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-15);
            }
    }
}

// The tests expect code 1 when the length is at or below 1e-8, code 2 for a zero orientation
// vector, and code 3 when r is parallel or antiparallel to the member.
TEST(axisbm, DegenerateCasesLeaveTUnwritten)
{
    struct Case { const char* what; double x2[3]; double r[3]; int32_t code; };
    const Case cases[] = {
        {"zero length, zero r", {1e-9, 0, 0}, {0, 0, 0}, 1},
        {"length exactly 1e-8", {1e-8, 0, 0}, {0, 0, 1}, 1},
        {"zero orientation vector", {1, 0, 0}, {0, 0, 0}, 2},
        {"vertical member, vertical r", {0, 0, 3}, {0, 0, 1}, 3},
        {"r antiparallel", {0, 0, 3}, {0, 0, -2}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double tw[36];
        for (double& v : tw) v = 99.0;
        double r[3] = {c.r[0], c.r[1], c.r[2]};
        int32_t code = -1;
        // The first node is moved to (1, 2, 3), so the length must come from coordinate
        // differences, not from the second point alone.
        axisbm(MatR(tw, 6, 6), 1, 2, 3, 1 + c.x2[0], 2 + c.x2[1], 3 + c.x2[2], VecR(r, 3), code);
        EXPECT_EQ(code, c.code);
        // On every degenerate code, t keeps its 99 fill in all 36 entries.
        for (double v : tw) EXPECT_EQ(v, 99.0);
    }
}

// The expected frames follow e2 = first vector, e3 = second vector and e1 = e2 x e3. For example,
// swapping gives (0,0,1) x (0,1,0) = (-1,0,0). Tolerance 0 demands exact values.
TEST(trnsf, FrameFromStoredAxes)
{
    double tw[36];
    double a[3] = {0, 1, 0}, b[3] = {0, 0, 1};
    trnsf(MatR(tw, 6, 6), VecR(a, 3), VecR(b, 3));
    expect_frame(MatR(tw, 6, 6), {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 0.0);
    trnsf(MatR(tw, 6, 6), VecR(b, 3), VecR(a, 3));
    expect_frame(MatR(tw, 6, 6), {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, 0.0);
}

TEST(trnblk, EveryBlockBecomesRKRt)
{
    // 12 x 12 matrix with distinct terms, R a proper rotation (skew member frame).
    double kw[144], k0[144], tw[36], w[6];
    // The sine of distinct arguments gives every entry a different, unsymmetric value, so a
    // transposed or misplaced block cannot pass.
    for (int i = 0; i < 144; ++i) k0[i] = kw[i] = std::sin(1.0 + 0.37 * i);
    MatR k(kw, 12, 12), kin(k0, 12, 12), t(tw, 6, 6);
    double r[3] = {0, 0.3, 1};
    int32_t code = -1;
    axisbm(t, 0, 0, 0, 1, 2, 0.5, VecR(r, 3), code);
    ASSERT_EQ(code, 0);
    // K is treated as 2 x 2 blocks of 6 x 6, with w as six words of scratch.
    trnblk(k, t, VecR(w, 6), 2);
    for (int bi = 0; bi < 2; ++bi)
        for (int bj = 0; bj < 2; ++bj)
            for (int i = 1; i <= 6; ++i)
                for (int j = 1; j <= 6; ++j) {
                    double s = 0;   // (R K_IJ R^T)(i, j)
                    for (int m = 1; m <= 6; ++m)
                        for (int n = 1; n <= 6; ++n)
                            s += t(i, m) * kin(6 * bi + m, 6 * bj + n) * t(j, n);
                    EXPECT_NEAR(k(6 * bi + i, 6 * bj + j), s, 1e-14);
                }
    // The identity leaves K unchanged.
    double id[36] = {};
    for (int i = 0; i < 6; ++i) id[i * 7] = 1.0;
    for (int i = 0; i < 144; ++i) kw[i] = k0[i];
    // With the identity, the result must equal the input bit for bit.
    trnblk(k, MatR(id, 6, 6), VecR(w, 6), 2);
    for (int i = 0; i < 144; ++i) EXPECT_EQ(kw[i], k0[i]);
}

TEST(cross3, PairsOfVectors)
{
    // The two vector pairs are packed three reals each, and the count argument 2 says how many
    // pairs there are.
    double a[6] = {1, 0, 0, 1, 2, 3}, b[6] = {0, 1, 0, 4, 5, 6}, c[6];
    cross3(VecR(c, 6), 2, VecR(a, 6), VecR(b, 6));
    // The first pair gives x cross y = z, and the second gives (1,2,3) x (4,5,6) = (-3, 6, -3).
    const double expect[6] = {0, 0, 1, 2 * 6 - 3 * 5, 3 * 4 - 1 * 6, 1 * 5 - 2 * 4};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(c[i], expect[i]);
}
