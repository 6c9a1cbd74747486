// Tests of the Ramberg-Osgood law of code 15 (umat15) and of itrpow.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "materials/uniaxial/uniaxial.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

// With alpha = 1 and n = 5, itrpow returns the normalised stress y, the value xy of y (1 + |y|^5)
// and its slope d; x = 2 has the exact root y = 1, since 1 (1 + 1) = 2.
TEST(itrpow, SolvesTheNormalisedSkeleton)
{
    struct Case { double x, y; };
    // y (1 + |y|^5) = x, roots found by bisection
    for (const Case c : {Case{2.0, 1.0}, Case{-0.5, -0.4867074589022454},
                         Case{-1.5, -0.9146182503384903}, Case{1.25, 0.8561576414908454},
                         Case{0.3, 0.2992814144391136}}) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x);
        double y = 0.0, xy = 0.0, d = 0.0;
        itrpow(y, xy, d, c.x, 1.0, 5.0);
        EXPECT_NEAR(y, c.y, 1e-8);
        // value and slope before the last correction, which is below 1e-4 relative
        EXPECT_NEAR_REL(xy, c.x, 1e-3);
        EXPECT_NEAR_REL(d, 1.0 + 6.0 * std::pow(std::fabs(c.y), 5.0), 1e-3);
    }
    // The outputs start at 5 so the test shows they are overwritten: for x = 9e-13 the root is 0,
    // the value 0 and the slope of y (1 + |y|^5) at 0 is 1.
    double y = 5.0, xy = 5.0, d = 5.0;
    itrpow(y, xy, d, 9e-13, 1.0, 5.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(xy, 0.0);
    EXPECT_EQ(d, 1.0);
}

TEST(itrpow, GivesUpAfterTwentyRoundsWithAMessage)
{
    double y = 0.0, xy = 0.0, d = 0.0;
    // Capture starts before the call so the message printed after the twentieth round is caught.
    testing::internal::CaptureStdout();
    itrpow(y, xy, d, 1e6, 1.0, 80.0);   // the first power overflows: no convergence
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("** iteration over >6"), std::string::npos);
}

// eps_y = 0.001, sig_y = 200 (E0 = 200000), alpha = 1, n = 5.
struct RoPoint {
    // The 23-word record; only words 10 to 13 are set.
    double rec[23] {};
    double sig = 0.0, eps = 0.0, tan = 0.0;
    int32_t stat = 0;
    double his[4] {};
    // Indices 9 to 12 are words 10 to 13: eps_y, sig_y, alpha and n.
    RoPoint()
    {
        rec[9] = 0.001;
        rec[10] = 200.0;
        rec[11] = 1.0;
        rec[12] = 5.0;
    }
    // Runs umat15 from the committed stress, state and tangent without committing; cs, ch and tn
    // receive the trial state, history and tangent.
    double trial(double de, int32_t& cs, double* ch, double& tn)
    {
        double s = sig, scratch = 0.0;
        cs = stat;
        tn = tan;
        // scratch takes a third output that the point discards.
        umat15(s, tn, scratch, VecR(ch, 4), cs, stat, VecRc(his, 4), sig, eps, de, 23,
               VecRc(rec, 23));
        return s;
    }
    // Commits the step; only his[0] and his[1], the reversal strain and stress, are copied back.
    void step(double de)
    {
        int32_t cs = 0;
        double ch[4] = {his[0], his[1], his[2], his[3]};
        // tan is passed as the tangent output, so the committed tangent is updated in place.
        sig = trial(de, cs, ch, tan);
        eps += de;
        stat = cs;
        his[0] = ch[0];
        his[1] = ch[1];
    }
};

