// Tests of gapst and gapprt (gap law and gap element) and slipbl (slip-bilinear law).
#include <gtest/gtest.h>

#include <string>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "materials/spring_laws/spring_laws.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

// Gap: clearance 0.5, k1 = 100, k2 = 10, Fy = 20: initial dy = 0.7, ds = 0.5.
struct GapCase {
    // Label passed to SCOPED_TRACE, so a failing row names itself.
    const char* what;
    // Inputs to gapst: the state (0 marks the first call), the displacement u, the yield
    // displacement dy and the step du.
    int32_t state; double u, dy, du;            // before
    // Expected state, force, tangent and dy after the call; the expected u is not stored here but
    // worked out from the inputs in the loop.
    int32_t state_out; double f, kt, dy_out;    // after
};

TEST(gapst, TransitionsAgainstHandValues)
{
    test::TempDir dir;
    // The listing unit is opened because a state-0 call writes its data block there; the ASSERT
    // ends the test if the open fails.
    ASSERT_EQ(open_unit(runctl.lout, dir.file("l.txt"), FileStatus::unknown), 0);
    const GapCase cases[] = {
        {"first call at rest: open", 0, 9.0, 9.0, 0.0, 1, 0.0, 0.0, 0.7},
        {"first call closing", 0, 0.0, 0.0, 0.6, 2, 10.0, 100.0, 0.7},
        {"first call closing past dy", 0, 0.0, 0.0, 1.0, 3, 23.0, 10.0, 0.7},
        {"first call negative: stays open", 0, 0.0, 0.0, -0.3, 1, 0.0, 0.0, 0.7},
        {"closed, reopening", 2, 0.6, 0.7, -0.2, 1, 0.0, 0.0, 0.7},
        {"closed, loading", 2, 0.6, 0.7, 0.05, 2, 15.0, 100.0, 0.7},
        {"closed, yielding", 2, 0.6, 0.7, 0.2, 3, 21.0, 10.0, 0.7},
        {"yield, loading on", 3, 1.0, 0.7, 0.1, 3, 24.0, 10.0, 0.7},
        // Unloading: Fr = 20 + 0.3 * 10 = 23, ds' = 1 - 0.23 = 0.77, dy moves to 1.
        {"yield, small unloading", 3, 1.0, 0.7, -0.1, 2, 13.0, 100.0, 1.0},
        {"yield, unloading past the set", 3, 1.0, 0.7, -0.5, 1, 0.0, 0.0, 1.0},
        // No step on each branch: the branch, its force and dy stay.
        {"open, no step", 1, 0.3, 0.7, 0.0, 1, 0.0, 0.0, 0.7},
        {"closed, no step", 2, 0.6, 0.7, 0.0, 2, 10.0, 100.0, 0.7},
        {"yield, no step", 3, 1.0, 0.7, 0.0, 3, 23.0, 10.0, 0.7},
    };
    for (const GapCase& c : cases) {
        SCOPED_TRACE(c.what);
        // kt and f start at -1, so a branch that leaves them unwritten shows up as a mismatch
        // instead of passing on a zero.
        double kt = -1.0, f = -1.0, u = c.u, dy = c.dy;
        int32_t st = c.state;
        // Worked row "first call closing past dy": du = 1.0 first closes the 0.5 clearance. The
        // next 0.2 at k1 = 100 reaches Fy = 20 at dy = 0.7. The last 0.3 at k2 = 10 adds 3, giving
        // 23 with tangent k2.
        gapst(0.5, 100.0, 10.0, 20.0, c.du, kt, f, st, u, dy, runctl.lout);
        EXPECT_EQ(st, c.state_out);
        EXPECT_NEAR(f, c.f, 1e-12);
        // An exact comparison suffices because each expected tangent is exactly one of the
        // constants 0, k1 or k2.
        EXPECT_EQ(kt, c.kt);
        EXPECT_NEAR(dy, c.dy_out, 1e-15);
        // A state-0 call drops the incoming u (9.0 in the first row) and starts from zero; on
        // every other row u simply gains du.
        EXPECT_NEAR(u, (c.state == 0 ? 0.0 : c.u) + c.du, 1e-15);
    }
    close_unit(runctl.lout);
}

