// mode_expansion.cpp: exndis: eigenvectors expanded to six values per node, with the values
// of slave degrees of freedom restored from their masters.
#include <cstdlib>

#include "solver/eigen/eigen.hpp"
#include "solver/modal/modal.hpp"
#include "solver/equations/equations.hpp"

namespace vyx {

void exndis(VecR phi6, MatR ssvec, MatR coor, VecI mstnod, MatI nid, int32_t numnp,
            int32_t neqns, int32_t nroot, VecR cmpc, int32_t nummpc)
{
    double gw[36];
    MatR g(gw, 6, 6, "g");          // g(a, b): transfer of the node block, u = g·v
    double uw[6], vw[6];
    VecR u(uw, 6, "u");             // u: the slave's six values
    VecR v(vw, 6, "v");             // v: the values G acts on
    for (int32_t l = 1; l <= nroot; ++l) {
        MatR ph(phi6.from(6 * numnp * (l - 1) + 1, 6 * numnp).data(), 6, numnp, "phi6");
        // 5. Each node takes the value of its equation (by magnitude), 0 when restrained.
        for (int32_t k = 1; k <= numnp; ++k)
            for (int32_t d = 1; d <= 6; ++d) {
                const int32_t e = std::abs(nid(d, k));
                ph(d, k) = (e >= 1 && e <= neqns) ? ssvec(e, l) : 0.0;
            }
        // 6. Slave nodes: u = G·v, the constrained directions take u.
        for (int32_t k = 1; k <= numnp; ++k) {
            const int32_t m = mstnod(k);
            if (m == 0) continue;
            for (int32_t b = 1; b <= 6; ++b) v(b) = ph(b, k);   // the values u = G·v acts on
            if (m > 0) {
                gmatrl(VecR(gw, 36, "g"), coor(1, m), coor(2, m), coor(3, m), coor(1, k), coor(2, k), coor(3, k));
            } else if (-m <= nummpc) {
                MatR gm(cmpc.from(36 * (-m - 1) + 1, 36).data(), 6, 6, "cmpc");
                for (int32_t j = 1; j <= 6; ++j)
                    for (int32_t i = 1; i <= 6; ++i) g(i, j) = gm(i, j);
                // Column b of an MPC block acts on the master's dof b, as in the assembly
                // (rigtrn): v takes the master's six values, including the dofs the slave
                // keeps as its own.
                const int32_t r = -m;
                if (eqncom.impc.size() >= 3 * r) {
                    const int32_t master = eqncom.impc(3 * (r - 1) + 1);
                    if (master >= 1 && master <= numnp)
                        for (int32_t b = 1; b <= 6; ++b) {
                            const int32_t e = std::abs(nid(b, master));
                            v(b) = (e >= 1 && e <= neqns) ? ssvec(e, l) : 0.0;
                        }
                }
            } else {
                for (int32_t j = 1; j <= 6; ++j)
                    for (int32_t i = 1; i <= 6; ++i) g(i, j) = (i == j) ? 1.0 : 0.0;
            }
            for (int32_t i = 1; i <= 6; ++i) {
                double s = 0.0;
                for (int32_t j = 1; j <= 6; ++j) s += g(i, j) * v(j);
                u(i) = s;
            }
            for (int32_t d = 1; d <= 6; ++d)
                if (nid(d, k) < 0) ph(d, k) = u(d);
        }
    }
}

}  // namespace vyx
