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

void setjsf(const ElementBlocks& blocks, VecI mstnod, VecI nid_, int32_t numnp,
            int32_t nummpc)
{
    MatI nid(nid_.data(), 6, numnp, "nid");
    int32_t locw[6 * max_block_nodes];   // location numbers of one element, six per node
    VecI loc(locw, 6 * max_block_nodes, "loc");

    // 1. Every element of every block, on its location numbers (stored or formed from nid).
    FmtList flags;   // the flags of all blocks, in block order, for the listing
    for (const ElementBlock& b : blocks)
        for (int32_t e = 1; e <= b.count; ++e) {
            block_locs(b, e, nid, loc);
            jsflag(b.jsinf(e), mstnod, loc, b.nodes.col(e), numnp, b.nnode, nummpc);
            flags.add(b.jsinf(e));
        }
    // 2. Debug listing.
    if (runctl.idebug(1) > 0) {
        write_fmt(runctl.lout, "(' stiffness extension flag(jsinf)')");
        write_fmt(runctl.lout, "(10i8)", flags);
    }
}

}  // namespace vyx
