// mass_damping.cpp: gldamp: the mass-proportional terms of the damping matrix.
#include <cmath>
#include <string>

#include "common/commons.hpp"
#include "common/table_layouts.hpp"
#include "common/stop.hpp"
#include "io/record_io.hpp"
#include "elements/global_matrices.hpp"
#include "solver/equations/equations.hpp"

namespace vyx {

void gldamp(VecR c, VecI maxa, const ElementBlocks& blocks, const ElementData& d,
            const ConcentratedMasses& cm, const NodeConstraints& nc, VecR coor_, double gacc,
            double alpha)
{
    const int32_t neqns = nc.neqns, numnp = nc.numnp;
    MatI nid (nc.nid.data(), 6, numnp, "nid");
    MatR coor(coor_.data(), 3, numnp, "coor");
    constexpr int32_t nmax = 6 * max_block_nodes;   // order of the largest element matrix
    constexpr int32_t npk = nmax * (nmax + 1) / 2, npko = 2 * nmax * (2 * nmax + 1) / 2;
    double pk[npk], pko[npko];   // element matrix; transformed matrix (order up to 2 nmax)
    int32_t lbuf[nmax], lob[2 * nmax];
    VecR pkin(pk, npk, "pk"), pkout(pko, npko, "pkout");
    VecI loc(lbuf, nmax, "loc"), locout(lob, 2 * nmax, "locout");
    double mw[max_block_nodes];   // nodal masses of one element
    VecR m(mw, max_block_nodes, "m");

    // Factor of property p: alpha + |prval| when prval < 0, else alpha.
    auto factor = [&](int32_t p) {
        return d.prval(p) < 0.0 ? alpha + std::fabs(d.prval(p)) : alpha;
    };
    // f x m(k) on the translations of node k of element e of block b, then rigtrn and
    // addstf with the element's location numbers, nodes and jsinf word.
    auto assemble = [&](const ElementBlock& b, int32_t e, double f) {
        const int32_t n = 6 * b.nnode;
        for (int32_t i = 1; i <= n * (n + 1) / 2; ++i) pkin(i) = 0.0;
        for (int32_t k = 1; k <= b.nnode; ++k)
            for (int32_t dof = 1; dof <= 3; ++dof) {
                const int32_t r = 6 * (k - 1) + dof;
                pkin(packed_pos(n, r, r)) = f * m(k);
            }
        block_locs(b, e, nid, loc);
        int32_t nout = 0;
        rigtrn(pkout, locout, nout, b.jsinf(e), loc, pkin, b.nodes.col(e), nc.mstnod, coor_, n,
               numnp, nc.cmpc, nc.nummpc);
        addstf(c, maxa, pkout, locout, 0, nout, neqns);
    };
    // Line elements of types 0, 10 and 11 carry mass-proportional damping; every element of
    // the other blocks does.
    auto damped = [&](const ElementBlock& b, int32_t e) {
        if (b.family != Family::line) return true;
        const int32_t ptype = d.ipr(ipr_ptype, b.pr(ielpr_prop, e));
        return ptype == pt_fiber || ptype == pt_beam || ptype == pt_truss;
    };

    // 1. Elements of every block.
    for (const ElementBlock& b : blocks)
        for (int32_t e = 1; e <= b.count; ++e) {
            if (!damped(b, e)) continue;
            const double f = factor(b.pr(ielpr_prop, e));
            if (f == 0.0) continue;   // adds nothing
            nodal_masses(b, e, d, coor, gacc, m);
            assemble(b, e, f);
        }
    // 2. Concentrated masses: alpha x amass / g on the dofs of the code.
    if (alpha != 0.0) {
        double blk[21];
        VecR block(blk, 21, "block21");
        const int32_t diag[7] = {0, 1, 7, 12, 16, 19, 21};
        for (int32_t k = 1; k <= cm.amass.size(); ++k) {
            for (int32_t i = 1; i <= 21; ++i) block(i) = 0.0;
            for (int32_t code = cm.imass(imass_kdof, k); code >= 1; code /= 10) {
                const int32_t dof = code % 10;
                if (dof >= 1 && dof <= 6) block(diag[dof]) = cm.amass(k) / gacc * alpha;
            }
            add_nodal_block(c, maxa, block, cm.imass(imass_node, k), nc.nid, nc.mstnod, coor_,
                            nc.cmpc, nc.nummpc, neqns);
        }
    }
    // 3. Debug listing of the diagonal.
    if (runctl.idebug(1) > 0) {
        const int32_t lout = runctl.lout;
        write_fmt(lout, "('** damping(mass contribution)(diagonal terms) **',/,' neqns=',i8)",
                  neqns);
        FmtList pairs;
        for (int32_t i = 1; i <= neqns; ++i) pairs.add(i).add(c(maxa(i)));
        write_fmt_list(lout, "(1(3(i6,'==>',1p,e12.4)))", pairs);
    }
}

}  // namespace vyx
