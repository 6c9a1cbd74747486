// Tests of sprhys_rule and hyst3_rule: displacement histories worked by hand on the
// skeletons, event splitting across several branches in one call, guarded divisors.
#include <gtest/gtest.h>

#include <cmath>

#include "materials/spring_laws/spring_laws.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

// "oons" skeleton (0.02, 30), (0.05, 39), (0.15, 44): k1 = 1500, k2 = 300, k3 = 50.
double oons[6] = {0.02, 30.0, 0.05, 39.0, 0.15, 44.0};

struct OonsStep {
    const char* what;
    double d;
    int32_t state;   // state of the call
    double x, f;     // hand values after the step
    double b, c;     // reversal point after the step
};

TEST(sprhys_rule, HistoryLoadUnloadReloadReverseAgainstTheSkeleton)
{
    const OonsStep steps[] = {
        {"first branch", 0.01, 0, 0.01, 15.0, 0.0, 0.0},
        // F1 and F2 passed in one call: 39 + 50 (0.07 - 0.05).
        {"to the third branch across two break points", 0.06, 2, 0.07, 40.0, 0.0, 0.0},
        // Unloading line 40/0.07 through the origin: 40 * 0.0525 / 0.07.
        {"reversal onto the unloading line", -0.0175, 3, 0.0525, 30.0, 0.07, 40.0},
        // Past (0.07, 40) with |C| > F2: third branch 39 + 50 (0.08 - 0.05).
        {"reload past the reversal point", 0.0275, 2, 0.08, 40.5, 0.07, 40.0},
        // Reversal at (0.08, 40.5), zero force at the origin, -F1 at -0.02, then the second
        // branch to -(30 + 300 * 0.02).
        {"reverse across zero and -F1 in one call", -0.12, 1, -0.04, -36.0, 0.08, 40.5},
        // Reversal at (-0.04, -36): slope 900.
        {"reversal on the second branch", 0.01, 3, -0.03, -27.0, -0.04, -36.0},
        // Past (-0.04, -36) with |C| <= F2: second branch to -(30 + 300 * 0.0275).
        {"reload past the reversal point onto the second branch", -0.0175, 1, -0.0475, -38.25,
         -0.04, -36.0},
    };
    double x = 0.0, f = 0.0, b = 0.0, c = 0.0;
    int32_t s = 0;
    for (const OonsStep& st : steps) {
        SCOPED_TRACE(st.what);
        s = sprhys_rule(VecR(oons, 6), st.d, s, x, f, b, c);
        EXPECT_EQ(s, st.state);
        EXPECT_NEAR(x, st.x, 1e-15);
        EXPECT_NEAR(f, st.f, 1e-11);
        EXPECT_NEAR(b, st.b, 1e-15);
        EXPECT_NEAR(c, st.c, 1e-12);
    }
}

TEST(sprhys_rule, InitialTangentTimesASmallIncrement)
{
    for (const double d : {1e-6, -3e-7}) {
        double x = 0.0, f = 0.0, b = 0.0, c = 0.0;
        EXPECT_EQ(sprhys_rule(VecR(oons, 6), d, 0, x, f, b, c), 0);
        EXPECT_NEAR_REL(f, 1500.0 * d);
        EXPECT_EQ(x, d);
    }
}

TEST(sprhys_rule, GuardedDivisorsGiveFiniteForces)
{
    struct Case { const char* what; double r[6]; int32_t s; double x, f, b, c, d; int32_t state; double fw, xw; };
    const Case cases[] = {
        // b = 0 on the unloading line: the line is vertical, the force drops to 0 at once
        // and the whole increment starts the first branch.
        {"unloading line with b = 0", {0.02, 30.0, 0.05, 39.0, 0.15, 44.0}, 3, 0.0, 5.0, 0.0, 5.0,
         0.001, 0, 1.5, 0.001},
        {"reversal at x = 0", {0.02, 30.0, 0.05, 39.0, 0.15, 44.0}, 2, 0.0, 10.0, 0.0, 0.0,
         -0.001, 0, -1.5, -0.001},
        // Flat second branch (F2 = F1): F1 passed at 0.02, then the force stays at F2.
        {"flat second branch", {0.02, 30.0, 0.05, 30.0, 0.15, 35.0}, 0, 0.0, 0.0, 0.0, 0.0,
         0.04, 1, 30.0, 0.04},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double r[6];
        for (int32_t i = 0; i < 6; ++i) r[i] = c.r[i];
        double x = c.x, f = c.f, b = c.b, cc = c.c;
        EXPECT_EQ(sprhys_rule(VecR(r, 6), c.d, c.s, x, f, b, cc), c.state);
        EXPECT_NEAR(f, c.fw, 1e-12);
        EXPECT_NEAR(x, c.xw, 1e-15);
        EXPECT_TRUE(std::isfinite(b) && std::isfinite(cc));
    }
}

