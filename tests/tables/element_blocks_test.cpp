// element_blocks, block_locs: the descriptors of the three element families over the tables
// of the work areas, and the width of the shell node table ishnd.
#include <gtest/gtest.h>

#include <cstdint>

#include "common/commons.hpp"
#include "common/table_layouts.hpp"
#include "driver/partitions.hpp"
#include "tables/input_tables.hpp"
#include "tables/element_blocks.hpp"
#include "tables/workarea.hpp"

namespace vyx {
namespace {

// numnp 9, numel 2, numqb 1, numels 3; the other counts 1 or 0.
Modcnt counts()
{
    Modcnt mc;
    mc.numnp = 9;
    mc.numel = 2;
    mc.numqb = 1;
    mc.numels = 3;
    mc.nptab = 1;
    mc.nmtab = 1;
    return mc;
}

// Clears the words of ia that the tables of t use (up to t.i2).
void clear_ia(const Tables& t)
{
    for (int64_t k = 1; k < t.i2; ++k) ia[k] = 0;
}

Tables carve(const Modcnt& mc)
{
    Tables t;
    wkpar1(t, mc, 0, 0);
    wkpar2(t, mc, 1, 0, 0, 0, 0, 0, 0);
    clear_ia(t);
    return t;
}

// The shell table ishnd holds records of ishnd_width = 4 words (the four corners) inside a
// reservation of 5 words a shell: the reader's view (input_tables), the walks' view (the
// shell block) and the flat word positions agree on 4, and the last numels words of the
// reservation stay untouched.
TEST(element_blocks, ShellCornersAreRecordsOfFourWordsInAFiveWordReservation)
{
    const Modcnt mc = counts();
    const Tables t = carve(mc);
    ASSERT_EQ(t.idel - t.ishnd, ishnd_reserve * mc.numels);   // the reservation
    InputTables in = input_tables(t, VecR(a + 1, lena, "a"), VecI(ia + 1, lenia, "ia"), mc, 0);
    for (int32_t s = 1; s <= mc.numels; ++s)
        for (int32_t k = 1; k <= 4; ++k) in.ishnd(k, s) = 10 * s + k;   // corner k of shell s

    const ElementBlocks blocks = element_blocks(t, mc);
    const ElementBlock& sh = blocks[2];
    ASSERT_EQ(sh.family, Family::shell);
    ASSERT_EQ(sh.nnode, ishnd_width);
    for (int32_t s = 1; s <= mc.numels; ++s)
        for (int32_t k = 1; k <= 4; ++k) {
            SCOPED_TRACE(testing::Message() << "shell " << s << " corner " << k);
            EXPECT_EQ(sh.nodes(k, s), 10 * s + k);
            EXPECT_EQ(ia[t.ishnd + 4 * (s - 1) + (k - 1)], 10 * s + k);   // word 4(s-1)+k
        }
    for (int64_t w = 4 * mc.numels; w < 5 * mc.numels; ++w) EXPECT_EQ(ia[t.ishnd + w], 0);
}

// The blocks' record offsets and views: line elements, then 3-node elements, then shells,
// each starting at its record of the shared tables ielpr, idel and jsinf.
TEST(element_blocks, RecordOffsetsAndViewsOfTheThreeFamilies)
{
    const Modcnt mc = counts();
    const Tables t = carve(mc);
    const ElementBlocks b = element_blocks(t, mc);
    ASSERT_EQ(b.size(), 3u);
    struct Case { Family f; int32_t count, nnode, first; bool stored; };
    const Case want[3] = {{Family::line, 2, 2, 0, true}, {Family::three_node, 1, 3, 2, true},
                          {Family::shell, 3, 4, 3, false}};
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "block " << i);
        EXPECT_EQ(b[i].family, want[i].f);
        EXPECT_EQ(b[i].count, want[i].count);
        EXPECT_EQ(b[i].nnode, want[i].nnode);
        EXPECT_EQ(b[i].first, want[i].first);
        EXPECT_EQ(b[i].stored_leq, want[i].stored);
        // Element 1 of the block is record first + 1 of the shared tables.
        EXPECT_EQ(b[i].pr.data(), &ia[t.ielpr + ielpr_width * want[i].first]);
        EXPECT_EQ(b[i].id.data(), &ia[t.idel + want[i].first]);
        EXPECT_EQ(b[i].jsinf.data(), &ia[t.jsinf + want[i].first]);
    }
    EXPECT_EQ(b[0].leq.data(), &ia[t.leqns]);
    EXPECT_EQ(b[1].leq.data(), &ia[t.leqqb]);
}

// block_locs: a stored column as it stands; otherwise the nid entries of the nodes.
TEST(block_locs, StoredColumnOrFormedFromTheDofTable)
{
    int32_t nidw[6 * 4], nodew[4] = {3, 1, 4, 4}, leqw[12], out[24];
    for (int32_t i = 0; i < 24; ++i) nidw[i] = 100 + i;   // nid(d, n) = 100 + 6(n-1) + d-1
    for (int32_t i = 0; i < 12; ++i) leqw[i] = -i;
    const MatI nid(nidw, 6, 4, "nid");
    VecI loc(out, 24, "loc");

    ElementBlock sh = family_block(Family::shell);
    sh.count = 1;
    sh.nodes = MatI(nodew, 4, 1, "nodes");
    block_locs(sh, 1, nid, loc);
    for (int32_t k = 1; k <= 4; ++k)
        for (int32_t d = 1; d <= 6; ++d)
            EXPECT_EQ(loc(6 * (k - 1) + d), 100 + 6 * (nodew[k - 1] - 1) + d - 1);

    ElementBlock line = family_block(Family::line);
    line.count = 1;
    line.nodes = MatI(nodew, 2, 1, "nodes");
    line.leq = MatI(leqw, 12, 1, "leq");
    block_locs(line, 1, nid, loc);
    for (int32_t i = 1; i <= 12; ++i) EXPECT_EQ(loc(i), -(i - 1));
}

}  // namespace
}  // namespace vyx
