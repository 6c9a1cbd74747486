// The 3-node fiber-section element: fibstf against the hand-integrated axial and torsional
// terms of a straight element, symmetry and rigid-body modes of a curved one, and the
// directive vectors of dirvec (curved element, parallel orientation vector).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/commons.hpp"
#include "elements/fiber/three_node.hpp"
#include "support/listing_capture.hpp"
#include "numerics/gauss_tables.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

using test::ListingCapture;

const double e = 2.0e5, g = 8.0e4;

// A section of one part of n cells (y, z, area) of material 1 (mtype -1), depths s1, s2.
struct Qb {
    std::vector<double> cell, rmat = std::vector<double>(23, 0.0), pr = std::vector<double>(24, 0.0);
    std::vector<int32_t> isec, pi = std::vector<int32_t>(8, 0), mtype = {-1}, iclst;
    std::vector<double> cls3a, cls3b, cls4;
    double kb[324] = {}, x[9] = {}, u[18] = {}, v1[9] = {}, v2[9] = {};
    int32_t status = 0;
    Qb(double s1, double s2, const std::vector<double>& yza)
    {
        const int32_t n = static_cast<int32_t>(yza.size() / 3);
        for (int32_t c = 0; c < n; ++c) cell.insert(cell.end(), {yza[3 * c], yza[3 * c + 1], yza[3 * c + 2], 0, 0, 0});
        isec = {n, 1, 0, 1};
        pi[0] = 1;
        rmat[0] = e;
        rmat[1] = g;
        pr[7] = pr[8] = pr[9] = 1.0;
        pr[10] = s1;
        pr[11] = s2;
        cls3a.assign(6 * n, 0.0);
        cls3b.assign(6 * n, 0.0);
        cls4.assign(8 * n, 0.0);
        iclst.assign(2 * n, 0);
        for (int32_t k = 0; k < 3; ++k) {   // straight along x: y and z directors
            v1[3 * k + 1] = 1.0;
            v2[3 * k + 2] = 1.0;
        }
    }
    MatR k() { return MatR(kb, 18, 18, "k"); }
    void run(int32_t phase = 1, int32_t kanal = 0)
    {
        const int32_t n = isec[0];
        fibstf(k(), 0, VecI(pi.data(), 8), VecR(rmat.data(), 23), VecI(mtype.data(), 1), VecR(pr.data(), 24),
               VecI(isec.data(), 4), VecR(cell.data(), 6 * n), VecR(x, 9), VecR(u, 18), 23, 1, 1, 2 * n, n,
               VecR(v1, 9), VecR(v2, 9), VecR(cls3a.data(), 6 * n), VecR(cls3b.data(), 6 * n),
               VecI(iclst.data(), 2 * n), VecR(cls4.data(), 8 * n), phase, kanal, 41, status);
    }
};

TEST(fibstf, StraightElementAxialAndTorsionalTerms)
{
    ListingCapture lst;
    gauss();
    // Quadratic interpolation, two Gauss points (exact for N_i' N_j'): the axial block is
    // EA/(3L) [[7, 1, -8], [1, 7, -8], [-8, -8, 16]] (end 1, end 2, middle), the torsional
    // block the same with G J, J = sum A (y^2 + z^2).
    const double len = 3.0;
    Qb q(0.4, 0.6, {0.1, 0.2, 0.01, -0.1, 0.2, 0.01, 0.1, -0.2, 0.01, -0.1, -0.2, 0.01});
    q.x[3] = len;
    q.x[6] = len / 2;
    q.run();
    ASSERT_EQ(q.status, 0);
    const double ea = e * 0.04 / (3 * len), gj = g * 0.04 * (0.01 + 0.04) / (3 * len);
    const int32_t ax[3] = {1, 7, 13}, tx[3] = {4, 10, 16};
    const double pat[3][3] = {{7, 1, -8}, {1, 7, -8}, {-8, -8, 16}};
    MatR k = q.k();
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j) {
            SCOPED_TRACE(testing::Message() << i << "," << j);
            EXPECT_NEAR_REL(k(ax[i], ax[j]), ea * pat[i][j], 1e-12);
            EXPECT_NEAR_REL(k(tx[i], tx[j]), gj * pat[i][j], 1e-12);
        }
}

