// Tests of fsupport, usrmdlt, msupport, hsupmd, hsup_trial and hsupco: the hysteretic
// supports.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "materials/spring_laws/spring_laws.hpp"
#include "materials/spring_laws/law_test_util.hpp"
#include "support/listing_capture.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

// fsupport: k1 = 100, k0 = 50, breakaway 10, sliding 6.
struct FsCase {
    const char* what;
    int32_t s; double k, f0, fr; int32_t f1, f2; double du;   // before
    int32_t s_out; double k_out, f; int32_t f1_out, f2_out;   // after
};

TEST(fsupport, TransitionsAgainstHandValues)
{
    const FsCase cases[] = {
        {"start, elastic", 2, 100.0, 0.0, 0.0, -1, -1, 0.05, 2, 100.0, 5.0, -1, -1},
        {"start, at rest", 2, 100.0, 0.0, 0.0, -1, -1, 0.0, 2, 100.0, 0.0, -1, -1},
        // Breakaway at 0.1, the rest 0.1 on the falling branch: 10 - 10 = 0 < 6: sliding.
        {"breakaway into sliding", 2, 100.0, 0.0, 0.0, -1, -1, 0.2, 1, 0.0, 6.0, 0, -1},
        // The rest 0.02 on the falling branch: 10 - 2 = 8 > 6.
        {"breakaway onto the falling branch", 2, 100.0, 0.0, 0.0, -1, -1, 0.12, 3, 0.0, 8.0, 0, -1},
        {"negative breakaway", 2, 100.0, 0.0, 0.0, -1, -1, -0.12, -3, 0.0, -8.0, -1, 0},
        {"sticking", 0, 50.0, 2.0, 0.0, 0, -1, 0.05, 0, 50.0, 4.5, 0, -1},
        {"sticking into sliding", 0, 50.0, 2.0, 0.0, 0, -1, 0.2, 1, 0.0, 6.0, 0, -1},
        {"sliding reversal: sticks", 1, 0.0, 6.0, 0.0, 0, -1, -0.1, 0, 50.0, 1.0, 0, -1},
        // Reversal on the falling branch at 8: elastic k1 down to fs, then sticking k0.
        {"falling, reversal", 3, 0.0, 8.0, 0.0, 0, -1, -0.01, 5, 100.0, 7.0, 0, -1},
        {"falling, reversal past fs", 3, 0.0, 8.0, 0.0, 0, -1, -0.03, 0, 50.0, 5.5, 0, -1},
        // Both limits in one step on the negative side: breakaway at -0.1, the rest -0.1 on
        // the falling branch passes -fs: sliding at -6.
        {"negative breakaway into sliding", 2, 100.0, 0.0, 0.0, -1, -1, -0.2, -1, 0.0, -6.0, -1, 0},
        // No step on each branch: the branch, its force and its tangent stay.
        {"falling, no step", 3, 0.0, 8.0, 0.0, 0, -1, 0.0, 3, 0.0, 8.0, 0, -1},
        {"negative falling, no step", -3, 0.0, -8.0, 0.0, -1, 0, 0.0, -3, 0.0, -8.0, -1, 0},
        {"sliding, no step", 1, 0.0, 6.0, 0.0, 0, -1, 0.0, 1, 0.0, 6.0, 0, -1},
        {"negative sliding, no step", -1, 0.0, -6.0, 0.0, -1, 0, 0.0, -1, 0.0, -6.0, -1, 0},
        {"sticking, no step", 0, 50.0, 2.0, 0.0, 0, -1, 0.0, 0, 50.0, 2.0, 0, -1},
        {"reloaded, no step", 5, 100.0, 7.0, 8.0, 0, -1, 0.0, 5, 100.0, 7.0, 0, -1},
    };
    for (const FsCase& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t s = c.s, f1 = c.f1, f2 = c.f2;
        double k = c.k, fr = c.fr, f = -99.0;
        fsupport(3, s, k, 100.0, 50.0, 10.0, 6.0, c.du, f, c.f0, fr, f1, f2);
        EXPECT_EQ(s, c.s_out);
        EXPECT_EQ(k, c.k_out);
        EXPECT_NEAR(f, c.f, 1e-12);
        EXPECT_EQ(f1, c.f1_out);
        EXPECT_EQ(f2, c.f2_out);
    }
}

TEST(fsupport, EqualBreakawayAndSlidingForceSlidesAtOnce)
{
    int32_t s = 2, f1 = -1, f2 = -1;
    double k = 100.0, fr = 0.0, f = 0.0;
    fsupport(1, s, k, 100.0, 50.0, 6.0, 6.0, 0.07, f, 0.0, fr, f1, f2);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(f, 6.0);
    EXPECT_EQ(k, 0.0);
}

