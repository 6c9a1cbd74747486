// qnorm4, shnorm and shlvol: corner normals of triangles and squares, degenerate
// elements, and the corner masses against rho t A, the integrals of the shape functions
// over trapezoids and the prism of a thickness offset along fanned directors.
#include <vector>

#include "common/commons.hpp"
#include "elements/shell/shell_phases.hpp"
#include "elements/shell/shell_phases.hpp"
#include "support/test_util.hpp"

namespace {

using vyx::MatI;
using vyx::MatR;
using vyx::VecI;
using vyx::VecR;

struct Normals {
    std::vector<double> vn = std::vector<double>(12, -9.0), tc = std::vector<double>(4, -9.0);
    std::vector<double> rpr = std::vector<double>(24, 0.0);
    int32_t flag = -1;
    void run(std::vector<double> xc, std::vector<int32_t> nodes)
    {
        for (int k = 9; k <= 12; ++k) rpr[k - 1] = 0.1 * k;
        vyx::qnorm4(VecR(xc.data(), 12), VecR(vn.data(), 12), VecR(tc.data(), 4),
                    VecR(rpr.data(), 24), VecI(nodes.data(), 4), flag);
    }
};

TEST(qnorm4, TriangleAndSquaresBothSenses)
{
    struct Case { std::vector<double> xc; std::vector<int32_t> nodes; double nz; };
    const Case cases[] = {
        {{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0}, {1, 2, 3, 3}, 1.0},   // triangle
        {{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, {1, 2, 3, 4}, 1.0},   // square
        {{0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0}, {1, 2, 3, 4}, -1.0},  // numbered the other way
    };
    for (const Case& c : cases) {
        Normals n;
        n.run(c.xc, c.nodes);
        EXPECT_EQ(n.flag, 0);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(n.vn[3 * k], 0.0, 1e-15);
            EXPECT_NEAR(n.vn[3 * k + 1], 0.0, 1e-15);
            EXPECT_NEAR(n.vn[3 * k + 2], c.nz, 1e-15);
            EXPECT_EQ(n.tc[k], 0.1 * (9 + k));
        }
    }
    // A tilted triangle: the normal is the unit (P2 - P1) x (P3 - P1) at every corner.
    Normals n;
    n.run({0, 0, 0, 2, 0, 1, 0, 3, 1, 0, 3, 1}, {1, 2, 3, 3});
    const double c[3] = {0 * 1 - 1 * 3, 1 * 0 - 2 * 1, 2 * 3 - 0 * 0};
    const double len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(n.vn[3 * k + i], c[i] / len, 1e-15);
}

TEST(qnorm4, CoincidentCornersFlagAndKeepTheOldValues)
{
    Normals n;
    n.run({0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0}, {1, 2, 3, 4});
    EXPECT_EQ(n.flag, 1);
    for (double v : n.vn) EXPECT_EQ(v, -9.0);
    for (double v : n.tc) EXPECT_EQ(v, -9.0);
    // Collinear corners of a triangle: parallel edges at corner 1.
    Normals c;
    c.run({0, 0, 0, 1, 0, 0, 2, 0, 0, 2, 0, 0}, {1, 2, 3, 3});
    EXPECT_EQ(c.flag, 1);
}

// shnorm counts the degenerate elements, names them in the listing and goes on.
TEST(shnorm, CountsDegenerateElementsAndGoesOn)
{
    vyx::reset_commons();
    std::vector<double> xyz = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0};   // node 4 = node 2's place
    std::vector<double> rpr(24, 0.0);
    rpr[8] = 0.2;
    std::vector<int32_t> ishpr = {1, 0, 1, 0}, ishnd = {1, 2, 4, 4, 1, 2, 3, 3};
    std::vector<int32_t> idsh = {501, 502};
    std::vector<double> shs12(24, 7.0), shs4(8, 7.0);
    int32_t iflag = -1;
    vyx::test::TempDir dir;
    vyx::runctl.lout = 6;   // the screen: the listing line is not checked here
    vyx::shnorm(MatR(xyz.data(), 3, 4), MatR(rpr.data(), 24, 1), MatI(ishpr.data(), 2, 2),
                MatI(ishnd.data(), 4, 2), MatR(shs12.data(), 12, 2), MatR(shs4.data(), 4, 2),
                VecI(idsh.data(), 2), 2, iflag);
    EXPECT_EQ(iflag, 1);
    EXPECT_EQ(shs4[0], 7.0);          // element 1 degenerate: kept
    EXPECT_EQ(shs4[4], 0.2);          // element 2 done
    EXPECT_NEAR(shs12[12 + 2], 1.0, 1e-15);
}

