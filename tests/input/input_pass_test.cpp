// Input pass on small scratch decks: one behaviour per deck.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "input/cards.hpp"
#include "input/deck_fixture.hpp"

using namespace vyx;
using namespace vyx::testing_deck;

namespace {
// Most decks end with this card, since a deck without an eige card is itself a counted error.
const std::string eige_kw = "/eige";
const std::string eige_line = i10({4, 0});   // four modes, analysis kind 0
}  // namespace

// The first node line gives 3 nodes and the second 21 (100 to 2100 by 100), 24 in all, in a table
// with room for 25. The element line generates ids 10 to 30 by 10.
TEST(rdinp, NodesGeneratedWithIncrementsAndElementsWithAdvancingNodes)
{
    Sizes s;
    s.numnp = 3 + 22;
    s.numel = 3;
    DeckRun r(s);
    // Nodes 1..3 from x = 0 by dx = 2.5 (y, z fixed); nodes 100.. : ids 100 to 2100 by 100.
    r.run({"/node",
           i10({1, 3, 1}) + rf(15, {0.0, 1.0, 2.0}) + rf(10, {2.5, 0.0, 0.0}),
           i10({100, 2100, 100}) + rf(15, {0.0, 0.0, 0.0}) + rf(10, {0.0, -1.0, 0.5}),
           "/elem",
           i10({10, 30, 10, 7, 1, 2}),
           eige_kw, eige_line},
          {{c_node, 2}, {c_elem, 1}, {c_eige, 1}});
    EXPECT_EQ(r.cnt.numnp, 24);
    EXPECT_EQ(r.cnt.numel, 3);
    // Node k lies at x = 2.5(k - 1), so node 3 is at 5.0; y and z keep their first values because
    // their increments are zero.
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(r.t.idnp(k), k);
        EXPECT_DOUBLE_EQ(r.t.coor(1, k), 2.5 * (k - 1));
        EXPECT_DOUBLE_EQ(r.t.coor(2, k), 1.0);
        EXPECT_DOUBLE_EQ(r.t.coor(3, k), 2.0);
    }
    EXPECT_EQ(r.t.idnp(4), 100);
    EXPECT_EQ(r.t.idnp(24), 2100);
    EXPECT_DOUBLE_EQ(r.t.coor(2, 24), -20.0);   // 20 steps of dy = -1
    EXPECT_DOUBLE_EQ(r.t.coor(3, 24), 10.0);
    EXPECT_EQ(r.t.idnp(25), -7);                // room not used stays as it was
    // Elements 10, 20, 30 with nodes (1, 2), (11, 12), (21, 22), property 7.
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        // The element id and both node words advance by the step 10: element 20 gets nodes 11 and
        // 12, element 30 nodes 21 and 22.
        EXPECT_EQ(r.t.idel(k), 10 * k);
        EXPECT_EQ(r.t.ielpr(1, k), 7);
        EXPECT_EQ(r.t.ielnd(1, k), 1 + 10 * (k - 1));
        EXPECT_EQ(r.t.ielnd(2, k), 2 + 10 * (k - 1));
    }
    // Nodes 11, 12, 21, 22 are not defined: four right/left messages, four errors.
    EXPECT_EQ(r.ierr, 4);
    EXPECT_EQ(r.count(" left node-id="), 2);
    EXPECT_EQ(r.count(" right node-id="), 2);
    EXPECT_TRUE(r.has("input error count="));
    // Keyword echo: first five columns of each keyword line.
    EXPECT_TRUE(r.has(" /node\n"));
    EXPECT_TRUE(r.has(" /elem\n"));
}

// A last id below 1 keeps the item to its first node. The six fixity digits are stored as one
// integer, so 000111 becomes 111.
TEST(rdinp, SupportsWithLastBelowOneAndDigitPacking)
{
    Sizes s;
    s.numnp = 6;
    s.numspc = 4;
    DeckRun r(s);
    r.run({"/node", i10({1, 6, 1}),
           "/supp",
           fld(10, "5") + "111000" + blanks(4) + i10({-3, 0}),   // last below 1: node 5 alone
           fld(10, "1") + "000111" + blanks(4) + i10({3, 1}),    // nodes 1, 2, 3
           eige_kw, eige_line},
          {{c_node, 1}, {c_supp, 2}, {c_eige, 1}});
    EXPECT_EQ(r.ierr, 0) << r.listing;
    ASSERT_EQ(r.cnt.numspc, 4);
    EXPECT_EQ(r.t.ispc(1, 1), 5);
    EXPECT_EQ(r.t.ispc(2, 1), 111000);
    for (int k = 2; k <= 4; ++k) {
        EXPECT_EQ(r.t.ispc(1, k), k - 1);
        EXPECT_EQ(r.t.ispc(2, k), 111);
    }
}