TEST(gapst, FirstCallPrintsTheDataBlockInShiftJis)
{
    test::TempDir dir;
    ASSERT_EQ(open_unit(runctl.lout, dir.file("l.txt"), FileStatus::unknown), 0);
    double kt, f, u = 0.0, dy = 0.0;
    int32_t st = 0;
    // A zero step from state 0 still takes the first-call path, and that path writes the block.
    gapst(0.5, 100.0, 10.0, 20.0, 0.0, kt, f, st, u, dy, runctl.lout);
    // The unit is closed before reading, so the whole block is in the file.
    close_unit(runctl.lout);
    // The expected bytes are compared verbatim, CRLF line ends included; the three numeric fields
    // are k1, k2 and Fy as passed above.
    const std::string l1 = "  \x8f\x89\x8a\xfa\x8d\x84\x90\xab\x81\x81        0.100E+03"
                           "  \x93\xf1\x8e\x9f\x8d\x84\x90\xab\x81\x81        0.100E+02"
                           "  \x8d\x7e\x95\x9a\x97\xcd\x81\x81        0.200E+02\r\n";
    const std::string l2 = "  \x8f\x89\x8a\xfa\x97\x56\x82\xd1\x97\xca\x81\x81       0.500\r\n\r\n";
    // The two values shown are the clearance 0.500 and the initial dy 0.5 + 20/100 = 0.700, each
    // line followed by a blank line.
    const std::string l3 =
        "  \x8f\x89\x8a\xfa\x8d\x7e\x95\x9a\x95\xcf\x88\xca\x81\x81       0.700\r\n\r\n";
    // The last line repeats ds and dy under short labels.
    const std::string l4 = "  ds=     0.500  dy=     0.700\r\n";
    EXPECT_EQ(test::read_file(dir.file("l.txt")), l1 + l2 + l3 + l4);
}

TEST(gapprt, ClosedGapFormsTheSixSpringsOpenGapNothing)
{
    test::TempDir dir;
    ASSERT_EQ(open_unit(runctl.lout, dir.file("l.txt"), FileStatus::unknown), 0);
    // c holds one constant per dof. v and f hold six dofs per end, with end 2 starting at index 6.
    // k is a 12 by 12 matrix.
    double c[6] = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}, v[12] = {}, f[12], k[144];
    v[0] = 0.1; v[6] = -0.2; v[1] = 0.05;   // end 1 u, v; end 2 u
    double glen = 1.0;
    // st starts at -1, so a call that never writes it fails the check.
    int32_t st = -1;
    // Length 1 - 0.3 = 0.7 <= 0.8: closed.
    gapprt(7, 0.8, VecR(c, 6), glen, VecR(v, 12), VecR(f, 12), MatR(k, 12, 12), st, 1);
    EXPECT_EQ(st, 1);
    // On the raw arrays, f[0] = c[0] * (v[0] - v[6]) = 0.3 and f[1] = c[1] * 0.05 = 0.1, since end
    // 2's v is zero; end 2 carries the opposite force.
    EXPECT_NEAR(f[0], 1.0 * 0.3, 1e-15);
    EXPECT_NEAR(f[6], -0.3, 1e-15);
    EXPECT_NEAR(f[1], 2.0 * 0.05, 1e-15);
    // km views the same storage as k, so after the second call it shows that call's matrix.
    MatR km(k, 12, 12);
    // As the expected values show, km's indices start at 1. (3,3) is dof 3 of end 1, with c[2] =
    // 3; (3,9) couples it to dof 3 of end 2 with -3; (1,2) is zero because no dofs are
    // cross-coupled.
    EXPECT_EQ(km(3, 3), 3.0);
    EXPECT_EQ(km(3, 9), -3.0);
    EXPECT_EQ(km(1, 2), 0.0);
    EXPECT_NEAR(glen, 0.7, 1e-15);   // committed
    // Open: 0.7 - 0.3 = 0.4 > 0.3.
    gapprt(7, 0.3, VecR(c, 6), glen, VecR(v, 12), VecR(f, 12), MatR(k, 12, 12), st, 0);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(f[0], 0.0);
    EXPECT_EQ(km(1, 1), 0.0);
    EXPECT_NEAR(glen, 0.7, 1e-15);   // not committed
    close_unit(runctl.lout);
    const std::string l = test::read_file(dir.file("l.txt"));
    // The listing line carries the element number 7, the closed status and the committed length.
    EXPECT_NE(l.find(" ielem=    7  status= 1 gap length= 7.00000E-01"), std::string::npos) << l;
}

