// The block shell triangle: frames, kinematics against the worked right triangle, the
// element matrix (symmetry, rigid-body modes, zero-energy modes, drilling), the shear
// part, and patch tests on a distorted patch (constant membrane strain, constant
// curvature with the plate-theory energy, and the membrane-bending coupling of a section
// whose tangent varies through the thickness).
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/commons.hpp"
#include "common/shell_blocks.hpp"
#include "elements/shell_block/block_shell.hpp"
#include "numerics/gauss_tables.hpp"
#include "support/test_util.hpp"

namespace {

using vyx::MatI;
using vyx::MatR;
using vyx::VecI;
using vyx::VecR;

vyx::ShWork work;   // large: static

// A mesh of block shell triangles of one property, computed by shifor in one run.
struct Mesh {
    std::vector<double> xyz;                 // 3 per node
    std::vector<std::array<int32_t, 3>> tri; // corner nodes (1-based)
    double e = 210000.0, nu = 0.3, t = 0.1, kappa = 5.0 / 6.0;
    int32_t rule = 2, mtyp = -1;
    std::vector<double> mat;    // material record (23) when not the elastic one of e, nu
    std::vector<double> his2;   // second history table (72 x elements) when not zero
    std::vector<double> ak = std::vector<double>(300 * 16, 0.0);

    int32_t nn() const { return static_cast<int32_t>(xyz.size() / 3); }
    int32_t ne() const { return static_cast<int32_t>(tri.size()); }

    void compute()
    {
        const int32_t n = nn(), m = ne(), nipmx = 72;
        std::vector<double> ndv1(6 * n, 0.0), ndv3(6 * n, 0.0), shs12(12 * m, 0.0);
        std::vector<double> shs4(4 * m, t), h1(nipmx * m, 0.0), h2(nipmx * m, 0.0), h3(nipmx * m, 0.0);
        std::vector<double> rmat(23, 0.0), rprop(24, 0.0), xg4(4), yg4(4), zgp(121), wgp(121);
        std::vector<int32_t> iprop(8, 0), ngp(11);
        rmat[0] = e;
        rmat[1] = e / (2 * (1 + nu));
        if (!mat.empty()) rmat = mat;
        if (!his2.empty()) h2 = his2;
        rprop[0] = kappa;
        iprop[1] = rule;
        vyx::gausin(VecR(xg4.data(), 4), VecR(yg4.data(), 4), MatR(zgp.data(), 11, 11),
                    MatR(wgp.data(), 11, 11), VecI(ngp.data(), 11));
        for (int32_t s = 1; s <= m; ++s) {
            vyx::shbnd.nb1(s) = tri[s - 1][0];
            vyx::shbnd.nb2(s) = tri[s - 1][1];
            vyx::shbnd.nb3(s) = tri[s - 1][2];
            vyx::shbnd.nb4(s) = tri[s - 1][2];
        }
        vyx::ShForces fe;
        std::fill(ak.begin(), ak.end(), 0.0);
        vyx::shifor(0, 1, m, VecR(ak.data(), 4800), 2, 0, 1, MatR(xyz.data(), 3, n),
                    MatR(ndv1.data(), 6, n), MatR(ndv3.data(), 6, n), MatR(shs12.data(), 12, m),
                    MatR(shs4.data(), 4, m), MatR(h1.data(), nipmx, m), MatR(h2.data(), nipmx, m),
                    MatR(h3.data(), nipmx, m), VecR(rmat.data(), 23), mtyp,
                    VecR(rprop.data(), 24), VecI(iprop.data(), 8), MatR(zgp.data(), 11, 11),
                    MatR(wgp.data(), 11, 11), VecI(ngp.data(), 11), 0, fe);
    }

    // The 18 x 18 matrix of slot s, row-major.
    std::vector<double> element(int32_t s) const
    {
        std::vector<double> k(18 * 18);
        int32_t p = 300 * (s - 1);
        for (int i = 0; i < 18; ++i)
            for (int j = i; j < 18; ++j) k[i * 18 + j] = k[j * 18 + i] = ak[p++];
        return k;
    }

