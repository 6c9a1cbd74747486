// Tests of sprlaw, sprlaw_restartable, bilhys and hysbig, the laws of the take springs.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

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
        // No step on each branch. Elastic beyond +-dy goes onto its yield line (du >= 0,
        // du <= 0 resp.); every other branch stays with its force and tangent.
        {"elastic, no step", 1, 0.05, 5.0, {0.0, 1, 5.0, k}},
        {"elastic beyond dy, no step: onto line+", 1, 0.15, -2.0, {0.0, 2, fy + 0.05 * k2, k2}},
        {"elastic below -dy, no step: onto line-", 1, -0.15, 2.0, {0.0, 4, -fy - 0.05 * k2, k2}},
        {"positive yield, no step", 2, 0.2, fyp + 0.2 * k2, {0.0, 2, fyp + 0.2 * k2, k2}},
        {"unloading from positive yield, no step", 3, 0.2, 5.0, {0.0, 3, 5.0, k}},
        {"negative yield, no step", 4, -0.2, -fyp - 0.2 * k2, {0.0, 4, -fyp - 0.2 * k2, k2}},
        {"unloading from negative yield, no step", 5, -0.2, -5.0, {0.0, 5, -5.0, k}},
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

// One row of sprlaw's transition table, from a stored state and history entry (entry 4 of
// sprhis; alpha = 0.5). Every entry starts with the peaks (0.4, 12) and (-0.4, -12), so
// that the degraded unloading slopes are kp = kn = k |0.1/0.4|^0.5 = 50; set adds the
// words of the row's state.
struct LawRow {
    const char* what;
    int32_t s; double u, f, du;                       // stored state and the step
    std::function<void(Sprhis&, int32_t)> set;        // history words of the state
    int32_t s_out; double f_out, kt_out;
    std::function<void(const Sprhis&, int32_t)> check;   // words the step writes
};

void run_rows(const std::vector<LawRow>& rows)
{
    for (const LawRow& c : rows) {
        SCOPED_TRACE(c.what);
        reset_sprhis();
        const int32_t h = 3;   // entry 4
        sprhis.hsumax[h] = 0.4;
        sprhis.hsumin[h] = -0.4;
        sprhis.hsfmax[h] = 12.0;
        sprhis.hsfmin[h] = -12.0;
        if (c.set) c.set(sprhis, h);
        double kt = 33.0, u = c.u, f = c.f;   // 33: the tangent handed in
        int32_t s = c.s;
        sprlaw(fy, dy, 0.0, 0.0, 0.5, c.du, kt, u, f, s, 4);
        EXPECT_EQ(s, c.s_out);
        EXPECT_NEAR(f, c.f_out, 1e-12);
        EXPECT_NEAR_REL(kt, c.kt_out, 1e-12);
        EXPECT_EQ(u, c.u + c.du);
        if (c.check) c.check(sprhis, h);
    }
}

// line+ and line- at u: Fy' + k2 u and k2 u - Fy'.
double line_pos(double u) { return fyp + k2 * u; }
double line_neg(double u) { return k2 * u - fyp; }

