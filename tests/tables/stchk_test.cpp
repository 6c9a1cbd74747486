// stchk: storage check blocks and status at the boundary of the areas.
#include <gtest/gtest.h>

#include <string>

#include "common/commons.hpp"
#include "tables/stchk.hpp"
#include "io/record_io.hpp"
#include "support/test_util.hpp"

namespace {

// Run stchk with the listing on a file; returns the listing text.
std::string run_stchk(int64_t nreqr, int64_t nreqi, int64_t navlr, int64_t navli, int32_t& ierr)
{
    vyx::test::TempDir d;
    vyx::runctl.lout = 29;
    vyx::open_unit_checked(29, d.file("lst"), vyx::FileStatus::unknown);
    ierr = 99;
    vyx::stchk(nreqr, nreqi, navlr, navli, ierr);
    vyx::close_unit(29);
    return vyx::test::read_file(d.file("lst"));
}

std::string ok_block(const char* area, const char* req, const char* avl)
{
    return std::string("\r\n     ** sufficient storage in ") + area + "\r\n           required = " + req +
           "  available = " + avl + "\r\n\r\n";
}

std::string short_block(const char* area, const char* req, const char* avl)
{
    return std::string("\r\n     ** error 01 ** insufficient storage in ") + area +
           "\r\n           required = " + req + "  available = " + avl + "\r\n\r\n";
}

TEST(stchk, RequiredEqualToAvailableIsSufficientOneMoreIsNot)
{
    struct Case {
        int64_t r, i;        // required figures
        int32_t ierr;        // expected status
        std::string text;    // expected listing
    };
    const int64_t lena = 180000000, lenia = 45000000;
    const Case cases[] = {
        {lena, lenia, 0, ok_block(" a()", " 180000000", " 180000000") + ok_block("ia()", "  45000000", "  45000000")},
        {lena + 1, lenia, -1, short_block(" a()", " 180000001", " 180000000") + ok_block("ia()", "  45000000", "  45000000")},
        {lena, lenia + 1, -1, ok_block(" a()", " 180000000", " 180000000") + short_block("ia()", "  45000001", "  45000000")},
        // Both areas are reported even when the first is short.
        {lena + 1, lenia + 1, -1, short_block(" a()", " 180000001", " 180000000") + short_block("ia()", "  45000001", "  45000000")},
        // A required figure of 0 or below reports nothing for its area.
        {0, 225, 0, ok_block("ia()", "       225", "  45000000")},
        {155, -4, 0, ok_block(" a()", "       155", " 180000000")},
        {0, 0, 0, ""},
        // A figure beyond 32 bits: insufficient, printed as asterisks when too wide.
        {12000000004LL, 6000000001LL, -1, short_block(" a()", "**********", " 180000000") + short_block("ia()", "6000000001", "  45000000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "r=" << c.r << " i=" << c.i);
        int32_t ierr = 0;
        EXPECT_EQ(run_stchk(c.r, c.i, lena, lenia, ierr), c.text);
        EXPECT_EQ(ierr, c.ierr);
    }
}

}  // namespace