// The quadrilateral line generates elements 1 and 2 with nodes (1,2,6,5) and (2,3,7,6). The
// triangle, element 9, follows in the same shell table with its third node copied into the fourth
// word.
TEST(rdinp, ShellsAdvanceAndTriangleRepeatsThirdNode)
{
    Sizes s;
    s.numnp = 8;
    s.numels = 3;
    DeckRun r(s);
    r.run({"/node", i10({1, 8, 1}),
           "/cqua", i10({1, 2, 1, 3, 1, 2, 6, 5}),
           "/ctri", i10({9, 0, 0, 4, 2, 3, 7}) + i10({99}),   // columns 71-80 not read
           eige_kw, eige_line},
          {{c_node, 1}, {c_cqua, 1}, {c_ctri, 1}, {c_eige, 1}});
    EXPECT_EQ(r.ierr, 0) << r.listing;
    ASSERT_EQ(r.cnt.numels, 3);
    // Each row holds the shell id, the property and the four node words.
    const int expect[3][6] = {{1, 3, 1, 2, 6, 5}, {2, 3, 2, 3, 7, 6}, {9, 4, 2, 3, 7, 7}};
    for (int e = 1; e <= 3; ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(r.t.idsh(e), expect[e - 1][0]);
        EXPECT_EQ(r.t.ishpr(1, e), expect[e - 1][1]);
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(r.t.ishnd(i, e), expect[e - 1][i + 1]);
    }
}

// A cqli line whose third node is 0 gets a middle node generated for each element and appended to
// the node table. Here these are entries 4 and 5, with ids 10000000 plus the entry number.
TEST(rdinp, ThreeNodeElementsGetGeneratedMiddleNodes)
{
    Sizes s;
    s.numnp = 3 + 2;   // three nodes, two generated middle nodes
    s.numqb = 3;
    DeckRun r(s);
    r.run({"/node",
           i10({1, 0, 0}) + rf(15, {0.0, 0.0, 0.0}),
           i10({2, 0, 0}) + rf(15, {2.0, 4.0, 6.0}),
           i10({3, 0, 0}) + rf(15, {4.0, 0.0, 0.0}),
           "/cqli",
           i10({1, 2, 1, 5, 1, 2, 0}),      // elements 1, 2: nodes (1, 2, -), (2, 3, -)
           i10({7, 0, 0, 5, 1, 3, 2}),      // element 7 keeps its third node
           eige_kw, eige_line},
          {{c_node, 3}, {c_cqli, 2}, {c_eige, 1}});
    EXPECT_EQ(r.ierr, 0) << r.listing;
    ASSERT_EQ(r.cnt.numnp, 5);
    ASSERT_EQ(r.cnt.numqb, 3);
    EXPECT_EQ(r.t.idnp(4), 10000004);
    EXPECT_EQ(r.t.idnp(5), 10000005);
    EXPECT_EQ(r.t.iqbnd(3, 1), 10000004);
    EXPECT_EQ(r.t.iqbnd(3, 2), 10000005);
    EXPECT_EQ(r.t.iqbnd(3, 3), 2);
    // Each middle node is the midpoint of the end nodes: (0,0,0) and (2,4,6) give (1,2,3); (2,4,6)
    // and (4,0,0) give (3,2,3).
    const double mid[2][3] = {{1.0, 2.0, 3.0}, {3.0, 2.0, 3.0}};
    for (int k = 0; k < 2; ++k)
        for (int i = 1; i <= 3; ++i) EXPECT_DOUBLE_EQ(r.t.coor(i, 4 + k), mid[k][i - 1]);
}

// Masters 1 to 2 with slaves from 3 take code 13. Its two digits mean two coefficient lines follow
// the item line, and each generated item gets the same rows.
TEST(rdinp, MpcWithTwoDigitCodeAndItsCoefficientLines)
{
    Sizes s;
    s.numnp = 4;
    s.nummpc = 2;
    DeckRun r(s);
    r.run({"/node", i10({1, 4, 1}),
           "/mpc",
           i10({1, 2, 1, 3, 13}),                                  // masters 1, 2; slaves 3, 4
           i10({1}) + rf(10, {0.5, 9.0, 9.0, 9.0, 9.0, 9.0}),       // row code 1: one term
           i10({35}) + rf(10, {-1.5, 2.25, 9.0, 9.0, 9.0, 9.0}),    // row code 35: two terms
           eige_kw, eige_line},
          {{c_node, 1}, {c_mpc, 1}, {c_eige, 1}});
    EXPECT_EQ(r.ierr, 0) << r.listing;
    ASSERT_EQ(r.cnt.nummpc, 2);
    for (int e = 1; e <= 2; ++e) {
        SCOPED_TRACE(e);
        // Master and slave advance together by the step, so item 2 ties master 2 to slave 4.
        EXPECT_EQ(r.t.impc(1, e), e);
        EXPECT_EQ(r.t.impc(2, e), 2 + e);
        EXPECT_EQ(r.t.impc(3, e), 13);
        // The digit count of each row code sets how many coefficients of its line are stored. Code
        // 1 keeps 0.5, code 35 keeps -1.5 and 2.25, and the 9.0 values are dropped.
        EXPECT_EQ(r.t.mpcdof(1, e), 1);
        EXPECT_EQ(r.t.mpcdof(2, e), 35);
        EXPECT_EQ(r.t.mpcdof(3, e), -7);          // rows beyond the code untouched
        // Row i column j at 6(j-1)+i.
        EXPECT_DOUBLE_EQ(r.t.cmpc(1, e), 0.5);    // (1,1)
        EXPECT_DOUBLE_EQ(r.t.cmpc(7, e), -7.0);   // (1,2) not stored
        EXPECT_DOUBLE_EQ(r.t.cmpc(2, e), -1.5);   // (2,1)
        EXPECT_DOUBLE_EQ(r.t.cmpc(8, e), 2.25);   // (2,2)
        EXPECT_DOUBLE_EQ(r.t.cmpc(14, e), -7.0);  // (2,3) not stored
    }
}