// The stiffness of a straight element along x (middle node at mid-length, directors y
// and z, so that every station frame is the global one) worked another way: each degree of
// freedom of node a is a displacement field of its own, a translation N_a e_i, or a
// rotation about e_k moving the section point (y, z) by N_a (y e_k x e_y + z e_k x e_z).
// Its gradients along x, y, z give the strains (eps = du_x/dx, g_xy = du_x/dy + du_y/dx,
// g_xz = du_x/dz + du_z/dx) and the initial-stress term of the cell stresses s:
// s1 g1.g1 + s2 (g1.g2 + g2.g1) + s3 (g1.g3 + g3.g1). The shear factors scale the shear
// strain of uy and thz by sqrt(f1), of uz and thy by sqrt(f2), of thx by sqrt(f3). A cell
// of area A weighs A L / 2 at each of the two stations.
std::vector<double> straight_reference(const Qb& q, double len, bool initial_stress)
{
    const double f[3] = {q.pr[7], q.pr[8], q.pr[9]};
    const double sxy[6] = {1, std::sqrt(f[0]), 1, std::sqrt(f[2]), 1, std::sqrt(f[0])};
    const double sxz[6] = {1, 1, std::sqrt(f[1]), std::sqrt(f[2]), std::sqrt(f[1]), 1};
    const int32_t ncell = static_cast<int32_t>(q.cell.size() / 6);
    std::vector<double> k(324, 0.0);
    MatR xg = gaucom.x();
    for (int32_t st = 1; st <= 2; ++st) {
        const double xi = xg(st, 2);
        const double nv[3] = {-xi * (1 - xi) / 2, xi * (1 + xi) / 2, 1 - xi * xi};
        const double nx[3] = {(xi - 0.5) * 2 / len, (xi + 0.5) * 2 / len, -2 * xi * 2 / len};
        for (int32_t c = 0; c < ncell; ++c) {
            const double y = q.cell[6 * c], z = q.cell[6 * c + 1], w = q.cell[6 * c + 2] * len / 2;
            const double* sg = &q.cls3a[3 * (2 * c + st - 1)];
            // grad[d][j][i]: du_i/dx_j of degree of freedom d (node by node, 6 a node).
            double grad[18][3][3] = {};
            for (int32_t a = 0; a < 3; ++a)
                for (int32_t i = 0; i < 3; ++i) {
                    grad[6 * a + i][0][i] = nx[a];
                    // e_k x e_y and e_k x e_z for k = x, y, z.
                    const double ky[3][3] = {{0, 0, 1}, {0, 0, 0}, {-1, 0, 0}};
                    const double kz[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 0}};
                    for (int32_t m = 0; m < 3; ++m) {
                        grad[6 * a + 3 + i][0][m] = nx[a] * (y * ky[i][m] + z * kz[i][m]);
                        grad[6 * a + 3 + i][1][m] = nv[a] * ky[i][m];
                        grad[6 * a + 3 + i][2][m] = nv[a] * kz[i][m];
                    }
                }
            double b[18][3];
            for (int32_t d = 0; d < 18; ++d) {
                b[d][0] = grad[d][0][0];
                b[d][1] = (grad[d][1][0] + grad[d][0][1]) * sxy[d % 6];
                b[d][2] = (grad[d][2][0] + grad[d][0][2]) * sxz[d % 6];
            }
            // g_j(d) . g_l(h): the gradients along x_j and x_l of degrees of freedom d and h.
            auto dot = [&](int32_t d, int32_t j, int32_t h, int32_t l) {
                return grad[d][j][0] * grad[h][l][0] + grad[d][j][1] * grad[h][l][1] +
                       grad[d][j][2] * grad[h][l][2];
            };
            for (int32_t d = 0; d < 18; ++d)
                for (int32_t h = 0; h < 18; ++h) {
                    double v = e * b[d][0] * b[h][0] + g * (b[d][1] * b[h][1] + b[d][2] * b[h][2]);
                    if (initial_stress)
                        v += sg[0] * dot(d, 0, h, 0) + sg[1] * (dot(d, 0, h, 1) + dot(d, 1, h, 0)) +
                             sg[2] * (dot(d, 0, h, 2) + dot(d, 2, h, 0));
                    k[d + 18 * h] += w * v;
                }
        }
    }
    return k;
}