    // The global matrix (6 dofs per node), row-major.
    std::vector<double> global() const
    {
        const int32_t nd = 6 * nn();
        std::vector<double> kg(nd * nd, 0.0);
        for (int32_t s = 1; s <= ne(); ++s) {
            const std::vector<double> k = element(s);
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b)
                    for (int i = 0; i < 6; ++i)
                        for (int j = 0; j < 6; ++j)
                            kg[(6 * (tri[s - 1][a] - 1) + i) * nd + 6 * (tri[s - 1][b] - 1) + j] +=
                                k[(6 * a + i) * 18 + 6 * b + j];
        }
        return kg;
    }
};

std::vector<double> times(const std::vector<double>& k, const std::vector<double>& u)
{
    const size_t n = u.size();
    std::vector<double> f(n, 0.0);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) f[i] += k[i * n + j] * u[j];
    return f;
}

double largest(const std::vector<double>& v)
{
    double m = 0.0;
    for (double x : v) m = std::max(m, std::fabs(x));
    return m;
}

// A general triangle out of the coordinate planes.
Mesh tilted_triangle()
{
    Mesh m;
    m.xyz = {0.3, -0.2, 0.1, 1.4, 0.1, 0.5, 0.5, 1.1, 0.9};
    m.tri = {{1, 2, 3}};
    return m;
}

TEST(shaxes, FrameOfCounterClockwiseAndClockwiseTriangles)
{
    vyx::ShWork& w = work;
    const double h = std::sqrt(3.0) / 2;
    const double pts[2][9] = {{0, 0, 0, 1, 0, 0, 0.5, h, 0}, {0, 0, 0, 0.5, h, 0, 1, 0, 0}};
    for (int c = 0; c < 2; ++c) {
        vyx::Slot16* x[9] = {&w.xm1, &w.ym1, &w.zm1, &w.xm2, &w.ym2, &w.zm2, &w.xm3, &w.ym3, &w.zm3};
        vyx::Slot16* y[9] = {&w.xc1, &w.yc1, &w.zc1, &w.xc2, &w.yc2, &w.zc2, &w.xc3, &w.yc3, &w.zc3};
        for (int i = 0; i < 9; ++i) (*x[i])(1) = (*y[i])(1) = pts[c][i];
        vyx::shaxes(w, 1, 1);
        const double sgn = c == 0 ? 1.0 : -1.0;
        EXPECT_NEAR(w.tc33(1), sgn, 1e-12);
        EXPECT_NEAR(w.tm33(1), sgn, 1e-9);
        EXPECT_NEAR(w.tc11(1), pts[c][3], 1e-15);   // e1 along the first edge (unit length)
        // e2 = e3 x e1
        EXPECT_NEAR(w.tc12(1), -sgn * w.tc21(1), 1e-12);
        EXPECT_NEAR(w.tc22(1), sgn * w.tc11(1), 1e-12);
    }
}

// The right triangle x2 = 1, x3 = 0, y3 = 1 of the kinematics.
TEST(shkin2, RightTriangleMatrices)
{
    vyx::ShWork& w = work;
    w.tc11(1) = 1; w.tc21(1) = 0; w.tc31(1) = 0;
    w.tc12(1) = 0; w.tc22(1) = 1; w.tc32(1) = 0;
    w.xc21(1) = 1; w.yc21(1) = 0; w.zc21(1) = 0;
    w.xc31(1) = 0; w.yc31(1) = 1; w.zc31(1) = 0;
    vyx::shkin2(w, 1, 1);
    EXPECT_EQ(w.area(1), 0.5);
    EXPECT_EQ(w.rarea(1), 2.0);
    EXPECT_EQ(w.n1x(1), -1.0);
    EXPECT_EQ(w.n1y(1), -1.0);
    EXPECT_EQ(w.n2y(1), 0.0);
    EXPECT_EQ(w.n3y(1), 1.0);
    const double bm[3][6] = {{-1, 1, 0, 0, 0, 0}, {0, 0, 0, -1, 0, 1}, {-1, 0, 1, -1, 1, 0}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 6; ++c) EXPECT_NEAR(w.bm(r + 3 * (c - 1)), bm[r - 1][c - 1], 1e-15);
    const double tw[6][3] = {{1, 0, -1}, {1, 0, -1}, {1, 0, -1}, {-1, 1, 0}, {-1, 1, 0}, {-1, 1, 0}};
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 3; ++c) EXPECT_NEAR(w.tw(r + 6 * (c - 1)), tw[r - 1][c - 1], 1e-15);
    const double bs[2][9] = {{-1, 0, 1, -1. / 3, -1. / 6, -1. / 2, 1. / 6, 0, -1. / 6},
                             {-1, 1, 0, -1. / 6, 1. / 6, 0, 1. / 3, 1. / 2, 1. / 6}};
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 9; ++c) EXPECT_NEAR(w.bs(r + 2 * (c - 1)), bs[r - 1][c - 1], 1e-15);

    // Only the shear stiffness s: the normal-translation terms of the worked case.
    const double s = 7.0;
    for (int k = 1; k <= 9; ++k) w.dma(k) = w.dmb(k) = w.dmd(k) = 0.0;
    w.dms(1) = s;
    for (int k = 1; k <= 324; ++k) w.sk18(k) = 0.0;
    vyx::shlvec4(w, 1, 1);
    auto K = [&](int i, int j) { return w.sk18(i + 18 * (j - 1)); };
    EXPECT_NEAR(K(3, 3), 2 * s, 1e-13);
    EXPECT_NEAR(K(9, 9), s, 1e-13);
    EXPECT_NEAR(K(15, 15), s, 1e-13);
    EXPECT_NEAR(K(3, 9), -s, 1e-13);
    EXPECT_NEAR(K(3, 15), -s, 1e-13);
    EXPECT_NEAR(K(9, 15), 0.0, 1e-13);
    for (int i = 1; i <= 18; ++i) EXPECT_EQ(K(i, 6), 0.0);   // no drilling term yet
}

