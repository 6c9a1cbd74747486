// The force pass against the assembled stiffness: for models read through the input and
// set-up, with their stiffness assembled by the stiffness phases, a random admissible
// increment du from a zero committed state (linear materials, kanal = 0) gives
// fint = K du on every free equation, element family by family and through rigid links,
// constraints and equalisations; one linear step solved by solinc does the same. Beside
// it: equilibrium and rigid motions, the update switch, and rigid rotations (one large,
// and one in many committed steps) that turn the forces with the elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "common/commons.hpp"
#include "elements/line/line_views.hpp"
#include "intforce/deck_model.hpp"
#include "intforce/decks.hpp"
#include "intforce/intforce.hpp"
#include "intforce/listing.hpp"
#include "solver/eigen/eigen.hpp"
#include "tables/workarea.hpp"

namespace vyx {
namespace {

using test::DeckModel;
using test::elem;
using test::fields;
using test::mate;
using test::node;
using test::prop;
using test::supp;

const std::string eige = "/eige\n" + fields({"2", "0"}) + "\n";

// Four nodes in general position (and the lines of more nodes), node 1 fixed.
std::string nodes4(const std::string& more = "")
{
    return "/node\n" + node(1, 0.0, 0.0, 0.0) + node(2, 1.3, 0.4, 2.9) + node(3, 3.1, -0.7, 3.3) +
           node(4, 3.8, 1.6, 0.2) + more + "/supp\n" + supp(1, "111111");
}

// Elastic beams: two "prop" beams and one "gpro" beam with GY, GZ, IYZ and shear factors.
std::string beams_deck()
{
    return "/titl\nbeams\n" + nodes4() + "/mate\n" + mate(1, 2.05e8, 0.28) + "/prop\n" +
           prop(1, 1, 1.1e-2, 2.3e-4, 1.7e-4, 3.1e-4, 0.3, 0.2, 1.0) + "/gpro\n" +
           fields({"2", "1", "9.0e-3", "1.2e-4", "2.2e-4", "1.4e-4", "2.0e-4", "-3.0e-4"}) +
           fields({"1"}, 5) + "\n" + fields({"1.5e-5", "0.83", "0.71", "0"}) + std::string(35, ' ') +
           fields({"1"}, 5) + "\n" + fields({"0.0", "0.0", "1.0"}) + "\n/elem\n" + elem(1, 1, 1, 2) +
           elem(2, 2, 2, 3) + elem(3, 1, 3, 4) + eige;
}

// Fiber beams: a 3 x 3 block section (shear factors 0.8, 0.9, 0.7) and a 2 x 4 one.
std::string fiber_deck()
{
    const std::string head2 = fields({"2", "1", "1", "0"}) + std::string(25, ' ') +
                              fields({"0.2", "1.0", "0.3"}) + std::string(30, ' ') +
                              fields({"0.8", "0.9", "0.7"}) + "\n";
    return "/titl\nfibers\n" + nodes4() + "/mate\n" + mate(1, 2.05e8, 7.9e7) + "/sect\n" +
           fields({"1", "1", "1", "0"}) + std::string(25, ' ') + fields({"1.0", "0.1", "0.2"}) +
           "\n" + fields({"3", "3", "0.0", "-0.15", "0.0", "0.15", "0.3", "0.3", "0", "0"}) + "\n" +
           head2 + fields({"2", "4", "0.0", "-0.1", "0.0", "0.1", "0.2", "0.4", "0", "0"}) + "\n" +
           "/elem\n" + elem(1, 1, 1, 2) + elem(2, 2, 2, 3) + elem(3, 1, 3, 4) + eige;
}

// 3-node elements ("cqli", middle nodes generated) in two directions.
std::string three_node_deck()
{
    return "/titl\nthree-node\n" + nodes4() + "/mate\n" + mate(1, 2.05e8, 7.9e7) + "/sect\n" +
           fields({"1", "1", "1", "0"}) + std::string(25, ' ') + fields({"0.3", "1.0", "0.2"}) +
           "\n" + fields({"2", "16", "0.09", "0.0", "0.1", "360.0", "0.0", "0.0", "0", "-1"}) + "\n" +
           "/cqli\n" + fields({"1", "0", "0", "1", "1", "2", "0"}) + "\n" +
           fields({"2", "0", "0", "1", "2", "3", "0"}) + "\n" + eige;
}

// Trusses: type 11 with two shear components, type 11 axial only, type 111.
std::string truss_deck()
{
    const std::string vline = fields({"0.0", "0.0", "1.0", "0"}) + "\n";
    return "/titl\ntrusses\n" + nodes4() + "/mate\n" + mate(1, 2.1e8, 0.3) + mate(2, 5.0e6, 1.9e6) +
           "/gtru\n" + fields({"1", "1", "2", "2", "0.013", "0.8", "0.6", "0"}) + fields({"1"}, 5) +
           "\n" + vline + fields({"2", "1", "0", "0", "0.011", "0.0", "0.0", "0"}) + fields({"1"}, 5) +
           "\n" + vline + fields({"3", "1", "0", "2", "0.009", "0.0", "0.5", "1"}) + fields({"1"}, 5) +
           "\n" + vline + "/elem\n" + elem(1, 1, 1, 2) + elem(2, 2, 2, 3) + elem(3, 3, 3, 4) +
           elem(4, 1, 4, 2) + eige;
}

// Scalar springs with both couplings, along two members.
std::string spring_deck()
{
    return "/titl\nsprings\n" + nodes4() + "/scal\n" +
           fields({"1", "0", "1000.0", "3000.0", "5000.0", "70.0", "90.0", "110.0"}) + fields({"1"}, 5) +
           "\n" + fields({"1.0", "0.0", "0.0", "120.0", "45.0"}) + "\n" +
           fields({"2", "0", "2000.0", "1500.0", "2500.0", "30.0", "40.0", "50.0"}) + fields({"1"}, 5) +
           "\n" + fields({"0.0", "0.3", "1.0", "15.0", "0.0"}) + "\n/elem\n" + elem(1, 1, 1, 2) +
           elem(2, 2, 2, 3) + elem(3, 1, 3, 4) + eige;
}

// Nonlinear springs whose stiffness-phase tangent at rest is the initial slope of their
// law, with skeletons far beyond the increments: "nspr" (dof 1, curve values 1: k1 = 100 *
// 10), "take" of the kinds 1, 2 and 3 (dofs 2, 3, 4; kind 3 with N1 = -P1), "oons" (dof 5)
// and "pivo" without a slip range (dof 6). ("dans" is not among them: the phase takes its
// second slope in the first iteration; gaps are open at rest.)
std::string nonlinear_spring_deck()
{
    return "/titl\nnonlinear springs\n" + nodes4() + "/nspr\n" +
           fields({"1", "1", "100.0", "100.0", "10.0", "2"}) + "\n" +
           fields({"0.0", "1.0", "1.0", "10.0", "1.0", "1.0"}) + "\n/take\n" +
           fields({"2", "2", "1", "20.0", "1.0", "0.0", "0.0", "0.0", "0.0"}) + "\n" +
           fields({"3", "3", "2", "30.0", "1.5", "0.0", "0.0", "0.5", "0.0"}) + "\n" +
           fields({"4", "4", "3", "30.0", "1.0", "42.0", "3.0", "0.0", "0.0"}) + fields({"1"}, 5) +
           "\n" + std::string(30, ' ') + fields({"-30.0", "-1.0", "-36.0", "-3.0", "0.0", "0.0"}) +
           fields({"0"}, 5) + "\n/oons\n" +
           fields({"5", "5", "50.0", "1.0", "70.0", "2.0", "80.0", "4.0"}) + "\n/pivo\n" +
           fields({"6", "6", "0.0", "800.0", "80.0", "400.0"}) + "\n/elem\n" + elem(1, 1, 1, 2) +
           elem(2, 2, 2, 3) + elem(3, 3, 3, 4) + elem(4, 4, 4, 2) + elem(5, 5, 1, 3) +
           elem(6, 6, 2, 4) + eige;
}

// Beams and a spring on the slaves 3 and 4 of a rigid link with master 2 (link elements
// 2-3 and 2-4), a fiber beam and a truss beside them.
std::string rigid_deck()
{
    return "/titl\nrigid link\n" + nodes4(node(5, -1.2, 2.2, 1.1) + node(6, 4.4, -1.9, 2.4)) +
           "/mate\n" + mate(1, 2.05e8, 7.9e7) + "/prop\n" +
           prop(1, 1, 1.1e-2, 2.3e-4, 1.7e-4, 3.1e-4, 0.3, 0.2, 1.0) + "/scal\n" +
           fields({"2", "0", "1000.0", "3000.0", "5000.0", "70.0", "90.0", "110.0"}) + "\n" +
           "/rigi\n" + fields({"3", "2"}) + "\n/elem\n" + elem(1, 1, 1, 2) + elem(2, 3, 2, 3) +
           elem(3, 3, 2, 4) + elem(4, 1, 3, 5) + elem(5, 2, 4, 6) + elem(6, 1, 6, 5) + eige;
}

// Beams on the slave 4 of a constraint of master 3 with coefficients that reach master
// dofs the slave does not give up (code 13: u = 0.7 u_m - 0.2 rz_m, w = -1.1 w_m + 0.5 ry_m),
// and node 5 equalised to node 2 in y and z.
std::string mpc_deck()
{
    return "/titl\nconstraints\n" + nodes4(node(5, -1.2, 2.2, 1.1) + node(6, 4.4, -1.9, 2.4)) +
           "/mate\n" + mate(1, 2.05e8, 7.9e7) + "/prop\n" +
           prop(1, 1, 1.1e-2, 2.3e-4, 1.7e-4, 3.1e-4, 0.3, 0.2, 1.0) + "/mpc\n" +
           fields({"3", "0", "0", "4", "13"}) + "\n" + fields({"16", "0.7", "-0.2"}) + "\n" +
           fields({"35", "-1.1", "0.5"}) + "\n/ndeq\n" + fields({"2", "0", "0", "5", "23"}) + "\n" +
           "/elem\n" + elem(1, 1, 1, 2) + elem(2, 1, 2, 3) + elem(3, 1, 4, 6) + elem(4, 1, 6, 5) +
           elem(5, 1, 3, 6) + eige;
}

// Both passes (line and 3-node elements) on the model's tables: fint (6 numnp).
std::vector<double> run_pass(const DeckModel& m, std::vector<double> du, int32_t iupd,
                             int32_t kanal = 0, int32_t imatnl = 0, std::vector<double> xcur = {})
{
    const int32_t numnp = m.counts().numnp;
    if (xcur.empty()) xcur.assign(&a[m.tables().xyz], &a[m.tables().xyz] + 3 * numnp);
    std::vector<double> fint(6 * numnp, 0.0);
    int32_t ierr = 99;
    intfor(VecR(fint.data(), 6 * numnp, "fint"), m.tables(), m.counts(),
           MatR(xcur.data(), 3, numnp, "xcur"), MatR(du.data(), 6, numnp, "du"), iupd, kanal,
           imatnl, ierr);
    EXPECT_EQ(ierr, 0);
    iforqb(VecR(fint.data(), 6 * numnp, "fint"), m.tables(), m.counts(),
           MatR(xcur.data(), 3, numnp, "xcur"), MatR(du.data(), 6, numnp, "du"), iupd, kanal,
           imatnl, ierr);
    EXPECT_EQ(ierr, 0);
    return fint;
}

// Random equation values of a fixed seed.
std::vector<double> random_values(int32_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> dist(-1e-3, 1e-3);
    std::vector<double> x(n);
    for (double& v : x) v = dist(gen);
    return x;
}

double max_abs(const std::vector<double>& v)
{
    double s = 0.0;
    for (double x : v) s = std::fmax(s, std::fabs(x));
    return s;
}

struct Case {
    const char* name;
    std::string (*deck)();
    int32_t imatnl;
};

TEST(intfor, InternalForcesEqualStiffnessTimesAdmissibleIncrement)
{
    const Case cases[] = {
        {"elastic beams", beams_deck, 0},   {"fiber beams", fiber_deck, 0},
        {"fiber beams, cell laws", fiber_deck, 1}, {"3-node elements", three_node_deck, 0},
        {"trusses", truss_deck, 0},         {"scalar springs", spring_deck, 0},
        {"rigid link", rigid_deck, 0},      {"constraint, equalisation", mpc_deck, 0},
        {"nonlinear springs", nonlinear_spring_deck, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeckModel m(c.deck());
        ASSERT_EQ(m.status(), 0) << m.listing();
        const int32_t neqns = m.neqns();
        ASSERT_GT(neqns, 0);
        const std::vector<double> x = random_values(neqns, 4711);
        const std::vector<double> fint = run_pass(m, m.expand(x), 0, 0, c.imatnl);
        const std::vector<double> kx = m.stiffness_times(x);
        const double scale = max_abs(kx);
        ASSERT_GT(scale, 0.0);
        for (int32_t q = 1; q <= neqns; ++q)
            EXPECT_NEAR(fint[q - 1], kx[q - 1], 1e-11 * scale) << "equation " << q;
    }
}

// Nodal forces and moments of fint by the location numbers of nid (a model without slaves:
// every degree of freedom has a location of its own, restrained ones included).
void resultant(const DeckModel& m, const std::vector<double>& fint, double f[3], double mo[3])
{
    const int32_t numnp = m.counts().numnp;
    MatI nid(&ia[m.tables().nid], 6, numnp, "nid");
    MatR xyz(&a[m.tables().xyz], 3, numnp, "xyz");
    for (int32_t i = 0; i < 3; ++i) f[i] = mo[i] = 0.0;
    for (int32_t n = 1; n <= numnp; ++n) {
        double fn[6];
        for (int32_t d = 1; d <= 6; ++d) fn[d - 1] = fint[std::abs(nid(d, n)) - 1];
        const double x = xyz(1, n), y = xyz(2, n), z = xyz(3, n);
        for (int32_t i = 0; i < 3; ++i) f[i] += fn[i];
        mo[0] += fn[3] + y * fn[2] - z * fn[1];
        mo[1] += fn[4] + z * fn[0] - x * fn[2];
        mo[2] += fn[5] + x * fn[1] - y * fn[0];
    }
}

// Rigid motion a + w x X of every node (rotations w), rot = false: the translation only.
std::vector<double> rigid_motion(const DeckModel& m, bool rot)
{
    const int32_t numnp = m.counts().numnp;
    const double t[3] = {2.1e-3, -1.3e-3, 0.7e-3};
    const double w[3] = {rot ? 0.9e-3 : 0.0, rot ? -0.4e-3 : 0.0, rot ? 1.7e-3 : 0.0};
    MatR xyz(&a[m.tables().xyz], 3, numnp, "xyz");
    std::vector<double> du(6 * numnp);
    for (int32_t n = 1; n <= numnp; ++n) {
        const double x = xyz(1, n), y = xyz(2, n), z = xyz(3, n);
        double* u = &du[6 * (n - 1)];
        u[0] = t[0] + w[1] * z - w[2] * y;
        u[1] = t[1] + w[2] * x - w[0] * z;
        u[2] = t[2] + w[0] * y - w[1] * x;
        for (int32_t i = 0; i < 3; ++i) u[3 + i] = w[i];
    }
    return du;
}

TEST(intfor, EndForcesInEquilibriumAndRigidMotionsFreeOfForce)
{
    // moments: the element family's end forces balance in moments too (trusses with shear
    // components and springs with transverse constants do not: their forces act across
    // the member); rotation: a rigid rotation leaves them free of force.
    struct Fam {
        const char* name;
        std::string (*deck)();
        bool moments, rotation;
    };
    const Fam fams[] = {{"elastic beams", beams_deck, true, true},
                        {"fiber beams", fiber_deck, true, true},
                        {"3-node elements", three_node_deck, true, true},
                        {"trusses", truss_deck, false, false},
                        {"scalar springs", spring_deck, false, false}};
    for (const Fam& c : fams) {
        SCOPED_TRACE(c.name);
        DeckModel m(c.deck());
        ASSERT_EQ(m.status(), 0) << m.listing();
        const std::vector<double> x = random_values(m.neqns(), 815);
        const std::vector<double> fint = run_pass(m, m.expand(x), 0);
        const double scale = max_abs(fint);
        ASSERT_GT(scale, 0.0);
        double f[3], mo[3];
        resultant(m, fint, f, mo);
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(f[i], 0.0, 1e-12 * scale) << "force " << i + 1;
            if (c.moments) {
                EXPECT_NEAR(mo[i], 0.0, 1e-11 * scale) << "moment " << i + 1;
            }
        }
        // A rigid motion of the same size gives no force.
        const std::vector<double> fr = run_pass(m, rigid_motion(m, c.rotation), 0);
        EXPECT_LE(max_abs(fr), 1e-11 * scale);
    }
}

// The state tables the pass commits, copied.
std::vector<double> states(const DeckModel& m)
{
    const Tables& t = m.tables();
    const LineCounts& c = m.counts();
    std::vector<double> s;
    auto add = [&](int64_t start, int64_t n) { s.insert(s.end(), &a[start], &a[start] + n); };
    add(t.elf12, 12 * c.numel);
    add(t.rodst, 6 * c.numrod);
    add(t.cls3a, 3 * c.numcel);
    add(t.cls3b, 3 * c.numcel);
    add(t.trs3a, 3 * c.numtrs);
    add(t.trs3b, 3 * c.numtrs);
    add(t.qbf18, 18 * c.numqb);
    return s;
}

TEST(intfor, StatesCommittedOnlyWithTheUpdateSwitch)
{
    // A model of every family: after du without commit a zero increment gives no force and
    // the states are as before; after the commit of du a zero increment gives the forces
    // of du again (linear laws: the committed state carries them).
    const std::string deck = "/titl\nall families\n" +
        nodes4(node(5, -1.2, 2.2, 1.1) + node(6, 4.4, -1.9, 2.4)) + "/mate\n" + mate(1, 2.05e8, 7.9e7) +
        "/prop\n" + prop(1, 1, 1.1e-2, 2.3e-4, 1.7e-4, 3.1e-4, 0.3, 0.2, 1.0) + "/scal\n" +
        fields({"2", "0", "1000.0", "3000.0", "5000.0", "70.0", "90.0", "110.0"}) + "\n/gtru\n" +
        fields({"3", "1", "1", "1", "0.013", "0.8", "0.6", "0"}) + fields({"1"}, 5) + "\n" +
        fields({"0.0", "0.0", "1.0", "0"}) + "\n/sect\n" + fields({"4", "1", "1", "0"}) +
        std::string(25, ' ') + fields({"1.0", "0.1", "0.2"}) + "\n" +
        fields({"3", "3", "0.0", "-0.15", "0.0", "0.15", "0.3", "0.3", "0", "0"}) + "\n/cqli\n" +
        fields({"9", "0", "0", "4", "5", "6", "0"}) + "\n/elem\n" + elem(1, 1, 1, 2) +
        elem(2, 2, 2, 3) + elem(3, 3, 3, 4) + elem(4, 4, 4, 5) + elem(5, 1, 5, 6) + eige;
    DeckModel m(deck);
    ASSERT_EQ(m.status(), 0) << m.listing();
    const int32_t numnp = m.counts().numnp;
    const std::vector<double> du = m.expand(random_values(m.neqns(), 99));
    const std::vector<double> zero(6 * numnp, 0.0);
    const std::vector<double> s0 = states(m);
    const std::vector<double> f1 = run_pass(m, du, 0);
    const std::vector<double> f2 = run_pass(m, du, 0);
    EXPECT_EQ(f1, f2);
    EXPECT_EQ(states(m), s0);
    EXPECT_EQ(max_abs(run_pass(m, zero, 0)), 0.0);
    const std::vector<double> f3 = run_pass(m, du, 1);
    EXPECT_EQ(f3, f1);
    EXPECT_NE(states(m), s0);
    const std::vector<double> f4 = run_pass(m, zero, 0);
    const double scale = max_abs(f1);
    for (int32_t k = 0; k < 6 * numnp; ++k) EXPECT_NEAR(f4[k], f1[k], 1e-12 * scale) << k;
}

// Rotation matrix of the rotation vector w (Rodrigues), by columns.
void rotation(const double w[3], double r[9])
{
    const double t = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
    const double k[3] = {w[0] / t, w[1] / t, w[2] / t}, c = std::cos(t), s = std::sin(t);
    for (int32_t j = 0; j < 3; ++j)
        for (int32_t i = 0; i < 3; ++i)
            r[i + 3 * j] = (i == j ? c : 0.0) + (1 - c) * k[i] * k[j];
    r[1] += s * k[2]; r[2] -= s * k[1]; r[3] -= s * k[2];
    r[5] += s * k[0]; r[6] += s * k[1]; r[7] -= s * k[0];
}

TEST(dbgiff, BeamsTurnedByALargeRigidRotationKeepTheirForces)
{
    // The committed configuration and axes turned by R (1.3 rad about a skew axis): with
    // kanal = 1 an increment R du gives the forces R f of du on the unturned beams, and a
    // zero increment none.
    DeckModel m(beams_deck());
    ASSERT_EQ(m.status(), 0) << m.listing();
    const Tables& t = m.tables();
    const int32_t numnp = m.counts().numnp, numel = m.counts().numel;
    const double w[3] = {0.6, -0.9, 0.7};
    double r[9];
    rotation(w, r);
    auto turn = [&](const double* v, double* out) {
        for (int32_t i = 0; i < 3; ++i) out[i] = r[i] * v[0] + r[i + 3] * v[1] + r[i + 6] * v[2];
    };
    const std::vector<double> du = m.expand(random_values(m.neqns(), 7));
    const std::vector<double> f0 = run_pass(m, du, 0, 1);
    std::vector<double> xcur(3 * numnp), dur(6 * numnp);
    for (int32_t n = 0; n < numnp; ++n) {
        turn(&a[t.xyz + 3 * n], &xcur[3 * n]);
        turn(&du[6 * n], &dur[6 * n]);
        turn(&du[6 * n + 3], &dur[6 * n + 3]);
    }
    for (int32_t k = 0; k < 4 * numel; ++k) {   // both axes' two halves of every element
        double* v = &a[(k % 2 == 0 ? t.els6a : t.els6b) + 6 * (k / 4) + 3 * ((k / 2) % 2)];
        double tv[3];
        turn(v, tv);
        for (int32_t i = 0; i < 3; ++i) v[i] = tv[i];
    }
    EXPECT_EQ(max_abs(run_pass(m, std::vector<double>(6 * numnp, 0.0), 0, 1, 0, xcur)), 0.0);
    const std::vector<double> f1 = run_pass(m, dur, 0, 1, 0, xcur);
    const double scale = max_abs(f0);
    ASSERT_GT(scale, 0.0);
    for (int32_t n = 0; n < numnp; ++n)
        for (int32_t h = 0; h < 6; h += 3) {
            // Node n's triple h by its location numbers.
            double fv[3], ft[3];
            for (int32_t i = 0; i < 3; ++i)
                fv[i] = f0[std::abs(ia[t.nid + 6 * n + h + i]) - 1];
            turn(fv, ft);
            for (int32_t i = 0; i < 3; ++i)
                EXPECT_NEAR(f1[std::abs(ia[t.nid + 6 * n + h + i]) - 1], ft[i], 1e-11 * scale);
        }
}

TEST(intfor, CommittedStepTurnsTheStoredAxesOfBothEnds)
{
    // A committed step (kanal = 1) with a different rotation at every node: the elastic
    // beam turns both ends' stored axes (y in els6a, z in els6b) by the mean of its end
    // rotations, the fiber beam each end's by the rotation of that end. Against Rodrigues'
    // rotation (rotvec's series are exact to t^6/5040, below rounding at |theta| < 0.02).
    struct Fam {
        const char* name;
        std::string (*deck)();
        bool mean;   // both ends by the mean rotation
    };
    for (const Fam& fam : {Fam{"elastic beams", beams_deck, true}, Fam{"fiber beams", fiber_deck, false}}) {
        SCOPED_TRACE(fam.name);
        DeckModel m(fam.deck());
        ASSERT_EQ(m.status(), 0) << m.listing();
        const Tables& t = m.tables();
        const int32_t numnp = m.counts().numnp, numel = m.counts().numel;
        const LineViews lv(t, m.counts());
        std::vector<double> du(6 * numnp);
        for (int32_t n = 0; n < numnp; ++n)
            for (int32_t i = 0; i < 3; ++i) {
                du[6 * n + i] = 1e-3 * (0.3 + 0.1 * i - 0.2 * n);
                du[6 * n + 3 + i] = 5e-3 * (0.7 - 0.4 * i + 0.5 * n * (i - 1) + 0.3 * n);
            }
        const std::vector<double> ya(&a[t.els6a], &a[t.els6a] + 6 * numel);
        const std::vector<double> za(&a[t.els6b], &a[t.els6b] + 6 * numel);
        run_pass(m, du, 1, 1);
        for (int32_t e = 1; e <= numel; ++e)
            for (int32_t end = 0; end < 2; ++end) {
                const double* th1 = &du[6 * (lv.ielnd(1, e) - 1) + 3];
                const double* th2 = &du[6 * (lv.ielnd(2, e) - 1) + 3];
                double w[3], r[9];
                for (int32_t i = 0; i < 3; ++i) w[i] = fam.mean ? (th1[i] + th2[i]) / 2 : (end == 0 ? th1 : th2)[i];
                rotation(w, r);
                const int32_t o = 6 * (e - 1) + 3 * end;
                for (int32_t i = 0; i < 3; ++i) {
                    const double y = r[i] * ya[o] + r[i + 3] * ya[o + 1] + r[i + 6] * ya[o + 2];
                    const double z = r[i] * za[o] + r[i + 3] * za[o + 1] + r[i + 6] * za[o + 2];
                    EXPECT_NEAR(a[t.els6a + o + i], y, 1e-14) << "element " << e << " end " << end + 1 << " y" << i + 1;
                    EXPECT_NEAR(a[t.els6b + o + i], z, 1e-14) << "element " << e << " end " << end + 1 << " z" << i + 1;
                }
            }
    }
}

// Trusses of an axial material only (the transverse components of a truss act across the
// member and do not turn with it).
std::string axial_truss_deck()
{
    const std::string vline = fields({"0.0", "0.0", "1.0", "0"}) + "\n";
    return "/titl\naxial trusses\n" + nodes4() + "/mate\n" + mate(1, 2.1e8, 0.3) + "/gtru\n" +
           fields({"1", "1", "0", "0", "0.013", "0.0", "0.0", "0"}) + fields({"1"}, 5) + "\n" +
           vline + "/elem\n" + elem(1, 1, 1, 2) + elem(2, 1, 2, 3) + elem(3, 1, 3, 4) +
           elem(4, 1, 4, 2) + elem(5, 1, 1, 3) + eige;
}

// The triple h (0 forces, 3 moments) of node n (0-based) of fint, by nid's locations.
void node_triple(const DeckModel& m, const std::vector<double>& f, int32_t n, int32_t h, double v[3])
{
    for (int32_t i = 0; i < 3; ++i) v[i] = f[std::abs(ia[m.tables().nid + 6 * n + h + i]) - 1];
}

TEST(intfor, RigidRotationInCommittedStepsTurnsTheForces)
{
    // Each family is pre-stressed by a committed increment du0 (kanal = 1), then turned
    // rigidly by phi = 0.4 rad about a skew axis n through c in nstep = 40 committed steps of
    // exact rotations Rs (translations (Rs - I)(x - c), rotations theta = phi n / nstep). A
    // zero increment must then give the forces R f0.
    //
    // Tolerance. Over one step the mid-step rule measures the nodes' motion against
    // theta x (mid-step chord); what remains is the motion E (x - c) with
    // E = (Rs - I) - W (I + Rs) / 2, W = skew(theta): zero along n and of norm
    // |E| = sqrt(a^2 + b^2) across it, a = cos t - 1 + t sin t / 2, b = sin t - t (1 + cos t) / 2,
    // t = |theta| (|E| = t^3 / 12 + O(t^5)). The element reads it as a deformation measured
    // at mid-step, where the chord is shorter by cos(t/2) and tilted by t/2 against the
    // stored axes: at most 1 / cos^2(t/2) times the strain of the same motion in the final
    // configuration. E commutes with the rotations about n, so the nstep remainders add up,
    // in the final configuration, to the translations nstep E (x_j - c) of the nodes j (c any
    // point: the element is blind to the uniform part; the centroid is taken). With linear
    // laws the forces are then off by K times them, at node i, triple h, by at most
    //   tol(i, h) = nstep |E| / cos^2(t/2) sum_j ||K(ih, j)||_F |x_j - c|,
    // K(ih, j) the 3 x 3 block of node j's translations, from the pass itself at the final
    // configuration (difference quotients). The truss reads a step exactly but for the axial
    // strain (1 - cos t)^2 / 2 < |E| (t < 2/3). rotvec's series are exact to t^6 / 5040,
    // below rounding here; rounding: nstep 64 eps max|f0|.
    struct Fam {
        const char* name;
        std::string (*deck)();
    };
    const Fam fams[] = {{"elastic beams", beams_deck}, {"fiber beams", fiber_deck},
                        {"3-node elements", three_node_deck}, {"axial trusses", axial_truss_deck}};
    const double phi = 0.4, ax[3] = {0.36, -0.48, 0.8}, c[3] = {0.7, -0.3, 1.1};
    const int32_t nstep = 40;
    const double t = phi / nstep;
    const double ea = std::cos(t) - 1 + t * std::sin(t) / 2;
    const double eb = std::sin(t) - t * (1 + std::cos(t)) / 2;
    const double enorm = std::sqrt(ea * ea + eb * eb) / (std::cos(t / 2) * std::cos(t / 2));
    double ws[3], rs[9], wt[3], rt[9];
    for (int32_t i = 0; i < 3; ++i) {
        ws[i] = ax[i] * t;
        wt[i] = ax[i] * phi;
    }
    rotation(ws, rs);
    rotation(wt, rt);
    for (const Fam& fam : fams) {
        SCOPED_TRACE(fam.name);
        DeckModel m(fam.deck());
        ASSERT_EQ(m.status(), 0) << m.listing();
        const int32_t numnp = m.counts().numnp;
        std::vector<double> xcur(&a[m.tables().xyz], &a[m.tables().xyz] + 3 * numnp);
        auto move = [&](const std::vector<double>& du) {
            for (int32_t n = 0; n < numnp; ++n)
                for (int32_t i = 0; i < 3; ++i) xcur[3 * n + i] += du[6 * n + i];
        };
        // Pre-stress, then the steps of the rigid rotation.
        const std::vector<double> du0 = m.expand(random_values(m.neqns(), 31));
        run_pass(m, du0, 1, 1, 0, xcur);
        move(du0);
        const std::vector<double> zero(6 * numnp, 0.0);
        const std::vector<double> f0 = run_pass(m, zero, 0, 1, 0, xcur);
        for (int32_t s = 0; s < nstep; ++s) {
            std::vector<double> du(6 * numnp);
            for (int32_t n = 0; n < numnp; ++n) {
                const double x[3] = {xcur[3 * n] - c[0], xcur[3 * n + 1] - c[1], xcur[3 * n + 2] - c[2]};
                for (int32_t i = 0; i < 3; ++i) {
                    du[6 * n + i] = rs[i] * x[0] + rs[i + 3] * x[1] + rs[i + 6] * x[2] - x[i];
                    du[6 * n + 3 + i] = ws[i];
                }
            }
            run_pass(m, du, 1, 1, 0, xcur);
            move(du);
        }
        const std::vector<double> f1 = run_pass(m, zero, 0, 1, 0, xcur);
        // Blocks of K at the final configuration, and the distances from the centroid.
        const double hq = 1e-7;
        std::vector<std::vector<double>> kcol(3 * numnp);
        for (int32_t j = 0; j < 3 * numnp; ++j) {
            std::vector<double> dq(6 * numnp, 0.0);
            dq[6 * (j / 3) + j % 3] = hq;
            kcol[j] = run_pass(m, dq, 0, 1, 0, xcur);
            for (int32_t k = 0; k < 6 * numnp; ++k) kcol[j][k] = (kcol[j][k] - f1[k]) / hq;
        }
        double cen[3] = {0.0, 0.0, 0.0};
        for (int32_t n = 0; n < numnp; ++n)
            for (int32_t i = 0; i < 3; ++i) cen[i] += xcur[3 * n + i] / numnp;
        const double f0max = max_abs(f0);
        ASSERT_GT(f0max, 0.0);
        for (int32_t n = 0; n < numnp; ++n)
            for (int32_t h = 0; h < 6; h += 3) {
                double tol = nstep * 64 * 2.220446049250313e-16 * f0max;
                for (int32_t j = 0; j < numnp; ++j) {
                    double kf = 0.0, dist = 0.0;
                    for (int32_t d = 0; d < 3; ++d) {
                        double col[3];
                        node_triple(m, kcol[3 * j + d], n, h, col);
                        kf += col[0] * col[0] + col[1] * col[1] + col[2] * col[2];
                        dist += (xcur[3 * j + d] - cen[d]) * (xcur[3 * j + d] - cen[d]);
                    }
                    tol += nstep * enorm * std::sqrt(kf) * std::sqrt(dist);
                }
                double v0[3], v1[3], r2 = 0.0;
                node_triple(m, f0, n, h, v0);
                node_triple(m, f1, n, h, v1);
                for (int32_t i = 0; i < 3; ++i) {
                    const double d = v1[i] - (rt[i] * v0[0] + rt[i + 3] * v0[1] + rt[i + 6] * v0[2]);
                    r2 += d * d;
                }
                EXPECT_LE(std::sqrt(r2), tol) << "node " << n + 1 << (h == 0 ? " forces" : " moments");
            }
    }
}

TEST(solinc, OneLinearStepThroughRigidLinksAndConstraintsLeavesResidualAtRounding)
{
    // r = K x on the free equations; solinc with the factorised K solves and spreads x over
    // the nodes, the slaves through their rigid link, constraint or equalisation; the pass on
    // that increment gives fint = r. As for any solve, |fint - r| <= c n eps ||K|| ||x||
    // (norms of the infinity kind); checked as a ratio below 30.
    const Case cases[] = {{"rigid link", rigid_deck, 0}, {"constraint, equalisation", mpc_deck, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeckModel m(c.deck());
        ASSERT_EQ(m.status(), 0) << m.listing();
        const Tables& t = m.tables();
        const int32_t neqns = m.neqns(), numnp = m.counts().numnp, nummpc = m.counts().nummpc;
        const std::vector<double> x = random_values(neqns, 5);
        const std::vector<double> r = m.stiffness_times(x);
        double knorm = 0.0;   // ||K|| (K symmetric: largest column sum)
        for (int32_t j = 0; j < neqns; ++j) {
            std::vector<double> ej(neqns, 0.0);
            ej[j] = 1.0;
            double s = 0.0;
            for (double v : m.stiffness_times(ej)) s += std::fabs(v);
            knorm = std::fmax(knorm, s);
        }
        test::Listing l;   // decomp and solinc write to the listing
        VecI maxa(&ia[t.maxa], neqns + 1, "maxa");
        std::vector<double> kf(&a[t.stf], &a[t.stf] + maxa(neqns + 1) - 1);
        int32_t ierr = 0;
        decomp(VecR(kf.data(), static_cast<int32_t>(kf.size()), "kf"), maxa, neqns, 0, ierr);
        ASSERT_EQ(ierr, 0);
        std::vector<double> du(6 * numnp, 0.0), u(neqns, 0.0), rr(r);
        solinc(MatR(du.data(), 6, numnp, "du"), VecR(u.data(), neqns, "u"), numnp, neqns,
               MatR(&a[t.xyz], 3, numnp, "xyz"), VecR(kf.data(), static_cast<int32_t>(kf.size()), "kf"),
               maxa, MatI(&ia[t.nid], 6, numnp, "nid"), VecR(rr.data(), neqns, "r"),
               VecI(&ia[t.mstnod], numnp, "mstnod"), VecR(&a[t.cmpc], 36 * std::max(nummpc, 1), "cmpc"),
               nummpc);
        const std::vector<double> fint = run_pass(m, du, 0);
        double res = 0.0;
        for (int32_t q = 0; q < neqns; ++q) res = std::fmax(res, std::fabs(fint[q] - r[q]));
        const double ratio = res / (neqns * 2.220446049250313e-16 * knorm * max_abs(x));
        EXPECT_LT(ratio, 30.0) << "|fint - r| = " << res << ", |r| = " << max_abs(r);
    }
}

}  // namespace
}  // namespace vyx
