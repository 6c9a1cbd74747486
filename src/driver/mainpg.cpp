// mainpg.cpp: mainpg: the whole run.
#include "driver/mainpg.hpp"

#include <pmmintrin.h>
#include <xmmintrin.h>

#include <string>

#include "common/stop.hpp"
#include "driver/mdrive.hpp"
#include "driver/rdrun.hpp"
#include "common/setpid.hpp"
#include "tables/workarea.hpp"

namespace vyx {

int32_t mainpg()
{
    // 1. Denormal results flush to zero and denormal operands count as zero.
    _MM_SET_FLUSH_ZERO_MODE(_MM_FLUSH_ZERO_ON);
    _MM_SET_DENORMALS_ZERO_MODE(_MM_DENORMALS_ZERO_ON);

    // 2. The program identification.
    setpid("vyx4m   ");

    // 3. The file set: plain deck and listing names.
    std::string fdeck, flist;
    rdrun(fdeck, flist);

    // 4. The run, with large pages for the work areas where the system has them.
    advise_work_areas();
    int32_t ierr = 0;
    mdrive(lena, lenia, VecR(&a[1], lena, "a"), VecI(&ia[1], lenia, "ia"), fdeck, flist, ierr);

    // 5. Exit status: 0 after the normal termination, 1 after an error termination.
    return ierr == 0 ? exit_normal : exit_error_termination;
}

}  // namespace vyx
