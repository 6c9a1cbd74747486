// Shape functions of the 3-node line: shpq3.
#include <gtest/gtest.h>

#include "numerics/shape_functions.hpp"

using namespace vyx;

TEST(shpq3, ValuesAndDerivatives)
{
    struct Case { double x, n1, n2, n3, d1, d2, d3; };
    // The nodes are ordered -1, +1, 0. At x = 0.5: N1 = x(x - 1)/2 = -0.125, N2 = x(x + 1)/2 =
    // 0.375, N3 = 1 - x^2 = 0.75. The slopes are x - 0.5 = 0, x + 0.5 = 1 and -2x = -1.
    for (const Case c : {Case{0.0, 0, 0, 1, -0.5, 0.5, 0}, Case{1.0, 0, 1, 0, 0.5, 1.5, -2},
                         Case{-1.0, 1, 0, 0, -1.5, -0.5, 2},
                         Case{0.5, -0.125, 0.375, 0.75, 0, 1, -1}}) {
        SCOPED_TRACE(c.x);
        double n[3], d[3];
        shpq3(VecR(n, 3), VecR(d, 3), c.x);
        EXPECT_DOUBLE_EQ(n[0], c.n1);
        EXPECT_DOUBLE_EQ(n[1], c.n2);
        EXPECT_DOUBLE_EQ(n[2], c.n3);
        EXPECT_DOUBLE_EQ(d[0], c.d1);
        EXPECT_DOUBLE_EQ(d[1], c.d2);
        EXPECT_DOUBLE_EQ(d[2], c.d3);
        EXPECT_DOUBLE_EQ(n[0] + n[1] + n[2], 1.0);   // partition of unity
    }
}
