// modal_damping.cpp: moddmp: modal damping of every mode from the assembled damping matrix.
#include "solver/eigen/eigen.hpp"
#include "solver/modal/modal.hpp"

namespace vyx {

void moddmp(VecR dmod, int32_t nroot, VecR c, VecI maxa, MatR ssvec, VecR sseig, int32_t neqns,
            int32_t /*nc*/, int32_t /*ntab*/, int32_t /*nwktl*/, VecR ssw6)
{
    VecR w = ssw6;   // w = C·φ of the mode
    for (int32_t l = 1; l <= nroot; ++l) {
        double s = 0.0;   // φᵀ·C·φ
        if (neqns >= 1) {
            skyline_product(w, c, ssvec.col(l), maxa, neqns);
            for (int32_t i = 1; i <= neqns; ++i) s += ssvec(i, l) * w(i);
        }
        dmod(l) = s / sseig(l);
    }
}

}  // namespace vyx
