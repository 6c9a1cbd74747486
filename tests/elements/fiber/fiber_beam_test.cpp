// The 2-node fiber beam: eldfib, fibbm, jacinv against worked values, symmetry and
// rigid-body modes; the singular cell. (The match with the elastic beam of the same section
// sums is a test of elements/line, which calls the fiber beam.)
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "elements/fiber/fiber_beam.hpp"
#include "elements/fiber/fiber_cells.hpp"
#include "model/line_axes.hpp"
#include "support/listing_capture.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

using test::Fiber;
using test::ListingCapture;
using test::rectangle;

const double e = Fiber::e, g = Fiber::g;

TEST(fibbm, OneCellOnTheAxisGivesEAOverL)
{
    ListingCapture lst;
    // det = L hy hz / 8, w = 8 A det / (hy hz) = A L, dN1/dx = -1/L: K(1,1) = E A / L.
    Fiber f(0.4, 0.3, {0.0, 0.0, 0.005});
    f.run(4.0);
    EXPECT_EQ(f.status, 0);
    EXPECT_NEAR_REL(f.k()(1, 1), e * 0.005 / 4.0, 1e-14);
    EXPECT_NEAR_REL(f.k()(1, 7), -e * 0.005 / 4.0, 1e-14);
}

TEST(fibbm, TwoCellWorkedExample)
{
    ListingCapture lst;
    // L = 4, hy = 0.4, hz = 0.3, cells of area 0.005 at y = +-0.1: A = 0.01, sum A y^2 =
    // 1e-4. The one-point shear-flexible beam: K(2,2) = GA/L, K(2,6) = GA/2, K(6,6) =
    // E sum(A y^2)/L + G A L / 4, K(6,12) = -E sum(A y^2)/L + G A L / 4, K(4,4) = G sum(A y^2)/L.
    Fiber f(0.4, 0.3, {0.1, 0.0, 0.005, -0.1, 0.0, 0.005});
    f.run(4.0);
    MatR k = f.k();
    const double want[][3] = {{1, 1, 500}, {2, 2, 200}, {2, 6, 400}, {2, 12, 400}, {6, 6, 805},
                              {12, 12, 805}, {6, 12, 795}, {4, 4, 2}, {5, 5, 800}, {1, 7, -500}};
    for (const auto& w : want) {
        SCOPED_TRACE(testing::Message() << "K(" << w[0] << "," << w[1] << ")");
        EXPECT_NEAR_REL(k(int32_t(w[0]), int32_t(w[1])), w[2], 1e-12);
    }
    for (int32_t i = 1; i <= 12; ++i)
        for (int32_t j = 1; j <= 12; ++j) EXPECT_EQ(k(i, j), k(j, i));
}

TEST(fibbm, SymmetricAndFreeOfForceUnderRigidBodyMotionInAnySkewFrame)
{
    ListingCapture lst;
    // An off-centre, unsymmetric section on a skew member: eldfib's frame, fibbm, trnblk.
    std::vector<double> cells = rectangle(0.2, 0.4, 3, 2, 0.07, -0.11);
    cells.insert(cells.end(), {0.3, 0.25, 0.004, -0.2, 0.3, 0.002});
    Fiber f(0.7, 0.9, cells);
    const double x1[3] = {0.3, -0.2, 1.1}, x2[3] = {2.1, 0.9, 2.0};
    // End z directors: the unit normal of the member in the plane of (0, 0, 1).
    double ex[3] = {x2[0] - x1[0], x2[1] - x1[1], x2[2] - x1[2]};
    const double l = std::sqrt(ex[0] * ex[0] + ex[1] * ex[1] + ex[2] * ex[2]);
    for (double& c : ex) c /= l;
    double ey[3] = {-ex[1], ex[0], 0.0};   // (0, 0, 1) x e1, normalised
    const double ly = std::sqrt(ey[0] * ey[0] + ey[1] * ey[1]);
    for (double& c : ey) c /= ly;
    const double ez[3] = {ex[1] * ey[2] - ex[2] * ey[1], ex[2] * ey[0] - ex[0] * ey[2],
                          ex[0] * ey[1] - ex[1] * ey[0]};
    double s6a[6], s6b[6], c1[3], c2[3], u[6] = {}, tr[36], axis1[6], ed[12], th[6];
    for (int32_t i = 0; i < 3; ++i) {
        s6a[i] = s6a[i + 3] = ey[i];
        s6b[i] = s6b[i + 3] = ez[i];
        c1[i] = x1[i];
        c2[i] = x2[i];
    }
    double xl = 0;
    int32_t code = -1;
    eldfib(MatR(tr, 6, 6), xl, VecR(axis1, 6), VecR(ed, 12), VecR(f.vy, 6), VecR(f.vz, 6), VecR(th, 6),
           VecR(c1, 3), VecR(c2, 3), VecR(c1, 3), VecR(c2, 3), VecR(u, 6), VecR(u, 6), VecR(s6a, 6),
           VecR(s6b, 6), 0, 1, 2, 3, code);
    ASSERT_EQ(code, 0);
    EXPECT_NEAR_REL(xl, l, 1e-14);
    EXPECT_NEAR(axis1[3] - axis1[0], l, 1e-14);   // local x along the member
    EXPECT_NEAR(f.vy[1], 1.0, 1e-14);             // local y director = e2
    EXPECT_NEAR(f.vz[5], 1.0, 1e-14);
    for (int32_t i = 0; i < 6; ++i) f.xe[i] = axis1[i];
    const int32_t n = f.isec[0];
    fibbm(f.k(), MatR(f.kgb, 12, 12), 0, VecR(f.ed, 12), VecR(f.xe, 6), VecI(f.pi.data(), 8),
          VecR(f.rmat.data(), 23), VecI(f.mtype.data(), 1), VecR(f.pr.data(), 24), VecI(f.isec.data(), 4),
          VecR(f.cell.data(), 6 * n), 8, 23, 1, 24, 1, n, n, VecR(f.vy, 6), VecR(f.vz, 6),
          VecR(f.cls3a.data(), 3 * n), VecR(f.cls3b.data(), 3 * n), VecI(f.iclst.data(), n),
          VecR(f.cls4.data(), 4 * n), 1, 0, 77, f.status);
    ASSERT_EQ(f.status, 0);
    double w[6];
    trnblk(f.k(), MatR(tr, 6, 6), VecR(w, 6), 2);
    MatR k = f.k();
    double kmax = 0;
    for (double x : f.kb) kmax = std::fmax(kmax, std::fabs(x));
    for (int32_t i = 1; i <= 12; ++i)
        for (int32_t j = 1; j <= 12; ++j) EXPECT_NEAR(k(i, j), k(j, i), 1e-13 * kmax);
    // Six rigid-body modes: translations; rotations th with u = th x X at each node.
    for (int32_t mode = 0; mode < 6; ++mode) {
        SCOPED_TRACE(mode);
        const double xs[6] = {x1[0], x1[1], x1[2], x2[0], x2[1], x2[2]};
        const std::vector<double> r = test::rigid_body_mode(xs, 2, mode);
        for (int32_t i = 1; i <= 12; ++i) {
            double s = 0;
            for (int32_t j = 1; j <= 12; ++j) s += k(i, j) * r[j - 1];
            EXPECT_NEAR(s, 0.0, 1e-12 * kmax * 3);
        }
    }
}

