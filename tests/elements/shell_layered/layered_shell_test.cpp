// Tests of the layered four-node shell (type 20): kernels against worked values, and the
// element stiffness of flat elastic elements against symmetry, rigid-body motion, the
// constant-strain membrane state and the closed-form plate rigidities.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/commons.hpp"
#include "elements/shell_layered/layered_shell.hpp"
#include "materials/shell/layered_materials.hpp"
#include "numerics/gauss_tables.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

using Full24 = std::array<double, 576>;   // full 24 x 24, (i, j) at 24 (j - 1) + i - 1

// One elastic element computed through shsubd: by default flat, with directors (0, 0, 1),
// zero increments and the stiffness phase.
struct Element20 {
    double xyz[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};   // corners, node by node
    double t = 0.1;                 // thickness at every corner
    double e = 210000.0, g = 80000.0;
    double kappa = 5.0 / 6.0;
    int32_t rule = 2, sw = 0;       // ipr words 2 and 4
    std::vector<double> ipt;        // user layer table (nlay1 x 3 per set)
    int32_t nlay1 = 0;
    std::vector<double> mats;       // extra material records (E, G pairs) after material 1
    int32_t iref = 0, kanal = 0;
    double sig0[6] = {};            // start stress of every layer point (global axes)
    int32_t code = -1;              // material code of material 1
    std::array<double, 23> words {};   // words 3..23 of material 1 where not zero
    int32_t kpltan = 0;             // tangent switch of the plastic layers
    double dir[3] = {0, 0, 1};      // director of every corner
    double ndv3[24] = {};           // increment, six words a corner
    int32_t iphase = 2, iupd = 0;
    std::vector<double> his1, his3;   // the layer histories after the call

    Full24 stiffness()
    {
        double ndv1[24] = {};
        double shs12[12], shs4[4];
        for (int32_t k = 0; k < 4; ++k) {
            for (int32_t i = 0; i < 3; ++i) shs12[3 * k + i] = dir[i];
            shs4[k] = t;
        }
        const int32_t nmat = 1 + static_cast<int32_t>(mats.size()) / 2;
        std::vector<double> rmat(23 * nmat, 0.0);
        std::vector<int32_t> mtype(nmat, -1);
        rmat[0] = e;
        rmat[1] = g;
        for (int32_t w = 3; w <= 23; ++w)
            if (words[w - 1] != 0.0) rmat[w - 1] = words[w - 1];
        mtype[0] = code;
        for (int32_t m = 1; m < nmat; ++m) {
            rmat[23 * m] = mats[2 * (m - 1)];
            rmat[23 * m + 1] = mats[2 * (m - 1) + 1];
        }
        double rpr[24] = {};
        rpr[0] = kappa;
        int32_t ipr[8] = {1, rule, 0, sw, 20, 0, 0, 0};
        const int32_t nipmx = 24 * std::max(11, rule);   // 4 x 6 words a thickness point
        std::vector<double> his2(nipmx, 0.0);
        his1.assign(nipmx, 0.0);
        his3.assign(nipmx, 0.0);
        for (int32_t n = 0; n < nipmx / 6; ++n)
            for (int32_t w = 0; w < 6; ++w) his1[6 * n + w] = sig0[w];
        int32_t nb[4][16] = {{1}, {2}, {3}, {4}};
        double xg4[4], yg4[4], zgp[121], wgp[121];
        int32_t ngp[11];
        gausin(VecR(xg4, 4), VecR(yg4, 4), MatR(zgp, 11, 11), MatR(wgp, 11, 11), VecI(ngp, 11));
        static double s[300 * 16];
        static SlotSet<24> f;
        std::fill(s, s + 300 * 16, 0.0);
        Shsubd20Args a;
        a.coor = MatR(xyz, 3, 4);
        a.ndv1 = MatR(ndv1, 6, 4);
        a.ndv3 = MatR(ndv3, 6, 4);
        a.shs12 = MatR(shs12, 12, 1);
        a.shs4 = MatR(shs4, 4, 1);
        a.shhis1 = MatR(his1.data(), nipmx, 1);
        a.shhis2 = MatR(his2.data(), nipmx, 1);
        a.shhis3 = MatR(his3.data(), nipmx, 1);
        a.rmat = MatR(rmat.data(), 23, nmat);
        a.mtype = VecI(mtype.data(), nmat);
        a.m = 1;
        a.rpr = VecR(rpr, 24);
        a.ipr = VecI(ipr, 8);
        a.nipmx = nipmx;
        a.ipt = ipt.empty() ? nullptr : ipt.data();
        a.nlay1 = nlay1;
        a.nsets = nlay1 > 0 ? static_cast<int32_t>(ipt.size()) / (3 * nlay1) : 0;
        a.iphase = iphase;
        a.iupd = iupd;
        a.fshl = &f;
        a.kpltan = kpltan;
        a.iref = iref;
        a.kanal = kanal;
        a.numels = 1;
        a.first = 1;
        a.last = 1;
        a.nb1 = VecI(nb[0], 16);
        a.nb2 = VecI(nb[1], 16);
        a.nb3 = VecI(nb[2], 16);
        a.nb4 = VecI(nb[3], 16);
        a.xg4 = VecR(xg4, 4);
        a.yg4 = VecR(yg4, 4);
        a.zgp = MatR(zgp, 11, 11);
        a.wgp = MatR(wgp, 11, 11);
        a.ngp = VecI(ngp, 11);
        a.s = MatR(s, 300, 16);
        shsubd(a);
        Full24 k {};
        int32_t p = 0;
        for (int32_t i = 1; i <= 24; ++i)
            for (int32_t j = i; j <= 24; ++j) {
                k[24 * (j - 1) + i - 1] = s[p];
                k[24 * (i - 1) + j - 1] = s[p];
                ++p;
            }
        return k;
    }
    double nu() const { return e / (2.0 * g) - 1.0; }
};

std::array<double, 24> mul(const Full24& k, const std::array<double, 24>& u)
{
    std::array<double, 24> f {};
    for (int32_t i = 0; i < 24; ++i)
        for (int32_t j = 0; j < 24; ++j) f[i] += k[24 * j + i] * u[j];
    return f;
}
double energy(const Full24& k, const std::array<double, 24>& u)
{
    const auto f = mul(k, u);
    double v = 0.0;
    for (int32_t i = 0; i < 24; ++i) v += u[i] * f[i];
    return v;
}
double kmax(const Full24& k)
{
    double m = 0.0;
    for (double v : k) m = std::max(m, std::fabs(v));
    return m;
}

// Eigenvalues of a symmetric 24 x 24.
std::vector<double> eigenvalues(const Full24& a)
{
    return test::symmetric_eigenvalues(std::vector<double>(a.begin(), a.end()), 24);
}

// Rigid motion: translation tr plus rotation om about the origin, at the element's corners.
std::array<double, 24> rigid(const Element20& el, const double tr[3], const double om[3])
{
    std::array<double, 24> u {};
    for (int32_t k = 0; k < 4; ++k) {
        const double* x = el.xyz + 3 * k;
        const double wx[3] = {om[1] * x[2] - om[2] * x[1], om[2] * x[0] - om[0] * x[2],
                              om[0] * x[1] - om[1] * x[0]};
        for (int32_t i = 0; i < 3; ++i) {
            u[6 * k + i] = tr[i] + wx[i];
            u[6 * k + 3 + i] = om[i];
        }
    }
    return u;
}

