// modal_damping.cpp: moddmp: modal damping of every mode from the assembled damping matrix.
#include <vector>

#include "solver/eigen/eigen.hpp"
#include "solver/modal/modal.hpp"

namespace vyx {

void moddmp(VecR dmod, int32_t nroot, VecR c, VecI maxa, MatR ssvec, VecR sseig, int32_t neqns,
            int32_t /*nc*/, int32_t /*ntab*/, int32_t /*nwktl*/, VecR /*ssw6*/)
{
    // w: C·φ of a group of modes, formed in one pass over the damping matrix (neqns x group
    // words beside the tables).
    const int32_t group = neqns >= 1 ? vector_group(neqns, maxa(neqns + 1) - 1, nroot) : 1;
    std::vector<double> wbuf(static_cast<size_t>(neqns > 0 ? neqns : 1) * group);
    const MatR w(wbuf.data(), neqns > 0 ? neqns : 1, group, "w");
    for (int32_t l0 = 1; l0 <= nroot; l0 += group) {
        const int32_t g = nroot - l0 + 1 < group ? nroot - l0 + 1 : group;
        if (neqns >= 1) skyline_product_multi(w, c, MatR(&ssvec(1, l0), ssvec.ld(), g, "ssvec"), maxa, neqns, g);
        for (int32_t l = l0; l < l0 + g; ++l) {
            double s = 0.0;   // φᵀ·C·φ
            for (int32_t i = 1; i <= neqns; ++i) s += ssvec(i, l) * w(i, l - l0 + 1);
            dmod(l) = s / sseig(l);
        }
    }
}

}  // namespace vyx
