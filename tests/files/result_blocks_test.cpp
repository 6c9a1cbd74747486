// wrblks and rdblk: four-byte word blocks of the result-file stream, written as they
// stand and read back across records, stopping at the 99999 end word or the end of file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "io/record_io.hpp"
#include "files/result_blocks.hpp"
#include "files/result_file.hpp"
#include "support/framed_records.hpp"
#include "support/test_util.hpp"

using namespace vyx;
using namespace vyx::test;

namespace {

constexpr int32_t unit = 10;

// The framed records of a file whose records hold lrec words each.
std::vector<std::vector<int32_t>> records_of(const std::string& bytes, int32_t lrec)
{
    return framed_words<int32_t>(bytes, lrec);
}

int32_t bits(float f)
{
    int32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

}  // namespace

TEST(wrblks, WordsAsTheyStandAcrossRecords)
{
    constexpr int32_t lrec = 4;
    struct Case { std::vector<std::vector<int32_t>> calls; std::vector<std::vector<int32_t>> recs; };
    const int32_t f = result_fill;
    const std::vector<Case> cases = {
        // 6 words in calls of 3 and 3: the second record holds 5, 6 and the fill.
        {{{1, 2, 3}, {-4, 5, 6}}, {{1, 2, 3, -4}, {5, 6, f, f}}},
        // Exactly one record of data: the fill takes a record of its own.
        {{{7, 8}, {}, {9, 10}}, {{7, 8, 9, 10}, {f, f, f, f}}},
        // Nothing written: one record of fill.
        {{}, {{f, f, f, f}}},
        // 9 words in one call: two full records and a third with one word.
        {{{1, 2, 3, 4, 5, 6, 7, 8, 9}}, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, f, f, f}}},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(testing::Message() << "case " << c);
        TempDir dir;
        ASSERT_EQ(open_unit(unit, dir.file("r.md"), FileStatus::unknown, FileForm::unformatted), 0);
        std::vector<int32_t> buf(lrec, -1);
        int32_t kfill = 0;
        for (std::vector<int32_t> w : cases[c].calls) {
            wrblks(unit, VecI(w.data(), int32_t(w.size())), int32_t(w.size()), kfill, lrec, VecI(buf.data(), lrec));
            EXPECT_GE(kfill, 0);
            EXPECT_LT(kfill, lrec);
        }
        wrfill(unit, kfill, lrec, VecI(buf.data(), lrec));
        EXPECT_EQ(records_of(read_file(dir.file("r.md")), lrec), cases[c].recs);
    }
}

TEST(rdblk, ReadsBackWhatWrmodeWroteUntilTheEndWord)
{
    constexpr int32_t lrec = 3;
    TempDir dir;
    // Records [1.5, -2, 0.1f], [0 (1e-40 flushed), 3, 4], [5, 99999, 99999].
    std::vector<double> v = {1.5, -2.0, 0.1, 1e-40, 3.0, 4.0, 5.0};
    std::vector<int32_t> buf(lrec);
    int32_t kfill = 0;
    ASSERT_EQ(open_unit(unit, dir.file("r.md"), FileStatus::unknown, FileForm::unformatted), 0);
    wrmode(unit, VecR(v.data(), 7), 7, kfill, lrec, VecI(buf.data(), lrec));
    wrfill(unit, kfill, lrec, VecI(buf.data(), lrec));

    ASSERT_EQ(open_unit(unit, dir.file("r.md"), FileStatus::old_file, FileForm::unformatted), 0);
    kfill = 0;
    std::vector<double> out(4, -9.0);
    int32_t istat = 7;
    const double want[7] = {1.5, -2.0, static_cast<double>(0.1f), 0.0, 3.0, 4.0, 5.0};
    struct Step { int32_t n, first; };   // values first .. first + n - 1 of want
    for (const Step s : {Step{2, 0}, Step{0, 2}, Step{4, 2}, Step{1, 6}}) {
        SCOPED_TRACE(testing::Message() << "n=" << s.n << " from value " << s.first + 1);
        rdblk(unit, VecR(out.data(), 4), s.n, kfill, lrec, VecI(buf.data(), lrec), istat);
        EXPECT_EQ(istat, 0);
        for (int32_t i = 0; i < s.n; ++i) EXPECT_EQ(out[i], want[s.first + i]) << "value " << i + 1;
    }
    EXPECT_EQ(kfill, 1);
    // The end word: status -1, nothing stored, no record read; and so again on the next call.
    for (int32_t again = 0; again < 2; ++again) {
        out.assign(4, -9.0);
        rdblk(unit, VecR(out.data(), 4), 2, kfill, lrec, VecI(buf.data(), lrec), istat);
        EXPECT_EQ(istat, -1);
        EXPECT_EQ(out[0], -9.0);
        EXPECT_EQ(kfill, 1);
    }
    std::vector<char> rest(64);
    EXPECT_FALSE(read_record(unit, rest.data(), 64));   // the reader stopped at the last record
    close_unit(unit);
}

TEST(rdblk, EndOfFileWithoutEndWord)
{
    constexpr int32_t lrec = 3;
    TempDir dir;
    std::vector<int32_t> w = {bits(1.0f), bits(2.0f), bits(-3.5f)};
    std::vector<int32_t> buf(lrec);
    int32_t kfill = 0;
    ASSERT_EQ(open_unit(unit, dir.file("r.md"), FileStatus::unknown, FileForm::unformatted), 0);
    wrblks(unit, VecI(w.data(), 3), 3, kfill, lrec, VecI(buf.data(), lrec));
    EXPECT_EQ(kfill, 0);
    close_unit(unit);

    ASSERT_EQ(open_unit(unit, dir.file("r.md"), FileStatus::old_file, FileForm::unformatted), 0);
    std::vector<double> out(5, -9.0);
    int32_t istat = 0;
    rdblk(unit, VecR(out.data(), 5), 5, kfill, lrec, VecI(buf.data(), lrec), istat);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(out, (std::vector<double>{1.0, 2.0, -3.5, -9.0, -9.0}));
    close_unit(unit);
}