class LayeredShell : public ::testing::Test {
protected:
    void SetUp() override { runctl.idebug(1) = 0; }
};

// ------------------------------------------------------------------------------ kernels ---

TEST(shgeom, FlatSquareRowsAtTheCentre)
{
    // Corners (+-1, +-1, 0), thickness 0.2, fibres (0, 0, 1), zref 0, g3 = (0, 0, 0.1).
    static Corner20 c;
    static Bmat20 b;
    static Geom20 g;
    static SlotSet<3> gv;
    const double x[4] = {-1, 1, 1, -1}, y[4] = {-1, -1, 1, 1}, zref[4] = {};
    for (int32_t k = 1; k <= 4; ++k) {
        c.xend(3 * k - 2)(1) = x[k - 1];
        c.xend(3 * k - 1)(1) = y[k - 1];
        c.xend(3 * k)(1) = 0.0;
        c.vdir(3 * k - 2)(1) = 0.0;
        c.vdir(3 * k - 1)(1) = 0.0;
        c.vdir(3 * k)(1) = 1.0;
        c.thk(k)(1) = 0.2;
    }
    c.g3e(1)(1) = 0.0;
    c.g3e(2)(1) = 0.0;
    c.g3e(3)(1) = 0.1;
    shgeom(0.0, zref, 1, 1, b, g, c, gv);
    for (int32_t k = 1; k <= 4; ++k) EXPECT_EQ(g.gm(k)(1), 0.0);
    for (int32_t k = 5; k <= 16; ++k)
        EXPECT_NEAR(g.gm(k)(1), (k == 5 || k == 6 || k == 13 || k == 14) ? 2.0 : 0.0, 1e-15);
    const double want[6][6] = {{-0.25, -0.25, 0, 0, 0, 0},  {0, 0, -0.25, -0.25, 0, 0},
                               {0, 0, -0.25, 0, 0.25, 0},   {-0.25, 0.25, 0, 0, 0, 0},
                               {0, 0, 0.25, -0.25, 0, 0},   {0, 0, -0.25, 0, -0.25, 0}};
    for (int32_t r = 3; r <= 8; ++r)
        for (int32_t col = 1; col <= 6; ++col) {
            SCOPED_TRACE(testing::Message() << "row " << r << " col " << col);
            EXPECT_NEAR(b(r, col, 1), want[r - 3][col - 1], 1e-14);
            const double n3 = col <= 3 ? -want[r - 3][col - 1] : want[r - 3][col - 1];
            EXPECT_NEAR(b(r, 12 + col, 1), n3, 1e-14);
        }
    // At zeta = 0.5 the levers are 0.05 and node 1 gains rotation terms in rows 3 and 6.
    shgeom(0.5, zref, 1, 1, b, g, c, gv);
    EXPECT_NEAR(g.gm(1)(1), 0.05, 1e-15);
    EXPECT_NEAR(b(3, 4, 1), 0.0125, 1e-14);
    EXPECT_NEAR(b(3, 5, 1), -0.0125, 1e-14);
    EXPECT_NEAR(b(6, 4, 1), -0.0125, 1e-14);
    EXPECT_NEAR(b(6, 5, 1), -0.0125, 1e-14);
    EXPECT_NEAR(b(4, 4, 1), -0.25, 1e-14);
}

// Mid-step rectangle a x b in the x-y plane, directors (0, 0, 1), thickness t, for shlipt.
void rectangle(Corner20& c, double a, double b, double t, int32_t s)
{
    const double x[4] = {0, a, a, 0}, y[4] = {0, 0, b, b};
    for (int32_t k = 1; k <= 4; ++k) {
        c.xmid(3 * k - 2)(s) = x[k - 1];
        c.xmid(3 * k - 1)(s) = y[k - 1];
        c.xmid(3 * k)(s) = 0.0;
        c.vmid(3 * k - 2)(s) = 0.0;
        c.vmid(3 * k - 1)(s) = 0.0;
        c.vmid(3 * k)(s) = 1.0;
        c.thk(k)(s) = t;
        for (int32_t i = 1; i <= 3; ++i) {
            c.dvnod(3 * (k - 1) + i)(s) = 0.0;
            c.dunod(3 * (k - 1) + i)(s) = 0.0;
        }
    }
    for (int32_t i = 1; i <= 6; ++i) c.dudiag(i)(s) = 0.0;
    c.g3c(1)(s) = 0.0;
    c.g3c(2)(s) = 0.0;
    c.g3c(3)(s) = t / 2;
}
void diagonals(Corner20& c, int32_t s)
{
    for (int32_t i = 1; i <= 3; ++i) {
        c.dudiag(2 * i - 1)(s) = c.dunod(i)(s) - c.dunod(6 + i)(s);
        c.dudiag(2 * i)(s) = c.dunod(3 + i)(s) - c.dunod(9 + i)(s);
    }
}

TEST(shlipt, StretchRotationAndDirectorTiltOfARectangle)
{
    // Slot 1: u = (e0 x, 0, 0); slot 2: a small rotation th about z; slot 3: director
    // increments (beta, 0, 0) at every corner.
    static Corner20 c;
    static Lamina20 l;
    const double a = 2.0, b = 1.5, t = 0.1, e0 = 1e-3, th = 1e-4, beta = 2e-3;
    const double zref[4] = {};
    for (int32_t s = 1; s <= 3; ++s) rectangle(c, a, b, t, s);
    for (int32_t k = 1; k <= 4; ++k) {
        const double x = c.xmid(3 * k - 2)(1), y = c.xmid(3 * k - 1)(1);
        c.dunod(3 * k - 2)(1) = e0 * x;
        c.dunod(3 * k - 2)(2) = -th * y;
        c.dunod(3 * k - 1)(2) = th * x;
        c.dvnod(3 * k - 2)(3) = beta;
    }
    diagonals(c, 1);
    diagonals(c, 2);
    shlipt(0.4, zref, 1, 3, l, c);
    const double w1[6] = {e0, 0, 0, 0, 0, 0}, w3[6] = {0, 0, 0, 0, 0, beta};
    for (int32_t i = 1; i <= 6; ++i) {
        EXPECT_NEAR(l.degl(i)(1), w1[i - 1], 1e-15);
        EXPECT_NEAR(l.degl(i)(2), 0.0, 1e-15);
        EXPECT_NEAR(l.degl(i)(3), w3[i - 1], 1e-15);
    }
    EXPECT_NEAR(l.dspin(1)(2), th, 1e-15);   // about z first
    EXPECT_NEAR(l.dspin(2)(3), beta / 2, 1e-15);
    EXPECT_NEAR(l.hlev(1)(1), t * 0.4 / 2, 1e-15);
    for (int32_t i = 1; i <= 9; ++i) EXPECT_NEAR(l.q(i)(1), (i == 1 || i == 5 || i == 9) ? 1.0 : 0.0, 1e-15);
}

