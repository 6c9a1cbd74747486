// Column heights, diagonal addresses and term counts of the stiffness and mass stores
// (colht, setleq, colhts, skyadr), worked by hand.
#include <gtest/gtest.h>

#include "solver/equations/equations.hpp"
#include "solver/eq_model.hpp"

namespace vyx::test {
namespace {

// Three free nodes; elements 2-3 and 1-3. Equations: node n carries 6(n-1)+1 .. 6n.
// Stiffness heights: columns 1..6 and 7..12 reach their node's first equation (0..5),
// columns 13..18 reach equation 1 (12..17). Mass heights: 0..5 per node.
TEST(skyadr, AddressesOfAKnownProfile)
{
    Listing lst;
    EqModel m;
    for (int32_t i = 0; i < 3; ++i) m.node(i, i * i, 0);
    const int32_t beam = m.prop(10);
    m.line(2, 3, beam);
    m.line(1, 3, beam);
    m.number();
    ASSERT_EQ(m.neqns, 18);
    m.layout();
    const std::vector<int32_t> maxa = {1,  2,  4,  7,  11, 16, 22, 23,  25,  28,
                                       32, 37, 43, 56, 70, 85, 101, 118, 136};
    EXPECT_EQ(std::vector<int32_t>(m.maxa.begin(), m.maxa.begin() + 19), maxa);
    EXPECT_EQ(m.nwktl, 135);   // 18 diagonals + 2 x (0+..+5) + (12+..+17)
    EXPECT_EQ(m.nwm, 63);      // 21 per node
    for (int32_t j = 1; j <= 18; ++j) {
        SCOPED_TRACE(testing::Message() << "column " << j);
        const int32_t h = (j - 1) % 6;
        EXPECT_EQ(m.maxm[j] - m.maxm[j - 1] - 1, h);
        EXPECT_EQ(m.mht[j - 1], h);   // mht ends holding the nodal heights
    }
    // The address table of the stiffness, 8 a line.
    const std::string t = lst.text();
    EXPECT_NE(t.find("     no. of eqations(neqns)=        18\r\n"), std::string::npos);
    EXPECT_NE(t.find("address of global matrix diagonal elements(implicit)\r\n"
                     "         1         2         4         7        11        16        22        23\r\n"
                     "        25        28        32        37        43        56        70        85\r\n"
                     "       101       118       136\r\n"),
              std::string::npos);
}

TEST(colht, SlaveRestrainedAndSingleVectors)
{
    struct Case { std::vector<int32_t> loc; std::vector<int32_t> want; };
    // neqns = 6; heights start at 0.
    const Case cases[] = {
        {{7, 8, 9, 10}, {0, 0, 0, 0, 0, 0}},        // all restrained: nothing
        {{-2, 5, 9}, {0, 0, 0, 0, 3, 0}},           // -2 counts as 2; 9 ignored
        {{6, -3, 4}, {0, 0, 0, 1, 0, 3}},
        {{2100000001, -2147483647, 6}, {0, 0, 0, 0, 0, 0}},   // huge magnitudes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first location " << c.loc[0]);
        std::vector<int32_t> mht(6, 0), loc = c.loc;
        colht(vi(mht), static_cast<int32_t>(loc.size()), vi(loc), 6);
        EXPECT_EQ(mht, c.want);
    }
}

TEST(skyadr, ZeroAndOneEquation)
{
    Listing lst;
    std::vector<int32_t> mht(2, 0), maxa(3, -1);
    int32_t nwk = -1;
    skyadr(vi(maxa), vi(mht), 0, nwk);
    EXPECT_EQ(maxa[0], 1);
    EXPECT_EQ(nwk, 0);
    skyadr(vi(maxa), vi(mht), 1, nwk);
    EXPECT_EQ(maxa[0], 1);
    EXPECT_EQ(maxa[1], 2);
    EXPECT_EQ(nwk, 1);
}

TEST(skyadr, ProfileBeyondTheIntegerRangeIsHeldAtItsLargestValue)
{
    Listing lst;
    std::vector<int32_t> mht = {0, 2000000000, 2000000000}, maxa(4, 0);
    int32_t nwk = 0;
    skyadr(vi(maxa), vi(mht), 3, nwk);
    EXPECT_EQ(maxa[2], 2000000003);
    EXPECT_EQ(maxa[3], INT32_MAX);
    EXPECT_EQ(nwk, INT32_MAX - 1);
}

// A node that is an MPC slave whose block reaches a master dof it does not carry as a
// slave code: the element's columns reach the master's equation of that dof too.
TEST(setleq, MpcMasterEquationsJoinTheColumns)
{
    Listing lst;
    EqModel m;
    for (int32_t i = 0; i < 3; ++i) m.node(i, 0, 0);
    const int32_t beam = m.prop(10);
    m.line(1, 2, beam);   // master 1 (equations 1..6), free
    m.line(3, 2, beam);   // node 3: 7..12 ... after node 2
    std::vector<double> g(36, 0.0);
    g[0 + 6 * 4] = 0.5;   // u2_x = 0.5 rotation y of node 1 (dof 5 of node 2 stays own)
    m.mpc(1, 2, 1, g);
    m.support(1, 111101);  // node 1: only dof 5 free -> equation 1
    m.number();
    // node 1: dof 5 -> 1; node 2: dofs 2..6 -> 2..6, dof 1 -> -(restrained of node 1);
    // node 3: 7..12.
    EXPECT_EQ(m.eq(5, 1), 1);
    EXPECT_EQ(m.eq(2, 2), 2);
    EXPECT_EQ(m.eq(1, 3), 7);
    m.layout();
    // Element 2 (nodes 3, 2) alone would give columns 2..12 heights reaching 2; with the
    // master's rotation (equation 1) they reach 1.
    for (int32_t j = 2; j <= 12; ++j) EXPECT_EQ(m.maxa[j] - m.maxa[j - 1] - 1, j - 1);
}

}  // namespace

TEST(colht_pairs, HeightsReachTheSmallestNumberOfEachPair)
{
    // Node 1: equations 1..6; node 2: 7..12; node 3 restrained (13..18); node 4 a slave of
    // node 1 (-1..-6). neqns = 12.
    int32_t nid[24];
    for (int32_t j = 0; j < 6; ++j) {
        nid[j] = j + 1;
        nid[6 + j] = j + 7;
        nid[12 + j] = j + 13;
        nid[18 + j] = -(j + 1);
    }
    struct Case { int32_t a, b, top; };   // columns 7..12 reach equation `top`
    for (const Case c : {Case{2, 3, 7}, Case{3, 2, 7}, Case{2, 4, 1}, Case{4, 2, 1}}) {
        SCOPED_TRACE(testing::Message() << "pair " << c.a << "," << c.b);
        int32_t mht[12] = {};
        int32_t rec[3] = {c.a, c.b, 777};
        colht_pairs(VecI(mht, 12), MatI(rec, 3, 1), MatI(nid, 6, 4), 12, 0, 1);
        for (int32_t k = 7; k <= 12; ++k) EXPECT_EQ(mht[k - 1], k - c.top);
        for (int32_t k = 1; k <= 6; ++k) EXPECT_EQ(mht[k - 1], c.top == 1 ? k - 1 : 0);
    }
}

TEST(colht_pairs, RestrainedPairAndNoRecordsChangeNothing)
{
    int32_t nid[12];
    for (int32_t j = 0; j < 12; ++j) nid[j] = 3 + j;   // all above neqns = 2
    int32_t mht[2] = {0, 0};
    int32_t rec[3] = {1, 2, 0};
    colht_pairs(VecI(mht, 2), MatI(rec, 3, 1), MatI(nid, 6, 2), 2, 0, 1);
    colht_pairs(VecI(mht, 2), MatI(rec, 3, 1), MatI(nid, 6, 2), 2, 0, 0);
    EXPECT_EQ(mht[0], 0);
    EXPECT_EQ(mht[1], 0);
}

}  // namespace vyx::test
