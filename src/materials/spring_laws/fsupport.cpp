// fsupport.cpp: fsupport: the force-limited support law (property type 31).
#include "materials/spring_laws/spring_laws.hpp"

#include <cmath>

#include "io/record_io.hpp"

namespace vyx {

void fsupport(int32_t dof, int32_t& s, double& k, double k1, double k0, double fy0, double fs,
              double du, double& f, double f0, double& fr, int32_t& f1, int32_t& f2)
{
    double step = 0.0;   // stiffness of the step as the branches set it (failure print)
    auto odd = [](int32_t flag) { return (flag & 1) != 0; };

    // 1. No breakaway yet: elastic with k1 up to +-fy0.
    if (odd(f1) && odd(f2)) {
        f = f0 + k1 * du;
        if (std::fabs(f) <= fy0) return;
        if (f > fy0) {
            f1 = 0;
            s = 3;
            k = 0.0;
            step = fy0 - f0;
            du = du - (fy0 - f0) / k1;
            f0 = fy0;
        } else {
            f2 = 0;
            s = -3;
            k = 0.0;
            step = f0 + fy0;
            du = du + (f0 + fy0) / k1;
            f0 = -fy0;
        }
    }
    // 2. The machine of the side that broke away.
    if (!odd(f1) && !odd(f2)) law_stop("error at fsupport unbilivable case");
    const bool pos = odd(f2);
    const int32_t sgi = pos ? 1 : -1;     // mirror factor of the negative machine
    const double sg = sgi;

    // 3./4. Branch by branch until the increment is used up (each change moves on with
    // the rest of du; no branch leads back to one already left in this call).
    for (;;) {
        if (s == 5 * sgi) {
            // Elastic between the sliding force and the reference force.
            const double t = f0 + k1 * du;
            if (sg * t > sg * fr) {
                du = du - (fr - f0) / k1;
                f0 = fr;
                k = 0.0;
                s = 3 * sgi;
            } else if (sg * t >= fs) {
                f = t;
                return;
            } else {
                du = du - (sg * fs - f0) / k1;
                k = k0;
                step = k0;
                f0 = sg * fs;
                s = 0;
            }
        } else if (s == 3 * sgi) {
            if (sg * du >= 0.0) {
                // Falling branch towards the sliding force.
                if (sg * (f0 - k1 * du) > fs) {
                    f = f0 - k1 * du;
                } else {
                    f = sg * fs;
                    k = 0.0;
                    s = sgi;
                }
                return;
            }
            // Reversal on the falling branch.
            fr = f0;
            f = f0 + k1 * du;
            if (sg * f > fs) {
                k = k1;
                s = 5 * sgi;
                return;
            }
            du = du - (sg * fs - f0) / k1;
            k = k0;
            step = k0;
            f0 = sg * fs;
            s = 0;
        } else if (s == 0) {
            // Sticking with k0 between -fs and fs.
            if (k != k0) law_stop(pos ? "error at fsupport 2-0" : "error at fsupport 3-1");
            f = f0 + k0 * du;
            if (std::fabs(f) <= fs) return;
            const bool up = f > fs;
            f = up ? fs : -fs;
            k = 0.0;
            s = up ? 1 : -1;
            return;
        } else if (s == 1 || s == -1) {
            if (du * s >= 0.0) {
                // Sliding goes on.
                f = fs * s;
                k = 0.0;
                return;
            }
            k = k0;
            step = k0;
            f0 = fs * s;
            s = 0;
        } else {
            law_record(dof, s, f1, f2, f0, step);
            law_stop("error not return fsupport");
        }
    }
}

}  // namespace vyx
