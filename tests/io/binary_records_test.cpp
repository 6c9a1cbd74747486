// write_record_parts and read_record_iostat: one record gathered from and scattered over
// several parts, its true length, and the statuses at the end of file and on a broken
// record (where read_record stops the run).
#include <gtest/gtest.h>

#include <string>

#include "common/stop.hpp"
#include "io/record_io.hpp"
#include "support/test_util.hpp"

using namespace vyx;
using namespace vyx::test;

TEST(read_record_iostat, PartsLengthsAndStatuses)
{
    TempDir dir;
    const std::string f = dir.file("b.bin");
    ASSERT_EQ(open_unit(13, f, FileStatus::unknown, FileForm::unformatted), 0);
    int32_t x[2] = {1, 2}, y[3] = {3, 4, 5};
    const RecPart w[2] = {{x, 8}, {y, 12}};
    write_record_parts(13, w, 2);   // one record of 20 bytes
    rewind_unit(13);

    // Scattered over parts of 12 and 4 bytes: the last word is passed over.
    int32_t p[3] = {}, q = 0, nb = 0;
    const RecPart r[2] = {{p, 12}, {&q, 4}};
    EXPECT_EQ(read_record_iostat(13, r, 2, nb), 0);
    EXPECT_EQ(nb, 20);
    EXPECT_EQ(p[0], 1);
    EXPECT_EQ(p[2], 3);
    EXPECT_EQ(q, 4);
    EXPECT_EQ(read_record_iostat(13, nullptr, 0, nb), -1);   // end of file
    close_unit(13);

    // The file cut inside the record: a status, no stop; read_record stops.
    write_file(f, read_file(f).substr(0, 14));
    ASSERT_EQ(open_unit(13, f, FileStatus::old_file, FileForm::unformatted), 0);
    EXPECT_GT(read_record_iostat(13, nullptr, 0, nb), 0);
    rewind_unit(13);
    EXPECT_THROW(read_record(13, p, 12), RunStop);
    close_unit(13);
}