TEST(shbmat, StretchOfAFlatElementAtEveryPoint)
{
    static Corner20 c;
    static Lamina20 l;
    const double a = 2.0, b = 1.5, t = 0.1, e0 = 1e-3, zref[4] = {};
    rectangle(c, a, b, t, 1);
    for (int32_t k = 1; k <= 4; ++k) c.dunod(3 * k - 2)(1) = e0 * c.xmid(3 * k - 2)(1);
    diagonals(c, 1);
    shlipt(-0.3, zref, 1, 1, l, c);
    const double g = 0.5773502691896257;
    for (const double xi : {-g, g})
        for (const double eta : {-g, g}) {
            shbmat(xi, eta, 1, 1, l.q, l.degl, c, l.hlev, l.edg);
            EXPECT_NEAR(l.degl(1)(1), e0, 1e-15);
            for (int32_t i = 2; i <= 6; ++i) EXPECT_NEAR(l.degl(i)(1), 0.0, 1e-15);
            EXPECT_NEAR(l.q(1)(1), 1.0, 1e-15);
            EXPECT_NEAR(l.q(5)(1), 1.0, 1e-15);
        }
}

TEST(shkin1, HalfIncrementTurnsTheDirectorTwice)
{
    static Corner20 c;
    double shs4[4] = {0.3, 0.3, 0.3, 0.3};
    for (int32_t k = 1; k <= 4; ++k) {
        c.vold(3 * k - 2)(1) = 1.0;
        c.vold(3 * k - 1)(1) = 0.0;
        c.vold(3 * k)(1) = 0.0;
        for (int32_t i = 0; i < 3; ++i) c.hrot(4 * i + k)(1) = 0.0;
    }
    c.hrot(9)(1) = 0.5;   // corner 1: half of a 1-radian increment about z
    shkin1(shs4, 1, 1, c);
    EXPECT_NEAR(c.vmid(1)(1), 0.8823529411764706, 1e-15);
    EXPECT_NEAR(c.vmid(2)(1), 0.47058823529411764, 1e-15);
    EXPECT_NEAR(std::atan2(c.vdir(2)(1), c.vdir(1)(1)), 0.9799146525074566, 1e-14);
    EXPECT_NEAR(c.dvnod(2)(1), c.vdir(2)(1), 1e-15);
    EXPECT_EQ(c.vmid(4)(1), 1.0);   // corner 2 unturned: R = I exactly
    EXPECT_EQ(c.dvnod(4)(1), 0.0);
}

TEST(shrotq, HalfRotationSquaresBackToTheRotation)
{
    static SlotSet<3> w;
    static SlotSet<9> r, q;
    // Slot 1: 1 radian about (0.3, -0.5, 0.8)/|.|: Cayley vector 2 tan(phi/2) n; slot 2: 1e-6
    // radian (near-identity branch); slot 3: zero.
    const double n0[3] = {0.3, -0.5, 0.8};
    const double ln = std::sqrt(0.09 + 0.25 + 0.64);
    const double ang[3] = {1.0, 1e-6, 0.0};
    for (int32_t s = 1; s <= 3; ++s)
        for (int32_t i = 1; i <= 3; ++i) w(i)(s) = 2.0 * std::tan(ang[s - 1] / 2.0) * n0[i - 1] / ln;
    shtrns(w(1), w(2), w(3), 1, 3, r);
    shrotq(1, 3, r, q);
    for (int32_t s = 1; s <= 3; ++s) {
        SCOPED_TRACE(testing::Message() << "slot " << s);
        for (int32_t i = 1; i <= 3; ++i)
            for (int32_t j = 1; j <= 3; ++j) {
                double qq = 0.0;
                for (int32_t k = 1; k <= 3; ++k) qq += q(3 * (k - 1) + i)(s) * q(3 * (j - 1) + k)(s);
                EXPECT_NEAR(qq, r(3 * (j - 1) + i)(s), 1e-12);
            }
        // trace of Q = 1 + 2 cos(phi/2)
        EXPECT_NEAR(q(1)(s) + q(5)(s) + q(9)(s), 1.0 + 2.0 * std::cos(ang[s - 1] / 2.0), 1e-12);
    }
    EXPECT_EQ(q(1)(3), 1.0);
    EXPECT_EQ(q(2)(3), 0.0);
}

TEST(drill, RotationalBlockPositionsOfEachCorner)
{
    static double ak[300 * 16];
    static SlotSet<12> v;
    std::fill(ak, ak + 300 * 16, 0.0);
    const int32_t diag[4][3] = {{70, 91, 111}, {181, 196, 210}, {256, 265, 273}, {295, 298, 300}};
    const int32_t off[4][3] = {{71, 72, 92}, {182, 183, 197}, {257, 258, 266}, {296, 297, 299}};
    const double rs2 = 1.0 / std::sqrt(2.0);
    for (int32_t c = 1; c <= 4; ++c) {
        ak[diag[c - 1][0] - 1] = 100.0 * c;
        ak[diag[c - 1][1] - 1] = 300.0 * c;   // largest
        ak[diag[c - 1][2] - 1] = 200.0 * c;
        v(3 * c - 2)(1) = c == 2 ? rs2 : 0.0;
        v(3 * c - 1)(1) = c == 2 ? rs2 : 0.0;
        v(3 * c)(1) = c == 2 ? 0.0 : 1.0;
    }
    drill(1, 1, 300, MatR(ak, 300, 16), v);
    const double f = 0.009999999776482582;
    for (int32_t c = 1; c <= 4; ++c) {
        SCOPED_TRACE(testing::Message() << "corner " << c);
        const double kc = f * 300.0 * c;
        if (c == 2) {
            EXPECT_NEAR(ak[diag[1][0] - 1], 200.0 + kc / 2, 1e-12);
            EXPECT_NEAR(ak[off[1][0] - 1], kc / 2, 1e-12);
            EXPECT_NEAR(ak[diag[1][1] - 1], 600.0 + kc / 2, 1e-12);
            EXPECT_NEAR(ak[diag[1][2] - 1], 400.0, 1e-12);
        } else {
            EXPECT_EQ(ak[diag[c - 1][0] - 1], 100.0 * c);
            EXPECT_EQ(ak[diag[c - 1][1] - 1], 300.0 * c);
            EXPECT_NEAR(ak[diag[c - 1][2] - 1], 200.0 * c + kc, 1e-12);
            for (int32_t o = 0; o < 3; ++o) EXPECT_EQ(ak[off[c - 1][o] - 1], 0.0);
        }
    }
}

TEST(shelst, WorkedExampleAndPlaneStressLaw)
{
    double cmat[23] = {210000.0, 80000.0};
    double rprop[24] = {5.0 / 6.0};
    static double dmat[36 * 16];
    static SlotSet<6> st, sig, deps;
    for (int32_t k = 1; k <= 6; ++k) {
        sig(k)(1) = 0.0;
        deps(k)(1) = 0.0;
    }
    deps(1)(1) = 1e-3;
    deps(3)(1) = 123.0;   // ignored
    shelst(VecR(cmat, 23), VecR(rprop, 24), 1, 1, dmat, st, sig, deps);
    EXPECT_NEAR(sig(1)(1), 232.7272749, 1e-6);
    EXPECT_NEAR(sig(2)(1), 72.72727489, 1e-6);
    EXPECT_NEAR(sig(3)(1), 0.0, 1e-5);
    EXPECT_NEAR(deps(3)(1), -4.545454545e-4, 1e-12);
    EXPECT_EQ(st(4)(1), 0.0);
    const double nu = 0.3125, e = 210000.0;
    EXPECT_NEAR_REL(sig(1)(1), e / (1 - nu * nu) * 1e-3, 1e-7);
    EXPECT_NEAR_REL(dmat[6 * 4 + 4], 5.0 / 6.0 * 80000.0);   // D55 = Kappa G
    EXPECT_NEAR_REL(dmat[6 * 3 + 3], 80000.0);                // D44 = G
}

