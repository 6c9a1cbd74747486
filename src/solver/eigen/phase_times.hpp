// phase_times.hpp: PhaseTimes, phase_times, PhaseClock: the wall-clock seconds the eigen
// solution spends in its phases, for the benchmarks (the program prints none of them).
#pragma once

#include <chrono>

namespace vyx::eig {

// Seconds summed over the calls since the last reset (phase_times() = {}).
struct PhaseTimes {
    double factor = 0.0;         // decomp
    double substitution = 0.0;   // redbak, redbak_multi
    double products = 0.0;       // skymul, skyline_products
};

// The one record of the process.
inline PhaseTimes& phase_times()
{
    static PhaseTimes t;
    return t;
}

// PhaseClock: adds the time from its construction to its end to one field of phase_times().
class PhaseClock {
public:
    explicit PhaseClock(double PhaseTimes::*field) : field_(field), t0_(std::chrono::steady_clock::now()) {}
    ~PhaseClock()
    {
        phase_times().*field_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0_).count();
    }
    PhaseClock(const PhaseClock&) = delete;
    PhaseClock& operator=(const PhaseClock&) = delete;

private:
    double PhaseTimes::*field_;
    std::chrono::steady_clock::time_point t0_;
};

}  // namespace vyx::eig
