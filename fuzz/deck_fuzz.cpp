// deck_fuzz.cpp: libFuzzer target: a plain deck through a whole run in process (counting
// pass, input pass, end-of-input checks, renumbering and set-up, sections, echo, model
// checks, model file and analysis), as mdrive runs it after the file set. The input is the
// plain deck's text; the run-wide records and the work areas start fresh for each input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/stop.hpp"
#include "driver/mdrive.hpp"
#include "fuzz_support.hpp"
#include "tables/workarea.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vyx::fuzz::in_private_folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vyx;
    fuzz::write_file("fuzz.ind", data, size);
    std::string fdeck = "fuzz.ind", flist = "fuzz.lst";
    fdeck.resize(128, ' ');
    flist.resize(128, ' ');
    try {
        int32_t ierr = 0;
        mdrive(lena, lenia, VecR(&a[1], lena, "a"), VecI(&ia[1], lenia, "ia"), fdeck, flist, ierr);
    } catch (const RunStop&) {
        // A stop with its message: an orderly end of the run.
    }
    fuzz::fresh_run_state();
    return 0;
}
