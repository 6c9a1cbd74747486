// The shell pass against the assembled shell stiffness: models read through the input and
// set-up, K from the shell stiffness phase, elastic materials, zero committed state. The
// pass is geometrically nonlinear (mid-step and end-of-step frames), so fint is compared
// with K du through its odd part (fint(du) - fint(-du)) / 2, which differs from K du by
// terms of third order in du. Increments have no rotation
// about the shell normal: the drilling terms of K have no counterpart in the forces.
// Also: blocks of 16, runs of one property, a material without modulus, commit of the
// histories, asmtri.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "common/commons.hpp"
#include "common/shell_blocks.hpp"
#include "intforce/deck_model.hpp"
#include "intforce/decks.hpp"
#include "intforce/intforce.hpp"
#include "intforce/listing.hpp"
#include "io/record_io.hpp"
#include "support/test_util.hpp"
#include "tables/workarea.hpp"

namespace vyx {
namespace {

using test::Listing;

using test::DeckModel;
using test::fields;
using test::mate;
using test::num;
using test::supp;

const std::string eige = "/eige\n" + fields({"2", "0"}) + "\n";
const double young = 2.05e8;   // Poisson's ratio 0.3 on the card

// The plane of the plates: origin o, in-plane axes e1, e2 and normal n (orthonormal).
const double o[3] = {0.4, -0.3, 1.2};
const double e1[3] = {0.8, 0.6, 0.0};
const double e2[3] = {-0.36, 0.48, 0.8};
const double nrm[3] = {0.48, -0.64, 0.6};

// Node (i, j) of a plate of nx x ny cells of 0.7 x 0.5 in the tilted plane; its id.
int node_id(int nx, int i, int j) { return j * (nx + 1) + i + 1; }
void plate_point(double xi, double eta, double x[3])
{
    for (int k = 0; k < 3; ++k) x[k] = o[k] + xi * e1[k] + eta * e2[k];
}

enum class Family { layered, block };
constexpr Family families[] = {Family::layered, Family::block};
const char* family_name(Family f) { return f == Family::layered ? "layered" : "block"; }

// Shell properties: "pshe" type 20 (thickness t, 3 points) or type 21 (rule 3).
std::string pshe(int id, int mat, double t, Family f)
{
    return fields({std::to_string(id), std::to_string(mat), "0.0", "3", "0",
                   f == Family::layered ? "0" : "1"}) + "\n" +
           fields({num(t), num(t), num(t), num(t), "0.0"}) + "\n";
}
// Shell data lines of the cell (i, j): a "cqua" quad, or two "ctri" triangles (ids id
// and id + 1; only the first when one is true).
std::string cell_shell(int nx, int i, int j, int prop, int id, Family f, bool one = false)
{
    const int n1 = node_id(nx, i, j), n2 = node_id(nx, i + 1, j), n3 = node_id(nx, i + 1, j + 1),
              n4 = node_id(nx, i, j + 1);
    auto s = [](int v) { return std::to_string(v); };
    if (f == Family::layered)
        return fields({s(id), "0", "0", s(prop), s(n1), s(n2), s(n3), s(n4)}) + "\n";
    std::string d = fields({s(id), "0", "0", s(prop), s(n1), s(n2), s(n3)}) + "\n";
    if (!one) d += fields({s(id + 1), "0", "0", s(prop), s(n1), s(n3), s(n4)}) + "\n";
    return d;
}

// A plate: nx x ny cells in the tilted plane, node 1 fixed, material 1 elastic, material
// 2 with E = 0, the shell properties, and the shells of the listed cells (cell c = row
// c / nx, column c % nx) with their properties, in that order; at most nshell shells.
struct Plate {
    int nx = 3, ny = 2;
    Family f = Family::layered;
    std::string properties;           // the "pshe" card
    std::vector<int> cells, props;    // listed cells and their properties
    int nshell = 1000;
    std::string more_nodes, more_cards;
};
std::string plate_deck(const Plate& p)
{
    std::string d = "/titl\nshells\n/node\n";
    for (int j = 0; j <= p.ny; ++j)
        for (int i = 0; i <= p.nx; ++i) {
            double x[3];
            plate_point(0.7 * i, 0.5 * j, x);
            d += test::node(node_id(p.nx, i, j), x[0], x[1], x[2]);
        }
    d += p.more_nodes + "/supp\n" + supp(1, "111111") + "/mate\n" + mate(1, young, 0.3) +
         fields({"2", "-1", "0.3", "77.0", "0.0", "0.0"}) + "\n" + p.properties;
    d += p.f == Family::layered ? "/cqua\n" : "/ctri\n";
    int id = 1;
    for (size_t k = 0; k < p.cells.size() && id <= p.nshell; ++k) {
        const int c = p.cells[k];
        d += cell_shell(p.nx, c % p.nx, c / p.nx, p.props[k], id, p.f, id + 1 > p.nshell);
        id += p.f == Family::layered ? 1 : 2;
    }
    return d + p.more_cards + eige;
}
Plate plate(int nx, int ny, Family f, double t, int ncell)
{
    Plate p;
    p.nx = nx;
    p.ny = ny;
    p.f = f;
    p.properties = "/pshe\n" + pshe(1, 1, t, f);
    for (int c = 0; c < ncell; ++c) {
        p.cells.push_back(c);
        p.props.push_back(1);
    }
    return p;
}

// The passes over a model: fint (6 numnp) of the shells (and line elements) for the
// increment du from the start displacement u0 (zero when empty).
std::vector<double> shell_pass(const DeckModel& m, std::vector<double> du, int32_t iupd,
                               std::vector<double> u0 = {})
{
    const int32_t numnp = m.counts().numnp;
    if (u0.empty()) u0.assign(6 * numnp, 0.0);
    std::vector<double> fint(6 * numnp, 0.0);
    if (m.counts().numel > 0) {
        // The line elements of the linked variants (elastic beams: exactly linear).
        int32_t ierr = 0;
        intfor(VecR(fint.data(), 6 * numnp, "fint"), m.tables(), m.counts(),
               MatR(&a[m.tables().xyz], 3, numnp, "xcur"), MatR(du.data(), 6, numnp, "du"), 0, 0,
               0, ierr);
        EXPECT_EQ(ierr, 0);
    }
    iforsh(VecR(fint.data(), 6 * numnp, "fint"), m.tables(), m.shell_counts(), m.shell_rules(),
           MatR(&a[m.tables().xyz], 3, numnp, "xyz"), MatR(u0.data(), 6, numnp, "u0"),
           MatR(du.data(), 6, numnp, "du"), 6 * numnp, 0, iupd, 0);
    return fint;
}

// Increment patterns in the plane's axes at the point (xi, eta): translation and rotation.
enum class Pattern { membrane, bending, twist, random, mixed };
void pattern(Pattern p, double xi, double eta, std::mt19937& gen, double u[3], double r[3])
{
    double a1 = 0.0, a2 = 0.0, w = 0.0, r1 = 0.0, r2 = 0.0;   // local components
    switch (p) {
    case Pattern::membrane:   // u1 = 0.3 xi - 0.7 eta, u2 = 0.5 xi + 0.2 eta
        a1 = 0.3 * xi - 0.7 * eta;
        a2 = 0.5 * xi + 0.2 * eta;
        break;
    case Pattern::bending:    // w = (xi^2 + 0.4 eta^2) / 2: r1 = dw/deta, r2 = -dw/dxi
        w = 0.5 * (xi * xi + 0.4 * eta * eta);
        r1 = 0.4 * eta;
        r2 = -xi;
        break;
    case Pattern::twist:      // w = xi eta
        w = xi * eta;
        r1 = xi;
        r2 = -eta;
        break;
    case Pattern::mixed:      // every component a different function of the position
        a1 = 0.3 * xi - 0.2 * eta * eta;
        a2 = 0.5 * xi * eta + 0.1;
        w = 0.4 * xi * xi - 0.6 * eta;
        r1 = 0.2 + 0.7 * xi * eta;
        r2 = -0.5 * eta + 0.3 * xi;
        break;
    case Pattern::random: {
        std::uniform_real_distribution<double> d(-1.0, 1.0);
        a1 = d(gen); a2 = d(gen); w = d(gen); r1 = d(gen); r2 = d(gen);
        break;
    }
    }
    for (int k = 0; k < 3; ++k) {
        u[k] = a1 * e1[k] + a2 * e2[k] + w * nrm[k];
        r[k] = r1 * e1[k] + r2 * e2[k];   // no rotation about the normal
    }
}

// Equation values of a pattern times eps over every free dof of the model (a node away
// from the plane takes the pattern at its projection).
std::vector<double> pattern_values(const DeckModel& m, Pattern p, double eps, unsigned seed = 5)
{
    const int32_t numnp = m.counts().numnp;
    MatI nid(&ia[m.tables().nid], 6, numnp, "nid");
    MatR xyz(&a[m.tables().xyz], 3, numnp, "xyz");
    std::mt19937 gen(seed);
    std::vector<double> x(m.neqns(), 0.0);
    for (int32_t n = 1; n <= numnp; ++n) {
        double xi = 0.0, eta = 0.0, u[3], r[3];
        for (int k = 0; k < 3; ++k) {
            xi += (xyz(k + 1, n) - o[k]) * e1[k];
            eta += (xyz(k + 1, n) - o[k]) * e2[k];
        }
        pattern(p, xi, eta, gen, u, r);
        for (int32_t d = 1; d <= 6; ++d) {
            const int32_t q = nid(d, n);
            if (q >= 1 && q <= m.neqns()) x[q - 1] = eps * (d <= 3 ? u[d - 1] : r[d - 4]);
        }
    }
    return x;
}

double max_abs(const std::vector<double>& v)
{
    double s = 0.0;
    for (double x : v) s = std::fmax(s, std::fabs(x));
    return s;
}

// fint of the free equations against K x through the odd part, to 2e-7 of the largest
// term of K x: the elastic layer update forms the mean strain with the single-precision
// -1/3 (relative 3e-8 in the normal stresses), and the rounding of strains of 1e-6 and
// the third-order terms of a bent plate of span / thickness 14 add some 1e-8 each.
void expect_harness(const DeckModel& m, const std::vector<double>& x)
{
    std::vector<double> mx(x.size());
    for (size_t i = 0; i < x.size(); ++i) mx[i] = -x[i];
    const std::vector<double> fp = shell_pass(m, m.expand(x), 0);
    const std::vector<double> fm = shell_pass(m, m.expand(mx), 0);
    const std::vector<double> kx = m.stiffness_times(x);
    const double scale = max_abs(kx);
    ASSERT_GT(scale, 0.0);
    for (int32_t q = 1; q <= m.neqns(); ++q)
        EXPECT_NEAR(0.5 * (fp[q - 1] - fm[q - 1]), kx[q - 1], 2e-7 * scale) << "equation " << q;
}

// Linked variants: node 50 off the plate, master of the rigid link to plate node 6 (line
// element of the "rigi" property 9) and held by a beam to node 2; or plate node 8 a
// constraint slave of plate node 3 in u and w.
void add_rigid(Plate& p)
{
    p.more_nodes = test::node(50, 1.1, 0.9, 2.4);
    p.more_cards = "/prop\n" + test::prop(8, 1, 1.1e-2, 2.3e-4, 1.7e-4, 3.1e-4, 0.3, 0.2, 1.0) +
                   "/rigi\n" + fields({"9", "50"}) + "\n/elem\n" + test::elem(1, 9, 50, 6) +
                   test::elem(2, 8, 50, 2);
}
void add_mpc(Plate& p)
{
    p.more_cards = "/mpc\n" + fields({"3", "0", "0", "8", "13"}) + "\n" +
                   fields({"16", "0.7", "-0.2"}) + "\n" + fields({"35", "-1.1", "0.5"}) + "\n";
}

TEST(iforsh, InternalForcesEqualStiffnessTimesIncrement)
{
    enum class Link { none, rigid, mpc };
    struct Case {
        const char* name;
        Family f;
        Pattern p;
        Link link;
    };
    const Case cases[] = {
        {"layered membrane", Family::layered, Pattern::membrane, Link::none},
        {"layered bending", Family::layered, Pattern::bending, Link::none},
        {"layered twist", Family::layered, Pattern::twist, Link::none},
        {"layered random", Family::layered, Pattern::random, Link::none},
        {"layered rigid link", Family::layered, Pattern::random, Link::rigid},
        {"layered constraint", Family::layered, Pattern::random, Link::mpc},
        {"block membrane", Family::block, Pattern::membrane, Link::none},
        {"block bending", Family::block, Pattern::bending, Link::none},
        {"block twist", Family::block, Pattern::twist, Link::none},
        {"block random", Family::block, Pattern::random, Link::none},
        {"block rigid link", Family::block, Pattern::random, Link::rigid},
        {"block constraint", Family::block, Pattern::random, Link::mpc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plate p = plate(3, 2, c.f, 0.05, 6);
        if (c.link == Link::rigid) add_rigid(p);
        if (c.link == Link::mpc) add_mpc(p);
        reset_commons();
        DeckModel m(plate_deck(p));
        ASSERT_EQ(m.status(), 0) << m.listing();
        expect_harness(m, pattern_values(m, c.p, 1e-6));
    }
}

TEST(iforsh, SeventeenShellsMakeTwoBlocks)
{
    // 17 quads in a strip, and 17 block triangles (eight cells and half of a ninth): the
    // last shell is slot 1 of the second block, alone at the far end of the strip.
    for (Plate p : {plate(17, 1, Family::layered, 0.05, 17), plate(9, 1, Family::block, 0.05, 9)}) {
        p.nshell = 17;
        reset_commons();
        DeckModel m(plate_deck(p));
        ASSERT_EQ(m.status(), 0) << m.listing();
        ASSERT_EQ(m.shell_counts().numels, 17);
        expect_harness(m, pattern_values(m, Pattern::random, 1e-6));
    }
}

TEST(iforsh, RunWithoutModulusClearsExactlyItsHistories)
{
    // 20 quads; shells 17 and 18 (slots 1 and 2 of the second block) take property 2,
    // whose material has E = 0.
    Plate p = plate(20, 1, Family::layered, 0.05, 20);
    p.properties += pshe(2, 2, 0.05, Family::layered);
    p.props[16] = p.props[17] = 2;
    reset_commons();
    DeckModel m(plate_deck(p));
    ASSERT_EQ(m.status(), 0) << m.listing();
    const int32_t nipmx = m.shell_counts().nipmx, numels = 20;
    double* h[3] = {&a[m.tables().shhis1], &a[m.tables().shhis2], &a[m.tables().shhis3]};
    for (double* t : h)
        for (int32_t k = 0; k < nipmx * numels; ++k) t[k] = 7.0;
    const std::vector<double> x = pattern_values(m, Pattern::random, 1e-6);
    const std::vector<double> fint = shell_pass(m, m.expand(x), 0);
    for (int32_t e = 1; e <= numels; ++e)
        for (double* t : h)
            for (int32_t k = 0; k < nipmx; ++k)
                ASSERT_EQ(t[(e - 1) * nipmx + k], e == 17 || e == 18 ? 0.0 : 7.0) << "shell " << e;
    // The cleared shells add nothing: the two nodes that only shells 17 and 18 share
    // carry no force.
    MatI nid(&ia[m.tables().nid], 6, m.counts().numnp, "nid");
    VecI idnp(&ia[m.tables().idnp], m.counts().numnp, "idnp");
    for (int32_t n = 1; n <= m.counts().numnp; ++n) {
        if (idnp(n) != node_id(20, 17, 0) && idnp(n) != node_id(20, 17, 1)) continue;
        for (int32_t d = 1; d <= 6; ++d) EXPECT_EQ(fint[nid(d, n) - 1], 0.0) << "node " << idnp(n);
    }
    // Zero histories again: the pass equals the stiffness, which skips them as well.
    for (double* t : h)
        for (int32_t k = 0; k < nipmx * numels; ++k) t[k] = 0.0;
    expect_harness(m, x);
}

// Nodal forces of fint by node id (a model without slaves).
std::vector<double> by_node(const DeckModel& m, const std::vector<double>& fint)
{
    const int32_t numnp = m.counts().numnp;
    MatI nid(&ia[m.tables().nid], 6, numnp, "nid");
    VecI idnp(&ia[m.tables().idnp], numnp, "idnp");
    std::vector<double> f(6 * numnp);
    for (int32_t n = 1; n <= numnp; ++n)
        for (int32_t d = 1; d <= 6; ++d) f[6 * (idnp(n) - 1) + d - 1] = fint[nid(d, n) - 1];
    return f;
}

TEST(iforsh, AlternatingPropertiesAreComputedRunByRun)
{
    // Eight cells whose properties alternate (one slot per run) against the same shells
    // listed property by property (two runs): the same nodal forces.
    for (const Family f : families) {
        SCOPED_TRACE(family_name(f));
        Plate p = plate(4, 2, f, 0.05, 8);
        p.properties += pshe(2, 1, 0.09, f);
        p.props = {1, 2, 1, 2, 2, 1, 2, 1};
        reset_commons();
        DeckModel alt(plate_deck(p));
        ASSERT_EQ(alt.status(), 0) << alt.listing();
        const std::vector<double> xa = pattern_values(alt, Pattern::mixed, 1e-6);
        expect_harness(alt, xa);
        const std::vector<double> fa = by_node(alt, shell_pass(alt, alt.expand(xa), 0));
        p.cells = {0, 2, 5, 7, 1, 3, 4, 6};
        p.props = {1, 1, 1, 1, 2, 2, 2, 2};
        reset_commons();
        DeckModel grp(plate_deck(p));
        ASSERT_EQ(grp.status(), 0) << grp.listing();
        const std::vector<double> fg =
            by_node(grp, shell_pass(grp, grp.expand(pattern_values(grp, Pattern::mixed, 1e-6)), 0));
        ASSERT_EQ(fa.size(), fg.size());
        const double scale = max_abs(fa);
        ASSERT_GT(scale, 0.0);
        for (size_t k = 0; k < fa.size(); ++k) EXPECT_NEAR(fa[k], fg[k], 1e-12 * scale) << "word " << k;
    }
}

TEST(iforsh, CommitsHistoriesAndDirectorsOnlyWhenAsked)
{
    for (const Family f : families) {
        SCOPED_TRACE(family_name(f));
        reset_commons();
        DeckModel m(plate_deck(plate(3, 2, f, 0.05, 6)));
        ASSERT_EQ(m.status(), 0) << m.listing();
        const int32_t numels = 6, nh = m.shell_counts().nipmx * numels;
        const Tables& t = m.tables();
        auto state = [&] {
            std::vector<double> s(&a[t.shhis1], &a[t.shhis1] + nh);
            s.insert(s.end(), &a[t.shhis2], &a[t.shhis2] + nh);
            s.insert(s.end(), &a[t.shhis3], &a[t.shhis3] + nh);
            s.insert(s.end(), &a[t.shs12], &a[t.shs12] + 12 * numels);
            return s;
        };
        const std::vector<double> s0 = state();
        const std::vector<double> du = m.expand(pattern_values(m, Pattern::random, 1e-6));
        // iupd = 0: nothing moves, and the call can be repeated.
        const std::vector<double> f0 = shell_pass(m, du, 0);
        EXPECT_EQ(state(), s0);
        EXPECT_EQ(shell_pass(m, du, 0), f0);
        // iupd = 1: the same forces, and the stresses and directors of the end of the step.
        const std::vector<double> f1 = shell_pass(m, du, 1);
        EXPECT_EQ(f1, f0);
        const std::vector<double> s1 = state();
        double smax = 0.0, nmove = 0.0;
        for (int32_t k = 0; k < nh; ++k) smax = std::fmax(smax, std::fabs(s1[k]));
        for (int32_t k = 3 * nh; k < 3 * nh + 12 * numels; ++k) nmove = std::fmax(nmove, std::fabs(s1[k] - s0[k]));
        EXPECT_GT(smax, 0.0);
        EXPECT_GT(nmove, 0.0);
        // From the committed state a zero increment gives back the forces of the step: the
        // block shell exactly; the layered shell releases the through-thickness stress of
        // its end-of-step point frames, which the stored stress (plane in the mid-step
        // frames, turned by the half rotation) carries to first order in du (a relative
        // difference of 0.11 times the amplitude in this model).
        const std::vector<double> f2 = shell_pass(m, std::vector<double>(du.size(), 0.0), 0, du);
        const double scale = max_abs(f1), tol = f == Family::layered ? 1e-6 : 1e-12;
        for (size_t k = 0; k < f1.size(); ++k) EXPECT_NEAR(f2[k], f1[k], tol * scale) << "word " << k;
        EXPECT_EQ(state(), s1);
    }
}

TEST(iforsh, ForcesOfEachFamilyAreInEquilibrium)
{
    // Any increment: the forces and moments of fint about the origin sum to zero (the
    // moments to the order of du, taken at the reference positions); a rigid translation
    // gives no force at all.
    for (const Family f : families) {
        SCOPED_TRACE(family_name(f));
        reset_commons();
        DeckModel m(plate_deck(plate(3, 2, f, 0.05, 6)));
        ASSERT_EQ(m.status(), 0) << m.listing();
        const int32_t numnp = m.counts().numnp;
        MatI nid(&ia[m.tables().nid], 6, numnp, "nid");
        MatR xyz(&a[m.tables().xyz], 3, numnp, "xyz");
        const std::vector<double> fint = shell_pass(m, m.expand(pattern_values(m, Pattern::random, 1e-6)), 0);
        double sf[3] {}, sm[3] {};
        for (int32_t n = 1; n <= numnp; ++n) {
            double fn[6];
            for (int32_t d = 1; d <= 6; ++d) fn[d - 1] = fint[nid(d, n) - 1];
            const double x = xyz(1, n), y = xyz(2, n), z = xyz(3, n);
            for (int32_t i = 0; i < 3; ++i) sf[i] += fn[i];
            sm[0] += fn[3] + y * fn[2] - z * fn[1];
            sm[1] += fn[4] + z * fn[0] - x * fn[2];
            sm[2] += fn[5] + x * fn[1] - y * fn[0];
        }
        const double scale = max_abs(fint);
        ASSERT_GT(scale, 0.0);
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(sf[i], 0.0, 1e-10 * scale);
            EXPECT_NEAR(sm[i], 0.0, 1e-5 * scale);
        }
        std::vector<double> du(6 * numnp, 0.0);
        for (int32_t n = 0; n < numnp; ++n) {
            du[6 * n] = 3e-4;
            du[6 * n + 1] = -2e-4;
            du[6 * n + 2] = 5e-4;
        }
        for (const double v : shell_pass(m, du, 0)) EXPECT_NEAR(v, 0.0, 1e-12 * scale);
    }
}

TEST(iforsh, NoShellsLeaveFintAndListIt)
{
    reset_commons();
    Listing l;
    runctl.idebug(1) = 1;
    Tables t;
    ShellCounts c;
    c.numnp = 1;
    double xg[4] {}, zg[121] {};
    int32_t ng[11] {};
    const ShellRules g{VecR(xg, 4), VecR(xg, 4), MatR(zg, 11, 11), MatR(zg, 11, 11), VecI(ng, 11)};
    std::vector<double> fint = {1.5, -2.5, 0.0, 3.25e-7, 12.0, 0.0};
    std::vector<double> u(6, 0.0);
    iforsh(VecR(fint.data(), 6), t, c, g, MatR(u.data(), 3, 1), MatR(u.data(), 6, 1),
           MatR(u.data(), 6, 1), 5, 0, 1, 0);
    EXPECT_EQ(fint, (std::vector<double>{1.5, -2.5, 0.0, 3.25e-7, 12.0, 0.0}));
    EXPECT_EQ(l.text(), "  into iforsh\r\n"
                        " shell nordal internal force(eqfor )**\r\n"
                        "       1=>  1.5000E+00       2=> -2.5000E+00       3=>  0.0000E+00"
                        "       4=>  3.2500E-07\r\n"
                        "       5=>  1.2000E+01\r\n");
    reset_commons();
}

TEST(asmtri, HandWorkedBlockOfTwoSlots)
{
    // Slots 1 and 2 of a block, lak = 310, ldof = 26. Packed term (i, j) = i + j / 100,
    // filled column by column; f(s, p) = 0.5 p; dofs 101..124 (slot 2: 201..224).
    const int32_t lak = 310, ldof = 26;
    std::vector<double> akb(lak * 16, -9.0), fb(16 * 24), val(16, 0.0);
    std::vector<int32_t> dofb(ldof * 16, 0);
    MatR ak(akb.data(), lak, 16), f(fb.data(), 16, 24);
    MatI dof(dofb.data(), ldof, 16);
    for (int32_t s = 1; s <= 2; ++s) {
        int32_t p = 1;
        for (int32_t j = 1; j <= 24; ++j)
            for (int32_t i = 1; i <= j; ++i) ak(p++, s) = i + j / 100.0;
        for (int32_t i = 1; i <= 24; ++i) {
            f(s, i) = 0.5 * i;
            dof(i, s) = 100 * s + i;
        }
    }
    val[0] = 2.0;
    val[1] = 3.0;
    // Constraints: dof 107 (slot 1, position 7), 999 (nowhere), 224 inactive.
    int32_t cdof[3] = {107, 999, 224}, cflag[3] = {0, 1, -1};
    const std::vector<double> ak0 = akb, f0 = fb;
    asmtri(f, ak, dof, VecI(cdof, 3), VecR(val.data(), 16), VecI(cflag, 3), 3, 1, 2);
    // Position 7 is node 2's x translation: f position 4; positions 1..6 of node 1 go to
    // f 1, 2, 3, 13, 14, 15, position 24 (node 4's z rotation) to f 24.
    EXPECT_EQ(f(1, 4), -2.0);
    EXPECT_DOUBLE_EQ(f(1, 1), 0.5 + 2.0 * 1.07);
    EXPECT_DOUBLE_EQ(f(1, 3), 1.5 + 2.0 * 3.07);
    EXPECT_DOUBLE_EQ(f(1, 13), 6.5 + 2.0 * 4.07);
    EXPECT_DOUBLE_EQ(f(1, 15), 7.5 + 2.0 * 6.07);
    EXPECT_DOUBLE_EQ(f(1, 5), 2.5 + 2.0 * 7.08);    // position 8: node 2's y
    EXPECT_DOUBLE_EQ(f(1, 16), 8.0 + 2.0 * 7.10);   // position 10: node 2's x rotation
    EXPECT_DOUBLE_EQ(f(1, 24), 12.0 + 2.0 * 7.24);
    // Column 7 (words 22..28) and row 7 cleared, diagonal (word 28) 1.0; all else kept.
    int32_t changed = 0;
    for (int32_t k = 1; k <= lak; ++k) changed += ak(k, 1) != ak0[k - 1];
    EXPECT_EQ(changed, 24);
    EXPECT_EQ(ak(28, 1), 1.0);
    EXPECT_EQ(ak(22, 1), 0.0);   // (1, 7)
    EXPECT_EQ(ak(28 + 7, 1), 0.0);   // (7, 8)
    EXPECT_EQ(ak(276 + 7, 1), 0.0);  // (7, 24)
    EXPECT_EQ(ak(276 + 8, 1), 8.24);  // (8, 24) kept
    int32_t fchanged = 0;
    for (int32_t p = 1; p <= 24; ++p) fchanged += f(1, p) != f0[16 * (p - 1)];
    EXPECT_EQ(fchanged, 24);
    // Slot 2 holds none of the active dofs; slots 3..16 lie outside the run.
    for (int32_t k = lak + 1; k <= lak * 16; ++k) ASSERT_EQ(akb[k - 1], ak0[k - 1]) << "word " << k;
    for (int32_t p = 1; p <= 24; ++p)
        for (int32_t s = 2; s <= 16; ++s) ASSERT_EQ(f(s, p), f0[16 * (p - 1) + s - 1]);
}

TEST(asmtri, FirstMatchAndLastPosition)
{
    // One slot whose list names dof 5 at positions 3 and 24: the first one takes the
    // value; packed term k holds k.
    std::vector<double> akb(300), fb(16 * 24, 0.0), val(16, 0.0);
    std::vector<int32_t> dofb(24 * 16, 0);
    for (int32_t k = 1; k <= 300; ++k) akb[k - 1] = k;
    MatR ak(akb.data(), 300, 16), f(fb.data(), 16, 24);
    MatI dof(dofb.data(), 24, 16);
    for (int32_t i = 1; i <= 24; ++i) dof(i, 1) = i == 24 || i == 3 ? 5 : 50 + i;
    val[0] = 1.0;
    int32_t cdof = 5, cflag = 0;
    asmtri(f, ak, dof, VecI(&cdof, 1), VecR(val.data(), 16), VecI(&cflag, 1), 1, 1, 1);
    // The first match is position 3 (f 3): column 3 is words 4, 5, 6; row 3 holds (3, j)
    // at j (j - 1) / 2 + 3 for j = 4..24.
    EXPECT_EQ(f(1, 3), -1.0);
    EXPECT_EQ(f(1, 1), 4.0);
    EXPECT_EQ(f(1, 2), 5.0);
    EXPECT_EQ(ak(6, 1), 1.0);
    EXPECT_EQ(ak(9, 1), 0.0);     // (3, 4)
    EXPECT_EQ(f(1, 13), 9.0);     // position 4: node 1's x rotation
    EXPECT_EQ(f(1, 24), 279.0);   // (3, 24) at 276 + 3
    EXPECT_EQ(ak(279, 1), 0.0);
    EXPECT_EQ(ak(300, 1), 300.0);   // (24, 24) untouched
}

}  // namespace
}  // namespace vyx
