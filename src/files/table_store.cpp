// table_store.cpp: wrstor: up to 11 integer tables, each one record of its own file.
#include "files/table_store.hpp"

#include <algorithm>

#include "io/record_io.hpp"
#include "files/result_file.hpp"

namespace vyx {

void wrstor(VecI icount, VecI iunit, int32_t n, VecI itab, int32_t iflg1, int32_t iflg2, int32_t iflg3)
{
    close_unit(iunit(1), true);
    MatI tab(itab.data(), n, 11, "itab");   // tab(i, k): word i of table k
    for (int32_t k = 1; k <= 11; ++k) {
        // Tables 5-7, 8 and 9-10 hang on the three flags.
        if (k >= 5 && k <= 7 && iflg1 <= 0) continue;
        if (k == 8 && iflg2 <= 0) continue;
        if ((k == 9 || k == 10) && iflg3 <= 0) continue;
        int32_t kfill = std::max(icount(k), 0);   // wrfill resets its count: a copy
        wrfill(iunit(k + 1), kfill, n, tab.col(k));
    }
}

}  // namespace vyx