TEST(fibstf, StraightElementWithStoredStressesAgainstDisplacementFields)
{
    ListingCapture lst;
    gauss();
    // Three cells off both axes, three different shear factors, and stored stresses of
    // all three components that differ from cell to cell and from station to station.
    // The initial-stress term comes with kanal = 2 only.
    const double len = 3.0;
    Qb q0(0.5, 0.3, {0.12, 0.05, 0.02, -0.08, 0.1, 0.01, 0.03, -0.09, 0.015});
    q0.pr[7] = 0.83;
    q0.pr[8] = 0.61;
    q0.pr[9] = 1.37;
    q0.x[3] = len;
    q0.x[6] = len / 2;
    for (int32_t c = 0; c < 3; ++c)
        for (int32_t st = 1; st <= 2; ++st) {
            double* sg = &q0.cls3a[3 * (2 * c + st - 1)];
            sg[0] = 3.0e3 * (c + 1) + 4.1e3 * st;
            sg[1] = -2.2e3 + 1.3e3 * c * st;
            sg[2] = 1.7e3 - 0.9e3 * c + 2.4e3 * st;
        }
    for (const int32_t kanal : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "kanal=" << kanal);
        Qb q = q0;
        q.run(1, kanal);
        ASSERT_EQ(q.status, 0);
        const std::vector<double> want = straight_reference(q, len, kanal == 2);
        double kmax = 0;
        for (double v : want) kmax = std::fmax(kmax, std::fabs(v));
        for (int32_t i = 0; i < 324; ++i)
            EXPECT_NEAR(q.kb[i], want[i], 1e-12 * kmax) << "row " << i % 18 + 1 << " column " << i / 18 + 1;
    }
}

TEST(fibstf, LaterPhaseOfALinearMaterialGivesTheSameMatrix)
{
    // phase 2 takes celstr (unistr) and unitan: for the linear elastic code both give E.
    ListingCapture lst;
    gauss();
    Qb q1(0.4, 0.6, {0.1, 0.2, 0.01, -0.1, -0.2, 0.02});
    q1.x[3] = 2.0;
    q1.x[6] = 1.0;
    Qb q2 = q1;
    q1.run(1);
    q2.run(2);
    ASSERT_EQ(q2.status, 0);
    for (int32_t i = 0; i < 324; ++i) EXPECT_NEAR(q2.kb[i], q1.kb[i], 1e-12 * std::fabs(q1.kb[0]));
}

TEST(fibstf, CurvedElementIsSymmetricAndFreeOfForceUnderRigidBodyMotion)
{
    ListingCapture lst;
    gauss();
    // A curved element (middle node off the chord) in a skew plane, directors by dirvec,
    // an off-centre section.
    Qb q(0.5, 0.3, {0.12, 0.05, 0.02, -0.08, 0.1, 0.01, 0.0, -0.09, 0.015});
    const double xs[9] = {0.2, -0.1, 0.3, 2.2, 0.9, 1.0, 1.1, 0.7, 0.4};
    for (int32_t i = 0; i < 9; ++i) q.x[i] = xs[i];
    std::vector<double> coor(xs, xs + 9), vvec = {0.1, -0.2, 1.0};
    std::vector<int32_t> iqbpr = {1, 0}, iqbnd = {1, 2, 3}, idqb = {41};
    int32_t ierr = -1;
    dirvec(MatR(q.v1, 9, 1), MatR(q.v2, 9, 1), MatR(coor.data(), 3, 3), MatR(vvec.data(), 3, 1),
           MatI(iqbpr.data(), 2, 1), MatI(iqbnd.data(), 3, 1), 3, 1, 1, 3, VecI(idqb.data(), 1), ierr);
    ASSERT_EQ(ierr, 0);
    q.run();
    ASSERT_EQ(q.status, 0);
    MatR k = q.k();
    double kmax = 0;
    for (double v : q.kb) kmax = std::fmax(kmax, std::fabs(v));
    for (int32_t i = 1; i <= 18; ++i)
        for (int32_t j = 1; j <= 18; ++j) EXPECT_NEAR(k(i, j), k(j, i), 1e-13 * kmax);
    for (int32_t mode = 0; mode < 6; ++mode) {
        SCOPED_TRACE(mode);
        const std::vector<double> r = test::rigid_body_mode(xs, 3, mode);
        for (int32_t i = 1; i <= 18; ++i) {
            double s = 0;
            for (int32_t j = 1; j <= 18; ++j) s += k(i, j) * r[j - 1];
            EXPECT_NEAR(s, 0.0, 1e-11 * kmax);
        }
    }
}

