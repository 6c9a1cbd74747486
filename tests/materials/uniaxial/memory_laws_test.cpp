// Tests of the laws of codes 19 (tril19, tan19), 20 and 21 (nlel20, nsnle) and 31
// (concst, tan31), along strain paths worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "materials/uniaxial/material_point.hpp"
#include "materials/uniaxial/uniaxial.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

using test::MaterialPoint;

// Trilinear skeleton (0.001, 200), (0.011, 300), (0.061, 350): E1 = 200000, E2 = 10000,
// E3 = 1000.
MaterialPoint trilinear_memory()
{
    return MaterialPoint(19, {{1, 200000.0}, {10, 0.001}, {11, 200.0}, {12, 0.011}, {13, 300.0},
                              {14, 0.061}, {15, 350.0}});
}

TEST(tril19, PathThroughAllBranches)
{
    struct Step { double de, sig; int32_t stat; double p1, p2, p3, p4; };
    MaterialPoint p = trilinear_memory();
    int32_t k = 0;
    for (const Step s : {
             // 0.002 of the step beyond 200 on E2
             Step{0.003, 220.0, -1, 200.0, 300.0, -200.0, -300.0},
             // unloading from the second branch moves the first levels
             Step{-0.001, 20.0, 0, 220.0, 300.0, -180.0, -300.0},
             // up again: 0.001 elastic to 220, 0.008 on E2 to 300, 0.001 on E3
             Step{0.010, 301.0, -2, 220.0, 300.0, -180.0, -300.0},
             // unloading from the third branch: all lower levels follow
             Step{-0.0005, 201.0, -20, 220.0, 301.0, -99.0, -299.0},
             // 0.0015 elastic to -99, 0.02 on E2 to -299, 0.001 on E3
             Step{-0.0225, -300.0, 2, 220.0, 301.0, -99.0, -299.0},
             // up from the compressive third branch: upper levels follow
             Step{0.0001, -280.0, 20, 100.0, 300.0, -99.0, -300.0},
             // state 20 down past P4 = -300 goes straight to the third branch
             Step{-0.0002, -300.1, 2, 100.0, 300.0, -99.0, -300.0},
         }) {
        SCOPED_TRACE(testing::Message() << "step " << ++k << " de=" << s.de);
        p.step(s.de);
        EXPECT_NEAR(p.sig, s.sig, 1e-9);
        EXPECT_EQ(p.stat, s.stat);
        EXPECT_NEAR(p.his[0], s.p1, 1e-9);
        EXPECT_NEAR(p.his[1], s.p2, 1e-9);
        EXPECT_NEAR(p.his[2], s.p3, 1e-9);
        EXPECT_NEAR(p.his[3], s.p4, 1e-9);
    }
}

TEST(tril19, ExamplesOfTheSecondAndThirdBranch)
{
    MaterialPoint p = trilinear_memory();
    p.sig = 220.0;
    p.stat = -1;
    p.his[0] = 200.0, p.his[1] = 300.0, p.his[2] = -200.0, p.his[3] = -300.0;
    p.step(0.02);   // passes 300 with 0.012 left
    EXPECT_NEAR(p.sig, 312.0, 1e-9);
    EXPECT_EQ(p.stat, -2);
    p.sig = 310.0;
    p.step(-0.0005);
    EXPECT_NEAR(p.sig, 210.0, 1e-9);
    EXPECT_EQ(p.stat, -20);
    EXPECT_NEAR(p.his[1], 310.0, 1e-12);
    EXPECT_NEAR(p.his[2], -90.0, 1e-12);
    EXPECT_NEAR(p.his[3], -290.0, 1e-12);
    // A fresh point taken past both levels of one side in one step: 0.001 elastic, 0.01 on
    // E2, the rest 0.009 on E3; the levels stay at their initial values.
    for (const double de : {0.02, -0.02}) {
        SCOPED_TRACE(de);
        MaterialPoint q = trilinear_memory();
        q.step(de);
        EXPECT_NEAR(q.sig, de > 0.0 ? 309.0 : -309.0, 1e-9);
        EXPECT_EQ(q.stat, de > 0.0 ? -2 : 2);
        const double levels[4] = {200.0, 300.0, -200.0, -300.0};
        for (int32_t w = 0; w < 4; ++w) EXPECT_EQ(q.his[w], levels[w]);
    }
}

TEST(tril19, NoStepAndUnknownState)
{
    MaterialPoint p = trilinear_memory();
    p.step(0.003);
    int32_t cs = 0;
    double ch[4];
    EXPECT_EQ(p.trial(1e-21, &cs, ch), 220.0);
    EXPECT_EQ(cs, -1);
    for (int32_t w = 0; w < 4; ++w) EXPECT_EQ(ch[w], p.his[w]);
    // A state without a branch: the elastic trial, the state word not written.
    double sig = 0.0;
    cs = 77;
    tril19(sig, VecR(ch, 4), cs, 5, VecRc(p.his, 4), 10.0, 0.0001, 23, p.record());
    EXPECT_NEAR(sig, 30.0, 1e-12);
    EXPECT_EQ(cs, 77);
}

