// layer_dp_rounded.cpp: s13mns, s13tang, matmlt: the layer material 13 of the layered shell
// (Drucker-Prager cone with a rounded apex, sqrt(3 J2 + a^2) + alpha I1 = dpk, perfectly
// plastic, associated flow, zero through-thickness stress), its tangent and the in-place
// matrix product of the tangents.
#include <cmath>

#include "common/commons.hpp"
#include "materials/shell/layer_plastic_util.hpp"

namespace vyx {

void s13mns(VecR cmat, VecR rprop, int32_t first, int32_t last, Slot16& plflg, Slot16& dlam,
            double* delas, SlotSet<6>& sgout, SlotSet<6>& sig, Slot16& epbar,
            SlotSet<6>& deps)
{
    // Scratch (written before it is read).
    static Slot16 s1t, s2t, s3t, sm, d1, d2, t4, t5, t6, jj, ff, rr;
    const double c = layer::third_f;
    const double e = cmat(1), g = cmat(2), dpk = cmat(11), alpha = cmat(12), a2 = cmat(13);
    // 0. Constants and the elastic matrix.
    const double nu = e / (2.0 * g) - 1.0;
    const double lam = e * nu / ((1.0 + nu) * (1.0 - 2.0 * nu));
    const double d = 2.0 * g + lam;
    const double bk3 = e / (1.0 - 2.0 * nu);
    const double kg = rprop(1) * g;
    const double hh = (g + alpha * alpha * bk3) * 3.0;
    const double bk9a = bk3 * 3.0 * alpha;
    const double bk3a = alpha * bk3;
    const double bk3a2 = alpha * alpha * bk3;
    const double g3 = 3.0 * g;
    layer::elastic6(delas, d, lam, g, kg);
    if (last < first) return;
    // Trial normal stresses of slot s at the thickness strain x; J and F.
    auto trial = [&](int32_t s, double x) {
        const double m = (deps(1)(s) + deps(2)(s) + x) * c;
        const double p = bk3 * m;
        s1t(s) = sig(1)(s) + p + 2.0 * g * (deps(1)(s) - m);
        s2t(s) = sig(2)(s) + p + 2.0 * g * (deps(2)(s) - m);
        s3t(s) = sig(3)(s) + p + 2.0 * g * (x - m);
        sm(s) = (s1t(s) + s2t(s) + s3t(s)) * c;
        d1(s) = s1t(s) - sm(s);
        d2(s) = s2t(s) - sm(s);
        jj(s) = 0.5 * ((s1t(s) - s2t(s)) * (s1t(s) - s2t(s)) + (s2t(s) - s3t(s)) * (s2t(s) - s3t(s)) +
                       (s3t(s) - s1t(s)) * (s3t(s) - s1t(s))) +
                3.0 * (t4(s) * t4(s) + t5(s) * t5(s) + t6(s) * t6(s));
        ff(s) = std::sqrt(jj(s) + a2) - dpk + alpha * (s1t(s) + s2t(s) + s3t(s));
    };
    // 3a. Return of slot s: the closed-form start and three Newton corrections of the
    // multiplier; r after the second. Leaves dlam, r and the returned mean stress in sm;
    // gives the through-thickness stress after the return. Where the return has no
    // gradient (3 J2 + a^2 = 0) or breaks down, the apex of the cone: r = 0, mean stress
    // dpk / (3 alpha).
    auto ret = [&](int32_t s) {
        const double i1 = s1t(s) + s2t(s) + s3t(s);
        const double j = jj(s);
        const double q0 = std::sqrt(j + a2);
        double gam = 0.0, r = 0.0;
        if (q0 != 0.0) {
            const double c1 = g3 / q0;
            auto newton = [&](double rk) {
                const double q = std::sqrt(j * rk * rk + a2);
                return gam + (q - dpk + alpha * (i1 - bk9a * gam)) /
                                 (3.0 * (g * j * rk / std::sqrt(q * q * q0 * q0) + bk3a2));
            };
            gam = (q0 - dpk + alpha * i1) / hh;
            for (int32_t it = 1; it <= 2; ++it) gam = newton(1.0 - c1 * gam);
            r = 1.0 - c1 * gam;
            gam = newton(r);
        }
        if (q0 == 0.0 || !std::isfinite(gam) || !std::isfinite(r)) {
            r = 0.0;
            gam = alpha != 0.0 ? (i1 * c - dpk / (3.0 * alpha)) / bk3a : 0.0;
        }
        dlam(s) = gam;
        rr(s) = r;
        const double s3r = (s3t(s) - i1 * c) * r;
        sm(s) = i1 * c - bk3a * gam;
        return sm(s) + s3r;
    };
    // 1. Elastic trial and yield test.
    double count = 0.0;
    for (int32_t s = first; s <= last; ++s) {
        deps(3)(s) = -(lam * (deps(1)(s) + deps(2)(s)) + sig(3)(s)) / d;
        t4(s) = sig(4)(s) + g * deps(4)(s);
        t5(s) = sig(5)(s) + kg * deps(5)(s);
        t6(s) = sig(6)(s) + kg * deps(6)(s);
        trial(s, deps(3)(s));
        plflg(s) = ff(s) >= 0.0 ? 1.0 : 0.0;
        count += plflg(s);
    }
    if (std::lround(count) == 0) {
        // 2. All elastic: the trial stresses.
        layer::store_trial(first, last, s1t, s2t, t4, t5, t6, sig);
    } else {
        // 3. Return and secant iteration of the yielding slots.
        const layer::ZzSearch zc{20, layer::zz_share * std::fabs(dpk), d, 1.0e-20, 1.0e-14};
        layer::cone_returns(first, last, plflg, rr, dlam, deps, zc,
                            " ## in s13mns ## warning. in shell el-plastic main", trial, ret,
                            [&](int32_t s) { return -(deps(1)(s) + deps(2)(s)); });
        // 4. Update; J of the new stress.
        for (int32_t s = first; s <= last; ++s) {
            sig(3)(s) = 0.0;
            sig(4)(s) = t4(s) * rr(s);
            sig(5)(s) = t5(s) * rr(s);
            sig(6)(s) = t6(s) * rr(s);
            d1(s) = d1(s) * rr(s);
            d2(s) = d2(s) * rr(s);
            epbar(s) = epbar(s) + dlam(s);
            sig(1)(s) = d1(s) + sm(s);
            sig(2)(s) = d2(s) + sm(s);
            jj(s) = 0.5 * ((sig(1)(s) - sig(2)(s)) * (sig(1)(s) - sig(2)(s)) +
                           sig(2)(s) * sig(2)(s) + sig(1)(s) * sig(1)(s)) +
                    3.0 * (sig(4)(s) * sig(4)(s) + sig(5)(s) * sig(5)(s) + sig(6)(s) * sig(6)(s));
        }
    }
    // 5. Cut-off on 3 J2; 6. the copy.
    layer::cut_and_copy(cmat, first, last, jj, sig, sgout);
}

void s13tang(VecR cmat, int32_t first, int32_t last, int32_t kpltan, double* dmat,
             const double* delas, SlotSet<6>& sig, Slot16& plflg, Slot16& dlam)
{
    // 1. s6emat; 2. the factor of the elastic matrix; 3. f De everywhere.
    layer::elastic_tangents(cmat, first, last, dmat, delas);
    if (last < first) return;
    MatR dm(dmat, 36, nslot16, "dmat");
    // 4. Consistent tangent of the yielding slots.
    if (kpltan == 0) return;
    for (int32_t s = first; s <= last; ++s) {
        if (plflg(s) == 0.0) continue;
        const double st[6] = {sig(1)(s), sig(2)(s), sig(3)(s), sig(4)(s), sig(5)(s), sig(6)(s)};
        layer::consistent_tangent(st, cmat(13), cmat(12), dlam(s), &dm(1, s), true);
    }
}

void matmlt(MatR a, MatR b, int32_t n, VecR w)
{
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t j = 1; j <= n; ++j) {
            double t = 0.0;
            for (int32_t k = 1; k <= n; ++k) t += a(i, k) * b(k, j);
            w(j) = t;
        }
        for (int32_t j = 1; j <= n; ++j) a(i, j) = w(j);
    }
}

}  // namespace vyx
