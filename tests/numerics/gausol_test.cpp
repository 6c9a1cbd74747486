// gausol: small systems solved by hand, a singular system, the determinant.
#include <gtest/gtest.h>

#include <vector>

#include "numerics/gausol.hpp"
#include "support/test_util.hpp"

namespace {

using vyx::MatR;

TEST(gausol, OneByOneDividesWithoutTolerance)
{
    std::vector<double> a = {1e-12}, b = {3e-12, 6e-12};
    double det = 0;
    int32_t iflag = -1;
    vyx::gausol(1, MatR(a.data(), 1, 1), 1, MatR(b.data(), 1, 2), 1, 2, 1e-7, det, iflag);
    EXPECT_EQ(iflag, 0);
    EXPECT_DOUBLE_EQ(b[0], 3.0);
    EXPECT_DOUBLE_EQ(b[1], 6.0);
}

TEST(gausol, ThreeByThreeWithPivotingAndInverse)
{
    // A = [[0, 2, 1], [1, 1, 0], [2, 0, 3]] (column by column below), x = (1, -1, 2):
    // b = A x = (0, 0, 8); det A = 0(3) - 2(3) + 1(-2) = -8.
    std::vector<double> a = {0, 1, 2, 2, 1, 0, 1, 0, 3}, b = {0, 0, 8};
    double det = 0;
    int32_t iflag = -1;
    vyx::gausol(3, MatR(a.data(), 3, 3), 3, MatR(b.data(), 3, 1), 3, 1, 1e-7, det, iflag);
    EXPECT_EQ(iflag, 0);
    EXPECT_NEAR(b[0], 1.0, 1e-15);
    EXPECT_NEAR(b[1], -1.0, 1e-15);
    EXPECT_NEAR(b[2], 2.0, 1e-15);
    EXPECT_NEAR_REL(det, -8.0, 1e-14);
    // The same matrix with B = I gives the inverse: A A^-1 = I.
    std::vector<double> a2 = {0, 1, 2, 2, 1, 0, 1, 0, 3}, inv = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    vyx::gausol(3, MatR(a2.data(), 3, 3), 3, MatR(inv.data(), 3, 3), 3, 3, 1e-6, det, iflag);
    const std::vector<double> a0 = {0, 1, 2, 2, 1, 0, 1, 0, 3};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double s = 0;
            for (int k = 0; k < 3; ++k) s += a0[i + 3 * k] * inv[k + 3 * j];
            EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-14);
        }
}

TEST(gausol, SingularSystemFlagsAndZeroComponent)
{
    // Rows 1 and 2 equal: the second pivot vanishes, its solution component is 0.
    std::vector<double> a = {1, 1, 2, 2}, b = {3, 3};
    double det = 0;
    int32_t iflag = 0;
    vyx::gausol(2, MatR(a.data(), 2, 2), 2, MatR(b.data(), 2, 1), 2, 1, 1e-7, det, iflag);
    EXPECT_EQ(iflag, 920);
    EXPECT_DOUBLE_EQ(b[1], 0.0);
    EXPECT_DOUBLE_EQ(b[0], 3.0);
}

}  // namespace
