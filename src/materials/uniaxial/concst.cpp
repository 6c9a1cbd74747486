// concst.cpp: concst, tan31: concrete of code 31 (compressive envelope, unloading line,
// reloading parabola, tension plateau) and its tangent.
#include <algorithm>
#include <cmath>

#include "materials/uniaxial/concrete_envelope.hpp"
#include "materials/uniaxial/uniaxial.hpp"

namespace vyx {

void concst(double& sig, VecR chis, int32_t& cstat, VecRc phis, int32_t pstat, double psig,
            double deps, int32_t /*nmatw*/, VecRc rmat)
{
    const double e = rmat(1);
    const double e0 = rmat(10), fc = rmat(11), ed = rmat(13), alpha = rmat(16);
    double xc = phis(1);   // largest compressive strain magnitude X
    double pos = phis(3);  // strain position on the curve

    // 1. Tension plateau stress.
    const double ft = (rmat(9) > 0.0) ? 0.01 * e * rmat(8) : 0.0;
    // 2. Envelope: ascending curve with slope E at 0 and peak fc at e0, then slope -ed.
    const double n = e * e0 / (e * e0 - fc);
    auto ascending = [&](double x) { return (e * e0 - fc) * (n * x - std::pow(x, n)); };
    const double s = concrete_envelope(e, e0, fc, ed, xc, 0.0);
    // 3. Unloading line from (-X, -S) to (U, Q); parabola from (U, Q) to (V, ft).
    const double q = -alpha * (s + ft);
    const double u = (q + s) / e - xc;
    const double v = (2.0 * ft - q + s) / e - xc;
    const double a = (v > u) ? e / (2.0 * (v - u)) : 0.0;

    // 4. An unknown state: elastic step, state 0.
    if (pstat < -1 || pstat > 3) {
        sig = psig + e * deps;
        cstat = 0;
        chis(1) = xc;
        chis(3) = pos + deps;
        return;
    }
    double st = psig;   // running base stress
    double r = deps;    // running increment
    int32_t k = pstat;
    // 5. Walk the curves until the increment is used up.
    for (;;) {
        if (k == 3) {   // parabola
            const double t = pos + r;
            if (t > v) {
                st = ft; r = t - v; pos = v; k = -1;
            } else if (t < u) {
                st = q; r = t - u; pos = u; k = 0;
            } else {
                sig = st + r * (std::sqrt(4.0 * a * (ft - st)) - a * r);
                cstat = 3;
                pos = t;
                break;
            }
        } else if (k == -1) {   // tension plateau
            const double t = pos + r;
            if (r >= 0.0 || t >= v) {
                sig = ft;
                cstat = -1;
                pos = t;
                break;
            }
            st = ft; r = t - v; pos = v; k = 3;
        } else if (k == 0) {   // unloading line
            const double t = pos + r;
            if (t > u) {
                st = q; r = t - u; pos = u; k = 3;
            } else if (t < -xc) {
                r = t + xc;
                pos = -xc;
                k = (xc + std::fabs(r) > e0) ? 2 : 1;
            } else {
                sig = st + e * r;
                cstat = 0;
                pos = t;
                break;
            }
        } else if (k == 1) {   // ascending envelope
            if (r > 0.0) {
                pos = -xc;
                k = 0;
                continue;
            }
            xc += std::fabs(r);
            if (xc > e0) {
                r = r + e0 + pos;
                xc = e0;
                pos = -e0;
                k = 2;
            } else {
                sig = -ascending(xc / e0);
                cstat = 1;
                pos = pos + r;
                break;
            }
        } else {   // k == 2, descending envelope
            if (r > 0.0) {
                k = 0;
                continue;
            }
            xc += std::fabs(r);
            sig = -std::max(fc - (xc - e0) * ed, 0.0);
            cstat = 2;
            pos = pos + r;
            break;
        }
    }
    // 6. History words 1 and 3.
    chis(1) = xc;
    chis(3) = pos;
}

void tan31(double& et, VecRc rmat, int32_t cstat, VecRc chis, int32_t /*nmatw*/)
{
    const double e = rmat(1);
    const double ft = 0.01 * rmat(8) * e;
    const double e0 = rmat(10), fc = rmat(11), ed = rmat(13), kk = rmat(16);
    const double xc = chis(1), u = chis(3);
    const double n = e * e0 / (e * e0 - fc);
    const double x = xc / e0;
    switch (cstat) {
    case -1:
    case 2: et = 0.001 * e; break;
    case 1: et = e * (1.0 - std::pow(x, n - 1.0)); break;
    case 3: {
        const double sc = concrete_envelope(e, e0, fc, ed, xc);
        const double pa = (2.0 * ft + sc + kk * (sc + ft)) / e - xc;   // end of the parabola
        const double pb = (sc - kk * (sc + ft)) / e - xc;              // its start
        et = -e * (u - pa) / (pa - pb);
        break;
    }
    default: et = e; break;
    }
}

}  // namespace vyx
