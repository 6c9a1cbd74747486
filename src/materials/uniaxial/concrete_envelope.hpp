// concrete_envelope.hpp: concrete_envelope, the compressive envelope shared by the concrete
// laws of codes 1 and 7 (mpow17, tan17) and of code 31 (concst, tan31).
#pragma once

#include <algorithm>
#include <cmath>

namespace vyx {

// concrete_envelope: stress magnitude of the compressive envelope at the strain magnitude
// xc: 0 at xc = 0; up to the peak fc at e0 the power curve (ec e0 - fc) (n x - x^n),
// x = xc / e0, n = ec e0 / (ec e0 - fc), whose slope at 0 is ec; beyond e0 the line
// fc - ed (xc - e0), not below floor (-HUGE_VAL: no floor).
inline double concrete_envelope(double ec, double e0, double fc, double ed, double xc,
                                double floor = -HUGE_VAL)
{
    if (xc > e0) return std::max(fc - ed * (xc - e0), floor);
    if (xc == 0.0) return 0.0;
    const double n = ec * e0 / (ec * e0 - fc);
    const double x = xc / e0;
    return (ec * e0 - fc) * (n * x - std::pow(x, n));
}

}  // namespace vyx
