// rdelem, rdcqua, rdctri, rdcqli: generation lines of the element cards with their step
// blank, 0 or given, the nodes advancing by the step in force.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/card_fixture.hpp"
#include "input/input_pass.hpp"

namespace {

using vyx::test::fields;

class geometry_cards : public vyx::test::CardTest {};

TEST_F(geometry_cards, BlankOrZeroStepAdvancesTheNodesByOne)
{
    // Each card: one line generating elements 10, 11, 12 with property 7, first nodes given
    // below; a blank or zero step means 1, so node i of element k is base(i) + k - 1. A
    // step of 2 over 10..14 gives the same three elements with the nodes advancing by 2.
    struct Case {
        const char* card;
        int32_t nnode;                    // nodes given on the line
        std::vector<std::string> nodes;   // first nodes as typed
        std::vector<int32_t> base;        // node words of the first element (ctri repeats the third)
        std::vector<int32_t> adv;         // 1: the word advances by the step, 0: it stays
    };
    const Case cards[] = {
        {"elem", 2, {"101", "205"}, {101, 205}, {1, 1}},
        {"cqua", 4, {"1", "2", "32", "31"}, {1, 2, 32, 31}, {1, 1, 1, 1}},
        {"ctri", 3, {"40", "41", "71"}, {40, 41, 71, 71}, {1, 1, 1, 1}},
        {"cqli", 3, {"5", "6", "500"}, {5, 6, 500}, {1, 1, 1}},
        {"cqli", 3, {"5", "6", "0"}, {5, 6, 0}, {1, 1, 0}},   // a middle node of 0 stays
    };
    struct Step { const char* last; const char* step; int32_t inc; };
    const Step steps[] = {{"12", "", 1}, {"12", "0", 1}, {"12", "1", 1}, {"14", "2", 2}};
    for (const Case& c : cards)
        for (const Step& st : steps) {
            SCOPED_TRACE(testing::Message() << c.card << " nodes " << c.nodes.back() << " step '" << st.step << "'");
            std::vector<std::string> f = {"10", st.last, st.step, "7"};
            f.insert(f.end(), c.nodes.begin(), c.nodes.end());
            deck({fields(10, f)});
            constexpr int32_t room = 4;   // one more than generated: nothing written past 3
            const int32_t nw = static_cast<int32_t>(c.base.size());
            std::vector<int32_t> idb(room, -7), prb(2 * room, -7), ndb(nw * room, -7);
            vyx::VecI id(idb.data(), room, "id");
            vyx::MatI pr(prb.data(), 2, room, "pr");
            vyx::MatI nd(ndb.data(), nw, room, "nd");
            int32_t num = 0, nerr = 0;
            const std::string card = c.card;
            if (card == "elem") vyx::rdelem(vyx::test::deck_unit, 1, id, pr, nd, num, nerr);
            if (card == "cqua") vyx::rdcqua(vyx::test::deck_unit, 1, id, pr, nd, num, nerr);
            if (card == "ctri") vyx::rdctri(vyx::test::deck_unit, 1, id, pr, nd, num, nerr);
            if (card == "cqli") vyx::rdcqli(vyx::test::deck_unit, 1, id, pr, nd, num, nerr);
            EXPECT_EQ(next_line(), vyx::test::sentinel);
            EXPECT_EQ(nerr, 0) << listing();
            ASSERT_EQ(num, 3);
            for (int32_t k = 1; k <= 3; ++k) {
                EXPECT_EQ(id(k), 10 + (k - 1) * st.inc) << "element " << k;
                EXPECT_EQ(pr(1, k), 7) << "element " << k;
                for (int32_t i = 1; i <= nw; ++i)
                    EXPECT_EQ(nd(i, k), c.base[i - 1] + c.adv[i - 1] * (k - 1) * st.inc)
                        << "element " << k << " node word " << i;
            }
            EXPECT_EQ(id(4), -7);
            EXPECT_EQ(nd(1, 4), -7);
        }
}

}  // namespace
