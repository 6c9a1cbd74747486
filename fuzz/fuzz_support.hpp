// fuzz_support.hpp: in_private_folder, write_file, clear_work_areas: what the libFuzzer
// targets share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vyx::fuzz {

// Make a fresh folder under /dev/shm (else the system's temporary folder) the working
// directory of the process (removed at exit), so that the files of a run ("for50", the listing, the plain
// deck) never meet those of another fuzzing process. Sets the floating-point mode of a run
// (flush to zero, denormals are zero). Call once, from LLVMFuzzerInitialize.
void in_private_folder();

// Write n bytes to the file name (created or truncated).
void write_file(const std::string& name, const uint8_t* data, size_t n);

// Give the pages of the work areas a and ia back to the system, so that the next input
// finds them zero-filled as a fresh process does; reset the run-wide records and close
// every unit (scratch files deleted).
void fresh_run_state();

}  // namespace vyx::fuzz
