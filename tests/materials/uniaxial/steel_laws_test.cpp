// Tests of the steel laws umat4 (code 4), mexp5 (code 5), umat6 / mat10 (codes 6, 10)
// with tblint, hys30 (code 30) and their tangents, along strain paths worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "materials/uniaxial/material_point.hpp"
#include "materials/uniaxial/uniaxial.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

using test::MaterialPoint;

struct Step {
    double de, sig;
    int32_t stat;
    double h1 = NAN, h2 = NAN, h3 = NAN;
};

void run_path(MaterialPoint& p, std::initializer_list<Step> path, double tol = 1e-10)
{
    int32_t k = 0;
    for (const Step& s : path) {
        SCOPED_TRACE(testing::Message() << "step " << ++k << " de=" << s.de);
        p.step(s.de);
        EXPECT_NEAR(p.sig, s.sig, tol * std::fmax(1.0, std::fabs(s.sig)));
        EXPECT_EQ(p.stat, s.stat);
        const double h[3] = {s.h1, s.h2, s.h3};
        for (int32_t w = 0; w < 3; ++w) {
            if (!std::isnan(h[w])) {
                EXPECT_NEAR(p.his[w], h[w], tol * std::fmax(1.0, std::fabs(h[w])));
            }
        }
    }
}

// Menegotto-Pinto steel: ey = 0.001, fy = 200, second point (0.011, 300) so E1 = 10000,
// b = 0.05; R0 = 20, a1 = 18.5, a2 = 0.15.
MaterialPoint mp_steel()
{
    return MaterialPoint(4, {{1, 200000.0}, {10, 0.001}, {11, 200.0}, {12, 0.011}, {13, 300.0},
                             {14, 20.0}, {15, 18.5}, {16, 0.15}});
}

TEST(umat4, PathWithTwoReversals)
{
    MaterialPoint p = mp_steel();
    run_path(p, {
        // virgin: asymptote intersection (0.001, 200), x = 2, R = 20:
        // 200 (0.1 + 0.95*2/(1 + 2^20)^(1/20))
        {0.002, 209.9999909400985, 2, 0.0, 0.0, 0.0},
        // reversal at (0.002, 209.99999): G- = 4.768e-11, s-0 = -189.9999995, xi = 1,
        // R = 20 - 18.5/1.15, x = 1.5
        {-0.003, -182.3447311676343, 1, 0.002, 209.9999909400985, 1.0},
        // reversal at (-0.001, -182.34): G+ = 0.00090708, s+0 = 199.0708, xi = 1.0000000477
        {0.002, 148.1418035101477, 2, -0.001, -182.3447311676343, 1.0000000476836919},
    }, 1e-9);
    EXPECT_EQ(p.his[3], 0.001);   // current total strain
}

TEST(umat4, ZeroIncrementResetsTheDirection)
{
    MaterialPoint p = mp_steel();
    p.step(0.002);
    p.step(0.0);
    EXPECT_EQ(p.stat, 0);
    EXPECT_EQ(p.sig, 209.9999909400985);
    EXPECT_EQ(p.his[3], 0.002);
    // The next step down is no reversal: (er, sr) stay at the origin.
    p.step(-0.0001);
    EXPECT_EQ(p.his[0], 0.0);
    EXPECT_EQ(p.his[1], 0.0);
    EXPECT_TRUE(std::isfinite(p.sig));
}

TEST(mptan, TangentByHandAndAgainstDifferenceQuotient)
{
    // State 2, history (0, 0, 0, 0.002): e* = 0.001, R = 20, x = 2.
    const MaterialPoint p = mp_steel();
    double chis[4] = {0.0, 0.0, 0.0, 0.002};
    double et = 0.0;
    mptan(et, p.record(), VecRc(chis, 4), 2, 23);
    EXPECT_NEAR_REL(et, 200000.0 * (0.05 + 0.95 / std::pow(1.0 + std::pow(2.0, 20.0), 1.05)));
    EXPECT_NEAR(et, 10000.09, 0.01);
    mptan(et, p.record(), VecRc(chis, 4), 0, 23);
    EXPECT_EQ(et, 200000.0);
    // On the branch after the first reversal the tangent is the derivative of the curve.
    for (const double de : {-0.0005, -0.001, -0.003}) {
        SCOPED_TRACE(testing::Message() << "de=" << de);
        MaterialPoint q = mp_steel();
        q.step(0.002);
        const double fd = q.slope(de, 1e-8);
        q.step(de);
        EXPECT_NEAR_REL(q.tangent(), fd, 1e-5);
    }
}

// Steel with plateau and exponential hardening: c = 0.25, ey = 0.001, fy = 200,
// es = 0.005, Eh = 5000, decay word 0.01 (k = 10).
MaterialPoint exp_steel()
{
    return MaterialPoint(5, {{1, 200000.0}, {5, 0.25}, {10, 0.001}, {11, 200.0}, {13, 0.005},
                             {14, 5000.0}, {15, 0.01}});
}

