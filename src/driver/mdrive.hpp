// mdrive.hpp: mdrive: the run driver.
#pragma once

#include <cstdint>
#include <string>

#include "common/arrays.hpp"
#include "tables/tables.hpp"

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
// RenumCounts: the counts of the renumbering step (renum) handed to the later steps.
struct RenumCounts {
    int32_t nwktl = 0, numcel = 0, numns = 0, numgap = 0, numrod = 0, numtrs = 0, nrlink = 0;
};

// renumber_and_sections: the renumbering (renum) and section (secdat) steps of mdrive over
// the tables t of the first partition, with the scratch ia(t.i1..lenia) and a(t.r1..lena).
//   mxcels  in   fiber cells of all sections (counting pass).
//   rc      out  the renumbering counts.   ierr  out  status of the failing step, else 0.
void renumber_and_sections(VecR a, VecI ia, int32_t lena, int32_t lenia, const Tables& t,
                           int32_t mxcels, RenumCounts& rc, int32_t& ierr);

void mdrive(int32_t lena, int32_t lenia, VecR a, VecI ia, const std::string& fdeck,
            const std::string& flist, int32_t& ierr);

}  // namespace vyx