TEST(shgm9, PatternIsTheQuadraticFormOfTheStress)
{
    // sum_k sum_ij s_ij u_k,i u_k,j against c^T K c for a gradient with distinct entries.
    static Pmat20 p;
    static SlotSet<5> sg;
    const double s11 = 3.1, s22 = -1.7, s12 = 0.9, s23 = 2.3, s13 = -0.6;
    sg(1)(1) = s11;
    sg(2)(1) = s22;
    sg(3)(1) = s12;
    sg(4)(1) = s23;
    sg(5)(1) = s13;
    std::fill(p.dful, p.dful + 81 * 16, 0.0);
    shgm9(1, 1, p, sg);
    const double grad[3][3] = {{0.3, -1.1, 0.7}, {0.5, 0.2, -0.4}, {-0.8, 0.9, 1.3}};   // u_k,i
    const double sm[3][3] = {{s11, s12, s13}, {s12, s22, s23}, {s13, s23, 0.0}};
    double qf = 0.0;
    for (int32_t k = 0; k < 3; ++k)
        for (int32_t i = 0; i < 3; ++i)
            for (int32_t j = 0; j < 3; ++j) qf += sm[i][j] * grad[k][i] * grad[k][j];
    auto u = [&](int32_t k, int32_t i) { return grad[k - 1][i - 1]; };
    const double c[9] = {u(1, 1), u(2, 2), u(3, 3), u(1, 2) + u(2, 1), u(2, 3) + u(3, 2),
                         u(1, 3) + u(3, 1), u(1, 2) - u(2, 1), u(2, 3) - u(3, 2), u(3, 1) - u(1, 3)};
    double ck = 0.0;
    for (int32_t i = 0; i < 9; ++i)
        for (int32_t j = 0; j < 9; ++j) {
            EXPECT_EQ(p.dful[9 * j + i], p.dful[9 * i + j]);
            ck += c[i] * p.dful[9 * j + i] * c[j];
        }
    EXPECT_NEAR_REL(ck, qf, 1e-13);
}

TEST(shkint, IsotropicTangentCondensesToPlaneStress)
{
    static Pmat20 p;
    static double dmat[36 * 16];
    const double l = 1.3, m = 0.7;
    std::fill(dmat, dmat + 36, 0.0);
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j) dmat[6 * j + i] = i == j ? l + 2 * m : l;
    for (int32_t i = 3; i < 6; ++i) dmat[6 * i + i] = m;
    shkint(1, 1, p, dmat);
    EXPECT_NEAR_REL(p.dpl[0], 4 * m * (l + m) / (l + 2 * m));
    EXPECT_NEAR_REL(p.dpl[8], 2 * l * m / (l + 2 * m));
    EXPECT_NEAR_REL(p.dpl[8 * 2 + 2], m);
    EXPECT_EQ(p.dpl[8 * 5 + 5], 0.0);
}

// ----------------------------------------------------------------------- element matrix ---

TEST_F(LayeredShell, SymmetricAndFreeOfForceUnderRigidBodyMotion)
{
    // A distorted flat quadrilateral (no drilling terms: iref = 1), then the same element
    // with drilling, whose terms resist rigid rotations about the normal only.
    Element20 el;
    const double xy[12] = {0.1, -0.2, 0, 1.3, 0.05, 0, 1.1, 0.9, 0, -0.15, 1.2, 0};
    std::copy(xy, xy + 12, el.xyz);
    el.iref = 1;
    const Full24 k = el.stiffness();
    const double km = kmax(k);
    for (int32_t m = 0; m < 6; ++m) {
        SCOPED_TRACE(testing::Message() << "rigid mode " << m + 1);
        double tr[3] = {}, om[3] = {};
        if (m < 3) tr[m] = 1.0; else om[m - 3] = 1.0;
        const auto f = mul(k, rigid(el, tr, om));
        for (double v : f) EXPECT_LT(std::fabs(v), 1e-10 * km);
    }
    // Zero-energy modes: the six rigid motions, the four drilling rotations (no stiffness
    // about the director without the drilling terms) and the two hourglass modes that the
    // shear rows sampled at the centre leave: w = (+1, -1, +1, -1) at the corners, and the
    // rotations (rx, ry) = (xi, eta) of the corners on the unit square (on the distorted
    // element its companion is a distorted version, counted below).
    const double xi[4] = {-1, 1, 1, -1}, eta[4] = {-1, -1, 1, 1};
    std::array<double, 24> hw {}, hr {};
    for (int32_t n = 0; n < 4; ++n) {
        hw[6 * n + 2] = xi[n] * eta[n];
        hr[6 * n + 3] = xi[n];
        hr[6 * n + 4] = eta[n];
    }
    EXPECT_LT(std::fabs(energy(k, hw)), 1e-10 * km);
    Element20 sq;
    sq.iref = 1;
    const Full24 ksq = sq.stiffness();
    EXPECT_LT(std::fabs(energy(ksq, hr)), 1e-10 * kmax(ksq));
    EXPECT_LT(std::fabs(energy(ksq, hw)), 1e-10 * kmax(ksq));
    const auto ev = eigenvalues(k);
    int32_t nzero = 0;
    for (double v : ev) nzero += std::fabs(v) < 1e-9 * ev.back() ? 1 : 0;
    EXPECT_EQ(nzero, 12);
    // With the drilling terms the four drilling rotations take stiffness; the in-plane rigid
    // rotation stays free only without its drilling rotations: 12 - 4 zero modes.
    el.iref = 0;
    const Full24 kd = el.stiffness();
    const auto evd = eigenvalues(kd);
    nzero = 0;
    for (double v : evd) nzero += std::fabs(v) < 1e-9 * evd.back() ? 1 : 0;
    EXPECT_EQ(nzero, 8);
}

TEST_F(LayeredShell, MembraneConstantStrainGivesEdgeForcesOfUniformStress)
{
    Element20 el;
    const double a = 2.0;
    for (int32_t k = 0; k < 4; ++k) {
        el.xyz[3 * k] *= a;
        el.xyz[3 * k + 1] *= a;
    }
    const Full24 k = el.stiffness();
    const double eps = 1e-3, nu = el.nu();
    std::array<double, 24> u {};
    for (int32_t n = 0; n < 4; ++n) u[6 * n] = eps * el.xyz[3 * n];   // u_x = eps x
    const auto f = mul(k, u);
    const double sx = el.e / (1 - nu * nu) * eps, sy = nu * sx;
    for (int32_t n = 0; n < 4; ++n) {
        SCOPED_TRACE(testing::Message() << "node " << n + 1);
        const double x = el.xyz[3 * n], y = el.xyz[3 * n + 1];
        EXPECT_NEAR_REL(f[6 * n], (x > 0 ? 1 : -1) * sx * el.t * a / 2, 1e-9);
        EXPECT_NEAR_REL(f[6 * n + 1], (y > 0 ? 1 : -1) * sy * el.t * a / 2, 1e-9);
        for (int32_t d = 2; d < 6; ++d) EXPECT_LT(std::fabs(f[6 * n + d]), 1e-9 * sx * el.t * a);
    }
}

