// Internal numbering: every element family, rigid groups, constraint slaves, failed
// look-ups with their messages, master-is-slave faults; masnid and digcod.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/listing_capture.hpp"
#include "model/setup0.hpp"
#include "model/vector_view.hpp"

namespace {

using vyx::VecI;
using vyx::VecR;
using vyx::test::ListingCapture;
using vyx::test::view_of;

// A short model. Input nodes 1..7 (ids 10..70); new order newnod = 3 1 2 5 4 6 7, so
// internal nodes 1..7 are the input nodes 2 3 1 5 4 6 7 (ids 20 30 10 50 40 60 70).
// Properties (index: id type): 1: 100 rod (mat 8), 2: 200 section (block 2 x 3 of mat
// 7, circular deck of 4 points of mat 8), 3: 300 rigid (master 30), 4: 400 spring
// (type 3), 5: 500 truss (mats 7, 0, 8), 6: 600 layered shell (mat 7, layer set 1 with
// materials 8 and 0), 7: 700 section (block 1 x 2, mat 7), 8: 800 gap, 9: 900 triangle
// shell (mat 8), 10: 1000 rigid (master 50). Materials: 1: id 7, 2: id 8.
struct Model {
    int32_t numnp = 7, numel = 9, numqb = 1, numels = 2, numspc = 2, nummpc = 1,
            numndeq = 1, nptab = 10, nmtab = 2, nipw = 8, numsec = 3, nlay1 = 3, nusir = 1;
    std::vector<int32_t> idnp = {10, 20, 30, 40, 50, 60, 70};
    std::vector<double> coor = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0};
    std::vector<double> xyz = std::vector<double>(21, 0.0);
    std::vector<int32_t> newnod = {3, 1, 2, 5, 4, 6, 7};
    // Line elements (input node indices), property ids.
    std::vector<int32_t> ielnd = {1, 2, 2, 5, 3, 2, 5, 4, 1, 4, 1, 5, 1, 3, 2, 3, 1, 2};
    std::vector<int32_t> iqbnd = {1, 2, 3};
    std::vector<int32_t> ishnd = {1, 2, 3, 4, 1, 2, 3, 3, 0, 0};
    std::vector<int32_t> ielpr = {100, 0, 200, 0, 300, 0, 1000, 0, 400, 0, 500, 0, 800, 0,
                                  400, 0, 700, 0, 200, 0, 600, 0, 900, 0};
    std::vector<int32_t> idel = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009,
                                 2001, 3001, 3002};
    std::vector<int32_t> ispc = {40, 111000, 10, 1};
    std::vector<int32_t> impc = {10, 60, 123};
    std::vector<int32_t> indeq = {10, 70, 123456};
    std::vector<int32_t> mstnod = std::vector<int32_t>(7, 99);
    std::vector<int32_t> idpr = {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
    std::vector<int32_t> ipr = {
        8, 0, 0, 0, 10, 0, 0, 0,      // 100 rod
        1, 1, 0, 0, 0, 0, 0, 0,       // 200 section: nb 1, nd 1, parts from 1
        30, 0, 0, 0, 99, 0, 0, 0,     // 300 rigid, master id 30
        0, 0, 0, 0, 3, 0, 0, 0,       // 400 spring
        7, 0, 8, 0, 11, 0, 0, 0,      // 500 truss
        7, 2, 2, -1, 20, 0, 0, 0,     // 600 shell, 2 points, rule 2, layer set 1
        1, 0, 0, 2, 0, 0, 0, 0,       // 700 section: nb 1, parts from 3
        0, 0, 0, 0, 6, 0, 0, 0,       // 800 gap
        8, 0, 0, 0, 21, 0, 0, 0,      // 900 triangle shell
        50, 0, 0, 0, 99, 0, 0, 0};    // 1000 rigid, master id 50
    std::vector<double> vvec = std::vector<double>(30, 0.0);
    std::vector<int32_t> isec = {2, 3, 0, 7, 1, 4, 0, 1000008, 1, 2, 0, 7};
    std::vector<int32_t> idmt = {7, 8};
    std::vector<double> ipt = std::vector<double>(9, 0.0);
    std::vector<int32_t> iwk = std::vector<int32_t>(100, 0);
    int32_t numcel = -1, numns = -1, numgap = -1, numrod = -1, numtrs = -1, nrlink = -1;
    int32_t ierr = 99;

    Model()
    {
        for (int32_t p = 0; p < nptab; ++p) vvec[3 * p + 2] = 1.0;   // (0, 0, 1)
        ipt[0 + 2 * nlay1] = 8.0;   // layer 1: material id 8
        ipt[1 + 2 * nlay1] = 0.0;   // layer 2: id 0, left alone
    }
    void run(int32_t liwk = 100) {
        vyx::setup0(numcel, numns, numgap, numrod, numtrs, view_of(ielnd), view_of(iqbnd), view_of(coor),
                    view_of(xyz), view_of(ispc), view_of(newnod), view_of(ielpr), view_of(ishnd),
                    view_of(vvec), view_of(ipr), view_of(isec), view_of(impc), view_of(indeq),
                    view_of(mstnod), numnp, numel, numqb, numspc, nummpc, numndeq, nptab, nmtab, nipw,
                    numsec, nrlink, numels, view_of(ipt), nlay1, nusir, view_of(idnp), view_of(idel),
                    view_of(idmt), view_of(idpr), VecI(iwk.data(), liwk), liwk, ierr);
    }
    int32_t& epr(int32_t w, int32_t k) { return ielpr[2 * (k - 1) + (w - 1)]; }
    int32_t& prm(int32_t w, int32_t p) { return ipr[nipw * (p - 1) + (w - 1)]; }
};

