// layer_dp.cpp: s12mns, s12tang: the Drucker-Prager layer material 12 of the layered shell
// (cone q + alpha I1 = dpk, perfectly plastic, associated flow, zero through-thickness
// stress) and its tangent.
#include <cmath>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "materials/shell/layer_plastic_util.hpp"

namespace vyx {

void s12mns(VecR cmat, VecR rprop, int32_t first, int32_t last, Slot16& plflg, Slot16& dlam,
            double* delas, SlotSet<6>& sgout, SlotSet<6>& sig, Slot16& epbar,
            SlotSet<6>& deps)
{
    // Scratch (written before it is read).
    static Slot16 em, pm, s1t, s2t, s3t, sxx, syy, tzx, tyz, txy, q, j2, ff, rr;
    const double c = layer::third_f;
    const double e = cmat(1), g = cmat(2), dpk = cmat(11), alpha = cmat(12);
    // 1. Constants and the elastic matrix.
    const double g2 = g + g;
    const double nu = e / g2 - 1.0;
    const double c12 = 1.0 - nu - nu;
    const double bk3 = e / c12;
    const double lam = e * nu / ((nu + 1.0) * c12);
    const double d11 = g2 + lam;
    const double lam3 = 3.0 * lam;
    const double gs = rprop(1) * g;
    const double g3 = 3.0 * g;
    const double al3 = 3.0 * alpha;
    const double bk3a = alpha * (lam3 + g2);
    const double hd = 3.0 * (g + alpha * alpha * (lam3 + g2));
    layer::elastic6(delas, d11, lam, g, gs);
    if (last < first) return;
    // Trial normal stresses, invariants and F of slot s at the thickness strain x.
    auto trial = [&](int32_t s, double x) {
        em(s) = (deps(1)(s) + deps(2)(s) + x) * c;
        const double dp = bk3 * em(s);
        s1t(s) = sig(1)(s) + dp + (deps(1)(s) - em(s)) * g2;
        s2t(s) = sig(2)(s) + dp + (deps(2)(s) - em(s)) * g2;
        s3t(s) = dp + sig(3)(s) + (x - em(s)) * g2;
        pm(s) = c * (s1t(s) + s2t(s) + s3t(s));
        sxx(s) = s1t(s) - pm(s);
        syy(s) = s2t(s) - pm(s);
        const double q2 = 0.5 * ((s1t(s) - s2t(s)) * (s1t(s) - s2t(s)) +
                                 (s2t(s) - s3t(s)) * (s2t(s) - s3t(s)) +
                                 (s3t(s) - s1t(s)) * (s3t(s) - s1t(s))) +
                          3.0 * (txy(s) * txy(s) + tyz(s) * tyz(s) + tzx(s) * tzx(s));
        q(s) = std::sqrt(q2);
        j2(s) = q2 / 3.0;
        ff(s) = (q(s) - dpk) + alpha * (s1t(s) + s2t(s) + s3t(s));
    };
    // Return to the cone: dlam, r and the through-thickness stress after it. A trial state
    // beyond the apex, where the radial return would turn the deviator over (r < 0), and a
    // purely hydrostatic one (q = 0) go to the apex, mean stress dpk / (3 alpha).
    auto ret = [&](int32_t s) {
        if (q(s) != 0.0) {
            dlam(s) = ff(s) / hd;
            rr(s) = 1.0 - g3 * dlam(s) / q(s);
        }
        if (q(s) == 0.0 || rr(s) < 0.0) {
            dlam(s) = alpha != 0.0 ? (pm(s) - dpk / al3) / bk3a : 0.0;
            rr(s) = 0.0;
        }
        const double pn = pm(s) - bk3a * dlam(s);
        const double szr = (s3t(s) - pm(s)) * rr(s);
        pm(s) = pn;
        return pn + szr;
    };
    // The return as a projection: a trial state inside the cone (F < 0) stays as it is.
    auto proj = [&](int32_t s) {
        if (ff(s) >= 0.0) return ret(s);
        dlam(s) = 0.0;
        rr(s) = 1.0;
        return pm(s) + (s3t(s) - pm(s));
    };
    // 2. Predictor and yield test.
    double count = 0.0;
    for (int32_t s = first; s <= last; ++s) {
        deps(3)(s) = -(1.0 / d11) * (lam * (deps(1)(s) + deps(2)(s)) + sig(3)(s));
        tzx(s) = sig(6)(s) + gs * deps(6)(s);
        tyz(s) = sig(5)(s) + gs * deps(5)(s);
        txy(s) = sig(4)(s) + g * deps(4)(s);
        trial(s, deps(3)(s));
        plflg(s) = ff(s) >= 0.0 ? 1.0 : 0.0;
        count += plflg(s);
    }
    if (std::lround(count) == 0) {
        // 3. Elastic run: the trial stresses.
        layer::store_trial(first, last, s1t, s2t, txy, tyz, tzx, sig);
    } else {
        // 4.-7. Return at the predictor, then the secant iteration for zero sigma_zz; where
        // it fails, the second search on the projection.
        const layer::ZzSearch zc{19, layer::zz_share * std::fabs(dpk), d11, 1.0e-20, 1.0e-14};
        layer::cone_returns(first, last, plflg, rr, dlam, deps, zc,
                            " ## in s12mns ## warning. in shell el-plastic main", trial, ret,
                            [&](int32_t s) { return (al3 - deps(1)(s) - deps(2)(s)) * dlam(s); },
                            proj);
        // 8. Update.
        for (int32_t s = first; s <= last; ++s) {
            sig(3)(s) = 0.0;
            sig(6)(s) = tzx(s) * rr(s);
            sig(5)(s) = tyz(s) * rr(s);
            sig(4)(s) = txy(s) * rr(s);
            sig(2)(s) = syy(s) * rr(s) + pm(s);
            sig(1)(s) = sxx(s) * rr(s) + pm(s);
            epbar(s) = epbar(s) + dlam(s);
        }
    }
    // 9. Limit on J2; 10. the copy.
    layer::cut_and_copy(cmat, first, last, j2, sig, sgout);
}

void s12tang(VecR cmat, int32_t first, int32_t last, int32_t kpltan, double* dmat,
             const double* delas, SlotSet<6>& sig, Slot16& plflg, Slot16& dlam)
{
    // 1. Set-up; 2. the elastic matrix.
    const double lim = layer::elastic_tangents(cmat, first, last, dmat, delas);
    if (last < first) return;
    MatR dm(dmat, 36, nslot16, "dmat");
    // 3. Consistent tangent of the yielding slots.
    if (kpltan == 0 || !(cmat(15) <= lim)) return;
    for (int32_t s = first; s <= last; ++s) {
        if (plflg(s) == 0.0) continue;
        const double st[6] = {sig(1)(s), sig(2)(s), sig(3)(s), sig(4)(s), sig(5)(s), sig(6)(s)};
        layer::consistent_tangent(st, 0.0, cmat(12), dlam(s), &dm(1, s), false);
    }
}

}  // namespace vyx
