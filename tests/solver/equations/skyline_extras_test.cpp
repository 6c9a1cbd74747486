// colht_pairs: column heights of node-pair records.
#include <gtest/gtest.h>

#include "solver/equations/skyline_extras.hpp"

using namespace vyx;

TEST(colht_pairs, HeightsReachTheSmallestNumberOfEachPair)
{
    // Node 1: equations 1..6; node 2: 7..12; node 3 restrained (13..18); node 4 a slave of
    // node 1 (-1..-6). neqns = 12.
    int32_t nid[24];
    // nid holds six codes per node, column by column: node 3's codes lie above neqns and count as
    // restrained, while node 4's negative codes stand for node 1's equations by magnitude.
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
        // Column k's height is k minus the smallest equation of the pair: pair (2,4) reaches
        // equation 1, so column 7 gets height 6, and pair (2,3) gets k-7.
        for (int32_t k = 7; k <= 12; ++k) EXPECT_EQ(mht[k - 1], k - c.top);
        // Only a pair holding node 4 reaches node 1's columns, each to equation 1.
        for (int32_t k = 1; k <= 6; ++k) EXPECT_EQ(mht[k - 1], c.top == 1 ? k - 1 : 0);
    }
}

TEST(colht_pairs, RestrainedPairAndNoRecordsChangeNothing)
{
    int32_t nid[12];
    for (int32_t j = 0; j < 12; ++j) nid[j] = 3 + j;   // all above neqns = 2
    int32_t mht[2] = {0, 0};
    int32_t rec[3] = {1, 2, 0};
    // Every code is above neqns, so this call must leave both heights at zero.
    colht_pairs(VecI(mht, 2), MatI(rec, 3, 1), MatI(nid, 6, 2), 2, 0, 1);
    // The second call differs only in its last argument, 0, and must change nothing either.
    colht_pairs(VecI(mht, 2), MatI(rec, 3, 1), MatI(nid, 6, 2), 2, 0, 0);
    EXPECT_EQ(mht[0], 0);
    EXPECT_EQ(mht[1], 0);
}