// Mass goes on nodes 1 to 3 in directions 123. The damp line asks for ratio 0.05 at 1 Hz and again
// at 10 Hz.
TEST(rdinp, MassAndDampCards)
{
    Sizes s;
    s.numnp = 3;
    s.numms = 3;
    DeckRun r(s);
    r.run({"/node", i10({1, 3, 1}),
           "/mass", i10({1, 3, 1, 123}) + rf(10, {9.8}),
           "/damp", rf(10, {0.05, 1.0, 0.05, 10.0}),
           eige_kw, eige_line},
          {{c_node, 1}, {c_mass, 1}, {c_damp, 1}, {c_eige, 1}});
    EXPECT_EQ(r.ierr, 0) << r.listing;
    ASSERT_EQ(r.cnt.numms, 3);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(r.t.imass(1, k), k);
        EXPECT_EQ(r.t.imass(2, k), 123);
        EXPECT_DOUBLE_EQ(r.t.amass(k), 9.8);
    }
    // Rayleigh damping: ratio alpha/(4 pi f) + beta pi f equals 0.05 at 1 Hz and 10 Hz.
    const double pi = 3.14159265358979;
    // At 1 Hz, 0.571199/(4π) ≈ 0.045455 and 0.00144686π ≈ 0.004545 sum to 0.05; at 10 Hz the two
    // terms swap sizes.
    for (double f : {1.0, 10.0}) EXPECT_NEAR(r.ralpha / (4 * pi * f) + r.rbeta * pi * f, 0.05, 1e-9);
    EXPECT_NEAR(r.ralpha, 0.571199, 1e-6);
    EXPECT_NEAR(r.rbeta, 0.00144686, 1e-8);
}

// Three damp lines that give no constants: nearly equal frequencies, a zero frequency, and values
// so large that the constants are not finite. Each is one error and leaves both constants 0.
TEST(rdinp, DampErrorsLeaveConstantsZero)
{
    struct Case { double f1, f2; const char* msg; };
    for (const Case c : {Case{1.0, 1.005, "** error=>  f1 and f2(hz)=      1.00"},
                         Case{2.0, 0.0, "  **** input error : (damping constant f1or f2 = 0)"},
                         Case{1e300, 2e300, " give a damping constant that is not a finite number"}}) {
        SCOPED_TRACE(c.msg);
        DeckRun r(Sizes{});
        r.run({"/damp", rf(10, {0.05, c.f1, 0.05, c.f2}), eige_kw, eige_line},
              {{c_damp, 1}, {c_eige, 1}});
        EXPECT_EQ(r.ierr, 1);
        EXPECT_TRUE(r.has(c.msg)) << r.listing;
        EXPECT_EQ(r.ralpha, 0.0);
        EXPECT_EQ(r.rbeta, 0.0);
    }
}

