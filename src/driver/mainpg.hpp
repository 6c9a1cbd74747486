// mainpg: the whole run. Returns the process exit status (0 normal termination,
// 1 error termination); a stop on a fault leaves it as a RunStop (common/stop.hpp).
#pragma once

#include <cstdint>

namespace vyx {

int32_t mainpg();

}  // namespace vyx