// The line of the master-is-slave fault.
std::string master_slave_line(int32_t master, int32_t slave)
{
    char buf[128];
    std::snprintf(buf, sizeof buf,
                  "** error  Master node=%8d must not be a slave node  slave node=%8d", master,
                  slave);
    return buf;
}

TEST(setup0, EveryTableInInternalForm)
{
    ListingCapture lst;
    Model m;
    m.run();
    ASSERT_EQ(m.ierr, 0);
    // Node table in internal order.
    EXPECT_EQ(m.idnp, (std::vector<int32_t>{20, 30, 10, 50, 40, 60, 70}));
    EXPECT_EQ(m.coor, (std::vector<double>{1, 0, 0, 1, 1, 0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 3, 0,
                                           0, 4, 0, 0}));
    EXPECT_EQ(m.xyz, m.coor);
    // Element nodes: input index i -> newnod(i).
    EXPECT_EQ(m.ielnd, (std::vector<int32_t>{3, 1, 1, 4, 2, 1, 4, 5, 3, 5, 3, 4, 3, 2, 1, 2,
                                             3, 1}));
    EXPECT_EQ(m.iqbnd, (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(m.ishnd, (std::vector<int32_t>{3, 1, 2, 5, 3, 1, 2, 2, 0, 0}));
    // Supports, constraints.
    EXPECT_EQ(m.ispc, (std::vector<int32_t>{5, 111000, 3, 1}));
    EXPECT_EQ(m.impc, (std::vector<int32_t>{3, 6, 123}));
    EXPECT_EQ(m.indeq, (std::vector<int32_t>{3, 7, 123456}));
    // Property indices and running numbers: rod 1; section cells 0 (10 cells); rigid
    // links unchanged; springs 1, 2; truss 1; gap 1; second section at 10 (2 cells);
    // 3-node element at 12 (twice 10 cells).
    const std::vector<int32_t> want_epr = {1, 1, 2, 0, 3, 0, 10, 0, 4, 1, 5, 1, 8, 1, 4, 2,
                                           7, 10, 2, 12, 6, 0, 9, 0};
    EXPECT_EQ(m.ielpr, want_epr);
    EXPECT_EQ(m.numcel, 32);
    EXPECT_EQ(m.numns, 2);
    EXPECT_EQ(m.numgap, 1);
    EXPECT_EQ(m.numrod, 1);
    EXPECT_EQ(m.numtrs, 1);
    EXPECT_EQ(m.nrlink, 2);
    // Materials, master nodes, cell offsets.
    EXPECT_EQ(m.prm(1, 1), 2);                       // rod: id 8 -> 2
    EXPECT_EQ(m.prm(8, 2), 0);                       // first section: offset 0
    EXPECT_EQ(m.prm(8, 7), 10);                      // second section after 10 cells
    EXPECT_EQ(m.prm(1, 3), 2);                       // master id 30 -> internal 2
    EXPECT_EQ(m.prm(1, 10), 4);                      // master id 50 -> internal 4
    EXPECT_EQ((std::vector<int32_t>{m.prm(1, 5), m.prm(2, 5), m.prm(3, 5)}),
              (std::vector<int32_t>{1, 0, 2}));      // truss: 7 -> 1, 0 kept, 8 -> 2
    EXPECT_EQ(m.prm(1, 6), 1);
    EXPECT_EQ(m.prm(1, 9), 2);
    EXPECT_EQ(m.isec, (std::vector<int32_t>{2, 3, 0, 1, 1, 4, 6, 1000002, 1, 2, 0, 1}));
    EXPECT_EQ(m.ipt[2 * m.nlay1], 2.0);              // layer material 8 -> index 2
    EXPECT_EQ(m.ipt[2 * m.nlay1 + 1], 0.0);          // id 0 left alone, no message
    // Rigid groups: 300 = {2 (master), 1}; 1000 = {4 (master), 5}. Link 1003 runs from
    // (1,1,0) to (1,0,0), across x: vvec(1) = 1; link 1004 from (2,0,0) to (0,1,0): along
    // x enough for vvec(2) = vvec(3) = 1.
    EXPECT_EQ(m.mstnod, (std::vector<int32_t>{2, 0, 0, 0, 4, -1, -2}));
    EXPECT_EQ((std::vector<double>(m.vvec.begin() + 6, m.vvec.begin() + 9)),
              (std::vector<double>{1, 0, 1}));
    EXPECT_EQ((std::vector<double>(m.vvec.begin() + 27, m.vvec.begin() + 30)),
              (std::vector<double>{0, 1, 1}));
    EXPECT_TRUE(lst.lines().empty());
}

TEST(setup0, ThreeNodeElementWithoutSectionHasNoCells)
{
    // Words 1, 2 and 4 of a rod property are no section parts: no cells are counted.
    ListingCapture lst;
    Model m;
    m.epr(1, 10) = 100;
    m.run();
    EXPECT_EQ(m.ierr, 0);
    EXPECT_EQ(m.epr(2, 10), 12);
    EXPECT_EQ(m.numcel, 12);
}

TEST(setup0, MissingSupportNodeAndPropertiesAreAllReported)
{
    ListingCapture lst;
    Model m;
    m.ispc[2] = 99;          // support on an unknown node
    m.epr(1, 2) = 111;       // line element 1002
    m.epr(1, 10) = 222;      // 3-node element 2001
    m.epr(1, 12) = 333;      // shell 3002
    m.run();
    EXPECT_EQ(m.ierr, 4);
    EXPECT_EQ(lst.count(" ** error * support node not found(setup0) "), 1);
    EXPECT_GE(lst.find_exact(" node id=      99"), 0);
    EXPECT_EQ(lst.count("** error * property id("), 2);
    EXPECT_EQ(lst.count("** error property id("), 1);
    EXPECT_GE(lst.find_exact(" in element id=    1002"), 0);
    EXPECT_GE(lst.find_exact(" in element id=    2001"), 0);
    EXPECT_GE(lst.find_exact(" in element id=    3002"), 0);
    EXPECT_EQ(lst.count(")not found"), 3);
    // The material and master look-ups do not run after these faults.
    EXPECT_EQ(m.prm(1, 1), 8);
    EXPECT_EQ(m.prm(1, 3), 30);
    EXPECT_EQ(m.impc[0], 10);
}

TEST(setup0, MissingMaterialsMasterNodeAndConstraintNodes)
{
    ListingCapture lst;
    Model m;
    m.prm(1, 1) = 9;                 // rod material
    m.isec[3] = 5;                   // block material of section 200
    m.prm(1, 3) = 99;                // rigid master node
    m.ipt[2 * m.nlay1 + 1] = 9.0;    // layer 2 material
    m.impc[1] = 77;                  // MPC slave
    m.run();
    EXPECT_EQ(m.ierr, 5);
    EXPECT_EQ(lst.count("**error * material id "), 2);
    EXPECT_EQ(lst.count("** error *  material id "), 1);
    EXPECT_EQ(lst.count("(setup0)"), 4);
    EXPECT_GE(lst.find_exact(" in rod =     100"), 0);
    EXPECT_GE(lst.find_exact(" in section =     200"), 0);
    EXPECT_GE(lst.find_exact(" in rigid =     300"), 0);
    EXPECT_GE(lst.find_exact(" in integral rule layer=  2 pid=     600"), 0);
    EXPECT_EQ(lst.count("* error * master node "), 1);
    EXPECT_GE(lst.find_exact("** error master or slave node not found msnd=      10 nsnd=      77"), 0);
    EXPECT_EQ(m.isec[3], 5);         // a missed block material stays
    EXPECT_EQ(m.isec[6], 6);         // ... and its cells still count
    EXPECT_EQ(m.impc[0], 10);        // neither MPC word is replaced
    EXPECT_EQ(m.numcel, -1);         // the element pass did not run
}

TEST(setup0, MasterThatIsAlsoASlaveIsAModelError)
{
    struct Case {
        const char* name;
        std::vector<int32_t> impc, indeq;
        std::string line;
    };
    const Case cases[] = {
        {"rigid master is MPC slave", {10, 30, 1}, {}, master_slave_line(30, 20)},
        {"MPC master is ndeq slave", {60, 70, 1}, {10, 60, 1}, master_slave_line(60, 70)},
        {"ndeq master is rigid slave", {}, {20, 70, 1}, master_slave_line(20, 70)},
        {"MPC chain", {10, 60, 1, 60, 70, 1}, {}, master_slave_line(60, 70)},
        {"ndeq master is its own slave", {}, {60, 60, 1}, master_slave_line(60, 60)},
        {"slave of two entries", {10, 60, 1}, {70, 60, 1},
         "** error  Master node=      60 must not be a slave node"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListingCapture lst;
        Model m;
        m.impc = c.impc;
        m.indeq = c.indeq;
        m.nummpc = static_cast<int32_t>(c.impc.size() / 3);
        m.numndeq = static_cast<int32_t>(c.indeq.size() / 3);
        m.run();
        EXPECT_EQ(m.ierr, 1);
        EXPECT_GE(lst.find_exact(c.line), 0);
        EXPECT_EQ(lst.count("must not be a slave node"), 1);
    }
}

TEST(setup0, TwoRigidGroupsSharingANode)
{
    ListingCapture lst;
    Model m;
    m.ielnd[6] = 5;   // link 1004 of group 1000 from input node 5 to input node 3 (group 300)
    m.ielnd[7] = 3;
    m.run();
    EXPECT_EQ(m.ierr, 1);
    EXPECT_EQ(lst.count("**error Master node must be only one on the same  rigid group"), 1);
    EXPECT_GE(lst.find_exact(" Master node=      50 Refer rigid link=    1004 refer rigid id=    1000"), 0);
    EXPECT_EQ(m.epr(2, 10), 0);   // the checks after the element pass do not run
}

TEST(setup0, ShellPropertyMustMatchItsShape)
{
    ListingCapture lst;
    Model m;
    m.epr(1, 11) = 900;   // quadrilateral with the triangle property
    m.epr(1, 12) = 600;   // triangle with the quadrilateral property
    m.run();
    EXPECT_EQ(m.ierr, 2);
    EXPECT_GE(lst.find_exact("** invalid property reference **elid=    3001 element type= 21"), 0);
    EXPECT_GE(lst.find_exact("** invalid property reference **elid=    3002 element type= 20"), 0);
}

TEST(setup0, ScratchShorterThanTheNodeTable)
{
    ListingCapture lst;
    Model m;
    m.run(6);
    EXPECT_EQ(m.ierr, -1);
    EXPECT_EQ(lst.count(" ** fatal error * iwk momory over **"), 1);
    EXPECT_EQ(m.idnp[0], 10);
}

TEST(setup0, LinearSearchWhenTheIndexDoesNotFit)
{
    // 7 words: the node reordering fits, the indexes do not; same results.
    ListingCapture lst;
    Model a, b;
    a.run(7);
    b.run();
    EXPECT_EQ(a.ierr, 0);
    EXPECT_EQ(a.ielpr, b.ielpr);
    EXPECT_EQ(a.ipr, b.ipr);
    EXPECT_EQ(a.mstnod, b.mstnod);
}

TEST(setup0, DebugListsTheInternalNodeTable)
{
    ListingCapture lst;
    vyx::runctl.idebug(1) = 1;
    Model m;
    m.run();
    const int h = lst.find_exact(" internal node table(setup0)  **");
    ASSERT_GE(h, 1);
    EXPECT_EQ(lst.lines()[h + 1].substr(0, 19), "      20(       1 )");
    EXPECT_EQ(lst.lines()[h + 7].substr(0, 19), "      70(       7 )");
}

TEST(setup0, EmptyModel)
{
    ListingCapture lst;
    Model m;
    m.numnp = m.numel = m.numqb = m.numels = m.numspc = m.nummpc = m.numndeq = 0;
    m.nptab = m.nmtab = m.numsec = 0;
    m.run();
    EXPECT_EQ(m.ierr, 0);
    EXPECT_EQ(m.numcel, 0);
    EXPECT_EQ(m.nrlink, 0);
    EXPECT_EQ(m.idnp[0], 10);
}

TEST(masnid, NodeIdsBecomeInternalNumbersMissesAreCounted)
{
    ListingCapture lst;
    std::vector<int32_t> idnp = {20, 30, 10, 30}, imass = {10, 1, 99, 2, 30, 3};
    std::vector<int32_t> iwk(9);
    for (const int32_t liwk : {9, 0}) {   // index (2 x 4 + 1 words), then linear search
        SCOPED_TRACE(liwk);
        std::vector<int32_t> im = imass;
        int32_t ierr = 2;   // a running count
        vyx::masnid(view_of(im), view_of(idnp), 3, 4, view_of(iwk), liwk, ierr);
        EXPECT_EQ(ierr, 3);
        EXPECT_EQ(im, (std::vector<int32_t>{3, 1, 99, 2, 2, 3}));   // first match of 30
    }
    EXPECT_EQ(lst.count(" mass node id not found ***"), 2);
    EXPECT_EQ(lst.count(" node id=      99"), 2);
}

TEST(digcod, CoefficientLinesToTheSlaveMasterMatrix)
{
    // kdof 13, lines with codes 2 and 35: W(1,2) = c(1,1), W(3,3) = c(2,1), W(3,5) = c(2,2).
    std::vector<double> cmpc(72, 0.0);
    auto c = [&](int32_t r, int32_t j, int32_t i) -> double& {
        return cmpc[36 * (i - 1) + 6 * (j - 1) + (r - 1)];
    };
    c(1, 1, 1) = 0.5;
    c(2, 1, 1) = -1.25;
    c(2, 2, 1) = 2.0;
    c(1, 2, 1) = 7.0;   // beyond the one digit of code 2: not stored
    // Entry 2: kdof 17 (digit 7 names no dof: its line is dropped), line 1 code 123456.
    for (int32_t j = 1; j <= 6; ++j) c(1, j, 2) = j;
    c(2, 1, 2) = 9.0;
    std::vector<int32_t> impc = {1, 2, 13, 1, 2, 17};
    std::vector<int32_t> mpcdof = {2, 35, 0, 0, 0, 0, 123456, 1, 0, 0, 0, 0};
    vyx::digcod(view_of(cmpc), 2, view_of(impc), view_of(mpcdof));
    std::vector<double> want(72, 0.0);
    auto w = [&](int32_t a, int32_t b, int32_t i) -> double& {
        return want[36 * (i - 1) + a + 6 * (b - 1) - 1];
    };
    w(1, 2, 1) = 0.5;
    w(3, 3, 1) = -1.25;
    w(3, 5, 1) = 2.0;
    for (int32_t b = 1; b <= 6; ++b) w(1, b, 2) = b;
    EXPECT_EQ(cmpc, want);
}

}  // namespace
