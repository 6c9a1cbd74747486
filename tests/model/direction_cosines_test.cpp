// setcos, genmid, ctrnrm.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "model/line_axes.hpp"
#include "support/test_util.hpp"

using namespace vyx;

TEST(setcos, AxesOfEachElementAndDegenerateOnesReported)
{
    reset_commons();
    test::TempDir dir;
    open_unit_checked(29, dir.file("listing.txt"), FileStatus::unknown);
    // Nodes: 1 (0,0,0), 2 (3,0,0), 3 (0,0,4), 4 (0,2,0).
    double cw[12] = {0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 2, 0};
    double vw[6] = {0, 0, 1, 0, 0, 0};      // property 1: r = z; property 2: r = 0
    // Elements: 1-2 (x, prop 1), 1-3 (z, prop 1: parallel), 1-1 (zero length), 1-4 (prop 2),
    // 4-1 (along -y, prop 1).
    int32_t nd[10] = {1, 2, 1, 3, 1, 1, 1, 4, 4, 1};
    int32_t pr[10] = {1, 0, 1, 0, 1, 0, 2, 0, 1, 0};
    int32_t id[5] = {11, 12, 13, 14, 15};
    std::vector<double> a(30, 99.0), b(30, 99.0);
    int32_t ierr = -1;
    setcos(MatR(a.data(), 6, 5), MatR(b.data(), 6, 5), MatR(cw, 3, 4), MatR(vw, 3, 2),
           MatI(pr, 2, 5), MatI(nd, 2, 5), 4, 5, 2, VecI(id, 5), ierr);
    close_unit(29);
    EXPECT_EQ(ierr, 3);
    const double y1[3] = {0, 1, 0}, z1[3] = {0, 0, 1};   // element along x
    const double y5[3] = {1, 0, 0}, z5[3] = {0, 0, 1};   // element along -y: r x e1 = +x
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(a[i], y1[i]);
        EXPECT_DOUBLE_EQ(a[i + 3], y1[i]);
        EXPECT_DOUBLE_EQ(b[i], z1[i]);
        EXPECT_DOUBLE_EQ(b[i + 3], z1[i]);
        EXPECT_DOUBLE_EQ(a[24 + i], y5[i]);
        EXPECT_DOUBLE_EQ(b[27 + i], z5[i]);
    }
    // No element takes another element's axes.
    for (int e = 2; e <= 4; ++e)
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(a[6 * (e - 1) + i], 99.0);
            EXPECT_EQ(b[6 * (e - 1) + i], 99.0);
        }
    const std::string l = test::read_file(dir.file("listing.txt"));
    EXPECT_NE(l.find("local axes of element        12 cannot be formed: orientation vector parallel to the member"), std::string::npos) << l;
    EXPECT_NE(l.find("local axes of element        13 cannot be formed: zero length"), std::string::npos);
    EXPECT_NE(l.find("local axes of element        14 cannot be formed: zero orientation vector"), std::string::npos);
}

TEST(genmid, MiddleNodesAndUnknownEndNodes)
{
    // Nodes 5 (0,0,0), 6 (2,4,6); room for two more.
    double cw[12] = {0, 0, 0, 2, 4, 6, 9, 9, 9, 9, 9, 9};
    int32_t idnp[4] = {5, 6, -1, -1};
    // Elements: (5, 6, 0), (5, 6, 7) kept, (5, 8, -1) end node 8 unknown, (6, 5, 0).
    int32_t q[12] = {5, 6, 0, 5, 6, 7, 5, 8, -1, 6, 5, 0};
    int32_t numnp = 2;
    genmid(numnp, MatR(cw, 3, 4), MatI(q, 3, 4), VecI(idnp, 4), 4);
    EXPECT_EQ(numnp, 4);
    EXPECT_EQ(idnp[2], 10000003);
    EXPECT_EQ(idnp[3], 10000004);
    EXPECT_EQ(q[2], 10000003);
    EXPECT_EQ(q[5], 7);
    EXPECT_EQ(q[8], -1);
    EXPECT_EQ(q[11], 10000004);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cw[6 + i], (i + 1) * 1.0);
        EXPECT_EQ(cw[9 + i], (i + 1) * 1.0);
    }
    // No room left: the element stays as it is.
    int32_t q2[3] = {5, 6, 0};
    genmid(numnp, MatR(cw, 3, 4), MatI(q2, 3, 1), VecI(idnp, 4), 1);
    EXPECT_EQ(numnp, 4);
    EXPECT_EQ(q2[2], 0);
}

TEST(ctrnrm, StraightAndCurvedElements)
{
    double v[3] = {0, 0, 1}, ax[9];
    int32_t code = -1;
    // Straight along x, middle node at the midpoint: the same axes at every point.
    double xs[9] = {0, 0, 0, 4, 0, 0, 2, 0, 0};
    for (double xi : {-1.0, 0.0, 0.7}) {
        SCOPED_TRACE(xi);
        ctrnrm(VecR(ax, 9), VecR(v, 3), VecR(xs, 9), xi, code);
        ASSERT_EQ(code, 0);
        const double e[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        for (int i = 0; i < 9; ++i) EXPECT_NEAR(ax[i], e[i], 1e-15);
    }
    // Arc (-1,0,0), (1,0,0), middle (0,1,0): at xi = 1 the tangent is (1,-2,0).
    double xc[9] = {-1, 0, 0, 1, 0, 0, 0, 1, 0};
    ctrnrm(VecR(ax, 9), VecR(v, 3), VecR(xc, 9), 1.0, code);
    ASSERT_EQ(code, 0);
    const double s5 = 1 / std::sqrt(5.0);
    const double e[9] = {s5, -2 * s5, 0, 2 * s5, s5, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(ax[i], e[i], 1e-15);
    // Degenerate: coincident nodes; orientation along the tangent.
    double x0[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    ctrnrm(VecR(ax, 9), VecR(v, 3), VecR(x0, 9), 0.0, code);
    EXPECT_EQ(code, 1);
    double vx[3] = {2, 0, 0};
    ctrnrm(VecR(ax, 9), VecR(vx, 3), VecR(xs, 9), 0.0, code);
    EXPECT_EQ(code, 3);
}
