// Tests of the dispatchers unistr and unitan: linear elastic codes, codes without a law
// and the tangent rules the dispatcher resolves itself. The laws themselves are run
// through unistr / unitan in their own tests.
#include <gtest/gtest.h>

#include "materials/uniaxial/material_point.hpp"
#include "materials/uniaxial/uniaxial.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

using test::MaterialPoint;

// Linear elastic path: the stress grows from the stored 10 by E times the step (10 + 200000 *
// 0.002 = 410), status and the four history words are cleared, and the tangent is E.
TEST(unistr, LinearElasticCode)
{
    for (const int32_t code : {-1, -7}) {
        SCOPED_TRACE(testing::Message() << "code " << code);
        MaterialPoint p(code, {{1, 200000.0}});
        p.sig = 10.0;
        p.stat = 3;
        p.his[0] = 1.0, p.his[1] = 2.0, p.his[2] = 3.0, p.his[3] = 4.0;
        p.step(0.002);
        EXPECT_NEAR_REL(p.sig, 410.0);
        EXPECT_EQ(p.stat, 0);
        for (int32_t w = 0; w < 4; ++w) EXPECT_EQ(p.his[w], 0.0);
        EXPECT_EQ(p.tangent(), 200000.0);
    }
}

TEST(unistr, CodesWithoutALawLeaveTheOutputs)
{
    // Only words 1, 2, 10 and 11 are set (200000, 80000, 0.001, 200); the rest are zero.
    const double rec[23] = {200000.0, 80000.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.001, 200.0};
    const double phis[4] = {0.0, 0.0, 0.0, 0.0};
    for (const int32_t code : {10, 11, 12, 13, 14, 15, 16, 17, 18, 22, 25, 29, 32, 51, 100}) {
        SCOPED_TRACE(testing::Message() << "code " << code);
        double sig = 1.5;
        double chis[4] = {1.0, 2.0, 3.0, 4.0};
        int32_t cstat = 7, kerr = 3;
        // Every output starts at a marker value (1.5, 1-4, 7, 3), so any write by unistr would
        // show in the checks below.
        unistr(sig, VecR(chis, 4), cstat, 0, VecRc(phis, 4), 10.0, 0.0, 0.01, VecRc(rec, 23), 23,
               code, kerr);
        EXPECT_EQ(sig, 1.5);
        EXPECT_EQ(chis[0], 1.0);
        EXPECT_EQ(chis[3], 4.0);
        EXPECT_EQ(cstat, 7);
        EXPECT_EQ(kerr, 3);
    }
}

TEST(unistr, Code7RunsThePowerLawOfCode1)
{
    MaterialPoint a(1, {{1, 30000.0}, {8, 0.0001}, {9, 0.001}, {10, 0.002}, {11, 30.0},
                        {12, 30000.0}, {13, 5000.0}});
    // b copies a's record and state and only switches the code to 7, so each step must match bit
    // for bit; EXPECT_EQ, not a tolerance, checks this.
    MaterialPoint b = a;
    b.mtype = 7;
    // Steps change sign, so loading, unloading and reloading are all compared.
    for (const double de : {-0.001, 0.0005, -0.003, 0.01}) {
        a.step(de);
        b.step(de);
        EXPECT_EQ(a.sig, b.sig);
        EXPECT_EQ(a.stat, b.stat);
        EXPECT_EQ(a.tangent(), b.tangent());
    }
}

TEST(unitan, RulesOfTheDispatcher)
{
    // E = 200000; words 10-13 = (0.001, 200), (0.011, 300); words 14, 15 = 1000, 2000.
    const double rec[23] = {200000.0, 80000.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                            0.001,    200.0,   0.011, 300.0, 1000.0, 2000.0};
    const double zero[4] = {0.0, 0.0, 0.0, 0.0};
    struct Case { int32_t code, cstat; double et; };
    // Code 20 with a nonzero state takes the slope between words 10-13: (300 - 200) / (0.011 -
    // 0.001) = 10000. Codes 21 and 30 take word 14 for state -1 and word 15 for state 1. Codes 51
    // and 52 leave et untouched; the remaining cases give E.
    for (const Case c : {Case{20, 1, 10000.0}, Case{20, -1, 10000.0}, Case{20, 0, 200000.0},
                         Case{21, -1, 1000.0}, Case{21, 1, 2000.0}, Case{21, 0, 200000.0},
                         Case{30, -1, 1000.0}, Case{30, 1, 2000.0}, Case{30, 2, 200000.0},
                         Case{-5, 1, 200000.0}, Case{53, 1, 200000.0}, Case{10, 2, 200000.0},
                         Case{12, 0, 200000.0}, Case{15, 1, 200000.0}, Case{40, 1, 200000.0},
                         Case{51, 1, 123.0}, Case{52, 0, 123.0}}) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " state " << c.cstat);
        // Preset so that a code which leaves et alone is seen as 123.
        double et = 123.0;
        unitan(et, c.code, VecRc(rec, 23), c.cstat, VecRc(zero, 4), VecRc(zero, 4), 23);
        EXPECT_NEAR_REL(et, c.et);
    }
}

}  // namespace
}  // namespace vyx
