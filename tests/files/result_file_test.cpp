// Tests of wrmode and wrfill: records of exactly 10,238 four-byte words framed by 40952,
// blocks running across records, float rounding and flush to zero, the 99999 fill.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "io/record_io.hpp"
#include "files/result_file.hpp"
#include "support/framed_records.hpp"
#include "support/test_util.hpp"

using namespace vyx;
using namespace vyx::test;

namespace {

constexpr int32_t lres = 10238;

// The file's records after checking the framing of each: 40952 before and after.
std::vector<std::vector<uint32_t>> records_of(const std::string& bytes)
{
    return framed_words<uint32_t>(bytes, lres);
}

uint32_t bits(float f)
{
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

// Writes the blocks through wrmode and closes with wrfill; returns the records.
std::vector<std::vector<uint32_t>> write_blocks(const std::vector<std::vector<double>>& blocks)
{
    TempDir dir;
    const std::string name = dir.file("frame.ind.md");
    EXPECT_EQ(open_unit(10, name, FileStatus::unknown, FileForm::unformatted, 40952), 0);
    int32_t kresbf = 0;
    VecI buf = result_buffer();
    for (std::vector<double> b : blocks) {
        wrmode(10, VecR(b.data(), static_cast<int32_t>(b.size())), static_cast<int32_t>(b.size()), kresbf, lres, buf);
        EXPECT_GE(kresbf, 0);
        EXPECT_LT(kresbf, lres);
    }
    wrfill(10, kresbf, lres, buf);
    EXPECT_FALSE(unit_is_open(10));
    return records_of(read_file(name));
}

}  // namespace

TEST(wrmode, RecordCountsAndFill)
{
    struct Case { int32_t nvalues, nrecords; };
    // 1,216 words (nroot 2, numnp 100); exactly one record of data; one word more; none.
    for (const Case c : {Case{1216, 1}, Case{10238, 2}, Case{10239, 2}, Case{0, 1}, Case{25000, 3}}) {
        SCOPED_TRACE(testing::Message() << "values=" << c.nvalues);
        // Four blocks as prtmod writes them, values 1, 2, 3, ... (exact in single precision).
        const int32_t sizes[4] = {c.nvalues / 7, c.nvalues / 2, c.nvalues / 5, 0};
        std::vector<std::vector<double>> blocks;
        int32_t v = 0;
        for (int32_t b = 0; b < 4; ++b) {
            const int32_t len = b < 3 ? sizes[b] : c.nvalues - sizes[0] - sizes[1] - sizes[2];
            std::vector<double> x(len);
            for (double& t : x) t = ++v;
            blocks.push_back(x);
        }
        const auto recs = write_blocks(blocks);
        ASSERT_EQ(static_cast<int32_t>(recs.size()), c.nrecords);
        for (int32_t w = 0; w < c.nrecords * lres; ++w) {
            const uint32_t got = recs[w / lres][w % lres];
            if (w < c.nvalues)
                ASSERT_EQ(got, bits(static_cast<float>(w + 1))) << w;
            else
                ASSERT_EQ(got, 99999u) << w;
        }
    }
}

TEST(wrmode, RoundsToNearestSingleAndFlushesSubnormals)
{
    const double tie = 1.0 + std::ldexp(1.0, -24);        // halfway: to even, 1.0
    const double up = 1.0 + 3.0 * std::ldexp(1.0, -24);   // halfway: to even, 1 + 2^-22
    const auto recs = write_blocks({{0.1, tie, up, 1e-40, 1e-39, -2.5, 3.0e38}});
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0][0], bits(0.1f));
    EXPECT_EQ(recs[0][1], bits(1.0f));
    EXPECT_EQ(recs[0][2], bits(1.0f + std::ldexp(1.0f, -22)));
    EXPECT_EQ(recs[0][3], 0u);   // subnormal single: 0
    EXPECT_EQ(recs[0][4], 0u);
    EXPECT_EQ(recs[0][5], bits(-2.5f));
    EXPECT_EQ(recs[0][6], bits(3.0e38f));
    EXPECT_EQ(recs[0][7], 99999u);
}
