// Tests of bmat1 and bmat2 (the strain terms of a fiber in both layouts) and grav2 (the
// share of a distributed load through bmat2).
#include <gtest/gtest.h>

#include "numerics/strain_tables.hpp"

namespace vyx {
namespace {

TEST(bmat, TermsOfBothLayoutsAtAFiber)
{
    const double xl = 2.0, x = 0.5, y = 0.3, z = -0.2;
    double b[36], bt[36];
    MatR bm(b, 3, 12), btm(bt, 12, 3);
    bmat1(xl, x, y, z, bm);
    bmat2(xl, x, y, z, btm);
    EXPECT_EQ(bm(1, 1), -0.5);
    EXPECT_EQ(bm(1, 7), 0.5);
    EXPECT_EQ(bm(1, 5), z * -0.5);
    EXPECT_EQ(bm(1, 12), -y * 0.5);
    EXPECT_EQ(bm(2, 6), -0.25);    // -0.5 (1 - x)
    EXPECT_EQ(bm(2, 12), -0.75);   // -0.5 (1 + x)
    EXPECT_EQ(bm(3, 11), 0.75);
    EXPECT_EQ(bm(3, 4), y * -0.5);
    EXPECT_EQ(bm(1, 2), 0.0);
    for (int32_t c = 1; c <= 12; ++c)
        for (int32_t r = 1; r <= 3; ++r) EXPECT_EQ(btm(c, r), bm(r, c));
}

TEST(grav2, UniformLoadOverTheTwoPointRule)
{
    // A uniform load q in the shear-y column, integrated with the 2-point rule (weights 1,
    // half length L/2): the rz rows take -q L/2 each (end weights 0.5 (1 -+ x) integrate
    // to 1), the v rows -q and +q (the slopes -+1/L times L); every other row 0.
    const double xl = 3.0, q = 4.0, gp = 0.5773502691896;
    double fe[12] = {}, bt[36], e[3] = {0.0, q, 0.0};
    for (double x : {-gp, gp}) {
        bmat2(xl, x, 0.0, 0.0, MatR(bt, 12, 3));
        grav2(VecR(fe, 12), MatR(bt, 12, 3), VecR(e, 3), xl / 2.0);
    }
    for (int32_t i = 1; i <= 12; ++i) {
        double want = 0.0;
        if (i == 6 || i == 12) want = -q * xl / 2.0;
        if (i == 2) want = -q;
        if (i == 8) want = q;
        EXPECT_NEAR(fe[i - 1], want, 1e-12) << "row " << i;
    }
}

}  // namespace
}  // namespace vyx
