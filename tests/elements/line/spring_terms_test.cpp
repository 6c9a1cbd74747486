// Tests of nsprk, hngstf, timfun, the spring pattern and the law placements stfsp5,
// brgstf, slipk, sprk2 and scalk.
#include <gtest/gtest.h>

#include <cmath>

#include "common/commons.hpp"
#include "common/sprhis.hpp"
#include "elements/line/line_phases.hpp"
#include "elements/line/spring_terms.hpp"
#include "io/record_io.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

// The pattern of kt in dof d, and zeros elsewhere.
void expect_pattern(const double* ek, int32_t d, double kt)
{
    MatR k(const_cast<double*>(ek), 12, 12, "ek");
    for (int32_t j = 1; j <= 12; ++j)
        for (int32_t i = 1; i <= 12; ++i) {
            double want = 0.0;
            if ((i == d && j == d) || (i == d + 6 && j == d + 6)) want = kt;
            if ((i == d && j == d + 6) || (i == d + 6 && j == d)) want = -kt;
            EXPECT_NEAR(k(i, j), want, 1e-14 * std::fabs(kt)) << "(" << i << "," << j << ")";
        }
}

TEST(timfun, TableKindInterpolatesExtendsBelowAndVanishesBeyond)
{
    double a[4] = {0.5, 1.5, 2.0, 4.0}, b[4] = {10.0, 30.0, 20.0, 0.0};
    VecR av(a, 4, "a"), bv(b, 4, "b");
    struct Case { double t, want; };
    for (const Case c : {Case{1.0, 20.0}, Case{1.75, 25.0}, Case{3.0, 10.0}, Case{4.0, 0.0},
                         Case{0.0, 0.0}, Case{-0.5, -10.0}, Case{4.01, 0.0}, Case{1.5, 30.0}}) {
        SCOPED_TRACE(testing::Message() << "t=" << c.t);
        EXPECT_NEAR(timfun(1, 4, av, bv, c.t), c.want, 1e-13);
    }
    // One point: its value up to the abscissa, 0 beyond; no point: 0.
    EXPECT_EQ(timfun(1, 1, av, bv, 0.2), 10.0);
    EXPECT_EQ(timfun(1, 1, av, bv, 0.6), 0.0);
    EXPECT_EQ(timfun(1, 0, av, bv, 0.2), 0.0);
}

// At its last abscissa (kind 1) or its last sample time n dt (kind 0) the function has
// its last value; only beyond it is it 0.
TEST(timfun, LastAbscissaKeepsTheLastValue)
{
    double a[4] = {0.5, 1.5, 2.0, 4.0}, b[4] = {10.0, 30.0, 20.0, 8.0};
    VecR av(a, 4, "a"), bv(b, 4, "b");
    EXPECT_EQ(timfun(1, 4, av, bv, 4.0), 8.0);
    EXPECT_NEAR(timfun(1, 4, av, bv, 3.0), 14.0, 1e-13);   // (1 x 8 + 1 x 20) / 2
    EXPECT_EQ(timfun(1, 4, av, bv, std::nextafter(4.0, 5.0)), 0.0);
    EXPECT_EQ(timfun(1, 3, av, bv, 2.0), 20.0);              // three points: a(3) is the last
    EXPECT_EQ(timfun(1, 1, av, bv, 0.5), 10.0);
    double dt[1] = {0.5}, s[3] = {2.0, 6.0, 4.0};
    VecR dv(dt, 1, "a"), sv(s, 3, "b");
    EXPECT_EQ(timfun(0, 3, dv, sv, 1.5), 4.0);               // t = 3 dt: b(3)
    EXPECT_EQ(timfun(0, 3, dv, sv, std::nextafter(1.5, 2.0)), 0.0);
    EXPECT_EQ(timfun(0, 2, dv, sv, 1.0), 6.0);               // t = 2 dt with two samples
}

TEST(timfun, SampleKindAndSineKind)
{
    double a[2] = {0.5, 90.0}, b[3] = {2.0, 6.0, 4.0};
    VecR av(a, 2, "a"), bv(b, 3, "b");
    EXPECT_NEAR(timfun(0, 3, av, bv, 0.5), 2.0, 1e-14);    // t = dt: b(1)
    EXPECT_NEAR(timfun(0, 3, av, bv, 0.75), 4.0, 1e-14);
    EXPECT_NEAR(timfun(0, 3, av, bv, 1.25), 5.0, 1e-14);
    EXPECT_EQ(timfun(0, 3, av, bv, 1.6), 0.0);              // beyond n dt
    // b(1) sin(2 pi' f t + phase), 2 pi' = 6.2831853 as written.
    const double t = 0.3;
    EXPECT_NEAR(timfun(2, 3, av, bv, t), 2.0 * std::sin(6.2831853 * 0.5 * t + 90.0 * 6.2831853 / 360.0), 1e-15);
}