TEST(sprlaw, TransitionsFromTheYieldLinesAndTheUnloadingStates)
{
    const std::vector<LawRow> rows = {
        {"2, loading on", 2, 0.4, line_pos(0.4), 0.1, nullptr, 2, line_pos(0.4) + 0.1 * k2, k2,
         nullptr},
        // Unloading with kp = 50 from the running maximum 0.4.
        {"2, unloading", 2, 0.4, line_pos(0.4), -0.1, nullptr, 3, line_pos(0.4) - 5.0, 50.0,
         [](const Sprhis& s, int32_t h) { EXPECT_EQ(s.hsk3[h], 50.0); }},
        {"3, unloading on", 3, 0.3, 5.0, -0.05, [](Sprhis& s, int32_t h) { s.hsk3[h] = 40.0; },
         3, 3.0, 40.0, nullptr},
        {"3, reloading back onto line+", 3, 0.3, 5.0, 0.2,
         [](Sprhis& s, int32_t h) { s.hsk3[h] = 40.0; }, 2, line_pos(0.5), k2, nullptr},
        // Through zero force from u0 = 0.3 - 5/40 = 0.175 towards (-0.4, -12): 12/0.575.
        {"3, through zero force", 3, 0.3, 5.0, -0.2,
         [](Sprhis& s, int32_t h) { s.hsk3[h] = 40.0; }, 4, (0.1 - 0.175) * 12.0 / 0.575,
         12.0 / 0.575, [](const Sprhis& s, int32_t h) { EXPECT_NEAR_REL(s.hsk4[h], 12.0 / 0.575, 1e-14); }},
        {"4, on towards the negative peak", 4, -0.1, -2.0, -0.1,
         [](Sprhis& s, int32_t h) { s.hsk4[h] = 20.0; }, 4, -4.0, 20.0, nullptr},
        {"4, onto line-", 4, -0.1, -2.0, -0.5, [](Sprhis& s, int32_t h) { s.hsk4[h] = 20.0; }, 5,
         line_neg(-0.6), k2, nullptr},
        // Inner unloading with kn = 50; the return branch is the one of state 4.
        {"4, inner unloading", 4, -0.1, -2.0, 0.02, [](Sprhis& s, int32_t h) { s.hsk4[h] = 20.0; },
         8, -1.0, 50.0, [](const Sprhis& s, int32_t h) {
             EXPECT_EQ(s.hsk8[h], 50.0);
             EXPECT_EQ(s.hsk8r[h], 20.0);
             EXPECT_EQ(s.hsr8[h], 4);
             EXPECT_EQ(s.hsf8[h], -2.0);
             EXPECT_EQ(s.hsu8[h], -0.1);
         }},
        {"4, no step: tangent as handed in", 4, -0.1, -2.0, 0.0,
         [](Sprhis& s, int32_t h) { s.hsk4[h] = 20.0; }, 4, -2.0, 33.0, nullptr},
        {"5, loading on", 5, -0.4, -10.0, -0.1, nullptr, 5, -10.0 - 0.1 * k2, k2, nullptr},
        {"5, unloading", 5, -0.4, -10.0, 0.1, nullptr, 6, -5.0, 50.0,
         [](const Sprhis& s, int32_t h) { EXPECT_EQ(s.hsk6[h], 50.0); }},
        // Through zero force from u0 = -0.4 + 10/50 = -0.2 towards (0.4, 12): 12/0.6 = 20.
        {"5, through zero force", 5, -0.4, -10.0, 0.3, nullptr, 7, 2.0, 20.0,
         [](const Sprhis& s, int32_t h) { EXPECT_NEAR(s.hsk7[h], 20.0, 1e-13); }},
        {"6, loading back", 6, -0.3, -6.0, -0.05, [](Sprhis& s, int32_t h) { s.hsk6[h] = 40.0; },
         6, -8.0, 40.0, nullptr},
        {"6, back onto line-", 6, -0.3, -6.0, -0.2, [](Sprhis& s, int32_t h) { s.hsk6[h] = 40.0; },
         5, line_neg(-0.5), k2, nullptr},
        {"6, unloading on", 6, -0.3, -6.0, 0.1, [](Sprhis& s, int32_t h) { s.hsk6[h] = 40.0; }, 6,
         -2.0, 40.0, nullptr},
        // From u0 = -0.3 + 6/40 = -0.15 towards (0.4, 12): 12/0.55.
        {"6, through zero force", 6, -0.3, -6.0, 0.2, [](Sprhis& s, int32_t h) { s.hsk6[h] = 40.0; },
         7, 0.05 * 12.0 / 0.55, 12.0 / 0.55, nullptr},
        {"6, no step: tangent as handed in", 6, -0.3, -6.0, 0.0,
         [](Sprhis& s, int32_t h) { s.hsk6[h] = 40.0; }, 6, -6.0, 33.0, nullptr},
        // No step on a yield line is no loading: it leaves the line with the degraded slope
        // (du <= 0 from line+, du >= 0 from line-); on the unloading line 3 it stays.
        {"2, no step: onto the unloading line", 2, 0.4, line_pos(0.4), 0.0, nullptr, 3,
         line_pos(0.4), 50.0, [](const Sprhis& s, int32_t h) { EXPECT_EQ(s.hsk3[h], 50.0); }},
        {"3, no step", 3, 0.3, 5.0, 0.0, [](Sprhis& s, int32_t h) { s.hsk3[h] = 40.0; }, 3, 5.0,
         40.0, nullptr},
        {"5, no step: onto the unloading line", 5, -0.4, -10.0, 0.0, nullptr, 6, -10.0, 50.0,
         [](const Sprhis& s, int32_t h) { EXPECT_EQ(s.hsk6[h], 50.0); }},
    };
    run_rows(rows);
}

