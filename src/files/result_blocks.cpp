// result_blocks.cpp: wrblks, rdblk: four-byte word blocks of the result-file stream,
// written as they stand and read back as eight-byte reals.
#include "files/result_blocks.hpp"

#include <cstring>

#include "io/record_io.hpp"
#include "files/result_file.hpp"

namespace vyx {

void wrblks(int32_t iunit, VecI words, int32_t n, int32_t& kfill, int32_t lrec, VecI buf)
{
    for (int32_t i = 1; i <= n; ++i) {
        buf(++kfill) = words(i);
        if (kfill == lrec) {   // buffer full: one record
            write_record(iunit, buf.data(), 4 * lrec);
            kfill = 0;
        }
    }
}

void rdblk(int32_t iunit, VecR values, int32_t n, int32_t& kfill, int32_t lrec, VecI buf,
           int32_t& istat)
{
    istat = 0;
    for (int32_t i = 1; i <= n; ++i) {
        // A new record whenever the buffer has been used up.
        if (kfill == 0 && !read_record(iunit, buf.data(), 4 * lrec)) {
            istat = -1;   // end of file
            return;
        }
        const int32_t w = buf(kfill + 1);
        if (w == result_fill) {
            istat = -1;   // end word of the data: no further record is read
            return;
        }
        float f;
        std::memcpy(&f, &w, sizeof f);
        values(i) = f;
        kfill = kfill + 1 == lrec ? 0 : kfill + 1;
    }
}

}  // namespace vyx
