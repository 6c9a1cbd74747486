// hys30.cpp: hys30: non-symmetric bilinear plastic law of code 30 with kinematically
// moving bound lines (its tangent is chosen by unitan).
#include <cmath>

#include "materials/uniaxial/uniaxial.hpp"

namespace vyx {

void hys30(double& sig, VecR chis, int32_t& cstat, int32_t pstat, VecRc phis, double psig,
           double deps, int32_t /*nmatw*/, VecRc rmat)
{
    double xp = phis(1), xm = phis(2);   // abscissae of the upper and lower bound lines
    if (std::fabs(deps) < no_step) {
        sig = psig;
        chis(1) = xp;
        chis(2) = xm;
        cstat = pstat;
        return;
    }
    const double e = rmat(1);
    const double ep = rmat(10), sp = rmat(11);    // positive yield point
    const double em = rmat(12), sm = rmat(13);    // negative yield point
    const double e2p = rmat(14), e2m = rmat(15);  // second slopes

    // Yielding on the upper line at xp, the lower line following; and the mirror.
    auto on_upper = [&] {
        cstat = -1;
        sig = sp + e2p * (xp - ep);
        xm = ((sm - em * e2m) + e * xp - sig) / (e - e2m);
    };
    auto on_lower = [&] {
        cstat = 1;
        sig = sm + e2m * (xm - em);
        xp = ((sp - ep * e2p) + e * xm - sig) / (e - e2p);
    };

    const double trial = psig + e * deps;
    if (pstat == 0) {
        // 1. Elastic state: the bounds at the stored abscissae.
        const double bp = sp + e2p * (xp - ep);
        const double bm = sm + e2m * (xm - em);
        if (trial >= bp) {
            xp += deps * std::fabs(trial - bp) / std::fabs(e * deps);
            on_upper();
        } else if (trial <= bm) {
            xm += deps * std::fabs(trial - bm) / std::fabs(e * deps);
            on_lower();
        } else {
            cstat = 0;
            sig = trial;
        }
    } else if (pstat == -1 && deps >= 0.0) {
        // 2. Yielding goes on.
        xp += deps;
        on_upper();
    } else if (pstat == 1 && deps < 0.0) {
        xm += deps;
        on_lower();
    } else if (pstat == -1 || pstat == 1) {
        // 3. Unloading from a bound line.
        cstat = 0;
        sig = trial;
    } else {
        // 4. An unknown state: stress 0, the state word left as it was.
        sig = 0.0;
    }
    chis(1) = xp;
    chis(2) = xm;
}

}  // namespace vyx
