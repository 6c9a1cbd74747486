// 1-based views: indexing by columns, sub-views, and the bounds checks of the test build.
#include <gtest/gtest.h>

#include "common/arrays.hpp"
#include "common/commons.hpp"
#include "common/stop.hpp"

namespace {

// Column-major, 1-based: m(i, j) reads w[(j - 1) 3 + i - 1], so m(1, 2) is w[3] = 4 and col(2)(3)
// is w[5] = 6.
TEST(views, OneBasedColumnMajorIndexing)
{
    double w[6] = {1, 2, 3, 4, 5, 6};
    vyx::MatR m(w, 3, 2, "m");
    EXPECT_EQ(m(1, 1), 1.0);
    EXPECT_EQ(m(3, 1), 3.0);
    EXPECT_EQ(m(1, 2), 4.0);
    EXPECT_EQ(m.col(2)(3), 6.0);
    vyx::VecR v(w, 6, "v");
    // from(4) begins at element 4 and keeps the 6 - 4 + 1 = 3 elements to the end.
    EXPECT_EQ(v.from(4)(1), 4.0);
    EXPECT_EQ(v.from(4).size(), 3);
}

#ifdef VYX_CHECK_BOUNDS
// Each index is checked against 1..extent, and the abort message names the view and the index
// given.
TEST(views, OutOfRangeIndexAbortsNamingTheView)
{
    double w[4] = {};
    vyx::VecR v(w, 4, "coor");
    vyx::MatR m(w, 2, 2, "ipr");
    EXPECT_DEATH(v(0), "coor\\(0\\) outside 1..4");
    EXPECT_DEATH(v(5), "coor");
    EXPECT_DEATH(m(3, 1), "ipr\\(3, 1\\)");
    EXPECT_DEATH(m(1, 3), "ipr");
}
#endif

// reset_commons clears what the test changed and restores the nonzero start values, such as lout
// 29 and nmatw 23.
TEST(commons, ResetRestoresStartValues)
{
    vyx::runctl.idebug(4) = 1;
    vyx::runctl.ncard(43) = 7;
    vyx::modcnt.numnp = 12;
    vyx::titcom.isets(6) = 1;
    vyx::reset_commons();
    EXPECT_EQ(vyx::runctl.idebug(4), 0);
    EXPECT_EQ(vyx::runctl.ncard(43), 0);
    EXPECT_EQ(vyx::runctl.lout, 29);
    EXPECT_EQ(vyx::modcnt.numnp, 0);
    EXPECT_EQ(vyx::modcnt.nipw, 8);
    EXPECT_EQ(vyx::modcnt.nmatw, 23);
    EXPECT_EQ(vyx::modcnt.nrpw, 24);
    EXPECT_EQ(vyx::titcom.isets(6), 0);
    EXPECT_EQ(vyx::titcom.title.size(), 72u);
}

TEST(stop, StopRunCarriesTextAndStatus)
{
    // stop_run must throw RunStop; FAIL() is reached only if it returns.
    try {
        vyx::stop_run("error at msupport 1-1");
        FAIL();
    } catch (const vyx::RunStop& s) {
        EXPECT_EQ(s.text, "error at msupport 1-1");
        EXPECT_EQ(s.status, vyx::exit_stop);
    }
}

}  // namespace