// The three rigid translations and the two rotations about in-plane axes give no force;
// a rotation about the normal gives only the drilling moments d_j n at the corners, whose
// springs drill3 adds (so it is no zero-energy mode of the matrix). The zero-energy modes
// are then 7: 3 translations, the 2 in-plane-axis rotations, the rotation about the
// normal carried by the translations alone (corner rotations 0), and the one bending mode
// that the constant curvatures and shears (5 strains for 6 deformation freedoms of w, rx,
// ry) do not see. Everything else, including the three drilling freedoms, is stiff.
TEST(blockShellElement, SymmetricRigidBodyModesAndZeroEnergyModes)
{
    Mesh m = tilted_triangle();
    m.compute();
    const std::vector<double> k = m.element(1);
    double kmax = 0.0;
    for (double x : k) kmax = std::max(kmax, std::fabs(x));
    for (int i = 0; i < 18; ++i)
        for (int j = 0; j < 18; ++j) EXPECT_NEAR(k[i * 18 + j], k[j * 18 + i], 1e-13 * kmax);
    // Unit normal of the element: (P2 - P1) x (P3 - P1).
    const double* p1 = &m.xyz[0];
    const double* p2 = &m.xyz[3];
    const double* p3 = &m.xyz[6];
    double n[3] = {(p2[1] - p1[1]) * (p3[2] - p1[2]) - (p2[2] - p1[2]) * (p3[1] - p1[1]),
                   (p2[2] - p1[2]) * (p3[0] - p1[0]) - (p2[0] - p1[0]) * (p3[2] - p1[2]),
                   (p2[0] - p1[0]) * (p3[1] - p1[1]) - (p2[1] - p1[1]) * (p3[0] - p1[0])};
    const double nl = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (double& c : n) c /= nl;
    // Rigid modes: translation e_d, rotation theta about global axis d (u = theta x x).
    for (int mode = 0; mode < 6; ++mode) {
        std::vector<double> u(18, 0.0);
        for (int a = 0; a < 3; ++a) {
            const double* x = &m.xyz[3 * (m.tri[0][a] - 1)];
            if (mode < 3) {
                u[6 * a + mode] = 1.0;
            } else {
                double th[3] = {0, 0, 0};
                th[mode - 3] = 1.0;
                u[6 * a + 0] = th[1] * x[2] - th[2] * x[1];
                u[6 * a + 1] = th[2] * x[0] - th[0] * x[2];
                u[6 * a + 2] = th[0] * x[1] - th[1] * x[0];
                for (int i = 0; i < 3; ++i) u[6 * a + 3 + i] = th[i];
            }
        }
        std::vector<double> f = times(k, u);
        // Remove the drilling moments d_j (n . theta) n at each corner, then nothing is left.
        for (int a = 0; a < 3; ++a) {
            double dn = 0.0;
            if (mode >= 3) dn = vyx::shblkb.arr(a + 1)(1) * n[mode - 3];
            for (int i = 0; i < 3; ++i) f[6 * a + 3 + i] -= dn * n[i];
        }
        EXPECT_LT(largest(f), 1e-10 * kmax) << "mode " << mode;
    }
    const std::vector<double> ev = vyx::test::symmetric_eigenvalues(k, 18);
    int nzero = 0;
    for (double e : ev)
        if (std::fabs(e) < 1e-9 * ev.back()) ++nzero;
    EXPECT_EQ(nzero, 7);
    EXPECT_GT(ev.front(), -1e-9 * ev.back());   // no negative energy
}

