// three_node_pass.cpp: iforqb, trf6q: the internal-force pass of the 3-node elements.
#include "common/commons.hpp"
#include "common/table_layouts.hpp"
#include "elements/line_common/end_displacements.hpp"
#include "intforce/intforce.hpp"
#include "io/record_io.hpp"
#include "model/line_axes.hpp"
#include "tables/workarea.hpp"

namespace vyx {

// For each of the 3 nodes, builds the node's axes with ctrnrm at the station -1, 1 or 0, from that
// node's directive vector and the node coordinates. It then projects the node's force triple and
// moment triple onto those axes.
void trf6q(VecR out, VecR f, VecR xn, VecR dir)
{
    const double xisb[3] = {-1.0, 1.0, 0.0};
    const Vec<const double> xis(xisb, 3, "xis");   // station of node k
    for (int32_t k = 1; k <= 3; ++k) {
        double axb[9] {};
        VecR ax(axb, 9, "axes");   // columns: the node's x, y, z axes
        int32_t code = 0;
        // Node k's directive vector is words 3(k-1)+1..3(k-1)+3 of dir.
        ctrnrm(ax, dir.from(3 * (k - 1) + 1, 3), xn, xis(k), code);
        const int32_t o = 6 * (k - 1);
        for (int32_t i = 1; i <= 3; ++i) {
            double s1 = 0.0, s2 = 0.0;
            for (int32_t m = 1; m <= 3; ++m) {
                // Axis i occupies words 3(i-1)+1..3i of ax, so each output word is the dot product
                // of that axis with f's force triple or moment triple.
                s1 += ax(3 * (i - 1) + m) * f(o + m);
                s2 += ax(3 * (i - 1) + m) * f(o + 3 + m);
            }
            out(o + i) = s1;
            out(o + 3 + i) = s2;
        }
    }
}

void iforqb(VecR fint, const Tables& t, const LineCounts& c, MatR xcur, MatR du, int32_t iupd,
            int32_t kanal, int32_t imatnl, int32_t& ierr)
{
    const int32_t lout = runctl.lout;
    const int32_t idb = runctl.idebug(1);
    const int32_t nqb = c.numqb;
    MatR qbf18(&a[t.qbf18], 18, nqb, "qbf18");
    MatI leqqb(&ia[t.leqqb], 18, nqb, "leqqb");
    VecI mstnod(&ia[t.mstnod], c.numnp, "mstnod");
    MatI iqbpr(&ia[t.iqbpr], 2, nqb, "iqbpr");
    VecI jsinf(&ia[t.jsinf + c.numel], nqb, "jsinf");
    MatI iqbnd(&ia[t.iqbnd], 3, nqb, "iqbnd");
    MatI isec(&ia[t.isec], 4, c.numsec, "isec");
    MatI ipr(&ia[t.ipr], c.nipw, c.nptab, "ipr");
    VecI mtype(&ia[t.mtype], c.nmtab, "mtype");
    MatR rmat(&a[t.rmat], c.nmatw, c.nmtab, "rmat");
    MatR rpr(&a[t.rpr], c.nrpw, c.nptab, "rpr");
    VecR cmpc(&a[t.cmpc], 36 * c.nummpc, "cmpc");
    MatR qbs9a(&a[t.qbs9a], 9, nqb, "qbs9a");
    MatR qbs9b(&a[t.qbs9b], 9, nqb, "qbs9b");
    MatR cls4(&a[t.cls4], 4, c.numcel, "cls4");
    MatR cls3a(&a[t.cls3a], 3, c.numcel, "cls3a");
    MatR cls3b(&a[t.cls3b], 3, c.numcel, "cls3b");
    VecI iclst(&ia[t.iclst], c.numcel, "iclst");
    MatR cell(&a[t.cell], 6, c.mxcels, "cell");
    VecI idqb(&ia[t.idqb], nqb, "idqb");

    // 1. Entry line.  2. Status, running number.
    if (idb > 0) write_list(lout, " ** into iforqb **");
    ierr = 0;
    // ielcom.ielem is set before the early return, so it reads 1 even when there are no elements.
    ielcom.ielem = 1;
    if (nqb < 1) return;

    // 3. Every element.
    for (int32_t e = 1; e <= nqb; ++e) {
        // Other routines read the element under way through ielcom.ielem. After the loop it is
        // left at nqb + 1.
        ielcom.ielem = e;
        double x1b[9] {}, x2b[9] {}, xeb[9] {}, rvb[9] {}, db[18] {}, fb[18] {};
        double evb[2 * max_assembly] {};
        int32_t elb[2 * max_assembly] {};
        VecR xn1(x1b, 9, "xn1"), xn2(x2b, 9, "xn2"), rv(rvb, 9, "rvec"), d18(db, 18, "d18");
        VecR xne(xeb, 9, "xne");   // node coordinates at the end of the step
        VecR f18(fb, 18, "f18"), eqval(evb, 2 * max_assembly, "eqval");
        VecI eqloc(elb, 2 * max_assembly, "eqloc");
        if (idb > 0) write_list(lout, " elem_id=", idqb(e));
        // 3.2 Node data: the cells are integrated at mid-step (kanal != 0), as the
        //     fiber beam is; the forces are committed in the axes at the end of the step.
        const int32_t p = iqbpr(ielpr_prop, e), c0 = iqbpr(ielpr_grp, e);
        for (int32_t k = 1; k <= 3; ++k) {
            const int32_t n = iqbnd(k, e);
            for (int32_t i = 1; i <= 3; ++i) {
                // With kanal != 0 the cells use mid-step coordinates: xcur = 2.0 and du = 0.4 give
                // xn1 = xn2 = 2.2 and xne = 2.4. With kanal = 0 all three take xcur.
                xn1(3 * (k - 1) + i) = xn2(3 * (k - 1) + i) =
                    kanal != 0 ? xcur(i, n) + du(i, n) / 2 : xcur(i, n);
                xne(3 * (k - 1) + i) = kanal != 0 ? xcur(i, n) + du(i, n) : xcur(i, n);
                // rv takes the rotational increments du(4..6), which rotvec uses to turn the
                // directive vectors.
                rv(3 * (k - 1) + i) = du(3 + i, n);
            }
            for (int32_t i = 1; i <= 6; ++i) d18(6 * (k - 1) + i) = du(i, n);
        }
        // 3.3 Cell forces; a failing element ends the pass.
        iforfb(f18, c0, ipr.col(p), rmat, mtype, rpr.col(p), isec, cell, xn1, xn2, d18,
               qbs9a.col(e), qbs9b.col(e), cls3a, cls3b, iclst, cls4, imatnl, iupd, idqb(e), ierr);
        // Forces already added to fint by earlier elements stay there.
        if (ierr != 0) return;
        // 3.4 Commit: directive vectors, forces in nodal axes.
        if (iupd > 0) {
            // The directive vectors are rotated only for kanal > 0, while the mid-step coordinates
            // are used for any kanal != 0.
            if (kanal > 0) rotvec(qbs9a.col(e), qbs9b.col(e), rv, 3);
            // The forces are projected with the end-of-step coordinates and the directive vectors
            // just updated.
            trf6q(qbf18.col(e), f18, xne, qbs9b.col(e));
            if (idb > 0) {
                write_list(lout, "** current force(grobal)** ielem=", idqb(e));
                write_fmt(lout, "(6g12.4,/,tr3,6g12.4,/,tr6,6g12.4)", qbf18.col(e));
            }
        }
        // 3.5 Constraint step and assembly.
        int32_t neq = 0;
        // Runs on every call, whatever iupd is. It maps f18 through the element's equation numbers
        // and the constraint data into neq pairs of value and equation, which add_forces then sums
        // into fint.
        cpedsp(eqval, eqloc, neq, jsinf(e), leqqb.col(e), f18, iqbnd.col(e), mstnod, xcur, 3,
               cmpc, c.nummpc);
        add_forces(fint, eqloc, eqval, neq);
    }
    ielcom.ielem = nqb + 1;
}

}  // namespace vyx
