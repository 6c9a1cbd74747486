/*
 * Ends the run by throwing a RunStop that carries the screen text and the exit status, so the
 * caller that catches it decides what to write and what to return.
 */
#include "common/stop.hpp"

namespace vyx {

void stop_run(const std::string& text, int32_t status)
{
    throw RunStop{text, status};
}

}  // namespace vyx
