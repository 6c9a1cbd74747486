// End-of-input checks: every message on a deck made to trigger it.
#include <gtest/gtest.h>

#include "input/cards.hpp"
#include "input/deck_fixture.hpp"

using namespace vyx;
using namespace vyx::testing_deck;

// Every end-of-input check fires on this one deck. The expected lines and the total of twelve are
// traced from the cards below. The map passed to run gives each card its number of data items.
TEST(inpchk, EveryMessageOnOneDeckWithItsErrorCount)
{
    Sizes s;
    s.numnp = 4;
    s.numel = 2;
    s.numqb = 1;
    s.numels = 1;
    s.numspc = 3;
    s.nptab = 2;
    DeckRun r(s);
    // The node lines generate ids 1 and 2, then give each id once more, so both are doubled. Node
    // 3 carries three supports and id 5 two rigid links. Element 10 is given twice, the second
    // time on nodes 98 and 99, which do not exist. The cqli middle node 97 and the ctri third node
    // 96 are missing too.
    r.run({"/node", i10({1, 2, 1}), i10({1, 0, 0}), i10({2, 0, 0}),   // nodes 1, 2, 1, 2
           "/supp", fld(10, "3") + "111111", fld(10, "3") + "111111", fld(10, "3") + "111111",
           "/rigi", i10({5, 1}), i10({5, 2}),
           "/elem", i10({10, 0, 0, 1, 1, 2}), i10({10, 0, 0, 1, 98, 99}),
           "/cqli", i10({4, 0, 0, 1, 1, 97, 2}),
           "/ctri", i10({6, 0, 0, 1, 1, 2, 96}),
           "/eige", i10({1})},
          {{c_node, 3}, {c_supp, 3}, {c_rigi, 2}, {c_elem, 2}, {c_cqli, 1},
           {c_ctri, 1}, {c_eige, 1}});
    const std::string& l = r.listing;
    // The repeated property id is reported with its type name on a second line; the rigid links
    // here are listed as dumy.
    EXPECT_TRUE(r.has(" *error =>double defined pid\npid=       5  dumy\n")) << l;
    // Three equal support entries form three pairs, (1,2), (1,3) and (2,3), so the line appears
    // three times and adds three errors.
    EXPECT_EQ(r.count(" double defined support node=id=       3\n"), 3);
    EXPECT_EQ(r.count(" double defined elem_id=      10\n"), 1);
    EXPECT_EQ(r.count(" double defined node_id=       1\n"), 1);
    EXPECT_EQ(r.count(" double defined node_id=       2\n"), 1);
    // Left and right name the first and second node word of the two-node element; each missing
    // node is its own message and its own error.
    EXPECT_TRUE(r.has(" not found node-id connected to element=          10\n"
                      "  left node-id=          98\n"
                      " not found node-id connected to element=          10\n"
                      "  right node-id=          99\n")) << l;
    EXPECT_TRUE(r.has(" not found node-id connected to element=           4\n"
                      "  node-id=          97\n")) << l;
    // The three-node element stores its third node again as its fourth word, so the missing node
    // 96 is reported twice, under words 3 and 4.
    EXPECT_TRUE(r.has(" not found node-id connected to element=           6\n"
                      "  3=> node-id=      96\n"
                      " not found node-id connected to element=           6\n"
                      "  4=> node-id=      96\n")) << l;
    // (Material type codes: MaterialTypeCodes.) 1 property + 3 supports + 1 element id + 2 node ids + 2 line-element
    // nodes + 1 three-node element node + 2 shell nodes.
    EXPECT_EQ(r.ierr, 12);
    EXPECT_TRUE(r.has(" input error count=          12\n")) << l;
}

// Codes -1, 0, 15, 19, 21, 30 and 31 pass. Each of the six others is listed once with its value
// right-aligned in 12 columns and counted once.
TEST(inpchk, MaterialTypeCodes)
{
    const int32_t codes[] = {-1, 0, 15, 19, 21, 30, 31, -2, 16, 18, 22, 29, 32};
    Sizes s;
    s.nmtab = 13;
    DeckRun r(s);
    // The material table is filled directly and only the end-of-input checks run, with the counts
    // giving how many entries they look at.
    for (int i = 1; i <= 13; ++i) r.t.mtype(i) = codes[i - 1];
    InputCounts c;
    c.nmtab = 13;
    r.run_checks(c);
    EXPECT_EQ(r.ierr, 6);
    for (int32_t bad : {-2, 16, 18, 22, 29, 32})
        EXPECT_EQ(r.count(" illegal material type mtype=" + fld(12, std::to_string(bad)) + "\n"), 1)
            << bad;
}

// Ids 5, 5, 7, 5 give a single error: only an entry and the one before it are compared, so the
// last 5, which follows 7, is not reported. The name in the message follows the type of entry 2,
// the only entry that takes the case's type.
TEST(inpchk, RepeatedPropertyIdOnlyBetweenNeighbours)
{
    struct Case { int32_t ptype; const char* name; };
    for (const Case c : {Case{10, "prop"}, Case{0, "sect"}, Case{2, "scal"}, Case{6, "gap "},
                         Case{21, "tria"}, Case{32, "hsup"}, Case{8, "dumy"}}) {
        SCOPED_TRACE(c.name);
        Sizes s;
        s.nptab = 4;
        DeckRun r(s);
        const int32_t ids[4] = {5, 5, 7, 5};   // 5 twice in a row, then again after 7
        for (int i = 1; i <= 4; ++i) {
            r.t.idpr(i) = ids[i - 1];
            r.t.ipr(1, i) = 1;   // a spring's dof (1 to 6)
            r.t.ipr(5, i) = 1;
        }
        r.t.ipr(5, 2) = c.ptype;
        InputCounts n;
        n.nptab = 4;
        r.run_checks(n);
        EXPECT_EQ(r.ierr, 1);
        EXPECT_TRUE(r.has(std::string(" *error =>double defined pid\npid=       5  ") + c.name + "\n"))
            << r.listing;
    }
}

