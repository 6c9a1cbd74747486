// Tests of the concrete laws umat02 / pstmat (codes 0, 2, 9), mpow17 (codes 1, 7) and
// umat3 (code 3) and their tangents, along strain paths worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "materials/uniaxial/material_point.hpp"
#include "materials/uniaxial/uniaxial.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

using test::MaterialPoint;

// One step of a path: increment, expected stress and state, optional history word 1/2.
struct Step {
    double de, sig;
    int32_t stat;
    double h1 = NAN, h2 = NAN;
};

void run_path(MaterialPoint& p, std::initializer_list<Step> path, double tol = 1e-10)
{
    int32_t k = 0;
    for (const Step& s : path) {
        SCOPED_TRACE(testing::Message() << "step " << ++k << " de=" << s.de);
        p.step(s.de);
        EXPECT_NEAR(p.sig, s.sig, tol * std::fmax(1.0, std::fabs(s.sig)));
        EXPECT_EQ(p.stat, s.stat);
        if (!std::isnan(s.h1)) {
            EXPECT_NEAR_REL(p.his[0], s.h1, tol);
        }
        if (!std::isnan(s.h2)) {
            EXPECT_NEAR_REL(p.his[1], s.h2, tol);
        }
    }
}

// Symmetric trilinear law (code 0, no tension branch): E = 200000, points (0.001, 200),
// (0.011, 300), (0.061, 350). E2 = 10000, E3 = 1000, ep2 = 0.0095, and the bound
// smax = 200 + (200000/19) ep on segment 2.
MaterialPoint trilinear_steel()
{
    return MaterialPoint(0, {{1, 200000.0}, {10, 0.001}, {11, 200.0}, {12, 0.011}, {13, 300.0},
                             {14, 0.061}, {15, 350.0}});
}

TEST(umat02, SymmetricTrilinearPathWithIsotropicHardening)
{
    MaterialPoint p = trilinear_steel();
    run_path(p, {
        {-0.0005, -100.0, 0, 0.0},
        // r = 0.25 elastic, then 0.0015 on E2: -200 - 15; ep = 0.0015 * 0.95
        {-0.002, -215.0, 1, 0.001425},
        {0.001, -15.0, 0, 0.001425},
        {0.001, 185.0, 0, 0.001425},
        // bound 215: r = 0.15, then 0.00085 on E2: 223.5; ep += 0.00085 * 0.95
        {0.001, 223.5, 1, 0.0022325},
        // bound 223.5, 0.01 on: q = 76.5/100 on E2, the rest on E3:
        // 223.5 + (0.235*1000 + 0.765*10000)*0.01; ep += 0.01 (0.765*0.95 + 0.235*0.995)
        {0.01, 302.35, 2, 0.01183825},
        {0.001, 303.35, 2},
    }, 1e-9);
    EXPECT_EQ(p.kerr, 0);
    EXPECT_NEAR_REL(p.tangent(), 1000.0);
}

TEST(umat02, ReversalBeyondTheOppositeBoundIsRefused)
{
    test::TempDir dir;
    const std::string listing = dir.file("listing.txt");
    ASSERT_EQ(open_unit(runctl.lout, listing, FileStatus::unknown), 0);
    MaterialPoint p = trilinear_steel();
    p.step(-0.0005);   // -100 elastic
    double chis[4] = {7.0, 7.0, 7.0, 7.0};
    int32_t cstat = 5;
    double sig = 99.0;
    // From -100 with dE = +400: |trial| = 300 > smax = 200 across zero.
    unistr(sig, VecR(chis, 4), cstat, p.stat, VecRc(p.his, 4), p.sig, p.eps, 0.002, p.record(),
           23, 0, p.kerr);
    close_unit(runctl.lout);
    EXPECT_EQ(p.kerr, -9);
    EXPECT_EQ(cstat, 0);
    EXPECT_EQ(sig, 99.0);     // stress not written
    EXPECT_EQ(chis[0], 7.0);  // history not written
    const std::string text = test::read_file(listing);
    EXPECT_EQ(text, " ** fatal error incremental stress    400.0     larger than smax    200.0    "
                    " prest=  -100.0    \r\n");
}

TEST(umat02, ZeroIncrementInsideTheElasticRange)
{
    MaterialPoint p = trilinear_steel();
    p.step(-0.0005);
    p.step(0.0);
    EXPECT_EQ(p.sig, -100.0);
    EXPECT_EQ(p.stat, 0);
    EXPECT_EQ(p.his[0], 0.0);
}

// Trilinear concrete (code 2) with tension: E = 30000, et0 = 0.0001, et1 = 0.001, so
// ft = 3 and the virgin envelope st(0) = 3 * 0.001/0.0009 = 10/3.
MaterialPoint trilinear_concrete(int32_t code)
{
    return MaterialPoint(code, {{1, 30000.0}, {8, 0.0001}, {9, 0.001}, {10, 0.001}, {11, 20.0},
                                {12, 0.002}, {13, 30.0}, {14, 0.004}, {15, 32.0}});
}

