// chkmod.cpp beside chkmod: count_line_types, chk_range_slaves.
#include <gtest/gtest.h>

#include "support/listing_capture.hpp"
#include "model/chkmod.hpp"

using namespace vyx;
using vyx::test::ListingCapture;

TEST(count_line_types, TableWordsByType)
{
    // Properties 1..6 of types 99, 0, 10, 32, 111, 2 (word 5 of 8-word records).
    int32_t ipr[48] = {};
    const int32_t types[6] = {99, 0, 10, 32, 111, 2};
    for (int32_t p = 0; p < 6; ++p) ipr[8 * p + 4] = types[p];
    // Elements: props 1, 3, 3, 4, 5 (not counted), 6, 2.
    int32_t ielpr[14] = {1, 0, 3, 0, 3, 0, 4, 0, 5, 0, 6, 0, 2, 0};
    int32_t ntyp[21];
    for (int32_t& w : ntyp) w = -1;
    count_line_types(VecI(ntyp, 21), MatI(ielpr, 2, 7), MatI(ipr, 8, 6), 7);
    int32_t expect[21] = {};
    expect[0] = 1;    // 99
    expect[1] = 1;    // 0
    expect[2] = 2;    // 10
    expect[9] = 1;    // word 10: type 2
    expect[18] = 1;   // word 19: type 32
    for (int32_t w = 0; w < 21; ++w) EXPECT_EQ(ntyp[w], expect[w]) << "word " << w + 1;
}

TEST(chk_range_slaves, ReportsSlavesOfTheRange)
{
    ListingCapture lst;
    // Nodes 1..4 (ids 11..14); node 2 is a slave of 1, node 4 of 3.
    int32_t mstnod[4] = {0, 1, 0, 3}, idnp[4] = {11, 12, 13, 14};
    int32_t nodes[6] = {2, 4, 1, 2, 3, 4};
    int32_t ncnt[4] = {0, 2, 2, 3};   // entry 1: nodes(1..2); entry 2: nodes(3..5)
    int32_t nerr = 1;
    chk_range_slaves(VecI(nodes, 6), MatI(ncnt, 2, 2), 2, VecI(mstnod, 4), VecI(idnp, 4), nerr);
    EXPECT_EQ(nerr, 2);   // only node 2 in nodes(3..5)
    const auto& l = lst.lines();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0], "** error *You must not constrain Slave node(      12)");
    EXPECT_EQ(l[1], " You should support Master node(      11)");
}

TEST(chk_range_slaves, RangeBeyondTheListIsPassedOver)
{
    ListingCapture lst;
    int32_t mstnod[2] = {2, 0}, idnp[2] = {21, 22};
    int32_t nodes[2] = {1, 1};
    int32_t ncnt[2] = {1, 5};   // nodes(2..6): only nodes(2) exists
    int32_t nerr = 0;
    chk_range_slaves(VecI(nodes, 2), MatI(ncnt, 2, 1), 1, VecI(mstnod, 2), VecI(idnp, 2), nerr);
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(lst.count("Slave node(      21)"), 1);
}