// With no nodes defined, both node words of the element fail the lookup, one error each.
TEST(inpchk, NoNodesReportsEveryElementNode)
{
    Sizes s;
    s.numel = 1;
    DeckRun r(s);
    r.t.idel(1) = 3;
    r.t.ielnd(1, 1) = 1;
    r.t.ielnd(2, 1) = 2;
    InputCounts n;
    n.numel = 1;
    r.run_checks(n);
    EXPECT_EQ(r.ierr, 2);
}

TEST(inpchk, RepeatsListedOncePerLaterRepeatInEntryOrder)
{
    // Ids with groups of 1 to 4 equal values scattered over the list; the expected lines
    // come from the definition: for each entry i in order, one line per later entry j > i
    // with the same id.
    const std::vector<int32_t> ids = {7, 3, 9, 3, 7, 1, 3, 8, 7, 3, 2, 9, -4, 99999999,
                                      -4, 0, 99999999, 5};
    const int32_t n = static_cast<int32_t>(ids.size());
    Sizes s;
    s.numnp = n;
    s.numel = n;
    s.numspc = n;
    DeckRun r(s);
    std::string want_spc, want_el, want_np;
    int32_t pairs = 0;
    for (int32_t i = 1; i <= n; ++i) {
        r.t.idnp(i) = ids[i - 1];
        r.t.idel(i) = ids[i - 1];
        // Every element points at ids 7 and 5, which are node ids in the list, so no not-found
        // line joins the repeat lines and the listing can be compared whole.
        r.t.ielnd(1, i) = ids[0];
        r.t.ielnd(2, i) = ids[n - 1];
        r.t.ispc(1, i) = ids[i - 1];
        for (int32_t j = i + 1; j <= n; ++j)
            if (ids[i - 1] == ids[j - 1]) {
                const std::string v = fld(8, std::to_string(ids[i - 1]));
                want_spc += " double defined support node=id=" + v + "\n";
                want_el += " double defined elem_id=" + v + "\n";
                want_np += " double defined node_id=" + v + "\n";
                ++pairs;
            }
    }
    InputCounts c;
    c.numnp = n;
    c.numel = n;
    c.numspc = n;
    r.run_checks(c);
    EXPECT_EQ(pairs, 6 + 3 + 1 + 1 + 1);   // 3 four times, 7 three times, 9, -4, 99999999 twice
    // The listing holds the support repeats first, then the element repeats, then the node
    // repeats.
    EXPECT_EQ(r.listing, want_spc + want_el + want_np);
    // Each pair is counted once in each of the three tables.
    EXPECT_EQ(r.ierr, 3 * pairs);
    for (int32_t w = 1; w <= 2 * n; ++w) EXPECT_EQ(r.t.iwk(w), 0) << w;   // scratch left zero
}

// Three nodes need two scratch words each. Cutting the scratch view to five words yields one fatal
// line, one error and no further listing.
TEST(inpchk, ScratchTooShortIsOneCountedError)
{
    Sizes s;
    s.numnp = 3;
    DeckRun r(s);
    r.t.iwk = VecI(r.t.iwk.data(), 5, "iwk");   // 6 words needed
    InputCounts c;
    c.numnp = 3;
    r.run_checks(c);
    EXPECT_EQ(r.ierr, 1);
    EXPECT_EQ(r.listing, "  ** fatal error * iwk momory over **\n");   // list-directed: one blank first
}

TEST(inpchk, SpringDofOutsideOneToSix)
{
    // Types with a dof in word 1 (3, 4, 5, 7, 8, 9, 30 to 33); others are not checked.
    struct Case { int32_t ptype, dof, errors; };
    // Types 33, 4 and 30 carry a dof and fail with 0, 7 and -1. Type 8 accepts 6, the upper end.
    // Types 6 and 10 are not checked, so 0 and 9 pass.
    for (const Case c : {Case{33, 0, 1}, Case{4, 7, 1}, Case{30, -1, 1}, Case{8, 6, 0},
                         Case{6, 0, 0}, Case{10, 9, 0}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.ptype << " dof " << c.dof);
        Sizes s;
        s.nptab = 1;
        DeckRun r(s);
        r.t.idpr(1) = 12;
        r.t.ipr(1, 1) = c.dof;
        r.t.ipr(5, 1) = c.ptype;
        InputCounts n;
        n.nptab = 1;
        r.run_checks(n);
        EXPECT_EQ(r.ierr, c.errors);
        if (c.errors == 1) {
            EXPECT_TRUE(r.has(" ** error spring property id=        12 type=" + fld(4, std::to_string(c.ptype)) +
                              " dof=" + fld(10, std::to_string(c.dof)) + " outside 1 to 6\n"))
                << r.listing;
        }
    }
}
