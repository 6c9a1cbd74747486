// line_pass.cpp: intfor, frc2n, rgdtr: the internal-force pass of the line
// elements and the orientation pairs of its trusses.
#include <cmath>

#include "common/commons.hpp"
#include "common/table_layouts.hpp"
#include "elements/fiber/fiber_beam.hpp"
#include "elements/line/line_views.hpp"
#include "elements/line_common/end_displacements.hpp"
#include "intforce/intforce.hpp"
#include "io/record_io.hpp"
#include "model/line_axes.hpp"
#include "numerics/small_matrices.hpp"
#include "tables/workarea.hpp"

namespace vyx {

// Global element cursor: intfor sets ielem to 1 on entry, to the current element in the loop and
// to numel + 1 after the last element. An early return on a celfor error leaves it at the failing
// element.
Ielcom ielcom;

namespace {

// Registers a reset that restores ielcom to a default-constructed value. The bool exists only so
// that register_reset runs during static initialization.
const bool ielcom_reset = register_reset([] { ielcom = Ielcom(); });

// Work arrays of one element, zero at the start of every element.
struct ElementWork {
    // Fixed buffers that the views below wrap. A new ElementWork is built for each element, so
    // every element starts from zeros.
    double telb[36] {}, edb[12] {}, flb[12] {}, fgb[12] {}, ekb[144] {};
    double xmb[6] {}, o1b[6] {}, o2b[6] {}, rvb[6] {};
    // The size is max_assembly because cpedsp can spread one element's 12 forces over more
    // equations than 12.
    double evb[max_assembly] {};
    int32_t elb[max_assembly] {};
    double xl = 0.0;   // element length
    MatR tel6{telb, 6, 6, "tel6"};     // end transformation
    VecR eldisp{edb, 12, "eldisp"};    // end increments (local; global for type 10)
    VecR floc{flb, 12, "floc"}, fglo{fgb, 12, "fglo"};   // end forces, local and global
    MatR ek{ekb, 12, 12, "ek"};        // scalar spring matrix
    VecR xmid{xmb, 6, "xmid"}, ovec1{o1b, 6, "ovec1"}, ovec2{o2b, 6, "ovec2"};
    VecR rvec{rvb, 6, "rvec"};
    VecR eqval{evb, max_assembly, "eqval"};
    VecI eqloc{elb, max_assembly, "eqloc"};
};

}  // namespace

// For each line element, computes end forces by property type, turns them to global axes and
// passes them through cpedsp into fint. With iupd > 0, the forces and group histories are stored,
// and with kanal > 0 the stored axes are also turned.
void intfor(VecR fint, const Tables& t, const LineCounts& c, MatR xcur, MatR du, int32_t iupd,
            int32_t kanal, int32_t imatnl, int32_t& ierr)
{
    const int32_t lout = runctl.lout;
    const int32_t idb = runctl.idebug(1);
    const LineViews v(t, c);
    MatR elf12(&a[t.elf12], 12, c.numel, "elf12");
    MatI leqns(&ia[t.leqns], 12, c.numel, "leqns");
    VecI mstnod(&ia[t.mstnod], c.numnp, "mstnod");
    VecI jsinf(&ia[t.jsinf], c.numel, "jsinf");
    VecR cmpc(&a[t.cmpc], 36 * c.nummpc, "cmpc");
    MatI isec(v.isec.data(), 4, c.numsec, "isec");
    MatR cell(v.cell.data(), 6, c.mxcels, "cell");
    MatR cls3a(v.cls3a.data(), 3, c.numcel, "cls3a");
    MatR cls3b(v.cls3b.data(), 3, c.numcel, "cls3b");
    MatR cls4(v.cls4.data(), 4, c.numcel, "cls4");

    // 1. Entry line.  2. Status; an empty pass.
    if (idb > 0) write_list(lout, " ** into intfor **");
    ierr = 0;
    ielcom.ielem = 1;
    // With no elements, the pass returns at once and ielcom.ielem stays 1.
    if (c.numel < 1) return;

    // 3. Every line element.
    for (int32_t e = 1; e <= c.numel; ++e) {
        ielcom.ielem = e;
        const int32_t p = v.ielpr(ielpr_prop, e), g = v.ielpr(ielpr_grp, e);
        const int32_t nd1 = v.ielnd(1, e), nd2 = v.ielnd(2, e);
        const int32_t pt = v.ipr(ipr_ptype, p);
        // Rigid elements are skipped completely: they add nothing to fint and reach no listing.
        if (pt == pt_rigid) continue;
        ElementWork w;
        const LineForce sf{v, c, elf12, e, p, g, pt, w.floc, w.eldisp, iupd};   // spring branches
        // loc_end works from the coordinates xyz plus du, not from xcur, and uses the axes in
        // els6b. It fills tel6, xl and the local end increments that the spring branches read.
        auto loc_end = [&]() {
            eldloc(w.tel6, w.xl, w.eldisp, v.xyz.col(nd1), v.xyz.col(nd2), du.col(nd1), du.col(nd2),
                   v.els6b.col(e), v.idnp(nd1), v.idnp(nd2), v.idel(e));
        };

        // 3.1 End forces by the property type.
        switch (pt) {
        case pt_fiber: {
            int32_t code = 0;   // a degenerate frame leaves the work arrays zero
            eldfib(w.tel6, w.xl, w.xmid, w.eldisp, w.ovec1, w.ovec2, w.rvec, xcur.col(nd1),
                   xcur.col(nd2), v.xyz.col(nd1), v.xyz.col(nd2), du.col(nd1), du.col(nd2),
                   v.els6a.col(e), v.els6b.col(e), kanal, v.idnp(nd1), v.idnp(nd2), v.idel(e), code);
            celfor(w.floc, g, w.eldisp, w.xmid, v.ipr.col(p), v.rmat, v.mtype, v.rpr.col(p), isec,
                   cell, w.ovec1, w.ovec2, cls3a, cls3b, v.iclst, cls4, imatnl, iupd, v.idel(e), ierr);
            // A material error stops the whole pass before this element is assembled, and no later
            // element is processed.
            if (ierr != 0) return;
            if (iupd > 0) {
                for (int32_t i = 1; i <= 12; ++i) elf12(i, e) = w.floc(i);
                // Here rvec is applied exactly as eldfib returned it; unlike the beam branch
                // below, it is not doubled.
                if (kanal > 0) rotvec(v.els6a.col(e), v.els6b.col(e), w.rvec, 2);
            }
            break;
        }
        case pt_scal:
            loc_end();
            scalk(w.ek, v.rpr.col(p));
            for (int32_t i = 1; i <= 12; ++i) {
                // The force is the stored force plus ek times the increment. For example, ek(1,1)
                // = 1000 and eldisp(1) = 0.002 add 2 to elf12(1,e).
                double s = elf12(i, e);
                for (int32_t j = 1; j <= 12; ++j) s += w.ek(i, j) * w.eldisp(j);
                w.floc(i) = s;
            }
            if (iupd > 0)
                for (int32_t i = 1; i <= 12; ++i) elf12(i, e) = w.floc(i);
            break;
        case pt_nspr: loc_end(); force_spfor(sf); break;
        case pt_bearing: loc_end(); force_rbfor(sf); break;
        case pt_pcca: loc_end(); force_ifgap(sf); break;
        case pt_gap: loc_end(); force_gapst2(sf); break;
        case pt_pivo: loc_end(); force_slipkb(sf); break;
        case pt_dans: loc_end(); force_hyst3(sf); break;
        case pt_oons: loc_end(); force_sprhys(sf); break;
        case pt_take: loc_end(); force_ifspr(sf); break;
        case pt_beam: {
            const int32_t m = v.ipr(ipr_mat, p);
            // A modulus that is not positive, or is NaN, zeroes the stored forces. floc and tel6
            // then stay zero, so the element assembles zeros.
            if (!(v.rmat(rmat_e, m) > 0.0)) {
                for (int32_t i = 1; i <= 12; ++i) elf12(i, e) = 0.0;
                break;
            }
            eldrot(w.tel6, w.xl, w.xmid, w.eldisp, w.ovec1, w.ovec2, w.rvec, xcur.col(nd1),
                   xcur.col(nd2), v.xyz.col(nd1), v.xyz.col(nd2), du.col(nd1), du.col(nd2),
                   v.els6a.col(e), v.els6b.col(e), kanal, v.idnp(nd1), v.idnp(nd2), v.idel(e));
            // tel6 must be rebuilt from the updated orientation vectors before dbgiff, which uses
            // it for the global forces.
            trnsf(w.tel6, w.ovec1.from(1, 3), w.ovec2.from(1, 3));
            dbgiff(w.floc, w.fglo, v.rmat(rmat_e, m), v.rmat(rmat_g, m), v.rpr.col(p), w.eldisp,
                   w.xmid, v.rodst.col(g), w.tel6, kanal);
            if (iupd > 0) {
                // The group history rodst keeps the first six global forces.
                for (int32_t i = 1; i <= 6; ++i) v.rodst(i, g) = w.fglo(i);
                for (int32_t i = 1; i <= 12; ++i) elf12(i, e) = w.floc(i);
                // The stored axes turn by the step's mean end rotation, twice the
                // half-step turn eldrot gave the axes of the force computation.
                if (kanal > 0) {
                    for (int32_t i = 1; i <= 6; ++i) w.rvec(i) = 2.0 * w.rvec(i);
                    rotvec(v.els6a.col(e), v.els6b.col(e), w.rvec, 2);
                }
            }
            break;
        }
        case pt_truss:
            // Unlike the spring branches, the truss takes its geometry from the current
            // coordinates xcur.
            eldtru(w.tel6, w.xl, w.eldisp, xcur.col(nd1), xcur.col(nd2), v.xyz.col(nd1),
                   v.xyz.col(nd2), du.col(nd1), du.col(nd2), v.els6b.col(e), kanal, v.idnp(nd1),
                   v.idnp(nd2), v.idel(e));
            trumt0(w.floc, elf12.col(e), v.rpr.col(p), v.ipr.col(p), v.mtype, v.rmat,
                   v.itrst.col(g), v.trs12.col(g), v.trs3a.col(g), v.trs3b.col(g), w.eldisp, w.xl,
                   iupd, kanal);
            // After storing forces, frc2n re-squares the truss's orientation pair against the new
            // chord.
            if (iupd > 0 && kanal > 0)
                frc2n(v.els6a.col(e), v.els6b.col(e), xcur.col(nd1), xcur.col(nd2), du.col(nd1),
                      du.col(nd2));
            break;
        // This variant uses the initial-geometry path loc_end, and it passes kanal as 0 to trumt0,
        // so it never updates the axes.
        case pt_trussg:
            loc_end();
            trumt0(w.floc, elf12.col(e), v.rpr.col(p), v.ipr.col(p), v.mtype, v.rmat,
                   v.itrst.col(g), v.trs12.col(g), v.trs3a.col(g), v.trs3b.col(g), w.eldisp, w.xl,
                   iupd, 0);
            break;
        default:
            if (pt >= pt_hsup1 && pt <= pt_hsup3) {
                loc_end();
                force_spr30(sf);
            }
            break;   // no force routine: zero forces
        }

        // 4. Both ends to global axes.
        matvec(w.fglo.from(1, 6), w.tel6, w.floc.from(1, 6), 6);
        matvec(w.fglo.from(7, 6), w.tel6, w.floc.from(7, 6), 6);
        // 5. Constraint step.  6. Assembly.
        int32_t neq = 0;
        // cpedsp turns the 12 global forces of the two nodes into neq (equation, value) pairs
        // through jsinf, leqns and the multipoint constraints in cmpc.
        cpedsp(w.eqval, w.eqloc, neq, jsinf(e), leqns.col(e), w.fglo, v.ielnd.col(e), mstnod, xcur,
               2, cmpc, c.nummpc);
        add_forces(fint, w.eqloc, w.eqval, neq);
        // 7. Listing.
        if (idb > 0) {
            write_list(lout, "**current force(local) elid=", v.idel(e));
            // The list printed is eqval, the output of the constraint step, rather than floc.
            write_fmt(lout, "(6g12.4,/,1(tr3,6g12.4))", w.eqval.from(1, neq));
        }
    }
    // 8. After the last element.
    ielcom.ielem = c.numel + 1;
}

// Makes a(1..6) and b(1..6) an orthonormal pair normal to the current chord, each repeated in both
// halves. For a chord e = (1,0,0) and r = (0,1,0), cv = r x e = (0,0,-1) and ec = e x cv =
// (0,1,0): a becomes (0,0,-1) and b stays (0,1,0).
void frc2n(VecR a, VecR b, VecR x1, VecR x2, VecR d1, VecR d2)
{
    double eb[3], rb[3], cvb[3];
    // e: the chord, r: b(1..3) + b(4..6), cv: r x e; each made unit below
    VecR e(eb, 3, "e"), r(rb, 3, "r"), cv(cvb, 3, "cv");
    double le = 0.0, lr = 0.0;
    for (int32_t i = 1; i <= 3; ++i) {
        e(i) = (x2(i) + d2(i)) - (x1(i) + d1(i));
        r(i) = b(i) + b(i + 3);
        le += e(i) * e(i);
        lr += r(i) * r(i);
    }
    // A zero or NaN chord, or a zero sum of the two halves of b, leaves a and b unchanged.
    if (!(le > 0.0) || !(lr > 0.0)) return;
    le = std::sqrt(le);
    lr = std::sqrt(lr);
    for (int32_t i = 1; i <= 3; ++i) {
        e(i) /= le;
        r(i) /= lr;
    }
    cv(1) = r(2) * e(3) - r(3) * e(2);
    cv(2) = r(3) * e(1) - r(1) * e(3);
    cv(3) = r(1) * e(2) - r(2) * e(1);
    const double lc = std::sqrt(cv(1) * cv(1) + cv(2) * cv(2) + cv(3) * cv(3));
    // If r is parallel to the chord, cv is zero, and a and b are again left as they were.
    if (!(lc > 0.0)) return;
    for (int32_t i = 1; i <= 3; ++i) cv(i) /= lc;
    const double ecb[3] = {e(2) * cv(3) - e(3) * cv(2), e(3) * cv(1) - e(1) * cv(3),
                           e(1) * cv(2) - e(2) * cv(1)};
    // ec needs no normalizing because e and cv are orthogonal unit vectors.
    Vec<const double> ec(ecb, 3, "ec");
    for (int32_t i = 1; i <= 3; ++i) {
        a(i) = a(i + 3) = cv(i);
        b(i) = b(i + 3) = ec(i);
    }
}

// For each of n node pairs, axisbm builds a 6 by 6 transformation from the two nodes and the
// reference vector column pref(1,i). Columns 2 and 3 of its upper 3 by 3 block fill both halves of
// ya and za.
void rgdtr(MatR ya, MatR za, MatR x, MatR ref, MatI pref, MatI pnod, int32_t n)
{
    for (int32_t i = 1; i <= n; ++i) {
        // t is zeroed for each pair, so any entries that axisbm leaves unset read as zero; code is
        // not checked.
        double tb[36] {};
        MatR t(tb, 6, 6, "t");
        const int32_t n1 = pnod(1, i), n2 = pnod(2, i);
        int32_t code = 0;
        axisbm(t, x(1, n1), x(2, n1), x(3, n1), x(1, n2), x(2, n2), x(3, n2), ref.col(pref(1, i)), code);
        for (int32_t k = 1; k <= 3; ++k) {
            ya(k, i) = ya(k + 3, i) = t(k, 2);
            za(k, i) = za(k + 3, i) = t(k, 3);
        }
    }
}

}  // namespace vyx