// Slip-bilinear: d0 = 0.1, k1 = 100, k2 = 5, Fy = 10: dy = 0.2, slip range -0.1 .. 0.1.
struct SlipCase {
    const char* what;
    double d0;
    // Inputs: the state s (0 marks the first call), the displacement d, the positive and negative
    // yield displacements dp and dn, the force f and the step du.
    int32_t s; double d, dp, dn, f, du;        // before
    // Expected state, force, tangent and dp; dn is not checked in this table.
    int32_t s_out; double f_out, k, dp_out;    // after
};

TEST(slipbl, TransitionsAgainstHandValues)
{
    const SlipCase cases[] = {
        {"at rest", 0.1, 0, 9.0, 9.0, 9.0, 9.0, 0.0, 1, 0.0, 0.0, 0.2},
        {"at rest without slip range", 0.0, 0, 0.0, 0.0, 0.0, 0.0, 0.0, 1, 0.0, 100.0, 0.1},
        {"first step elastic", 0.1, 0, 0.0, 0.0, 0.0, 0.0, 0.15, 2, 5.0, 100.0, 0.2},
        {"first step negative", 0.1, 0, 0.0, 0.0, 0.0, 0.0, -0.15, -2, -5.0, 100.0, 0.2},
        {"first step yielding", 0.1, 0, 0.0, 0.0, 0.0, 0.0, 0.3, 3, 10.5, 5.0, 0.2},
        // From 3 at d = 0.3: Fu = 10 + 0.1 * 5 = 10.5, dp moves to 0.3.
        {"small unloading from yield", 0.1, 3, 0.3, 0.2, -0.2, 10.5, -0.01, 2, 9.5, 100.0, 0.3},
        {"unloading into the slip range", 0.1, 3, 0.3, 0.2, -0.2, 10.5, -0.2, 1, 0.0, 0.0, 0.3},
        {"elastic back into slip", 0.1, 2, 0.15, 0.2, -0.2, 5.0, -0.1, 1, 0.0, 0.0, 0.2},
        {"state -1 unchanged", 0.1, -1, 0.0, 0.2, -0.2, 7.0, 0.1, -1, 7.0, -3.0, 0.2},
        // No step on each branch: the branch and its force stay.
        {"slipping, no step", 0.1, 1, 0.05, 0.2, -0.2, 0.0, 0.0, 1, 0.0, 0.0, 0.2},
        {"elastic, no step", 0.1, 2, 0.15, 0.2, -0.2, 5.0, 0.0, 2, 5.0, 100.0, 0.2},
        {"yield, no step", 0.1, 3, 0.3, 0.2, -0.2, 10.5, 0.0, 3, 10.5, 5.0, 0.2},
    };
    for (const SlipCase& c : cases) {
        SCOPED_TRACE(c.what);
        // k starts at -3 so an untouched tangent is visible. The "state -1 unchanged" row expects
        // exactly -3 and the incoming force 7.0, so on that state slipbl writes neither.
        double k = -3.0, f = c.f, d = c.d, dp = c.dp, dn = c.dn;
        int32_t s = c.s;
        // Worked row "first step yielding": the force is zero through the slip range to 0.1, then
        // rises at k1 to 10 at dp = 0.2. The remaining 0.1 at k2 = 5 adds 0.5, giving 10.5 with
        // tangent k2.
        slipbl(c.d0, 100.0, 5.0, 10.0, c.du, k, f, s, d, dp, dn);
        EXPECT_EQ(s, c.s_out);
        EXPECT_NEAR(f, c.f_out, 1e-12);
        EXPECT_EQ(k, c.k);
        EXPECT_NEAR(dp, c.dp_out, 1e-15);
        // As with gapst, state 0 discards the incoming d before adding du.
        EXPECT_NEAR(d, (c.s == 0 ? 0.0 : c.d) + c.du, 1e-15);
    }
}

