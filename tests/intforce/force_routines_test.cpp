// Tests of the element routines of the force pass and of the incremental routines:
// cpedsp cases, the checked assembly, celfor's elastic cell, singular cell and ultimate
// strain, trumt0, frc2n, trf6q, the stops of the routines still to come, solinc with
// slaves, fndlcs's pairing of kinds and accnod at its capacity.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/commons.hpp"
#include "common/stop.hpp"
#include "common/table_layouts.hpp"
#include "intforce/deck_model.hpp"
#include "intforce/decks.hpp"
#include "intforce/intforce.hpp"
#include "intforce/listing.hpp"
#include "io/record_io.hpp"
#include "solver/eigen/eigen.hpp"
#include "solver/equations/equations.hpp"
#include "support/test_util.hpp"
#include "tables/workarea.hpp"

namespace vyx {
namespace {

using test::Listing;

TEST(cpedsp, ExtensionBlocksSlavesAndConstraints)
{
    reset_commons();
    // Nodes 1..4: node 1 slave of rigid-link master 2 (1.0 below it in z), node 3 slave
    // of constraint 1 (master node 4), node 4 independent.
    int32_t mst[4] = {2, 0, -1, 0};
    double xc[12] = {0.5, 0.2, 1.0, 0.5, 0.2, 0.0, 3.0, 1.0, 0.0, 4.0, 1.0, 0.0};
    double g[36] {};
    for (int32_t i = 0; i < 6; ++i) g[7 * i] = 1.0;
    // Equations of the constraint's master (node 4) for the location mapping.
    int32_t nidb[24] {}, impc[3] = {4, 3, 123456};
    for (int32_t d = 1; d <= 6; ++d) nidb[18 + d - 1] = 30 + d;
    eqncom.nid = VecI(nidb, 24, "nid");
    eqncom.impc = VecI(impc, 3, "impc");
    struct Case {
        const char* name;
        int32_t jsflag, nnode;
        int32_t nodes[3];
        int32_t neq;
    };
    const Case cases[] = {{"no extension", 10, 2, {2, 4, 0}, 12},
                          {"jsflag 11", 11, 2, {2, 4, 0}, 18},
                          {"jsflag 62", 62, 3, {2, 4, 4}, 30},
                          {"rigid slave", 0, 2, {1, 2, 0}, 12},
                          {"identity constraint", 0, 2, {3, 4, 0}, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t loc[18], eqloc[48] {};
        double vec[18], eqval[48] {};
        for (int32_t i = 0; i < 18; ++i) {
            loc[i] = i % 5 == 0 ? -(i + 1) : i + 1;   // some locations of slave kind
            vec[i] = 0.25 * (i + 1) - 1.5;
        }
        int32_t neq = -1;
        cpedsp(VecR(eqval, 48, "eqval"), VecI(eqloc, 48, "eqloc"), neq, c.jsflag,
               VecI(loc, 18, "loc"), VecR(vec, 18, "vec"), VecI(const_cast<int32_t*>(c.nodes), 3, "nodes"),
               VecI(mst, 4, "mstnod"), MatR(xc, 3, 4, "xcur"), c.nnode, VecR(g, 36, "cmpc"), 1);
        ASSERT_EQ(neq, c.neq);
        const int32_t n = 6 * c.nnode;
        // Extension blocks: the marked nodes' forces at their positive locations.
        const int32_t marked[2] = {c.jsflag == 11 ? 1 : 2, 3};
        for (int32_t b = 0; b < (neq - n) / 6; ++b)
            for (int32_t j = 0; j < 6; ++j) {
                const int32_t src = 6 * (marked[b] - 1) + j;
                EXPECT_EQ(eqloc[n + 6 * b + j], loc[src]);
                EXPECT_EQ(eqval[n + 6 * b + j], loc[src] > 0 ? vec[src] : 0.0);
            }
        if (c.nodes[0] == 1) {
            // Slave 1.0 above its master: M gains (0, 0, 1) x F.
            EXPECT_DOUBLE_EQ(eqval[3], vec[3] - vec[1]);
            EXPECT_DOUBLE_EQ(eqval[4], vec[4] + vec[0]);
            EXPECT_DOUBLE_EQ(eqval[5], vec[5]);
        }
        for (int32_t i = 0; i < n; ++i) {
            const bool moved = c.nodes[0] == 1 && i >= 3 && i <= 4;
            if (!moved) {
                EXPECT_EQ(eqval[i], vec[i]) << i;
            }
            // A constraint slave's own locations reach its master's equations.
            const int32_t want = c.nodes[0] == 3 && i < 6 && loc[i] >= 0 ? -(31 + i) : loc[i];
            EXPECT_EQ(eqloc[i], want) << i;
        }
    }
    eqncom = Eqncom{};
}

TEST(cpedsp, RigidSlaveForceAlongXGivesAMomentAboutY)
{
    int32_t mst[2] = {0, 1}, nodes[2] = {2, 1}, loc[12], eqloc[24] {};
    double xc[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 1.0}, vec[12] {}, eqval[24] {}, g[1] {};
    for (int32_t i = 0; i < 12; ++i) loc[i] = i + 1;
    vec[0] = 1.0;
    int32_t neq = 0;
    cpedsp(VecR(eqval, 24, "eqval"), VecI(eqloc, 24, "eqloc"), neq, 0, VecI(loc, 12, "loc"),
           VecR(vec, 12, "vec"), VecI(nodes, 2, "nodes"), VecI(mst, 2, "mstnod"),
           MatR(xc, 3, 2, "xcur"), 2, VecR(g, 0, "cmpc"), 0);
    const double want[6] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0};
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(eqval[i], want[i]);
}

TEST(add_forces, LocationZeroAndBeyondTheVectorAreSkipped)
{
    double fint[4] = {1.0, 1.0, 1.0, 1.0}, val[5] = {2.0, 3.0, 5.0, 7.0, 11.0};
    int32_t loc[5] = {0, -2, 3, 5, -7};
    add_forces(VecR(fint, 4, "fint"), VecI(loc, 5, "loc"), VecR(val, 5, "val"), 5);
    const double want[4] = {1.0, 4.0, 6.0, 1.0};
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(fint[i], want[i]);
}

// One fiber cell at the centroid of an hy x hz section (material 1) on a member of
// length L along local x.
struct OneCell {
    int32_t ipr[8] = {1, 0, 0, 0, 0, 0, 0, 0}, isec[4] = {1, 1, 0, 1}, mtype[1] = {-1};
    int32_t iclst[1] = {0};
    double rpr[24] {}, rmat[23] {}, cell[6] = {0.0, 0.0, 0.02, 0.0, 0.0, 0.0};
    double o1[6] = {0, 1, 0, 0, 1, 0}, o2[6] = {0, 0, 1, 0, 0, 1};
    double xmid[6] = {0.0, 0.0, 0.0, 2.5, 0.0, 0.0};
    double cls3a[3] {}, cls3b[3] {}, cls4[4] {}, floc[12] {}, eld[12] {};
    OneCell()
    {
        rpr[7] = rpr[8] = rpr[9] = 1.0;
        rpr[10] = 0.2;
        rpr[11] = 0.1;
        rmat[0] = 2.0e8;
        rmat[1] = 8.0e7;
        rmat[5] = 1e-4;   // ultimate compression strain
        rmat[6] = 1e-3;   // ultimate tension strain
    }
    int32_t run(int32_t iupd)
    {
        int32_t ierr = 0;
        celfor(VecR(floc, 12, "floc"), 0, VecR(eld, 12, "eld"), VecR(xmid, 6, "xmid"),
               VecI(ipr, 8, "ipr"), MatR(rmat, 23, 1, "rmat"), VecI(mtype, 1, "mtype"),
               VecR(rpr, 24, "rpr"), MatI(isec, 4, 1, "isec"), MatR(cell, 6, 1, "cell"),
               VecR(o1, 6, "o1"), VecR(o2, 6, "o2"), MatR(cls3a, 3, 1, "cls3a"),
               MatR(cls3b, 3, 1, "cls3b"), VecI(iclst, 1, "iclst"), MatR(cls4, 4, 1, "cls4"), 0,
               iupd, 77, ierr);
        return ierr;
    }
};

TEST(celfor, AxialCellGivesEATimesTheStrain)
{
    reset_commons();
    OneCell c;
    c.eld[6] = 1e-4;   // end 2 moves along x
    EXPECT_EQ(c.run(1), 0);
    const double n = 2.0e8 * 0.02 * 1e-4 / 2.5;
    EXPECT_NEAR(c.floc[0], -n, 1e-12 * n);
    EXPECT_NEAR(c.floc[6], n, 1e-12 * n);
    EXPECT_NEAR(c.cls3b[0], 1e-4 / 2.5, 1e-18);
    EXPECT_NEAR(c.cls3a[0], 2.0e8 * 1e-4 / 2.5, 1e-6);
}

TEST(celfor, SingularCellAddsNoForceAndCommitsNothing)
{
    reset_commons();
    Listing l;
    OneCell c;
    for (double& x : c.xmid) x = 0.0;   // zero chord: det = 0
    c.eld[6] = 1e-4;
    EXPECT_EQ(c.run(1), -5);
    for (double f : c.floc) EXPECT_EQ(f, 0.0);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(c.cls3a[i], 0.0);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(c.cls3b[i], 0.0);
    EXPECT_NE(l.text().find(" **determinant is too small to calculate the reverse **"), std::string::npos);
}

TEST(celfor, UltimateStrainsOfConcreteOnTheCommittedStrain)
{
    reset_commons();
    Listing l;
    struct Case { int32_t mtype, iupd; double d; int32_t ierr; };
    for (const Case k : {Case{2, 0, -1e-3, 0}, Case{2, 1, -1e-3, -10}, Case{1, 1, 5e-3, -11},
                         Case{0, 1, -1e-3, 0}}) {
        SCOPED_TRACE(testing::Message() << "mtype=" << k.mtype << " iupd=" << k.iupd);
        OneCell c;
        c.mtype[0] = k.mtype;
        c.eld[6] = k.d;
        EXPECT_EQ(c.run(k.iupd), k.ierr);
    }
    const std::string t = l.text();
    EXPECT_NE(t.find("**error * ultimate strain(compress) over **"), std::string::npos);
    EXPECT_NE(t.find("**error  ultimate strain(tension) over **"), std::string::npos);
}

TEST(trumt0, GeometricSwitchAndCommittedForm)
{
    reset_commons();
    int32_t ipr[8] = {1, 0, 0, 0, 11, 0, 0, 0}, mtype[1] = {-1}, itrst[3] {};
    double rpr[24] {}, rmat[23] {}, trs12[12] {}, trs3a[3] {}, trs3b[3] {}, floc[12], elf12[12] {};
    double eld[12] {};
    rpr[0] = 0.01;
    rmat[0] = 2.0e8;
    const double l = 4.0, du = 0.01, dv = 0.03;
    eld[6] = du;
    eld[7] = dv;
    auto run = [&](int32_t iupd, int32_t kgeo) {
        trumt0(VecR(floc, 12, "floc"), VecR(elf12, 12, "elf12"), VecR(rpr, 24, "rpr"),
               VecI(ipr, 8, "ipr"), VecI(mtype, 1, "mtype"), MatR(rmat, 23, 1, "rmat"),
               VecI(itrst, 3, "itrst"), VecR(trs12, 12, "trs12"), VecR(trs3a, 3, "trs3a"),
               VecR(trs3b, 3, "trs3b"), VecR(eld, 12, "eld"), l, iupd, kgeo);
    };
    run(0, 0);
    const double n0 = 2.0e8 * 0.01 * du / l;
    EXPECT_NEAR(floc[6], n0, 1e-12 * n0);
    EXPECT_EQ(floc[1], 0.0);
    EXPECT_EQ(trs3b[0], 0.0);
    run(1, 1);
    const double e1 = du / l + dv * dv / (2 * l * l), n = 2.0e8 * 0.01 * e1;
    const double ln = std::sqrt((l + du) * (l + du) + dv * dv);
    EXPECT_NEAR(floc[0], -(l + du) * n / ln, 1e-12 * n);
    EXPECT_NEAR(floc[1], -dv * n / ln, 1e-12 * n);
    EXPECT_NEAR(floc[7], dv * n / ln, 1e-12 * n);
    EXPECT_NEAR(elf12[6], n, 1e-12 * n);   // committed without the chord terms
    EXPECT_EQ(elf12[7], 0.0);
    EXPECT_NEAR(trs3a[0], e1, 1e-18);
    EXPECT_NEAR(trs3b[0], 2.0e8 * e1, 1e-6);
}

TEST(dbgiff, AxialStretchGivesEAOverLengthInBothVariants)
{
    // Member along x, L = 2.4, end 2 moved d along x: axial strain d / L, end forces
    // -+E AX d / L, no other strain (dbgiff with kanal = 0; timmat with To = Tn = I).
    reset_commons();
    Listing l;
    const double e = 2.0e8, g = 8.0e7, len = 2.4, d = 1e-4;
    double sec[24] = {0.01, 0.0, 0.0, 2e-4, 3e-4, 0.0, 4e-4, 1.0, 1.0};
    double dd[12] {}, xm[6] = {0.3, -0.2, 0.1, 0.3 + len, -0.2, 0.1}, bar[6] {};
    double tm[36] {}, floc[12], eps[12], f[12], fl[12], st[6], t3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int32_t i = 0; i < 6; ++i) tm[7 * i] = 1.0;
    dd[6] = d;
    dbgiff(VecR(floc, 12, "floc"), VecR(eps, 12, "eps"), e, g, VecR(sec, 24, "sec"),
           VecR(dd, 12, "dd"), VecR(xm, 6, "xm"), VecR(bar, 6, "bar"), MatR(tm, 6, 6, "tm"), 0);
    timmat(VecR(f, 12, "f"), VecR(fl, 12, "fl"), VecR(st, 6, "st"), e, g, VecR(sec, 24, "sec"),
           VecR(dd, 12, "dd"), VecR(xm, 6, "xm"), MatR(t3, 3, 3, "to"), MatR(t3, 3, 3, "tn"),
           VecR(bar, 6, "bar"), len / 2, 31);
    const double n = e * 0.01 * d / len;
    EXPECT_NEAR(eps[0], d / len, 1e-18);
    EXPECT_NEAR(st[0], d / len, 1e-18);
    EXPECT_NEAR(floc[0], -n, 1e-12 * n);
    EXPECT_NEAR(floc[6], n, 1e-12 * n);
    EXPECT_NEAR(fl[6], n, 1e-12 * n);
    for (int32_t i = 1; i < 6; ++i) {
        EXPECT_EQ(eps[i], 0.0);
        EXPECT_EQ(st[i], 0.0);
    }
    EXPECT_NE(l.text().find(" ** global internal forces **"), std::string::npos);
}

TEST(frc2n, NewPairIsOrthonormalAndNormalToTheChord)
{
    double a[6] {}, b[6] = {0.0, 0.1, 0.6, 0.0, 0.1, 0.4}, x1[3] = {0.0, 0.0, 0.0};
    double x2[3] = {3.0, 1.0, 0.5}, d1[6] = {0.1, 0.0, 0.0, 0, 0, 0}, d2[6] = {0.0, 0.2, -0.1, 0, 0, 0};
    frc2n(VecR(a, 6, "a"), VecR(b, 6, "b"), VecR(x1, 3, "x1"), VecR(x2, 3, "x2"),
          VecR(d1, 6, "d1"), VecR(d2, 6, "d2"));
    const double e[3] = {2.9, 1.2, 0.4};
    auto dot = [](const double* p, const double* q) { return p[0] * q[0] + p[1] * q[1] + p[2] * q[2]; };
    EXPECT_NEAR(dot(a, a), 1.0, 1e-14);
    EXPECT_NEAR(dot(b, b), 1.0, 1e-14);
    EXPECT_NEAR(dot(a, b), 0.0, 1e-14);
    EXPECT_NEAR(dot(a, e), 0.0, 1e-14);
    EXPECT_NEAR(dot(b, e), 0.0, 1e-14);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(a[i], a[i + 3]);
        EXPECT_EQ(b[i], b[i + 3]);
    }
    EXPECT_GT(b[2], 0.0);   // b stays on the side of the old reference vector
}