// Membrane and bending rigidities of the section, read off the element: the energy of
// uniform strain eps on an a x a square is A eps^2 a^2, of uniform curvature k is D k^2 a^2.
struct Rigidity {
    double a_mem, d_bend;
};
Rigidity rigidities(Element20& el)
{
    const Full24 k = el.stiffness();
    std::array<double, 24> um {}, ub {};
    for (int32_t n = 0; n < 4; ++n) {
        const double x = el.xyz[3 * n];
        um[6 * n] = x;                    // eps = 1
        ub[6 * n + 2] = -x * x / 2.0;     // w = -k x^2 / 2, ry = k x: zero transverse shear
        ub[6 * n + 4] = x;
    }
    return {energy(k, um), energy(k, ub)};
}

TEST_F(LayeredShell, LayerRulesIntegrateTheHomogeneousSection)
{
    struct Case {
        const char* name;
        int32_t rule, sw;
        std::vector<double> ipt;
        int32_t nlay1;
        double dfac;   // D of the rule / closed form
    };
    const double h3 = 2.0 / 10.0;   // spacing of 11 equally spaced points
    const double hm = 2.0 / 4.0;    // 4 midpoint layers
    const double gp = 1.0 / std::sqrt(3.0);
    const std::vector<Case> cases = {
        {"Gauss 2", 2, 0, {}, 0, 1.0},
        {"Lobatto 3", 4, 0, {}, 0, 1.0},    // 1/3, 4/3, 1/3 (Simpson): exact for z^2
        {"Gauss 11", 11, 0, {}, 0, 1.0},
        {"equally spaced 11", 11, 1, {}, 0, 1.0 + h3 * h3 / 2.0},   // trapezoid: +h^2/3
        {"equally spaced 3", 3, 1, {}, 0, 1.5},
        {"user Gauss 2", 2, -1, {-gp, gp, 1.0, 1.0, 0.0, 0.0}, 2, 1.0},
        {"user midpoints 4", 4, -1,
         {-0.75, -0.25, 0.25, 0.75, hm, hm, hm, hm, 0, 0, 0, 0}, 4, 1.0 - hm * hm / 4.0},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        Element20 el;
        el.t = 0.05;
        el.rule = cs.rule;
        el.sw = cs.sw;
        el.ipt = cs.ipt;
        el.nlay1 = cs.nlay1;
        const double nu = el.nu();
        const Rigidity r = rigidities(el);
        EXPECT_NEAR_REL(r.a_mem, el.e * el.t / (1 - nu * nu), 1e-7);   // spacing in single precision
        EXPECT_NEAR_REL(r.d_bend, cs.dfac * el.e * std::pow(el.t, 3) / (12 * (1 - nu * nu)), 1e-7);
    }
}

TEST_F(LayeredShell, TwoMaterialLayersGiveTheirEquivalentRigidities)
{
    // Lower half material 2 (E2), upper half material 1 (E1), two Gauss points per half.
    Element20 el;
    el.t = 0.04;
    const double e2 = 70000.0, g2 = e2 / (2.0 * (1.0 + el.nu()));   // same Poisson's ratio
    el.mats = {e2, g2};
    const double gp = 1.0 / std::sqrt(3.0);
    el.rule = 4;
    el.sw = -1;
    el.nlay1 = 4;
    el.ipt = {-0.5 - gp / 2, -0.5 + gp / 2, 0.5 - gp / 2, 0.5 + gp / 2,
              0.5, 0.5, 0.5, 0.5,
              2.0, 2.4, 0.0, -3.0};   // 2.4 rounds to 2; 0 and -3: the property's material
    const double nu = el.nu(), t = el.t;
    const Rigidity r = rigidities(el);
    const double q = 1.0 / (1 - nu * nu);
    EXPECT_NEAR_REL(r.a_mem, q * (el.e + e2) * t / 2, 1e-9);
    // Bending about the mid-surface: each half contributes E (t/2)^3/3 ... /2 over +-t/2.
    const double dh = q * t * t * t / 24.0;   // integral of z^2 over one half: t^3/24
    EXPECT_NEAR_REL(r.d_bend, (el.e + e2) * dh, 1e-9);
}

TEST_F(LayeredShell, InitialStressAddsTheGeometricStiffnessWithKanal2)
{
    // Uniform membrane stress s0 along x: the out-of-plane motion w = x (with ry = -1 to keep
    // the shear free) stores s0 t a^2 of geometric energy on an a x a square, with kanal 2.
    Element20 el;
    el.kanal = 2;
    const double s0 = 50.0;
    el.sig0[0] = s0;
    const Full24 k2 = el.stiffness();
    el.kanal = 0;
    const Full24 k0 = el.stiffness();
    std::array<double, 24> u {};
    for (int32_t n = 0; n < 4; ++n) {
        u[6 * n + 2] = el.xyz[3 * n];
        u[6 * n + 4] = -1.0;
    }
    EXPECT_NEAR_REL(energy(k2, u) - energy(k0, u), s0 * el.t, 1e-9);
}

TEST_F(LayeredShell, StiffnessPhaseLeavesHistoriesAndDirectorsUnchanged)
{
    // Driven through shsubd inside Element20 with start stresses; the histories are local
    // copies there, so check through a second call giving the same matrix.
    Element20 el;
    el.sig0[0] = 10.0;
    el.kanal = 2;
    const Full24 k1 = el.stiffness();
    const Full24 k2 = el.stiffness();
    for (int32_t i = 0; i < 576; ++i) EXPECT_EQ(k1[i], k2[i]);
}