// drill3 on a flat element in the x-y plane adds d_j to the (rz, rz) terms only.
TEST(drill3, FlatElementTouchesOnlyTheNormalRotation)
{
    std::vector<double> ak(300 * 16, 0.0), before;
    for (int k = 1; k <= 171; ++k) ak[300 + k - 1] = 0.01 * k;   // slot 2
    before = ak;
    std::vector<double> nx(16, 0.0), ny(16, 0.0), nz(16, 1.0);
    vyx::drill3(2, 2, VecR(ak.data(), 4800), 300, VecR(nx.data(), 16), VecR(ny.data(), 16),
                VecR(nz.data(), 16));
    const int rz[3] = {81, 144, 171};
    const int diag[3][3] = {{52, 67, 81}, {127, 136, 144}, {166, 169, 171}};
    for (int k = 1; k <= 300; ++k) {
        double add = 0.0;
        for (int j = 0; j < 3; ++j)
            if (k == rz[j]) add = 0.0010000000474974513 * 0.01 * diag[j][2];   // largest diagonal
        EXPECT_EQ(ak[300 + k - 1], before[300 + k - 1] + add) << k;
    }
    EXPECT_EQ(ak[0], 0.0);   // slot 1 untouched
}

// A distorted patch: four triangles around an interior node off the centre.
Mesh patch()
{
    Mesh m;
    m.xyz = {0, 0, 0, 2, 0, 0, 2.2, 1.9, 0, -0.1, 2, 0, 0.9, 1.15, 0};
    m.tri = {{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}};
    return m;
}

double patch_area(const Mesh& m)
{
    double a = 0.0;
    for (const auto& t : m.tri) {
        const double* p = &m.xyz[3 * (t[0] - 1)];
        const double* q = &m.xyz[3 * (t[1] - 1)];
        const double* r = &m.xyz[3 * (t[2] - 1)];
        a += 0.5 * ((q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0]));
    }
    return a;
}

TEST(blockShellPatch, ConstantMembraneStrain)
{
    Mesh m = patch();
    m.compute();
    const std::vector<double> k = m.global();
    // u = 1e-3 x + 4e-4 y, v = -2e-4 x + 5e-4 y: ex = 1e-3, ey = 5e-4, gxy = 2e-4.
    std::vector<double> u(30, 0.0);
    for (int a = 0; a < 5; ++a) {
        const double x = m.xyz[3 * a], y = m.xyz[3 * a + 1];
        u[6 * a] = 1e-3 * x + 4e-4 * y;
        u[6 * a + 1] = -2e-4 * x + 5e-4 * y;
    }
    const std::vector<double> f = times(k, u);
    const double scale = m.e * m.t * 1e-3;
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(f[24 + i], 0.0, 1e-12 * scale) << i;   // interior node
    // Strain energy = area t (e^T Q e) / 2 with the plane-stress Q.
    double en = 0.0;
    for (int i = 0; i < 30; ++i) en += 0.5 * u[i] * f[i];
    const double q11 = m.e / (1 - m.nu * m.nu), g = m.e / (2 * (1 + m.nu));
    const double ex = 1e-3, ey = 5e-4, gxy = 2e-4;
    const double exact = 0.5 * patch_area(m) * m.t *
                         (q11 * (ex * ex + ey * ey + 2 * m.nu * ex * ey) + g * gxy * gxy);
    EXPECT_NEAR_REL(en, exact, 1e-12);
}