TEST(rgdtr, PairsTakeTheSecondAndThirdAxisTwice)
{
    // Pair 1 along x with reference z: y and z; pair 2 along z with reference x:
    // e2 = unit(x x z) = -y, e3 = z x -y = x.
    double x[9] = {0, 0, 0, 2.5, 0, 0, 2.5, 0, 1.5}, ref[6] = {0, 0, 3, 2, 0, 0};
    int32_t pref[4] = {1, 0, 2, 0}, pnod[4] = {1, 2, 2, 3};
    double ya[12] {}, za[12] {};
    rgdtr(MatR(ya, 6, 2, "ya"), MatR(za, 6, 2, "za"), MatR(x, 3, 3, "x"), MatR(ref, 3, 2, "ref"),
          MatI(pref, 2, 2, "pref"), MatI(pnod, 2, 2, "pnod"), 2);
    const double wy[12] = {0, 1, 0, 0, 1, 0, 0, -1, 0, 0, -1, 0};
    const double wz[12] = {0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0};
    for (int32_t i = 0; i < 12; ++i) {
        EXPECT_NEAR(ya[i], wy[i], 1e-15) << i;
        EXPECT_NEAR(za[i], wz[i], 1e-15) << i;
    }
}

TEST(trf6q, StraightElementAlongXKeepsItsComponentsInNodalAxes)
{
    // Nodes along x, directive vector z: the nodal axes of ctrnrm are e1 = x,
    // e2 = unit(z x x) = y, e3 = z at every node; the forces keep their components.
    double xn[9] = {0, 0, 0, 2, 0, 0, 1, 0, 0}, dir[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    double f[18], out[18];
    for (int32_t i = 0; i < 18; ++i) f[i] = 0.5 * i - 2.0;
    trf6q(VecR(out, 18, "out"), VecR(f, 18, "f"), VecR(xn, 9, "xn"), VecR(dir, 9, "dir"));
    for (int32_t i = 0; i < 18; ++i) EXPECT_NEAR(out[i], f[i], 1e-14) << i;
}

TEST(intfor, CodesWithoutAForceRoutineAddNothing)
{
    const std::string deck = "/titl\nspring\n/node\n" + test::node(1, 0, 0, 0) + test::node(2, 1.5, 0.3, 0.2) +
                             "/scal\n" + test::fields({"1", "0", "1000.0", "1.0", "1.0", "1.0", "1.0", "1.0"}) +
                             "\n/elem\n" + test::elem(1, 1, 1, 2) + "/eige\n" + test::fields({"1", "0"}) + "\n";
    test::DeckModel m(deck);
    ASSERT_EQ(m.status(), 0) << m.listing();
    const int32_t numnp = m.counts().numnp;
    std::vector<double> fint(6 * numnp), du(6 * numnp, 1e-3), xcur(&a[m.tables().xyz], &a[m.tables().xyz] + 3 * numnp);
    int32_t& ptype = ia[m.tables().ipr + ipr_ptype - 1];
    // Codes without a force routine add nothing; the rigid link is skipped.
    for (const int32_t pt : {2, 22, 50, 99, -1, 112}) {
        ptype = pt;
        int32_t ierr = 5;
        intfor(VecR(fint.data(), 6 * numnp, "fint"), m.tables(), m.counts(),
               MatR(xcur.data(), 3, numnp, "xcur"), MatR(du.data(), 6, numnp, "du"), 0, 0, 0, ierr);
        EXPECT_EQ(ierr, 0);
        for (double v : fint) EXPECT_EQ(v, 0.0);
        EXPECT_EQ(ielcom.ielem, 2);
    }
}

TEST(intfor, EmptyPassesLeaveTheRunningNumberAtOne)
{
    reset_commons();
    Tables t;
    LineCounts c;
    double f[6] {}, x[3] {}, d[6] {};
    int32_t ierr = 7;
    ielcom.ielem = 9;
    intfor(VecR(f, 6, "fint"), t, c, MatR(x, 3, 1, "xcur"), MatR(d, 6, 1, "du"), 1, 0, 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(ielcom.ielem, 1);
    ielcom.ielem = 9;
    iforqb(VecR(f, 6, "fint"), t, c, MatR(x, 3, 1, "xcur"), MatR(d, 6, 1, "du"), 1, 0, 0, ierr);
    EXPECT_EQ(ielcom.ielem, 1);
}

TEST(solinc, FreeRestrainedSlaveAndZeroEntries)
{
    reset_commons();
    // K = diag(2, 4, 5) (skyline of heights 0), r = (2, 8, 10): solution (1, 2, 2).
    double k[3] = {2.0, 4.0, 5.0}, r[3] = {2.0, 8.0, 10.0}, u[3] = {10.0, 20.0, 30.0};
    int32_t maxa[4] = {1, 2, 3, 4};
    int32_t ierr = 0;
    Listing l;
    decomp(VecR(k, 3, "k"), VecI(maxa, 4, "maxa"), 3, 0, ierr);
    ASSERT_EQ(ierr, 0);
    // Node 1: free 1, 2; restrained 4; entry 0; slave of 3; slave of a restrained 5.
    // Node 2: free 3; restrained 5, 6, 4; slave of 1; entry 0.
    int32_t nid[12] = {1, 2, 4, 0, -3, -5, 3, 5, 6, 4, -1, 0};
    std::vector<double> du(12, 0.5);
    solinc(MatR(du.data(), 6, 2, "du"), VecR(u, 3, "u"), 2, 3, VecR(k, 3, "k"),
           VecI(maxa, 4, "maxa"), MatI(nid, 6, 2, "nid"), VecR(r, 3, "r"));
    const double want[12] = {1.5, 2.5, 0.0, 0.5, 2.5, 0.0, 2.5, 0.0, 0.0, 0.0, 1.5, 0.5};
    for (int32_t i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(du[i], want[i]) << i;
    EXPECT_DOUBLE_EQ(u[0], 11.0);
    EXPECT_DOUBLE_EQ(u[1], 22.0);
    EXPECT_DOUBLE_EQ(u[2], 32.0);
}

TEST(fndlcs, TriplesReadTheirCountAndStartByThePairingTable)
{
    reset_commons();
    Listing l;
    // Entry i (1..10): set id, values 10 i and 100 i. Kind arguments 1..10: counts
    // (2,1,1,1,1,2,1,1,1,1), starts (0..9).
    int32_t setid[10] = {100, 200, 100, 100, 300, 100, 100, 100, 100, 100};
    int32_t v1[10], v2[10];
    for (int32_t i = 0; i < 10; ++i) {
        v1[i] = 10 * (i + 1);
        v2[i] = 100 * (i + 1);
    }
    int32_t counts[10] = {2, 1, 1, 1, 1, 2, 1, 1, 1, 1}, starts[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    int32_t ids[3] = {100, 200, 999};
    std::vector<int32_t> table(31 * 3, -1);
    int32_t nerr = 0;
    fndlcs(MatI(table.data(), 31, 3, "table"), 3, VecI(counts, 10, "n"), VecI(ids, 3, "ids"),
           VecI(setid, 10, "setid"), VecI(v1, 10, "v1"), VecI(v2, 10, "v2"),
           VecI(starts, 10, "starts"), nerr);
    // Case 100, by hand from the pairing: triple 1 reads count 1 (2) from start 3 (2):
    // entries 3, 4; triple 2 entry 2 (set 200); triple 3 entry 1; triple 4 entry 4;
    // triple 5 entry 5 (set 300); triple 6 count 7 (1) from start 7: entry 7; triple 7
    // count 6 (2) from start 6: entries 6, 7; triples 8..10 entries 8..10.
    const int32_t want100[30] = {2, 30, 300, 0, -1, -1, 1, 10, 100, 1, 40, 400, 0, -1, -1,
                                 1, 70, 700, 2, 60, 600, 1, 80, 800, 1, 90, 900, 1, 100, 1000};
    const int32_t want200[30] = {0, -1, -1, 1, 20, 200, 0, -1, -1, 0, -1, -1, 0, -1, -1,
                                 0, -1, -1, 0, -1, -1, 0, -1, -1, 0, -1, -1, 0, -1, -1};
    for (int32_t w = 2; w <= 31; ++w) {
        EXPECT_EQ(table[w - 1], want100[w - 2]) << "word " << w;
        EXPECT_EQ(table[31 + w - 1], want200[w - 2]) << "word " << w;
        EXPECT_EQ(table[62 + w - 1], (w - 2) % 3 == 0 ? 0 : -1) << "word " << w;
    }
    EXPECT_EQ(table[0], -1);   // word 1 is not written
    EXPECT_EQ(nerr, 1);
    const std::string t = l.text();
    EXPECT_NE(t.find(" loading set not found **"), std::string::npos);
    EXPECT_NE(t.find(" error lcase="), std::string::npos);
}

TEST(accnod, AddsCopiesUpToTheCapacity)
{
    reset_commons();
    Listing l;
    // Three nodes (ids 11, 12, 13) in tables of capacity 5.
    double coor[15] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 0, 0};
    int32_t idnp[5] = {11, 12, 13, 0, 0};
    int32_t entry[15] = {-12, 0, 7, 5, 0, 8, -12, 0, 9, -99, 0, 1, -13, 0, 10};
    double entval[10] = {0.1, 1.5, 0.2, 2.5, 0.3, 3.5, 0.4, 4.5, 0.5, 5.5};
    int32_t added[15] {}, nadd = -1, n = 3, nerr = -1;
    double addval[5] {};
    accnod(MatR(coor, 3, 5, "coor"), VecI(idnp, 5, "idnp"), MatI(added, 3, 5, "added"),
           VecR(addval, 5, "addval"), nadd, n, 5, MatI(entry, 3, 5, "entry"), 5,
           MatR(entval, 2, 5, "entval"), nerr);
    EXPECT_EQ(nadd, 2);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(nerr, 2);   // id 99 not found; id 13 finds no room
    EXPECT_EQ(idnp[3], -1);
    EXPECT_EQ(idnp[4], -2);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(coor[9 + i], coor[3 + i]);
        EXPECT_EQ(coor[12 + i], coor[3 + i]);
    }
    EXPECT_EQ(entry[0], -1);
    EXPECT_EQ(entry[3], 5);
    EXPECT_EQ(entry[6], -2);
    EXPECT_EQ(entry[9], -99);
    EXPECT_EQ(entry[12], -13);
    const int32_t want[6] = {12, -1, 7, 12, -2, 9};
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(added[i], want[i]);
    EXPECT_EQ(addval[0], 1.5);
    EXPECT_EQ(addval[1], 3.5);
    EXPECT_NE(l.text().find(" ** accelated node not found =>      99"), std::string::npos);
}

}  // namespace
}  // namespace vyx
