// damping_phase.cpp: gcbm: the line-element damping phase.
#include "common/commons.hpp"
#include "driver/workarea.hpp"
#include "elements/line/elastic_beam.hpp"
#include "elements/line/end_displacements.hpp"
#include "elements/line/line_layouts.hpp"
#include "elements/line/line_phases.hpp"
#include "elements/line/truss.hpp"
#include "files/record_io.hpp"
#include "model/line_axes.hpp"

namespace vyx {

void gcbm(const Tables& t, const LineCounts& c, int32_t kanal, int32_t iiter, double beta,
          int32_t& ierr)
{
    using namespace line;
    const int32_t lout = runctl.lout;
    const int32_t idb = runctl.idebug(1);
    MatR coor(&a[t.coor], 3, c.numnp, "coor");
    MatR xyz(&a[t.xyz], 3, c.numnp, "xyz");
    MatI ielnd(&ia[t.ielnd], 2, c.numel, "ielnd");
    MatI ielpr(&ia[t.ielpr], 2, c.numel, "ielpr");
    MatI ipr(&ia[t.ipr], c.nipw, c.nptab, "ipr");
    MatR rpr(&a[t.rpr], c.nrpw, c.nptab, "rpr");
    VecR prval(&a[t.prval], c.nptab, "prval");
    MatR rmat(&a[t.rmat], c.nmatw, c.nmtab, "rmat");
    MatR ndv3(&a[t.ndv3], 6, c.numnp, "ndv3");
    MatR els6a(&a[t.els6a], 6, c.numel, "els6a");
    MatR els6b(&a[t.els6b], 6, c.numel, "els6b");
    MatR rodst(&a[t.rodst], 6, c.numrod, "rodst");
    VecI mtype(&ia[t.mtype], c.nmtab, "mtype");
    MatR trs3a(&a[t.trs3a], 3, c.numtrs, "trs3a");
    MatR trs3b(&a[t.trs3b], 3, c.numtrs, "trs3b");
    MatR trs12(&a[t.trs12], 12, c.numtrs, "trs12");
    MatI itrst(&ia[t.itrst], 3, c.numtrs, "itrst");
    VecI idnp(&ia[t.idnp], c.numnp, "idnp");
    VecI idel(&ia[t.idel], c.numel, "idel");

    // Work arrays of the damping phase (its own set).
    static double ekb[144], ksb[144], trb[36], edb[12], ax1b[6], ax2b[6], ax3b[6], ax4b[6], wb[6];
    MatR ek(ekb, 12, 12, "ek"), ks(ksb, 12, 12, "ks"), tr(trb, 6, 6, "tr");
    VecR eldisp(edb, 12, "eldisp"), ax1(ax1b, 6, "axis1"), ax2(ax2b, 6, "axis2"),
        ax3(ax3b, 6, "axis3"), ax4(ax4b, 6, "axis4"), w(wb, 6, "w");
    double xl = 0.0;

    // 1. Entry line.  2. Status.
    if (idb > 0) write_list(lout, " ** into gcbm **");
    ierr = 0;

    // 3. Every line element of a damped kind.
    for (int32_t e = 1; e <= c.numel; ++e) {
        const int32_t p = ielpr(ielpr_prop, e);
        const int32_t g = ielpr(ielpr_grp, e);
        const int32_t i = ielnd(1, e);
        const int32_t j = ielnd(2, e);
        const int32_t pt = ipr(ipr_ptype, p);
        // a. Rigid links.  b. Clear.
        if (pt == pt_rigid) continue;
        for (int32_t k = 0; k < 144; ++k) ekb[k] = ksb[k] = 0.0;
        // c. Element matrix.
        bool scaled = true;
        switch (pt) {
        case pt_visc:
            // Damper: six damping constants, unscaled.
            eldloc(tr, xl, eldisp, xyz.col(i), xyz.col(j), ndv3.col(i), ndv3.col(j),
                   els6b.col(e), idnp(i), idnp(j), idel(e));
            scalk(ek, rpr.col(p));
            trnblk(ek, tr, w, 2);
            scaled = false;
            break;
        case pt_beam: {
            const int32_t m = ipr(ipr_mat, p);
            const double em = rmat(1, m), gm = rmat(2, m);
            if (em > 0.0) {
                eldrot(tr, xl, ax1, eldisp, ax2, ax3, ax4, coor.col(i), coor.col(j), xyz.col(i),
                       xyz.col(j), ndv3.col(i), ndv3.col(j), els6a.col(e), els6b.col(e), kanal,
                       idnp(i), idnp(j), idel(e));
                trnsf(tr, ax2.from(1, 3), ax3.from(1, 3));
                stifk0(ek, ks, em, gm, rpr.col(p), eldisp, ax1, rodst.col(g), tr, kanal, idel(e));
                if (idb >= 2) {
                    write_list(lout, " ** global element stiffness (Kd+Ks)**");
                    write_list(lout, " ielem=", e);
                    for (int32_t r = 1; r <= 12; ++r) {
                        FmtList row;
                        for (int32_t k = 1; k <= 12; ++k) row.add(ek(r, k));
                        write_fmt(lout, "(i5,1p,6e12.5,/,tr5,1p,6e12.5)", r, row);
                    }
                }
            }
            break;
        }
        case pt_fiber:
            // FIBER BEAM NOT YET BUILT: eldfib, fibbm and trnblk as in the stiffness phase.
            pending_element(pt, "fibbm");
        case pt_truss:
            // Truss: eldtru, trumat with the geometric switch kanal, to global axes.
            eldtru(tr, xl, eldisp, coor.col(i), coor.col(j), xyz.col(i), xyz.col(j), ndv3.col(i),
                   ndv3.col(j), els6b.col(e), kanal, idnp(i), idnp(j), idel(e));
            trumat(ek, rpr.col(p), ipr.col(p), mtype, rmat, itrst.col(g), trs12.col(g),
                   trs3a.col(g), trs3b.col(g), c.nrpw, c.nipw, c.nmtab, c.nmatw, eldisp, xl, iiter,
                   kanal);
            trnblk(ek, tr, w, 2);
            break;
        default:
            continue;   // every other type, 111 included: no damping
        }
        // d.-g. Pack, scale, constraints, add, listing.
        const double f = prval(p) > 0.0 ? beta + prval(p) : beta;
        line_assemble(t, c, ek, e, scaled, f, idb >= 2, "**damping matrix ** elid=");
    }

    // 4. Diagonal of the damping matrix so far.
    if (idb > 0) line_diagonal(t, c, "damping(2-node)(diagonal terms)**", nullptr, iiter);
}

}  // namespace vyx
