// layer_mises.cpp: s3vec, s3mns, s3mnsb: the von Mises layer material 11 of the layered
// shell (mixed isotropic and kinematic hardening, zero through-thickness stress).
#include <cmath>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "materials/shell/layer_plastic_util.hpp"
#include "materials/shell/shell_materials.hpp"

namespace vyx {

namespace {

using layer::beta_lim;
using layer::third_m;

// One increment of material 11; held_zz: the zz back stress is the routine's own (s3mnsb).
void mises_step(VecR cmat, VecR rprop, int32_t first, int32_t last, int32_t iphase,
                Slot16& plflg, Slot16& rplas, Slot16& relas, double* delas, SlotSet<6>& sgout,
                SlotSet<6>& sig, SlotSet<6>& hist, Slot16& bkzz, SlotSet<6>& deps,
                SlotSet<9>& rhalf, SlotSet<9>& ptaxes, SlotSet<9>& wk, bool held_zz)
{
    // Scratch (written before it is read).
    static Slot16 ht, rinv, sy, t4, t5, t6, xi4, xi5, xi6, ssh;      // steps 3-5
    static Slot16 s1t, s2t, s3t, xi1, xi2, xi3, q2, f, qt, dl, rr;  // trial and return
    const double e = cmat(1), g = cmat(2), beta0 = cmat(5), sigy0 = cmat(11), etan = cmat(12);
    const bool curve = cmat(10) != 0.0;
    if (held_zz && e - etan <= 0.0) write_fmt(screen_unit, "(a,1p,2e12.4)", "E,H=", e, etan);
    // 1. Constants and the elastic matrix.
    const double g2 = 2.0 * g;
    const double nu = e / g2 - 1.0;
    const double c12 = 1.0 - nu - nu;
    const double lam = e * nu / ((nu + 1.0) * c12);
    const double bulk = -e / c12;                       // minus three times the bulk modulus
    const double g3 = 1.5 * g2;
    const double gs = rprop(1) * (0.5 * g2);
    const double d11 = 0.5 * g2 + lam + 0.5 * g2;
    const double h = e * etan / (e - etan);
    const double bh = beta0 * h;
    layer::elastic6(delas, d11, lam, 0.5 * g2, gs);
    if (last < first) return;
    Slot16& axx = hist(1);
    Slot16& ayy = hist(2);
    Slot16& epbar = hist(3);
    Slot16& axy = hist(4);
    Slot16& ayz = hist(5);
    Slot16& azx = hist(6);
    // 2. Back stress into the point axes: by the half rotation, then Q^T alpha Q.
    if (beta0 < beta_lim) {
        s3vec(first, last, axx, ayy, axy, ayz, azx, rhalf, wk);
        layer::turn_back_stress(first, last, axx, ayy, bkzz, axy, ayz, azx, ptaxes, true, wk);
    }
    // 3. Trial shears, elastic through-thickness strain, yield stress, relative shears.
    for (int32_t s = first; s <= last; ++s) {
        ht(s) = h;
        t5(s) = sig(5)(s) + gs * deps(5)(s);
        t6(s) = sig(6)(s) + gs * deps(6)(s);
        t4(s) = sig(4)(s) + (0.5 * g2) * deps(4)(s);
        deps(3)(s) = -(1.0 / d11) * ((deps(1)(s) + deps(2)(s)) * lam + sig(3)(s));
        sy(s) = epbar(s) * bh + sigy0;
        xi4(s) = t4(s) - axy(s);
        xi5(s) = t5(s) - ayz(s);
        xi6(s) = t6(s) - azx(s);
        ssh(s) = 3.0 * (xi4(s) * xi4(s) + xi5(s) * xi5(s) + xi6(s) * xi6(s));
    }
    // 4. Hardening curve: yield stress and slope; purely isotropic from here on.
    double beta = beta0;
    if (curve) {
        for (int32_t s = first; s <= last; ++s)
            tblin4(cmat.from(14, 4), cmat.from(18, 4), epbar(s), sy(s), ht(s));
        beta = 1.0;
    }
    // Trial normal stresses, relative deviator, q^2 and f at the thickness strain x.
    auto trial = [&](int32_t s, double x) {
        const double m = third_m * (deps(1)(s) + deps(2)(s) + x);
        const double pk = m * bulk;
        s1t(s) = sig(1)(s) + pk + (deps(1)(s) + m) * g2;
        s2t(s) = sig(2)(s) + pk + (deps(2)(s) + m) * g2;
        s3t(s) = sig(3)(s) + pk + (x + m) * g2;
        const double p = third_m * (s1t(s) + s2t(s) + s3t(s));
        xi1(s) = s1t(s) + p - axx(s);
        xi2(s) = s2t(s) + p - ayy(s);
        xi3(s) = s3t(s) + p + axx(s) + ayy(s);
        q2(s) = (xi1(s) * xi1(s) + xi2(s) * xi2(s) + xi3(s) * xi3(s)) * 1.5 + ssh(s);
        f(s) = q2(s) - sy(s) * sy(s);
    };
    // 5. Trial state at the elastic estimate and the yield test.
    double count = 0.0;
    for (int32_t s = first; s <= last; ++s) {
        dl(s) = 0.0;
        rr(s) = 0.0;
        rinv(s) = 1.0 / (ht(s) + g3);
        trial(s, deps(3)(s));
        plflg(s) = f(s) >= 0.0 ? 1.0 : 0.0;
        count += plflg(s);
    }
    // 6. Elastic run: the trial stresses.
    if (std::lround(count) == 0) {
        layer::store_trial(first, last, s1t, s2t, t4, t5, t6, sig);
    } else {
        // 7. Zero through-thickness stress after the return, by the secant method.
        bool warned = false;
        for (int32_t s = first; s <= last; ++s) {
            if (plflg(s) == 0.0) continue;
            double flag = 1.0;
            auto eval = [&](double x) {
                trial(s, x);
                flag = f(s) >= 0.0 ? 1.0 : 0.0;
                qt(s) = std::sqrt(q2(s)) + 1.0 - flag;
                dl(s) = (qt(s) - sy(s)) * flag * rinv(s);
                // A relative stress of zero on the yield surface has nothing to return.
                rr(s) = qt(s) != 0.0 ? g3 * dl(s) / qt(s) : 0.0;
                return s3t(s) - rr(s) * xi3(s);
            };
            const double x0 = deps(3)(s), g0 = s3t(s);
            const double x1 = -(deps(1)(s) + deps(2)(s));
            deps(3)(s) = x1;
            const layer::ZzSearch c{19, layer::zz_share * std::fabs(sy(s)), d11, 1.0e-20, 1.0e-14};
            double glast = 0.0;
            // The evaluation is the projection onto the yield surface (an elastic trial
            // stays): where the secant iteration fails, the second search on it.
            const bool ok = layer::zz_search(x0, g0, x1, c, false, eval, eval, deps(3)(s), glast);
            plflg(s) = flag;
            if (ok) continue;
            if (held_zz) {
                layer::warn_zz(" ## in s3mns ## warning. in shell el-plastic main");
            } else if (!warned) {
                write_fmt(screen_unit, "(' ## in s3mns ## warning. ',/,' zero normal stress not "
                          "achieved in 20 iterations',e14.4)", glast);
                warned = true;
            }
        }
        // 8. Plastic fraction of the increment (not in the internal-force phase).
        if (iphase != 3) {
            for (int32_t s = first; s <= last; ++s) {
                rplas(s) = 0.0;
                if (plflg(s) != 1.0) continue;
                const double d1 = s1t(s) - sig(1)(s), d2 = s2t(s) - sig(2)(s),
                             d3 = s3t(s) - sig(3)(s);
                const double d4 = t4(s) - sig(4)(s), d5 = t5(s) - sig(5)(s),
                             d6 = t6(s) - sig(6)(s);
                const double md = third_m * (d1 + d2 + d3);
                const double e1 = d1 + md, e2 = d2 + md, e3 = md + d3;
                const double y2 = sy(s) * sy(s);
                if (y2 == 0.0) {   // no yield stress to scale by: all of it plastic
                    rplas(s) = 1.0;
                    continue;
                }
                const double a = (1.5 / y2) * ((d4 * d4 + d5 * d5 + d6 * d6) * 2.0 + e1 * e1 +
                                               e2 * e2 + e3 * e3);
                const double b = (1.5 / y2) * ((xi4(s) * d4 + xi5(s) * d5 + xi6(s) * d6) * 2.0 +
                                               xi1(s) * e1 + xi2(s) * e2 + xi3(s) * e3);
                const double ee = (f(s) / y2) * a;
                const double disc = b * b - ee;
                rplas(s) = std::fmin(disc, a) - 1.0e-20 < 0.0
                               ? 1.0
                               : std::fmin((b - std::sqrt(disc)) / a, 1.0);
            }
            for (int32_t s = first; s <= last; ++s) relas(s) = 1.0 - rplas(s);
        }
        // 9. Update: radial return, back stress, equivalent plastic strain.
        for (int32_t s = first; s <= last; ++s) {
            const double hk = ((1.0 - beta) / g3) * ht(s) * rr(s);
            sig(1)(s) = s1t(s) - rr(s) * xi1(s);
            sig(2)(s) = s2t(s) - rr(s) * xi2(s);
            sig(3)(s) = 0.0;
            sig(4)(s) = t4(s) - rr(s) * xi4(s);
            sig(5)(s) = t5(s) - rr(s) * xi5(s);
            sig(6)(s) = t6(s) - rr(s) * xi6(s);
            axx(s) += hk * xi1(s);
            ayy(s) += hk * xi2(s);
            axy(s) += hk * xi4(s);
            ayz(s) += hk * xi5(s);
            azx(s) += hk * xi6(s);
            epbar(s) += dl(s);
        }
    }
    // 10. Back stress to the global axes: Q alpha Q^T, then by the half rotation.
    if (beta < beta_lim) {
        layer::turn_back_stress(first, last, axx, ayy, bkzz, axy, ayz, azx, ptaxes, false, wk);
        s3vec(first, last, axx, ayy, axy, ayz, azx, rhalf, wk);
    }
    // 11. Cut-off on the yield stress; 12. the copy.
    layer::cut_and_copy(cmat, first, last, sy, sig, sgout);
}

}  // namespace

void s3vec(int32_t first, int32_t last, Slot16& axx, Slot16& ayy, Slot16& axy, Slot16& ayz,
           Slot16& azx, SlotSet<9>& r, SlotSet<9>& w)
{
    static Slot16 azz;
    layer::turn_back_stress(first, last, axx, ayy, azz, axy, ayz, azx, r, false, w);
}

void s3mns(VecR cmat, VecR rprop, int32_t first, int32_t last, int32_t iphase, Slot16& plflg,
           Slot16& rplas, Slot16& relas, double* delas, SlotSet<6>& sgout, SlotSet<6>& sig,
           SlotSet<6>& hist, Slot16& bkzz, SlotSet<6>& deps, SlotSet<9>& rhalf,
           SlotSet<9>& ptaxes, SlotSet<9>& wk)
{
    mises_step(cmat, rprop, first, last, iphase, plflg, rplas, relas, delas, sgout, sig, hist,
               bkzz, deps, rhalf, ptaxes, wk, false);
}

void s3mnsb(VecR cmat, VecR rprop, int32_t first, int32_t last, int32_t iphase, Slot16& plflg,
            Slot16& rplas, Slot16& relas, double* delas, SlotSet<6>& sgout, SlotSet<6>& sig,
            SlotSet<6>& hist, SlotSet<6>& deps, SlotSet<9>& rhalf, SlotSet<9>& ptaxes,
            SlotSet<9>& wk)
{
    static Slot16 azz;   // the zz back stress, kept here
    mises_step(cmat, rprop, first, last, iphase, plflg, rplas, relas, delas, sgout, sig, hist,
               azz, deps, rhalf, ptaxes, wk, true);
}

}  // namespace vyx