// w = (kx x^2 + ky y^2 + kxy x y)/2 with rx = dw/dy, ry = -dw/dx: no force at the interior
// node, no transverse shear, and the energy of plate theory, area (k^T D k)/2 with
// D = t^3/12 Q (curvatures x, y, twist 2 d2w/dxdy).
TEST(blockShellPatch, ConstantCurvatureAgainstPlateTheory)
{
    Mesh m = patch();
    m.compute();
    const std::vector<double> k = m.global();
    const double kx = 0.02, ky = -0.01, kxy = 0.015;
    std::vector<double> u(30, 0.0);
    for (int a = 0; a < 5; ++a) {
        const double x = m.xyz[3 * a], y = m.xyz[3 * a + 1];
        u[6 * a + 2] = 0.5 * (kx * x * x + ky * y * y + kxy * x * y);
        u[6 * a + 3] = ky * y + 0.5 * kxy * x;     // dw/dy
        u[6 * a + 4] = -(kx * x + 0.5 * kxy * y);  // -dw/dx
    }
    const std::vector<double> f = times(k, u);
    double fmax = largest(f);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(f[24 + i], 0.0, 1e-10 * fmax) << i;
    double en = 0.0;
    for (int i = 0; i < 30; ++i) en += 0.5 * u[i] * f[i];
    const double d = m.e * m.t * m.t * m.t / (12 * (1 - m.nu * m.nu));
    const double twist = kxy;   // 2 d2w/dxdy with w's xy term kxy x y / 2
    const double exact = 0.5 * patch_area(m) * d *
                         (kx * kx + ky * ky + 2 * m.nu * kx * ky + 0.5 * (1 - m.nu) * twist * twist);
    EXPECT_NEAR_REL(en, exact, 1e-10);
}

}  // namespace

namespace {

// Membrane-bending coupling of a section whose tangent varies through the thickness:
// material 11 (Et > 0, so the yield stress grows with epbar) with a limit yield stress in
// word 23; the upper point of the two-point rule (zeta = 1/sqrt(3)) carries an epbar whose
// yield stress exceeds the limit, so its tangent is 9.999999974752427e-7 De, the lower one
// keeps De; a zero increment yields nowhere. The coupling matrix is then B = sum W z d3 =
// (t A / 2) (t / (2 sqrt 3)) (c - 1) Q, c = 9.999999974752427e-7, and the energy between a
// constant curvature field u_b (w = (kx x^2 + ky y^2 + kxy x y) / 2, rx = dw/dy, ry =
// -dw/dx, whose point strains are -z (kx, ky, kxy)) and a constant membrane field u_m is
// u_b^T K u_m = -kappa^T B eps_m, on the distorted patch.
TEST(blockShellPatch, MembraneBendingCouplingOfAnUnevenSection)
{
    Mesh m = patch();
    const double c = 9.999999974752427e-07, g = m.e / (2 * (1 + m.nu));
    m.mtyp = 11;
    m.mat.assign(23, 0.0);
    m.mat[0] = m.e;
    m.mat[1] = g;
    m.mat[4] = 1.0;        // beta: isotropic
    m.mat[10] = 250.0;     // Y0
    m.mat[11] = 21000.0;   // Et
    m.mat[22] = 300.0;     // limit yield stress
    std::vector<double> xg4(4), yg4(4), zgp(121), wgp(121);
    std::vector<int32_t> ngp(11);
    vyx::gausin(VecR(xg4.data(), 4), VecR(yg4.data(), 4), MatR(zgp.data(), 11, 11),
                MatR(wgp.data(), 11, 11), VecI(ngp.data(), 11));
    ASSERT_EQ(ngp[1], 2);
    const int32_t upper = zgp[11] > 0.0 ? 1 : 2;   // point k of rule 2 at zeta > 0
    m.his2.assign(72 * 4, 0.0);
    for (int32_t el = 0; el < 4; ++el)
        m.his2[72 * el + 24 * (upper - 1) + 2] = 0.01;   // epbar: Y = 250 + 23333 x 0.01
    m.compute();
    const std::vector<double> k = m.global();
    const double kx = 0.02, ky = -0.01, kxy = 0.015, ex = 1e-3, ey = 5e-4, gxy = 2e-4;
    std::vector<double> ub(30, 0.0), um(30, 0.0);
    for (int a = 0; a < 5; ++a) {
        const double x = m.xyz[3 * a], y = m.xyz[3 * a + 1];
        ub[6 * a + 2] = 0.5 * (kx * x * x + ky * y * y + kxy * x * y);
        ub[6 * a + 3] = ky * y + 0.5 * kxy * x;
        ub[6 * a + 4] = -(kx * x + 0.5 * kxy * y);
        um[6 * a] = 1e-3 * x + 4e-4 * y;
        um[6 * a + 1] = -2e-4 * x + 5e-4 * y;
    }
    const std::vector<double> f = times(k, um);
    double cross = 0.0;
    for (int i = 0; i < 30; ++i) cross += ub[i] * f[i];
    const double q11 = m.e / (1 - m.nu * m.nu), q12 = m.nu * q11;
    const double kqe = kx * (q11 * ex + q12 * ey) + ky * (q12 * ex + q11 * ey) + kxy * g * gxy;
    const double bfac = (m.t * patch_area(m) / 2.0) * (m.t / (2.0 * std::sqrt(3.0))) * (c - 1.0);
    EXPECT_NEAR_REL(cross, -bfac * kqe, 1e-9);
    // The matrix stays symmetric.
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 30; ++j) EXPECT_NEAR(k[i * 30 + j], k[j * 30 + i], 1e-9 * largest(k));
}

