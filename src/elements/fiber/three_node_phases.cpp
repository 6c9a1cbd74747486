// three_node_phases.cpp: dirvec, stifqb, dampqb: directive vectors and the stiffness and
// damping phases of the 3-node elements.
#include "common/commons.hpp"
#include "common/table_layouts.hpp"
#include "elements/fiber/fiber_beam.hpp"
#include "elements/fiber/three_node.hpp"
#include "io/record_io.hpp"
#include "model/line_axes.hpp"
#include "solver/equations/equations.hpp"
#include "tables/workarea.hpp"

namespace vyx {

namespace {

// One phase over the 3-node elements: fibstf (phase iiter), the listing, packing, the
// scaling of the damping phase (damping set: (prval + beta) when prval > 0, else beta),
// rigtrn and addstf. ierr: fibstf's status of the first failing element.
void qb_phase(const Tables& t, const LineCounts& c, int32_t kanal, int32_t iiter, bool damping,
              double beta, int32_t& ierr)
{
    const int32_t lout = runctl.lout;
    const int32_t idb = runctl.idebug(1);
    const int32_t nall = c.numel + c.numqb;
    MatR coor(&a[t.coor], 3, c.numnp, "coor");
    MatR ndv3(&a[t.ndv3], 6, c.numnp, "ndv3");
    MatI iqbnd(&ia[t.iqbnd], 3, c.numqb, "iqbnd");
    MatI ielpr(&ia[t.ielpr], 2, nall, "ielpr");   // 3-node element e at numel + e
    VecI idel(&ia[t.idel], nall, "idel");
    VecI jsinf(&ia[t.jsinf], nall, "jsinf");
    MatI leqqb(&ia[t.leqqb], 18, c.numqb, "leqqb");
    MatI ipr(&ia[t.ipr], c.nipw, c.nptab, "ipr");
    MatR rpr(&a[t.rpr], c.nrpw, c.nptab, "rpr");
    VecR prval(&a[t.prval], c.nptab, "prval");
    VecR rmat(&a[t.rmat], c.nmatw * c.nmtab, "rmat");
    VecI mtype(&ia[t.mtype], c.nmtab, "mtype");
    VecI isec(&ia[t.isec], 4 * c.numsec, "isec");
    VecR cell(&a[t.cell], 6 * c.mxcels, "cell");
    MatR qbs9a(&a[t.qbs9a], 9, c.numqb, "qbs9a");
    MatR qbs9b(&a[t.qbs9b], 9, c.numqb, "qbs9b");
    VecR cls3a(&a[t.cls3a], 3 * c.numcel, "cls3a");
    VecR cls3b(&a[t.cls3b], 3 * c.numcel, "cls3b");
    VecR cls4(&a[t.cls4], 4 * c.numcel, "cls4");
    VecI iclst(&ia[t.iclst], c.numcel, "iclst");
    VecR stf(&a[t.stf], c.nwktl, "stf");
    VecI maxa(&ia[t.maxa], c.neqns + 1, "maxa");
    VecI mstnod(&ia[t.mstnod], c.numnp, "mstnod");
    VecR coorv(&a[t.coor], 3 * c.numnp, "coor");
    VecR cmpc(&a[t.cmpc], 36 * c.nummpc, "cmpc");
    static double kb[324], xb[9], ub[18], pk[171], pkc[300];
    static int32_t loc[24];
    MatR k(kb, 18, 18, "k");     // element matrix
    VecR x(xb, 9, "x");          // node coordinates
    VecR u(ub, 18, "u");         // nodal vectors
    VecR pkv(pk, 171, "pk"), pkcv(pkc, 300, "pkc");
    VecI locv(loc, 24, "loc");

    // 1. Entry line.  2. Status.
    if (idb > 0) write_list(lout, " ** into stifqb **");
    ierr = 0;
    for (int32_t e = 1; e <= c.numqb; ++e) {
        const int32_t p = ielpr(ielpr_prop, c.numel + e), g = ielpr(ielpr_grp, c.numel + e);
        // a. Node data: coordinates (at mid-step when kanal is not 0, as in the force
        //    pass), nodal vectors.
        for (int32_t nd = 1; nd <= 3; ++nd) {
            const int32_t n = iqbnd(nd, e);
            for (int32_t i = 1; i <= 3; ++i)
                x(3 * (nd - 1) + i) = kanal == 0 ? coor(i, n) : coor(i, n) + 0.5 * ndv3(i, n);
            for (int32_t i = 1; i <= 6; ++i) u(6 * (nd - 1) + i) = ndv3(i, n);
        }
        // b. Element matrix.  c. A failing element ends the phase.
        fibstf(k, g, ipr.col(p), rmat, mtype, rpr.col(p), isec, cell, x, u, c.nmatw, c.nmtab, c.numsec,
               c.numcel, c.mxcels, qbs9a.col(e), qbs9b.col(e), cls3a, cls3b, iclst, cls4, iiter, kanal,
               idel(c.numel + e), ierr);
        if (ierr != 0) {
            fiber_element_error(idel(c.numel + e), ierr > 0 ? "singular cell jacobian"
                                                            : "fatal stress increment in a cell");
            return;
        }
        // d. Listing.
        if (idb >= 2) {
            write_list(lout, " ** stiffness including a rigid link effect**");
            for (int32_t r = 1; r <= 18; ++r) {
                FmtList row;
                for (int32_t j = 1; j <= 18; ++j) row.add(k(r, j));
                write_fmt(lout, "(i3,'=>',1(t4,1p,6e12.4))", r, row);
            }
        }
        // e. Pack; scale (damping).  f. Constraints.  g. Add.
        packut(pkv, VecR(kb, 324, "k"), 18);
        if (damping) {
            const double f = prval(p) > 0.0 ? prval(p) + beta : beta;
            for (int32_t i = 1; i <= 171; ++i) pkv(i) = pkv(i) * f;
        }
        int32_t m = 0;
        rigtrn(pkcv, locv, m, jsinf(c.numel + e), leqqb.col(e), pkv, iqbnd.col(e), mstnod, coorv, 18,
               c.numnp, cmpc, c.nummpc);
        addstf(stf, maxa, pkcv, locv, c.nwktl, m, c.neqns);
    }
}

}  // namespace

void stifqb(const Tables& t, const LineCounts& c, int32_t kanal, int32_t iiter, int32_t& ierr)
{
    qb_phase(t, c, kanal, iiter, false, 0.0, ierr);
}

void dampqb(const Tables& t, const LineCounts& c, int32_t kanal, double beta, int32_t& ierr)
{
    qb_phase(t, c, kanal, 1, true, beta, ierr);
}

void dirvec(MatR qbs9a, MatR qbs9b, MatR coor, MatR vvec, MatI iqbpr, MatI iqbnd, int32_t numnp,
            int32_t numqb, int32_t nptab, int32_t ld, VecI idqb, int32_t& ierr)
{
    (void)numnp;
    (void)nptab;
    (void)ld;
    double vb[3], xb[9], tb[9];
    VecR v(vb, 3, "v"), x(xb, 9, "x"), ax(tb, 9, "axes");
    // 1. Heading.
    write_list(runctl.lout, "** directive vector **");
    ierr = 0;
    // 2. Axes at the middle node, then at the ends with the middle node's z axis.
    for (int32_t e = 1; e <= numqb; ++e) {
        const int32_t p = iqbpr(ielpr_prop, e);
        for (int32_t i = 1; i <= 3; ++i) v(i) = vvec(i, p);
        for (int32_t nd = 1; nd <= 3; ++nd)
            for (int32_t i = 1; i <= 3; ++i) x(3 * (nd - 1) + i) = coor(i, iqbnd(nd, e));
        const double xis[3] = {0.0, -1.0, 1.0};
        const int32_t word[3] = {6, 0, 3};   // middle node, node 1, node 2
        for (int32_t q = 0; q < 3; ++q) {
            int32_t code = 0;
            ctrnrm(ax, v, x, xis[q], code);
            if (code != 0) {
                ++ierr;
                write_fmt(runctl.lout, "(' *** error 3-node element',i10,' : ',a)", idqb(e),
                          code == 1 ? "no tangent (coinciding nodes)"
                                    : "orientation vector zero or parallel to the element axis");
                break;
            }
            for (int32_t i = 1; i <= 3; ++i) {
                qbs9a(word[q] + i, e) = ax(3 + i);
                qbs9b(word[q] + i, e) = ax(6 + i);
            }
            if (q == 0)
                for (int32_t i = 1; i <= 3; ++i) v(i) = ax(6 + i);
        }
    }
}

}  // namespace vyx
