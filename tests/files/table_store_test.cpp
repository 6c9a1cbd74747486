// wrstor: tables written one record per file with the 99999 fill after each count, the
// three flags that leave tables out, and the first unit closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "io/record_io.hpp"
#include "files/result_file.hpp"
#include "files/table_store.hpp"
#include "support/test_util.hpp"

using namespace vyx;
using namespace vyx::test;

// Runs wrstor under three flag triples. Tables 1–4 and 11 are written in every case, while tables
// 5–7, 8 and 9–10 are written or left out depending on the flags.
TEST(wrstor, TablesFlagsAndFill)
{
    // n is the number of values in each table's record. f is the value expected in every slot past
    // a table's clamped count.
    constexpr int32_t n = 3, f = result_fill;
    struct Case { int32_t f1, f2, f3; std::vector<int32_t> written; };
    for (const Case& c : {Case{1, 0, 1, {1, 2, 3, 4, 5, 6, 7, 9, 10, 11}}, Case{0, 2, 0, {1, 2, 3, 4, 8, 11}},
                         Case{-1, -1, -1, {1, 2, 3, 4, 11}}}) {
        SCOPED_TRACE(testing::Message() << "flags " << c.f1 << " " << c.f2 << " " << c.f3);
        TempDir dir;
        // Units 61 to 72 go to files t1 to t12. Table k goes to unit 61 + k (file t(k+1)), and
        // unit 61 is the first unit, which wrstor must close.
        std::vector<int32_t> units(12);
        for (int32_t u = 1; u <= 12; ++u) {
            units[u - 1] = 60 + u;
            ASSERT_EQ(open_unit(60 + u, dir.file("t" + std::to_string(u)), FileStatus::unknown, FileForm::unformatted), 0);
        }
        // Table k holds 100 k + 1, 100 k + 2, 100 k + 3; counts 0 .. 3, then -2 and 5.
        std::vector<int32_t> tab(n * 11);
        for (int32_t k = 1; k <= 11; ++k)
            for (int32_t i = 1; i <= n; ++i) tab[(k - 1) * n + i - 1] = 100 * k + i;
        // Count -2 for table 9 and count 5 for table 10 test clamping below zero and above n.
        std::vector<int32_t> counts = {0, 1, 2, 3, 1, 2, 3, 1, -2, 5, 2};
        wrstor(VecI(counts.data(), 11), VecI(units.data(), 12), n, VecI(tab.data(), n * 11), c.f1, c.f2, c.f3);
        EXPECT_FALSE(unit_is_open(61));
        EXPECT_EQ(counts[8], -2);   // the counts are left as given
        for (int32_t k = 1; k <= 11; ++k) {
            SCOPED_TRACE(testing::Message() << "table " << k);
            const bool w = std::find(c.written.begin(), c.written.end(), k) != c.written.end();
            EXPECT_EQ(unit_is_open(61 + k), !w);
            if (!w) {
                // A table that is left out keeps its unit open. The test closes the unit here so
                // that reading the file shows that nothing was written to it.
                close_unit(61 + k);
                EXPECT_EQ(read_file(dir.file("t" + std::to_string(k + 1))), "");
                continue;
            }
            // Clamps the count into 0..n. Table 9 (count -2) gives keep 0, so all three slots are
            // fill. Table 10 (count 5) gives keep 3. Table 2 (count 1) gives 201, f, f.
            const int32_t keep = std::min(std::max(counts[k - 1], 0), n);
            std::vector<int32_t> want(n);
            for (int32_t i = 1; i <= n; ++i) want[i - 1] = i <= keep ? 100 * k + i : f;
            const std::string bytes = read_file(dir.file("t" + std::to_string(k + 1)));
            // One unformatted record: a 4-byte length marker, n 4-byte values, then a closing
            // marker. With n = 3 that is 12 + 8 = 20 bytes.
            ASSERT_EQ(bytes.size(), size_t(4 * n + 8));
            int32_t head, tail;
            std::vector<int32_t> got(n);
            std::memcpy(&head, bytes.data(), 4);
            std::memcpy(got.data(), bytes.data() + 4, 4 * n);
            std::memcpy(&tail, bytes.data() + 4 + 4 * n, 4);
            EXPECT_EQ(head, 4 * n);
            EXPECT_EQ(tail, 4 * n);
            EXPECT_EQ(got, want);
        }
    }
}
