// mpow17.cpp: mpow17, tan17: concrete of codes 1 and 7 (power-type ascending curve with
// peak fc at e0, linear descending branch) and its tangent.
#include <algorithm>
#include <cmath>

#include "materials/uniaxial/concrete_envelope.hpp"
#include "materials/uniaxial/concrete_tension.hpp"
#include "materials/uniaxial/uniaxial.hpp"

namespace vyx {

void mpow17(double& sig, VecR chis, int32_t& cstat, VecRc phis, double psig, double deps,
            int32_t /*nmatw*/, VecRc rmat)
{
    const double e0 = rmat(10), fc = rmat(11), ec = rmat(12), ed = rmat(13);
    const double et0 = rmat(8), et1 = rmat(9);
    const double de_el = ec * deps;

    if (!(psig <= 0.0 && de_el <= 0.0)) {
        concrete_tension(ConcreteKind::power, rmat(1), ec, ec * et0, et0, et1, et1 > 0.0, sig,
                         chis, cstat, phis, psig, deps);
        return;
    }

    // Compression: envelope sigma = ec*eps - (ec*e0 - fc)*(eps/e0)^n, then slope -ed.
    const double xc = phis(1);   // largest compressive strain on the envelope
    const double n = ec * e0 / (ec * e0 - fc);
    // 1. Envelope capacity at the committed strain.
    const double sc = concrete_envelope(ec, e0, fc, ed, xc);
    chis(2) = phis(2);
    // 2. Inside the envelope: unloading and reloading on ec.
    const double trial = psig + de_el;
    if (std::fabs(trial) < sc) {
        cstat = 0;
        sig = trial;
        chis(1) = xc;
        return;
    }
    // 3. On the envelope: the part of the step beyond it advances the strain.
    const double r = (de_el == 0.0) ? 1.0 : (std::fabs(trial) - sc) / std::fabs(de_el);
    const double xn = xc + r * std::fabs(deps);
    double s;
    if (xn > e0) {
        s = std::max(fc - ed * (xn - e0), 0.0);
        cstat = 2;
    } else {
        s = ec * xn * (n - std::pow(xn / e0, n - 1.0)) / n;
        cstat = 1;
    }
    sig = -s;
    chis(1) = xn;
}

void tan17(double& et, VecRc rmat, VecRc chis, int32_t cstat, int32_t /*nmatw*/)
{
    const double e0 = rmat(10), fc = rmat(11), ec = rmat(12);
    const double et0 = rmat(8), et1 = rmat(9);
    const double ecr = chis(2);
    switch (cstat) {
    case -2: et = 0.0001 * ec; break;
    case -1:
        if (ecr > 0.0)
            et = ec * et0 * (et1 - ecr) * (et1 - ecr) / ((et1 - et0) * (et1 - et0) * ecr);
        else
            et = 0.0001 * ec;
        break;
    case 1: {
        const double n = ec * e0 / (ec * e0 - fc);
        const double x = chis(1) / e0;
        et = std::max(ec * (1.0 - std::pow(x, n - 1.0)), 0.01 * ec);
        break;
    }
    case 2: et = 0.001 * ec; break;
    default: et = ec; break;
    }
}

}  // namespace vyx
