// Stops of the run.
//
// A fault after which going on is meaningless calls stop_run. It throws RunStop; the
// process entry (driver/main.cpp) catches it, writes the text to the screen when there
// is one, closes every unit (files kept, scratch files deleted) and returns the status:
//   0  normal termination, 1  error termination (ierr not 0),
//   2  a stop on a fault or an I/O error.
// Library code never calls exit().
#pragma once

#include <cstdint>
#include <string>

namespace vyx {

inline constexpr int32_t exit_normal = 0;
inline constexpr int32_t exit_error_termination = 1;
inline constexpr int32_t exit_stop = 2;

struct RunStop {
    std::string text;   // written to the screen by the process entry when not empty
    int32_t status;     // process exit status
};

[[noreturn]] void stop_run(const std::string& text = std::string(), int32_t status = exit_stop);

}  // namespace vyx