TEST(sprlaw, TransitionsOfTheReloadingAndInnerStates)
{
    auto set7 = [](Sprhis& s, int32_t h) { s.hsk7[h] = 20.0; };
    auto set8 = [](Sprhis& s, int32_t h) {
        s.hsk8[h] = 50.0; s.hsk8r[h] = 25.0; s.hsf8[h] = -8.0; s.hsu8[h] = -0.2; s.hsr8[h] = 4;
    };
    auto set10 = [](Sprhis& s, int32_t h) {
        s.hsk10[h] = 50.0; s.hsk10r[h] = 20.0; s.hsf10[h] = 6.0; s.hsu10[h] = 0.1; s.hsr10[h] = 7;
    };
    // Dyadic rows whose return line meets the inner line exactly at the end of the step.
    auto set8x = [](Sprhis& s, int32_t h) {
        s.hsk8[h] = 32.0; s.hsk8r[h] = 16.0; s.hsf8[h] = -8.0; s.hsu8[h] = -0.25; s.hsr8[h] = 11;
    };
    auto set10x = [](Sprhis& s, int32_t h) {
        s.hsk10[h] = 32.0; s.hsk10r[h] = 16.0; s.hsf10[h] = 8.0; s.hsu10[h] = 0.25; s.hsr10[h] = 9;
    };
    const std::vector<LawRow> rows = {
        {"7, on towards the positive peak", 7, 0.1, 6.0, 0.1, set7, 7, 8.0, 20.0, nullptr},
        {"7, onto line+", 7, 0.1, 6.0, 0.3, set7, 2, line_pos(0.4), k2, nullptr},
        {"7, inner unloading", 7, 0.1, 6.0, -0.02, set7, 10, 5.0, 50.0,
         [](const Sprhis& s, int32_t h) {
             EXPECT_EQ(s.hsk10[h], 50.0);
             EXPECT_EQ(s.hsk10r[h], 20.0);
             EXPECT_EQ(s.hsr10[h], 7);
             EXPECT_EQ(s.hsf10[h], 6.0);
             EXPECT_EQ(s.hsu10[h], 0.1);
         }},
        // Through zero force from u0 = 0.1 - 6/50 = -0.02 towards (-0.4, -12): 12/0.38.
        {"7, inner unloading through zero force", 7, 0.1, 6.0, -0.2, set7, 11,
         (-0.1 + 0.02) * 12.0 / 0.38, 12.0 / 0.38,
         [](const Sprhis& s, int32_t h) { EXPECT_NEAR_REL(s.hsk11[h], 12.0 / 0.38, 1e-14); }},
        {"7, no step: inner unloading", 7, 0.1, 6.0, 0.0, set7, 10, 6.0, 50.0, nullptr},
        {"8, on", 8, -0.18, -7.0, -0.01, set8, 8, -7.5, 50.0, nullptr},
        // back = (-0.22 + 0.2) 25 - 8 = -8.5 lies above F + du 50 = -9.
        {"8, back onto the branch of state 4", 8, -0.18, -7.0, -0.04, set8, 4, -8.5, 25.0, nullptr},
        {"8, inner line meets the return line", 8, -0.21875, -7.0, -0.03125, set8x, 8, -8.0, 32.0,
         nullptr},
        {"8, unloading on", 8, -0.18, -7.0, 0.1, set8, 8, -2.0, 50.0, nullptr},
        // From u0 = -0.18 + 7/50 = -0.04 towards (0.4, 12): 12/0.44.
        {"8, through zero force", 8, -0.18, -7.0, 0.2, set8, 9, 0.06 * 12.0 / 0.44, 12.0 / 0.44,
         [](const Sprhis& s, int32_t h) { EXPECT_NEAR_REL(s.hsk9[h], 12.0 / 0.44, 1e-14); }},
        {"8, no step: tangent as handed in", 8, -0.18, -7.0, 0.0, set8, 8, -7.0, 33.0, nullptr},
        {"9, on", 9, 0.0, 2.0, 0.1, [](Sprhis& s, int32_t h) { s.hsk9[h] = 20.0; }, 9, 4.0, 20.0,
         nullptr},
        {"9, onto line+", 9, 0.0, 2.0, 0.5, [](Sprhis& s, int32_t h) { s.hsk9[h] = 20.0; }, 2,
         line_pos(0.5), k2, nullptr},
        {"9, inner unloading returns to 9", 9, 0.0, 2.0, -0.02,
         [](Sprhis& s, int32_t h) { s.hsk9[h] = 20.0; }, 10, 1.0, 50.0,
         [](const Sprhis& s, int32_t h) {
             EXPECT_EQ(s.hsk10r[h], 20.0);
             EXPECT_EQ(s.hsr10[h], 9);
             EXPECT_EQ(s.hsf10[h], 2.0);
             EXPECT_EQ(s.hsu10[h], 0.0);
         }},
        {"9, no step: tangent as handed in", 9, 0.0, 2.0, 0.0,
         [](Sprhis& s, int32_t h) { s.hsk9[h] = 20.0; }, 9, 2.0, 33.0, nullptr},
        {"10, unloading on", 10, 0.08, 5.0, -0.02, set10, 10, 4.0, 50.0, nullptr},
        // back = (0.08 - 0.1) 20 + 6 = 5.6 is not below F = 5: it stays on the inner line.
        {"10, no step", 10, 0.08, 5.0, 0.0, set10, 10, 5.0, 50.0, nullptr},
        // From u0 = 0.08 - 5/50 = -0.02 towards (-0.4, -12): 12/0.38.
        {"10, through zero force", 10, 0.08, 5.0, -0.2, set10, 11, (-0.12 + 0.02) * 12.0 / 0.38,
         12.0 / 0.38, nullptr},
        // back = (0.09 - 0.1) 20 + 6 = 5.8 above F + du 50 = 5.5: on the inner line.
        {"10, reloading below the return line", 10, 0.08, 5.0, 0.01, set10, 10, 5.5, 50.0, nullptr},
        // back = (0.13 - 0.1) 20 + 6 = 6.6 below 7.5: back onto the branch of state 7.
        {"10, back onto the branch of state 7", 10, 0.08, 5.0, 0.05, set10, 7, 6.6, 20.0, nullptr},
        {"10, inner line meets the return line", 10, 0.21875, 7.0, 0.03125, set10x, 10, 8.0, 32.0,
         nullptr},
        {"11, on", 11, -0.1, -3.0, -0.04, [](Sprhis& s, int32_t h) { s.hsk11[h] = 25.0; }, 11, -4.0,
         25.0, nullptr},
        {"11, onto line-", 11, -0.1, -3.0, -0.5, [](Sprhis& s, int32_t h) { s.hsk11[h] = 25.0; }, 5,
         line_neg(-0.6), k2, nullptr},
        {"11, inner unloading returns to 11", 11, -0.1, -3.0, 0.02,
         [](Sprhis& s, int32_t h) { s.hsk11[h] = 25.0; }, 8, -2.0, 50.0,
         [](const Sprhis& s, int32_t h) {
             EXPECT_EQ(s.hsk8r[h], 25.0);
             EXPECT_EQ(s.hsr8[h], 11);
             EXPECT_EQ(s.hsf8[h], -3.0);
             EXPECT_EQ(s.hsu8[h], -0.1);
         }},
        // Inner unloading that ends at zero force: from state 11 it reloads towards (0.4, 12)
        // from u0 = -0.1 + 1/50 = -0.08 (12/0.48 = 25), from state 4 it stays on the inner line.
        {"11, inner unloading to zero force", 11, -0.1, -1.0, 0.02,
         [](Sprhis& s, int32_t h) { s.hsk11[h] = 30.0; }, 9, 0.0, 25.0, nullptr},
        {"4, inner unloading to zero force", 4, -0.1, -1.0, 0.02,
         [](Sprhis& s, int32_t h) { s.hsk4[h] = 20.0; }, 8, 0.0, 50.0, nullptr},
        {"11, no step: inner unloading", 11, -0.1, -3.0, 0.0,
         [](Sprhis& s, int32_t h) { s.hsk11[h] = 30.0; }, 8, -3.0, 50.0, nullptr},
    };
    run_rows(rows);
}

