// law_stop.cpp: law_stop, law_trial, law_in_trial: the stop of a spring, bearing or support
// law, and a trial of a law that takes its stop as a result.
#include "materials/spring_laws/spring_laws.hpp"

#include "common/commons.hpp"
#include "common/stop.hpp"
#include "io/record_io.hpp"

namespace vyx {

namespace {

// Trials under way on this thread; 0 outside law_trial (it is restored on every exit).
thread_local int32_t trial_depth = 0;

// The stop of a law inside a trial.
struct TrialStop {
    std::string line;
};

}  // namespace

void law_stop(const std::string& line)
{
    if (trial_depth > 0) throw TrialStop{line};
    // The listing keeps the reason of the stop; the process entry shows it on the screen.
    if (unit_is_open(runctl.lout)) write_fmt(runctl.lout, "(a)", line);
    stop_run(line, exit_stop);
}

bool law_in_trial() { return trial_depth > 0; }

std::string law_trial(const std::function<void()>& step)
{
    struct Depth {
        Depth() { ++trial_depth; }
        ~Depth() { --trial_depth; }
    };
    try {
        const Depth d;
        step();
    } catch (const TrialStop& s) {
        return s.line;
    }
    return {};
}

}  // namespace vyx
