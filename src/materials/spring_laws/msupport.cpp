// msupport.cpp: msupport: the trilinear support with failing sides (property type 32).
#include "materials/spring_laws/spring_laws.hpp"

#include "io/record_io.hpp"

namespace vyx {

void msupport(int32_t label, int32_t& iy, double& kt, double k1, double k2, double /*k2b*/,
              double fy, double fu, double fr, double du, double x, double& fout, double f,
              double& r4, double d1, double ds2, int32_t& i2, int32_t& i3)
{
    auto odd = [](int32_t flag) { return (flag & 1) != 0; };
    // Use up the part of du that takes the force from f to p along slope s; x follows.
    auto to_force = [&](double p, double s) {
        const double used = (p - f) / s;
        x = x + used;
        du = du - used;
        f = p;
    };
    // Use up the part of du that takes x to the position pos.
    auto to_position = [&](double pos) {
        du = (x + du) - pos;
        x = pos;
    };

    // Each pass uses up part of du or turns back to the elastic branch; a well-formed step
    // ends within a few passes, so a step that does not is a state the model cannot leave.
    for (int32_t pass = 1;; ++pass) {
        if (pass > 64) {
            law_record(label, iy, f, du);
            law_stop("error not return msupport");
        }
        const bool fp = odd(i2), fm = odd(i3);   // positive / negative side intact
        // Limits of the elastic range and the plateau forces of the mode.
        const double upper = fp ? fy : fr;
        const double lower = fm ? -fy : -fr;
        // Known states of the mode.
        bool known;
        switch (iy) {
        case 0: case 1: case -1: known = true; break;
        case 3: known = fp; break;
        case -3: known = fm; break;
        case 4: case 5: known = !fp; break;
        case -4: case -5: known = !fm; break;
        default: known = false; break;
        }
        if (!known) {
            if (fp && fm) {
                law_record(label, iy, i2, i3);
                law_stop("error at msupport 2-1");
            }
            law_record(label, iy, f, du);
            law_stop("error not return msupport");
        }

        switch (iy) {
        case 0: {
            // 1. Elastic between the limits of the mode.
            const double ft = f + k1 * du;
            if (ft > upper) {
                to_force(upper, k1);
                iy = 1;
                kt = 0.0;
            } else if (ft < lower) {
                to_force(lower, k1);
                iy = -1;
                kt = 0.0;
            } else {
                fout = ft;
                return;
            }
            break;
        }
        case 1:
        case -1: {
            // 2. Plateau: back to elastic against its direction; hardening past its end.
            if (du * iy < 0.0) {
                iy = 0;
                kt = k1;
                break;
            }
            const double xs = x + du;
            const bool past_d1 = fp && xs > d1;
            const bool past_ds2 = fm && (fp ? xs < ds2 : xs <= ds2);
            if (past_d1) {
                if (iy == -1) law_stop(fm ? "error at msupport 1-1" : "error at msupport 3-3");
                to_position(d1);
                iy = 3;
                kt = k2;
                break;
            }
            if (past_ds2) {
                if (iy == 1) law_stop(fp ? "error at msupport 1-2" : "error at msupport 2-3");
                to_position(ds2);
                iy = -3;
                kt = k2;
                break;
            }
            fout = f;
            kt = 0.0;
            return;
        }
        case 3:
        case -3: {
            // 3. Hardening from +-fy to +-fu; the side fails beyond fu.
            const double sg = iy > 0 ? 1.0 : -1.0;
            const double ft = f + k2 * du;
            if (sg * ft < fy) {
                to_force(sg * fy, k2);
                iy = 0;
                kt = k1;
            } else if (sg * ft > fu) {
                to_force(sg * fu, k2);
                const bool other = iy > 0 ? fm : fp;   // the other side still intact
                if (iy > 0) i2 = 0; else i3 = 0;
                iy = 4 * static_cast<int32_t>(sg);
                kt = other ? -k2 : 0.0;
            } else {
                fout = ft;
                return;
            }
            break;
        }
        case 4:
        case -4: {
            // 4. Descending branch (slope -k2) towards the residual force.
            const int32_t sg = iy > 0 ? 1 : -1;
            if (sg * du >= 0.0) {
                const double ft = f - k2 * du;
                if (sg * ft > fr) {
                    fout = ft;
                    if (iy < 0 || (!fp && !fm)) kt = 0.0;
                    return;
                }
                to_force(sg * fr, -k2);
                iy = sg;
                kt = 0.0;
            } else {
                const double ft = f + k2 * du;
                if (sg * ft <= fr) {
                    to_force(sg * fr, k2);
                    iy = 0;
                    kt = k1;
                } else {
                    fout = ft;
                    r4 = f;
                    kt = k2;
                    iy = 5 * sg;
                    return;
                }
            }
            break;
        }
        case 5:
        case -5: {
            // 5. Unloading and reloading with k2 below the reversal force.
            const int32_t sg = iy > 0 ? 1 : -1;
            const double ft = f + k2 * du;
            if (sg * ft > sg * r4) {
                to_force(r4, k2);
                iy = 4 * sg;
                kt = (!fp && !fm) ? 0.0 : -k2;
            } else if (sg * ft < fr) {
                to_force(sg * fr, k2);
                iy = 0;
                kt = k1;
            } else {
                fout = ft;
                return;
            }
            break;
        }
        default:
            break;
        }
    }
}

}  // namespace vyx
