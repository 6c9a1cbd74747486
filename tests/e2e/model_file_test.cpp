// The model file of a coarse two-storey frame (decks/frame_coarse.txt) read back field by field
// and checked against the deck: node coordinates from the generation lines, element ends
// by external id (whatever the internal order), supports, properties and material.
#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <map>

#include "e2e/run_helper.hpp"
#include "io/record_io.hpp"

namespace {

using vyx::e2e::RunResult;

TEST(model_file, ExampleFrameReadBackAgainstTheDeck)
{
    std::string deck = vyx::e2e::deck_file("frame_coarse.txt");
    RunResult r = vyx::e2e::run_deck(deck);
    ASSERT_EQ(r.status, 0) << r.screen;
    ASSERT_EQ(vyx::open_unit(21, r.file("frame.ind.in"), vyx::FileStatus::old_file), 0);
    int32_t zero = -1, k31 = 0;
    std::string pid;
    ASSERT_TRUE(vyx::read_fmt(21, "(2i5,tr2,a8)", zero, k31, pid));
    EXPECT_EQ(zero, 0);
    EXPECT_EQ(k31, 31);
    EXPECT_EQ(pid, "vyx4m   ");
    int32_t c[20];
    ASSERT_TRUE(vyx::read_fmt(21, "(10i8)", c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11],
                              c[12], c[13], c[14], c[15], c[16], c[17], c[18], c[19]));
    const int32_t numnp = 12, numel = 16;
    EXPECT_EQ(c[0], numnp);
    EXPECT_EQ(c[1], numel);
    EXPECT_EQ(c[2], 4);    // supports
    EXPECT_EQ(c[4], 8);    // nipw
    EXPECT_EQ(c[5], 2);    // properties
    EXPECT_EQ(c[6], 23);   // nmatw
    EXPECT_EQ(c[7], 1);    // materials
    EXPECT_EQ(c[10], 24);  // nrpw
    EXPECT_EQ(c[19], 0);   // no sets card
    std::string title;
    ASSERT_TRUE(vyx::read_fmt(21, "(a72)", title));
    EXPECT_EQ(title.substr(0, 44), "two-storey 3-D frame, elastic beams, 3 modes");

    // Nodes: id 10 f + c (f = 0, 1, 2 floors; c = 1..4 corners) at the corner's plan
    // position and height 3.5 f.
    const double px[5] = {0, 0.0, 6.0, 6.0, 0.0}, py[5] = {0, 0.0, 0.0, 4.0, 4.0};
    std::map<int32_t, int32_t> internal_of;   // external node id -> internal number
    for (int32_t k = 1; k <= numnp; ++k) {
        int32_t id = 0;
        double x, y, z;
        ASSERT_TRUE(vyx::read_fmt(21, "(i8,3e15.6)", id, x, y, z));
        const int32_t f = id / 10, corner = id % 10;
        ASSERT_TRUE(f >= 0 && f <= 2 && corner >= 1 && corner <= 4) << id;
        EXPECT_DOUBLE_EQ(x, px[corner]) << id;
        EXPECT_DOUBLE_EQ(y, py[corner]) << id;
        EXPECT_NEAR(z, 3.5 * f, 1e-6) << id;
        internal_of[id] = k;
    }
    EXPECT_EQ(internal_of.size(), 12u);
    // Elements: external id -> expected external end nodes and property.
    std::map<int32_t, std::array<int32_t, 3>> want = {
        {1, {1, 11, 1}},   {2, {2, 12, 1}},   {3, {3, 13, 1}},   {4, {4, 14, 1}},
        {11, {11, 21, 1}}, {12, {12, 22, 1}}, {13, {13, 23, 1}}, {14, {14, 24, 1}},
        {21, {11, 12, 2}}, {22, {12, 13, 2}}, {23, {13, 14, 2}}, {24, {14, 11, 2}},
        {31, {21, 22, 2}}, {32, {22, 23, 2}}, {33, {23, 24, 2}}, {34, {24, 21, 2}}};
    for (int32_t e = 1; e <= numel; ++e) {
        int32_t id = 0, n1 = 0, n2 = 0, p = 0, run = 0;
        ASSERT_TRUE(vyx::read_fmt(21, "(10i8)", id, n1, n2, p, run));
        ASSERT_TRUE(want.count(id)) << id;
        EXPECT_EQ(n1, internal_of[want[id][0]]) << id;
        EXPECT_EQ(n2, internal_of[want[id][1]]) << id;
        EXPECT_EQ(p, want[id][2]) << id;
        EXPECT_GE(run, 1);   // running number among the elastic beams
    }
    // Supports: the four base nodes, all six degrees of freedom fixed, on one line.
    std::string line;
    ASSERT_TRUE(vyx::read_line(21, line));
    for (int32_t s = 0; s < 4; ++s) {
        int32_t node = 0, kfix = 0;
        ASSERT_EQ(vyx::read_str(line.substr(16 * s, 16), "(2i8)", node, kfix), 0);
        EXPECT_EQ(node, internal_of[s + 1]);
        EXPECT_EQ(kfix, 111111);
    }
    // Property 1: id, 8 integers (type 10 in word 5), orientation (1, 0, 0), 24 reals.
    int32_t ip[9];
    ASSERT_TRUE(vyx::read_fmt(21, "(10i8)", ip[0], ip[1], ip[2], ip[3], ip[4], ip[5], ip[6], ip[7], ip[8]));
    EXPECT_EQ(ip[0], 1);
    EXPECT_EQ(ip[5], 10);
    double v[3];
    ASSERT_TRUE(vyx::read_fmt(21, "(3e15.6)", v[0], v[1], v[2]));
    EXPECT_EQ(v[0], 1.0);
    EXPECT_EQ(v[2], 0.0);
    double rp[24];
    for (int l = 0; l < 4; ++l)
        ASSERT_TRUE(vyx::read_fmt(21, "(6e15.8)", rp[6 * l], rp[6 * l + 1], rp[6 * l + 2], rp[6 * l + 3],
                                  rp[6 * l + 4], rp[6 * l + 5]));
    EXPECT_NEAR(rp[0], 1.19e-2, 1e-10);   // AX
    vyx::close_unit(21);
}

}  // namespace
