// line_counts.hpp: LineCounts, the counts handed to the stiffness and damping phases of the
// line elements (elements/line) and of the 3-node elements (elements/fiber).
#pragma once

#include <cstdint>

namespace vyx {

// Counts handed to the line-element phases (the scalars of their argument lists).
struct LineCounts {
    int32_t nwktl = 0, numnp = 0, numel = 0, numcel = 0, nptab = 0, nmtab = 0, numsec = 0;
    int32_t nipw = 8, nmatw = 23, nrpw = 24, neqns = 0, numns = 0, nummpc = 0;
    int32_t numgap = 0, numrod = 0, numtrs = 0, nsppt = 0, mxcels = 0;
    int32_t numqb = 0;   // 3-node elements (their phases take these counts as well)
};

}  // namespace vyx
