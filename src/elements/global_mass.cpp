// global_mass.cpp: glmass, totmas, add_nodal_block: the lumped global mass matrix and the
// total mass per direction.
#include <cmath>

#include "common/commons.hpp"
#include "common/table_layouts.hpp"
#include "io/record_io.hpp"
#include "elements/fiber/fiber_beam.hpp"
#include "elements/shell/shell_phases.hpp"
#include "elements/global_matrices.hpp"
#include "solver/equations/equations.hpp"

namespace vyx {

// Reads the node's six equation numbers from nid (six words per node, in node order) and adds them
// through rigtrn, which may widen the block; the 12-word locout and 78-word pkout (12 x 13 / 2)
// leave room for a 12-dof block, and nout tells addstf how many are in use.
void add_nodal_block(VecR store, VecI addr, VecR block, int32_t node, VecI nid, VecI mstnod,
                     VecR xyz, VecR cmpc, int32_t nummpc, int32_t neqns)
{
    int32_t lbuf[6], nodes1[1] = {node}, lout12[12];
    double pk[78];
    VecI loc(lbuf, 6, "loc6");
    VecI locout(lout12, 12, "locout12");
    VecR pkout(pk, 78, "pkout78");
    for (int32_t d = 1; d <= 6; ++d) loc(d) = nid(6 * (node - 1) + d);
    int32_t flag = 0, nout = 0;
    jsflag(flag, mstnod, loc, VecI(nodes1, 1, "node"), 0, 1, nummpc);   // 11 or 0
    rigtrn(pkout, locout, nout, flag, loc, block, VecI(nodes1, 1, "node"), mstnod, xyz, 6, 0,
           cmpc, nummpc);
    addstf(store, addr, pkout, locout, 0, nout, neqns);
}

// Fills m(1..nnode) and returns true when the element carries mass; on false glmass adds nothing
// for that element's nodes.
bool nodal_masses(const ElementBlock& b, int32_t e, const ElementData& d, const MatR& x,
                  double gacc, VecR m)
{
    const int32_t p = b.pr(ielpr_prop, e);
    double xw[3 * max_block_nodes], sw[27], dnw[27], nw[27];
    VecR xe(xw, 3 * max_block_nodes, "xe");   // node coordinates of the element, 3 a node
    VecR s(sw, 27, "s"), dn(dnw, 27, "dn"), shp(nw, 27, "shp");   // cellms work, cleared
    const VecR rmat(d.rmat.data(), d.rmat.ld() * d.rmat.ncol(), "rmat");   // as one table
    // Copies the coordinates of the element's nnode nodes into xe, three words per node in node
    // order, as cellms and shlvol read them.
    auto gather = [&]() {
        for (int32_t k = 1; k <= b.nnode; ++k)
            for (int32_t i = 1; i <= 3; ++i) xe(3 * (k - 1) + i) = x(i, b.nodes(k, e));
    };
    auto clear_work = [&]() {
        for (int32_t i = 1; i <= 27; ++i) s(i) = dn(i) = shp(i) = 0.0;
    };
    // The n station masses of a fiber-section element (n = 2 ends, or the 3 nodes).
    auto fiber_masses = [&](int32_t n) {
        // Coordinates and cleared work arrays are set again for each element, so nothing from the
        // previous element's call carries over; only the first 3 n words of xe go to cellms.
        gather();
        clear_work();
        cellms(m, d.rpr.col(p), d.ipr.col(p), d.cell, d.isec, rmat, gacc, d.rmat.ld(),
               xe.from(1, 3 * n), b.geo_a.col(e), b.geo_b.col(e), s, dn, shp, n, b.id(e));
        return true;
    };
    switch (b.family) {
    case Family::line: {
        const int32_t ptype = d.ipr(ipr_ptype, p);
        if (ptype == pt_beam || is_truss(ptype)) {
            const int32_t na = b.nodes(1, e), nb = b.nodes(2, e);
            const double dx = x(1, nb) - x(1, na), dy = x(2, nb) - x(2, na),
                         dz = x(3, nb) - x(3, na);
            // A truss whose axial slot is empty (material index 0) has no material: no mass.
            const int32_t mat = d.ipr(ipr_mat, p);
            const double sg = mat >= 1 ? d.rmat(rmat_sg, mat) : 0.0;
            // Each end takes half of the bar's mass; e.g. sg = 78.5, gacc = 9.81, area 0.01,
            // length 2 gives 78.5 / 9.81 x 0.5 x 0.01 x 2 ≈ 0.080 per node.
            m(1) = m(2) = sg / gacc * 0.5 * d.rpr(rpr_ax, p) * std::sqrt(dx * dx + dy * dy + dz * dz);
            return true;
        }
        // Line types other than beam, truss and fiber carry no mass here.
        if (ptype != pt_fiber) return false;
        return fiber_masses(2);
    }
    case Family::three_node:
        return fiber_masses(3);
    case Family::shell:
        gather();
        // The density passed on is the material's sg divided by gacc.
        shlvol(m, b.geo_a.col(e), b.geo_b.col(e), d.rpr.col(p), xe,
               d.rmat(rmat_sg, d.ipr(ipr_mat, p)) / gacc, d.rpr.ld());
        return true;
    }
    return false;
}

void glmass(VecR smass, VecI maxm, const ElementBlocks& blocks, const ElementData& d,
            const ConcentratedMasses& cm, const NodeConstraints& nc, VecR xyz_, double gacc)
{
    const int32_t neqns = nc.neqns;
    MatR xyz(xyz_.data(), 3, nc.numnp, "xyz");
    double blk[21];                    // nodal mass block, packed 6 x 6
    VecR block(blk, 21, "block21");
    double mw[max_block_nodes];        // nodal masses of one element
    VecR m(mw, max_block_nodes, "m");
    // Positions of the diagonal in a 6 x 6 upper triangle packed row by row: row d starts after
    // rows 1..d-1, e.g. (3, 3) at 1 + 6 + 5 = 12; word 0 is unused so dofs index it directly.
    const int32_t diag[7] = {0, 1, 7, 12, 16, 19, 21};   // packed (d, d) of order 6

    // Translational mass mk at node n.
    auto put = [&](int32_t n, double mk) {
        for (int32_t i = 1; i <= 21; ++i) block(i) = 0.0;
        // Only the three translations get the element mass; the rotational words stay zero.
        for (int32_t dof = 1; dof <= 3; ++dof) block(diag[dof]) = mk;
        add_nodal_block(smass, maxm, block, n, nc.nid, nc.mstnod, xyz_, nc.cmpc, nc.nummpc, neqns);
    };

    // 1. Elements of every block, node by node.
    for (const ElementBlock& b : blocks)
        for (int32_t e = 1; e <= b.count; ++e)
            if (nodal_masses(b, e, d, xyz, gacc, m))
                for (int32_t k = 1; k <= b.nnode; ++k) put(b.nodes(k, e), m(k));
    // 2. Concentrated masses: amass / g on each dof named by the code (digits 1..6).
    for (int32_t k = 1; k <= cm.amass.size(); ++k) {
        for (int32_t i = 1; i <= 21; ++i) block(i) = 0.0;
        // Digits are read from the last one up, e.g. code 1203 gives dofs 3, 0, 2, 1; the 0 and
        // digits 7-9 are skipped. A code below 1 puts nothing on the block, and the zero block is
        // still added.
        for (int32_t code = cm.imass(imass_kdof, k); code >= 1; code /= 10) {
            const int32_t dof = code % 10;
            if (dof >= 1 && dof <= 6) block(diag[dof]) = cm.amass(k) / gacc;
        }
        add_nodal_block(smass, maxm, block, cm.imass(imass_node, k), nc.nid, nc.mstnod, xyz_,
                        nc.cmpc, nc.nummpc, neqns);
    }
    // 3. Listing of the diagonal.
    const int32_t lout = runctl.lout;
    write_list(lout, " ** global mass (diagonal terms) ** neqns=", neqns);
    FmtList pairs;
    // maxm(i) is the address of equation i's diagonal term in smass.
    for (int32_t i = 1; i <= neqns; ++i) pairs.add(i).add(smass(maxm(i)));
    write_fmt_list(lout, "(1(3(i6,'==>',g12.4)))", pairs);
}

void totmas(VecR tmass, VecR smass, VecI nid_, VecI maxm, int32_t nwm, int32_t numnp,
            int32_t neqns)
{
    (void)nwm;
    MatI nid(nid_.data(), 6, numnp, "nid");
    for (int32_t d = 1; d <= 6; ++d) tmass(d) = 0.0;
    for (int32_t n = 1; n <= numnp; ++n)
        for (int32_t d = 1; d <= 6; ++d) {
            const int32_t k = nid(d, n);
            // Equation numbers outside 1..neqns add nothing; only diagonal terms are summed, so
            // couplings rigtrn places off the diagonal are not counted.
            if (k >= 1 && k <= neqns) tmass(d) += smass(maxm(k));
        }
}

}  // namespace vyx