TEST_F(LayeredShell, EachSlotOfARunEqualsTheSlotAlone)
{
    // Three shells of one property with different shapes (12 nodes): one run over slots
    // 1..3, then each slot alone; the packed matrices agree bit for bit.
    double xyz[36], ndv1[72] = {}, ndv3[72] = {}, shs12[36], shs4[12];
    for (int32_t e = 0; e < 3; ++e)
        for (int32_t k = 0; k < 4; ++k) {
            const double x[4] = {0, 1, 1, 0}, y[4] = {0, 0, 1, 1};
            double* p = xyz + 12 * e + 3 * k;
            p[0] = x[k] * (1.0 + 0.3 * e) + 0.1 * e * y[k];
            p[1] = y[k] * (1.0 - 0.2 * e);
            p[2] = 0.05 * e * x[k] * y[k];
            shs12[12 * e + 3 * k] = 0.0;
            shs12[12 * e + 3 * k + 1] = 0.0;
            shs12[12 * e + 3 * k + 2] = 1.0;
            shs4[4 * e + k] = 0.02 * (1 + e);
        }
    double rmat[23] = {210000.0, 80000.0}, rpr[24] = {5.0 / 6.0};
    int32_t mtype[1] = {-1}, ipr[8] = {1, 3, 0, 0, 20, 0, 0, 0};
    const int32_t nipmx = 24 * 3;
    std::vector<double> his(3 * nipmx * 3, 0.0);
    int32_t nb[4][16] = {};
    for (int32_t e = 0; e < 3; ++e)
        for (int32_t k = 0; k < 4; ++k) nb[k][e] = 4 * e + k + 1;
    double xg4[4], yg4[4], zgp[121], wgp[121];
    int32_t ngp[11];
    gausin(VecR(xg4, 4), VecR(yg4, 4), MatR(zgp, 11, 11), MatR(wgp, 11, 11), VecI(ngp, 11));
    static double run[300 * 16], alone[300 * 16];
    std::fill(run, run + 300 * 16, 0.0);
    std::fill(alone, alone + 300 * 16, 0.0);
    Shsubd20Args a;
    a.coor = MatR(xyz, 3, 12);
    a.ndv1 = MatR(ndv1, 6, 12);
    a.ndv3 = MatR(ndv3, 6, 12);
    a.shs12 = MatR(shs12, 12, 3);
    a.shs4 = MatR(shs4, 4, 3);
    a.shhis1 = MatR(his.data(), nipmx, 3);
    a.shhis2 = MatR(his.data() + 3 * nipmx, nipmx, 3);
    a.shhis3 = MatR(his.data() + 6 * nipmx, nipmx, 3);
    a.rmat = MatR(rmat, 23, 1);
    a.mtype = VecI(mtype, 1);
    a.m = 1;
    a.rpr = VecR(rpr, 24);
    a.ipr = VecI(ipr, 8);
    a.nipmx = nipmx;
    a.numels = 3;
    a.nb1 = VecI(nb[0], 16);
    a.nb2 = VecI(nb[1], 16);
    a.nb3 = VecI(nb[2], 16);
    a.nb4 = VecI(nb[3], 16);
    a.xg4 = VecR(xg4, 4);
    a.yg4 = VecR(yg4, 4);
    a.zgp = MatR(zgp, 11, 11);
    a.wgp = MatR(wgp, 11, 11);
    a.ngp = VecI(ngp, 11);
    a.s = MatR(run, 300, 16);
    a.first = 1;
    a.last = 3;
    shsubd(a);
    a.s = MatR(alone, 300, 16);
    for (int32_t sl = 3; sl >= 1; --sl) {
        a.first = a.last = sl;
        shsubd(a);
    }
    for (int32_t w = 0; w < 300 * 3; ++w) ASSERT_EQ(run[w], alone[w]) << "word " << w;
    for (int32_t w = 300 * 3; w < 300 * 16; ++w) ASSERT_EQ(run[w], 0.0);
    EXPECT_NE(run[0], run[300]);
    for (double v : his) EXPECT_EQ(v, 0.0);
}

}  // namespace
}  // namespace vyx

namespace vyx {
namespace {

// ------------------------------------------------------------------ plastic layers ---

// Material 1 of the element with the plastic words of code 11 (sigy0, Et, beta), 12 or
// 13 (dpk, alpha, a^2).
void plastic(Element20& el, int32_t code)
{
    el.code = code;
    if (code == 11) {
        el.words[10] = 250.0;    // sigy0
        el.words[11] = 20000.0;  // Et
        el.words[4] = 0.5;       // beta
    } else {
        el.words[10] = 250.0;    // dpk
        el.words[11] = 0.2;      // alpha
        el.words[12] = code == 13 ? 0.25 : 0.0;
    }
}

TEST_F(LayeredShell, VirginPlasticLayersGiveTheElasticStiffness)
{
    // At a virgin state every layer point is elastic and the tangent is the elastic matrix.
    Element20 base;
    base.kanal = 2;
    const Full24 k0 = base.stiffness();
    for (const int32_t code : {11, 12, 13}) {
        SCOPED_TRACE(code);
        Element20 el;
        el.kanal = 2;
        plastic(el, code);
        el.kpltan = 1;
        const Full24 k = el.stiffness();
        for (int32_t i = 0; i < 576; ++i) EXPECT_NEAR(k[i], k0[i], 1e-12 * kmax(k0)) << i;
    }
}

TEST_F(LayeredShell, StatePastYieldGivesTheTangentOfTheSwitch)
{
    // A stored membrane stress of 1.6 sigy0 along x (a state past yield, as from a
    // check-point file): with the switch 0 of the stiffness and damping phases the layers
    // keep the elastic matrix; with the switch set, the elasto-plastic one, symmetric and
    // softer for a stretch along x (u = x).
    Element20 el0;
    const Full24 k0 = el0.stiffness();
    for (const int32_t code : {11, 12, 13}) {
        SCOPED_TRACE(code);
        Element20 el;
        plastic(el, code);
        el.sig0[0] = 1.6 * 250.0;
        const Full24 ke = el.stiffness();
        for (int32_t i = 0; i < 576; ++i) EXPECT_NEAR(ke[i], k0[i], 1e-12 * kmax(k0)) << i;
        el.kpltan = 1;
        const Full24 kp = el.stiffness();
        for (int32_t i = 0; i < 24; ++i)
            for (int32_t j = 0; j < 24; ++j) {
                ASSERT_TRUE(std::isfinite(kp[24 * j + i]));
                EXPECT_NEAR(kp[24 * j + i], kp[24 * i + j], 1e-9 * kmax(kp));
            }
        std::array<double, 24> u {};
        for (int32_t n = 0; n < 4; ++n) u[6 * n] = el.xyz[3 * n];
        EXPECT_LT(energy(kp, u), 0.9 * energy(k0, u));
    }
}

}  // namespace
}  // namespace vyx