// Without the optional cards the pass keeps its defaults: gravity 9.8, no init file, no sets flags
// and no damping. The second value of the eige line, 2, sets kanal.
TEST(rdinp, OneLineCardsAndDefaults)
{
    {
        DeckRun r(Sizes{});
        runctl.idebug(1) = 5;
        runctl.idebug(2) = 6;
        runctl.idebug(4) = 8;
        r.run({eige_kw, i10({3, 2})}, {{c_eige, 1}}, 3);
        EXPECT_EQ(r.ierr, 0) << r.listing;
        EXPECT_DOUBLE_EQ(r.gacc, 9.8);
        EXPECT_EQ(r.kanal, 2);
        EXPECT_EQ(r.initfl, 0);
        EXPECT_EQ(runctl.idebug(1), 5);   // kept without a debu card
        EXPECT_EQ(runctl.idebug(2), 0);   // cleared by the pass
        EXPECT_EQ(runctl.idebug(4), 8);
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(r.isets(i), 0);
        EXPECT_EQ(r.ralpha, 0.0);
        EXPECT_EQ(r.lcase, 0);
        EXPECT_EQ(r.nstep, 0);
    }
    {
        DeckRun r(Sizes{});
        // Each one-line card reads its single data line. The title is padded to 72 columns, the
        // sets digits become six flags, and the init file name is taken from columns 11 to 50 and
        // padded to 40 characters.
        r.run({"/titl", "Portal frame test",
               "/sets", "101000",
               "/grav", rf(10, {9.81}),
               "/debu", i10({1, 2, 3, 4}),
               "/init", blanks(10) + "state.ckp",
               "/ckpo", i10({1}),              // counted only: passed over
               "/xyzw", "anything at all",     // unrecognised card: passed over
               "/eige", i10({2, 1}),
               "   surplus data line"},
              {{c_titl, 1}, {c_sets, 1}, {c_grav, 1}, {c_debu, 1}, {c_init, 1}, {c_ckpo, 1},
               {c_eige, 1}}, 2);
        EXPECT_EQ(r.ierr, 0) << r.listing;
        EXPECT_EQ(r.title, "Portal frame test" + blanks(72 - 17));
        const int sets[6] = {1, 0, 1, 0, 0, 0};
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(r.isets(i), sets[i - 1]);
        EXPECT_DOUBLE_EQ(r.gacc, 9.81);
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(runctl.idebug(i), i);
        EXPECT_EQ(r.finit, "state.ckp" + blanks(31));
        EXPECT_EQ(r.initfl, 1);
        EXPECT_EQ(r.kanal, 1);
        // Counted cards the pass skips and unknown keywords are still echoed by their first five
        // columns.
        EXPECT_TRUE(r.has(" /ckpo\n"));
        EXPECT_TRUE(r.has(" /xyzw\n"));
        EXPECT_TRUE(r.has("    su\n"));   // a line beyond the card's items: 5 columns echoed
    }
}

// An absent eige card and a mode count below one are each one error, with different messages.
TEST(rdinp, MissingOrEmptyEigeCard)
{
    {
        DeckRun r(Sizes{});
        r.run({"/grav", rf(10, {9.8})}, {{c_grav, 1}}, 0);
        EXPECT_EQ(r.ierr, 1);
        EXPECT_TRUE(r.has(" ** error >>eigen card not found \n")) << r.listing;
        EXPECT_TRUE(r.has(" input error count=           1\n")) << r.listing;
    }
    // Fewer than one mode asked for.
    for (int32_t modes : {0, -3}) {
        SCOPED_TRACE(modes);
        DeckRun r(Sizes{});
        r.run({"/eige", i10({modes, 0})}, {{c_eige, 1}}, modes);
        EXPECT_EQ(r.ierr, 1);
        EXPECT_TRUE(r.has("eige card: number of modes must be 1 or more")) << r.listing;
        EXPECT_FALSE(r.has("eigen card not found"));
    }
}

