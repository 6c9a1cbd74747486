// mexp5.cpp: mexp5, tgexp5: steel of code 5 (yield plateau, exponentially decaying
// hardening, bounds shifted with a share c of isotropic growth) and its tangent.
#include <algorithm>
#include <cmath>

#include "materials/uniaxial/uniaxial.hpp"

namespace vyx {

namespace {

// Hardening stress gained from ea0 to ea1: (eh/k)(exp(-k(ea0-es)) - exp(-k(ea1-es)));
// for a decay k = 0 its limit eh (ea1 - ea0).
double hardening(double eh, double k, double es, double ea0, double ea1)
{
    if (k == 0.0) return eh * (ea1 - ea0);
    return (eh / k) * (std::exp(-k * (ea0 - es)) - std::exp(-k * (ea1 - es)));
}

}  // namespace

void mexp5(double& sig, VecR chis, int32_t& cstat, int32_t pstat, VecRc phis, double psig,
           double deps, int32_t /*nmatw*/, VecRc rmat)
{
    if (std::fabs(deps) < no_step) {
        sig = psig;
        chis(1) = phis(1);
        chis(2) = phis(2);
        chis(3) = phis(3);
        cstat = pstat;
        return;
    }
    const double c = rmat(5);
    const double ey = rmat(10), fy = rmat(11), es = rmat(13), eh = rmat(14);
    const double k = rmat(15) / ey;
    const double e = fy / ey;
    double ea = std::max(phis(1), ey);                 // accumulated strain
    double sp = (phis(2) == 0.0) ? fy : phis(2);       // upper bound
    double sm = (phis(3) == 0.0) ? -fy : phis(3);      // lower bound

    // Bounds after hardening of the upper / lower bound.
    auto shift_down = [&] { sm = sp - 2.0 * (fy + c * (sp - fy)); };
    auto shift_up = [&] { sp = sm + 2.0 * (fy + c * (std::fabs(sm) - fy)); };

    // Positive / negative yielding from the elastic state by the plastic part dx.
    auto yield_up = [&](double dx) {
        const double ea0 = std::max(ea, es);
        ea += dx;
        if (ea >= es) {
            cstat = -2;
            sp += hardening(eh, k, es, ea0, ea);
            shift_down();
            sig = sp;
        } else {
            cstat = -1;
            sig = fy;
        }
    };
    auto yield_down = [&](double dx) {
        const double ea0 = std::max(ea, es);
        ea += dx;
        if (ea >= es) {
            cstat = 2;
            sm -= hardening(eh, k, es, ea0, ea);
            shift_up();
            sig = sm;
        } else {
            cstat = 1;
            sig = -fy;
        }
    };

    const double trial = psig + e * deps;
    if (pstat == 0) {
        // 1. Elastic state.
        if (trial >= sp)
            yield_up(std::fabs(deps) * std::fabs(trial - sp) / std::fabs(e * deps));
        else if (trial <= sm)
            yield_down(std::fabs(deps) * std::fabs(trial - sm) / std::fabs(e * deps));
        else {
            cstat = 0;
            sig = trial;
        }
    } else if (pstat == -1 && deps >= 0.0) {
        // 2. On the positive plateau.
        ea += std::fabs(deps);
        if (ea >= es) {
            cstat = -2;
            sp += hardening(eh, k, es, es, ea);
            shift_down();
            sig = sp;
        } else {
            cstat = -1;
            sig = fy;
        }
    } else if (pstat == 1 && deps <= 0.0) {
        ea += std::fabs(deps);
        if (ea >= es) {
            cstat = 2;
            sm -= hardening(eh, k, es, es, ea);
            shift_up();
            sig = sm;
        } else {
            cstat = 1;
            sig = -fy;
        }
    } else if (pstat == -2 && deps >= 0.0) {
        // 3. Hardening goes on.
        const double ea0 = ea;
        ea += std::fabs(deps);
        cstat = -2;
        sp += hardening(eh, k, es, ea0, ea);
        shift_down();
        sig = sp;
    } else if (pstat == 2 && deps <= 0.0) {
        const double ea0 = ea;
        ea += std::fabs(deps);
        cstat = 2;
        sm -= hardening(eh, k, es, ea0, ea);
        shift_up();
        sig = sm;
    } else if (pstat >= -2 && pstat <= 2) {
        // 4. A reversal: elastic.
        cstat = 0;
        sig = trial;
    } else {
        // An unknown state: stress 0, the state word left as it was.
        sig = 0.0;
    }
    chis(1) = ea;
    chis(2) = sp;
    chis(3) = sm;
}

void tgexp5(double& et, VecRc rmat, VecRc chis, int32_t cstat, int32_t /*nmatw*/)
{
    const double ey = rmat(10), fy = rmat(11), es = rmat(13), eh = rmat(14);
    const double k = rmat(15) / ey;
    if (cstat == 1 || cstat == -1)
        et = 0.0625 * eh;
    else if (cstat == 2 || cstat == -2)
        et = eh * std::exp(-k * (chis(1) - es));
    else
        et = fy / ey;
}

}  // namespace vyx
