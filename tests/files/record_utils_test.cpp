// opnwrk, rdarr, wrarr, rdunf4: binary records written and read back; the word stream of
// wrblks read to the end of the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/stop.hpp"
#include "files/record_utils.hpp"
#include "files/result_blocks.hpp"
#include "files/result_file.hpp"
#include "io/record_io.hpp"
#include "support/test_util.hpp"

using namespace vyx;
using namespace vyx::test;

TEST(rdunf4, ReadsWhatWrblksWroteUpToTheEndOfFile)
{
    TempDir dir;
    constexpr int32_t lrec = 4, f = result_fill;
    int32_t buf[lrec];
    // 6 words in calls of 4 and 2; wrfill ends the last record with 2 fill words.
    int32_t w1[4] = {1, -2, 3, 4}, w2[2] = {5, 6}, kfill = 0;
    ASSERT_EQ(open_unit(11, dir.file("w.bin"), FileStatus::unknown, FileForm::unformatted), 0);
    wrblks(11, VecI(w1, 4), 4, kfill, lrec, VecI(buf, lrec));
    wrblks(11, VecI(w2, 2), 2, kfill, lrec, VecI(buf, lrec));
    wrfill(11, kfill, lrec, VecI(buf, lrec));
    EXPECT_EQ(std::filesystem::file_size(dir.file("w.bin")), 2u * (4 * lrec + 8));

    ASSERT_EQ(open_unit(11, dir.file("w.bin"), FileStatus::old_file, FileForm::unformatted), 0);
    int32_t got[8] = {}, istat = 99;
    kfill = 0;
    rdunf4(11, VecI(got, 8), 3, kfill, lrec, VecI(buf, lrec), istat);   // across records
    EXPECT_EQ(istat, 0);
    rdunf4(11, VecI(got + 3, 5), 5, kfill, lrec, VecI(buf, lrec), istat);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(std::vector<int32_t>(got, got + 8), (std::vector<int32_t>{1, -2, 3, 4, 5, 6, f, f}));
    EXPECT_EQ(kfill, 0);
    int32_t more = -7;
    rdunf4(11, VecI(&more, 1), 1, kfill, lrec, VecI(buf, lrec), istat);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(more, -7);
    rdunf4(11, VecI(&more, 1), 0, kfill, lrec, VecI(buf, lrec), istat);   // n = 0
    EXPECT_EQ(istat, 0);
    close_unit(11);
}

TEST(rdunf4, RecordOfAnotherLengthIsAStatus)
{
    TempDir dir;
    int32_t w[3] = {1, 2, 3}, buf[4], got[4] = {}, kfill = 0, istat = 0;
    ASSERT_EQ(open_unit(11, dir.file("w.bin"), FileStatus::unknown, FileForm::unformatted), 0);
    write_record(11, w, 12);
    rewind_unit(11);
    rdunf4(11, VecI(got, 4), 4, kfill, 4, VecI(buf, 4), istat);
    EXPECT_GT(istat, 0);
    close_unit(11);
}

TEST(wrarr, RecordOfRealsBackByRdarr)
{
    TempDir dir;
    int32_t istat = 99;
    opnwrk(12, istat, dir.file("r.bin") + "   ", 6);
    EXPECT_EQ(istat, 0);
    double x[3] = {1.5, -2.25, 1e-300}, y[3] = {}, z[2] = {};
    wrarr(VecR(x, 3), 3, 12);
    wrarr(VecR(x, 2), 2, 12);
    rewind_unit(12);
    rdarr(VecR(y, 3), 3, 12);
    EXPECT_EQ(std::vector<double>(y, y + 3), std::vector<double>(x, x + 3));
    // The second record holds 2 reals, not 3; then the end of file.
    EXPECT_THROW(rdarr(VecR(y, 3), 3, 12), RunStop);
    EXPECT_THROW(rdarr(VecR(z, 2), 2, 12), RunStop);
    close_unit(12);
    EXPECT_EQ(std::filesystem::file_size(dir.file("r.bin")), 24u + 8u + 16u + 8u);
}
