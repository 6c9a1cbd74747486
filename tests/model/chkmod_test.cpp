// Model checks: every message on a model made to trigger it, and a clean model.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "model/chkmod.hpp"
#include "support/listing_capture.hpp"
#include "model/vector_view.hpp"

namespace {

using vyx::test::ListingCapture;
using vyx::test::view_of;

// Internal nodes 1..6 (ids 11..16): 1 (0,0,0), 2 (1,0,0), 3 (0,0,0) coincident with 1,
// 4 (0,0,2), 5 (0,1,0), 6 (0,2,0). Properties (ids 101..105): 1 rod with (0,0,1), 2 rod
// with a zero vector, 3 rigid link with a zero vector, 4 shell with a zero vector,
// 5 section with (0,1,0).
struct Model {
    int32_t numnp = 6, numel = 4, numqb = 2, nptab = 5, nipw = 8, numndeq = 0, numspc = 0;
    std::vector<double> coor = {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 0};
    std::vector<double> vvec = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    std::vector<int32_t> ipr = std::vector<int32_t>(40, 0);
    std::vector<int32_t> idnp = {11, 12, 13, 14, 15, 16}, idpr = {101, 102, 103, 104, 105};
    std::vector<int32_t> ielnd, iqbnd, ielpr, idel, indeq, ispc;
    std::vector<int32_t> mstnod = std::vector<int32_t>(6, 0);
    int32_t ierr = 99;
    Model()
    {
        const int32_t types[5] = {10, 10, 99, 20, 0};
        for (int32_t p = 0; p < 5; ++p) ipr[8 * p + 4] = types[p];
        // Clean elements: 201 (1-2) and 203 (1-5) with (0,0,1), 202 (5-2), 204 (2-6) a rigid
        // link; 3-node elements 301 (1-2-5) and 302 (2-1-6) of the section 105.
        ielnd = {1, 2, 5, 2, 1, 5, 2, 6};
        ielpr = {1, 0, 1, 0, 1, 0, 3, 0, 5, 0, 5, 0};
        iqbnd = {1, 2, 5, 2, 1, 6};
        idel = {201, 202, 203, 204, 301, 302};
        vvec[5] = 1.0;   // property 2 gets (0, 0, 1) in the clean model
        vvec[8] = 1.0;
        vvec[11] = 1.0;
    }
    void run()
    {
        vyx::chkmod(view_of(ielpr), view_of(ielnd), view_of(iqbnd), view_of(coor), view_of(vvec),
                    view_of(ipr), view_of(idel), view_of(idnp), view_of(idpr), view_of(indeq),
                    view_of(ispc), view_of(mstnod), numnp, numel, numqb, nptab, nipw, numndeq, numspc,
                    ierr);
    }
};

TEST(chkmod, ModelWithoutFaults)
{
    ListingCapture lst;
    Model m;
    m.run();
    EXPECT_EQ(m.ierr, 0);
    EXPECT_TRUE(lst.lines().empty());
}

TEST(chkmod, EveryFaultReportedAndCounted)
{
    ListingCapture lst;
    Model m;
    m.vvec[5] = 0.0;                         // property 102: zero vector (rods use it)
    m.vvec[8] = 0.0;                         // rigid link 103: passes
    m.vvec[11] = 0.0;                        // shell 104: passes
    m.ielnd = {1, 2, 1, 3, 1, 4, 1, 2};      // 201 fine, 202 no length, 203 along z, 204
    m.ielpr = {1, 0, 1, 0, 1, 0, 2, 0,       //   with the zero vector
               5, 0, 1, 0};                  // 302 with the rod property 101
    m.vvec[13] = 0.0;                        // section 105 of 301: (0, 0, 1)
    m.vvec[14] = 1.0;
    m.iqbnd = {1, 4, 5, 1, 3, 5};            // 301 along z, 302 no length
    m.ispc = {2, 111111, 5, 111000};         // node 5 is a rigid-link slave of node 6
    m.numspc = 2;
    m.mstnod[4] = 6;
    m.indeq = {2, 3, 123, 3, 4, 123, 6, 3, 123};   // master of record 2 is slave of 1 and 3
    m.numndeq = 3;
    m.run();
    EXPECT_EQ(m.ierr, 10);
    const auto& l = lst.lines();
    const std::vector<std::string> want = {
        "** error **You must not support Slave node(      15)",
        " You should support Master node(      16)",
        "** error  V-vector amplitude is zero ** pid=     102",
        "  v-vector comp.=  0.0000E+00  0.0000E+00  0.0000E+00",
        " ** error ---no length of element=     202",
        " ** error --the local x axis agrees with V vector of",
        "           element=     203 l_node=      11 r_node=      14",
        "  v-vector comp.=  0.0000E+00  0.0000E+00  0.1000E+01",
        "** error  V-vector amplitude is zero ** element=     204",
        "  v-vector comp.=  0.0000E+00  0.0000E+00  0.0000E+00",
        " ** error --the local x axis agrees with V vector of",
        "           element=     301 l_node=      11 r_node=      14",
        "  v-vector comp.=  0.0000E+00  0.0000E+00  0.1000E+01",
        " ** error --3-node element=     302 has property     101 of type  10, not a section",
        " ** error ---no length of element=     302",
        " Master node(      13 ) can not be redefined as  Slave node(      13",
        " Master node(      13 ) can not be redefined as  Slave node(      13",
    };
    EXPECT_EQ(l, want);
}

TEST(chkmod, ThreeNodeElementWithZeroVectorIsLeftToThePropertyCheck)
{
    ListingCapture lst;
    Model m;
    m.vvec[5] = 0.0;
    m.ipr[8 + 4] = 0;                                  // property 102 made a section
    m.ielpr = {1, 0, 1, 0, 1, 0, 3, 0, 2, 0, 5, 0};   // element 301 uses property 102
    m.iqbnd = {1, 4, 5, 1, 2, 5};                      // along z: not parallel to a zero v
    m.run();
    EXPECT_EQ(m.ierr, 1);                              // the property only
    EXPECT_EQ(lst.count("pid=     102"), 1);
    EXPECT_EQ(lst.count("agrees"), 0);
}

TEST(chkmod, ThreeNodeElementsNeedASectionProperty)
{
    // Every property type but 0 is refused, each 3-node element named once; the line
    // elements of the same properties pass.
    struct Case { int32_t ptype; };
    for (const Case c : {Case{10}, Case{1}, Case{20}, Case{99}, Case{111}}) {
        SCOPED_TRACE(c.ptype);
        ListingCapture lst;
        Model m;
        m.ipr[8 * 4 + 4] = c.ptype;   // property 105 of both 3-node elements
        m.run();
        EXPECT_EQ(m.ierr, 2);
        char l1[100], l2[100];
        std::snprintf(l1, sizeof l1, " ** error --3-node element=     301 has property     105 of type%4d, not a section", c.ptype);
        std::snprintf(l2, sizeof l2, " ** error --3-node element=     302 has property     105 of type%4d, not a section", c.ptype);
        EXPECT_EQ(lst.lines(), (std::vector<std::string>{l1, l2}));
    }
}

TEST(chkmod, LineElementsOnAShellPropertyAreNamed)
{
    // No line routine forms a matrix on a shell property: each such line element is named,
    // a vertical one (along the shell's vector (0, 0, 1)) too, without an axis message.
    for (const int32_t ptype : {20, 21}) {
        SCOPED_TRACE(ptype);
        ListingCapture lst;
        Model m;
        m.ipr[8 * 3 + 4] = ptype;                          // property 104
        m.ielnd = {1, 4, 5, 2, 1, 5, 2, 6};                // 201 along z, 203 along y
        m.ielpr = {4, 0, 1, 0, 4, 0, 3, 0, 5, 0, 5, 0};
        m.run();
        EXPECT_EQ(m.ierr, 2);
        char l1[100], l2[100];
        std::snprintf(l1, sizeof l1, " ** error --line element=       201 has property       104 of type%4d, a shell property", ptype);
        std::snprintf(l2, sizeof l2, " ** error --line element=       203 has property       104 of type%4d, a shell property", ptype);
        EXPECT_EQ(lst.lines(), (std::vector<std::string>{l1, l2}));
    }
}

}  // namespace