TEST(fsupport, ImpossibleStatesStop)
{
    struct Case { int32_t s; double k; int32_t f1, f2; const char* text; };
    for (const Case c : {Case{0, 30.0, 0, -1, "error at fsupport 2-0"},
                         Case{0, 30.0, -1, 0, "error at fsupport 3-1"},
                         Case{0, 50.0, 0, 0, "error at fsupport unbilivable case"},
                         Case{-3, 0.0, 0, -1, "error not return fsupport"},
                         Case{2, 0.0, -1, 0, "error not return fsupport"}}) {
        SCOPED_TRACE(c.text);
        int32_t s = c.s, f1 = c.f1, f2 = c.f2, status = 0;
        double k = c.k, fr = 0.0, f = 0.0;
        EXPECT_EQ(test::stop_text([&] { fsupport(1, s, k, 100.0, 50.0, 10.0, 6.0, 0.01, f, 0.0, fr, f1, f2); }, &status),
                  c.text);
        EXPECT_EQ(status, 2);
    }
}

// usrmdlt: k3 = 100, km1 = 200, km4 = 300, xa = 0.1, xb = -0.05, fmax = 50.
struct UsCase {
    const char* what;
    int32_t iy; double kt, x, f, du;                 // before
    int32_t iy_out; double kt_out, fout, xa_out;     // after
    int32_t i2_out, i3_out;
};

TEST(usrmdlt, TransitionsAgainstHandValues)
{
    const UsCase cases[] = {
        {"open at rest", 0, 0.0, 0.0, 0.0, 0.0, 0, 0.0, 0.0, 0.1, -1, -1},
        {"closing past xa in one step", 0, 0.0, 0.0, 0.0, 0.3, 3, 100.0, 20.0, 0.1, 0, -1},
        {"closing onto the force limit", 0, 0.0, 0.0, 0.0, 1.0, 1, 0.0, 50.0, 0.1, 0, -1},
        // From 20 at x = 0.3: opens at 0.1, the rest -0.3 crosses the gap (0.15) and
        // presses 0.15 on the negative side.
        {"unloading through the gap", 3, 100.0, 0.3, 20.0, -0.5, -1, 200.0, -30.0, 0.1, -1, 0},
        {"negative contact, reversal", -1, 200.0, -0.2, -30.0, 0.05, -4, 300.0, -15.0, 0.1, -1, -1},
        {"negative side lift-off", -4, 300.0, -0.2, -30.0, 0.12, -5, 0.0, 0.0, 0.1, -1, -1},
    };
    for (const UsCase& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t iy = c.iy, i2 = c.iy == 3 ? 0 : -1, i3 = c.iy < 0 ? 0 : -1;
        double kt = c.kt, xa = 0.1, fout = -99.0, r4 = -30.0, r3 = 0.0;
        if (c.iy == -1) r4 = 0.0;
        usrmdlt(9, iy, kt, 100.0, 200.0, 300.0, c.du, c.x, xa, -0.05, c.f, 50.0, fout, r4, r3,
                i2, i3);
        EXPECT_EQ(iy, c.iy_out);
        EXPECT_EQ(kt, c.kt_out);
        EXPECT_NEAR(fout, c.fout, 1e-12);
        EXPECT_NEAR(xa, c.xa_out, 1e-15);
        EXPECT_EQ(i2, c.i2_out);
        if (c.iy >= 0) {
            EXPECT_EQ(i3, c.i3_out);
        }
    }
}

TEST(usrmdlt, ImpossibleStatesStop)
{
    struct Case { int32_t iy; double kt, x, f; int32_t i2, i3; const char* text; };
    const std::string lifted_x = "iy\x82\xaa-5\x82\xc8\x82\xcc\x82\xc9\x91\x8a\x91\xce\x95\xcf\x88\xca\x82\xaa"
                                 "0\x82\xe6\x82\xe8\x91\xe5\x82\xab\x82\xad\x82\xc8\x82\xc1\x82\xc4\x82\xa2\x82\xe9";
    const std::string lifted_f = "iy\x82\xaa-5\x82\xcc\x82\xc9\x95\x9c\x8c\xb3\x97\xcd\x82\xaa"
                                 "0.0\x82\xe6\x82\xe8\x91\xe5\x82\xab\x82\xa2";
    for (const Case c : {Case{0, 0.0, 0.0, 0.0, 0, -1, "error at tscon2-iy=1"},
                         Case{0, 0.0, 0.0, 0.0, -1, 0, "error at tscon2-iy=2"},
                         Case{-4, 200.0, -0.1, -5.0, -1, 0, "error at usrmdlt -4-01"},
                         Case{-4, 300.0, 0.0, -5.0, -1, 0, "error at usrmdlt -4-02"},
                         Case{-4, 300.0, -0.1, 5.0, -1, 0, "error at usrmdlt -4-03"},
                         Case{-5, 0.0, 0.0, 0.0, -1, 0, lifted_x.c_str()},
                         Case{-5, 0.0, -0.1, 1.0, -1, 0, lifted_f.c_str()},
                         Case{2, 0.0, 0.0, 0.0, -1, -1, "error not return usrmdlt"}}) {
        SCOPED_TRACE(c.iy);
        int32_t iy = c.iy, i2 = c.i2, i3 = c.i3;
        double kt = c.kt, xa = 0.1, fout = 0.0, r4 = 0.0, r3 = -0.2;
        EXPECT_EQ(test::stop_text([&] {
                      usrmdlt(9, iy, kt, 100.0, 200.0, 300.0, 0.01, c.x, xa, -0.05, c.f, 50.0,
                              fout, r4, r3, i2, i3);
                  }),
                  c.text);
    }
}