TEST(shblkf, AccelerationAndSpinForcesOfTheCorners)
{
    // Switches 1 (x acceleration), 3 (z acceleration), 4 (spin about x) and 6 (spin about
    // z) set, 2 and 5 not; a = fval(isw(i)) fac(i): a1 = 2.0 x 0.7, a3 = 0.5 x 1.3, a4 =
    // -1.5 x 0.4, a6 = 3.0 x -0.6. Per corner j with mass m: fx += m a1 - x m a6^2, fy -=
    // y m (a4^2 + a6^2), fz += m a3 - z m a4^2. Slots 2 and 3 form the run.
    double fvalb[5] = {2.0, -1.5, 0.5, 4.0, 3.0};
    int32_t iswb[6] = {1, 0, 3, 2, 0, 5};
    double facb[6] = {0.7, 9.0, 1.3, 0.4, 9.0, -0.6};
    std::vector<double> fmass(4 * 16), x(64), y(64), z(64), fx(64), fy(64), fz(64);
    for (int32_t s = 1; s <= 16; ++s)
        for (int32_t j = 1; j <= 4; ++j) {
            const int32_t c = 16 * (j - 1) + s - 1;   // (s, j) of a 16 x 4 table
            fmass[4 * (s - 1) + j - 1] = 0.5 + 0.25 * j + 0.01 * s;
            x[c] = 1.0 + j - 0.1 * s;
            y[c] = -2.0 + 0.5 * j + 0.2 * s;
            z[c] = 0.3 * j - 0.05 * s;
            fx[c] = 10.0 * j + s;
            fy[c] = -7.0 * j + s;
            fz[c] = 3.0 * j - s;
        }
    const std::vector<double> fx0 = fx, fy0 = fy, fz0 = fz;
    auto call = [&](int32_t* isw) {
        vyx::shblkf(2, 3, VecR(fvalb, 5), MatR(fmass.data(), 4, 16), MatR(x.data(), 16, 4),
                    MatR(y.data(), 16, 4), MatR(z.data(), 16, 4), MatR(fx.data(), 16, 4),
                    MatR(fy.data(), 16, 4), MatR(fz.data(), 16, 4), VecI(isw, 6), VecR(facb, 6));
    };
    call(iswb);
    const double a1 = 1.4, a3 = 0.65, a4 = -0.6, a6 = -1.8;
    for (int32_t s = 1; s <= 16; ++s)
        for (int32_t j = 1; j <= 4; ++j) {
            SCOPED_TRACE(testing::Message() << "slot " << s << " corner " << j);
            const int32_t c = 16 * (j - 1) + s - 1;
            const double m = fmass[4 * (s - 1) + j - 1];
            if (s < 2 || s > 3) {
                EXPECT_EQ(fx[c], fx0[c]);
                EXPECT_EQ(fy[c], fy0[c]);
                EXPECT_EQ(fz[c], fz0[c]);
                continue;
            }
            EXPECT_NEAR(fx[c], fx0[c] + m * a1 - x[c] * m * a6 * a6, 1e-12);
            EXPECT_NEAR(fy[c], fy0[c] - y[c] * m * (a4 * a4 + a6 * a6), 1e-12);
            EXPECT_NEAR(fz[c], fz0[c] + m * a3 - z[c] * m * a4 * a4, 1e-12);
        }
    // No switch set: nothing changes.
    const std::vector<double> fx1 = fx, fy1 = fy, fz1 = fz;
    int32_t none[6] = {0, 0, 0, 0, 0, 0};
    call(none);
    EXPECT_EQ(fx, fx1);
    EXPECT_EQ(fy, fy1);
    EXPECT_EQ(fz, fz1);
}

}  // namespace