struct SpringFixture {
    double ek[144] = {};
    double spcrv[3 * 6] = {};   // 6 rows, 3 columns
    int32_t ip[8] = {};
    double r[24] = {};
    int32_t ist[3] = {};
    double s5[5] = {};
    double v[12] = {};
    MatR ekv() { return MatR(ek, 12, 12, "ek"); }
    MatR crv() { return MatR(spcrv, 6, 3, "spcrv"); }
    VecI ipv() { return VecI(ip, 8, "ip"); }
    VecR rv() { return VecR(r, 24, "r"); }
    VecI istv() { return VecI(ist, 3, "ist"); }
    VecR s5v() { return VecR(s5, 5, "s5"); }
    VecR vv() { return VecR(v, 12, "v"); }
};

TEST(nsprk, StiffnessFromTheCurveAtTheLargestAmplitude)
{
    SpringFixture f;
    // Curve of property rows 3..5: (0.0, 4.0), (1.0, 2.0), (3.0, 1.0).
    MatR c = f.crv();
    c(3, 1) = 0.0; c(3, 2) = 4.0;
    c(4, 1) = 1.0; c(4, 2) = 2.0;
    c(5, 1) = 3.0; c(5, 2) = 1.0;
    f.ip[0] = 2;    // dof
    f.ip[1] = 3;    // points
    f.ip[3] = 2;    // row offset
    f.r[1] = 1.5;   // c2
    f.r[2] = 0.4;   // c3
    struct Case { double u0, umax, rel; int32_t flag; double kt; };
    for (const Case k : {Case{0.25, 0.0, 0.25, 1, 1.5 * 3.0},       // x = 0.5 -> 3
                         Case{0.25, 2.0, 0.25, 1, 1.5 * 1.5},       // remembered x = 2 -> 1.5
                         Case{-1.0, 0.0, -1.0, 0, 1.5 * 0.4 * 1.5}, // |-2| -> 1.5, times c3
                         Case{0.0, 3.5, 0.0, 1, 0.0},               // beyond the last point
                         Case{0.0, 0.0, 0.0, 1, 1.5 * 4.0}}) {
        SCOPED_TRACE(testing::Message() << "u0=" << k.u0 << " umax=" << k.umax << " flag=" << k.flag);
        for (double& x : f.ek) x = 0.0;
        f.v[1] = 0.7;
        f.v[7] = 0.7 + k.rel;
        f.ist[0] = k.flag;
        nsprk(f.ekv(), 8, f.ipv(), f.rv(), k.u0, k.umax, f.istv(), 6, f.crv(), f.vv());
        expect_pattern(f.ek, 2, k.kt);
    }
}

TEST(hngstf, SlopeOfTheSkeletonBranchOfTheSelectedEnd)
{
    SpringFixture f;
    f.ip[0] = 6;
    const double c[6] = {0.5, 2.0, 1.5, 3.0, 3.5, 3.5};
    for (int32_t i = 0; i < 6; ++i) f.r[i] = c[i];
    f.s5[2] = 4.0;
    f.s5[3] = 1.0;
    struct Case { int32_t s1, s2, iiter; double kt; };
    for (const Case k : {Case{0, 2, 1, 4.0}, Case{1, 0, 0, 1.0}, Case{2, 0, 1, 0.25},
                         Case{0, 2, 2, 0.25}, Case{1, 7, 5, 0.25 / 1.0}, Case{-1, 0, 1, 0.25}}) {
        SCOPED_TRACE(testing::Message() << "states " << k.s1 << "," << k.s2 << " iiter=" << k.iiter);
        for (double& x : f.ek) x = 0.0;
        f.ist[0] = k.s1;
        f.ist[1] = k.s2;
        hngstf(f.ekv(), 8, f.ipv(), f.rv(), f.istv(), f.s5v(), k.iiter);
        expect_pattern(f.ek, 6, k.kt);
    }
}

TEST(spring_pattern, AddsToWhatIsThere)
{
    double ek[144] = {};
    MatR k(ek, 12, 12, "ek");
    spring_pattern(k, 3, 2.0);
    spring_pattern(k, 3, 0.5);
    expect_pattern(ek, 3, 2.5);
}