TEST(tan19, TangentByState)
{
    MaterialPoint p = trilinear_memory();
    p.rec[14] = 300.001;   // E3 = 0.02: below the floor 0.001 E1 = 200
    struct Case { int32_t stat; double et; };
    for (const Case c : {Case{0, 200000.0}, Case{20, 200000.0}, Case{-20, 200000.0},
                         Case{7, 200000.0}, Case{1, 10000.0}, Case{-1, 10000.0},
                         Case{2, 200.0}, Case{-2, 200.0}}) {
        SCOPED_TRACE(testing::Message() << "state " << c.stat);
        double et = 0.0;
        tan19(et, p.record(), c.stat, 23);
        EXPECT_NEAR_REL(et, c.et, 1e-9);
    }
}

TEST(nlel20, SymmetricBilinearElastic)
{
    // E = 200000, (0.001, 200), (0.011, 300): E2 = 10000.
    MaterialPoint p(20, {{1, 200000.0}, {10, 0.001}, {11, 200.0}, {12, 0.011}, {13, 300.0}});
    struct Step { double de, sig; int32_t stat; };
    int32_t k = 0;
    for (const Step s : {Step{0.002, 210.0, 1},       // 200 + 0.5 * 0.002 * 10000
                         Step{-0.002, 0.0, 0},        // half back on E2, half on E
                         Step{-0.0005, -100.0, 0},
                         Step{-0.0015, -210.0, 1},    // past -e1 by 0.001
                         Step{0.0005, -205.0, 1},     // still beyond -e1: on E2
                         Step{0.0015, 0.0, 0}}) {     // 0.0005 on E2, 0.001 on E
        SCOPED_TRACE(testing::Message() << "step " << ++k << " de=" << s.de);
        p.step(s.de);
        EXPECT_NEAR(p.sig, s.sig, 1e-9);
        EXPECT_EQ(p.stat, s.stat);
        if (s.stat == 1) {
            EXPECT_NEAR_REL(p.tangent(), 10000.0, 1e-12);
        } else {
            EXPECT_EQ(p.tangent(), 200000.0);
        }
    }
}

TEST(nsnle, NonSymmetricBilinearElastic)
{
    // E = 200000, upper (0.001, 200), lower (-0.002, -300), ka = 1000, kb = 2000.
    const MaterialPoint p0(21, {{1, 200000.0}, {10, 0.001}, {11, 200.0}, {12, -0.002},
                                {13, -300.0}, {14, 1000.0}, {15, 2000.0}});
    struct Case { double peps, psig, de, sig; int32_t stat; double et; };
    for (const Case c : {Case{0.0, 0.0, 0.002, 201.0, -1, 1000.0},
                         Case{0.0, 0.0, -0.003, -302.0, 1, 2000.0},
                         Case{0.002, 201.0, -0.002, 0.0, 0, 200000.0},
                         Case{-0.003, -302.0, 0.003, 100.0, 0, 200000.0},
                         Case{0.002, 201.0, 0.001, 202.0, -1, 1000.0},
                         Case{0.0, 0.0, 0.0005, 100.0, 0, 200000.0}}) {
        SCOPED_TRACE(testing::Message() << "peps=" << c.peps << " de=" << c.de);
        MaterialPoint p = p0;
        p.eps = c.peps;
        p.sig = c.psig;
        p.stat = 5;
        p.step(c.de);
        EXPECT_NEAR(p.sig, c.sig, 1e-9);
        EXPECT_EQ(p.stat, c.stat);
        EXPECT_EQ(p.tangent(), c.et);
    }
    // An increment of 1e-10 keeps stress and state.
    double sig = 0.0;
    int32_t cs = 0;
    nsnle(sig, 1e-10, cs, 3, 23, 7.0, 0.0, p0.record());
    EXPECT_EQ(sig, 7.0);
    EXPECT_EQ(cs, 3);
}

// Concrete of code 31: E = 30000, word 8 = 0.0001, word 9 = 0 (no tension), e0 = 0.002,
// fc = 30 (n = 2), descending slope 5000, alpha = 0.1.
MaterialPoint concrete31(double w9 = 0.0)
{
    return MaterialPoint(31, {{1, 30000.0}, {8, 0.0001}, {9, w9}, {10, 0.002}, {11, 30.0},
                              {13, 5000.0}, {16, 0.1}});
}

