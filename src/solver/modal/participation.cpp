// participation.cpp: prtpar: participation factors of the modes in the six nodal directions.
#include <cmath>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "solver/eigen/eigen.hpp"
#include "solver/modal/modal.hpp"

namespace vyx {

void prtpar(VecR pfac, VecR smass, MatR ssvec, VecR sseig, MatI nid, VecI maxm, int32_t nwm,
            int32_t neqns, int32_t numnp, int32_t nroot, int32_t /*nc*/, VecR ssw6, VecR sstt)
{
    VecR w = ssw6;    // w = M·φ of the mode
    VecR tt = sstt;   // tt: influence vector of one direction (1.0 at its free equations)
    for (int32_t l = 1; l <= nroot; ++l) {
        // 1. W = M·φ.
        skymul(w, smass, ssvec.col(l), maxm, neqns, nwm);
        // 2. pfac(d, L) = influence vector of direction d · W.
        for (int32_t d = 1; d <= 6; ++d) {
            for (int32_t i = 1; i <= neqns; ++i) tt(i) = 0.0;
            for (int32_t k = 1; k <= numnp; ++k) {
                const int32_t e = nid(d, k);
                if (e > 0 && e <= neqns) tt(e) = 1.0;
            }
            double s = 0.0;
            for (int32_t i = 1; i <= neqns; ++i) s += tt(i) * w(i);
            pfac(6 * (l - 1) + d) = s;
        }
    }
    // 3. The table (debug).
    if (runctl.idebug(1) >= 3) {
        const int32_t lout = runctl.lout;
        write_fmt(lout, "(/,/,' ------  p a r t i c i p a t i o n    ','f a c t o r   ------ ',/)");
        for (int32_t l = 1; l <= nroot; ++l)
            write_fmt(lout, "(i6,7(tr3,1p,e12.5))", l, std::sqrt(sseig(l)) / eig::two_pi,
                      pfac.from(6 * (l - 1) + 1, 6));
    }
}

}  // namespace vyx