// msupport: k1 = 100, k2 = 10, fy = 10, fu = 15, fr = 5, plateaus to d1 = 0.3, ds2 = -0.3.
struct MsCase {
    const char* what;
    int32_t iy; double kt, x, f, du; int32_t i2, i3;   // before
    int32_t iy_out; double kt_out, fout; int32_t i2_out, i3_out;
};

TEST(msupport, TransitionsAgainstHandValues)
{
    const MsCase cases[] = {
        {"at rest", 0, 100.0, 0.0, 0.0, 0.0, -1, -1, 0, 100.0, 0.0, -1, -1},
        {"elastic", 0, 100.0, 0.0, 0.0, 0.05, -1, -1, 0, 100.0, 5.0, -1, -1},
        {"onto the plateau", 0, 100.0, 0.0, 0.0, 0.2, -1, -1, 1, 0.0, 10.0, -1, -1},
        // Plateau from 0.1 to 0.3, then 0.2 of hardening: 10 + 2.
        {"past d1 in one step", 0, 100.0, 0.0, 0.0, 0.5, -1, -1, 3, 10.0, 12.0, -1, -1},
        // Hardening to 15 at 0.8, the rest 0.2 down the descending branch: 15 - 2.
        {"positive side fails", 0, 100.0, 0.0, 0.0, 1.0, -1, -1, 4, -10.0, 13.0, 0, -1},
        {"negative plateau", 0, 100.0, 0.0, 0.0, -0.4, -1, -1, -3, 10.0, -11.0, -1, -1},
        {"plateau, reversal", 1, 0.0, 0.2, 10.0, -0.05, -1, -1, 0, 100.0, 5.0, -1, -1},
        // Both failed: reversal on the negative descending branch past -fr at 0.5, the rest
        // 0.05 elastic from -5.
        {"both failed, reversal past -fr", -4, 0.0, -1.0, -10.0, 0.55, 0, 0, 0, 100.0, 0.0, 0, 0},
        {"both failed, descending", -4, -10.0, -1.0, -10.0, -0.1, 0, 0, -4, 0.0, -9.0, 0, 0},
        {"descending, reversal", 4, -10.0, 1.0, 13.0, -0.1, 0, -1, 5, 10.0, 12.0, 0, -1},
        // Every limit of the negative side in one step: -fy at -0.1, the plateau to ds2 =
        // -0.3, hardening to -fu at -0.8, the rest -0.2 down the descending branch: -15 + 2;
        // on -4 the tangent is 0.
        {"negative side fails", 0, 100.0, 0.0, 0.0, -1.0, -1, -1, -4, 0.0, -13.0, -1, 0},
        // No step on each branch: the branch, its force and its tangent stay.
        {"plateau, no step", 1, 0.0, 0.2, 10.0, 0.0, -1, -1, 1, 0.0, 10.0, -1, -1},
        {"negative plateau, no step", -1, 0.0, -0.2, -10.0, 0.0, -1, -1, -1, 0.0, -10.0, -1, -1},
        {"hardening, no step", 3, 10.0, 0.5, 12.0, 0.0, -1, -1, 3, 10.0, 12.0, -1, -1},
        {"descending, no step", 4, -10.0, 1.0, 13.0, 0.0, 0, -1, 4, -10.0, 13.0, 0, -1},
        {"negative descending, no step", -4, 0.0, -1.0, -13.0, 0.0, -1, 0, -4, 0.0, -13.0, -1, 0},
    };
    for (const MsCase& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t iy = c.iy, i2 = c.i2, i3 = c.i3;
        double kt = c.kt, fout = -99.0, r4 = 0.0;
        msupport(5, iy, kt, 100.0, 10.0, 10.0, 10.0, 15.0, 5.0, c.du, c.x, fout, c.f, r4, 0.3,
                 -0.3, i2, i3);
        EXPECT_EQ(iy, c.iy_out);
        EXPECT_EQ(kt, c.kt_out);
        EXPECT_NEAR(fout, c.fout, 1e-12);
        EXPECT_EQ(i2, c.i2_out);
        EXPECT_EQ(i3, c.i3_out);
    }
}

TEST(msupport, ImpossibleStatesStop)
{
    struct Case { int32_t iy; double x, du; int32_t i2, i3; const char* text; };
    for (const Case c : {Case{-1, 0.5, -0.1, -1, -1, "error at msupport 1-1"},
                         Case{1, -0.5, 0.1, -1, -1, "error at msupport 1-2"},
                         Case{1, -0.5, 0.1, 0, -1, "error at msupport 2-3"},
                         Case{-1, 0.5, -0.1, -1, 0, "error at msupport 3-3"},
                         Case{4, 0.0, 0.1, -1, -1, "error at msupport 2-1"},
                         Case{3, 0.0, 0.1, 0, -1, "error not return msupport"}}) {
        SCOPED_TRACE(c.text);
        int32_t iy = c.iy, i2 = c.i2, i3 = c.i3;
        double kt = 0.0, fout = 0.0, r4 = 0.0;
        EXPECT_EQ(test::stop_text([&] {
                      msupport(5, iy, kt, 100.0, 10.0, 10.0, 10.0, 15.0, 5.0, c.du, c.x, fout,
                               10.0 * c.iy, r4, 0.3, -0.3, i2, i3);
                  }),
                  c.text);
    }
}

