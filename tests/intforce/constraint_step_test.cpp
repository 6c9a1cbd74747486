// Tests of cpedsp, zero36 and add_forces: the rigid-link force transfer against the offset
// moment written out, extension blocks, rigid-link slaves, constraint slaves with a
// non-symmetric matrix, and the checked assembly.
#include <gtest/gtest.h>

#include "common/commons.hpp"
#include "intforce/intforce.hpp"
#include "solver/equations/equations.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

TEST(zero36, IdentityWithTheOffsetCrossProductBelowTheForces)
{
    // Master (0.3, -1.2, 2.5), slave (1.7, 0.4, -0.9): offset d = (1.4, 1.6, -3.4). R is
    // the identity but rows 4..6 of columns 1..3, which hold [d]x (so that R (F, M) =
    // (F, M + d x F)), written out term by term.
    double c[6] = {0.3, -1.2, 2.5, 1.7, 0.4, -0.9};
    const double dx = 1.4, dy = 1.6, dz = -3.4;
    double r[36];
    zero36(VecR(r, 36, "r"), VecR(c, 6, "c"));
    double want[6][6] {};   // want[i][j]: row i, column j
    for (int32_t i = 0; i < 6; ++i) want[i][i] = 1.0;
    want[3][1] = -dz; want[3][2] = dy;
    want[4][0] = dz;  want[4][2] = -dx;
    want[5][0] = -dy; want[5][1] = dx;
    for (int32_t i = 0; i < 6; ++i)
        for (int32_t j = 0; j < 6; ++j) EXPECT_NEAR(r[i + 6 * j], want[i][j], 1e-15) << i << "," << j;
    // Applied to a force and a moment: M gains d x F.
    const double f[3] = {0.7, -2.1, 1.3}, m[3] = {0.2, 0.5, -0.4};
    const double dxf[3] = {dy * f[2] - dz * f[1], dz * f[0] - dx * f[2], dx * f[1] - dy * f[0]};
    for (int32_t i = 0; i < 3; ++i) {
        double s = 0.0;
        for (int32_t j = 0; j < 3; ++j) s += r[3 + i + 6 * j] * f[j] + r[3 + i + 6 * (3 + j)] * m[j];
        EXPECT_NEAR(s, m[i] + dxf[i], 1e-14) << i;
    }
}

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

TEST(cpedsp, ConstraintSlaveBlockIsTheTransposedMatrixTimesTheForces)
{
    // Node 1 is the slave of constraint 2 with a non-symmetric G (u_slave = G v): its
    // block becomes G^T vec, term by term sum_b G(b, a) vec(b); node 2 keeps its block.
    reset_commons();
    eqncom = Eqncom{};
    int32_t mst[2] = {-2, 0}, nodes[2] = {1, 2}, loc[12], eqloc[24] {};
    double xc[6] {}, vec[12], eqval[24] {}, cm[72] {};
    for (int32_t i = 0; i < 12; ++i) {
        loc[i] = -(i + 1);   // slave locations: not remapped
        vec[i] = 0.3 * i - 1.1;
    }
    double* g = cm + 36;   // record 2, G(a, b) at a + 6 (b - 1)
    for (int32_t b = 0; b < 6; ++b)
        for (int32_t a = 0; a < 6; ++a) g[a + 6 * b] = (a == b ? 1.0 : 0.0) + 0.1 * (a + 1) - 0.37 * b * b;
    int32_t neq = 0;
    cpedsp(VecR(eqval, 24, "eqval"), VecI(eqloc, 24, "eqloc"), neq, 0, VecI(loc, 12, "loc"),
           VecR(vec, 12, "vec"), VecI(nodes, 2, "nodes"), VecI(mst, 2, "mstnod"),
           MatR(xc, 3, 2, "xcur"), 2, VecR(cm, 72, "cmpc"), 2);
    ASSERT_EQ(neq, 12);
    for (int32_t a = 0; a < 6; ++a) {
        double s = 0.0;
        for (int32_t b = 0; b < 6; ++b) s += g[b + 6 * a] * vec[b];
        EXPECT_NEAR(eqval[a], s, 1e-14) << a;
        EXPECT_EQ(eqloc[a], loc[a]);
        EXPECT_EQ(eqval[6 + a], vec[6 + a]);
    }
}

}  // namespace
}  // namespace vyx
