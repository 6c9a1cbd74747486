// Tests of sprlaw and bilhys, the laws of the take springs.
#include <gtest/gtest.h>

#include <cmath>

#include "common/sprhis.hpp"
#include "materials/spring_laws/spring_laws.hpp"
#include "materials/spring_laws/law_test_util.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

// Fy = 10, dy = 0.1: k = 100, k2 = 1e-5 (single) k, yield lines +-(Fy - k2 dy) + k2 u.
constexpr double fy = 10.0, dy = 0.1, k = 100.0, k2 = 9.999999747378752e-06 * k;
constexpr double fyp = fy - k2 * dy;

struct Step { double du; int32_t state; double f, kt; };

TEST(bilhys, TransitionsAgainstHandValues)
{
    struct Case { const char* what; int32_t s; double u, f; Step out; };
    const Case cases[] = {
        {"first call elastic", 0, 0.0, 0.0, {0.05, 1, 5.0, k}},
        {"first call beyond dy", 0, 0.0, 0.0, {0.2, 2, fy + 0.1 * k2, k2}},
        {"first call below -dy: mirror image", 0, 0.0, 0.0, {-0.2, 4, -fy - 0.1 * k2, k2}},
        {"positive yield, on", 2, 0.2, fyp + 0.2 * k2, {0.1, 2, fyp + 0.3 * k2, k2}},
        {"positive yield, reversal", 2, 0.2, fyp + 0.2 * k2, {-0.01, 3, fyp + 0.2 * k2 - 1.0, k}},
        {"unloading, onto the negative line", 3, 0.2, 5.0, {-0.3, 4, k2 * -0.1 - fyp, k2}},
        {"unloading, back onto the positive line", 3, 0.2, 5.0, {0.1, 2, fyp + 0.3 * k2, k2}},
        {"negative yield, reversal", 4, -0.2, -fyp - 0.2 * k2, {0.01, 5, -fyp - 0.2 * k2 + 1.0, k}},
        {"elastic past -dy while loading: stays elastic", 1, 0.05, 5.0, {-0.2, 4, (dy - 0.15) * k2 - fy, k2}},
        {"elastic, dy passed against du", 1, 0.15, -2.0, {-0.01, 1, -3.0, k}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double kt = -1.0, u = c.u, f = c.f;
        int32_t s = c.s;
        bilhys(fy, dy, 0.0, 0.0, 0.0, c.out.du, kt, u, f, s);
        EXPECT_EQ(s, c.out.state);
        EXPECT_NEAR(f, c.out.f, 1e-12);
        EXPECT_NEAR_REL(kt, c.out.kt);
        EXPECT_NEAR(u, c.u + c.out.du, 1e-15);
    }
}

TEST(sprlaw, FirstCallSeedsTheExtremesAndTakesTheElasticSlope)
{
    reset_sprhis();
    struct Case { double du; int32_t state; double f, kt; };
    for (const Case c : {Case{0.05, 1, 5.0, k}, Case{0.0, 1, 0.0, k}, Case{0.2, 2, fyp + 0.2 * k2, k2},
                         Case{-0.2, 5, -0.2 * k2 - fyp, k2}}) {
        SCOPED_TRACE(testing::Message() << "du=" << c.du);
        double kt = -1.0, u = 0.0, f = 0.0;
        int32_t s = 0;
        sprlaw(fy, dy, 0.0, 0.0, 0.5, c.du, kt, u, f, s, 7);
        EXPECT_EQ(s, c.state);
        EXPECT_NEAR(f, c.f, 1e-12);
        EXPECT_NEAR_REL(kt, c.kt);
        EXPECT_EQ(sprhis.hsumax[6], 0.0);
        EXPECT_EQ(sprhis.hsfmin[6], 0.0);
    }
}

TEST(sprlaw, YieldUnloadAndReloadTowardsThePeaks)
{
    reset_sprhis();
    const double alpha = 0.5;
    double kt = 0.0, u = 0.0, f = 0.0;
    int32_t s = 0;
    // 1. Onto the positive yield line.
    sprlaw(fy, dy, 0.0, 0.0, alpha, 0.2, kt, u, f, s, 3);
    ASSERT_EQ(s, 2);
    const double f1 = fyp + 0.2 * k2;
    // 2. Unloading: hsumax = 0.2, kp = k |0.1/0.2|^0.5.
    const double kp = k * std::sqrt(0.5);
    sprlaw(fy, dy, 0.0, 0.0, alpha, -0.05, kt, u, f, s, 3);
    EXPECT_EQ(s, 3);
    EXPECT_NEAR_REL(kt, kp);
    EXPECT_NEAR(f, f1 - 0.05 * kp, 1e-12);
    EXPECT_NEAR_REL(sprhis.hsk3[2], kp);
    // 3. Through zero force: reloading towards the negative peak (-dy, -Fy), from the
    //    zero-force point u0 = u - F/kp of the unloading line.
    const double f2 = f, u2 = u;
    sprlaw(fy, dy, 0.0, 0.0, alpha, -0.3, kt, u, f, s, 3);
    EXPECT_EQ(s, 4);
    const double u0 = u2 - f2 / kp, slope = fy / (u0 + dy);
    EXPECT_NEAR_REL(kt, slope);
    EXPECT_NEAR_REL(sprhis.hsk4[2], slope);
    EXPECT_NEAR(f, (u2 - 0.3 - u0) * slope, 1e-12);
    // 4. No step in state 4: nothing changes, the tangent stays as passed.
    const double f3 = f;
    kt = 1234.0;
    sprlaw(fy, dy, 0.0, 0.0, alpha, 0.0, kt, u, f, s, 3);
    EXPECT_EQ(s, 4);
    EXPECT_EQ(kt, 1234.0);
    EXPECT_EQ(f, f3);
    // 5. Inner unloading from state 4 (hsumin = -0.15 now): kn = k |0.1/0.15|^0.5.
    const double u3 = u;
    sprlaw(fy, dy, 0.0, 0.0, alpha, 0.01, kt, u, f, s, 3);
    const double kn = k * std::sqrt(dy / 0.15);
    EXPECT_EQ(s, 8);
    EXPECT_NEAR_REL(kt, kn);
    EXPECT_EQ(sprhis.hsr8[2], 4);
    EXPECT_NEAR(sprhis.hsu8[2], u3, 1e-15);
    EXPECT_NEAR(f, f3 + 0.01 * kn, 1e-12);
}

TEST(sprlaw, SpringOutsideTheHistoryRecordStops)
{
    double kt = 0.0, u = 0.0, f = 0.0;
    int32_t s = 0;
    const std::string text =
        test::stop_text([&] { sprlaw(fy, dy, 0.0, 0.0, 0.5, 0.0, kt, u, f, s, sprhis_size + 1); });
    EXPECT_NE(text.find("outside the history record"), std::string::npos) << text;
}

}  // namespace
}  // namespace vyx
