// Tests of eldloc, eldtru, eldrot, rotvec: frames, lengths and end vectors.
#include <gtest/gtest.h>

#include <cmath>

#include "common/commons.hpp"
#include "elements/line_common/end_displacements.hpp"
#include "io/record_io.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

struct EndData {
    double t[36] = {};
    double eldisp[12] = {};
    double xl = 0.0;
    MatR tv() { return MatR(t, 6, 6, "t"); }
    VecR ev() { return VecR(eldisp, 12, "eldisp"); }
};

VecR v(double* p, int32_t n) { return VecR(p, n, "v"); }

TEST(eldloc, MemberAlongXGivesIdentityFrameAndGlobalVector)
{
    reset_commons();
    EndData r;
    double x1[3] = {1.5, -0.25, 2.0}, x2[3] = {4.0, -0.25, 2.0};
    double u1[6] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6}, u2[6] = {-1.1, 1.3, 1.7, -0.7, 0.9, 2.3};
    double z[6] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0};
    eldloc(r.tv(), r.xl, r.ev(), v(x1, 3), v(x2, 3), v(u1, 6), v(u2, 6), v(z, 6), 1, 2, 7);
    EXPECT_DOUBLE_EQ(r.xl, 2.5);
    for (int32_t j = 1; j <= 6; ++j)
        for (int32_t i = 1; i <= 6; ++i) EXPECT_EQ(r.tv()(i, j), i == j ? 1.0 : 0.0);
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(r.eldisp[i], u1[i]);
        EXPECT_EQ(r.eldisp[i + 6], u2[i]);
    }
}

TEST(eldloc, MemberAlongYGivesLocalComponents)
{
    // e1 = (0,1,0), e2 = (-1,0,0), e3 = (0,0,1): local = (u_y, -u_x, u_z) per triple.
    reset_commons();
    EndData r;
    double x1[3] = {0.0, 0.0, 0.0}, x2[3] = {0.0, 3.0, 0.0};
    double u1[6] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6}, u2[6] = {-1.1, 1.3, 1.7, -0.7, 0.9, 2.3};
    double z[6] = {0.0, 0.0, 1.0, 7.0, 0.0, 0.0};   // only the end-1 axis counts
    eldloc(r.tv(), r.xl, r.ev(), v(x1, 3), v(x2, 3), v(u1, 6), v(u2, 6), v(z, 6), 1, 2, 7);
    EXPECT_DOUBLE_EQ(r.xl, 3.0);
    const double* u[2] = {u1, u2};
    for (int32_t k = 0; k < 2; ++k)
        for (int32_t h = 0; h < 2; ++h) {
            const int32_t o = 6 * k + 3 * h;
            EXPECT_DOUBLE_EQ(r.eldisp[o + 0], u[k][3 * h + 1]);
            EXPECT_DOUBLE_EQ(r.eldisp[o + 1], -u[k][3 * h + 0]);
            EXPECT_DOUBLE_EQ(r.eldisp[o + 2], u[k][3 * h + 2]);
        }
}

TEST(eldtru, CoordinatesFollowKanalAndReferenceIsSumOfBothAxes)
{
    reset_commons();
    double c1[3] = {0.0, 0.0, 0.0}, c2[3] = {0.0, 4.0, 0.0};   // coor: along y, length 4
    double x1[3] = {0.0, 0.0, 0.0}, x2[3] = {2.0, 0.0, 0.0};   // xyz: along x, length 2
    double u1[6] = {0.5, 0.25, 0, 0, 0, 0}, u2[6] = {1.0, -0.5, 0, 0, 0, 0};
    double z[6] = {0.0, 0.0, 0.5, 0.0, 0.0, 0.5};
    {
        EndData r;
        eldtru(r.tv(), r.xl, r.ev(), v(c1, 3), v(c2, 3), v(x1, 3), v(x2, 3), v(u1, 6), v(u2, 6),
               v(z, 6), 0, 1, 2, 3);
        EXPECT_DOUBLE_EQ(r.xl, 2.0);
        EXPECT_DOUBLE_EQ(r.eldisp[0], 0.5);    // axial = u_x
        EXPECT_DOUBLE_EQ(r.eldisp[6], 1.0);
    }
    {
        EndData r;
        eldtru(r.tv(), r.xl, r.ev(), v(c1, 3), v(c2, 3), v(x1, 3), v(x2, 3), v(u1, 6), v(u2, 6),
               v(z, 6), 2, 1, 2, 3);
        EXPECT_DOUBLE_EQ(r.xl, 4.0);           // coor, no half-displacement shift
        EXPECT_DOUBLE_EQ(r.eldisp[0], 0.25);   // axial = u_y
        EXPECT_DOUBLE_EQ(r.eldisp[6], -0.5);
    }
    {
        // Two z axes that cancel: the frame cannot be formed and t keeps what it held.
        EndData r;
        for (int32_t i = 0; i < 36; ++i) r.t[i] = 9.0;
        double zc[6] = {0.0, 0.0, 1.0, 0.0, 0.0, -1.0};
        eldtru(r.tv(), r.xl, r.ev(), v(c1, 3), v(c2, 3), v(x1, 3), v(x2, 3), v(u1, 6), v(u2, 6),
               v(zc, 6), 0, 1, 2, 3);
        for (int32_t i = 0; i < 36; ++i) EXPECT_EQ(r.t[i], 9.0);
    }
}

