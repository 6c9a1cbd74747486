// Tests of rbmodl, rbback, rbcnv2, rb_stress (rubber bearing) and of the bearing laws and
// helpers no phase calls: rbpoly, brgkg, rbhys2.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "materials/spring_laws/spring_laws.hpp"
#include "materials/spring_laws/law_test_util.hpp"
#include "support/bearing_backbone.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

constexpr double g_single = 9.800000190734863;

// Tangent of a bearing at rest (first call, du = 0).
double rest_tangent(int32_t kb, int32_t kg, int32_t kunit, double t, double a)
{
    double k = -1.0, d = 0.0, f0 = 0.0, dmax = 0.0, xa = 0.0, xb = 0.0;
    int32_t s = 0;
    rbmodl(kb, kg, kunit, t, a, 0.0, k, s, d, f0, dmax, xa, xb);
    EXPECT_EQ(s, 1);
    return k;
}

class RubberBearing : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(open_unit(runctl.lout, name(), FileStatus::unknown), 0); }
    void TearDown() override { close_unit(runctl.lout); }
    // The listing so far; the next lines go to a fresh file.
    std::string listing()
    {
        close_unit(runctl.lout);
        const std::string s = test::read_file(name());
        ++n;
        open_unit(runctl.lout, name(), FileStatus::unknown);
        return s;
    }
    std::string name() const { return dir.file("l" + std::to_string(n) + ".txt"); }
    test::TempDir dir;
    int n = 0;
};

TEST_F(RubberBearing, InitialStiffnessIsTheFirstModulusTimesAreaOverThickness)
{
    // G1 of the row (single precision), scaled by grade/12 for kinds 1..6, times A/t and
    // the unit factor.
    struct Case { int32_t kb, kg, kunit; double g1, scale; };
    const double t = 0.2, a = 0.5;
    for (const Case c : {Case{1, 12, 1, 12.746f, 1.0}, Case{1, 10, 1, 12.746f, 10.0 / 12.0},
                         Case{1, 8, 2, 12.746f, 8.0 / 12.0 * 1000.0},
                         Case{3, 12, 3, 3.99f, 1e6}, Case{2, 12, 4, 11.8f, 1000.0 / g_single},
                         Case{7, 10, 1, 13.1f, 1.0}, Case{7, 12, 1, 10.5f, 1.0},
                         Case{5, 12, 1, 12.746f, 1.0}, Case{6, 8, 1, 11.8f, 8.0 / 12.0}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kb << " grade " << c.kg << " unit " << c.kunit);
        EXPECT_NEAR_REL(rest_tangent(c.kb, c.kg, c.kunit, t, a), c.g1 * c.scale * a / t, 1e-14);
    }
}

TEST_F(RubberBearing, FirstCallPrintsTheDataBlockAndInitialRow)
{
    rest_tangent(1, 12, 1, 0.2, 0.5);
    const std::string l = listing();
    const std::string want =
        "\r\nKIND OF BEARING =         1\r\n"
        "G OF BEARING (kgf/cm^2)=        12\r\n"
        "KIND OF UNIT =         1\r\n"
        "THICKNESS OF BEARING =    0.20000E+00\r\n"
        "AREA OF BEARING =    0.50000E+00\r\n"
        "\r\n G0=     0.000 G1=     0.000 G3=     0.000\r\n"
        "       G1        G2        G3      TMAX        T1        T2        T3\r\n"
        "    12.746     1.146     0.318     0.000     0.000     0.000     0.000\r\n"
        "\r\n-- INITIAL STATE --- : G0=    0.0000\r\n"
        "       Geq        G1        G2        G3      TMAX        T1        T2        T3     GAMA1     GAMA2     GAMA3\r\n"
        "       INI    12.746     1.146     0.318     0.000     0.000     0.000     0.000     0.000     0.000     0.000\r\n";
    EXPECT_EQ(l, want);
}

