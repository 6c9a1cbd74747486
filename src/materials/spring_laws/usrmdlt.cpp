// usrmdlt.cpp: usrmdlt: the gap support with one-sided contact (property type 30).
#include "materials/spring_laws/spring_laws.hpp"

#include "io/record_io.hpp"

namespace vyx {

void usrmdlt(int32_t label, int32_t& iy, double& kt, double k3, double km1, double km4,
             double du, double x, double& xa, double xb, double f, double fmax, double& fout,
             double& r4, double& r3, int32_t& i2, int32_t& i3)
{
    auto odd = [](int32_t flag) { return (flag & 1) != 0; };
    // Branch by branch: a change of branch moves x to the breakpoint and goes on with the
    // rest of du. With positive stiffnesses a step ends within a few passes; with a
    // negative km4 a lifted-off support below r3 passes between -4 and -5 for ever: a state
    // the model cannot leave.
    for (int32_t pass = 1;; ++pass) {
        if (pass > 64) {
            law_record(label, iy, kt, f, 0.0, du);
            law_stop("error not return usrmdlt");
        }
        switch (iy) {
        case 0: {
            // Gap open between xb and xa: no force from the contacts.
            fout = f + kt * du;
            if (!odd(i2) || !odd(i3)) {
                law_record(label, 0, i2, i3);
                law_stop(!odd(i2) ? "error at tscon2-iy=1" : "error at tscon2-iy=2");
            }
            const double xs = x + du;   // tests on x as passed
            if (x - xa > 0.0 && x - xa < 1e-05) x = xa;
            if (xb - x > 0.0 && xb - x < 1e-05) x = xb;
            if (xs < xb) {
                du = du - (xb - x);
                x = xb;
                iy = -1;
                kt = km1;
                f = 0.0;
                i3 = 0;
            } else if (xs > xa) {
                du = du - (xa - x);
                x = xa;
                iy = 3;
                kt = k3;
                f = 0.0;
                i2 = 0;
            } else {
                return;
            }
            break;
        }
        case 3: {
            // Contact on the positive side.
            const double ft = f + k3 * du;
            if (ft < 0.0) {
                const double d0 = -f / k3;   // the contact opens at zero force
                xa = x + d0;
                x = xa;
                du = du - d0;
                iy = 0;
                kt = 0.0;
                f = 0.0;
                i2 = -1;
            } else if (ft <= fmax) {
                fout = ft;
                return;
            } else {
                fout = fmax;
                iy = 1;
                kt = 0.0;
                return;
            }
            break;
        }
        case 1:
            // At the force limit.
            if (du >= 0.0) {
                fout = f;
                kt = 0.0;
                return;
            }
            kt = k3;
            iy = 3;
            f = fmax;
            break;
        case -1:
            // Contact on the negative side; a reversal unloads with km4.
            fout = f + km1 * du;
            if (du <= 0.0) return;
            r4 = f;
            kt = km4;
            iy = -4;
            break;
        case -4: {
            // Unloading and reloading on the negative side below the reversal force.
            const char* why = kt != km4 ? "error at usrmdlt -4-01"
                              : x > xb  ? "error at usrmdlt -4-02"
                              : f > 0.0 ? "error at usrmdlt -4-03"
                                        : nullptr;
            if (why != nullptr) {
                law_record(label, -4, x, du, kt, f);
                law_stop(why);
            }
            const double ft = f + km4 * du;
            if (ft < 0.0) {
                if (ft >= r4) {
                    fout = ft;
                } else {
                    iy = -1;
                    kt = km1;
                    fout = r4 + km1 * (du - (r4 - f) / km4);
                }
                return;
            }
            // Lift-off at zero force.
            iy = -5;
            r3 = x - f / km4;
            du = du + f / km4;
            x = r3;
            f = 0.0;
            break;
        }
        case -5: {
            // Lifted off between r3 and xb.
            fout = 0.0;
            kt = 0.0;
            if (x - xb > 0.0 && x - xb < 9.999999747378752e-06) x = xb;
            if (x > xb || f > 0.0) {
                law_record(label, -5, x, du, kt, f);
                law_stop(x > xb ? usrmdlt_lifted_disp : usrmdlt_lifted_force);
            }
            const double s = x + du;
            if (s < r3) {
                iy = -4;
                kt = km4;
                du = s - r3;
                f = 0.0;
                x = r3;
            } else if (s < xb) {
                return;
            } else {
                iy = 0;
                i3 = -1;
                du = s - xb;
                x = xb;
                kt = 0.0;
                f = 0.0;
            }
            break;
        }
        default:
            law_record(label, iy, kt, f, 0.0, du);
            law_stop("error not return usrmdlt");
        }
    }
}

}  // namespace vyx
