// stiffness_phase.cpp: stifbm, line_assemble, line_diagonal: the line-element stiffness
// phase.

#include "common/commons.hpp"
#include "tables/workarea.hpp"
#include "elements/line/elastic_beam.hpp"
#include "elements/line_common/end_displacements.hpp"
#include "common/table_layouts.hpp"
#include "elements/line/line_phases.hpp"
#include "elements/line/line_views.hpp"
#include "elements/line/spring_terms.hpp"
#include "elements/line/truss.hpp"
#include "io/record_io.hpp"
#include "materials/spring_laws/spring_laws.hpp"
#include "model/line_axes.hpp"
#include "solver/equations/equations.hpp"

namespace vyx {

// Called once per element by stifbm with ek already in global axes: packs ek into its lower
// triangle column by column (12 x 13 / 2 = 78 terms), optionally scales the packed terms, lets
// rigtrn apply the element's constraint data to give a constrained packed matrix of order m with
// its location numbers, and adds that into the global stf through addstf.
void line_assemble(const Tables& t, const LineCounts& c, MatR ek, int32_t e, bool scaled,
                   double scale, bool print, const char* label)
{
    // The static buffers are reused on every call; pkc holds 24 x 25 / 2 = 300 terms, enough for a
    // constrained order of up to 24.
    static double pk[78];       // packed element matrix (lower triangle column by column)
    static double pkc[300];     // constrained packed matrix, order up to 24
    static int32_t loc[24];     // its location numbers
    VecR pkv(pk, 78, "pk"), pkcv(pkc, 300, "pkc");
    VecI locv(loc, 24, "loc");
    VecR stf(&a[t.stf], c.nwktl, "stf");
    VecI maxa(&ia[t.maxa], c.neqns + 1, "maxa");
    MatI ielnd(&ia[t.ielnd], 2, c.numel, "ielnd");
    MatI leqns(&ia[t.leqns], 12, c.numel, "leqns");
    VecI jsinf(&ia[t.jsinf], c.numel, "jsinf");
    VecI mstnod(&ia[t.mstnod], c.numnp, "mstnod");
    VecR coor(&a[t.coor], 3 * c.numnp, "coor");
    VecR cmpc(&a[t.cmpc], 36 * c.nummpc, "cmpc");
    VecI idel(&ia[t.idel], c.numel, "idel");

    // Pack; scale the packed terms (damping); constraints; add.
    packut(pkv, VecR(ek.data(), 144, "ek"), 12);
    // stifbm passes scaled = false and scale = 1.0, so its stiffness terms reach rigtrn unchanged.
    if (scaled)
        for (int32_t k = 1; k <= 78; ++k) pkv(k) = pkv(k) * scale;
    // rigtrn sets m to the order of the constrained matrix, which is also the number of loc
    // entries that addstf reads.
    int32_t m = 0;
    rigtrn(pkcv, locv, m, jsinf(e), leqns.col(e), pkv, ielnd.col(e), mstnod, coor, 12, c.numnp,
           cmpc, c.nummpc);
    // Column r of the packed matrix starts at its diagonal, packed_pos(m, r, r), and holds m - r +
    // 1 terms; with m = 12, column 1 lists 12 values and column 12 lists one.
    if (print) {
        const int32_t lout = runctl.lout;
        write_list(lout, label, idel(e));
        for (int32_t r = 1; r <= m; ++r) {
            const int32_t pos = packed_pos(m, r, r);
            write_fmt(lout, "(' col=',i2)", r);
            write_fmt(lout, "(i3,'=>',1(t6,1p,6e12.4))", pos, pkcv.from(pos, m - r + 1));
        }
        write_fmt(lout, "('dof=>',1(t6,12i8))", locv.from(1, m));
    }
    // addstf adds the m x m packed terms at the location numbers in locv into the skyline array
    // stf, which is addressed through maxa.
    addstf(stf, maxa, pkcv, locv, c.nwktl, m, c.neqns);
}

// Lists stf(maxa(k)) for each equation k, which is the diagonal term in the maxa-addressed
// storage, as (k, value) pairs, three to a line.
void line_diagonal(const Tables& t, const LineCounts& c, const char* heading,
                   const char* iiter_fmt, int32_t iiter)
{
    const int32_t lout = runctl.lout;
    VecR stf(&a[t.stf], c.nwktl, "stf");
    VecI maxa(&ia[t.maxa], c.neqns + 1, "maxa");
    write_list(lout, heading);
    // With no format given, iiter is listed list-directed.
    if (iiter_fmt != nullptr)
        write_fmt(lout, iiter_fmt, "iiter=", iiter);
    else
        write_list(lout, "iiter=", iiter);
    FmtList pairs;
    for (int32_t k = 1; k <= c.neqns; ++k) pairs.add(k).add(stf(maxa(k)));
    // With neqns = 0 only the heading and the iiter line are written.
    if (!pairs.empty()) write_fmt(lout, "(1(3(i8,'==>',1p,d12.4)))", pairs);
}

// Visits each line element, forms its 12 x 12 ek by property type code, turns it to global axes
// with tr (except type 10), and assembles it; a failing fiber element sets ierr and stops the
// walk.
void stifbm(const Tables& t, const LineCounts& c, int32_t kanal, int32_t iiter, int32_t& ierr)
{
    const int32_t lout = runctl.lout;
    const int32_t idb = runctl.idebug(1);
    // Tables and work arrays of the phase.
    const LineViews v(t, c);
    // ek, tr, eldisp, w and xl are references into this static work block, so every case below
    // reads what loc_end or the element routine has just written there.
    static LineWork wk;
    const MatR &ek = wk.ek, &tr = wk.tr;
    const VecR &eldisp = wk.eldisp, &w = wk.w;
    double& xl = wk.xl;
    const MatR &xyz = v.xyz, &rpr = v.rpr, &spcrv = v.spcrv, &ndv3 = v.ndv3, &els6b = v.els6b;
    const MatR& nss5 = v.nss5;
    const MatI &ipr = v.ipr, &insst = v.insst;
    const VecR &nss1 = v.nss1, &nss2 = v.nss2, &nss3 = v.nss3;
    const VecI &igapsv = v.igapsv, &idel = v.idel, &idnp = v.idnp;

    // 1. Entry line.  2. Status.
    if (idb > 0) write_list(lout, " ** into stifbm **");
    // Only fiber_matrix sets ierr to a nonzero value in this phase.
    ierr = 0;

    // 3. Every line element; a. rigid links passed over, b. matrices cleared (the walk).
    walk_line_elements(v, wk, c.numel, [&](const LineElement& el) {
        const int32_t e = el.e, p = el.p, g = el.g, i = el.i, j = el.j, pt = el.pt;
        // c. Codes outside 0..111.
        if (pt < 0 || pt > pt_max) return true;

        // d. Element matrix by the type code.
        auto loc_end = [&]() {
            // eldloc fills tr, xl and eldisp (local components); the spring routines read the
            // relative displacement eldisp(d+6) - eldisp(d) from it, so this call must come first.
            eldloc(tr, xl, eldisp, xyz.col(i), xyz.col(j), ndv3.col(i), ndv3.col(j),
                   els6b.col(e), idnp(i), idnp(j), idel(e));
        };
        bool global = false;   // element matrix already in global axes (type 10)
        switch (pt) {
        case pt_scal:
            loc_end();
            scalk(ek, rpr.col(p));
            break;
        case pt_nspr:
            loc_end();
            nsprk(ek, c.nipw, ipr.col(p), rpr.col(p), nss2(g), nss1(g), insst.col(g), c.nsppt,
                  spcrv, eldisp);
            break;
        case pt_pcca:
            loc_end();
            stfsp5(ek, c.nipw, ipr.col(p), rpr.col(p), nss2(g), nss3(g), insst.col(g),
                   nss5.col(g), eldisp);
            break;
        case pt_gap:
            loc_end();
            // axadd adds r(2) on the axial dofs 1 and 7 only when igapsv(g) is nonzero.
            axadd(ek, rpr.col(p), igapsv(g));
            break;
        case pt_pivo:
            loc_end();
            slipk(ek, c.nipw, ipr.col(p), rpr.col(p), nss2(g), nss3(g), insst.col(g),
                  nss5.col(g), eldisp);
            break;
        case pt_dans:
            loc_end();
            // With iiter <= 1 sprk1 takes the second slope whatever the state in insst.
            sprk1(ek, c.nipw, ipr.col(p), rpr.col(p), insst.col(g), iiter);
            break;
        case pt_oons:
            loc_end();
            hngstf(ek, c.nipw, ipr.col(p), rpr.col(p), insst.col(g), nss5.col(g), iiter);
            break;
        case pt_take:
            loc_end();
            sprk2(ek, c.nipw, c.nrpw, ipr.col(p), rpr.col(p), nss2(g), nss3(g), insst.col(g),
                  eldisp, g);
            break;
        case pt_beam:
            // beam_matrix leaves ek in global axes, so trnblk is skipped for it.
            global = true;
            if (beam_matrix(v, wk, e, p, g, kanal) && idb >= 3) list_global_matrix(ek, " elem=", idel(e));
            break;
        case pt_bearing:
            loc_end();
            brgstf(ek, c.nipw, ipr.col(p), rpr.col(p), nss2(g), nss3(g), nss1(g), insst.col(g),
                   nss5.col(g), eldisp);
            break;
        case pt_fiber:
            // Fiber beam: eldfib, fibbm; a singular element ends the phase.
            ierr = fiber_matrix(v, wk, c, e, p, g, kanal, iiter);
            // Returning false here leaves ierr set for the check after the walk.
            if (ierr != 0) return false;
            break;
        case pt_truss:
        case pt_trussg:
            // Truss: type 11 by eldtru with the geometric switch kanal, type 111 by eldloc
            // with the switch 0.
            truss_matrix(v, wk, c, e, p, g, kanal, iiter, pt == pt_trussg);
            break;
        default:
            if (pt >= pt_hsup1 && pt <= pt_hsup3) {
                // Hysteretic supports: tangent of the model in dof d.
                loc_end();
                // The hysteretic models use dof d from ipr(ipr_sdof, p); hsupmd writes the tangent
                // into k, which starts at 0.
                const int32_t d = ipr(ipr_sdof, p);
                const double du = eldisp(d + 6) - eldisp(d);
                double k = 0.0;
                hsupmd(k, nss3(g), nss2(g), du, ipr.col(p), rpr.col(p), c.nipw, c.nrpw,
                       insst.col(g), nss5.col(g));
                spring_pattern(ek, d, k);
                break;
            }
            // Types 2, 12 to 29 and 34 to 110 return here, before trnblk and assembly.
            return true;   // 2 (damper), 12 to 29, 34 to 110: no stiffness
        }

        // e. To global axes (all but type 10).  f.-i. Pack, constraints, listing, add.
        if (!global) trnblk(ek, tr, w, 2);
        line_assemble(t, c, ek, e, false, 1.0, idb >= 3,
                      "**stiffness including a rigid  effect** elid=");
        return true;
    });
    // After an error the diagonal listing is skipped.
    if (ierr != 0) return;

    // 4. Diagonal of the 2-node contributions.
    if (idb > 0)
        line_diagonal(t, c, "stiffness matrix(2-node only) (diagonal terms)**", "(a,i4)", iiter);
}

}  // namespace vyx