TEST(mexp5, PlateauHardeningReversalAndNegativeYield)
{
    MaterialPoint p = exp_steel();
    run_path(p, {
        // half of the step is plastic: ea = 0.001 + 0.001 < es
        {0.002, 200.0, -1, 0.002, 200.0, -200.0},
        // ea = 0.006: s+ = 200 + 500 (1 - e^-0.01); s- = s+ - 2 (200 + 0.25 (s+ - 200))
        {0.004, 204.97508312541595, -2, 0.006, 204.97508312541595, -197.51245843729203},
        {0.001, 209.90066334662237, -2, 0.007, 209.90066334662237, -195.04966832668885},
        // reversal: elastic
        {-0.001, 9.900663346622366, 0, 0.007, 209.90066334662237, -195.04966832668885},
        // below s-: plastic share 0.000975248, ea = 0.007975248
        {-0.002, -199.8061226595821, 2, 0.007975248341633445, 200.09693867020897,
         -199.8061226595821},
    });
}

TEST(mexp5, NoStepBelowThresholdAndZeroDecay)
{
    MaterialPoint p = exp_steel();
    p.step(0.002);
    int32_t cs = 99;
    double ch[4] = {9.0, 9.0, 9.0, 9.0};
    const double s = p.trial(1e-21, &cs, ch);
    EXPECT_EQ(s, p.sig);
    EXPECT_EQ(cs, -1);
    EXPECT_EQ(ch[0], p.his[0]);
    EXPECT_EQ(ch[1], p.his[1]);
    EXPECT_EQ(ch[2], p.his[2]);
    // A decay of 0 hardens linearly: ea = 0.007 after a plastic part of 0.006.
    MaterialPoint q = exp_steel();
    q.rec[14] = 0.0;
    run_path(q, {{0.007, 200.0 + 5000.0 * 0.002, -2, 0.007}});
}

TEST(tgexp5, TangentByStateAndAgainstDifferenceQuotient)
{
    MaterialPoint p = exp_steel();
    p.step(0.002);
    EXPECT_EQ(p.tangent(), 0.0625 * 5000.0);   // the plateau carries Eh/16
    p.step(0.004);
    EXPECT_NEAR_REL(p.tangent(), 5000.0 * std::exp(-0.01));
    MaterialPoint q = p;
    const double fd = q.slope(0.001, 1e-7);
    q.step(0.001);
    EXPECT_NEAR_REL(q.tangent(), fd, 1e-6);
    q.step(-0.001);
    EXPECT_EQ(q.tangent(), 200000.0);
}

// Table of 5 points (0.001, 200), (0.002, 250), (0.004, 300), (0.008, 320), (0.018, 330);
// slot 20 = s5, slot 21 = 10 as the card stores them; c = 0 (kinematic bounds).
MaterialPoint table_steel(int32_t code)
{
    return MaterialPoint(code, {{1, 200000.0}, {5, 0.0}, {10, 0.001}, {11, 200.0}, {12, 0.002},
                                {13, 250.0}, {14, 0.004}, {15, 300.0}, {16, 0.008}, {17, 320.0},
                                {18, 0.018}, {19, 330.0}, {20, 330.0}, {21, 10.0}});
}

TEST(umat6, TableWalkUpDownAndPastTheLastPoint)
{
    MaterialPoint p = table_steel(6);
    run_path(p, {
        // plastic share 0.001 along segment 1: +50
        {0.002, 250.0, -1, 0.002, 250.0, -150.0},
        // 0.003 more: to 0.005 on segment 3, ordinate 305
        {0.003, 305.0, -3, 0.005, 305.0, -95.0},
        {-0.001, 105.0, 0, 0.005, 305.0, -95.0},
        // plastic share 0.001 down: ea 0.006, dy = 5; s+ = min(305, -100 + 400)
        {-0.002, -100.0, 3, 0.006, 300.0, -100.0},
        // far up: ea stops at 0.018, dy = 330 - 310, state -5
        {0.1, 320.0, -5, 0.018, 320.0, -80.0},
    });
    // Past the last point the tangent reads words 18 to 21: the floor 0.001 E applies.
    EXPECT_EQ(p.tangent(), 200.0);
}

TEST(etang, SlopeOfTheSegmentWithFloor)
{
    const MaterialPoint p = table_steel(6);
    struct Case { int32_t stat; double et; };
    for (const Case c : {Case{0, 200000.0}, Case{-1, 50000.0}, Case{2, 25000.0}, Case{-3, 5000.0},
                         Case{4, 1000.0}, Case{5, 200.0}}) {
        SCOPED_TRACE(testing::Message() << "state " << c.stat);
        double et = 0.0;
        etang(et, p.record(), c.stat, 23);
        EXPECT_NEAR_REL(et, c.et);
        etan10(et, p.record(), c.stat, 23);
        EXPECT_NEAR_REL(et, c.et);
    }
}