TEST(sprhys_rule, NoStepOnEachBranchKeepsStateForceAndReversalPoint)
{
    // Points on the skeleton of each side (second branch 30 + 300 (|x| - 0.02), third
    // 39 + 50 (|x| - 0.05)) and on an unloading line: a zero increment is no reversal.
    struct Case { const char* what; int32_t s; double x, f, b, c; };
    const Case cases[] = {
        {"first branch", 0, 0.01, 15.0, 0.0, 0.0},
        {"second branch", 1, 0.04, 36.0, 0.0, 0.0},
        {"negative second branch", 1, -0.04, -36.0, 0.08, 40.5},
        {"third branch", 2, 0.07, 40.0, 0.0, 0.0},
        {"negative third branch", 2, -0.07, -40.0, 0.08, 40.5},
        {"unloading line", 3, 0.0525, 30.0, 0.07, 40.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double x = c.x, f = c.f, b = c.b, cc = c.c;
        EXPECT_EQ(sprhys_rule(VecR(oons, 6), 0.0, c.s, x, f, b, cc), c.s);
        EXPECT_EQ(x, c.x);
        EXPECT_NEAR(f, c.f, 1e-12);
        EXPECT_EQ(b, c.b);
        EXPECT_EQ(cc, c.c);
    }
}

// "dans": d1 = 0.01, F1 = 20, d2 = 0.04, F2 = 32, k3 = 40, Fs = 8: k1 = 2000, k2 = 400,
// xs = 0.04 - (8 + 32)/400 = -0.06.
double dans[6] = {0.01, 20.0, 0.04, 32.0, 40.0, 8.0};

struct DansStep {
    const char* what;
    double d;
    int32_t state, dir;
    double x, f;
};

TEST(hyst3_rule, HistoryThroughTheThirdBranchSlipAndBand)
{
    const DansStep steps[] = {
        {"first branch", 0.005, 0, 0, 0.005, 10.0},
        // F1 and F2 in one call: 32 + 40 (0.05 - 0.04).
        {"to the third branch across two break points", 0.045, 2, 1, 0.05, 32.4},
        // Unloading onto the k2 line through (d2, F2): 32 + 400 (0.03 - 0.04).
        {"unloading from the third branch", -0.02, 1, 1, 0.03, 28.0},
        // x = -0.07 <= xs: slips at -Fs.
        {"on to the slip force", -0.1, 3, 1, -0.07, -8.0},
        {"further in the direction of the slip force", -0.01, 3, 1, -0.08, -8.0},
        {"reversal into the band", 0.01, 4, 1, -0.07, -4.0},
        {"small step inside the band", 0.005, 4, 1, -0.065, -2.0},
        // -2 + 400 * 0.06 passes +Fs after 0.025: slips at +Fs.
        {"across the band to +Fs", 0.06, 3, 1, -0.005, 8.0},
        // 8 - 400 * 0.05 passes -Fs after 0.04: slips at -Fs.
        {"reversal across the whole band", -0.05, 3, 1, -0.055, -8.0},
    };
    double x = 0.0, f = 0.0;
    int32_t s = 0, dir = 0;
    for (const DansStep& st : steps) {
        SCOPED_TRACE(st.what);
        s = hyst3_rule(VecR(dans, 6), st.d, s, dir, x, f);
        EXPECT_EQ(s, st.state);
        EXPECT_EQ(dir, st.dir);
        EXPECT_NEAR(x, st.x, 1e-15);
        EXPECT_NEAR(f, st.f, 1e-11);
    }
}

TEST(hyst3_rule, SingleTransitionsAgainstHandValues)
{
    struct Case { const char* what; int32_t s, dir; double x, f, d; DansStep out; };
    const Case cases[] = {
        // Untouched skeleton retraced: 28 -> F1 at 0.01, through zero to -F1 at -0.01, then
        // the second branch to -(20 + 400 * 0.01).
        {"virgin second branch unloaded through both first-branch ends", 1, 0, 0.03, 28.0, -0.05,
         {"", 0, 1, 0, -0.02, -24.0}},
        {"third branch, small unloading stays while x >= d2", 2, 1, 0.05, 32.4, -0.005,
         {"", 0, 2, 1, 0.045, 32.2}},
        {"third branch unloaded beyond xs in one call", 2, 1, 0.05, 32.4, -0.2,
         {"", 0, 3, 1, -0.15, -8.0}},
        {"k2 slope back past d2 onto the third branch", 1, 1, 0.03, 28.0, 0.02,
         {"", 0, 2, 1, 0.05, 32.4}},
        {"negative side: third branch reached at -d2", 1, 0, -0.02, -24.0, -0.03,
         {"", 0, 2, -1, -0.05, -32.4}},
        // The negative side, mirror images: -32 + 400 (-0.03 + 0.04) onto the k2 line.
        {"negative third branch unloaded onto the k2 line", 2, -1, -0.05, -32.4, 0.02,
         {"", 0, 1, -1, -0.03, -28.0}},
        {"negative third branch, small unloading stays while -x >= d2", 2, -1, -0.05, -32.4,
         0.005, {"", 0, 2, -1, -0.045, -32.2}},
        {"negative third branch unloaded beyond -xs", 2, -1, -0.05, -32.4, 0.2,
         {"", 0, 3, -1, 0.15, 8.0}},
        // -32 + 40 (-0.05 + 0.04).
        {"negative k2 slope past -d2 onto the third branch", 1, -1, -0.03, -28.0, -0.02,
         {"", 0, 2, -1, -0.05, -32.4}},
        {"negative k2 slope beyond -xs slips at +Fs", 1, -1, -0.03, -28.0, 0.1,
         {"", 0, 3, -1, 0.07, 8.0}},
        {"dir = 0 inside the band", 4, 0, 0.0, 1.0, 0.001, {"", 0, 4, 0, 0.001, 1.4}},
        {"dir = 0 slipping, loading on", 3, 0, 0.0, 8.0, 0.001, {"", 0, 3, 0, 0.001, 8.0}},
        {"unknown state keeps the force", 7, 1, 0.1, 5.0, 0.01, {"", 0, 0, 1, 0.11, 5.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double x = c.x, f = c.f;
        int32_t dir = c.dir;
        EXPECT_EQ(hyst3_rule(VecR(dans, 6), c.d, c.s, dir, x, f), c.out.state);
        EXPECT_EQ(dir, c.out.dir);
        EXPECT_NEAR(x, c.out.x, 1e-15);
        EXPECT_NEAR(f, c.out.f, 1e-11);
    }
}

TEST(hyst3_rule, NoStepOnEachBranchKeepsStateAndForce)
{
    struct Case { const char* what; int32_t s, dir; double x, f; };
    const Case cases[] = {
        {"first branch", 0, 0, 0.005, 10.0},
        {"virgin second branch", 1, 0, 0.03, 28.0},
        {"third branch", 2, 1, 0.05, 32.4},
        {"negative third branch", 2, -1, -0.05, -32.4},
        {"k2 slope after the third branch", 1, 1, 0.03, 28.0},
        {"slipping", 3, 1, -0.08, -8.0},
        {"inside the band", 4, 1, -0.065, -2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double x = c.x, f = c.f;
        int32_t dir = c.dir;
        EXPECT_EQ(hyst3_rule(VecR(dans, 6), 0.0, c.s, dir, x, f), c.s);
        EXPECT_EQ(dir, c.dir);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(f, c.f);
    }
}

TEST(hyst3_rule, InitialTangentTimesASmallIncrement)
{
    for (const double d : {2e-6, -1e-6}) {
        double x = 0.0, f = 0.0;
        int32_t dir = 0;
        EXPECT_EQ(hyst3_rule(VecR(dans, 6), d, 0, dir, x, f), 0);
        EXPECT_NEAR_REL(f, 2000.0 * d);
    }
}

TEST(hyst3_rule, FlatOrFallingSecondBranchEndsWithAFiniteForce)
{
    // F2 = F1 (refused at the card): xs taken at minus infinity, slipping with k2 = 0 stays.
    // F2 < F1 would send V and the first branch back and forth: the event cap ends it.
    struct Case { const char* what; double r[6]; int32_t s, dir; double x, f, d; };
    const Case cases[] = {
        {"flat: unloading from the third branch", {0.01, 20.0, 0.04, 20.0, 40.0, 8.0}, 2, 1, 0.05,
         20.4, -0.2},
        {"flat: slipping reversed", {0.01, 20.0, 0.04, 20.0, 40.0, 8.0}, 3, 1, -0.1, -8.0, 0.01},
        {"falling second branch", {0.01, 20.0, 0.04, 10.0, 40.0, 8.0}, 1, 0, 0.02, 16.0, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double r[6];
        for (int32_t i = 0; i < 6; ++i) r[i] = c.r[i];
        double x = c.x, f = c.f;
        int32_t dir = c.dir;
        hyst3_rule(VecR(r, 6), c.d, c.s, dir, x, f);
        EXPECT_TRUE(std::isfinite(f));
        EXPECT_TRUE(std::isfinite(x));
    }
}

}  // namespace
}  // namespace vyx
