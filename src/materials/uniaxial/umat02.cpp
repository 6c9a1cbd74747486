// umat02.cpp: umat02, pstmat, tgcon: the trilinear concrete / steel law of codes 0 and 2,
// its mirrored form of code 9, and their tangent.
#include <algorithm>
#include <cmath>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "materials/uniaxial/concrete_tension.hpp"
#include "materials/uniaxial/uniaxial.hpp"

namespace vyx {

namespace {

// One step of the trilinear law. tension_always: the tension branch runs whatever
// rmat(9) holds (code 9). Returns false when the step is refused (kerr = -9); sig and
// chis are then untouched.
bool trilinear_step(double& sig, VecR chis, int32_t& cstat, VecRc phis, double deps,
                    double psig, VecRc rmat, int32_t& kerr, bool tension_always)
{
    const double e = rmat(1);
    const double et0 = rmat(8), et1 = rmat(9);
    const double e1 = rmat(10), s1 = rmat(11);
    const double e2 = rmat(12), s2 = rmat(13);
    const double e3 = rmat(14), s3 = rmat(15);
    const double de_el = e * deps;   // elastic stress increment

    // Tension branch: from tension, or from compression with a tensile increment.
    if ((et1 > 0.0 || tension_always) && (psig > 0.0 || de_el > 0.0)) {
        concrete_tension(ConcreteKind::trilinear, e, e, e * et0, et0, et1, true, sig, chis,
                         cstat, phis, psig, deps);
        return true;
    }

    const double ep = phis(1);   // accumulated plastic strain
    const double et = phis(2);   // crack strain, kept
    // 1. Segment slopes, capped below E.
    const double e2s = std::min((s2 - s1) / (e2 - e1), sp_098 * e);
    const double e3s = std::min((s3 - s2) / (e3 - e2), sp_095 * e);
    // 2. Yield bound with isotropic hardening on the plastic moduli of the segments.
    const double ep2 = (e2 - e1) - (s2 - s1) / e;
    const double smax = (ep > ep2) ? s2 + e * e3s / (e - e3s) * (ep - ep2)
                                   : s1 + e * e2s / (e - e2s) * ep;
    // 3. A reversal that passes the opposite bound in one step is refused.
    const double trial = psig + de_el;
    if (psig * de_el < 0.0 && std::fabs(trial) > smax) {
        cstat = 0;
        write_fmt(runctl.lout,
                  "(' ** fatal error incremental stress ',g12.4,' larger than smax ',g12.4,"
                  "' prest=',g12.4)",
                  de_el, smax, psig);
        kerr = -9;
        return false;
    }
    double dep = 0.0;
    // 4. Elastic inside the bound, or unloading from it.
    if ((std::fabs(psig) < smax && std::fabs(trial) < smax) ||
        (std::fabs(psig) >= smax && psig * de_el <= 0.0)) {
        cstat = 0;
        sig = trial;
    } else {
        // 5. Yielding after the elastic fraction r of the step.
        const double r = (smax - std::fabs(psig)) / std::fabs(de_el);
        if (smax > s2) {
            cstat = 2;
            sig = psig + r * de_el + (1.0 - r) * e3s * deps;
            dep = (1.0 - r) * std::fabs(deps) * (e - e3s) / e;
        } else {
            const double dr = (1.0 - r) * deps;   // strain beyond the bound
            const double sy = psig + r * de_el;
            const double trial2 = sy + e2s * dr;
            dep = std::fabs(dr) * (e - e2s) / e;
            if (std::fabs(trial2) > s2) {
                const double q = (s2 - smax) / std::fabs(e2s * dr);   // share on segment 2
                cstat = 2;
                sig = sy + (e3s * (1.0 - q) + e2s * q) * dr;
                dep = std::fabs(dr) * (q * (e - e2s) / e + (1.0 - q) * (e - e3s) / e);
            } else {
                cstat = 1;
                sig = trial2;
            }
        }
    }
    // 6. History.
    chis(1) = ep + dep;
    chis(2) = et;
    return true;
}

}  // namespace

void umat02(double& sig, VecR chis, int32_t& cstat, VecRc phis, double deps, int32_t /*nmatw*/,
            double psig, VecRc rmat, int32_t& kerr)
{
    trilinear_step(sig, chis, cstat, phis, deps, psig, rmat, kerr, false);
}

void pstmat(double& sig, VecR chis, int32_t& cstat, VecRc phis, double deps, int32_t /*nmatw*/,
            double psig, VecRc rmat, int32_t& kerr)
{
    double s = 0.0;
    if (trilinear_step(s, chis, cstat, phis, -deps, -psig, rmat, kerr, true)) sig = -s;
}

void tgcon(double& et, VecRc rmat, VecRc chis, int32_t cstat, int32_t /*nmatw*/)
{
    const double e = rmat(1);
    const double et0 = rmat(8), et1 = rmat(9);
    const double ecr = chis(2);   // crack strain
    switch (cstat) {
    case -2: et = 0.0004 * e; break;
    case -1:
        if (ecr <= 1e-12)
            et = e;
        else
            et = std::max(e * et0 * (et1 - ecr) / ((et1 - et0) * ecr), 0.0004 * e);
        break;
    case 1: et = (rmat(13) - rmat(11)) / (rmat(12) - rmat(10)); break;
    case 2: et = (rmat(15) - rmat(13)) / (rmat(14) - rmat(12)); break;
    default: et = rmat(11) / rmat(10); break;
    }
}

}  // namespace vyx
