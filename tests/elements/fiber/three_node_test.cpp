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
    void run(int32_t phase = 1)
    {
        const int32_t n = isec[0];
        fibstf(k(), 0, VecI(pi.data(), 8), VecR(rmat.data(), 23), VecI(mtype.data(), 1), VecR(pr.data(), 24),
               VecI(isec.data(), 4), VecR(cell.data(), 6 * n), VecR(x, 9), VecR(u, 18), 23, 1, 1, 2 * n, n,
               VecR(v1, 9), VecR(v2, 9), VecR(cls3a.data(), 6 * n), VecR(cls3b.data(), 6 * n),
               VecI(iclst.data(), 2 * n), VecR(cls4.data(), 8 * n), phase, 0, 41, status);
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
