// slip_law.cpp: slipbl: the slip-bilinear law of the "pivo" spring.
#include "materials/spring_laws/spring_laws.hpp"

namespace vyx {

void slipbl(double d0, double k1, double k2, double fy, double du, double& k, double& f,
            int32_t& s, double& d, double& dp, double& dn)
{
    const double dy = fy / k1 + d0;   // displacement at which the skeleton yields
    // 1. Never loaded: the yield displacements start at +-dy.
    if (s == 0) {
        dp = dy;
        dn = -dy;
        d = 0.0;
    }
    // 2. Ends of the slip range from the skeleton forces at dp and dn.
    const double a = dp - (fy + (dp - dy) * k2) / k1;
    const double b = dn - (-fy + (dn + dy) * k2) / k1;
    const double dnew = d + du;
    auto yield_pos = [&]() { s = 3; f = (dp - a) * k1 + (dnew - dp) * k2; };
    auto yield_neg = [&]() { s = -3; f = (dn - b) * k1 + (dnew - dn) * k2; };
    auto elastic_pos = [&]() { s = 2; f = (dnew - a) * k1; };
    auto elastic_neg = [&]() { s = -2; f = (dnew - b) * k1; };
    auto slip = [&]() { s = 1; f = 0.0; };

    // 3. Transition of the current state (first matching row).
    bool known = true;
    switch (s) {
    case 0:
    case 1:
        if (du > 0.0 && dnew > dp) yield_pos();
        else if (du < 0.0 && dnew < dn) yield_neg();
        else if (du > 0.0 && dnew > a) elastic_pos();
        else if (du < 0.0 && dnew < b) elastic_neg();
        else slip();
        break;
    case 2:
        if (du < 0.0 && b < dnew && dnew < a) slip();
        else if (du > 0.0 && dnew > dp) yield_pos();
        else if (du < 0.0 && dnew < dn) yield_neg();
        else if (du < 0.0 && dn < dnew && dnew < b) elastic_neg();
        else elastic_pos();
        break;
    case 3:
        if (du >= 0.0) {
            yield_pos();
        } else if (dn <= dnew && dnew <= b) {
            elastic_neg();
        } else if (dnew < dn) {
            yield_neg();
        } else {
            // Unloading from positive yield: the reversal becomes the new yield point.
            const double fu = (dp - a) * k1 + (d - dp) * k2;
            dp = d;
            if (dnew < d - fu / k1) {
                slip();
            } else {
                s = 2;
                f = fu + du * k1;
            }
        }
        break;
    case -2:
        if (du > 0.0 && b < dnew && dnew < a) slip();
        else if (du < 0.0 && dnew < dn) yield_neg();
        else if (du <= 0.0) elastic_neg();
        else if (dnew > dp) yield_pos();
        else if (a < dnew && dnew < dp) elastic_pos();
        else elastic_neg();
        break;
    case -3:
        if (du <= 0.0) {
            yield_neg();
        } else if (a <= dnew && dnew <= dp) {
            elastic_pos();
        } else if (dnew > dp) {
            yield_pos();
        } else {
            // Unloading from negative yield.
            const double fu = (dn - b) * k1 + (d - dn) * k2;
            dn = d;
            if (dnew > d - fu / k1) {
                slip();
            } else {
                s = -2;
                f = fu + du * k1;
            }
        }
        break;
    default:
        // -1 and any value outside -3..3: state, force and tangent unchanged.
        known = false;
        break;
    }
    // 4. Tangent of the branch.
    if (known) {
        if (s == 1)
            k = d0 > 0.0 ? 0.0 : k1;
        else if (s == 2 || s == -2)
            k = k1;
        else
            k = k2;
    }
    // 5. Commit the displacement.
    d = dnew;
}

}  // namespace vyx