TEST(spring_laws_placed, TangentOfEachLawAtTheStoredStateInItsDof)
{
    // Each placement hands the law copies of the stored values: the tangent lands in the
    // spring pattern of dof d, the stored values stay. Increment v(d+6) - v(d) = 0.
    test::TempDir dir;
    ASSERT_EQ(open_unit(runctl.lout, dir.file("l.txt"), FileStatus::unknown), 0);
    reset_sprhis();
    struct Case { const char* what; int32_t d; double kt; };
    for (const Case c : {Case{"pcca at rest", 3, 0.0}, Case{"nsp2 kind 1 grade 12", 2, 12.746f * 4.0},
                         Case{"pivo without slip range", 1, 600.0}, Case{"take kind 1", 4, 400.0},
                         Case{"take kind 2", 5, 400.0}}) {
        SCOPED_TRACE(c.what);
        SpringFixture f;
        f.ip[0] = c.d;
        const std::string w = c.what;
        if (w.rfind("pcca", 0) == 0) {
            f.r[0] = 0.1; f.r[1] = 400.0; f.r[2] = 40.0; f.r[3] = 20.0;
            stfsp5(f.ekv(), 8, f.ipv(), f.rv(), 0.0, 0.0, f.istv(), f.s5v(), f.vv());
        } else if (w.rfind("nsp2", 0) == 0) {
            f.r[0] = 2.0; f.r[1] = 0.5; f.r[2] = 1.0; f.r[3] = 11.9999999; f.r[4] = 0.9999999;
            brgstf(f.ekv(), 8, f.ipv(), f.rv(), 0.0, 0.0, 0.0, f.istv(), f.s5v(), f.vv());
        } else if (w.rfind("pivo", 0) == 0) {
            f.r[0] = 0.0; f.r[1] = 600.0; f.r[2] = 30.0; f.r[3] = 20.0;
            slipk(f.ekv(), 8, f.ipv(), f.rv(), 0.0, 0.0, f.istv(), f.s5v(), f.vv());
        } else {
            f.r[0] = 20.0; f.r[1] = 0.05; f.r[4] = -0.4; f.r[5] = w.back() == '2' ? 2.9 : 1.0;
            sprk2(f.ekv(), 8, 24, f.ipv(), f.rv(), 0.0, 0.0, f.istv(), f.vv(), 1);
        }
        expect_pattern(f.ek, c.d, c.kt);
        EXPECT_EQ(f.ist[0], 0);
        EXPECT_EQ(f.s5[0], 0.0);
    }
    close_unit(runctl.lout);
}

TEST(sprk2, StoredStateTakesTheSlopeOfItsBranch)
{
    // Fy = 20, dy = 0.05 (k = 400), alpha = 0.5; entry 3 of sprhis holds the branch slopes.
    // With no step the peak-oriented law keeps the tangent it is handed in states 4, 6, 8
    // and 9 and takes hsk3 in state 3; the bilinear law (kind 1) unloads with k.
    reset_sprhis();
    sprhis.hsk3[2] = 64.0;
    sprhis.hsk4[2] = 30.0;
    sprhis.hsk6[2] = 75.0;
    sprhis.hsk8[2] = 45.0;
    sprhis.hsk9[2] = 55.0;
    struct Case { double kind; int32_t s; double u, f, kt; };
    for (const Case c : {Case{2.0, 3, 0.1, 5.0, 64.0}, Case{2.0, 6, -0.1, -5.0, 75.0},
                         Case{2.0, 4, -0.02, -3.0, 30.0}, Case{2.0, 8, -0.02, -2.0, 45.0},
                         Case{2.0, 9, 0.02, 2.0, 55.0}, Case{1.0, 3, 0.1, 5.0, 400.0}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " state " << c.s);
        SpringFixture f;
        f.ip[0] = 2;
        f.r[0] = 20.0; f.r[1] = 0.05; f.r[4] = 0.5; f.r[5] = c.kind;
        f.ist[0] = c.s;
        sprk2(f.ekv(), 8, 24, f.ipv(), f.rv(), c.u, c.f, f.istv(), f.vv(), 3);
        expect_pattern(f.ek, 2, c.kt);
        EXPECT_EQ(f.ist[0], c.s);
    }
}

TEST(scalk, CouplingsOfBendingAndShear)
{
    double ek[144];
    double r[24] = {1.0, 3000.0, 4000.0, 5.0, 6000.0, 7000.0, 2000.0, 900.0};
    MatR k(ek, 12, 12, "ek");
    for (double& x : ek) x = 99.0;
    scalk(k, VecR(r, 24));
    // The (v, rz) block of end 2 by hand: [[ky, -krz], [-krz, kmz]].
    EXPECT_EQ(k(8, 8), 3000.0);
    EXPECT_EQ(k(12, 12), 7000.0);
    EXPECT_EQ(k(8, 12), -2000.0);
    EXPECT_EQ(k(12, 8), -2000.0);
    // (w, ry) of end 1 with kry: +kry.
    EXPECT_EQ(k(3, 5), 900.0);
    EXPECT_EQ(k(3, 11), -900.0);
    // Symmetric, and a rigid translation or rotation of both ends gives no force.
    for (int32_t j = 1; j <= 12; ++j)
        for (int32_t i = 1; i <= 12; ++i) EXPECT_EQ(k(i, j), k(j, i));
    for (int32_t d = 1; d <= 6; ++d)
        for (int32_t i = 1; i <= 12; ++i) EXPECT_EQ(k(i, d) + k(i, d + 6), 0.0) << i << " " << d;
    EXPECT_EQ(k(1, 2), 0.0);
    // Without the two couplings the matrix is the six spring patterns alone.
    r[6] = r[7] = 0.0;
    scalk(k, VecR(r, 24));
    EXPECT_EQ(k(2, 6), 0.0);
    EXPECT_EQ(k(3, 5), 0.0);
}

}  // namespace
}  // namespace vyx
