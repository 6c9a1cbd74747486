// The lumped global mass (glmass), the total mass (totmas) and the mass-proportional
// damping (gldamp) against hand values.
#include <gtest/gtest.h>

#include <cmath>

#include "common/stop.hpp"
#include "elements/global_matrices.hpp"
#include "solver/eq_model.hpp"

namespace vyx::test {
namespace {

// The concentrated masses and constraint tables of the model.
ConcentratedMasses masses(EqModel& m)
{
    return ConcentratedMasses{MatI(m.imass.data(), 2, m.numms, "imass"), vr(m.amass)};
}
NodeConstraints constraints(EqModel& m)
{
    return NodeConstraints{vi(m.nid), vi(m.mstnod), vr(m.cmpc), m.numnp, m.nummpc, m.neqns};
}

// glmass on the model's tables; returns the mass store.
std::vector<double> run_glmass(EqModel& m, double g)
{
    std::vector<double> smass(m.nwm, 0.0);
    glmass(vr(smass), vi(m.maxm), m.blocks(), m.data(), masses(m), constraints(m), vr(m.xyz), g);
    return smass;
}

std::vector<double> run_gldamp(EqModel& m, double g, double alpha)
{
    std::vector<double> c(m.nwktl, 0.0);
    gldamp(vr(c), vi(m.maxa), m.blocks(), m.data(), masses(m), constraints(m), vr(m.xyz), g,
           alpha);
    return c;
}

// Term (i, j) of a skyline store.
double term(const std::vector<double>& s, const std::vector<int32_t>& maxa, int32_t i, int32_t j)
{
    if (i > j) std::swap(i, j);
    const int32_t h = maxa[j] - maxa[j - 1] - 1;
    return j - i > h ? 0.0 : s[maxa[j - 1] + j - i - 1];
}

TEST(glmass, BeamAndTrussNodalMasses)
{
    Listing lst;
    EqModel m;
    m.node(0, 0, 0);
    m.node(0, 3, 4);     // beam of length 5
    m.node(3, 3, 4);     // truss of length 3
    m.rmat.assign(23, 0.0);
    m.rmat[2] = 7.7;     // specific gravity
    const int32_t beam = m.prop(10, 0.4), truss = m.prop(11, 2.0);
    m.line(1, 2, beam);
    m.line(2, 3, truss);
    m.number();
    m.layout();
    const double g = 9.8;
    std::vector<double> s = run_glmass(m, g);
    const double mb = 7.7 / g * 0.5 * 0.4 * 5.0, mt = 7.7 / g * 0.5 * 2.0 * 3.0;
    const double want[3][6] = {{mb, mb, mb, 0, 0, 0},
                               {mb + mt, mb + mt, mb + mt, 0, 0, 0},
                               {mt, mt, mt, 0, 0, 0}};
    for (int32_t n = 1; n <= 3; ++n)
        for (int32_t d = 1; d <= 6; ++d) {
            const int32_t k = m.eq(d, n);
            if (k > m.neqns) continue;   // truss node rotations are restrained
            EXPECT_NEAR_REL(term(s, m.maxm, k, k), want[n - 1][d - 1]);
            for (int32_t d2 = d + 1; d2 <= 6; ++d2)
                if (m.eq(d2, n) <= m.neqns) {
                    EXPECT_EQ(term(s, m.maxm, k, m.eq(d2, n)), 0.0);
                }
        }
    std::vector<double> tot(6);
    totmas(vr(tot), vr(s), vi(m.nid), vi(m.maxm), m.nwm, m.numnp, m.neqns);
    for (int32_t d = 1; d <= 3; ++d) EXPECT_NEAR_REL(tot[d - 1], 2 * mb + 2 * mt);
    for (int32_t d = 4; d <= 6; ++d) EXPECT_EQ(tot[d - 1], 0.0);
}

TEST(glmass, TrussOfTheWorkedExample)
{
    Listing lst;
    EqModel m;
    m.node(0, 0, 0);
    m.node(0, 0, 3);
    m.rmat.assign(23, 0.0);
    m.rmat[2] = 9.8;
    m.line(1, 2, m.prop(11, 2.0));
    m.number();
    m.layout();
    std::vector<double> s = run_glmass(m, 9.8);
    ASSERT_EQ(m.neqns, 6);
    for (int32_t k = 1; k <= 6; ++k) EXPECT_NEAR_REL(term(s, m.maxm, k, k), 3.0);
    const std::string t = lst.text();
    EXPECT_NE(t.find(" ** global mass (diagonal terms) ** neqns=           6\r\n"
                     "     1==>   3.000         2==>   3.000         3==>   3.000    \r\n"),
              std::string::npos);
}

TEST(glmass, TrussWithoutAxialMaterialHasNoMass)
{
    // A truss whose axial slot is empty (material index 0) names no material: its nodes get
    // no mass, in glmass and in gldamp, and no word outside the material table is read.
    Listing lst;
    EqModel m;
    m.node(0, 0, 0);
    m.node(0, 0, 3);
    m.rmat.assign(23, 0.0);
    m.rmat[2] = 9.8;
    const int32_t p = m.prop(11, 2.0, -0.5);
    m.ipr[8 * (p - 1)] = 0;
    m.line(1, 2, p);
    m.number();
    m.layout();
    const std::vector<double> s = run_glmass(m, 9.8);
    const std::vector<double> cm = run_gldamp(m, 9.8, 0.0);
    for (int32_t k = 1; k <= m.neqns; ++k) {
        EXPECT_EQ(term(s, m.maxm, k, k), 0.0);
        EXPECT_EQ(term(cm, m.maxa, k, k), 0.0);
    }
}

TEST(glmass, ConcentratedMassesOnTranslationsAndRotations)
{
    Listing lst;
    EqModel m;
    m.node(0, 0, 0);
    m.node(1, 0, 0);
    m.line(1, 2, m.prop(20));   // an element type without mass: frees all six
    m.mass(1, 123, 9.8);
    m.mass(2, 456, 19.6);
    m.mass(2, 7071, 4.9);       // digits 7 and 0 name nothing: dof 1 only
    m.mass(1, 0, 50.0);         // no dof
    m.support(2, 10);           // dof 5 of node 2 restrained: its mass is dropped
    m.number();
    m.layout();
    std::vector<double> s = run_glmass(m, 9.8);
    const double want[2][6] = {{1, 1, 1, 0, 0, 0}, {0.5, 0, 0, 2, 2, 2}};
    for (int32_t n = 1; n <= 2; ++n)
        for (int32_t d = 1; d <= 6; ++d) {
            const int32_t k = m.eq(d, n);
            if (n == 2 && d == 5) {
                EXPECT_GT(k, m.neqns);
                continue;
            }
            EXPECT_NEAR_REL(term(s, m.maxm, k, k), want[n - 1][d - 1], 1e-15);
        }
    std::vector<double> tot(6);
    totmas(vr(tot), vr(s), vi(m.nid), vi(m.maxm), m.nwm, m.numnp, m.neqns);
    EXPECT_EQ(tot, (std::vector<double>{1.5, 1, 1, 2, 0, 2}));
}

// A concentrated mass m on a rigid-link slave at offset d from its master: the master gets
// m on the translations, the coupling m (theta x d) and the rotary terms m (|d|^2 I - d d^T).
TEST(glmass, SlaveMassMovedToItsMasterThroughARigidOffset)
{
    Listing lst;
    const double dx = 0.3, dy = -0.4, dz = 1.2, w = 4.9, g = 9.8, ms = w / g;
    EqModel m;
    m.node(0, 0, 0);
    m.node(dx, dy, dz);
    m.line(1, 2, m.prop(99));
    m.mstnod[1] = 1;
    m.mass(2, 123, w);
    m.number();
    m.layout();
    ASSERT_EQ(m.neqns, 6);
    std::vector<double> s = run_glmass(m, g);
    double want[6][6] = {};
    for (int32_t a = 0; a < 3; ++a) want[a][a] = ms;
    want[0][4] = ms * dz;  want[0][5] = -ms * dy;
    want[1][3] = -ms * dz; want[1][5] = ms * dx;
    want[2][3] = ms * dy;  want[2][4] = -ms * dx;
    want[3][3] = ms * (dy * dy + dz * dz);
    want[4][4] = ms * (dx * dx + dz * dz);
    want[5][5] = ms * (dx * dx + dy * dy);
    want[3][4] = -ms * dx * dy; want[3][5] = -ms * dx * dz; want[4][5] = -ms * dy * dz;
    for (int32_t i = 1; i <= 6; ++i)
        for (int32_t j = i; j <= 6; ++j)
            EXPECT_NEAR(term(s, m.maxm, i, j), want[i - 1][j - 1], 1e-15) << i << "," << j;
    std::vector<double> tot(6);
    totmas(vr(tot), vr(s), vi(m.nid), vi(m.maxm), m.nwm, m.numnp, m.neqns);
    for (int32_t d = 0; d < 6; ++d) EXPECT_NEAR(tot[d], want[d][d], 1e-15);
}

TEST(glmass, EqualisationSlaveMassSplitsBetweenMasterAndOwnEquations)
{
    Listing lst;
    EqModel m;
    m.node(0, 0, 0);
    m.node(0, 0, 1);
    m.node(5, 0, 1);
    m.line(1, 2, m.prop(20));
    m.line(1, 3, m.prop(20));
    m.equal(1, 3, 13);
    m.mass(3, 123, 9.8);
    m.number();
    m.layout();
    std::vector<double> s = run_glmass(m, 9.8);
    EXPECT_EQ(term(s, m.maxm, m.eq(1, 1), m.eq(1, 1)), 1.0);
    EXPECT_EQ(term(s, m.maxm, m.eq(3, 1), m.eq(3, 1)), 1.0);
    EXPECT_EQ(term(s, m.maxm, m.eq(2, 1), m.eq(2, 1)), 0.0);
    EXPECT_EQ(term(s, m.maxm, m.eq(2, 3), m.eq(2, 3)), 1.0);
}

// A mass on an MPC slave whose block reaches a master rotation it does not carry:
// u_s1 = 0.7 u_m2 + 1.3 u_m5; the slave keeps its own dofs 2 and 3. The master gets
// W^T M W: 0.49 m, 1.69 m and the coupling 0.91 m; the slave m on its own translations.
TEST(glmass, MpcSlaveMassThroughItsCoefficientBlock)
{
    Listing lst;
    EqModel m;
    m.node(0, 0, 0);
    m.node(0, 0, 1);
    m.node(4, 0, 1);
    m.line(1, 2, m.prop(20));
    m.line(3, 2, m.prop(20));
    std::vector<double> w(36, 0.0);
    w[0 + 6 * 1] = 0.7;
    w[0 + 6 * 4] = 1.3;
    m.mpc(1, 3, 1, w);
    m.mass(3, 123, 9.8);
    m.number();
    m.layout();
    std::vector<double> s = run_glmass(m, 9.8);
    const int32_t m2 = m.eq(2, 1), m5 = m.eq(5, 1);
    EXPECT_NEAR(term(s, m.maxm, m2, m2), 0.49, 1e-15);
    EXPECT_NEAR(term(s, m.maxm, m5, m5), 1.69, 1e-15);
    EXPECT_NEAR(term(s, m.maxm, m2, m5), 0.91, 1e-15);
    EXPECT_EQ(term(s, m.maxm, m.eq(1, 1), m.eq(1, 1)), 0.0);
    EXPECT_EQ(term(s, m.maxm, m.eq(2, 3), m.eq(2, 3)), 1.0);
    EXPECT_EQ(term(s, m.maxm, m.eq(3, 3), m.eq(3, 3)), 1.0);
    EXPECT_EQ(term(s, m.maxm, m2, m.eq(2, 3)), 0.0);
    double sum = 0.0;
    for (double x : s) sum += x;
    EXPECT_NEAR(sum, 0.49 + 1.69 + 0.91 + 2.0, 1e-14);   // nothing anywhere else
}

// A fiber beam of one cell block: cellms gives each end half of gamma A L / g.
TEST(glmass, FiberBeamEndMassesFromItsCells)
{
    Listing lst;
    EqModel m;
    m.node(0, 0, 0);
    m.node(0, 3, 4);   // length 5
    const int32_t p = m.prop(0);
    m.line(1, 2, p);
    m.number();
    m.layout();
    m.rmat.assign(23, 0.0);
    m.rmat[0] = 2e8;
    m.rmat[2] = 19.6;
    // ipr: one block, cells from 1; rpr 11, 12: depths 0.2 x 0.1; 2 cells of 0.01.
    m.ipr[8 * (p - 1) + 0] = 1;
    m.rpr[24 * (p - 1) + 10] = 0.2;
    m.rpr[24 * (p - 1) + 11] = 0.1;
    m.isec = {2, 1, 0, 1};
    m.cell = {-0.05, 0, 0.01, 0, 0, 0, 0.05, 0, 0.01, 0, 0, 0};
    // Local y and z directors of both ends (unit, normal to the member).
    m.els6a = {1, 0, 0, 1, 0, 0};
    m.els6b = {0, 0.8, -0.6, 0, 0.8, -0.6};
    std::vector<double> smass = run_glmass(m, 9.8);
    const double half = 19.6 / 9.8 * 0.02 * 5 / 2;
    for (int32_t n = 1; n <= 2; ++n)
        for (int32_t d = 1; d <= 6; ++d) {
            SCOPED_TRACE(testing::Message() << "node " << n << " dof " << d);
            const int32_t k = m.eq(d, n);
            EXPECT_NEAR(term(smass, m.maxm, k, k), d <= 3 ? half : 0.0, 1e-14);
        }
}

TEST(glmass, NoMassGivesAZeroDiagonal)
{
    Listing lst;
    EqModel m;
    m.node(0, 0, 0);
    m.node(1, 0, 0);
    m.line(1, 2, m.prop(20));
    m.number();
    m.layout();
    std::vector<double> s = run_glmass(m, 9.8);
    EXPECT_EQ(s, std::vector<double>(s.size(), 0.0));
    EXPECT_NE(lst.text().find("     1==>   0.000         2==>   0.000         3==>   0.000    \r\n"),
              std::string::npos);
}

TEST(gldamp, MassProportionalTermsOfTheElementCoefficient)
{
    struct Case { int32_t ptype; double prval, alpha, want; };
    // Beam of nodal mass 2 (gamma 9.8, g 9.8, area 0.8, length 5).
    const Case cases[] = {
        {10, -0.5, 0.0, 1.0},    // |prval| x m
        {10, 0.3, 0.0, 0.0},     // stiffness-proportional value: nothing here
        {111, -0.5, 0.0, 0.0},   // truss with the geometric term: never
        {11, -0.5, 0.25, 1.5},   // (alpha + |prval|) x m
        {10, 0.0, 0.25, 0.5},    // alpha x m
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ptype=" << c.ptype << " prval=" << c.prval
                                        << " alpha=" << c.alpha);
        Listing lst;
        EqModel m;
        m.node(0, 0, 0);
        m.node(3, 4, 0);
        m.rmat.assign(23, 0.0);
        m.rmat[2] = 9.8;
        m.line(1, 2, m.prop(c.ptype, 0.8, c.prval));
        m.mass(1, 1, 9.8);    // concentrated mass 1 on dof 1 of node 1: alpha x 1
        m.number();
        m.layout();
        const std::vector<double> cm = run_gldamp(m, 9.8, c.alpha);
        for (int32_t n = 1; n <= 2; ++n)
            for (int32_t d = 1; d <= 3; ++d) {
                const int32_t k = m.eq(d, n);
                const double extra = (n == 1 && d == 1) ? c.alpha : 0.0;
                EXPECT_NEAR(term(cm, m.maxa, k, k), c.want + extra, 1e-15) << n << "," << d;
            }
        double off = 0.0;
        for (int32_t i = 1; i <= m.neqns; ++i)
            for (int32_t j = i + 1; j <= m.neqns; ++j) off += std::fabs(term(cm, m.maxa, i, j));
        EXPECT_EQ(off, 0.0);
    }
}

}  // namespace
}  // namespace vyx::test