namespace vyx {
namespace {

// ------------------------------------------------- rigid rotation, drilling, rules ---

// Rotation matrix of angle a about the unit axis m (Rodrigues), row by row: r[3 i + j].
std::array<double, 9> rotation(const double m[3], double a)
{
    const double c = std::cos(a), s = std::sin(a);
    std::array<double, 9> r {};
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j) r[3 * i + j] = (1 - c) * m[i] * m[j] + (i == j ? c : 0.0);
    r[1] -= s * m[2];
    r[2] += s * m[1];
    r[3] += s * m[2];
    r[5] -= s * m[0];
    r[6] -= s * m[1];
    r[7] += s * m[0];
    return r;
}

TEST_F(LayeredShell, RigidRotationTurnsTheStoredStress)
{
    // A skewed quadrilateral in the plane through the origin with unit normal n, directors
    // n, turned rigidly by the angle a about the unit axis m in one increment: translations
    // (R - I) X, rotation increments 4 tan(a/4) m, whose Cayley half-increment turns the
    // directors by a/2 twice. Every stored stress must become R sig0 R^T (sig0 with
    // n . sig0 n = 0, the through-thickness stress the shell holds at zero) with no strain.
    // About the normal (m = n) the mid-step configuration (X + du/2) makes the gradient of
    // the increment the skew 2 tan(a/2) [m x], whose Cayley rotation is R itself: exact to
    // rounding. About another axis the mid-step director R(a/2) n is not the mean (R + I)/2
    // n of the positions, which leaves a strain of order a^3/8: tolerance E a^3/4 on the
    // stress and a^3/4 on the strain, with a = 0.01.
    struct Case {
        const char* name;
        double n[3], m[3];
        double a;
    };
    const double r14 = std::sqrt(14.0), e = 210000.0;
    const double m1[3] = {1 / r14, 2 / r14, 3 / r14}, m2[3] = {-3 / r14, 1 / r14, 2 / r14};
    const std::vector<Case> cases = {
        {"flat, about z", {0, 0, 1}, {0, 0, 1}, 0.7},
        {"tilted, about its normal (1, 2, 3)", {m1[0], m1[1], m1[2]}, {m1[0], m1[1], m1[2]}, 0.4},
        {"tilted, about its normal (-3, 1, 2)", {m2[0], m2[1], m2[2]}, {m2[0], m2[1], m2[2]}, -0.9},
        {"flat, about (1, 2, 3)", {0, 0, 1}, {m1[0], m1[1], m1[2]}, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool normal = c.m[0] == c.n[0] && c.m[1] == c.n[1] && c.m[2] == c.n[2];
        const double a3 = c.a * c.a * c.a;
        const double tol_sig = normal ? 1.5e-8 : e * a3 / 4, tol_eps = normal ? 1e-14 : a3 / 4;
        // In-plane unit axes p, q (p = n x y normalised, q = n x p).
        double p[3] = {-c.n[2], 0.0, c.n[0]};
        const double lp = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        for (double& v : p) v /= lp;
        const double q[3] = {c.n[1] * p[2] - c.n[2] * p[1], c.n[2] * p[0] - c.n[0] * p[2],
                             c.n[0] * p[1] - c.n[1] * p[0]};
        const double uv[4][2] = {{0.1, -0.2}, {1.3, 0.05}, {1.1, 0.9}, {-0.15, 1.2}};
        // The element in the internal-force phase with the store switch set.
        Element20 el;
        el.t = 0.05;
        el.iphase = 3;
        el.iupd = 1;
        for (int32_t k = 0; k < 4; ++k)
            for (int32_t i = 0; i < 3; ++i) el.xyz[3 * k + i] = uv[k][0] * p[i] + uv[k][1] * q[i];
        std::copy(c.n, c.n + 3, el.dir);
        const std::array<double, 9> r = rotation(c.m, c.a);
        for (int32_t k = 0; k < 4; ++k)
            for (int32_t i = 0; i < 3; ++i) {
                double rx = 0.0;
                for (int32_t j = 0; j < 3; ++j) rx += r[3 * i + j] * el.xyz[3 * k + j];
                el.ndv3[6 * k + i] = rx - el.xyz[3 * k + i];
                el.ndv3[6 * k + 3 + i] = 4.0 * std::tan(c.a / 4.0) * c.m[i];
            }
        // sig0 = A - (n . A n) n nT for a full symmetric A.
        const double ab[9] = {120.0, 35.0, -18.0, 35.0, -60.0, 22.0, -18.0, 22.0, 47.0};
        double nsn = 0.0;   // n . A n
        for (int32_t i = 0; i < 3; ++i)
            for (int32_t j = 0; j < 3; ++j) nsn += c.n[i] * ab[3 * i + j] * c.n[j];
        double s0[9];
        for (int32_t i = 0; i < 3; ++i)
            for (int32_t j = 0; j < 3; ++j) s0[3 * i + j] = ab[3 * i + j] - nsn * c.n[i] * c.n[j];
        const int32_t ii[6] = {0, 1, 2, 0, 1, 0}, jj[6] = {0, 1, 2, 1, 2, 2};
        for (int32_t w = 0; w < 6; ++w) el.sig0[w] = s0[3 * ii[w] + jj[w]];
        // Expected: R sig0 R^T.
        double want[6];
        for (int32_t w = 0; w < 6; ++w) {
            double v = 0.0;
            for (int32_t k = 0; k < 3; ++k)
                for (int32_t l = 0; l < 3; ++l) v += r[3 * ii[w] + k] * s0[3 * k + l] * r[3 * jj[w] + l];
            want[w] = v;
        }
        el.stiffness();
        for (int32_t pt = 0; pt < 8; ++pt)   // 2 thickness points x 4 in-plane points
            for (int32_t w = 0; w < 6; ++w) {
                SCOPED_TRACE(testing::Message() << "point " << pt + 1 << " component " << w + 1);
                EXPECT_NEAR(el.his1[6 * pt + w], want[w], tol_sig);
                EXPECT_LT(std::fabs(el.his3[6 * pt + w]), tol_eps);
            }
    }
}

TEST(drill, LargestRotationalDiagonalInEachPosition)
{
    // Corner c has its largest rotational diagonal at position 1 + (c + shift) mod 3 of its
    // three, so that over the three shifts every corner has it first, in the middle and
    // last; the other two diagonals are larger in magnitude but negative. The director of
    // each corner has three distinct components, so every term of the block changes.
    const int32_t diag[4][3] = {{70, 91, 111}, {181, 196, 210}, {256, 265, 273}, {295, 298, 300}};
    const int32_t blk[4][6] = {{70, 71, 72, 91, 92, 111},
                               {181, 182, 183, 196, 197, 210},
                               {256, 257, 258, 265, 266, 273},
                               {295, 296, 297, 298, 299, 300}};
    const double f = 0.009999999776482582;
    static double ak[300 * 16];
    static SlotSet<12> v;
    for (int32_t shift = 0; shift < 3; ++shift) {
        SCOPED_TRACE(testing::Message() << "shift " << shift);
        std::fill(ak, ak + 300 * 16, 0.0);
        double big[4];
        for (int32_t c = 1; c <= 4; ++c) {
            big[c - 1] = 10.0 * c + 3.0 * shift;
            const int32_t at = (c + shift) % 3;
            for (int32_t k = 0; k < 3; ++k)
                for (int32_t s = 1; s <= 2; ++s)
                    ak[300 * (s - 1) + diag[c - 1][k] - 1] = k == at ? big[c - 1] : -1000.0 * (k + 1);
            const double n = std::sqrt(1.0 + 4.0 + 9.0 * c * c);
            const double vc[3] = {1.0 / n, -2.0 / n, 3.0 * c / n};
            for (int32_t i = 0; i < 3; ++i) {
                v(3 * (c - 1) + 1 + i)(1) = vc[i];
                v(3 * (c - 1) + 1 + i)(2) = vc[i];
            }
        }
        double before[300];
        std::copy(ak, ak + 300, before);
        drill(2, 2, 300, MatR(ak, 300, 16), v);   // slot 2 only
        for (int32_t w = 0; w < 300; ++w) ASSERT_EQ(ak[w], before[w]) << "slot 1 word " << w + 1;
        for (int32_t c = 1; c <= 4; ++c) {
            SCOPED_TRACE(testing::Message() << "corner " << c);
            const double kc = f * big[c - 1];
            const double vv[3] = {v(3 * c - 2)(2), v(3 * c - 1)(2), v(3 * c)(2)};
            const int32_t ip[6] = {0, 0, 0, 1, 1, 2}, jp[6] = {0, 1, 2, 1, 2, 2};
            for (int32_t t = 0; t < 6; ++t)
                EXPECT_NEAR(ak[300 + blk[c - 1][t] - 1],
                            before[blk[c - 1][t] - 1] + kc * vv[ip[t]] * vv[jp[t]], 1e-12);
        }
    }
}

TEST(shacum, AveragesAtTheBottomAndTopPoints)
{
    // acc(1..6) += x/4 at k = 1, acc(7..12) += x/4 at k = npt; nothing for other k or a flag
    // other than 1; slots outside the run untouched.
    static SlotSet<6> x;
    for (int32_t w = 1; w <= 6; ++w)
        for (int32_t s = 1; s <= 16; ++s) x(w)(s) = 10.0 * w + s;
    struct Case {
        int32_t k, npt, flag;
        bool bottom, top;
    };
    for (const Case c : {Case{1, 3, 1, true, false}, Case{3, 3, 1, false, true}, Case{2, 3, 1, false, false},
                         Case{1, 1, 1, true, true}, Case{1, 3, 0, false, false}, Case{3, 3, 2, false, false}}) {
        SCOPED_TRACE(testing::Message() << "k=" << c.k << " npt=" << c.npt << " flag=" << c.flag);
        double acc[12 * 16];
        for (int32_t i = 0; i < 12 * 16; ++i) acc[i] = 0.5 * i;
        shacum(2, 3, c.k, c.npt, acc, x, c.flag);
        for (int32_t s = 1; s <= 16; ++s)
            for (int32_t w = 1; w <= 12; ++w) {
                const int32_t at = 12 * (s - 1) + w - 1;
                const bool run = s >= 2 && s <= 3;
                const bool add = run && (w <= 6 ? c.bottom : c.top);
                const double xw = 10.0 * (w <= 6 ? w : w - 6) + s;
                EXPECT_EQ(acc[at], 0.5 * at + (add ? 0.25 * xw : 0.0)) << "slot " << s << " word " << w;
            }
    }
}

TEST(shp4g, ShapeFunctionsAtTheFourPoints)
{
    // Point k at (xi, eta) = (+g, +g), (-g, +g), (-g, -g), (+g, -g), g = 0.5773502691896 as
    // stored; node j at (+1, +1), (-1, +1), (-1, -1), (+1, -1): N_j = (1 + xi_j xi)(1 + eta_j
    // eta)/4, dN_j/dxi = xi_j (1 + eta_j eta)/4, dN_j/deta = eta_j (1 + xi_j xi)/4.
    double shape[16], dxi[16], deta[16];
    shp4g(shape, dxi, deta);
    const double g = 0.5773502691896;
    const double xs[4] = {1, -1, -1, 1}, ys[4] = {1, 1, -1, -1};
    for (int32_t k = 0; k < 4; ++k)
        for (int32_t j = 0; j < 4; ++j) {
            SCOPED_TRACE(testing::Message() << "point " << k + 1 << " node " << j + 1);
            const double xi = g * xs[k], eta = g * ys[k];
            EXPECT_NEAR(shape[4 * k + j], (1 + xs[j] * xi) * (1 + ys[j] * eta) / 4, 1e-16);
            EXPECT_NEAR(dxi[4 * k + j], xs[j] * (1 + ys[j] * eta) / 4, 1e-16);
            EXPECT_NEAR(deta[4 * k + j], ys[j] * (1 + xs[j] * xi) / 4, 1e-16);
        }
    // Point 1 lies nearest node 1: (1 + g)^2 / 4.
    EXPECT_NEAR(shape[0], 0.6220084679281, 1e-13);
    EXPECT_NEAR(shape[2], 0.0446581987385, 1e-13);
}

TEST_F(LayeredShell, RulesOfMoreThanAThousandPointsIntegrateEveryPoint)
{
    // Equally spaced points (trapezoid rule, spacing h = 2/(n - 1)): bending rigidity D (1 +
    // h^2/2); a user table of n midpoints (spacing h = 2/n): D (1 - h^2/4); the membrane
    // rigidity exact for both. The spacing of the equally spaced points is formed in single
    // precision: relative 1e-7.
    struct Case {
        int32_t n, sw;
        double dfac;
    };
    for (const Case c : {Case{1001, 1, 1.0 + 2e-3 * 2e-3 / 2}, Case{3000, 1, 1.0 + (2.0 / 2999) * (2.0 / 2999) / 2},
                         Case{1500, -1, 1.0 - (2.0 / 1500) * (2.0 / 1500) / 4}}) {
        SCOPED_TRACE(testing::Message() << c.n << " points, switch " << c.sw);
        Element20 el;
        el.t = 0.05;
        el.rule = c.n;
        el.sw = c.sw;
        if (c.sw < 0) {
            el.nlay1 = c.n;
            el.ipt.assign(3 * c.n, 0.0);
            for (int32_t j = 0; j < c.n; ++j) {
                el.ipt[j] = -1.0 + (j + 0.5) * (2.0 / c.n);
                el.ipt[c.n + j] = 2.0 / c.n;
            }
        }
        const double nu = el.nu();
        const Rigidity r = rigidities(el);
        EXPECT_NEAR_REL(r.a_mem, el.e * el.t / (1 - nu * nu), 2e-7);
        EXPECT_NEAR_REL(r.d_bend, c.dfac * el.e * std::pow(el.t, 3) / (12 * (1 - nu * nu)), 2e-7);
    }
}

}  // namespace
}  // namespace vyx