TEST(slipbl, NegativeSideTransitionsAgainstHandValues)
{
    // The same spring: slip range -0.1 .. 0.1 (a, b), yield displacements +-0.2 (dp, dn),
    // skeleton forces +-(10 + 5 (|d| - 0.2)) beyond them.
    struct Case {
        const char* what;
        // Every row starts with dp = 0.2, so only dn is carried per row.
        int32_t s; double d, dn, f, du;                  // before (dp = 0.2)
        int32_t s_out; double f_out, k, dn_out;          // after
    };
    // Worked row "-2, across to positive yield": d' = -0.15 + 0.4 = 0.25, which passes dp by 0.05,
    // so the force is 10 + 5 * 0.05 = 10.25 on state 3.
    const Case cases[] = {
        {"-2, back into the slip range", -2, -0.15, -0.2, -5.0, 0.1, 1, 0.0, 0.0, -0.2},
        // (dn - b) k1 + (d' - dn) k2 = -10 + 5 (-0.05).
        {"-2, past dn", -2, -0.15, -0.2, -5.0, -0.1, -3, -10.25, 5.0, -0.2},
        {"-2, loading on", -2, -0.15, -0.2, -5.0, -0.02, -2, -7.0, 100.0, -0.2},
        {"-2, across to positive yield", -2, -0.15, -0.2, -5.0, 0.4, 3, 10.25, 5.0, -0.2},
        {"-2, across to the positive elastic branch", -2, -0.15, -0.2, -5.0, 0.3, 2, 5.0, 100.0, -0.2},
        {"-2, unloading short of b", -2, -0.15, -0.2, -5.0, 0.02, -2, -3.0, 100.0, -0.2},
        {"-3, loading on", -3, -0.3, -0.2, -10.5, -0.05, -3, -10.75, 5.0, -0.2},
        {"-3, across to the positive elastic branch", -3, -0.3, -0.2, -10.5, 0.45, 2, 5.0, 100.0, -0.2},
        {"-3, across to positive yield", -3, -0.3, -0.2, -10.5, 0.6, 3, 10.5, 5.0, -0.2},
        // Fu = -10 + 5 (-0.1) = -10.5 at the reversal, dn moves to -0.3; zero force at
        // -0.3 + 10.5/100 = -0.195.
        {"-3, small unloading", -3, -0.3, -0.2, -10.5, 0.01, -2, -9.5, 100.0, -0.3},
        {"-3, unloading into the slip range", -3, -0.3, -0.2, -10.5, 0.2, 1, 0.0, 0.0, -0.3},
        // No step: the branch and its force stay.
        {"-2, no step", -2, -0.15, -0.2, -5.0, 0.0, -2, -5.0, 100.0, -0.2},
        {"-3, no step", -3, -0.3, -0.2, -10.5, 0.0, -3, -10.5, 5.0, -0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double k = -3.0, f = c.f, d = c.d, dp = 0.2, dn = c.dn;
        int32_t s = c.s;
        slipbl(0.1, 100.0, 5.0, 10.0, c.du, k, f, s, d, dp, dn);
        EXPECT_EQ(s, c.s_out);
        EXPECT_NEAR(f, c.f_out, 1e-12);
        EXPECT_EQ(k, c.k);
        // Motion on the negative side leaves dp at 0.2, even on the rows that cross to the
        // positive branches.
        EXPECT_EQ(dp, 0.2);
        EXPECT_EQ(dn, c.dn_out);
        // An exact match works here because no row starts from state 0, so d is never reset.
        EXPECT_EQ(d, c.d + c.du);
    }
}

}  // namespace
}  // namespace vyx