// Each deck carries one code its card refuses: a fixity digit of 2, a dof digit of 7 or 8, a code
// of seven digits, or a mass code of 0. Each gives one error naming the item id and the code.
TEST(rdinp, FaultyDigitCodesAreCountedErrors)
{
    struct Case { const char* what; std::vector<std::string> deck; std::map<int32_t, int32_t> nc;
                  Sizes s; const char* msg; };
    Sizes sn;
    sn.numnp = 2;
    Sizes ss = sn; ss.numspc = 1;
    Sizes sq = sn; sq.numndeq = 1;
    Sizes sm = sn; sm.nummpc = 1;
    Sizes sa = sn; sa.numms = 1;
    const std::string nodes = i10({1, 2, 1});
    const std::string coef = rf(10, {1.0, 1.0, 1.0, 1.0, 1.0, 1.0});
    const std::vector<Case> cases = {
        {"fixity digit 2", {"/node", nodes, "/supp", fld(10, "1") + "120000"},
         {{c_node, 1}, {c_supp, 1}}, ss, "supp card id=         1 fixity digits 120000"},
        {"ndeq digit 7", {"/node", nodes, "/ndeq", i10({1, 0, 0, 2, 17})},
         {{c_node, 1}, {c_ndeq, 1}}, sq, "ndeq card id=         1 invalid dof code=          17"},
        {"ndeq seven digits", {"/node", nodes, "/ndeq", i10({1, 0, 0, 2, 1234561})},
         {{c_node, 1}, {c_ndeq, 1}}, sq, "invalid dof code=     1234561"},
        {"mpc row code 7", {"/node", nodes, "/mpc", i10({1, 0, 0, 2, 1}), i10({7}) + coef},
         {{c_node, 1}, {c_mpc, 1}}, sm, "mpc card id=         1 invalid dof code=           7"},
        {"mass code 0", {"/node", nodes, "/mass", i10({1, 0, 0, 0}) + rf(10, {1.0})},
         {{c_node, 1}, {c_mass, 1}}, sa, "mass card id=         1 invalid dof code=           0"},
        {"mass digit 8", {"/node", nodes, "/mass", i10({2, 0, 0, 18}) + rf(10, {1.0})},
         {{c_node, 1}, {c_mass, 1}}, sa, "mass card id=         2 invalid dof code=          18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeckRun r(c.s);
        std::vector<std::string> deck = c.deck;
        deck.push_back(eige_kw);
        deck.push_back(eige_line);
        std::map<int32_t, int32_t> nc = c.nc;
        // The eige card is added to every deck and to the counts, so the faulty code is the only
        // error left.
        nc[c_eige] = 1;
        r.run(deck, nc);
        EXPECT_EQ(r.ierr, 1) << r.listing;
        EXPECT_TRUE(r.has(c.msg)) << r.listing;
    }
}

TEST(rdinp, MpcWithSevenDigitCodeReadsAllItsLines)
{
    // The counting pass took seven coefficient lines: all are read, none is stored, and the
    // next card is still found.
    Sizes s;
    s.numnp = 2;
    s.nummpc = 1;
    DeckRun r(s);
    std::vector<std::string> deck = {"/node", i10({1, 2, 1}), "/mpc", i10({1, 0, 0, 2, 1234561})};
    // Seven coefficient lines follow, one per digit of the code, as the counting pass counted
    // them.
    for (int i = 0; i < 7; ++i) deck.push_back(i10({1}) + rf(10, {1.0}));
    deck.push_back("/grav");
    deck.push_back(rf(10, {3.5}));
    deck.push_back(eige_kw);
    deck.push_back(eige_line);
    r.run(deck, {{c_node, 1}, {c_mpc, 1}, {c_grav, 1}, {c_eige, 1}});
    EXPECT_EQ(r.ierr, 1) << r.listing;
    EXPECT_EQ(r.cnt.nummpc, 0);
    // The grav value being read shows the reader stayed in step after the refused item.
    EXPECT_DOUBLE_EQ(r.gacc, 3.5);
}

TEST(rdinp, RefusedConstraintItemsLeaveTheLaterItemsRead)
{
    // Each refused item is listed and counted, stores nothing and leaves the running count;
    // its lines are all read (an mpc item its coefficient lines, beyond six too), and the
    // items after it are read and stored as they stand. A sound item comes last.
    struct Case {
        const char* what;
        std::vector<std::string> lines;   // after "/node" 1..2
        int32_t card, items;
        Sizes s;
        int32_t nerr;
        std::function<void(const DeckRun&)> check;
    };
    Sizes sq, sm, sa, sr;
    sq.numndeq = 2;   // room for the two nodes of the item past the range
    sm.nummpc = 2;
    sa.numms = 2;
    sr.nptab = 1;
    const std::string row1 = i10({1}) + rf(10, {0.5});
    // Item code refused: ten digits, ten coefficient lines.
    std::vector<std::string> mpc = {"/mpc", i10({1, 0, 0, 2, 1234561234})};
    for (int i = 0; i < 10; ++i) mpc.push_back(row1);
    // Item 2, with row code 7, is refused. Item 3's slave starts at the largest int32 value, past
    // the range. Item 4 runs from 5 down to 3 and gives no entry. Item 5 is sound.
    for (const std::string& l : {i10({1, 0, 0, 2, 1}), i10({7}) + rf(10, {1.0}),          // row code 7
                                 i10({1, 2, 1, 2147483647, 1}), row1,                    // slave past the range
                                 i10({5, 3, 1, 2, 1}), row1,                             // no entry
                                 i10({1, 0, 0, 2, 1}), i10({1}) + rf(10, {0.25})})       // sound
        mpc.push_back(l);
    const std::vector<Case> cases = {
        {"ndeq: dof code, slave past the range, no entry",
         {"/ndeq", i10({1, 0, 0, 2, 17}), i10({1, 2, 1, 2147483647, 1}), i10({5, 3, 1, 2, 1}),
          i10({1, 0, 0, 2, 123})},
         c_ndeq, 4, sq, 3,
         [](const DeckRun& r) {
             ASSERT_EQ(r.cnt.numndeq, 1);
             EXPECT_EQ(r.t.indeq(1, 1), 1);
             EXPECT_EQ(r.t.indeq(2, 1), 2);
             EXPECT_EQ(r.t.indeq(3, 1), 123);
             EXPECT_EQ(r.t.indeq(1, 2), -7);   // nothing stored past the count
         }},
        {"mpc: item code, row code, slave past the range, no entry", mpc, c_mpc, 5, sm, 4,
         [](const DeckRun& r) {
             ASSERT_EQ(r.cnt.nummpc, 1);
             EXPECT_EQ(r.t.impc(1, 1), 1);
             EXPECT_EQ(r.t.impc(2, 1), 2);
             EXPECT_EQ(r.t.impc(3, 1), 1);
             EXPECT_EQ(r.t.mpcdof(1, 1), 1);
             EXPECT_DOUBLE_EQ(r.t.cmpc(1, 1), 0.25);
             EXPECT_EQ(r.t.impc(1, 2), -7);
         }},
        {"mass: dof code, no entry",
         {"/mass", i10({1, 0, 0, 0}) + rf(10, {1.0}), i10({5, 3, 1, 1}) + rf(10, {1.0}),
          i10({1, 2, 1, 123}) + rf(10, {9.8})},
         c_mass, 3, sa, 2,
         [](const DeckRun& r) {
             ASSERT_EQ(r.cnt.numms, 2);
             for (int k = 1; k <= 2; ++k) {
                 EXPECT_EQ(r.t.imass(1, k), k);
                 EXPECT_EQ(r.t.imass(2, k), 123);
                 EXPECT_DOUBLE_EQ(r.t.amass(k), 9.8);
             }
         }},
        {"rigi: room for one link, each later one refused", {"/rigi", i10({40, 1}), i10({41, 2}), i10({42, 1})},
         c_rigi, 3, sr, 2,
         [](const DeckRun& r) {
             // The rigi table has room for one link, so the first is stored and the two after it
             // are refused.
             ASSERT_EQ(r.cnt.nptab, 1);
             EXPECT_EQ(r.t.idpr(1), 40);
             EXPECT_EQ(r.t.ipr(1, 1), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sizes s = c.s;
        s.numnp = 2;
        DeckRun r(s);
        std::vector<std::string> deck = {"/node", i10({1, 2, 1})};
        deck.insert(deck.end(), c.lines.begin(), c.lines.end());
        deck.push_back(eige_kw);
        deck.push_back(eige_line);
        r.run(deck, {{c_node, 1}, {c.card, c.items}, {c_eige, 1}});
        EXPECT_EQ(r.ierr, c.nerr) << r.listing;
        // No items-counted mismatch appears: every line of every refused item was read, so the
        // items read match the count given.
        EXPECT_FALSE(r.has("items read")) << r.listing;
        c.check(r);
    }
}

// Lines whose first id lies above the last (5 to 3, and 9 to 1) generate nothing. The error names
// the card, and no table receives an entry.
TEST(rdinp, GenerationWithoutEntriesIsCounted)
{
    struct Case { const char* card; std::string line; int32_t code; };
    for (const Case& c : {Case{"node", i10({5, 3, 1}), c_node}, Case{"elem", i10({5, 3, 1, 1, 1, 2}), c_elem},
                          Case{"cqua", i10({9, 1, 2, 1, 1, 1, 1, 1}), c_cqua}}) {
        SCOPED_TRACE(c.card);
        Sizes s;
        s.numnp = 1;
        s.numel = 1;
        s.numels = 1;
        DeckRun r(s);
        r.run({"/" + std::string(c.card), c.line, eige_kw, eige_line}, {{c.code, 1}, {c_eige, 1}});
        EXPECT_TRUE(r.has(std::string(" ** error => ") + c.card + " card first=")) << r.listing;
        EXPECT_TRUE(r.has("generates no entry"));
        EXPECT_EQ(r.cnt.numnp + r.cnt.numel + r.cnt.numels, 0);
        EXPECT_GE(r.ierr, 1);
    }
}

// A rigi line gives a link id and a node, stored as a property entry with the node in word 1 and
// 99 in word 5. The ndeq line ties nodes 1 to 3 to slaves 4 to 6.
TEST(rdinp, RigidLinksAndNodeEqualisation)
{
    Sizes s;
    s.numnp = 6;
    s.nptab = 2;
    s.numndeq = 3;
    DeckRun r(s);
    r.run({"/node", i10({1, 6, 1}),
           "/rigi", i10({40, 3}), i10({41, 6}),
           "/ndeq", i10({1, 3, 1, 4}),              // code blank: all six
           eige_kw, eige_line},
          {{c_node, 1}, {c_rigi, 2}, {c_ndeq, 1}, {c_eige, 1}});
    EXPECT_EQ(r.ierr, 0) << r.listing;
    ASSERT_EQ(r.cnt.nptab, 2);
    EXPECT_EQ(r.t.idpr(1), 40);
    EXPECT_EQ(r.t.ipr(1, 1), 3);
    EXPECT_EQ(r.t.ipr(5, 1), 99);
    EXPECT_EQ(r.t.idpr(2), 41);
    EXPECT_EQ(r.t.ipr(1, 2), 6);
    EXPECT_EQ(r.t.ipr(5, 2), 99);
    EXPECT_EQ(r.t.ipr(2, 1), -7);   // other words untouched
    ASSERT_EQ(r.cnt.numndeq, 3);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(r.t.indeq(1, k), k);
        EXPECT_EQ(r.t.indeq(2, k), 3 + k);
        EXPECT_EQ(r.t.indeq(3, k), 123456);
    }
}

TEST(rdinp, MoreEntriesThanTheTableHoldsAreRejected)
{
    // Room for two nodes: an item generating three is refused, not written past the table.
    Sizes s;
    s.numnp = 2;
    DeckRun r(s);
    r.run({"/node", i10({1, 3, 1}), eige_kw, eige_line}, {{c_node, 1}, {c_eige, 1}});
    EXPECT_EQ(r.ierr, 1);
    EXPECT_TRUE(r.has(" ** error => node card first=         1 generates more entries than counted, room for         2"))
        << r.listing;
    // The whole item is refused and none of its nodes is stored, so the count stays 0.
    EXPECT_EQ(r.cnt.numnp, 0);
}

// A blank mpc code stands for all six dofs, 123456, so six row lines follow. Each row code is one
// digit, so only the first coefficient of each row is kept.
TEST(rdinp, MpcWithBlankCodeTakesSixRows)
{
    Sizes s;
    s.numnp = 2;
    s.nummpc = 1;
    DeckRun r(s);
    std::vector<std::string> deck = {"/node", i10({1, 2, 1}), "/mpc", i10({1, 0, 0, 2})};
    for (int i = 1; i <= 6; ++i) deck.push_back(i10({i}) + rf(10, {0.5 * i, 9.0}));
    deck.push_back(eige_kw);
    deck.push_back(eige_line);
    r.run(deck, {{c_node, 1}, {c_mpc, 1}, {c_eige, 1}});
    EXPECT_EQ(r.ierr, 0) << r.listing;
    ASSERT_EQ(r.cnt.nummpc, 1);
    EXPECT_EQ(r.t.impc(3, 1), 123456);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(r.t.mpcdof(i, 1), i);
        EXPECT_DOUBLE_EQ(r.t.cmpc(i, 1), 0.5 * i);    // (i, 1)
        EXPECT_DOUBLE_EQ(r.t.cmpc(6 + i, 1), -7.0);   // (i, 2): one-digit row code keeps one
    }
}

TEST(rdinp, EachKeywordStandsOnce)
{
    // The counting pass counted the first block of each card only: the second blocks are
    // counted errors naming the card, and their lines are not read.
    Sizes s;
    s.numnp = 2;
    DeckRun r(s);
    r.run({"/node", i10({1, 2, 1}),
           "/grav", rf(10, {9.81}),
           "/node", i10({5, 6, 1}),
           "/grav", rf(10, {3.0}),
           eige_kw, eige_line},
          {{c_node, 1}, {c_grav, 1}, {c_eige, 1}});
    // The two errors are one per repeated keyword block.
    EXPECT_EQ(r.ierr, 2) << r.listing;
    EXPECT_TRUE(r.has(" ** error => node card stands again: each keyword stands once, this block is not read\n"))
        << r.listing;
    EXPECT_TRUE(r.has(" ** error => grav card stands again: each keyword stands once, this block is not read\n"));
    ASSERT_EQ(r.cnt.numnp, 2);
    // Only the first node block is stored: ids 5 and 6 of the second block never enter the table.
    EXPECT_EQ(r.t.idnp(1), 1);
    EXPECT_EQ(r.t.idnp(2), 2);
    EXPECT_DOUBLE_EQ(r.gacc, 9.81);
    EXPECT_FALSE(r.has("more entries than counted"));
}

TEST(rdinp, EveryCardReadAsCounted)
{
    // A one-line card directly before a keyword line takes that line as its data: the card
    // it belongs to is then counted and not read. The ncard of each case is what the
    // counting pass gives for the deck.
    struct Case {
        const char* what;
        std::vector<std::string> deck;
        std::map<int32_t, int32_t> nc;
        Sizes s;
        std::vector<std::string> msgs;   // listing lines expected, in this order
    };
    Sizes sn;
    sn.numnp = 2;
    Sizes se;
    se.numel = 1;
    const std::string titl_msg =
        " ** error => titl card has no data line: the keyword line after it was read as its data";
    const std::vector<Case> cases = {
        {"titl before /node", {"/titl", "/node", i10({1, 2, 1})}, {{c_node, 1}}, sn,
         {titl_msg, " ** error => node card: items counted=         1, items read=         0"}},
        {"init before /elem",
         {"/init", "/elem", i10({1, 0, 0, 1, 1, 2})}, {{c_elem, 1}}, se,
         {" ** error => elem card: items counted=         1, items read=         0",
          " ** error => init card has no data line: the keyword line after it was read as its data"}},
        {"titl before /node, and a second /node block",
         {"/titl", "/node", i10({1, 2, 1}), "/node", i10({7, 0, 0})}, {{c_node, 1}}, sn,
         {" ** error => node card stands again: each keyword stands once, this block is not read", titl_msg,
          " ** error => node card: items counted=         1, items read=         0"}},
        {"titl before /grav",
         {"/titl", "/grav", rf(10, {3.0})}, {{c_grav, 1}}, sn,
         {titl_msg, " ** error => grav card: items counted=         1, items read=         0"}},
        {"init before /node, and a second /node block",
         {"/init", "/node", i10({1, 2, 1}), "/node", i10({7, 0, 0})}, {{c_node, 1}}, sn,
         {" ** error => node card stands again: each keyword stands once, this block is not read",
          " ** error => node card: items counted=         1, items read=         0",
          " ** error => init card has no data line: the keyword line after it was read as its data"}},
        {"titl before /ckpo, which this pass does not read", {"/titl", "/ckpo", "x"},
         {{c_ckpo, 1}}, sn, {}},
        {"titl as the last line, without data", {"/titl"}, {}, sn, {}},
        {"ckpo and rest are counted and not read", {"/ckpo", "x", "/rest", "y"},
         {{c_ckpo, 1}, {c_rest, 1}}, sn, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeckRun r(c.s);
        // The eige card goes first, so no case's trailing one-line card can take its keyword line
        // as data.
        std::vector<std::string> deck = {eige_kw, eige_line};
        deck.insert(deck.end(), c.deck.begin(), c.deck.end());
        std::map<int32_t, int32_t> nc = c.nc;
        nc[c_eige] = 1;
        r.run(deck, nc);
        // Each expected message is one counted error, and cases with no messages must run without
        // errors.
        EXPECT_EQ(r.ierr, static_cast<int32_t>(c.msgs.size())) << r.listing;
        size_t at = 0;
        for (const std::string& m : c.msgs) {
            // Each search starts from the last match, so the messages must appear in the listed
            // order.
            const size_t p = r.listing.find(m + "\n", at);
            EXPECT_NE(p, std::string::npos) << m << "\n" << r.listing;
            if (p != std::string::npos) at = p;
        }
        // None of the cases stores a node or an element, whether its lines were swallowed as data
        // or left unread.
        EXPECT_EQ(r.cnt.numnp + r.cnt.numel, 0);
    }
}

TEST(rdinp, OneLineCardTakesALineThatBeginsWithSlash)
{
    // A title or an init line that begins with "/" names no card of the pass: it is the
    // card's data (the counting pass counted no data line under either card).
    Sizes sn;
    sn.numnp = 2;
    DeckRun r(sn);
    r.run({"/titl", "/ frame model", "/node", i10({1, 2, 1}), "/init", "/data/run1.ckp",
           eige_kw, eige_line},
          {{c_node, 1}, {c_eige, 1}});
    EXPECT_EQ(r.ierr, 0) << r.listing;
    EXPECT_EQ(r.title, "/ frame model" + std::string(59, ' '));
    // The first ten characters of the path, /data/run1, fill columns 1 to 10, leaving .ckp and 36
    // blanks.
    EXPECT_EQ(r.finit, ".ckp" + std::string(36, ' '));   // columns 11 to 50
    EXPECT_EQ(r.initfl, 1);
    EXPECT_EQ(r.cnt.numnp, 2);
    EXPECT_FALSE(r.has("error")) << r.listing;
}

TEST(rdinp, BlankStepOfTheOtherGenerationCardsMeansOne)
{
    // node, supp, ndeq, mpc and mass generation lines with their step blank: ids, slave
    // nodes and coordinates advance as with step 1.
    Sizes s;
    s.numnp = 4;
    s.numspc = 2;
    s.numndeq = 2;
    s.nummpc = 2;
    s.numms = 3;
    DeckRun r(s);
    // The node step field is blank with x increment 1, so nodes 1 to 4 lie at x = 0, 1, 2, 3. The
    // ndeq and mpc items start their slaves at 3, giving slaves 3 and 4.
    r.run({"/node", i10({1, 4}) + blanks(10) + rf(15, {0.0, 0.5, 0.0}) + rf(10, {1.0, 0.0, 0.0}),
           "/supp", fld(10, "1") + "111111" + blanks(4) + i10({2}),
           "/ndeq", i10({1, 2}) + blanks(10) + i10({3, 123}),
           "/mpc", i10({1, 2}) + blanks(10) + i10({3, 1}), i10({1}) + rf(10, {1.0}),
           "/mass", i10({1, 3}) + blanks(10) + i10({123}) + rf(10, {9.8}),
           eige_kw, eige_line},
          {{c_node, 1}, {c_supp, 1}, {c_ndeq, 1}, {c_mpc, 1}, {c_mass, 1}, {c_eige, 1}});
    EXPECT_EQ(r.ierr, 0) << r.listing;
    ASSERT_EQ(r.cnt.numnp, 4);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(r.t.idnp(k), k);
        EXPECT_DOUBLE_EQ(r.t.coor(1, k), k - 1.0);
        EXPECT_DOUBLE_EQ(r.t.coor(2, k), 0.5);
    }
    ASSERT_EQ(r.cnt.numspc, 2);
    ASSERT_EQ(r.cnt.numndeq, 2);
    ASSERT_EQ(r.cnt.nummpc, 2);
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(r.t.ispc(1, k), k);
        EXPECT_EQ(r.t.indeq(1, k), k);
        EXPECT_EQ(r.t.indeq(2, k), 2 + k);
        EXPECT_EQ(r.t.impc(1, k), k);
        EXPECT_EQ(r.t.impc(2, k), 2 + k);
    }
    ASSERT_EQ(r.cnt.numms, 3);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(r.t.imass(1, k), k);
}
