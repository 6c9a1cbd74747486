// shelst.cpp: shelst: elastic layer point of the layered four-node shell.
#include "materials/shell/layered_materials.hpp"

namespace vyx {

void shelst(VecR cmat, VecR rprop, int32_t first, int32_t last, double* dmat,
            SlotSet<6>& st, SlotSet<6>& sig, SlotSet<6>& deps)
{
    if (last < first) return;
    static Slot16 smean, sprs;   // m and p of each slot (scratch)
    const double e = cmat(1);
    const double g = cmat(2);
    const double nu = e / (2.0 * g) - 1.0;
    const double lam = e * nu / ((1.0 + nu) * (1.0 - 2.0 * nu));
    const double d = g + lam + g;
    const double kg = rprop(1) * g;
    const double b = -e / (1.0 - 2.0 * nu);            // minus three times the bulk modulus
    const double c = -0.3333333432674408;              // single-precision -1/3, widened
    MatR dm(dmat, 36, nslot16, "dmat");
    for (int32_t s = first; s <= last; ++s) {
        // 1. Tangent, all 36 words.
        for (int32_t w = 1; w <= 36; ++w) dm(w, s) = 0.0;
        for (int32_t i = 1; i <= 3; ++i)
            for (int32_t j = 1; j <= 3; ++j) dm(6 * (j - 1) + i, s) = i == j ? d : lam;
        dm(6 * 3 + 4, s) = g;
        dm(6 * 4 + 5, s) = kg;
        dm(6 * 5 + 6, s) = kg;
        // 2. Shears.
        sig(4)(s) = sig(4)(s) + g * deps(4)(s);
        sig(5)(s) = sig(5)(s) + kg * deps(5)(s);
        sig(6)(s) = sig(6)(s) + kg * deps(6)(s);
        // 3. Through-thickness strain that releases the starting sig33.
        deps(3)(s) = -(lam * (deps(1)(s) + deps(2)(s)) + sig(3)(s)) / d;
        // 4. Mean strain and mean stress increment.
        smean(s) = (deps(1)(s) + deps(2)(s) + deps(3)(s)) * c;
        sprs(s) = smean(s) * b;
        // 5. Normal stresses.
        for (int32_t k = 1; k <= 3; ++k)
            sig(k)(s) = sig(k)(s) + sprs(s) + 2.0 * g * (deps(k)(s) + smean(s));
        // 6. Copy out.
        for (int32_t k = 1; k <= 6; ++k) st(k)(s) = sig(k)(s);
    }
}

}  // namespace vyx