TEST(chkmod, OverflowingLengthOrVectorIsNamedAsSuch)
{
    // Node 16 (internal 6) at 1e300: the squared length of elements 204 (a rod here) and
    // 302 overflows; property 102 (used by 202) gets a V vector of 1e300. None of them is
    // reported as an axis along the V vector.
    ListingCapture lst;
    Model m;
    m.coor[16] = 1e300;
    m.ielpr = {1, 0, 2, 0, 1, 0, 1, 0, 5, 0, 5, 0};
    m.vvec[5] = 1e300;
    m.iqbnd = {1, 2, 5, 2, 6, 1};
    m.run();
    EXPECT_EQ(m.ierr, 3);
    const std::vector<std::string> want = {
        "** error  V-vector amplitude overflows ** element=     202",
        "  v-vector comp.=  0.0000E+00  0.0000E+00  0.1000+301",
        " ** error --the member length overflows (coordinates too large) of",
        "           element=     204 l_node=      12 r_node=      16",
        " ** error --the member length overflows (coordinates too large) of",
        "           element=     302 l_node=      12 r_node=      16",
    };
    EXPECT_EQ(lst.lines(), want);
    EXPECT_EQ(lst.count("agrees"), 0);
}

TEST(chkmod, TakeSpringsBeyondTheHistoryRecord)
{
    // Property 101 made a take spring (33); elements 201 and 203 use it as springs
    // 200000 (the last entry of the record) and 200001 (one too many).
    ListingCapture lst;
    Model m;
    m.ipr[4] = 33;
    m.ielpr = {1, 200000, 1, 0, 1, 200001, 3, 0, 5, 0, 5, 0};
    m.run();
    EXPECT_EQ(m.ierr, 1);
    const std::vector<std::string> want = {
        " ** error take spring of element=     203 is spring    200001 beyond the history limit  200000"};
    EXPECT_EQ(lst.lines(), want);
}