TEST(eldtru_eldrot, ReferenceIsTheSumOfBothEndZAxesWordByWord)
{
    // axisbm's e3 is the part of the reference r normal to the member, normalised. Every word
    // of r = z(1..3) + z(4..6) that is normal to the member shows in e3: along y (coor,
    // kanal = 2) r = (0.6, 0.3, 0.8) gives e3 = (0.6, 0, 0.8); along x (xyz, kanal = 0)
    // r = (0.7, 0.6, 0.8) gives e3 = (0, 0.6, 0.8).
    reset_commons();
    double c1[3] = {0.0, 0.0, 0.0}, c2[3] = {0.0, 4.0, 0.0};
    double x1[3] = {0.0, 0.0, 0.0}, x2[3] = {2.0, 0.0, 0.0};
    double u[6] = {}, y[6] = {0, 1, 0, 0, 1, 0};
    struct Case { int32_t kanal; double z[6]; double e3[3]; };
    for (Case c : {Case{2, {0.5, 0.5, 0.1, 0.1, -0.2, 0.7}, {0.6, 0.0, 0.8}},
                   Case{0, {0.2, 0.1, 0.3, 0.5, 0.5, 0.5}, {0.0, 0.6, 0.8}}}) {
        SCOPED_TRACE(testing::Message() << "kanal=" << c.kanal);
        EndData tr, rt;
        double xe[6], ya[6], za[6], th[6] = {};
        eldtru(tr.tv(), tr.xl, tr.ev(), v(c1, 3), v(c2, 3), v(x1, 3), v(x2, 3), v(u, 6), v(u, 6),
               v(c.z, 6), c.kanal, 1, 2, 3);
        eldrot(rt.tv(), rt.xl, v(xe, 6), rt.ev(), v(ya, 6), v(za, 6), v(th, 6), v(c1, 3), v(c2, 3),
               v(x1, 3), v(x2, 3), v(u, 6), v(u, 6), v(y, 6), v(c.z, 6), c.kanal, 1, 2, 3);
        for (int32_t i = 1; i <= 3; ++i) {
            EXPECT_NEAR(tr.tv()(i, 3), c.e3[i - 1], 1e-15);
            EXPECT_NEAR(tr.tv()(i + 3, 6), c.e3[i - 1], 1e-15);
            EXPECT_NEAR(rt.tv()(i, 3), c.e3[i - 1], 1e-15);
            EXPECT_NEAR(rt.tv()(i + 3, 6), c.e3[i - 1], 1e-15);
        }
    }
}

