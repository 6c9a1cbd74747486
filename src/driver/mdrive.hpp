// mdrive.hpp: mdrive: the run driver.
#pragma once

#include <cstdint>
#include <string>

#include "common/arrays.hpp"

namespace vyx {

// mdrive: one run as a fixed sequence of steps: open the plain deck (unit 1), the listing
// (unit 29 = runctl.lout) and the scratch copy (unit 20); the area line; the counting pass;
// wkpar1 and its storage check; input pass; renumbering; sections; wkpar2 and its storage
// check; echo and model checks; "number of modes = "; the model file; the analysis; the
// termination lines. A failed step skips every later one.
//   lena, lenia  in   lengths of the work areas.
//   a, ia        in   the work areas, word 1 at element (1), lena and lenia words.
//   fdeck        in   name of the plain deck (128 characters, blank-padded).
//   flist        in   name of the listing file (128 characters).
//   ierr         out  status of the run: 0 after " Normal termination ", else the error
//                     code printed after " Error termination ** error code=".
// The termination block goes to the screen, then to the listing; the listing is closed.
// After the input pass, the check-point file of an "init" card must not be a file the run
// writes (check_run_files: file error report, exit status 2).
void mdrive(int32_t lena, int32_t lenia, VecR a, VecI ia, const std::string& fdeck,
            const std::string& flist, int32_t& ierr);

}  // namespace vyx