namespace vyx {
namespace {

TEST(hl20_point, PointsOfTheThreeKindsOfRule)
{
    // Rule switch 0: table rule 4 (Lobatto 3); 1: equally spaced, the spacing the single-
    // precision 2/3 for 4 points and 2 for one point; -1: user set 1, materials rounded
    // half away from zero (2.6 -> 3, -2.5 -> -3).
    double xg4[4], yg4[4], zgp[121], wgp[121];
    int32_t ngp[11];
    gausin(VecR(xg4, 4), VecR(yg4, 4), MatR(zgp, 11, 11), MatR(wgp, 11, 11), VecI(ngp, 11));
    double ipt[9] = {-0.6, 0.2, 0.7, 0.5, 1.0, 0.5, 2.6, -2.5, 0.0};
    struct Case {
        int32_t np, sw, npt;
        std::vector<double> zeta, wt;
        std::vector<int32_t> mid;
    };
    const double d = 0.6666666865348816;
    const std::vector<Case> cases = {
        {4, 0, 3, {-1.0, 0.0, 1.0}, {1.0 / 3, 4.0 / 3, 1.0 / 3}, {0, 0, 0}},
        {4, 1, 4, {-1.0, -1.0 + d, -1.0 + 2 * d, -1.0 + 3 * d}, {d / 2, d, d, d / 2}, {0, 0, 0, 0}},
        {1, 1, 1, {-1.0}, {1.0}, {0}},
        {3, -1, 3, {-0.6, 0.2, 0.7}, {0.5, 1.0, 0.5}, {3, -3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "np " << c.np << " switch " << c.sw);
        int32_t iprop[8] = {1, c.np, 0, c.sw, 20, 0, 0, 0};
        Hl20Args a;
        a.iprop = VecI(iprop, 8);
        a.zgp = MatR(zgp, 11, 11);
        a.wgp = MatR(wgp, 11, 11);
        a.ngp = VecI(ngp, 11);
        a.ipt = ipt;
        a.nlay1 = 3;
        a.nsets = 1;
        ASSERT_EQ(hl20_npt(a), c.npt);
        for (int32_t k = 1; k <= c.npt; ++k) {
            double z = 9.0, w = 9.0;
            int32_t m = 9;
            hl20_point(a, k, z, w, m);
            EXPECT_NEAR(z, c.zeta[k - 1], 1e-15) << k;
            EXPECT_NEAR(w, c.wt[k - 1], 1e-15) << k;
            EXPECT_EQ(m, c.mid[k - 1]) << k;
        }
    }
}

}  // namespace
}  // namespace vyx