TEST_F(RubberBearing, FirstStepBeyondTheAmplitudeGoesOntoTheThirdBranch)
{
    // Kind 1, grade 12, unit 1: g = du/t; TMAX = 1.65 g - 0.428 g^2 + 0.111 g^3 (single
    // coefficients); modulus TMAX/g from zero stress; k = G A/t.
    const double t = 0.2, a = 0.5;
    for (double du : {0.1, -0.05}) {
        SCOPED_TRACE(du);
        double k = 0.0, d = 0.0, f0 = 0.0, dmax = 0.0, xa = 0.0, xb = 0.0;
        int32_t s = 0;
        rbmodl(1, 12, 1, t, a, du, k, s, d, f0, dmax, xa, xb);
        const double g = std::fabs(du) / t;
        const double tmax = double(1.65f) * g - double(0.428f) * g * g + double(0.111f) * g * g * g;
        EXPECT_EQ(s, du > 0 ? 3 : -3);
        EXPECT_NEAR_REL(k, tmax / g * a / t, 1e-13);
        EXPECT_NEAR_REL(f0, k * du, 1e-15);
        EXPECT_EQ(dmax, std::fabs(du));
        EXPECT_NEAR_REL(du > 0 ? xa : -xb, double(0.65f) * g * t, 1e-14);
    }
}

using test::Backbone;
using test::kind1_backbone;

TEST_F(RubberBearing, TransitionsWithinTheAmplitude)
{
    // Kind 1, grade 12, unit 1, t = 0.5, A = 10 (k = 20 G); largest displacement 0.1, so the
    // backbone is that of g = 0.2 and every step below stays within the amplitude. G3t =
    // GAMA3 t; w = 2 T2 t/(G1 - G2), the width of the G1 range after a reversal.
    const double t = 0.5, area = 10.0, dmax = 0.1;
    const Backbone b = kind1_backbone(dmax / t);
    const double g3t = b.gama3 * t, w = 2.0 * b.t2 * t / (b.g1 - b.g2);
    // Modulus over a step from d to d + du that crosses r: ga before, gb after.
    auto weighted = [](double d, double du, double r, double ga, double gb) {
        return ((r - d) * ga + (d + du - r) * gb) / du;
    };
    // Reversal points of the G2 branches (w, moved along G3 beyond GAMA3 t) and of the G3
    // branches (from their start xa / xb).
    auto r_down2 = [&](double d) {
        double r = d - w;
        if (r / t < -b.gama3) r = r - ((-r - g3t) * (b.g3 - b.g2)) / (b.g1 - b.g3);
        return r;
    };
    auto r_up2 = [&](double d) {
        double r = d + w;
        if (r / t > b.gama3) r = r + ((r - g3t) * (b.g3 - b.g2)) / (b.g1 - b.g3);
        return r;
    };
    auto r_down3 = [&](double d, double xa) {
        return d - ((2.0 * b.t2 + (d - xa) * (b.g3 - b.g2) / t) / (b.g1 - b.g2)) * t;
    };
    auto r_up3 = [&](double d, double xb) {
        return d + ((2.0 * b.t2 + (xb - d) * (b.g3 - b.g2) / t) / (b.g1 - b.g2)) * t;
    };
    struct Case {
        const char* what;
        int32_t s; double d, xa, xb, du;        // stored state and the step
        int32_t s_out; double xa_out, xb_out, g;  // state, markers, modulus of the step
    };
    const std::vector<Case> cases = {
        {"1 past xb onto G2", 1, 0.0, -0.01, 0.01, 0.02, 2, 0.01, g3t, (b.g1 + b.g2) / 2.0},
        {"1 past xb beyond G3t onto G3", 1, 0.06, 0.05, 0.07, 0.02, 3, g3t, 0.0, (b.g1 + b.g3) / 2.0},
        {"1 past xa onto -G2", 1, 0.0, -0.01, 0.01, -0.02, -2, -g3t, -0.01, (b.g1 + b.g2) / 2.0},
        {"1 past xa beyond -G3t onto -G3", 1, -0.06, -0.07, -0.05, -0.02, -3, 0.0, -g3t,
         (b.g1 + b.g3) / 2.0},
        {"1 within its range", 1, 0.0, -0.01, 0.01, 0.005, 1, -0.01, 0.01, b.g1},
        {"2 past xb onto G3", 2, 0.06, 0.01, g3t, 0.01, 3, g3t, 0.0,
         weighted(0.06, 0.01, g3t, b.g2, b.g3)},
        {"2 reversed within the G1 range", 2, 0.03, 0.01, g3t, -0.005, 1, r_down2(0.03), 0.03, b.g1},
        {"2 reversed past the G1 range", 2, 0.03, 0.01, g3t, -0.02, -2, -g3t, r_down2(0.03),
         weighted(0.03, -0.02, r_down2(0.03), b.g1, b.g2)},
        {"2 reversed beyond -G3t: the range moved along G3", 2, -0.06, -0.07, g3t, -0.005, 1,
         r_down2(-0.06), -0.06, b.g1},
        {"2 on", 2, 0.03, 0.01, g3t, 0.005, 2, 0.01, g3t, b.g2},
        {"3 reversed within the G1 range", 3, 0.1, g3t, 0.0, -0.005, 1, r_down3(0.1, g3t), 0.1, b.g1},
        {"3 reversed past the G1 range", 3, 0.1, g3t, 0.0, -0.02, -2, -g3t, r_down3(0.1, g3t),
         weighted(0.1, -0.02, r_down3(0.1, g3t), b.g1, b.g2)},
        {"3 at rest", 3, 0.1, g3t, 0.0, 0.0, 3, g3t, 0.0, b.g3},
        // No step on the other branches: no reversal, the markers stay.
        {"1 at rest", 1, 0.0, -0.01, 0.01, 0.0, 1, -0.01, 0.01, b.g1},
        {"2 at rest", 2, 0.03, 0.01, g3t, 0.0, 2, 0.01, g3t, b.g2},
        {"-2 at rest", -2, -0.03, -g3t, -0.01, 0.0, -2, -g3t, -0.01, b.g2},
        {"-2 past xa onto -G3", -2, -0.06, -g3t, -0.01, -0.01, -3, 0.0, -g3t,
         weighted(-0.06, -0.01, -g3t, b.g2, b.g3)},
        {"-2 reversed within the G1 range", -2, -0.03, -g3t, -0.01, 0.005, 1, -0.03, r_up2(-0.03), b.g1},
        {"-2 reversed past the G1 range", -2, -0.03, -g3t, -0.01, 0.02, 2, r_up2(-0.03), g3t,
         weighted(-0.03, 0.02, r_up2(-0.03), b.g1, b.g2)},
        {"-2 reversed beyond G3t: the range moved along G3", -2, 0.06, -g3t, 0.07, 0.005, 1, 0.06,
         r_up2(0.06), b.g1},
        {"-2 on", -2, -0.03, -g3t, -0.01, -0.005, -2, -g3t, -0.01, b.g2},
        {"-3 reversed within the G1 range", -3, -0.1, 0.0, -g3t, 0.005, 1, -0.1, r_up3(-0.1, -g3t), b.g1},
        {"-3 reversed past the G1 range", -3, -0.1, 0.0, -g3t, 0.02, 2, r_up3(-0.1, -g3t), g3t,
         weighted(-0.1, 0.02, r_up3(-0.1, -g3t), b.g1, b.g2)},
        {"-3 at rest", -3, -0.1, 0.0, -g3t, 0.0, -3, 0.0, -g3t, b.g3},
    };
    // The corrections of the G2 reversals are in play in the two rows beyond +-G3t.
    ASSERT_LT((-0.06 - w) / t, -b.gama3);
    ASSERT_GT((0.06 + w) / t, b.gama3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t s = c.s;
        double k = -1.0, d = c.d, f0 = 3.0, dm = dmax, xa = c.xa, xb = c.xb;
        rbmodl(1, 12, 1, t, area, c.du, k, s, d, f0, dm, xa, xb);
        EXPECT_EQ(s, c.s_out);
        EXPECT_NEAR(xa, c.xa_out, 1e-14);
        EXPECT_NEAR(xb, c.xb_out, 1e-14);
        EXPECT_NEAR_REL(k, c.g * area / t, 1e-12);
        EXPECT_EQ(d, c.d + c.du);
        EXPECT_EQ(dm, dmax);
        EXPECT_EQ(f0, 3.0 + k * c.du);
    }
}