TEST(eldrot, KanalSelectsCoordinatesShiftAndAxisRotation)
{
    reset_commons();
    double c1[3] = {0.0, 0.0, 0.0}, c2[3] = {3.0, 0.0, 0.0};
    double x1[3] = {0.0, 0.0, 0.0}, x2[3] = {2.0, 0.0, 0.0};
    double y[6] = {0, 1, 0, 0, 1, 0}, z[6] = {0, 0, 1, 0, 0, 1};
    struct Case { int32_t kanal; double rot; double len; double shift; bool rotated; };
    for (const Case c : {Case{0, 0.0, 2.0, 0.0, false}, Case{-1, 0.0, 3.0, 0.5, false},
                         Case{1, 0.0, 3.0, 0.5, false}, Case{1, 0.2, 3.0, 0.5, true}}) {
        SCOPED_TRACE(testing::Message() << "kanal=" << c.kanal << " rot=" << c.rot);
        // End rotations 3/2 and 1/2 of rot about x: their mean is rot.
        double u1[6] = {0.2, 0.4, -0.6, 1.5 * c.rot, 0.0, 0.0}, u2[6] = {0.8, 1.0, 1.2, 0.5 * c.rot, 0.0, 0.0};
        EndData r;
        double xe[6], ya[6], za[6], th[6] = {};
        eldrot(r.tv(), r.xl, v(xe, 6), r.ev(), v(ya, 6), v(za, 6), v(th, 6), v(c1, 3), v(c2, 3),
               v(x1, 3), v(x2, 3), v(u1, 6), v(u2, 6), v(y, 6), v(z, 6), c.kanal, 1, 2, 3);
        EXPECT_DOUBLE_EQ(r.xl, c.len);
        const double* p2 = c.kanal != 0 ? c2 : x2;
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(xe[i], 0.0 + c.shift * u1[i]);
            EXPECT_DOUBLE_EQ(xe[i + 3], p2[i] + c.shift * u2[i]);
        }
        for (int32_t i = 0; i < 6; ++i) {
            EXPECT_EQ(r.eldisp[i], u1[i]);           // global components
            EXPECT_EQ(r.eldisp[i + 6], u2[i]);
        }
        if (!c.rotated) {
            for (int32_t i = 0; i < 6; ++i) {
                EXPECT_EQ(ya[i], y[i]);
                EXPECT_EQ(za[i], z[i]);
            }
        } else {
            // Rotation about x by (0.3 + 0.1)/4 = 0.1: y -> (0, cos, sin), z -> (0, -sin, cos)
            // up to the series of the factors (error ~ t^3/5040, t = 0.01).
            EXPECT_NEAR(th[0], 0.1, 1e-15);
            for (int32_t k = 0; k < 2; ++k) {
                EXPECT_NEAR(ya[3 * k + 1], std::cos(0.1), 1e-9);
                EXPECT_NEAR(ya[3 * k + 2], std::sin(0.1), 1e-9);
                EXPECT_NEAR(za[3 * k + 1], -std::sin(0.1), 1e-9);
                EXPECT_NEAR(za[3 * k + 2], std::cos(0.1), 1e-9);
            }
        }
    }
}

TEST(rotvec, QuarterTurnUsesTheSeriesFactors)
{
    // theta = (0, 0, pi/2): t = 2.4674011, a = 0.6395004, b = 0.4056473;
    // (1, 0, 0) -> (1 - b t, a pi/2, 0) = (-0.00089, 1.00452, 0).
    const double pi = 3.14159265358979323846;
    double a[3] = {1.0, 0.0, 0.0}, b[3] = {0.0, 0.0, 1.0}, th[3] = {0.0, 0.0, pi / 2};
    rotvec(v(a, 3), v(b, 3), v(th, 3), 1);
    const double t = pi * pi / 4, fa = 1 - t / 6 + t * t / 120, fb = 0.5 - t / 24 + t * t / 720;
    EXPECT_NEAR(fa, 0.6395004, 1e-7);
    EXPECT_NEAR(fb, 0.4056473, 1e-7);
    EXPECT_NEAR(a[0], -0.00089, 5e-6);
    EXPECT_NEAR(a[1], 1.00452, 5e-6);
    EXPECT_EQ(a[2], 0.0);
    EXPECT_EQ(b[0], 0.0);   // the rotation axis is unchanged
    EXPECT_EQ(b[1], 0.0);
    EXPECT_EQ(b[2], 1.0);
}

// The debug listing of the end vector (idebug(1) >= 2): the element id, then each end's id
// with its own six local values, end 2's being words 7 to 12. A member along y: local
// (x, y, z) = (global y, -global x, global z) for translations and rotations alike.
TEST(print_eldisp, EachEndListsItsOwnLocalWords)
{
    reset_commons();
    test::TempDir dir;
    EndData r;
    double x1[3] = {1.0, 1.0, 0.0}, x2[3] = {1.0, 3.0, 0.0};
    double u1[6] = {0.5, 1.5, -2.5, 0.25, 3.5, 7.5}, u2[6] = {1.25, -4.5, 6.5, -0.75, 2.25, 9.5};
    double z[6] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0};
    for (const int32_t level : {1, 2}) {
        runctl.idebug(1) = level;
        const std::string file = dir.file("l" + std::to_string(level) + ".txt");
        ASSERT_EQ(open_unit(runctl.lout, file, FileStatus::unknown), 0);
        eldloc(r.tv(), r.xl, r.ev(), v(x1, 3), v(x2, 3), v(u1, 6), v(u2, 6), v(z, 6), 31, 32, 7);
        close_unit(runctl.lout);
        const std::string l = test::read_file(file);
        if (level == 1) {
            EXPECT_EQ(l, "");
            continue;
        }
        // g11.4: F7.4 below 1 in magnitude, F7.3 from 1 to 10, then four blanks.
        EXPECT_EQ(l, " ** eldisp ** ielem=  7\r\n"
                     " 31=>  1.500    -0.5000     -2.500      3.500    -0.2500      7.500    \r\n"
                     " 32=> -4.500     -1.250      6.500      2.250     0.7500      9.500    \r\n");
    }
    reset_commons();
}

}  // namespace
}  // namespace vyx