TEST(shlvol, SquareTriangleAndThicknessShares)
{
    const double rho = 2.5;
    std::vector<double> m(4), d(12, 0.0), t(4, 0.3), pr(24, 0.0);
    for (int k = 0; k < 4; ++k) d[3 * k + 2] = 1.0;
    // Square of side L = 1.7: rho L^2 t / 4 at every corner, whatever zref.
    const double l = 1.7;
    std::vector<double> sq = {0, 0, 0, l, 0, 0, l, l, 0, 0, l, 0};
    for (double zref : {0.0, -1.0}) {
        for (int k = 13; k <= 16; ++k) pr[k - 1] = zref;
        vyx::shlvol(VecR(m.data(), 4), VecR(d.data(), 12), VecR(t.data(), 4), VecR(pr.data(), 24),
                    VecR(sq.data(), 12), rho, 24);
        for (double mk : m) EXPECT_NEAR_REL(mk, rho * l * l * 0.3 / 4, 1e-12);
    }
    // Triangle (corner 4 = corner 3): the shares add up to rho t A.
    std::vector<double> tri = {0.2, 0.1, 0, 1.9, 0.4, 0, 0.7, 1.3, 0, 0.7, 1.3, 0};
    vyx::shlvol(VecR(m.data(), 4), VecR(d.data(), 12), VecR(t.data(), 4), VecR(pr.data(), 24),
                VecR(tri.data(), 12), rho, 24);
    const double area = 0.5 * ((1.9 - 0.2) * (1.3 - 0.1) - (0.4 - 0.1) * (0.7 - 0.2));
    EXPECT_NEAR_REL(m[0] + m[1] + m[2] + m[3], rho * 0.3 * area, 1e-12);
    // Square of side 2, rho = 1, thicknesses (0, 0.4, 0, 0): 0.4 (2/9, 4/9, 2/9, 1/9).
    std::vector<double> sq2 = {0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0}, t2 = {0, 0.4, 0, 0};
    for (int k = 13; k <= 16; ++k) pr[k - 1] = 0.0;
    vyx::shlvol(VecR(m.data(), 4), VecR(d.data(), 12), VecR(t2.data(), 4), VecR(pr.data(), 24),
                VecR(sq2.data(), 12), 1.0, 24);
    const double want[4] = {2. / 9, 4. / 9, 2. / 9, 1. / 9};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(m[k], 0.4 * want[k], 1e-12);
    // Right trapezoids, rho = 1, t = 0.3; corner k takes t times the integral of N_k det J.
    // (0,0), (2,0), (2,1), (0,2): det J = (3 - xi)/4, shares 3/4 - xi_k/12 = (5/6, 2/3, 2/3,
    // 5/6); (0,0), (2,0), (1,2), (0,2): det J = (3 - eta)/4, (5/6, 5/6, 2/3, 2/3).
    struct Trap { std::vector<double> x; double want[4]; };
    const Trap traps[] = {{{0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 2, 0}, {5. / 6, 2. / 3, 2. / 3, 5. / 6}},
                          {{0, 0, 0, 2, 0, 0, 1, 2, 0, 0, 2, 0}, {5. / 6, 5. / 6, 2. / 3, 2. / 3}}};
    for (Trap tr : traps) {
        vyx::shlvol(VecR(m.data(), 4), VecR(d.data(), 12), VecR(t.data(), 4), VecR(pr.data(), 24),
                    VecR(tr.x.data(), 12), 1.0, 24);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR_REL(m[k], 0.3 * tr.want[k], 1e-12) << "corner " << k + 1;
    }
}

