// law_stop.cpp: law_stop: the stop of a spring, bearing or support law.
#include "materials/spring_laws/spring_laws.hpp"

#include "common/commons.hpp"
#include "common/stop.hpp"
#include "io/record_io.hpp"

namespace vyx {

void law_stop(const std::string& line)
{
    // The listing keeps the reason of the stop; the process entry shows it on the screen.
    if (unit_is_open(runctl.lout)) write_fmt(runctl.lout, "(a)", line);
    stop_run(line, exit_stop);
}

}  // namespace vyx