TEST_F(RubberBearing, StateMinusOneHasNoStiffness)
{
    double k = -1.0, d = 0.0, f0 = 0.0, dmax = 0.0, xa = 0.0, xb = 0.0;
    int32_t s = -1;
    rbmodl(1, 12, 1, 0.2, 0.5, 0.0, k, s, d, f0, dmax, xa, xb);
    EXPECT_EQ(k, 0.0);
    EXPECT_EQ(s, -1);
}

TEST_F(RubberBearing, BadBearingDataStops)
{
    struct Case { int32_t kb, kg, kunit; const char* text; };
    for (const Case c : {Case{1, 11, 1, " ERROR: KG SHOULD BE ONE OF 8, 10, 12"},
                         Case{7, 8, 1, " ERROR: KG SHOULD BE 10 or 12 FOR SHDR BEARINGS"},
                         Case{8, 12, 1, " KB SHOULD BE 1\x81\x60" "6. PLEASE CHECK AGAIN."},
                         Case{0, 12, 1, " ERROR:  UNKNOWN BEARING TYPE IS FOUND"},
                         Case{1, 12, 5, " ERROR:  UNKNOWN UNIT COMPOSITION"}}) {
        SCOPED_TRACE(c.text);
        int32_t status = 0;
        EXPECT_EQ(test::stop_text([&] { rest_tangent(c.kb, c.kg, c.kunit, 0.2, 0.5); }, &status),
                  c.text);
        EXPECT_EQ(status, 2);
        // The reason is in the listing too.
        EXPECT_NE(listing().find(c.text), std::string::npos);
    }
}

