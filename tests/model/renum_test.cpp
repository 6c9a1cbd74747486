// The renumbering step as a whole: element lists, listing lines, nwktl, idebug(4), the
// storage checks of the graph, and the model left in internal form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/listing_capture.hpp"
#include "model/renum.hpp"
#include "model/vector_view.hpp"

namespace {

using vyx::VecI;
using vyx::test::ListingCapture;
using vyx::test::view_of;

TEST(elmlst, ListsOfEveryFamilyAndInputIndices)
{
    std::vector<int32_t> idnp = {5, 6, 7, 8};
    std::vector<int32_t> ielnd = {6, 5}, impc = {7, 99, 1}, indeq = {8, 5, 1};
    std::vector<int32_t> iqbnd = {5, 6, 7}, ishnd = {5, 6, 7, 7, 0};
    std::vector<int32_t> lfam(5), lptr(5), linc(13, -1), scratch(4);
    vyx::IdIndex nodes;
    nodes.build(view_of(idnp), 4, view_of(scratch));
    vyx::elmlst(4, 1, 1, 1, 1, view_of(ielnd), view_of(iqbnd), view_of(impc), view_of(indeq), view_of(idnp),
                1, view_of(ishnd), view_of(lfam), view_of(lptr), view_of(linc), nodes);
    EXPECT_EQ(lfam, (std::vector<int32_t>{110, 110, 110, 200, 300}));
    EXPECT_EQ(lptr, (std::vector<int32_t>{1, 3, 5, 7, 10}));
    // The unknown MPC slave 99 has no index: 0, passed over by the measures and graph.
    EXPECT_EQ(linc, (std::vector<int32_t>{2, 1, 3, 0, 4, 1, 1, 2, 3, 1, 2, 3, 3}));
    EXPECT_EQ(ielnd, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(iqbnd, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(ishnd, (std::vector<int32_t>{1, 2, 3, 3, 0}));
    EXPECT_EQ(impc, (std::vector<int32_t>{7, 99, 1}));   // constraint ids stay
}

// A chain of 10 nodes, ids 10..100 joined in id order by rods of property 1 (material
// 1), given in the scrambled input order 50 10 100 30 70 20 90 40 80 60.
struct Chain {
    std::vector<int32_t> idnp = {50, 10, 100, 30, 70, 20, 90, 40, 80, 60};
    std::vector<double> coor, xyz = std::vector<double>(30, 0.0);
    std::vector<int32_t> ielnd, ielpr, idel, newnod = std::vector<int32_t>(10, 0);
    std::vector<int32_t> ishnd = {0}, iqbnd = {0}, ispc = {0}, imass = {0}, isec = {0},
                         mpcdof = {0}, impc = {0}, indeq = {0};
    std::vector<double> cmpc = {0}, ipt = {0}, vvec = {0, 0, 1};
    std::vector<int32_t> mstnod = std::vector<int32_t>(10, 0);
    std::vector<int32_t> ipr = {1, 0, 0, 0, 10, 0, 0, 0}, idmt = {1}, idpr = {1};
    std::vector<int32_t> lfam = std::vector<int32_t>(9), lptr = std::vector<int32_t>(9),
                         linc = std::vector<int32_t>(18);
    std::vector<int32_t> iwk = std::vector<int32_t>(200, 0);
    int32_t nwktl = 0, numcel = 0, numns = 0, numgap = 0, numrod = 0, numtrs = 0, nrlink = 0;
    int32_t ierr = 99;

    Chain()
    {
        vyx::modcnt = vyx::Modcnt();
        vyx::modcnt.numnp = 10;
        vyx::modcnt.numel = 9;
        vyx::modcnt.nptab = 1;
        vyx::modcnt.nmtab = 1;
        for (int32_t i = 0; i < 10; ++i) coor.insert(coor.end(), {double(idnp[i]), 0.0, 0.0});
        for (int32_t k = 1; k <= 9; ++k) {
            ielnd.insert(ielnd.end(), {10 * k, 10 * (k + 1)});
            ielpr.insert(ielpr.end(), {1, 0});
            idel.push_back(100 + k);
        }
    }
    void run(int32_t liwk)
    {
        vyx::renum(nwktl, numcel, numns, numgap, numrod, numtrs, nrlink, view_of(ishnd), view_of(ielnd),
                   view_of(iqbnd), view_of(ielpr), view_of(coor), view_of(xyz), view_of(ispc),
                   view_of(imass), view_of(isec), view_of(cmpc), view_of(mpcdof), view_of(impc),
                   view_of(indeq), view_of(mstnod), view_of(ipr), view_of(vvec), view_of(ipt),
                   view_of(idel), view_of(idnp), view_of(idmt), view_of(idpr), view_of(lfam), view_of(lptr),
                   view_of(linc), 18, 9, view_of(newnod), VecI(iwk.data(), liwk), liwk, ierr);
    }
};

// The integer value after the '=' of the listing line that holds text.
long long value_after(ListingCapture& lst, const std::string& text)
{
    for (const std::string& l : lst.lines())
        if (l.find(text) != std::string::npos) return std::stoll(l.substr(l.find(text) + text.size()));
    ADD_FAILURE() << "no line " << text;
    return -1;
}

std::string rtrim(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

TEST(renum, ScrambledChainIsRenumberedAndSetUp)
{
    ListingCapture lst;
    Chain c;
    c.run(200);
    ASSERT_EQ(c.ierr, 0);
    // The chain starts at its end that comes first in input order (id 10, input 2):
    // new number = id / 10.
    EXPECT_EQ(c.newnod, (std::vector<int32_t>{5, 1, 10, 3, 7, 2, 9, 4, 8, 6}));
    // Old profile by hand: f = 1 2 3 4 5 2 3 1 5 1 over input nodes 1..10, so
    // 1+1+1+1+1+5+5+8+5+10 = 38 and band 10; new: 2n - 1 = 19, band 2.
    EXPECT_EQ(value_after(lst, "profile ( old )        ="), 38);
    EXPECT_EQ(value_after(lst, "profile ( new )        ="), 19);
    EXPECT_EQ(value_after(lst, "max band width ( old ) ="), 10);
    EXPECT_EQ(value_after(lst, "max band width ( new ) ="), 2);
    // nwktl = 36 x (19 - 10) + 21 x 10.
    EXPECT_EQ(c.nwktl, 534);
    EXPECT_EQ(value_after(lst, "nwktl="), 534);
    EXPECT_EQ(value_after(lst, "newprf="), 19);
    EXPECT_EQ(value_after(lst, "size of adjancency list..."), 18);
    EXPECT_EQ(value_after(lst, "offset3(element data)  ..."), 18 + 2 + 10);
    // New node table, four (id, new number) pairs a line, in input order.
    const int t = lst.find_exact("  new node id refference table");
    ASSERT_GE(t, 0);
    EXPECT_EQ(rtrim(lst.lines()[t + 1]),
              "      50(      5 )       10(      1 )      100(     10 )       30(      3 )");
    EXPECT_EQ(rtrim(lst.lines()[t + 3]), "      80(      8 )       60(      6 )");
    // Storage checks of the graph: 18 + 18 + 1 + 10 and 18 + 2 + 4 x 10.
    EXPECT_GE(lst.find_exact("           required =         47  available =        200"), 0);
    EXPECT_GE(lst.find_exact("           required =         60  available =        200"), 0);
    // The model in internal form: nodes in id order, element k joins k and k + 1.
    EXPECT_EQ(c.idnp, (std::vector<int32_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    for (int32_t k = 1; k <= 9; ++k) {
        EXPECT_EQ(c.ielnd[2 * k - 2], k);
        EXPECT_EQ(c.ielnd[2 * k - 1], k + 1);
        EXPECT_EQ(c.ielpr[2 * k - 1], k);   // running number among the elastic beams
    }
    EXPECT_EQ(c.coor[3 * 9], 100.0);
    EXPECT_EQ(c.numrod, 9);
}

TEST(renum, DebugSwitchKeepsTheInputOrder)
{
    ListingCapture lst;
    vyx::runctl.idebug(4) = 1;
    Chain c;
    c.run(200);
    ASSERT_EQ(c.ierr, 0);
    EXPECT_EQ(c.newnod, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(value_after(lst, "profile ( old )        ="), 38);
    EXPECT_EQ(value_after(lst, "profile ( new )        ="), 38);
    EXPECT_EQ(value_after(lst, "max band width ( new ) ="), 10);
    EXPECT_EQ(c.nwktl, 36 * 28 + 210);
    const int t = lst.find_exact("  new node id refference table");
    ASSERT_GE(t, 0);
    EXPECT_EQ(rtrim(lst.lines()[t + 1]),
              "      50(      1 )       10(      2 )      100(      3 )       30(      4 )");
    // The graph is still built and its storage checked.
    EXPECT_EQ(lst.count("** sufficient storage in ia()"), 2);
    EXPECT_EQ(c.idnp, (std::vector<int32_t>{50, 10, 100, 30, 70, 20, 90, 40, 80, 60}));
}

TEST(renum, ShortScratchEndsTheStepAtEitherStorageCheck)
{
    struct Case { int32_t liwk; int nsufficient; };
    for (const Case k : {Case{46, 0}, Case{59, 1}, Case{60, 2}}) {
        SCOPED_TRACE(k.liwk);
        ListingCapture lst;
        Chain c;
        c.run(k.liwk);
        EXPECT_EQ(c.ierr, k.nsufficient == 2 ? 0 : -1);
        EXPECT_EQ(lst.count("** sufficient storage in ia()"), k.nsufficient);
        EXPECT_EQ(lst.count("** error 01 ** insufficient storage in ia()"), k.nsufficient < 2);
        EXPECT_EQ(lst.count("profile ( new )"), k.nsufficient == 2);
    }
}

}  // namespace

namespace {

TEST(renum, EmptyModel)
{
    ListingCapture lst;
    vyx::modcnt = vyx::Modcnt();
    std::vector<int32_t> iz = {0};
    std::vector<double> rz = {0};
    std::vector<int32_t> iwk(8);
    int32_t nwktl = -1, numcel = -1, numns = -1, numgap = -1, numrod = -1, numtrs = -1,
            nrlink = -1, ierr = 99;
    const VecI e(iz.data(), 0);
    const vyx::VecR r(rz.data(), 0);
    vyx::renum(nwktl, numcel, numns, numgap, numrod, numtrs, nrlink, e, e, e, e, r, r, e, e,
               e, r, e, e, e, e, e, r, r, e, e, e, e, e, e, e, 0, 0, e, view_of(iwk), 8, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(nwktl, 0);
    EXPECT_EQ(numcel, 0);
    EXPECT_EQ(value_after(lst, "profile ( new )        ="), 0);
    EXPECT_GE(lst.find_exact("  new node id refference table"), 0);
}

}  // namespace