TEST(mat10, ThreePointTableStopsAtItsEnd)
{
    // Code 10 is not dispatched by unistr: the cell and truss routines call mat10.
    const MaterialPoint p = table_steel(10);
    const double phis[4] = {0.0, 0.0, 0.0, 0.0};
    double chis[4] = {0.0, 0.0, 0.0, 0.0};
    double sig = 0.0;
    int32_t cstat = 0;
    // plastic share 0.009 from ea = 0.001: past the third point, bound 300, state -3
    mat10(sig, VecR(chis, 4), cstat, 0, VecRc(phis, 4), 0.0, 0.01, 23, p.record());
    EXPECT_EQ(sig, 300.0);
    EXPECT_EQ(cstat, -3);
    EXPECT_EQ(chis[0], 0.004);
    EXPECT_EQ(chis[1], 300.0);
    EXPECT_EQ(chis[2], -100.0);
    // no step below 1e-20
    double chis2[4] = {9.0, 9.0, 9.0, 9.0};
    int32_t cstat2 = 0;
    mat10(sig, VecR(chis2, 4), cstat2, cstat, VecRc(chis, 4), 300.0, -1e-21, 23, p.record());
    EXPECT_EQ(sig, 300.0);
    EXPECT_EQ(cstat2, -3);
    EXPECT_EQ(chis2[0], 0.004);
}

TEST(tblint, AdvanceAlongTheTable)
{
    const double t[6] = {0.001, 200.0, 0.002, 250.0, 0.004, 300.0};
    struct Case { double x, dx, xn, dy; int32_t k; };
    for (const Case c : {Case{0.001, 0.0005, 0.0015, 25.0, 1},
                         Case{0.001, 0.001, 0.002, 50.0, 1},      // on the end of segment 1
                         Case{0.0015, 0.0015, 0.003, 50.0, 2},    // into segment 2
                         Case{0.003, 0.01, 0.004, 25.0, 3},       // past the last point
                         Case{0.004, 0.001, 0.004, 0.0, 3}}) {    // already at the end
        SCOPED_TRACE(testing::Message() << "x=" << c.x << " dx=" << c.dx);
        double x = c.x, dy = 0.0;
        int32_t k = 0;
        tblint(VecRc(t, 6), 3, x, c.dx, dy, k);
        EXPECT_NEAR_REL(x, c.xn);
        EXPECT_NEAR(dy, c.dy, 1e-9);
        EXPECT_EQ(k, c.k);
    }
}

// Non-symmetric bilinear plastic law: E = 200000, (0.001, 200), (-0.0015, -300),
// second slopes 2000 and 3000.
MaterialPoint bilinear_plastic()
{
    return MaterialPoint(30, {{1, 200000.0}, {10, 0.001}, {11, 200.0}, {12, -0.0015},
                              {13, -300.0}, {14, 2000.0}, {15, 3000.0}});
}

TEST(hys30, BoundLinesMoveKinematically)
{
    MaterialPoint p = bilinear_plastic();
    run_path(p, {
        // virgin bound 200 - 2000*0.001 = 198: x+ = 0.002 * 202/400
        {0.002, 200.02, -1, 0.00101, -0.0014899492385786802},
        {0.001, 202.02, -1, 0.00201, -0.00048487309644670054},
        {-0.001, 2.02, 0, 0.00201, -0.00048487309644670054},
        // lower bound at x-: -296.9546; x- moves by -0.003 * 301.0254/600
        {-0.003, -301.47, 1, 0.000512474747474747, -0.00199},
    });
    EXPECT_EQ(p.tangent(), 3000.0);
    p.step(0.0001);
    EXPECT_EQ(p.stat, 0);
    EXPECT_NEAR_REL(p.sig, -281.47);
    EXPECT_EQ(p.tangent(), 200000.0);
}

TEST(hys30, NoStepAndUnknownState)
{
    MaterialPoint p = bilinear_plastic();
    p.step(0.002);
    int32_t cs = 0;
    double ch[4];
    EXPECT_EQ(p.trial(5e-21, &cs, ch), p.sig);
    EXPECT_EQ(cs, -1);
    EXPECT_EQ(ch[0], p.his[0]);
    double sig = 5.0;
    cs = 77;
    hys30(sig, VecR(ch, 4), cs, 4, VecRc(p.his, 4), p.sig, 0.001, 23, p.record());
    EXPECT_EQ(sig, 0.0);
    EXPECT_EQ(cs, 77);   // the state word is left as it was
    EXPECT_EQ(ch[0], p.his[0]);
    EXPECT_EQ(ch[1], p.his[1]);
}

}  // namespace
}  // namespace vyx