// The tangent sprk2 takes at a stored point: sprlaw with a step of zero from the slope of
// the stored branch in entry n, on copies; the entry is left as it was.
double zero_step_tangent(double fy_, double dy_, double alpha, double u, double f, int32_t s,
                         int32_t n)
{
    const SprhisEntry kept = save_sprhis(n);
    double kt = sprlaw_slope(s, n);
    sprlaw(fy_, dy_, 0.0, 0.0, alpha, 0.0, kt, u, f, s, n);
    restore_sprhis(n, kept);
    return kt;
}

TEST(sprlaw_restartable, StatesWhoseTangentThePointFixes)
{
    // A zero step from an empty entry and from one that some history left (slopes 37,
    // extremes +-3) give the same tangent: k or k2 from u alone in states 0, 1 and outside
    // 0..11; k2 onto the line from state 3 above the positive yield line, for any alpha.
    struct Case { const char* what; double alpha; int32_t s; double u, f, kt; };
    const Case cases[] = {
        {"0 within dy", 0.5, 0, 0.05, 5.0, k},
        {"1 within dy", 0.5, 1, -0.08, -8.0, k},
        {"1 past -dy", 0.5, 1, -0.3, -10.0, k2},
        {"12 within dy", 0.5, 12, 0.02, 1.0, k},
        {"-1 past dy", 0.5, -1, 0.2, 10.0, k2},
        {"3 above the line, alpha 0.5", 0.5, 3, 0.3, line_pos(0.3) + 1e-9, k2},
        {"3 above the line, alpha -0.4", -0.4000000059604645, 3, 5.0, 20.0, k2},
        {"3 above the line, alpha 2", 2.0, 3, 0.3, 20.0, k2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(sprlaw_restartable(fy, dy, c.u, c.f, c.s));
        reset_sprhis();
        EXPECT_EQ(zero_step_tangent(fy, dy, c.alpha, c.u, c.f, c.s, 6), c.kt);
        Sprhis& h = sprhis;
        h.hsumax[5] = 3.0; h.hsumin[5] = -3.0; h.hsfmax[5] = 11.0; h.hsfmin[5] = -11.0;
        h.hsk3[5] = h.hsk4[5] = h.hsk6[5] = h.hsk7[5] = 37.0;
        EXPECT_EQ(zero_step_tangent(fy, dy, c.alpha, c.u, c.f, c.s, 6), c.kt);
    }
}

TEST(sprlaw_restartable, StatesWhoseTangentThePointDoesNotFix)
{
    struct Case { int32_t s; double u, f; };
    const Case cases[] = {
        // The degraded unloading slope: states 2, 3 (on or below the line), 5 and 6.
        {2, 0.4, line_pos(0.4)}, {3, 0.3, 4.0}, {3, 0.3, line_pos(0.3)}, {3, 0.2, -1.0},
        {5, -0.4, line_neg(-0.4)}, {6, -0.3, -4.0}, {6, -0.3, line_neg(-0.3) - 1.0},
        // Reloading towards a peak, and the inner states.
        {2, 0.4, 0.0}, {5, -0.4, 1.0}, {4, -0.1, -2.0}, {7, 0.1, 6.0}, {8, -0.18, -7.0},
        {9, 0.0, 2.0}, {10, 0.08, 5.0}, {11, -0.1, -3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.s << " u " << c.u << " f " << c.f);
        EXPECT_FALSE(sprlaw_restartable(fy, dy, c.u, c.f, c.s));
    }
}

// Drives sprlaw from rest by the steps du (entry 1); returns the final state in u, f, s.
void drive(double fy_, double dy_, double alpha, const std::vector<double>& steps, double& u,
           double& f, int32_t& s)
{
    reset_sprhis();
    double kt = 0.0;
    u = f = 0.0;
    s = 0;
    for (const double du : steps) sprlaw(fy_, dy_, 0.0, 0.0, alpha, du, kt, u, f, s, 1);
}

// Fy = 50, dy = 1, alpha = 0.5: two histories end at the same point (u, f) = (1.2041888,
// 48.60803) in state 3 with different unloading slopes. A: up to the yield line at x*
// and down to u: the slope 50 |1/x*|^0.5 = 44.99 of x*, the one extreme that (u, f)
// admits as reversal point. B: a reloading step overshoots the positive yield line to
// 1.9506, the line aimed back at that peak meets the yield line at 1.243 before it, and the
// unloading from there takes 50 |1/1.9506|^0.5 = 35.80. The point is refused, and so is
// B's point on the yield line before the reversal (state 2), whose zero step takes 35.80
// where a spring first loaded to it takes 50 |1/1.2430738|^0.5.
TEST(sprlaw_restartable, OnePointLeavesTheUnloadingSlopeOpen)
{
    const double fy_ = 50.0, dy_ = 1.0, alpha = 0.5, ub = 1.2041888;
    const std::vector<double> b = {-2.0, 3.9506, -0.001, -2.9496, 1.5, 0.7430738, ub - 1.2430738};
    double u = 0.0, f = 0.0;
    int32_t s = 0;
    drive(fy_, dy_, alpha, b, u, f, s);
    ASSERT_EQ(s, 3);
    EXPECT_NEAR(u, ub, 1e-12);
    EXPECT_NEAR(f, 48.60803, 1e-5);
    const double fb = f, kb = zero_step_tangent(fy_, dy_, alpha, u, f, s, 1);
    EXPECT_NEAR(kb, 50.0 / std::sqrt(1.9506), 1e-9);
    // A: x* by bisection so that the unloading from x* passes through (ub, fb).
    auto a_force = [&](double x) {
        double ua = 0.0, fa = 0.0;
        int32_t sa = 0;
        drive(fy_, dy_, alpha, {x, ub - x}, ua, fa, sa);
        return fa;
    };
    double lo = ub, hi = 2.0;   // a_force falls as x rises
    for (int32_t i = 0; i < 100; ++i) (a_force(0.5 * (lo + hi)) > fb ? lo : hi) = 0.5 * (lo + hi);
    const double xa = 0.5 * (lo + hi);
    drive(fy_, dy_, alpha, {xa, ub - xa}, u, f, s);
    ASSERT_EQ(s, 3);
    EXPECT_NEAR(u, ub, 1e-12);
    EXPECT_NEAR(f, fb, 1e-9);
    const double ka = zero_step_tangent(fy_, dy_, alpha, u, f, s, 1);
    EXPECT_NEAR(ka, 50.0 / std::sqrt(xa), 1e-9);
    EXPECT_NEAR(ka, 44.99, 0.005);
    EXPECT_GT(ka - kb, 9.0);
    EXPECT_FALSE(sprlaw_restartable(fy_, dy_, ub, fb, 3));
    EXPECT_FALSE(sprlaw_restartable(fy_, dy_, ub, 48.608044, 3));   // as the point was reported
    // State 2 on B's path at 1.2430738, and the same point reached by loading alone.
    drive(fy_, dy_, alpha, std::vector<double>(b.begin(), b.end() - 1), u, f, s);
    ASSERT_EQ(s, 2);
    EXPECT_NEAR(zero_step_tangent(fy_, dy_, alpha, u, f, s, 1), kb, 1e-12);
    drive(fy_, dy_, alpha, {1.2430738}, u, f, s);
    ASSERT_EQ(s, 2);
    EXPECT_NEAR(zero_step_tangent(fy_, dy_, alpha, u, f, s, 1), 50.0 / std::sqrt(1.2430738), 1e-9);
    EXPECT_FALSE(sprlaw_restartable(fy_, dy_, u, f, 2));
}

// Random paths of steps +-0.2 dy (Fy = 50, dy = 1; the direction turns with probability
// 0.3) and, for alpha = 2, steps of +-40 dy that take the unloading slope below k2, so that
// state 3 lies above its yield line. At every point of every path where the spring may
// restart from its stored (u, f, state), the tangent of a zero step from an empty entry is
// the one its history gives, to the bit; no point of states 2, 5 and 6 restarts, and of
// state 3 only those above the line.
TEST(sprlaw_restartable, RandomPathsGiveBackTheTangentOfTheirHistory)
{
    const double fy_ = 50.0, dy_ = 1.0, k2_ = 9.999999747378752e-06 * 50.0, fyp_ = fy_ - k2_;
    struct Case { double alpha, step; };
    for (const Case c : {Case{0.3, 0.2}, Case{0.5, 0.2}, Case{1.5, 0.2}, Case{-0.4000000059604645, 0.2},
                         Case{2.0, 40.0}}) {
        SCOPED_TRACE(testing::Message() << "alpha " << c.alpha << " step " << c.step);
        std::mt19937_64 rng(20261215);
        int32_t taken[12] = {}, seen[12] = {}, wrong = 0, above = 0;
        for (int32_t path = 0; path < 40; ++path) {
            reset_sprhis();
            double u = 0.0, f = 0.0, kt = 0.0;
            int32_t s = 0, dir = 1;
            for (int32_t i = 0; i < 300; ++i) {
                if (rng() % 10 < 3) dir = -dir;
                sprlaw(fy_, dy_, 0.0, 0.0, c.alpha, dir * c.step * dy_, kt, u, f, s, 1);
                ++seen[s];
                if (s == 3 && fyp_ + k2_ * u < f) ++above;
                if (!sprlaw_restartable(fy_, dy_, u, f, s)) continue;
                ++taken[s];
                restore_sprhis(2, SprhisEntry {});
                if (zero_step_tangent(fy_, dy_, c.alpha, u, f, s, 2) !=
                    zero_step_tangent(fy_, dy_, c.alpha, u, f, s, 1))
                    ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
        for (const int32_t st : {2, 3, 5, 6}) EXPECT_GT(seen[st], 0) << st;
        EXPECT_EQ(taken[2] + taken[5] + taken[6], 0);
        EXPECT_EQ(taken[3], above);
        // The first steps within dy are elastic (state 1); steps of 40 dy pass it at once.
        EXPECT_GT(c.step < 1.0 ? taken[1] : above, 0);
    }
}

TEST(sprlaw_slope, SlopeOfTheStoredBranch)
{
    reset_sprhis();
    const int32_t h = 8;
    sprhis.hsk3[h] = 3.0; sprhis.hsk4[h] = 4.0; sprhis.hsk6[h] = 6.0; sprhis.hsk7[h] = 7.0;
    sprhis.hsk8[h] = 8.0; sprhis.hsk9[h] = 9.0; sprhis.hsk10[h] = 10.0; sprhis.hsk11[h] = 11.0;
    for (int32_t s = -1; s <= 12; ++s) {
        const bool kept = s == 3 || s == 4 || (s >= 6 && s <= 11);
        EXPECT_EQ(sprlaw_slope(s, h + 1), kept ? double(s) : 0.0) << s;
    }
}

// hysbig: P1 = (0.25, 30), P2 = (0.75, 42), N1 = (-0.25, -30), N2 = (-1, -36) (dyadic
// displacements: every sum below is exact): k0 = 60/0.5 = 120, kp = 12/0.5 = 24,
// km = -6/-0.75 = 8.
struct Hysbig {
    double fp1 = 30.0, dp1 = 0.25, fp2 = 42.0, dp2 = 0.75;
    double fn1 = -30.0, dn1 = -0.25, fn2 = -36.0, dn2 = -1.0;
    void step(double du, double& kt, double& u, double& f, int32_t& s, int32_t n) const
    {
        hysbig(fp1, dp1, fp2, dp2, fn1, dn1, fn2, dn2, 0.0, 0.0, 0.0, 0.0, du, kt, u, f, s, n);
    }
};

TEST(hysbig, HistoryAgainstTheThreeLines)
{
    reset_sprhis();
    const Hysbig h;
    struct Case { const char* what; double du; int32_t s; double u, f, kt; };
    const Case cases[] = {
        {"first call: k0 du", 0.125, 1, 0.125, 15.0, 120.0},
        {"beyond P1: on the line P1-P2", 0.375, 2, 0.5, 36.0, 24.0},
        // Back inside N1..P1 the step is incremental: 36 + 120 (-0.375).
        {"back inside: F + k0 du", -0.375, 1, 0.125, -9.0, 120.0},
        {"below N1: on the line N1-N2", -0.625, 4, -0.5, -32.0, 8.0},
        {"exactly at N1: force, state and tangent stay", 0.25, 4, -0.25, -32.0, 8.0},
    };
    double kt = 0.0, u = 0.0, f = 0.0;
    int32_t s = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.step(c.du, kt, u, f, s, 5);
        EXPECT_EQ(s, c.s);
        EXPECT_EQ(u, c.u);
        EXPECT_NEAR(f, c.f, 1e-13);
        EXPECT_EQ(kt, c.kt);
    }
    // Largest and smallest displacement reached, force before each step.
    EXPECT_EQ(sprhis.hsumax[4], 0.5);
    EXPECT_EQ(sprhis.hsumin[4], -0.5);
    EXPECT_EQ(sprhis.hsfmax[4], 36.0);
    EXPECT_EQ(sprhis.hsfmin[4], -32.0);
}

TEST(hysbig, FirstCallSeedsTheExtremesAndZeroStepKeepsTheForce)
{
    reset_sprhis();
    const Hysbig h;
    double kt = 0.0, u = 0.0, f = 0.0;
    int32_t s = 0;
    // First call exactly at N1: nothing but the tangent k0 and the extremes.
    u = -0.25;
    h.step(0.0, kt, u, f, s, 2);
    EXPECT_EQ(kt, 120.0);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(sprhis.hsumax[1], -0.25);
    EXPECT_EQ(sprhis.hsumin[1], -0.25);
    EXPECT_EQ(sprhis.hsfmax[1], 0.0);
    EXPECT_EQ(sprhis.hsfmin[1], 0.0);
    // du = 0 inside N1..P1 keeps F and stores x.
    s = 1;
    u = 0.125;
    f = 15.0;
    h.step(0.0, kt, u, f, s, 2);
    EXPECT_EQ(f, 15.0);
    EXPECT_EQ(u, 0.125);
    EXPECT_EQ(s, 1);
    // Initial tangent times a small increment.
    s = 0;
    u = f = 0.0;
    h.step(1e-6, kt, u, f, s, 3);
    EXPECT_NEAR_REL(f, 120.0 * 1e-6);
}

TEST(hysbig, NegativeTangentWritesItsLineAndGoesOnWithStandardInputClosed)
{
    // A falling branch beyond P1 (P2 = (0.75, 24): kp = -12). The child closes standard
    // input and sends the screen to a file; a pause for the operator would end it by the
    // alarm instead of its exit status 0.
    test::TempDir dir;
    const std::string out = dir.file("screen.txt");
    std::fflush(stdout);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(0);
        std::FILE* fp = std::freopen(out.c_str(), "w", stdout);
        if (fp == nullptr) _exit(3);
        alarm(20);
        reset_sprhis();
        Hysbig h;
        h.fp2 = 24.0;
        double kt = 0.0, u = 0.125, f = 15.0;
        int32_t s = 1;
        h.step(0.375, kt, u, f, s, 1);
        std::fflush(stdout);
        _exit(kt == -12.0 && s == 2 && f == 30.0 - 12.0 * 0.25 ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // "ループ番号= " in Shift-JIS, i4, 5 blanks, "k = ", e14.3.
    const std::string want = "\x83\x8b\x81\x5b\x83\x76\x94\xd4\x8d\x86\x3d\x20"
                             "   2     k =     -0.120E+02\n";
    EXPECT_EQ(test::read_file(out), want);
}

}  // namespace
}  // namespace vyx