TEST(umat02, TensionCrackingSofteningAndReclosing)
{
    MaterialPoint p = trilinear_concrete(2);
    // Crack strain after step 2: f = (10/3 - 3)/3 = 1/9, et = (8/9) 1e-4; envelope
    // st = 3 (et1 - et)/0.0009 = 3.037037...; secant Es = st/et.
    const double et_a = 8.0e-4 / 9.0;
    const double st_a = 3.0 * (0.001 - et_a) / 0.0009;
    // Step 5 from -1.8333: de' = 2e-4 (1 - 1.8333/6); f = et_a/de' = 0.64;
    // et = et_a + 0.36 de' = 1.388889e-4.
    const double et_b = et_a + 0.36 * 2e-4 * (1.0 - (11.0 / 6.0) / 6.0);
    run_path(p, {
        {0.0001, 3.0, -1, 0.0, 0.0},
        {0.0001, st_a, -2, 0.0, et_a},
        {-0.00005, st_a * (1.0 - 0.5625), -1, 0.0, et_a},
        // dS = -1.125 st: into compression with E on the rest: -3 (1 - 0.4375/1.125)
        {-0.0001, -3.0 * (1.0 - 0.4375 / 1.125), 0, 0.0, et_a},
        {0.0002, 3.0 * (0.001 - et_b) / 0.0009, -2, 0.0, et_b},
        // Past et1 the stress stays at 1 % of ft.
        {0.002, 0.03, -2, 0.0, et_b + 0.002},
    });
    // Beyond et1 the envelope is the single-precision 0.01 times ft; unloading runs on
    // the secant to it.
    const double et_c = et_b + 0.002;
    const double st_c = static_cast<double>(0.01f) * 3.0;
    p.step(-1e-6);
    EXPECT_NEAR_REL(p.sig, st_c * (1.0 - 1e-6 / et_c), 1e-13);
    EXPECT_EQ(p.stat, -1);
}

TEST(umat02, CompressionWithTensionBranchReachesSegmentThree)
{
    MaterialPoint p = trilinear_concrete(2);
    // smax = 20, r = 1/3, 0.0013333 beyond: q = 10/13.333 = 0.75 on E2 = 10000, the rest
    // on E3 = 1000: -20 - (0.75*10000 + 0.25*1000) 0.0013333.
    run_path(p, {{-0.002, -20.0 - 7750.0 * 0.002 * 2.0 / 3.0, 2, 0.000988888888888889, 0.0}});
}

TEST(pstmat, MirroredLawCracksInCompressionAndYieldsInTension)
{
    MaterialPoint p = trilinear_concrete(9);
    run_path(p, {{-0.0001, -3.0, -1, 0.0, 0.0}});
    MaterialPoint q = trilinear_concrete(9);
    run_path(q, {{0.002, 20.0 + 7750.0 * 0.002 * 2.0 / 3.0, 2, 0.000988888888888889, 0.0}});
}

TEST(tgcon, TangentByState)
{
    const MaterialPoint p = trilinear_concrete(2);
    struct Case { int32_t stat; double h2, et; };
    // E et0 (et1 - et)/((et1 - et0) et) with et = 5e-4: 3 * 5e-4/(9e-4 * 5e-4) = 3333.3.
    for (const Case c : {Case{-2, 0.0, 12.0}, Case{-1, 0.0, 30000.0}, Case{-1, 5e-4, 10000.0 / 3.0},
                         Case{-1, 9.99e-4, 12.0}, Case{1, 0.0, 10000.0}, Case{2, 0.0, 1000.0},
                         Case{0, 0.0, 20000.0}}) {
        SCOPED_TRACE(testing::Message() << "state " << c.stat << " et " << c.h2);
        double chis[4] = {0.0, c.h2, 0.0, 0.0};
        double et = 0.0;
        tgcon(et, p.record(), VecRc(chis, 4), c.stat, 23);
        EXPECT_NEAR_REL(et, c.et, 1e-12);
    }
}

// Power-law concrete (code 1): e0 = 0.002, fc = 30, Ec = 30000 so n = 2, Ed = 5000;
// et0 = 0.0001, et1 = 0.001 (ft = Ec et0 = 3).
MaterialPoint power_concrete()
{
    return MaterialPoint(1, {{1, 30000.0}, {8, 0.0001}, {9, 0.001}, {10, 0.002}, {11, 30.0},
                             {12, 30000.0}, {13, 5000.0}});
}