TEST(umat15, SkeletonAndMasingBranches)
{
    test::TempDir dir;
    const std::string listing = dir.file("listing.txt");
    // umat15 writes a line for each step to runctl.lout, so the unit is opened on a temporary
    // file.
    ASSERT_EQ(open_unit(runctl.lout, listing, FileStatus::unknown), 0);
    RoPoint p;
    struct Step { double de, sig; int32_t stat; double epr, sgr, y; };
    // Stress on the first reversal branch: 200 + 2 sig_y y with y = -0.91462 gives about -165.85.
    const double s3 = 200.0 + 400.0 * -0.9146182503384903;
    int32_t k = 0;
    for (const Step s : {
             // skeleton: x = 2 gives y = 1
             Step{0.002, 200.0, 1, 0.0, 0.0, 1.0},
             // reversal at (0.002, 200): x = -0.001/0.002
             Step{-0.001, 200.0 + 400.0 * -0.4867074589022454, -2, 0.002, 200.0,
                  -0.4867074589022454},
             // the branch goes on: x = -0.003/0.002
             Step{-0.002, s3, -2, 0.002, 200.0, -0.9146182503384903},
             // reversal at (-0.001, s3): x = 0.0005/0.002
             Step{0.0005, s3 + 400.0 * 0.24975727812595927, 3, -0.001, s3, 0.24975727812595927},
         }) {
        SCOPED_TRACE(testing::Message() << "step " << ++k << " de=" << s.de);
        p.step(s.de);
        EXPECT_NEAR(p.sig, s.sig, 1e-5);
        EXPECT_EQ(p.stat, s.stat);
        EXPECT_NEAR(p.his[0], s.epr, 1e-15);
        EXPECT_NEAR(p.his[1], s.sgr, 1e-5);
        // tangent E0/(dx/dy) = E0/(1 + 6 |y|^5)
        EXPECT_NEAR_REL(p.tan, 200000.0 / (1.0 + 6.0 * std::pow(std::fabs(s.y), 5.0)), 1e-4);
    }
    // The unit is closed before read_file reads the listing.
    close_unit(runctl.lout);
    const std::string text = test::read_file(listing);
    // Each line gives reversal strain, reversal stress and stress: the first step from the origin
    // reaches 200; after the first reversal 200 + 400 (-0.48671) = 5.317.
    EXPECT_EQ(text.substr(0, 55), " epsr=  0.0000E+00 sigr=  0.0000E+00 str=  2.0000E+02\r\n");
    EXPECT_NE(text.find(" epsr=  2.0000E-03 sigr=  2.0000E+02 str=  5.3170E+00\r\n"),
              std::string::npos);
}

TEST(umat15, TangentMatchesDifferenceQuotientOnABranch)
{
    test::TempDir dir;
    ASSERT_EQ(open_unit(runctl.lout, dir.file("l.txt"), FileStatus::unknown), 0);
    RoPoint p;
    p.step(0.002);
    int32_t cs = 0;
    // tn_dummy takes the tangents of the two difference trials, so tn holds only that of the step
    // -0.001.
    double ch[4], tn = 0.0, tn_dummy = 0.0;
    const double h = 1e-8;
    // Central difference with h = 1e-8 about de = -0.001, on the branch after the reversal at
    // (0.002, 200).
    const double fd = (p.trial(-0.001 + h, cs, ch, tn_dummy) - p.trial(-0.001 - h, cs, ch, tn_dummy)) /
                      (2.0 * h);
    p.trial(-0.001, cs, ch, tn);
    EXPECT_NEAR_REL(tn, fd, 1e-4);
    close_unit(runctl.lout);
}

TEST(umat15, FreshPointWithZeroStepAndUnknownState)
{
    test::TempDir dir;
    ASSERT_EQ(open_unit(runctl.lout, dir.file("l.txt"), FileStatus::unknown), 0);
    RoPoint p;
    // A zero step on a fresh point still enters the skeleton: state 1, stress 0 and the initial
    // tangent sig_y/eps_y = 200000.
    p.step(0.0);
    EXPECT_EQ(p.stat, 1);
    EXPECT_EQ(p.sig, 0.0);
    EXPECT_EQ(p.tan, 200000.0);
    // A state outside -3..3: stress, tangent and state unwritten, reversal point copied.
    p.stat = 4;
    p.his[0] = 0.5;
    p.his[1] = 7.0;
    int32_t cs = 0;
    double ch[4] = {0.0, 0.0, 0.0, 0.0};
    double tn = -1.0;
    double sig = 3.0, scratch = 0.0;
    // cs starts at 99 to show that umat15 leaves the state word unwritten.
    cs = 99;
    // Entering state 4 with committed stress 1, strain 0 and step 0.001.
    umat15(sig, tn, scratch, VecR(ch, 4), cs, p.stat, VecRc(p.his, 4), 1.0, 0.0, 0.001, 23,
           VecRc(p.rec, 23));
    EXPECT_EQ(sig, 3.0);
    EXPECT_EQ(tn, -1.0);
    EXPECT_EQ(cs, 99);
    EXPECT_EQ(ch[0], 0.5);
    EXPECT_EQ(ch[1], 7.0);
    close_unit(runctl.lout);
}

}  // namespace
}  // namespace vyx