TEST(hsupmd, InitialTangentOfEachTypeFromTheStartingState)
{
    // Property: label / dof 2; reals k, km1 / second k, km4 / sticking k, 4 .. 8.
    struct Case { int32_t type; double kt; };
    for (const Case c : {Case{30, 0.0}, Case{31, 700.0}, Case{32, 700.0}}) {
        SCOPED_TRACE(c.type);
        int32_t ip[8] = {2, 0, 0, 0, c.type, 0, 0, 0}, ist[3] = {9, 9, 9};
        double r[24] = {700.0, 50.0, 300.0, 10.0, 15.0, 5.0, 0.2, -0.3}, s5[5] = {9, 9, 9, 9, 9};
        hsupco(VecR(s5, 5), VecI(ist, 3), VecI(ip, 8), VecR(r, 24), 8, 24);
        EXPECT_EQ(s5[0], 1.0);
        EXPECT_EQ(ist[1], -1);
        EXPECT_EQ(ist[2], -1);
        EXPECT_EQ(ist[0], c.type == 31 ? 2 : 0);
        EXPECT_EQ(s5[4], c.type == 30 ? 0.0 : 700.0);
        if (c.type == 30) {
            EXPECT_EQ(s5[1], 0.2);
        }
        if (c.type == 31) {
            EXPECT_EQ(s5[1], 9.0);   // not written
        }
        const int32_t ist0[3] = {ist[0], ist[1], ist[2]};
        double kt = -1.0;
        hsupmd(kt, 0.0, 0.0, 0.0, VecI(ip, 8), VecR(r, 24), 8, 24, VecI(ist, 3), VecR(s5, 5));
        EXPECT_EQ(kt, c.kt);
        EXPECT_EQ(ist[0], ist0[0]);   // copies: the state stays
    }
}

