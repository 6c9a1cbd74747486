// Tests of sprlaw, bilhys and hysbig, the laws of the take springs.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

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
