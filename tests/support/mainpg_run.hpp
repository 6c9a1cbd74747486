// mainpg_run.hpp: run_mainpg: a whole run of the program inside the test process.
#pragma once

#include <cstdint>
#include <string>

#include "support/test_util.hpp"

namespace vyx::test {

// Run mainpg in folder d on a plain deck (lines ended by LF; key number 0): writes the
// stored deck "m.bin", the model data file "m.dat" and "run.dat" (listing "m.lst", plain deck
// "m.ind", result file "m.ind.md"), runs mainpg there and returns its status; csr gets MXCSR
// as mainpg left it. The working folder, MXCSR and the units are restored afterwards.
int32_t run_mainpg(const TempDir& d, const std::string& plain, unsigned& csr);

}  // namespace vyx::test