TEST(fibbm, SingularCellIsReportedAndLeftOut)
{
    ListingCapture lst;
    // A member of zero length: dX/dxi = 0, det = 0 for every cell.
    Fiber f(0.4, 0.3, {0.1, 0.0, 0.005, -0.1, 0.0, 0.005});
    f.run(0.0);
    EXPECT_EQ(f.status, fiber_singular);
    for (double x : f.kb) EXPECT_EQ(x, 0.0);
    EXPECT_EQ(lst.count(" **determinant is too small to calculate the reverse **  det=  0.0000E+00"), 2);
}

TEST(fibbm, InitialStressTermOfAnAxialForceIsSymmetric)
{
    ListingCapture lst;
    // Committed normal stress s0 in both cells: kanal = 2 adds w G^T S G; for the
    // transverse translations (uy) this is the string term N/L: K(2,2) grows by s0 A / L
    // (dN/dx = -1/L, weight A L).
    Fiber f(0.4, 0.3, {0.1, 0.0, 0.005, -0.1, 0.0, 0.005});
    f.run(4.0);
    const double k22 = f.k()(2, 2);
    Fiber f2(0.4, 0.3, {0.1, 0.0, 0.005, -0.1, 0.0, 0.005});
    f2.cls3a[0] = f2.cls3a[3] = 150.0;
    f2.run(4.0, 2);
    MatR k = f2.k();
    EXPECT_NEAR_REL(k(2, 2) - k22, 150.0 * 0.01 / 4.0, 1e-12);
    for (int32_t i = 1; i <= 12; ++i)
        for (int32_t j = 1; j <= 12; ++j) EXPECT_EQ(k(i, j), k(j, i));
}

TEST(eldfib, DegenerateFrameIsReported)
{
    ListingCapture lst;
    // Member parallel to its reference vector: axisbm code 3, nothing formed.
    double tr[36] = {}, axis1[6], ed[12], vy[6], vz[6], th[6], u[6] = {};
    double c1[3] = {0, 0, 0}, c2[3] = {0, 0, 3}, s6a[6] = {1, 0, 0, 1, 0, 0}, s6b[6] = {0, 0, 1, 0, 0, 1};
    double xl = 0;
    int32_t code = 0;
    eldfib(MatR(tr, 6, 6), xl, VecR(axis1, 6), VecR(ed, 12), VecR(vy, 6), VecR(vz, 6), VecR(th, 6),
           VecR(c1, 3), VecR(c2, 3), VecR(c1, 3), VecR(c2, 3), VecR(u, 6), VecR(u, 6), VecR(s6a, 6),
           VecR(s6b, 6), 0, 1, 2, 3, code);
    EXPECT_EQ(code, 3);
}

}  // namespace
}  // namespace vyx