TEST(rb_stress, UnitCompositions)
{
    EXPECT_EQ(rb_stress(1, 2.0, 10.0), 5.0);
    EXPECT_EQ(rb_stress(2, 2.0, 10.0), 10.0 / 1000.0 / 2.0);
    EXPECT_EQ(rb_stress(3, 2.0, 10.0), 10.0 / 1e6 / 2.0);
    EXPECT_EQ(rb_stress(4, 2.0, 10.0), 10.0 / 2.0 / 1000.0 * g_single);
    double k = 0.0;
    rbcnv2(4, 0.5, 2.0, 3.0, k);
    EXPECT_EQ(k, 3.0 * 2.0 / 0.5 * 1000.0 / g_single);
}

TEST(rbpoly, QuarticsAndCharacteristicForce)
{
    double p1, p2, p3, q;
    rbpoly(p1, p2, p3, q, 1.0, 2);
    // At x = 1 each quartic is the sum of its coefficients.
    EXPECT_NEAR(p1, 17.373 - 18.491 + 11.387 - 2.8785 + 0.27479, 1e-12);
    EXPECT_NEAR(p2, 1.9295 - 2.0548 + 1.266 - 0.32021 + 0.030587, 1e-12);
    EXPECT_NEAR(p3, 2.9607 - 3.422 + 2.1699 - 0.59179 + 0.061028, 1e-12);
    EXPECT_NEAR_REL(q, (p3 - p2) * p1 / (p1 - p2));
    rbpoly(p1, p2, p3, q, 0.0, 1);
    EXPECT_EQ(p1, 13.606);
    EXPECT_EQ(q, 0.0);
}

TEST(brgkg, SecondSlopeOnTheEnvelopeElasticAfterAReversal)
{
    double k = 0.0, d = 0.0, f = 0.0, amp = 0.0;
    int32_t s = 0;
    double p1, p2, p3, q;
    // A first step reaches the upper envelope q + p2 d' (the band is a fraction of the
    // amplitude wide).
    brgkg(10, 1.0, k, s, d, f, amp);
    rbpoly(p1, p2, p3, q, 1.0, 2);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(k, p2);
    EXPECT_NEAR_REL(f, q + p2);
    // A small reversal goes back inside the band with the initial stiffness.
    const double f1 = f;
    brgkg(10, -0.01, k, s, d, f, amp);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(k, p1);
    EXPECT_NEAR_REL(f, f1 - 0.01 * p1);
    EXPECT_EQ(amp, 1.0);
}

TEST(rbhys2, YieldForceFromTheCharacteristicForceAndSlopes)
{
    double k = 0.0, d = 0.0, f = 0.0, dmax = 0.0, fu = 0.0;
    int32_t s = 0;
    // g = 0.001/0.2 <= 0.35: k2 = (29.7 - 23.82) A/t, k1 = 6.5 k2, qd = 23.82 g A; the
    // band is narrower than the step, so the force reaches fy = k1 qd/(k1 - k2).
    const double t = 0.2, a = 0.5, g = 0.005;
    rbhys2(t, a, 0.001, k, s, d, f, dmax, fu);
    const double k2 = (29.7 - 23.82) * a / t, k1 = 6.5 * k2, fy = k1 * 23.82 * g * a / (k1 - k2);
    EXPECT_EQ(s, 1);
    EXPECT_NEAR_REL(k, k2, 1e-13);
    EXPECT_NEAR_REL(f, fy, 1e-13);
    EXPECT_EQ(dmax, 0.001);
    // Reversal: elastic with k1.
    rbhys2(t, a, -0.0001, k, s, d, f, dmax, fu);
    EXPECT_EQ(s, 0);
    EXPECT_NEAR_REL(k, k1, 1e-13);
    EXPECT_NEAR_REL(f, fy - 0.0001 * k1, 1e-13);
}

}  // namespace
}  // namespace vyx