TEST(mpow17, EnvelopeUnloadingReloadingAndDescendingBranch)
{
    MaterialPoint p = power_concrete();
    run_path(p, {
        // envelope 30000 e - 30 (e/0.002)^2 at e = 0.001
        {-0.001, -22.5, 1, 0.001},
        {0.0005, -7.5, 0, 0.001},
        {-0.0003, -16.5, 0, 0.001},
        // back on the envelope and past the peak: 30 - 5000 (0.003 - 0.002)
        {-0.0022, -25.0, 2, 0.003},
        // capacity below zero: stress 0
        {-0.01, 0.0, 2, 0.013},
    });
}

TEST(mpow17, FirstTensionCracksAtOnce)
{
    MaterialPoint p = power_concrete();
    // st = 0 for an uncracked point: et = 1e-4, stress 3 (0.001 - 1e-4)/0.0009 = 3.
    run_path(p, {{0.0001, 3.0, -2, 0.0, 0.0001},
                 // secant 3/1e-4: back by half
                 {-0.00005, 1.5, -1, 0.0, 0.0001}});
    EXPECT_NEAR_REL(p.tangent(), 30000.0 * 0.0001 * 0.0009 * 0.0009 / (0.0009 * 0.0009 * 0.0001));
}

TEST(tan17, EnvelopeTangentMatchesDifferenceQuotient)
{
    for (const double de : {-0.0005, -0.001, -0.0015}) {
        SCOPED_TRACE(testing::Message() << "de=" << de);
        MaterialPoint p = power_concrete();
        const double fd = p.slope(de, 1e-7);
        p.step(de);
        ASSERT_EQ(p.stat, 1);
        // slope of the envelope: 30000 - 60 e/0.002^2
        EXPECT_NEAR_REL(p.tangent(), 30000.0 - 60.0 * (-de) / 4e-6, 1e-12);
        EXPECT_NEAR_REL(p.tangent(), fd, 1e-6);
    }
    const MaterialPoint p = power_concrete();
    struct Case { int32_t stat; double et; };
    for (const Case c : {Case{-2, 3.0}, Case{-1, 3.0}, Case{2, 30.0}, Case{0, 30000.0}}) {
        SCOPED_TRACE(testing::Message() << "state " << c.stat);
        double chis[4] = {0.0, 0.0, 0.0, 0.0};
        double et = 0.0;
        tan17(et, p.record(), VecRc(chis, 4), c.stat, 23);
        EXPECT_NEAR_REL(et, c.et);
    }
}

// Exponential concrete (code 3): e0 = 0.002, fc = 30, factors 2.0 and 2.8571429, so
// E0 = 30000; E = 30000, et0 = 0.0001, et1 = 0.001.
MaterialPoint okamura_concrete()
{
    return MaterialPoint(3, {{1, 30000.0}, {8, 0.0001}, {9, 0.001}, {10, 0.002}, {11, 30.0},
                             {12, 2.0}, {13, 2.8571429}});
}

TEST(umat3, EnvelopeWithDamagedUnloadingModulus)
{
    // sc(x) = K(x) 2 30 2.8571429 (1 - exp(-0.35 x)), K(x) = exp(-0.73 x (1 - exp(-1.25 x)))
    const double sc05 = 23.227653597152027;   // sc(0.5)
    const double k05 = 0.8439773859944595;    // K(0.5)
    const double sc06 = 25.771064428213155;   // sc(0.6)
    MaterialPoint p = okamura_concrete();
    run_path(p, {
        // virgin point: K = 1, sc = 0, the whole step lies on the envelope
        {-0.001, -sc05, 1, 0.001},
        // unloading on E0 K(0.5)
        {0.0002, -sc05 + 30000.0 * k05 * 0.0002, 0, 0.001},
        // reloading: half of the step is elastic, x' = 0.5 + 0.2 * 0.5
        {-0.0004, -sc06, 1, 0.0012},
    }, 1e-12);
    // Tangent on the advancing envelope (with the 1.25 x^2 term): at x = 0.6.
    EXPECT_NEAR_REL(p.tangent(), 12337.154120875644, 1e-12);
}

TEST(umat3, FirstTensionCracksAtOnceAndTangentsByState)
{
    MaterialPoint p = okamura_concrete();
    run_path(p, {{0.0001, 3.0, -2, 0.0, 0.0001}});
    const MaterialPoint q = okamura_concrete();
    struct Case { int32_t stat; double c1, p1, p2, et; };
    for (const Case c : {Case{-2, 0.0, 0.0, 0.0, 0.0},
                         // (fc/e0) et0 (et1 - et)^2/((et1 - et0)^2 et), et = phis(2) = 1e-4
                         Case{-1, 0.0, 0.0, 1e-4, 15000.0 * 1e-4 / 1e-4},
                         Case{-1, 0.0, 0.0, 0.0, 0.0},
                         // no advance: E0 K(0.5)
                         Case{1, 0.001, 0.001, 0.0, 25319.321579833784},
                         Case{0, 0.001, 0.001, 0.0, 25319.321579833784}}) {
        SCOPED_TRACE(testing::Message() << "state " << c.stat);
        double chis[4] = {c.c1, 0.0, 0.0, 0.0};
        double phis[4] = {c.p1, c.p2, 0.0, 0.0};
        double et = 0.0;
        tan03(et, q.record(), VecRc(chis, 4), c.stat, VecRc(phis, 4), 23);
        EXPECT_NEAR_REL(et, c.et, 1e-12);
    }
}

