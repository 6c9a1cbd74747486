#include "driver/mainpg.hpp"

#include <xmmintrin.h>
#include <pmmintrin.h>

namespace vyx {

int32_t mainpg()
{
    // Denormal results flush to zero and denormal operands count as zero.
    _MM_SET_FLUSH_ZERO_MODE(_MM_FLUSH_ZERO_ON);
    _MM_SET_DENORMALS_ZERO_MODE(_MM_DENORMALS_ZERO_ON);
    return 0;
}

}  // namespace vyx
