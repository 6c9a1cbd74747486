// layer_mises_tangent.cpp: s3tang, the tangent of the von Mises layer material 11.
#include <cmath>

#include "materials/shell/layer_plastic_util.hpp"
#include "materials/shell/shell_materials.hpp"

namespace vyx {

using layer::beta_lim;
using layer::third_m;

void s3tang(VecR cmat, int32_t first, int32_t last, int32_t kpltan, double* dmat,
            const double* delas, SlotSet<6>& sig, SlotSet<6>& hist, SlotSet<9>& ptaxes,
            Slot16& plflg, Slot16& rplas, Slot16& relas, SlotSet<9>& wk)
{
    static Slot16 sy;     // current yield stress of each slot
    static Slot16 azz;    // zz back stress of the turn
    // 1. Set-up.
    for (int32_t k = 0; k < 36; ++k) s6emat[k] = delas[k];
    MatR de(s6emat, 6, 6, "s6emat");
    VecR emat(s6emat, 36, "s6emat");   // the same words in one column
    const double e = cmat(1), beta = cmat(5), sigy0 = cmat(11), etan = cmat(12);
    const bool curve = cmat(10) != 0.0;
    double h = e * etan / (e - etan);
    const double lim = cmat(23) == 0.0 ? layer::big20_f : cmat(23);
    const double bh = h * beta;
    if (last < first) return;
    MatR dm(dmat, 36, nslot16, "dmat");
    Slot16& axx = hist(1);
    Slot16& ayy = hist(2);
    Slot16& epbar = hist(3);
    Slot16& axy = hist(4);
    Slot16& ayz = hist(5);
    Slot16& azx = hist(6);
    // 2. Back stress into the point axes, Q^T alpha Q. The stored components are global; the
    // zz term is theirs, -(axx + ayy), as the turns of s3vec form it.
    if (beta < beta_lim) {
        layer::turn_back_stress(first, last, axx, ayy, azz, axy, ayz, azx, ptaxes, true, wk);
    }
    // 3.-5. Yield stress (from the curve when there is one) and the elastic matrix.
    for (int32_t s = first; s <= last; ++s) {
        sy(s) = epbar(s) * bh + sigy0;
        if (curve) tblin4(cmat.from(14, 4), cmat.from(18, 4), epbar(s), sy(s), h);
        const double f = sy(s) > lim ? layer::small6_f : 1.0;
        for (int32_t k = 1; k <= 36; ++k) dm(k, s) = f * emat(k);
    }
    // 6. Elasto-plastic matrix of the yielding slots within the cut-off.
    if (kpltan == 0) return;
    for (int32_t s = first; s <= last; ++s) {
        if (!(sy(s) <= lim) || plflg(s) == 0.0) continue;
        if (curve) tblin4(cmat.from(14, 4), cmat.from(18, 4), epbar(s), sy(s), h);
        const double m = third_m * (sig(1)(s) + sig(2)(s) + sig(3)(s));
        const double nb[6] = {sig(1)(s) - axx(s) + m,
                              sig(2)(s) - ayy(s) + m,
                              sig(3)(s) + axx(s) + ayy(s) + m,
                              2.0 * (sig(4)(s) - axy(s)),
                              2.0 * (sig(5)(s) - ayz(s)),
                              2.0 * (sig(6)(s) - azx(s))};
        const Vec<const double> n(nb, 6, "n");   // flow direction
        double ab[6];
        VecR a(ab, 6, "a");                      // a = De n
        for (int32_t k = 1; k <= 3; ++k)
            a(k) = de(k, 1) * n(1) + de(k, 2) * n(2) + de(k, 3) * n(3);
        for (int32_t k = 4; k <= 6; ++k) a(k) = de(k, k) * n(k);
        double d = h * sy(s) * sy(s) / 2.25;
        for (int32_t k = 1; k <= 6; ++k) d += n(k) * a(k);
        if (d == 0.0 || !std::isfinite(d)) continue;   // no plastic matrix: elastic stays
        double t[36];
        MatR tm(t, 6, 6, "tangent");
        for (int32_t l = 1; l <= 6; ++l)
            for (int32_t k = 1; k <= 6; ++k) {
                const double aa = a(k) * a(l) / d;
                if (k <= 3 && l <= 3) {
                    const double dkl = k <= l ? de(k, l) : de(l, k);
                    tm(k, l) = rplas(s) * (dkl - aa) + relas(s) * dkl;
                } else if (k == l) {
                    tm(k, l) = rplas(s) * (de(k, k) - aa) + relas(s) * de(k, k);
                } else {
                    tm(k, l) = -rplas(s) * aa;
                }
            }
        if (!layer::sound_tangent(t)) continue;
        VecR tv(t, 36, "tangent");
        for (int32_t k = 1; k <= 36; ++k) dm(k, s) = tv(k);
    }
}

}  // namespace vyx
