// concrete_tension.cpp: concrete_tension, the tension branch of the concrete laws.
#include "materials/uniaxial/concrete_tension.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vyx {

void concrete_tension(ConcreteKind kind, double e1, double ec, double ft, double et0,
                      double et1, bool carries, double& sig, VecR chis, int32_t& cstat,
                      VecRc phis, double psig, double deps)
{
    const double et = phis(2);   // committed crack strain
    // Softening envelope above the floor of 1 % of ft, at a crack strain e up to et1.
    auto softening = [&](double e) {
        const double r = (et1 - e) / (et1 - et0);
        return std::max(ft * (kind == ConcreteKind::okamura_parabola ? r * r : r), 0.01 * ft);
    };
    double st = 0.0;             // envelope stress at et
    double es = 0.0;             // secant modulus below the envelope
    if (!carries) {
        ft = 0.0;
    } else {
        // 1. Envelope stress at the committed crack strain.
        st = et > et1 ? sp_001 * ft : softening(et);
        if (kind == ConcreteKind::power && !(et > 0.0)) st = 0.0;
        // 2. Secant to the envelope point.
        switch (kind) {
        case ConcreteKind::trilinear: es = (et <= 1e-12) ? e1 : st / et; break;
        case ConcreteKind::power: es = (et <= 0.0) ? e1 : st / et; break;
        case ConcreteKind::okamura:   // no guard: an uncracked point has an unbounded secant
        case ConcreteKind::okamura_parabola:
            es = (et > 0.0) ? st / et : std::numeric_limits<double>::infinity();
            break;
        }
    }
    // Products with the secant; a zero strain gives zero even for the unbounded secant.
    auto times_es = [es](double d) { return d == 0.0 ? 0.0 : es * d; };

    chis(1) = phis(1);
    chis(2) = et;

    // 6. Crack with fraction f of the increment d: the crack strain grows by the rest.
    auto crack = [&](double f, double d) {
        const double etn = et + (1.0 - f) * d;
        cstat = -2;
        sig = etn > et1 ? 0.01 * ft : softening(etn);
        chis(2) = etn;
    };

    if (psig <= 0.0) {
        // 4. From compression or zero stress with a tensile elastic increment.
        const double de_el = ec * deps;
        const double trial = psig + de_el;
        if (trial <= 0.0) {
            cstat = 0;
            sig = trial;
            return;
        }
        const double rest = deps * (1.0 - std::fabs(psig / de_el));   // strain after zero stress
        const double s_rest = times_es(rest);
        if (s_rest <= st) {
            cstat = -1;
            sig = s_rest;
        } else {
            crack(st / s_rest, rest);
        }
        return;
    }

    // 5. Point in tension.
    const double ds = times_es(deps);
    if (psig < st) {
        if (ds > 0.0) {
            if (psig + ds < st) {
                cstat = -1;
                sig = psig + ds;
            } else {
                crack((st - psig) / ds, deps);
            }
        } else if (psig + ds >= 0.0) {
            cstat = -1;
            sig = psig + ds;
        } else {
            cstat = 0;
            sig = ec * deps * (1.0 - psig / std::fabs(ds));
        }
    } else {
        if (ds >= 0.0) {
            crack(0.0, deps);
        } else if (st + ds > 0.0) {
            cstat = -1;
            sig = st + ds;
        } else {
            cstat = 0;
            sig = ec * deps * (1.0 - st / std::fabs(ds));
        }
    }
}

}  // namespace vyx
