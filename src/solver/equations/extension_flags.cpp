// extension_flags.cpp: jsflag, setjsf: the stiffness extension flag (jsinf) that marks the
// element nodes which are MPC slaves keeping own equations.
#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "solver/equations/equations.hpp"

namespace vyx {

void jsflag(int32_t& flag, VecI mstnod, VecI loc, VecI nodes, int32_t numnp, int32_t nnode,
            int32_t nummpc)
{
    (void)numnp;
    int32_t count = 0, mask = 0, bit = 1;
    for (int32_t k = 1; k <= nnode; ++k) {
        const int32_t m = mstnod(nodes(k));
        if (m < 0 && -m <= nummpc) {
            bool own = false;   // at least one positive location number
            for (int32_t d = 1; d <= 6; ++d) own = own || loc(6 * (k - 1) + d) > 0;
            if (own) {
                ++count;
                mask += bit;
            }
        }
        bit *= 2;
    }
    flag = count + 10 * mask;
}

void setjsf(VecI jsinf, VecI ielnd_, VecI iqbnd_, VecI ishnd_, VecI mstnod, VecI leqns_,
            VecI leqqb_, VecI nid_, int32_t numnp, int32_t numel, int32_t numqb,
            int32_t numels, int32_t nummpc)
{
    MatI ielnd(ielnd_.data(), 2, numel, "ielnd");
    MatI iqbnd(iqbnd_.data(), 3, numqb, "iqbnd");
    MatI ishnd(ishnd_.data(), 4, numels, "ishnd");
    MatI leqns(leqns_.data(), 12, numel, "leqns");
    MatI leqqb(leqqb_.data(), 18, numqb, "leqqb");
    MatI nid  (nid_.data(), 6, numnp, "nid");
    int32_t loc24[24];   // location numbers of one shell, six per corner
    VecI loc(loc24, 24, "loc24");

    // 1. Line elements, 2. 3-node elements, 3. shells (location numbers formed from nid).
    for (int32_t e = 1; e <= numel; ++e)
        jsflag(jsinf(e), mstnod, leqns.col(e), ielnd.col(e), numnp, 2, nummpc);
    for (int32_t e = 1; e <= numqb; ++e)
        jsflag(jsinf(numel + e), mstnod, leqqb.col(e), iqbnd.col(e), numnp, 3, nummpc);
    for (int32_t e = 1; e <= numels; ++e) {
        for (int32_t k = 1; k <= 4; ++k)
            for (int32_t d = 1; d <= 6; ++d) loc(6 * (k - 1) + d) = nid(d, ishnd(k, e));
        jsflag(jsinf(numel + numqb + e), mstnod, loc, ishnd.col(e), numnp, 4, nummpc);
    }
    // 5. Debug listing.
    if (runctl.idebug(1) > 0) {
        write_fmt(runctl.lout, "(' stiffness extension flag(jsinf)')");
        write_fmt(runctl.lout, "(10i8)", jsinf.from(1, numel + numqb + numels));
    }
}

}  // namespace vyx