TEST(fibstf, SingularCellStopsTheElement)
{
    ListingCapture lst;
    gauss();
    // L = 0.1 and depths of 1 mm: det = (L/2)(s1/2)(s2/2) = 1.25e-8 <= 1e-7 at the first
    // cell: each of the 2 cells at both stations counts (celjac runs before the test of
    // the status), and no cell is integrated.
    Qb q(1e-3, 1e-3, {1e-4, 2e-4, 1e-7, -1e-4, 2e-4, 1e-7});
    q.x[3] = 0.1;
    q.x[6] = 0.05;
    q.run();
    EXPECT_EQ(q.status, 4);
    for (double v : q.kb) EXPECT_EQ(v, 0.0);
    EXPECT_EQ(lst.count("error*determinant is too small to calculate the reverse*"), 4);
}

TEST(dirvec, CurvedElementFollowsTheMiddleNodeAxis)
{
    ListingCapture lst;
    // Ends (0,0,0), (2,0,0), middle (1,0.3,0); v = (0,0,1). Middle node: tangent (1,0,0),
    // y = (0,1,0), z = (0,0,1). End 1: tangent -1.5 X1 - 0.5 X2 + 2 X3 = (1, 0.6, 0), y =
    // unit(z_mid x t) = (-0.6, 1, 0)/sqrt(1.36); end 2: tangent (1, -0.6, 0), y = (0.6, 1, 0)
    // /sqrt(1.36); z stays (0, 0, 1) at every node.
    std::vector<double> coor = {0, 0, 0, 2, 0, 0, 1, 0.3, 0}, vvec = {0, 0, 1}, a(9), b(9);
    std::vector<int32_t> iqbpr = {1, 0}, iqbnd = {1, 2, 3}, idqb = {7};
    int32_t ierr = -1;
    dirvec(MatR(a.data(), 9, 1), MatR(b.data(), 9, 1), MatR(coor.data(), 3, 3), MatR(vvec.data(), 3, 1),
           MatI(iqbpr.data(), 2, 1), MatI(iqbnd.data(), 3, 1), 3, 1, 1, 3, VecI(idqb.data(), 1), ierr);
    EXPECT_EQ(ierr, 0);
    const double r = std::sqrt(1.36);
    const double want[9] = {-0.6 / r, 1 / r, 0, 0.6 / r, 1 / r, 0, 0, 1, 0};
    for (int32_t i = 0; i < 9; ++i) {
        EXPECT_NEAR(a[i], want[i], 1e-15) << i;
        EXPECT_NEAR(b[i], i % 3 == 2 ? 1.0 : 0.0, 1e-15) << i;
    }
    EXPECT_GE(lst.find_exact(" ** directive vector **"), 0);
}

TEST(dirvec, OrientationVectorAlongTheElementIsAnError)
{
    ListingCapture lst;
    // A vertical straight element with v = (0, 0, 1): no axes; named, records untouched.
    std::vector<double> coor = {0, 0, 0, 0, 0, 4, 0, 0, 2}, vvec = {0, 0, 1}, a(9, -3.0), b(9, -3.0);
    std::vector<int32_t> iqbpr = {1, 0}, iqbnd = {1, 2, 3}, idqb = {77};
    int32_t ierr = 0;
    dirvec(MatR(a.data(), 9, 1), MatR(b.data(), 9, 1), MatR(coor.data(), 3, 3), MatR(vvec.data(), 3, 1),
           MatI(iqbpr.data(), 2, 1), MatI(iqbnd.data(), 3, 1), 3, 1, 1, 3, VecI(idqb.data(), 1), ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(a, std::vector<double>(9, -3.0));
    EXPECT_EQ(lst.count(" *** error 3-node element        77 : orientation vector zero or parallel"), 1);
}

}  // namespace
}  // namespace vyx
