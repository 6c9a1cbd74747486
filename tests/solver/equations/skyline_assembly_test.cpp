// Packing of element matrices and their addition into a skyline store (packut, addstf),
// checked against dense matrices assembled independently.
#include <gtest/gtest.h>

#include <random>

#include "solver/equations/equations.hpp"
#include "solver/eq_model.hpp"

namespace vyx::test {
namespace {

TEST(packut, TermsOfTheUpperTriangleRowByRow)
{
    std::vector<double> a(144);
    for (int32_t j = 1; j <= 12; ++j)
        for (int32_t i = 1; i <= 12; ++i) a[(i - 1) + 12 * (j - 1)] = 100 * i + j;   // not symmetric
    std::vector<double> p = pack(a, 12);
    ASSERT_EQ(p.size(), 78u);
    EXPECT_EQ(p[0], 101);      // (1, 1)
    EXPECT_EQ(p[1], 201);      // packed (1, 2) = full entry row 2, column 1 (lower triangle)
    EXPECT_EQ(p[12], 202);     // 13th term: (2, 2)
    EXPECT_EQ(p[77], 1212);    // last: (12, 12)
    for (int32_t i = 1; i <= 12; ++i)
        for (int32_t j = i; j <= 12; ++j) EXPECT_EQ(p[packed_pos(12, i, j) - 1], 100 * j + i);
}

// Two elements 1-2 and 2-3 along x, node 1 fixed: the skyline store against the dense
// matrix scattered from the full element matrices with restrained rows dropped.
TEST(addstf, TwoElementBeamAgainstTheDenseMatrix)
{
    Listing lst;
    EqModel m;
    for (int32_t i = 0; i < 3; ++i) m.node(i, 0, 0);
    const int32_t beam = m.prop(10);
    m.line(1, 2, beam);
    m.line(2, 3, beam);
    m.support(1, 111111);
    m.number();
    m.layout();
    ASSERT_EQ(m.neqns, 12);
    std::vector<double> stf(m.nwktl, 0.0), dense(18 * 18, 0.0);
    for (int32_t e = 1; e <= 2; ++e) {
        std::vector<double> k = random_sym(12, 17 + e), p = pack(k, 12);
        std::vector<int32_t> loc(m.leqns.begin() + 12 * (e - 1), m.leqns.begin() + 12 * e);
        addstf(vr(stf), vi(m.maxa), vr(p), vi(loc), m.nwktl, 12, m.neqns);
        // Dense over the 18 node dofs: node n dof d is row 6(n-1)+d.
        for (int32_t i = 0; i < 12; ++i)
            for (int32_t j = 0; j < 12; ++j)
                dense[(6 * (e - 1) + i) * 18 + 6 * (e - 1) + j] += k[i + 12 * j];
    }
    std::vector<double> got = skyline_dense(stf, m.maxa, 12);
    for (int32_t i = 1; i <= 12; ++i)
        for (int32_t j = 1; j <= 12; ++j) {
            SCOPED_TRACE(testing::Message() << "(" << i << ", " << j << ")");
            // Equation q is dof q of node 2 / 3, dense row 6 + q.
            EXPECT_NEAR_REL(got[(i - 1) * 12 + j - 1], dense[(5 + i) * 18 + 5 + j]);
        }
}

TEST(addstf, LocationsByMagnitudeRestrainedNeverAssembled)
{
    // neqns = 3, full profile: maxa = 1, 2, 4, 7.
    std::vector<int32_t> maxa = {1, 2, 4, 7};
    const std::vector<double> s = {1, 2, 3, 4, 5, 6};   // packed 3 x 3
    struct Case { std::vector<int32_t> loc; std::vector<double> want; };
    const Case cases[] = {
        {{4, 5, 9}, {0, 0, 0, 0, 0, 0}},                      // all restrained
        {{-5, 5, -3}, {0, 0, 0, 6, 0, 0}},                    // only equation 3 (by magnitude)
        {{0, -2147483647, 2147483647}, {0, 0, 0, 0, 0, 0}},   // no valid equation
        {{INT32_MIN, 0, -4}, {0, 0, 0, 0, 0, 0}},
        {{1, -2, 3}, {1, 4, 2, 6, 5, 3}},
        {{-2, 2, 7}, {0, 1 + 4 + 2 * 2, 0, 0, 0, 0}},         // slave and master together
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loc " << c.loc[0] << " " << c.loc[1] << " " << c.loc[2]);
        std::vector<double> stf(6, 0.0), p = s;
        std::vector<int32_t> loc = c.loc;
        addstf(vr(stf), vi(maxa), vr(p), vi(loc), 6, 3, 3);
        EXPECT_EQ(stf, c.want);
    }
}

// A location vector outside the column heights: only the terms inside the store's columns
// are written (here the diagonals), never a word outside.
TEST(addstf, TermsOutsideTheColumnsAreNotWritten)
{
    std::vector<int32_t> maxa = {1, 2, 3};   // two columns, heights 0
    std::vector<double> stf(2, 0.0), p = {1.0, 7.0, 2.0};
    std::vector<int32_t> loc = {2, 1};
    addstf(vr(stf), vi(maxa), vr(p), vi(loc), 2, 2, 2);
    EXPECT_EQ(stf, (std::vector<double>{2.0, 1.0}));
}

}  // namespace

TEST(fixdia, SmallDiagonalsBecomeOne)
{
    // Columns of heights 0, 1, 2: maxa = (1, 2, 4, 7).
    int32_t maxa[4] = {1, 2, 4, 7};
    double a[6] = {1e-13, -1e-12, 1e-14, 2e-12, 0.0, 0.0};
    fixdia(VecR(a, 6), VecI(maxa, 4), 0, 3);
    EXPECT_EQ(a[0], 1.0);     // |1e-13| <= 1e-12
    EXPECT_EQ(a[1], 1.0);     // exactly 1e-12 in magnitude
    EXPECT_EQ(a[2], 1e-14);   // off-diagonal: untouched
    EXPECT_EQ(a[3], 2e-12);   // diagonal above the bound
    EXPECT_EQ(a[4], 0.0);
}

}  // namespace vyx::test
