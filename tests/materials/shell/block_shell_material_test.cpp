// tblin4, shelas, shpl11, s11tng, shtg11: the block shell materials against hand values,
// the worked material-11 step and its tangent.
#include <cmath>
#include <vector>

#include "common/commons.hpp"
#include "materials/shell/shell_materials.hpp"
#include "support/test_util.hpp"

namespace {

using vyx::ShPoint;
using vyx::VecR;

struct Curve {
    double x[4], y[4];
};

TEST(tblin4, SegmentsExtensionsAndPointCount)
{
    // (curve, xv, value, slope): two points (x3 = 0), three (x4 = 0), four.
    struct Case { Curve c; double xv, value, slope; };
    const Case cases[] = {
        {{{0.0, 1.0, 0.0, 0.0}, {10.0, 12.0, 0.0, 0.0}}, 0.5, 11.0, 2.0},
        {{{0.0, 1.0, 0.0, 0.0}, {10.0, 12.0, 0.0, 0.0}}, 3.0, 16.0, 2.0},     // first extended
        {{{0.0, 1.0, 2.0, 0.0}, {10.0, 12.0, 13.0, 0.0}}, 1.0, 12.0, 2.0},    // ends at x(2)
        {{{0.0, 1.0, 2.0, 0.0}, {10.0, 12.0, 13.0, 0.0}}, 1.5, 12.5, 1.0},
        {{{0.0, 1.0, 2.0, 0.0}, {10.0, 12.0, 13.0, 0.0}}, 4.0, 15.0, 1.0},    // last extended
        {{{0.0, 1.0, 2.0, 4.0}, {10.0, 12.0, 13.0, 13.0}}, 3.0, 13.0, 0.0},
        {{{0.5, 1.0, 2.0, 4.0}, {10.0, 12.0, 13.0, 13.0}}, 0.0, 8.0, 4.0},    // below x(1)
    };
    for (const Case& k : cases) {
        Curve c = k.c;
        double value = 0.0, slope = 0.0;
        vyx::tblin4(VecR(c.x, 4), VecR(c.y, 4), k.xv, value, slope);
        EXPECT_NEAR(value, k.value, 1e-12) << k.xv;
        EXPECT_NEAR(slope, k.slope, 1e-12) << k.xv;
    }
}

// Material record of code 11 / -1 with E, G and the plastic words.
std::vector<double> material(double e, double g, double beta, double y0, double et)
{
    std::vector<double> r(23, 0.0);
    r[0] = e;
    r[1] = g;
    r[4] = beta;
    r[9] = 0.0;   // no curve
    r[10] = y0;
    r[11] = et;
    return r;
}

TEST(shelas, PlaneStressUpdateForPoissonQuarter)
{
    const double g = 80.0, e = 2.5 * g;   // nu = 0.25: lambda = G
    std::vector<double> rm = material(e, g, 0, 0, 0);
    double kappa = 5.0 / 6.0;
    ShPoint p;
    p.sx(2) = 1.0; p.txz(2) = 0.5;
    p.dex(2) = 1e-3; p.dey(2) = -4e-4; p.dgxy(2) = 2e-4; p.dgxz(2) = 3e-4; p.dgyz(2) = -1e-4;
    vyx::shelas(2, 2, VecR(rm.data(), 23), VecR(&kappa, 1), p);
    const double q11 = 8.0 * g / 3.0, q12 = 2.0 * g / 3.0;
    EXPECT_NEAR_REL(p.d3(9 + 1), q11);
    EXPECT_NEAR_REL(p.d3(9 + 2), q12);
    EXPECT_NEAR_REL(p.d3(9 + 9), g);
    EXPECT_EQ(p.d3(9 + 3), 0.0);
    EXPECT_NEAR_REL(p.dez(2), -(1e-3 - 4e-4) / 3.0);
    EXPECT_NEAR_REL(p.sx(2), 1.0 + q11 * 1e-3 + q12 * -4e-4);
    EXPECT_NEAR_REL(p.sy(2), q12 * 1e-3 + q11 * -4e-4);
    EXPECT_NEAR_REL(p.txz(2), 0.5 + kappa * g * 3e-4);
    EXPECT_NEAR_REL(p.kg(2), kappa * g);
    EXPECT_EQ(p.sx(1), 0.0);   // slots outside the run untouched
}

// The worked step: E = 200000, G = 80000, beta = 1, Y0 = 200, Et = 0, dex = 0.002 at
// slot 1 (yields); slot 2 with dex = 1e-4 stays elastic.
TEST(shpl11, WorkedStepAndItsTangent)
{
    std::vector<double> rm = material(200000.0, 80000.0, 1.0, 200.0, 0.0);
    double kappa = 5.0 / 6.0;
    ShPoint p;
    p.dex(1) = 0.002;
    p.dex(2) = 1e-4;
    vyx::shpl11(1, 2, VecR(rm.data(), 23), VecR(&kappa, 1), p, 2);
    EXPECT_EQ(p.yflag(1), 1.0);
    EXPECT_EQ(p.yflag(2), 0.0);
    EXPECT_NEAR(p.sx(1), 228.66, 0.01);
    EXPECT_NEAR(p.sy(1), 86.308, 0.001);
    EXPECT_EQ(p.sz(1), 0.0);
    EXPECT_NEAR(p.epbar(1), 0.0010399, 1e-7);
    EXPECT_NEAR(p.dez(1), -0.0012126, 1e-7);
    EXPECT_NEAR(p.rfrac(1), 0.55514, 1e-5);
    EXPECT_NEAR(p.efrac(1), 0.44486, 1e-5);
    const double sx = p.sx(1), sy = p.sy(1);
    EXPECT_NEAR(std::sqrt(sx * sx - sx * sy + sy * sy), 200.0, 1e-3);
    // The elastic slot: plane stress sx = E/(1 - nu^2) dex, sy = nu sx, up to the
    // single-precision -1/3 of the mean strain (relative 1e-8).
    EXPECT_NEAR_REL(p.sx(2), 200000.0 / (1 - 0.0625) * 1e-4, 1e-7);
    EXPECT_NEAR_REL(p.sy(2), 0.25 * 200000.0 / (1 - 0.0625) * 1e-4, 1e-6);
    EXPECT_EQ(p.epbar(2), 0.0);

    vyx::s11tng(1, 2, VecR(rm.data(), 23), VecR(&kappa, 1), p, 0);
    auto d3 = [&](int32_t i, int32_t j, int32_t s) { return p.d3(9 * (s - 1) + i + 3 * (j - 1)); };
    EXPECT_NEAR(d3(1, 1, 1), 114331.0, 1.0);
    EXPECT_NEAR(d3(1, 2, 1), 43153.8, 0.1);
    EXPECT_NEAR(d3(2, 1, 1), 43153.8, 0.1);
    EXPECT_NEAR(d3(2, 2, 1), 212287.0, 1.0);
    EXPECT_NEAR(d3(3, 3, 1), 80000.0, 1e-6);
    EXPECT_NEAR(d3(1, 3, 1), 0.0, 1e-6);
    EXPECT_NEAR(d3(1, 1, 2), 213333.3, 0.1);
    EXPECT_NEAR(d3(1, 2, 2), 53333.33, 0.01);
    EXPECT_NEAR(d3(3, 3, 2), 80000.0, 1e-6);
    EXPECT_NEAR_REL(p.kg(1), kappa * 80000.0);
    // With ielas > 0 the yielding slot takes the elastic plane-stress matrix as well.
    vyx::s11tng(1, 1, VecR(rm.data(), 23), VecR(&kappa, 1), p, 1);
    EXPECT_NEAR(d3(1, 1, 1), 213333.3, 0.1);
}

// Inside the yield surface nothing plastic happens: quick exit, history unchanged, the
// fractions keep their old contents.
TEST(shpl11, ElasticStepLeavesHistoryAndFractions)
{
    std::vector<double> rm = material(200000.0, 80000.0, 0.5, 200.0, 20000.0);
    double kappa = 5.0 / 6.0;
    ShPoint p;
    p.ax(1) = 3.0; p.epbar(1) = 1e-3; p.rfrac(1) = 7.0; p.efrac(1) = 8.0;
    p.dex(1) = 1e-5; p.dgxy(1) = 1e-5;
    vyx::shpl11(1, 1, VecR(rm.data(), 23), VecR(&kappa, 1), p, 2);
    EXPECT_EQ(p.yflag(1), 0.0);
    EXPECT_EQ(p.ax(1), 3.0);
    EXPECT_EQ(p.epbar(1), 1e-3);
    EXPECT_EQ(p.rfrac(1), 7.0);
    EXPECT_EQ(p.efrac(1), 8.0);
    EXPECT_NEAR_REL(p.txy(1), 80000.0 * 1e-5);
    EXPECT_NEAR_REL(p.dez(1), -(1e-5) / 3.0, 1e-9);   // nu = 0.25
}

// shtg11 on an elastic 6 x 6 is the plane-stress matrix: the Schur complement on z.
TEST(shtg11, CondensesTheIsotropicMatrixToPlaneStress)
{
    const double e = 210.0, nu = 0.3, g = e / (2 * (1 + nu));
    const double lam = e * nu / ((1 + nu) * (1 - 2 * nu));
    std::vector<double> dt6(36 * 16, 0.0), d3(9 * 16, 0.0), wk81(81 * 16), wk72(72 * 16);
    std::vector<double> cz(5 * 16);
    const int32_t s = 3;
    for (int32_t i = 1; i <= 3; ++i)
        for (int32_t j = 1; j <= 3; ++j) dt6[36 * (s - 1) + (i - 1) + 6 * (j - 1)] = i == j ? lam + 2 * g : lam;
    for (int32_t i = 4; i <= 6; ++i) dt6[36 * (s - 1) + (i - 1) + 6 * (i - 1)] = g;
    vyx::shtg11(s, s, VecR(d3.data(), 144), VecR(dt6.data(), 576), VecR(wk81.data(), 1296),
                VecR(wk72.data(), 1152), VecR(&cz[0], 16), VecR(&cz[16], 16), VecR(&cz[32], 16),
                VecR(&cz[48], 16), VecR(&cz[64], 16));
    const double q11 = e / (1 - nu * nu);
    EXPECT_NEAR_REL(d3[9 * (s - 1) + 0], q11, 1e-13);
    EXPECT_NEAR_REL(d3[9 * (s - 1) + 1], nu * q11, 1e-13);
    EXPECT_NEAR_REL(d3[9 * (s - 1) + 4], q11, 1e-13);
    EXPECT_NEAR_REL(d3[9 * (s - 1) + 8], g, 1e-13);
    EXPECT_EQ(d3[9 * (s - 1) + 2], 0.0);
}

}  // namespace
