// damping_phase.cpp: gcbm: the line-element damping phase.
#include "common/commons.hpp"
#include "tables/workarea.hpp"
#include "elements/line/elastic_beam.hpp"
#include "elements/line_common/end_displacements.hpp"
#include "common/table_layouts.hpp"
#include "elements/line/line_phases.hpp"
#include "elements/line/line_views.hpp"
#include "elements/line/truss.hpp"
#include "io/record_io.hpp"
#include "model/line_axes.hpp"

namespace vyx {

void gcbm(const Tables& t, const LineCounts& c, int32_t kanal, int32_t iiter, double beta,
          int32_t& ierr)
{
    const int32_t lout = runctl.lout;
    const int32_t idb = runctl.idebug(1);
    const LineViews v(t, c);
    static LineWork wk;   // the damping phase's own set
    const MatR &ek = wk.ek, &tr = wk.tr;
    const VecR &eldisp = wk.eldisp, &w = wk.w;
    double& xl = wk.xl;
    const MatR &xyz = v.xyz, &rpr = v.rpr, &ndv3 = v.ndv3, &els6b = v.els6b;
    const VecR& prval = v.prval;
    const VecI &idel = v.idel, &idnp = v.idnp;

    // 1. Entry line.  2. Status.
    if (idb > 0) write_list(lout, " ** into gcbm **");
    ierr = 0;

    // 3. Every line element of a damped kind; a. rigid links passed over, b. matrices
    // cleared (the walk).
    walk_line_elements(v, wk, c.numel, [&](const LineElement& el) {
        const int32_t e = el.e, p = el.p, g = el.g, i = el.i, j = el.j, pt = el.pt;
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
        case pt_beam:
            if (beam_matrix(v, wk, e, p, g, kanal) && idb >= 2) list_global_matrix(ek, " ielem=", e);
            break;
        case pt_fiber:
            // Fiber beam: eldfib, fibbm, trnblk; a singular element ends the phase.
            ierr = fiber_matrix(v, wk, c, e, p, g, kanal, iiter);
            if (ierr != 0) return false;
            trnblk(ek, tr, w, 2);
            break;
        case pt_truss:
            // Truss: eldtru, trumat with the geometric switch kanal, to global axes.
            truss_matrix(v, wk, c, e, p, g, kanal, iiter, false);
            trnblk(ek, tr, w, 2);
            break;
        default:
            return true;   // every other type, 111 included: no damping
        }
        // d.-g. Pack, scale, constraints, add, listing.
        const double f = prval(p) > 0.0 ? beta + prval(p) : beta;
        line_assemble(t, c, ek, e, scaled, f, idb >= 2, "**damping matrix ** elid=");
        return true;
    });
    if (ierr != 0) return;

    // 4. Diagonal of the damping matrix so far.
    if (idb > 0) line_diagonal(t, c, "damping(2-node)(diagonal terms)**", nullptr, iiter);
}

}  // namespace vyx