TEST(hsup_step, EachTypeFromAStoredStateInTheArrangementOfThePhase)
{
    // The label is ip(1), the state ist(1..3), the reals s5(2..5) (s5(5) the tangent); the
    // property reals by the model's positions. Plateau ends d1 = 0.3 and ds2 = -0.25 differ
    // in size, so that the two cannot stand in for each other.
    struct Case {
        const char* what;
        int32_t type; double r[8];
        int32_t ist[3]; double s5[5]; double f, x, du;    // stored state and the step
        int32_t s_out; double kt, fout, s54;             // ist(1), s5(5), new force, s5(4)
    };
    const Case cases[] = {
        // msupport: k1 100, k2 10, Fy 10, Fu 15, Fr 5. Plateau 1 from x = 0.2 past d1 = 0.3:
        // hardening with the 0.1 beyond, 10 + 10 * 0.1.
        {"32, positive plateau past d1", 32, {100.0, 10.0, 0.0, 10.0, 15.0, 5.0, 0.3, -0.25},
         {1, -1, -1}, {1.0, 0.0, 0.0, 0.0, 0.0}, 10.0, 0.2, 0.2, 3, 10.0, 11.0, 0.0},
        {"32, negative plateau past ds2", 32, {100.0, 10.0, 0.0, 10.0, 15.0, 5.0, 0.3, -0.25},
         {-1, -1, -1}, {1.0, 0.0, 0.0, 0.0, 0.0}, -10.0, -0.2, -0.15, -3, 10.0, -11.0, 0.0},
        {"32, negative plateau short of ds2", 32, {100.0, 10.0, 0.0, 10.0, 15.0, 5.0, 0.3, -0.25},
         {-1, -1, -1}, {1.0, 0.0, 0.0, 0.0, 0.0}, -10.0, -0.2, -0.04, -1, 0.0, -10.0, 0.0},
        // Descending branch of the failed positive side reversed: r4 = F, slope k2.
        {"32, descending branch reversed", 32, {100.0, 10.0, 0.0, 10.0, 15.0, 5.0, 0.3, -0.25},
         {4, 0, -1}, {1.0, 0.0, 0.0, 0.0, -10.0}, 13.0, 1.0, -0.1, 5, 10.0, 12.0, 13.0},
        // fsupport: k1 700, k0 300, breakaway 10, sliding 6. Falling branch reversed: the
        // reference force is the force there, elastic k1 above Fs.
        {"31, falling branch reversed", 31, {700.0, 0.0, 300.0, 10.0, 6.0, 0.0, 0.0, 0.0},
         {3, 0, -1}, {1.0, 0.0, 0.0, 0.0, 0.0}, 8.0, 0.0, -0.001, 5, 700.0, 7.3, 8.0},
        // From 5 past Fr = 9 after 1/700 of the step, then down the falling branch with the
        // rest: 9 - 700 (0.002 - 1/700).
        {"31, reloaded past the reference force", 31, {700.0, 0.0, 300.0, 10.0, 6.0, 0.0, 0.0, 0.0},
         {5, 0, -1}, {1.0, 0.0, 0.0, 9.0, 700.0}, 8.0, 0.0, 0.002, 3, 0.0, 8.6, 9.0},
        // usrmdlt: k3 700, km1 50, km4 300, Fmax 5, xa 0.2, xb -0.3. Reloading on the
        // negative side below the reversal force r4 = -20: -10 + 300 * 0.01.
        {"30, negative reloading", 30, {700.0, 50.0, 300.0, 0.0, 0.0, 5.0, 0.2, -0.3},
         {-4, -1, 0}, {1.0, 0.2, 0.0, -20.0, 300.0}, -10.0, -0.35, 0.01, -4, 300.0, -7.0, -20.0},
        // Past r4 after 10/300: on the contact slope km1, -20 + 50 (-0.05 + 10/300).
        {"30, past the reversal force", 30, {700.0, 50.0, 300.0, 0.0, 0.0, 5.0, 0.2, -0.3},
         {-4, -1, 0}, {1.0, 0.2, 0.0, -20.0, 300.0}, -10.0, -0.35, -0.05, -1, 50.0,
         -20.0 + 50.0 * (-0.05 + 10.0 / 300.0), -20.0},
        // Contact on the positive side up to the force limit.
        {"30, contact to the force limit", 30, {700.0, 50.0, 300.0, 0.0, 0.0, 5.0, 0.2, -0.3},
         {3, 0, -1}, {1.0, 0.2, 0.0, 0.0, 700.0}, 4.0, 0.21, 0.01, 1, 0.0, 5.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t ip[8] = {2, 0, 0, 0, c.type, 0, 0, 0}, ist[3] = {c.ist[0], c.ist[1], c.ist[2]};
        double r[24] = {}, s5[5] = {c.s5[0], c.s5[1], c.s5[2], c.s5[3], c.s5[4]};
        for (int32_t i = 0; i < 8; ++i) r[i] = c.r[i];
        double fout = -99.0;
        ASSERT_TRUE(hsup_step(fout, c.f, c.x, c.du, VecI(ip, 8), VecR(r, 24), VecI(ist, 3),
                              VecR(s5, 5)));
        EXPECT_EQ(ist[0], c.s_out);
        EXPECT_NEAR(s5[4], c.kt, 1e-12);
        EXPECT_NEAR(fout, c.fout, 1e-12);
        EXPECT_NEAR(s5[3], c.s54, 1e-12);
        EXPECT_EQ(s5[0], 1.0);   // word 1 is not the models'
        // The tangent alone, from copies (hsupmd): the stored words stay.
        int32_t ist2[3] = {c.ist[0], c.ist[1], c.ist[2]};
        double s52[5] = {c.s5[0], c.s5[1], c.s5[2], c.s5[3], c.s5[4]}, kt = -1.0;
        hsupmd(kt, c.f, c.x, c.du, VecI(ip, 8), VecR(r, 24), 8, 24, VecI(ist2, 3), VecR(s52, 5));
        EXPECT_NEAR(kt, c.kt, 1e-12);
        EXPECT_EQ(ist2[0], c.ist[0]);
        EXPECT_EQ(s52[3], c.s5[3]);
    }
    // Any other type: nothing done.
    int32_t ip[8] = {2, 0, 0, 0, 33, 0, 0, 0}, ist[3] = {7, 7, 7};
    double r[24] = {}, s5[5] = {7, 7, 7, 7, 7}, fout = -99.0;
    EXPECT_FALSE(hsup_step(fout, 1.0, 1.0, 1.0, VecI(ip, 8), VecR(r, 24), VecI(ist, 3), VecR(s5, 5)));
    EXPECT_EQ(fout, -99.0);
    EXPECT_EQ(ist[0], 7);
}

// The support properties of the deck stored_words_springs.txt, by the models' positions:
// 30: k3 700, km1 50, km4 300, Fmax 20, xa 0.1, xb -0.1; 31: k1 700, k0 50, breakaway 10,
// sliding 6; 32: k1 800, k2 50, Fy 10, Fu 15, Fr 5, plateau ends 0.3 and -0.3.
struct SupportProperty {
    int32_t ip[8];
    double r[24];
};
SupportProperty support_property(int32_t type)
{
    SupportProperty p{{2, 0, 0, 0, type, 0, 0, 0}, {}};
    const double r30[8] = {700.0, 50.0, 300.0, 0.0, 0.0, 20.0, 0.1, -0.1};
    const double r31[8] = {700.0, 0.0, 50.0, 10.0, 6.0, 0.0, 0.0, 0.0};
    const double r32[8] = {800.0, 50.0, 0.0, 10.0, 15.0, 5.0, 0.3, -0.3};
    const double* r = type == 30 ? r30 : type == 31 ? r31 : r32;
    for (int32_t i = 0; i < 8; ++i) p.r[i] = r[i];
    return p;
}

std::string trial(int32_t type, double f, double x, int32_t* ist, double* s5)
{
    SupportProperty p = support_property(type);
    return hsup_trial(f, x, VecI(p.ip, 8), VecR(p.r, 24), VecI(ist, 3), VecR(s5, 5));
}

// hsup_trial: the stop each model meets in a step of zero from a stored state, worked from
// the branches by hand; "" where the model takes the state. Nothing is written, nothing
// stored changes, and a stop after a trial still stops the run.
TEST(hsup_trial, TheStopOfAStepOfZeroFromAStoredState)
{
    const std::string lifted_x = usrmdlt_lifted_disp, lifted_f = usrmdlt_lifted_force;
    struct Case {
        const char* what;
        int32_t type; int32_t ist[3]; double s5[5]; double f, x;
        std::string stop;
    };
    const Case cases[] = {
        // usrmdlt: the gap open needs both flags; so does a contact that opens at zero
        // step (state 3 with a force below 0), and a lift-off that ends at xb.
        {"30 open", 30, {0, -1, -1}, {1, 0.1, 0, 0, 0}, 0.0, 0.0, ""},
        {"30 open, flags odd but not -1", 30, {0, 1, 3}, {1, 0.1, 0, 0, 0}, 0.0, 0.0, ""},
        {"30 open, f+ false", 30, {0, 0, -1}, {1, 0.1, 0, 0, 0}, 0.0, 0.0, "error at tscon2-iy=1"},
        {"30 open, f- even", 30, {0, -1, 2}, {1, 0.1, 0, 0, 0}, 0.0, 0.0, "error at tscon2-iy=2"},
        {"30 contact, f+ false", 30, {3, 0, -1}, {1, 0.1, 0, 0, 700}, 10.0, 0.15, ""},
        {"30 contact, f- false", 30, {3, 0, 0}, {1, 0.1, 0, 0, 700}, 10.0, 0.15, ""},
        {"30 contact below zero force, f- false", 30, {3, 0, 0}, {1, 0.1, 0, 0, 700}, -1.0, 0.15,
         "error at tscon2-iy=2"},
        {"30 at the limit", 30, {1, 0, 0}, {1, 0.1, 0, 0, 700}, 20.0, 0.2, ""},
        {"30 negative contact, flags false", 30, {-1, 0, 0}, {1, 0.1, 0, -2, 50}, -2.0, -0.14, ""},
        {"30 reloading", 30, {-4, -1, 0}, {1, 0.1, 0, -5, 300}, -2.0, -0.12, ""},
        {"30 reloading at xb", 30, {-4, 0, 0}, {1, 0.1, 0, -5, 300}, -2.0, -0.1, ""},
        {"30 reloading, tangent not km4", 30, {-4, -1, 0}, {1, 0.1, 0, -5, 50}, -2.0, -0.12,
         "error at usrmdlt -4-01"},
        {"30 reloading above xb", 30, {-4, -1, 0}, {1, 0.1, 0, -5, 300}, -2.0, -0.09, "error at usrmdlt -4-02"},
        {"30 reloading, force above 0", 30, {-4, -1, 0}, {1, 0.1, 0, -5, 300}, 1.0, -0.12,
         "error at usrmdlt -4-03"},
        // At zero force the step lifts off at x; at xb it goes on to the open gap.
        {"30 reloading at zero force", 30, {-4, 0, 0}, {1, 0.1, 0, -5, 300}, 0.0, -0.12, ""},
        {"30 reloading at zero force at xb, f+ false", 30, {-4, 0, 0}, {1, 0.1, 0, -5, 300}, 0.0, -0.1,
         "error at tscon2-iy=1"},
        {"30 lifted off", 30, {-5, -1, 0}, {1, 0.1, -0.3, -5, 0}, 0.0, -0.2, ""},
        {"30 lifted off at r3", 30, {-5, -1, 0}, {1, 0.1, -0.2, -5, 0}, 0.0, -0.2, ""},
        {"30 lifted off, within 1e-5 above xb", 30, {-5, -1, 0}, {1, 0.1, -0.3, -5, 0}, 0.0, -0.1 + 5e-6, ""},
        {"30 lifted off above xb", 30, {-5, -1, 0}, {1, 0.1, -0.3, -5, 0}, 0.0, -0.09, lifted_x},
        {"30 lifted off, force above 0", 30, {-5, -1, 0}, {1, 0.1, -0.3, -5, 0}, 0.5, -0.2, lifted_f},
        {"30 lifted off at xb, f+ false", 30, {-5, 0, 0}, {1, 0.1, -0.3, -5, 0}, 0.0, -0.1,
         "error at tscon2-iy=1"},
        {"30 lifted off below r3 beyond xb", 30, {-5, -1, 0}, {1, 0.1, 0.0, -5, 0}, 0.0, -0.2,
         "error at usrmdlt -4-02"},
        {"30 lifted off below r3", 30, {-5, 0, 0}, {1, 0.1, -0.15, -5, 0}, 0.0, -0.2, ""},
        // fsupport: both flags odd reads no state; one even picks the machine of its side,
        // which knows 5, 3, 0 and +-1 (mirrored); sticking needs the tangent k0.
        {"31 start", 31, {2, -1, -1}, {1, 0, 0, 0, 700}, 0.0, 0.0, ""},
        {"31 start, past the breakaway force", 31, {2, -1, -1}, {1, 0, 0, 0, 700}, 12.0, 0.0, ""},
        {"31 sliding after a positive breakaway", 31, {1, 0, -1}, {1, 0, 0, 8, 0}, 6.0, 0.0, ""},
        {"31 sliding back", 31, {-1, 0, -1}, {1, 0, 0, 8, 0}, -6.0, 0.0, ""},
        {"31 falling, negative", 31, {-3, -1, 0}, {1, 0, 0, 0, 0}, -8.0, 0.0, ""},
        {"31 reloaded, negative", 31, {-5, 1, 0}, {1, 0, 0, -9, 700}, -7.0, 0.0, ""},
        {"31 sticking", 31, {0, 0, -1}, {1, 0, 0, 8, 50}, 2.0, 0.0, ""},
        {"31 sticking, tangent not k0", 31, {0, 0, -1}, {1, 0, 0, 8, 700}, 2.0, 0.0, "error at fsupport 2-0"},
        {"31 sticking, negative, tangent not k0", 31, {0, -1, 0}, {1, 0, 0, -8, 0}, 2.0, 0.0,
         "error at fsupport 3-1"},
        {"31 both flags even", 31, {1, 0, 0}, {1, 0, 0, 8, 0}, 6.0, 0.0, "error at fsupport unbilivable case"},
        {"31 start, f+ even", 31, {2, 0, -1}, {1, 0, 0, 0, 700}, 0.0, 0.0, "error not return fsupport"},
        {"31 start, f- even", 31, {2, -1, 0}, {1, 0, 0, 0, 700}, 0.0, 0.0, "error not return fsupport"},
        {"31 negative falling in the positive machine", 31, {-3, 0, -1}, {1, 0, 0, 0, 0}, -8.0, 0.0,
         "error not return fsupport"},
        {"31 positive reloaded in the negative machine", 31, {5, -1, 0}, {1, 0, 0, 9, 700}, 7.0, 0.0,
         "error not return fsupport"},
        // msupport: the states of the sides' flags; a plateau passed on the side of the
        // other end's sign.
        {"32 elastic", 32, {0, -1, -1}, {1, 0, 0, 0, 800}, 2.0, 0.01, ""},
        {"32 hardening", 32, {3, -1, -1}, {1, 0, 0, 0, 50}, 12.0, 0.4, ""},
        {"32 descending, both failed", 32, {-4, 0, 0}, {1, 0, 0, 0, 0}, -12.0, -1.0, ""},
        {"32 unloading, positive failed", 32, {5, 0, -1}, {1, 0, 0, 13, 50}, 8.0, 1.0, ""},
        {"32 plateau within its ends", 32, {1, -1, -1}, {1, 0, 0, 0, 0}, 10.0, 0.1, ""},
        {"32 descending, both intact", 32, {4, -1, -1}, {1, 0, 0, 0, -50}, 12.0, 1.0, "error at msupport 2-1"},
        {"32 unloading, both intact", 32, {-5, -1, -1}, {1, 0, 0, -13, 50}, -8.0, -1.0, "error at msupport 2-1"},
        {"32 hardening, positive failed", 32, {3, 0, -1}, {1, 0, 0, 0, 50}, 12.0, 0.4, "error not return msupport"},
        {"32 hardening, negative failed", 32, {-3, -1, 0}, {1, 0, 0, 0, 50}, -12.0, -0.4, "error not return msupport"},
        {"32 descending, negative intact", 32, {-4, 0, -1}, {1, 0, 0, 0, 0}, -12.0, -1.0, "error not return msupport"},
        {"32 positive plateau below ds2", 32, {1, -1, -1}, {1, 0, 0, 0, 0}, 10.0, -0.4, "error at msupport 1-2"},
        {"32 positive plateau at ds2, positive failed", 32, {1, 0, -1}, {1, 0, 0, 0, 0}, 5.0, -0.3,
         "error at msupport 2-3"},
        {"32 negative plateau beyond d1", 32, {-1, -1, -1}, {1, 0, 0, 0, 0}, -10.0, 0.4, "error at msupport 1-1"},
        {"32 negative plateau beyond d1, negative failed", 32, {-1, -1, 0}, {1, 0, 0, 0, 0}, -5.0, 0.4,
         "error at msupport 3-3"},
        {"32 negative plateau at ds2", 32, {-1, -1, -1}, {1, 0, 0, 0, 0}, -10.0, -0.3, ""},
    };
    // The trials: nothing written, nothing stored changed.
    test::ListingCapture listing;
    testing::internal::CaptureStdout();
    std::vector<std::string> got;
    for (const Case& c : cases) {
        int32_t ist[3] = {c.ist[0], c.ist[1], c.ist[2]};
        double s5[5] = {c.s5[0], c.s5[1], c.s5[2], c.s5[3], c.s5[4]};
        got.push_back(trial(c.type, c.f, c.x, ist, s5));
        for (int32_t w = 0; w < 3; ++w) EXPECT_EQ(ist[w], c.ist[w]) << c.what;
        for (int32_t w = 0; w < 5; ++w) EXPECT_EQ(s5[w], c.s5[w]) << c.what;
    }
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(listing.lines().empty());
    // The lines; the stiffness phase's call from the same words stops with the same line
    // (the run's stop: a trial leaves none behind).
    testing::internal::CaptureStdout();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        EXPECT_EQ(got[i], c.stop);
        SupportProperty p = support_property(c.type);
        int32_t ist[3] = {c.ist[0], c.ist[1], c.ist[2]};
        double s5[5] = {c.s5[0], c.s5[1], c.s5[2], c.s5[3], c.s5[4]}, kt = 0.0;
        int32_t status = 0;
        EXPECT_EQ(test::stop_text([&] {
                      hsupmd(kt, c.f, c.x, 0.0, VecI(p.ip, 8), VecR(p.r, 24), 8, 24, VecI(ist, 3), VecR(s5, 5));
                  }, &status),
                  c.stop);
        EXPECT_EQ(status, c.stop.empty() ? 0 : 2);
    }
    testing::internal::GetCapturedStdout();
}

