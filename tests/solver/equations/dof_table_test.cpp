// Degree-of-freedom codes and equation numbers (freedf, idtabl, ifpre) and the stiffness
// extension flags (jsflag, setjsf), on small hand-built models worked by hand.
#include <gtest/gtest.h>

#include "solver/equations/equations.hpp"
#include "solver/eq_model.hpp"

namespace vyx::test {
namespace {

void expect_nid(const EqModel& m, const std::vector<std::vector<int32_t>>& want)
{
    for (int32_t n = 1; n <= m.numnp; ++n)
        for (int32_t d = 1; d <= 6; ++d) {
            SCOPED_TRACE(testing::Message() << "node " << n << " dof " << d);
            EXPECT_EQ(m.eq(d, n), want[n - 1][d - 1]);
        }
}

TEST(ifpre, SupportsTrussNodesAndLooseNodes)
{
    Listing lst;
    EqModel m;
    for (int32_t i = 0; i < 4; ++i) m.node(i, 0, 0);
    const int32_t beam = m.prop(10), truss = m.prop(11);
    m.line(1, 2, beam);
    m.line(2, 3, truss);
    m.support(1, 111111);
    m.support(4, 110111);   // a loose node: the 0 digit frees dof 3
    m.support(3, 101010);   // frees 2, 4, 6 of a truss-only node, restrains 1, 3, 5
    m.number();
    EXPECT_EQ(m.neqns, 10);
    expect_nid(m, {{11, 12, 13, 14, 15, 16},
                   {1, 2, 3, 4, 5, 6},
                   {17, 7, 18, 8, 19, 9},
                   {20, 21, 10, 22, 23, 24}});
    EXPECT_NE(lst.text().find(" neqns=        10\r\n"), std::string::npos);
}

TEST(ifpre, TrussOnlyNodeKeepsRotationsRestrained)
{
    Listing lst;
    EqModel m;
    m.node(0, 0, 0);
    m.node(1, 0, 0);
    m.line(1, 2, m.prop(111));
    m.number();
    EXPECT_EQ(m.neqns, 6);
    expect_nid(m, {{1, 2, 3, 7, 8, 9}, {4, 5, 6, 10, 11, 12}});
}

TEST(ifpre, RigidLinkMpcEqualisationAndSetsFlag)
{
    Listing lst;
    EqModel m;
    for (int32_t i = 0; i < 5; ++i) m.node(i, 1, 0);
    const int32_t beam = m.prop(10), rigid = m.prop(99);
    m.line(1, 2, beam);
    m.line(2, 3, rigid);
    m.line(1, 4, beam);
    m.mstnod[2] = 2;                                      // node 3 follows node 2
    m.mpc(1, 4, 35, std::vector<double>(36, 0.0));        // dofs 3 and 5 of node 4
    m.equal(2, 5, 12);                                    // dofs 1 and 2 of node 5
    m.support(1, 1000);                                   // dof 3 of node 1
    m.isets[5] = 1;                                       // dof 6 everywhere
    m.number();
    EXPECT_EQ(m.neqns, 15);
    expect_nid(m, {{1, 2, 16, 3, 4, 17},
                   {5, 6, 7, 8, 9, 18},
                   {-5, -6, -7, -8, -9, 19},
                   {10, 11, -16, 12, -4, 20},
                   {-5, -6, 13, 14, 15, 21}});
    m.layout();
    // Only element 3 has an MPC slave (its node 2) keeping own numbers: 1 + 10 x 2.
    EXPECT_EQ(m.jsinf, (std::vector<int32_t>{0, 0, 21}));
}

TEST(ifpre, DebugTableOfTheNumbers)
{
    Listing lst;
    EqModel m;
    m.node(0, 0, 0);
    m.node(1, 0, 0);
    m.line(1, 2, m.prop(11));
    runctl.idebug(1) = 1;
    m.number();
    const std::string t = lst.text();
    EXPECT_NE(t.find("     nid (   ) no. of unknowns (ifpre)\r\n"
                     "       101(       1)         1       2       3       7       8       9\r\n"
                     "       102(       2)         4       5       6      10      11      12\r\n"),
              std::string::npos);
}

TEST(ifpre, NoFreeDofNumbersEverythingAboveZero)
{
    Listing lst;
    EqModel m;
    m.node(0, 0, 0);
    m.node(1, 0, 0);
    m.line(1, 2, m.prop(10));
    m.isets = {1, 1, 1, 1, 1, 1};
    m.number();
    EXPECT_EQ(m.neqns, 0);
    expect_nid(m, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
}

// One element of each family; node 3 an MPC slave keeping own numbers, node 5 one whose
// dofs are all slave codes. Flags: line 1-3: 21; 3-node 1-2-3 (3 in third place): 41;
// shell 3-4-5-1: 11 (node 5 has no own number).
TEST(setjsf, FlagsOfTheThreeFamilies)
{
    Listing lst;
    EqModel m;
    for (int32_t i = 0; i < 5; ++i) m.node(i, i % 2, 0);
    m.line(1, 3, m.prop(10));
    m.qb(1, 2, 3, m.prop(0));
    m.shell(3, 4, 5, 1, m.prop(20));
    std::vector<double> g(36, 0.0);
    g[0] = 1.0;
    m.mpc(2, 3, 1, g);
    m.mpc(4, 5, 123456, std::vector<double>(36, 0.0));
    m.number();
    m.layout();
    EXPECT_EQ(m.jsinf, (std::vector<int32_t>{21, 41, 11}));
    // The 3-node location array: six nid entries of each node in element order.
    for (int32_t k = 1; k <= 3; ++k)
        for (int32_t d = 1; d <= 6; ++d) EXPECT_EQ(m.leqqb[6 * (k - 1) + d - 1], m.eq(d, k));
    EXPECT_EQ(m.eq(1, 3), -m.eq(1, 2));
}

TEST(idtabl, DigitsOfSupportAndConstraintCodes)
{
    struct Case { int32_t kfix, code; std::vector<int32_t> want; };
    // Node 1 is the master (all free), node 2 gets a support, then the MPC code.
    const Case cases[] = {
        {101010, 0, {1, 0, 1, 0, 1, 0}},
        {20000, 0, {0, 1, 0, 0, 0, 0}},          // digit 2 read as restrained
        {1111111, 0, {1, 1, 1, 1, 1, 1}},        // seventh digit ignored
        {0, 35, {0, 0, -1, 0, -1, 0}},
        {0, 907, {0, 0, 0, 0, 0, 0}},            // digits 0, 7, 9 name nothing
        {0, 1234567, {0, -1, -1, -1, -1, -1}},   // six digits from the right at most
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kfix=" << c.kfix << " code=" << c.code);
        std::vector<int32_t> nid(12, 0), isets(6, 0), ispc = {2, c.kfix}, impc = {1, 2, c.code};
        std::vector<int32_t> indeq, mstnod = {0, -1};
        idtabl(vi(nid), 2, 1, 1, 0, vi(isets), vi(ispc), vi(impc), vi(indeq), vi(mstnod));
        EXPECT_EQ(std::vector<int32_t>(nid.begin() + 6, nid.end()), c.want);
        EXPECT_EQ(std::vector<int32_t>(nid.begin(), nid.begin() + 6), std::vector<int32_t>(6, 0));
    }
}

TEST(jsflag, CountAndMaskOfMpcSlavesWithOwnNumbers)
{
    // mstnod: node 1 independent, 2 and 3 MPC slaves (entries 1, 2), 4 equalisation slave
    // (entry 3 > nummpc = 2), 5 rigid-link slave.
    std::vector<int32_t> mstnod = {0, -1, -2, -3, 1};
    std::vector<int32_t> own(6, 4), slaved(6, -4), mixed = {-4, -4, -4, 7, 8, 9};
    auto flag_of = [&](std::vector<int32_t> nodes, std::vector<std::vector<int32_t>> locs) {
        std::vector<int32_t> loc;
        for (auto& l : locs) loc.insert(loc.end(), l.begin(), l.end());
        int32_t f = -1;
        jsflag(f, vi(mstnod), vi(loc), vi(nodes), 5, static_cast<int32_t>(nodes.size()), 2);
        return f;
    };
    EXPECT_EQ(flag_of({2, 3}, {mixed, own}), 32);         // both nodes marked
    EXPECT_EQ(flag_of({1, 3}, {own, mixed}), 21);         // second node
    EXPECT_EQ(flag_of({2, 1}, {slaved, own}), 0);         // slave without own numbers
    EXPECT_EQ(flag_of({4, 5, 1}, {own, own, own}), 0);    // equalisation, rigid link
    EXPECT_EQ(flag_of({1, 1, 1, 2}, {own, own, own, mixed}), 81);   // fourth node
    int32_t f = -1;
    std::vector<int32_t> none;
    jsflag(f, vi(mstnod), vi(none), vi(none), 5, 0, 2);
    EXPECT_EQ(f, 0);
}

}  // namespace

TEST(idtab0, SupportDigitsThenGlobalFlags)
{
    int32_t id[18];
    for (int32_t& w : id) w = 7;
    int32_t spc[6] = {2, 101010, 3, 1, 9, 111111};   // node 9 does not exist: passed over
    int32_t sets[6] = {0, 0, 1, 0, 0, 0};
    idtab0(MatI(id, 6, 3), 3, 3, VecI(sets, 6), MatI(spc, 2, 3));
    const int32_t expect[18] = {0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 1};
    for (int32_t i = 0; i < 18; ++i) EXPECT_EQ(id[i], expect[i]) << "word " << i + 1;
}

}  // namespace vyx::test