TEST(concst, EnvelopeUnloadingParabolaAndPlateau)
{
    // From the state-1 point (X = 0.001, stress -22.5): S = 22.5, Q = -2.25,
    // U = -0.000325, V = -0.000175, A = 1e8. Further down the envelope: x = 0.75 gives
    // 30 (1.5 - 0.5625) = 28.125.
    struct Case { double de, sig; int32_t stat; double pos; };
    for (const Case c : {Case{0.0005, -7.5, 0, -0.0005},
                         Case{0.0008, -2.25 + 0.000125 * (30000.0 - 12500.0), 3, -0.0002},
                         Case{0.002, 0.0, -1, 0.001},
                         Case{-0.0005, -28.125, 1, -0.0015}}) {
        SCOPED_TRACE(testing::Message() << "de=" << c.de);
        MaterialPoint p = concrete31();
        p.step(-0.001);
        ASSERT_NEAR(p.sig, -22.5, 1e-12);
        ASSERT_EQ(p.stat, 1);
        p.step(c.de);
        EXPECT_NEAR(p.sig, c.sig, 1e-9);
        EXPECT_EQ(p.stat, c.stat);
        EXPECT_NEAR(p.his[2], c.pos, 1e-15);
    }
}

TEST(concst, FreshPointAndEnvelope)
{
    MaterialPoint p = concrete31();
    p.his[1] = 5.0;   // words 2 and 4 are never written
    p.his[3] = 6.0;
    p.step(-0.001);
    EXPECT_NEAR(p.sig, -22.5, 1e-12);
    EXPECT_EQ(p.his[0], 0.001);
    EXPECT_EQ(p.his[2], -0.001);
    EXPECT_EQ(p.his[1], 5.0);
    EXPECT_EQ(p.his[3], 6.0);
    // Past the peak in one step: 30 - 5000 (0.003 - 0.002).
    MaterialPoint q = concrete31();
    q.step(-0.003);
    EXPECT_NEAR(q.sig, -25.0, 1e-12);
    EXPECT_EQ(q.stat, 2);
    EXPECT_NEAR(q.his[0], 0.003, 1e-15);
    // Ascending envelope then past the peak: 30 - 5000 * 0.0005.
    MaterialPoint r = concrete31();
    r.step(-0.001);
    r.step(-0.0015);
    EXPECT_NEAR(r.sig, -27.5, 1e-12);
    EXPECT_EQ(r.stat, 2);
    EXPECT_NEAR(r.his[0], 0.0025, 1e-15);
    // No tension: a first positive step rests on the plateau at 0.
    MaterialPoint t = concrete31();
    t.step(0.0001);
    EXPECT_EQ(t.sig, 0.0);
    EXPECT_EQ(t.stat, -1);
    // An unknown entering state: elastic step and state 0.
    MaterialPoint u = concrete31();
    u.step(-0.001);
    u.stat = 7;
    u.step(0.0001);
    EXPECT_NEAR(u.sig, -19.5, 1e-12);
    EXPECT_EQ(u.stat, 0);
}

TEST(tan31, TangentsAgainstDifferenceQuotients)
{
    // With word 9 > 0 the plateau is ft = 0.01 * 30000 * 0.0001 = 0.03 in the law and in
    // the tangent: the tangents are the slopes of the stress.
    MaterialPoint p = concrete31(0.001);
    const double fd1 = p.slope(-0.001, 1e-8);
    p.step(-0.001);
    EXPECT_NEAR_REL(p.tangent(), 15000.0, 1e-12);   // E (1 - x), x = 0.5
    EXPECT_NEAR_REL(p.tangent(), fd1, 1e-6);
    MaterialPoint q = p;
    const double fd3 = q.slope(0.0008, 1e-9);
    q.step(0.0008);
    ASSERT_EQ(q.stat, 3);
    EXPECT_NEAR_REL(q.tangent(), fd3, 1e-5);
    // With word 9 = 0 the law carries no tension (ft = 0: U = -0.000325, V = -0.000175,
    // A = 1e8, slope 2 A (V - e) = 5000 at e = -0.0002), while the tangent rule still
    // takes ft = 0.03: -E (u - a)/(a - b) with a = (2 ft + S + 0.1 (S + ft))/E - X and
    // b = (S - 0.1 (S + ft))/E - X, S = 22.5, X = 0.001.
    MaterialPoint r = concrete31(0.0);
    r.step(-0.001);
    EXPECT_NEAR_REL(r.slope(0.0008, 1e-9), 5000.0, 1e-6);
    r.step(0.0008);
    EXPECT_NEAR_REL(r.tangent(), 5341.655716162939, 1e-9);
    const MaterialPoint m = concrete31();
    struct Case { int32_t stat; double et; };
    for (const Case c : {Case{-1, 30.0}, Case{2, 30.0}, Case{0, 30000.0}, Case{9, 30000.0}}) {
        double chis[4] = {0.001, 0.0, -0.001, 0.0};
        double et = 0.0;
        tan31(et, m.record(), c.stat, VecRc(chis, 4), 23);
        EXPECT_EQ(et, c.et);
    }
}

}  // namespace
}  // namespace vyx