// A negative km4 takes a support lifted off below r3 between -4 and -5 for ever: the model
// stops ("error not return usrmdlt") instead of running on, in a trial and in a step.
TEST(usrmdlt, ALoopWithoutEndStops)
{
    int32_t ist[3] = {-5, -1, 0}, ip[8] = {2, 0, 0, 0, 30, 0, 0, 0};
    double s5[5] = {1.0, 0.1, -0.15, -5.0, 0.0};
    double r[24] = {700.0, 50.0, -300.0, 0.0, 0.0, 20.0, 0.1, -0.1};
    EXPECT_EQ(hsup_trial(0.0, -0.2, VecI(ip, 8), VecR(r, 24), VecI(ist, 3), VecR(s5, 5)),
              "error not return usrmdlt");
    double fout = 0.0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(test::stop_text([&] {
                  hsup_step(fout, 0.0, -0.2, 0.0, VecI(ip, 8), VecR(r, 24), VecI(ist, 3), VecR(s5, 5));
              }),
              "error not return usrmdlt");
    testing::internal::GetCapturedStdout();
}

// Every state a history of steps commits is one its model takes again: random histories of
// each type from hsupco's starting state, steps of mixed sizes (zeros among them) in both
// directions; a step whose model stops commits nothing and ends its history.
TEST(hsup_trial, EveryCommittedStateOfAHistoryIsTaken)
{
    std::mt19937 gen(4049);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const double scales[] = {0.0, 1e-6, 1e-3, 0.01, 0.05, 0.2, 0.6};
    for (const int32_t type : {30, 31, 32}) {
        SCOPED_TRACE(type);
        int32_t states_seen[11] = {}, committed = 0;
        for (int32_t h = 0; h < 300; ++h) {
            SupportProperty p = support_property(type);
            int32_t ist[3] = {9, 9, 9};
            double s5[5] = {9, 9, 9, 9, 9}, f = 0.0, x = 0.0;
            hsupco(VecR(s5, 5), VecI(ist, 3), VecI(p.ip, 8), VecR(p.r, 24), 8, 24);
            for (int32_t k = 0; k < 200; ++k) {
                const double du = scales[gen() % 7] * unit(gen);
                int32_t ist1[3] = {ist[0], ist[1], ist[2]};
                double s51[5] = {s5[0], s5[1], s5[2], s5[3], s5[4]}, fout = 0.0;
                const std::string line = law_trial([&] {
                    hsup_step(fout, f, x, du, VecI(p.ip, 8), VecR(p.r, 24), VecI(ist1, 3), VecR(s51, 5));
                });
                if (!line.empty()) break;
                for (int32_t w = 0; w < 3; ++w) ist[w] = ist1[w];
                for (int32_t w = 0; w < 5; ++w) s5[w] = s51[w];
                f = fout;
                x += du;
                ++committed;
                ++states_seen[ist[0] + 5];
                ASSERT_EQ(trial(type, f, x, ist, s5), "")
                    << "state " << ist[0] << " flags " << ist[1] << " " << ist[2] << " f " << f << " x " << x;
            }
        }
        // The histories reach every state of the model.
        const std::vector<int32_t> all = type == 30   ? std::vector<int32_t>{-5, -4, -1, 0, 1, 3}
                                         : type == 31 ? std::vector<int32_t>{-5, -3, -1, 0, 1, 3, 5}
                                                      : std::vector<int32_t>{-5, -4, -3, -1, 0, 1, 3, 4, 5};
        for (const int32_t st : all) EXPECT_GT(states_seen[st + 5], 0) << "state " << st;
        EXPECT_GT(committed, 10000);
    }
}

}  // namespace
}  // namespace vyx
