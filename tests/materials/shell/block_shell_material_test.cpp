// tblin4, shelas, shpl11, s11tng, shtg11: the block shell materials against hand values,
// the worked material-11 step and its tangent.
#include <cmath>
#include <string>
#include <vector>

#include "common/commons.hpp"
#include "materials/shell/shell_materials.hpp"
#include "support/listing_capture.hpp"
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

// Von Mises measure of the relative stress of slot s: the stress minus the back stress,
// whose thickness component is -(ax + ay) (the stress's is sz).
double relative_q(const ShPoint& p, int32_t s)
{
    const double x = p.sx(s) - p.ax(s), y = p.sy(s) - p.ay(s), z = p.sz(s) + p.ax(s) + p.ay(s);
    const double m = (x + y + z) / 3.0;
    const double txy = p.txy(s) - p.axy(s), txz = p.txz(s) - p.axz(s), tyz = p.tyz(s) - p.ayz(s);
    return std::sqrt(1.5 * ((x - m) * (x - m) + (y - m) * (y - m) + (z - m) * (z - m)) +
                     3.0 * (txy * txy + txz * txz + tyz * tyz));
}

// Mixed hardening (beta = 0.4, Et = 20000) from a state with a back stress: slot 1 steps
// from inside the surface, slot 2 starts outside it with a zero increment (a state read
// from a check-point file). Both end with the relative stress on the hardened surface,
// q = Y0 + beta Hp epbar, zero thickness stress, and a back stress moved by (1 - beta) Hp
// dep along the relative stress (its q is (1 - beta) Hp dep).
TEST(shpl11, MixedHardeningEndsOnTheHardenedSurface)
{
    const double e = 200000.0, g = 80000.0, y0 = 200.0, et = 20000.0, beta = 0.4;
    const double hp = e * et / (e - et);
    std::vector<double> rm = material(e, g, beta, y0, et);
    double kappa = 5.0 / 6.0;
    ShPoint p;
    const double a0[5] = {30.0, -20.0, 8.0, 3.0, -4.0};   // ax ay axy axz ayz
    for (int32_t s = 1; s <= 2; ++s) {
        p.ax(s) = a0[0]; p.ay(s) = a0[1]; p.axy(s) = a0[2]; p.axz(s) = a0[3]; p.ayz(s) = a0[4];
        p.epbar(s) = 1e-3;
    }
    p.sx(1) = 80.0; p.sy(1) = -10.0; p.txy(1) = 20.0;
    p.dex(1) = 2e-3; p.dey(1) = -4e-4; p.dgxy(1) = 1e-3; p.dgxz(1) = 2e-4; p.dgyz(1) = -1e-4;
    p.sx(2) = 300.0; p.sy(2) = 20.0; p.txy(2) = 60.0; p.txz(2) = 10.0;
    ASSERT_GT(relative_q(p, 2), y0 + beta * hp * 1e-3);
    vyx::test::ListingCapture lst;
    testing::internal::CaptureStdout();
    vyx::shpl11(1, 2, VecR(rm.data(), 23), VecR(&kappa, 1), p, 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(lst.lines().empty());
    for (int32_t s = 1; s <= 2; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(p.yflag(s), 1.0);
        const double dep = p.epbar(s) - 1e-3;
        EXPECT_GT(dep, 0.0);
        EXPECT_EQ(p.sz(s), 0.0);
        EXPECT_NEAR(relative_q(p, s), y0 + beta * hp * p.epbar(s), 1e-7 * y0);
        ShPoint d;
        d.ax(1) = p.ax(s) - a0[0]; d.ay(1) = p.ay(s) - a0[1]; d.axy(1) = p.axy(s) - a0[2];
        d.axz(1) = p.axz(s) - a0[3]; d.ayz(1) = p.ayz(s) - a0[4];
        EXPECT_NEAR(relative_q(d, 1), (1.0 - beta) * hp * dep, 1e-7 * y0);
        // The move is along the relative stress: d alpha_x / xi_x = d alpha_xy / xi_xy.
        const double xix = p.sx(s) - p.ax(s) - (p.sx(s) + p.sy(s)) / 3.0;   // deviator x
        EXPECT_NEAR(d.ax(1) / xix, d.axy(1) / (p.txy(s) - p.axy(s)),
                    1e-6 * std::fabs(d.ax(1) / xix));
    }
}

// The tangent with hardening (Et > 0) and a back stress is the derivative of the update for
// a vanishing step from a state on the yield surface: d3 v against (sigma(h v) - sigma) / h
// for loading directions v of the in-plane strains (rfrac = 1 there).
TEST(s11tng, HardeningTangentIsTheDerivativeOfTheUpdate)
{
    const double e = 200000.0, g = 80000.0, y0 = 200.0, et = 20000.0;
    const double hp = e * et / (e - et);
    // Kappa 1: the return scales the transverse shears with 3G like the others, while the
    // elastic matrix of the tangent gives them Kappa G.
    double kappa = 1.0;
    for (const double beta : {1.0, 0.4}) {
        SCOPED_TRACE(beta);
        std::vector<double> rm = material(e, g, beta, y0, et);
        ShPoint on;
        on.ax(1) = 25.0; on.ay(1) = -15.0; on.axy(1) = 6.0; on.epbar(1) = 2e-3;
        const double dir[6] = {150.0, -40.0, 0.0, 50.0, 10.0, -5.0};   // sx sy sz txy txz tyz
        on.sx(1) = dir[0]; on.sy(1) = dir[1]; on.txy(1) = dir[3]; on.txz(1) = dir[4]; on.tyz(1) = dir[5];
        // Scale the in-plane relative stress and the transverse shears (the thickness part of
        // the relative stress, ax + ay, stays) until q = Y of the state, by bisection.
        const double want = y0 + beta * hp * 2e-3;
        auto scaled = [&](double sc) {
            ShPoint t = on;
            t.sx(1) = on.ax(1) + sc * (on.sx(1) - on.ax(1));
            t.sy(1) = on.ay(1) + sc * (on.sy(1) - on.ay(1));
            t.txy(1) = on.axy(1) + sc * (on.txy(1) - on.axy(1));
            t.txz(1) = sc * on.txz(1);
            t.tyz(1) = sc * on.tyz(1);
            return t;
        };
        double lo = 0.0, hi = 10.0;
        for (int32_t it = 0; it < 200; ++it) {
            const double mid = 0.5 * (lo + hi);
            (relative_q(scaled(mid), 1) > want ? hi : lo) = mid;
        }
        on = scaled(0.5 * (lo + hi));
        ASSERT_NEAR(relative_q(on, 1), want, 1e-9 * want);
        const double h = 1e-8;
        const double path[3] = {1.0, -0.3, 0.5};
        double worst = 0.0, scale = 0.0;
        for (int32_t j = 0; j < 3; ++j) {
            double v[3] = {path[0], path[1], path[2]};
            v[j] += 0.5;
            ShPoint p = on;
            p.dex(1) = h * v[0]; p.dey(1) = h * v[1]; p.dgxy(1) = h * v[2];
            vyx::shpl11(1, 1, VecR(rm.data(), 23), VecR(&kappa, 1), p, 2);
            ASSERT_EQ(p.yflag(1), 1.0);
            vyx::s11tng(1, 1, VecR(rm.data(), 23), VecR(&kappa, 1), p, 0);
            const double fd[3] = {(p.sx(1) - on.sx(1)) / h, (p.sy(1) - on.sy(1)) / h,
                                  (p.txy(1) - on.txy(1)) / h};
            for (int32_t i = 0; i < 3; ++i) {
                double dv = 0.0;
                for (int32_t k = 0; k < 3; ++k) dv += p.d3(i + 1 + 3 * k) * v[k];
                worst = std::fmax(worst, std::fabs(dv - fd[i]));
                scale = std::fmax(scale, std::fabs(fd[i]));
            }
        }
        EXPECT_LT(worst, 1e-5 * scale);
    }
}

// A search that cannot end on a small residual (a hardening modulus that cancels 3G: Hp =
// E Et / (E - Et) = -3G, an infinite multiplier) writes its line, with no value, to the
// screen and the listing for every failing slot.
TEST(shpl11, SearchThatDoesNotEndWritesItsLine)
{
    const double e = 200.0, g = 80.0, et = 3.0 * g * e / (3.0 * g - e);
    std::vector<double> rm = material(e, g, 1.0, 1.0, et);
    double kappa = 5.0 / 6.0;
    ShPoint p;
    p.dex(1) = 0.05;
    p.dex(2) = 0.05;
    vyx::test::ListingCapture lst;
    testing::internal::CaptureStdout();
    vyx::shpl11(1, 2, VecR(rm.data(), 23), VecR(&kappa, 1), p, 2);
    const std::string line = "zero normal stress not achieved in 20 iterations";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), line + "\n" + line + "\n");
    EXPECT_EQ(lst.lines(), (std::vector<std::string>{line, line}));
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
