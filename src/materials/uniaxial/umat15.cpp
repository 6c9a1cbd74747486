// umat15.cpp: umat15, itrpow: the Ramberg-Osgood law with Masing branches of code 15 and
// the Newton inversion of its normalised skeleton.
#include <cmath>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "materials/uniaxial/uniaxial.hpp"

namespace vyx {

void itrpow(double& y, double& xy, double& dxdy, double x, double a, double n)
{
    if (std::fabs(x) < 1e-12) {
        y = 0.0;
        xy = 0.0;
        dxdy = 1.0;
        return;
    }
    y = (std::fabs(x) <= sp_080) ? x : x / (1.0 + a);
    for (int32_t it = 1; it <= 20; ++it) {
        const double p = a * std::pow(std::fabs(y), n);
        xy = y * (1.0 + p);
        dxdy = 1.0 + p + n * p;
        const double dy = (x - xy) / dxdy;
        y += dy;
        const double change = (std::fabs(y) < 0.0001) ? std::fabs(dy) : std::fabs(dy / y);
        if (change < 0.0001) return;
    }
    write_list(screen_unit, "** iteration over >6");
}

void umat15(double& sig, double& tan, double& /*scratch*/, VecR chis, int32_t& cstat,
            int32_t pstat, VecRc phis, double psig, double peps, double deps, int32_t /*nmatw*/,
            VecRc rmat)
{
    const double ey = rmat(10), sy = rmat(11), alpha = rmat(12), n = rmat(13);
    const double ez = sy / ey;
    double epr = phis(1), sgr = phis(2);   // last reversal point
    double y = 0.0, xy = 0.0, dxdy = 1.0;

    if (pstat == 0) {
        // 1. Fresh point: on the skeleton in the direction of the first step.
        cstat = (deps >= 0.0) ? 1 : -1;
        itrpow(y, xy, dxdy, deps / ey, alpha, n);
        sig = sy * y;
        tan = ez / dxdy;
        epr = 0.0;
        sgr = 0.0;
    } else if (pstat >= -3 && pstat <= 3) {
        // 2. Skeleton or branch; a step against the direction of the state is a reversal.
        const double eps = peps + deps;
        int32_t st = pstat;
        const bool rising = (st == 1 || st == 2 || st == 3);
        const bool reversal = rising ? (deps < 0.0) : (deps > 0.0);
        if (reversal) {
            epr = peps;
            sgr = psig;
            switch (st) {
            case 1: st = -2; break;
            case -1: st = 2; break;
            case 2: st = -3; break;
            case -3: st = 2; break;
            case 3: st = -2; break;
            default: st = 3; break;   // -2
            }
        }
        cstat = st;
        if (st == 1 || st == -1) {
            itrpow(y, xy, dxdy, eps / ey, alpha, n);
            sig = sy * y;
        } else {
            itrpow(y, xy, dxdy, (eps - epr) / (2.0 * ey), alpha, n);
            sig = sgr + 2.0 * sy * y;
        }
        tan = ez / dxdy;
    }
    // 3. The reversal point, and the listing line.
    chis(1) = epr;
    chis(2) = sgr;
    write_fmt(runctl.lout, "(' epsr=',1p,e12.4,' sigr=',1p,e12.4,' str=',1p,e12.4)", epr, sgr,
              sig);
}

}  // namespace vyx