// Directors fanned in the y-z plane, (0, -s, c) on the edge y = 0 (corners 1, 2) and
// (0, s, c) on the edge y = ly (corners 3, 4): the solid is a prism along x (length w) whose
// cross-section is the quadrilateral of the two edges' bottom and top points Pk -+ h dk,
// Pk = xk - zref_k h dk. Its mass rho w A (A by the shoelace formula) is what the 2 x 2
// rule gives, and the shares are rho w h (by c +- bz s / 3), + for corners 1, 2, with
// by = (ly - (zb + zt) h s) / 2 and bz = (zb - zt) h c / 2 (the volume element is linear in
// eta and the shape functions weigh its ends by (1 +- 1/sqrt 3) / 2).
TEST(shlvol, ThicknessOffsetAlongFannedDirectors)
{
    const double s = 0.6, c = 0.8, w = 1.1, ly = 1.25, th = 0.3, h = 0.15, rho = 2.5;
    std::vector<double> x = {0, 0, 0, w, 0, 0, w, ly, 0, 0, ly, 0};
    std::vector<double> d = {0, -s, c, 0, -s, c, 0, s, c, 0, s, c};
    std::vector<double> t(4, th), m(4), pr(24, 0.0);
    struct Case { double zb, zt; };   // zref of corners 1, 2 and of corners 3, 4
    for (const Case z : {Case{-1.0, -1.0}, Case{0.5, -1.0}, Case{-1.0, 0.5}}) {
        SCOPED_TRACE(testing::Message() << "zref " << z.zb << ", " << z.zt);
        pr[12] = pr[13] = z.zb;
        pr[14] = pr[15] = z.zt;
        vyx::shlvol(VecR(m.data(), 4), VecR(d.data(), 12), VecR(t.data(), 4), VecR(pr.data(), 24),
                    VecR(x.data(), 12), rho, 24);
        // (y, z) of the cross-section: edge y = 0 bottom, edge ly bottom, edge ly top, edge 0 top.
        const double pb[2] = {z.zb * h * s, -z.zb * h * c}, pt[2] = {ly - z.zt * h * s, -z.zt * h * c};
        const double q[4][2] = {{pb[0] + h * s, pb[1] - h * c}, {pt[0] - h * s, pt[1] - h * c},
                                {pt[0] + h * s, pt[1] + h * c}, {pb[0] - h * s, pb[1] + h * c}};
        double area = 0.0;
        for (int k = 0; k < 4; ++k)
            area += 0.5 * (q[k][0] * q[(k + 1) % 4][1] - q[(k + 1) % 4][0] * q[k][1]);
        const double by = 0.5 * (ly - (z.zb + z.zt) * h * s), bz = 0.5 * (z.zb - z.zt) * h * c;
        EXPECT_NEAR_REL(area, 2.0 * by * 2.0 * h * c, 1e-12);   // the two forms agree
        EXPECT_NEAR_REL(m[0] + m[1] + m[2] + m[3], rho * w * area, 1e-12);
        const double mb = rho * w * h * (by * c + bz * s / 3.0), mt = rho * w * h * (by * c - bz * s / 3.0);
        EXPECT_NEAR_REL(m[0], mb, 1e-12);
        EXPECT_NEAR_REL(m[1], mb, 1e-12);
        EXPECT_NEAR_REL(m[2], mt, 1e-12);
        EXPECT_NEAR_REL(m[3], mt, 1e-12);
    }
}

}  // namespace