TEST(umat3, NoTensionWhenEt1IsNotPositive)
{
    MaterialPoint p = okamura_concrete();
    p.rec[8] = 0.0;   // et1 = 0
    run_path(p, {{0.0001, 0.0, -1, 0.0, 0.0}});
}

// tcon1, the older code-3 law: the envelope of okamura_concrete() with its data in words
// 1 (fc), 2 (e0), 5 and 6 (the two factors), G = 12000 in word 11.
struct Tcon1Point {
    double rec[23] {};
    double sig = 0.0, ec = 0.0, et = 0.0;
    double tau[2] = {1.0, 2.0};
    int32_t stat = 0;
    double dec = 0.0, det = 0.0;
    Tcon1Point()
    {
        rec[0] = 30.0; rec[1] = 0.002; rec[4] = 2.0; rec[5] = 2.8571429;
        rec[7] = 0.0001; rec[8] = 0.001; rec[10] = 12000.0;
    }
    double step(double de, double g1 = 0.0, double g2 = 0.0)
    {
        double s = 0.0, t[2] = {0.0, 0.0};
        const double dg[2] = {g1, g2};
        tcon1(s, VecR(t, 2, "tau"), stat, dec, det, ec, et, sig, VecRc(tau, 2, "ptau"), de, VecRc(dg, 2, "dgam"),
              VecRc(rec, 23, "rmat"));
        sig = s;
        ec += dec;
        et += det;
        tau[0] = t[0];
        tau[1] = t[1];
        return s;
    }
};

TEST(tcon1, CompressionFollowsTheCode3Law)
{
    MaterialPoint p = okamura_concrete();
    Tcon1Point q;
    // Virgin point: the whole step on the envelope, sc(0.5) as in umat3's own test.
    EXPECT_NEAR_REL(q.step(-0.001), -23.227653597152027, 1e-12);
    EXPECT_DOUBLE_EQ(q.dec, 0.001);
    EXPECT_EQ(q.det, 0.0);
    q = Tcon1Point();
    for (const double de : {-0.001, 0.0002, -0.0004, -0.0003, 0.0001, -0.0005}) {
        SCOPED_TRACE(de);
        const double ec0 = p.his[0];
        EXPECT_EQ(q.step(de), p.step(de));
        EXPECT_EQ(q.stat, p.stat);
        EXPECT_EQ(q.dec, p.his[0] - ec0);
        EXPECT_EQ(q.det, 0.0);
    }
}

TEST(tcon1, TensionSoftensAlongTheParabolaAndShearIsElastic)
{
    // ft = et0 fc / e0 = 1.5; envelope 1.5 ((0.001 - et) / 0.0009)^2 above 0.015.
    Tcon1Point q;
    struct Step { double de, sig; int32_t stat; double det; };
    for (const Step s : {Step{0.0004, 1.5 * 4.0 / 9.0, -2, 0.0004},        // cracks at once
                         Step{-0.0001, 0.5, -1, 0.0},                       // secant 1666.67
                         Step{0.0003, 1.5 * 16.0 / 81.0, -2, 0.0002},       // a third elastic
                         Step{0.001, 0.015, -2, 0.001}}) {                  // beyond et1: 1 %
        SCOPED_TRACE(s.de);
        EXPECT_NEAR(q.step(s.de), s.sig, 1e-12);
        EXPECT_EQ(q.stat, s.stat);
        EXPECT_NEAR(q.det, s.det, 1e-16);
        EXPECT_EQ(q.dec, 0.0);
    }
    // The code-3 law with the same strength (E = 15000) softens along the straight line.
    MaterialPoint p = okamura_concrete();
    p.rec[0] = 15000.0;
    EXPECT_NEAR(p.step(0.0004), 1.5 * 2.0 / 3.0, 1e-12);
    // Shear: tau = G dgam + committed tau, whatever the normal state.
    Tcon1Point r;
    r.step(-0.0002, 0.001, -0.002);
    EXPECT_DOUBLE_EQ(r.tau[0], 13.0);
    EXPECT_DOUBLE_EQ(r.tau[1], -22.0);
}

}  // namespace
}  // namespace vyx
