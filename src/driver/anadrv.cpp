// anadrv.cpp: anadrv: the analysis driver.
#include "driver/anadrv.hpp"

#include <algorithm>
#include <string>

#include "common/commons.hpp"
#include "common/table_layouts.hpp"
#include "common/stop.hpp"
#include "tables/element_blocks.hpp"
#include "tables/stchk.hpp"
#include "driver/stinit.hpp"
#include "driver/stored_states.hpp"
#include "tables/workarea.hpp"
#include "elements/fiber/three_node.hpp"
#include "elements/line/line_phases.hpp"
#include "elements/shell/shell_phases.hpp"
#include "io/record_io.hpp"
#include "files/checkpoint_file.hpp"
#include "files/result_file.hpp"
#include "files/stiffness_scratch.hpp"
#include "model/line_axes.hpp"
#include "solver/eigen/eigen.hpp"
#include "solver/modal/modal.hpp"
#include "elements/global_matrices.hpp"
#include "solver/equations/equations.hpp"
#include "numerics/finite_check.hpp"
#include "numerics/gauss_tables.hpp"
#include "numerics/vectors.hpp"

namespace vyx {

namespace {

constexpr int32_t nckp = 2;     // check-point file
constexpr int32_t nres = 10;    // result file
constexpr int32_t nf50 = 50;    // "for50": the stiffness during the eigen solution

// Early end of the analysis: "for50" must not remain.
void early_end() { close_unit(nf50, false); }


// True when every term of the skyline matrix s (columns 1..neqns at the diagonal addresses
// maxa) is finite; otherwise the fault names the matrix and the column (not_finite).
bool skyline_finite(VecR s, VecI maxa, int32_t neqns, const char* what, int32_t lout, int32_t& ierr)
{
    for (int32_t j = 1; j <= neqns; ++j)
        if (first_not_finite(s.from(maxa(j), maxa(j + 1) - maxa(j)), maxa(j + 1) - maxa(j)) != 0) {
            not_finite(lout, std::string("a term of the ") + what + " in the column of equation " +
                                 std::to_string(j), ierr);
            return false;
        }
    return true;
}

// True when the per values of each of the nroot modes, v(1..per nroot), are finite;
// otherwise the fault names "<what> of mode L" and, for per > 1, the direction (not_finite).
bool modes_finite(VecR v, int32_t nroot, int32_t per, const char* what, int32_t lout, int32_t& ierr)
{
    const int32_t k = first_not_finite(v, per * nroot);
    if (k == 0) return true;
    std::string name = std::string(what) + " of mode " + std::to_string((k - 1) / per + 1);
    if (per > 1) name += ", direction " + std::to_string((k - 1) % per + 1);
    not_finite(lout, name, ierr);
    return false;
}

// The wkpar3 tables of the eigen solution, the modal results and the shell integration
// tables, and the counts every step passes on.
struct EigenViews {
    VecR stf, smass;            // skyline stiffness (later damping) and mass
    VecR ssw6, ssd, sstt, ssar, ssbr, sseig, sstol, ssr1, ssr2, ssw;
    MatR ssvec, ssred;          // iteration vectors (neqns x nc); reduced matrix (nc x nc)
    VecR phi6, pfac, dmod;      // mode shapes at the nodes, participation, modal damping
};

// Step 2: the element states. With an init file the states, axes, directive vectors and
// nodal vectors come from the check-point file; otherwise stinit, the line-element axes
// (setcos), the directive vectors of the 3-node elements (dirvec) and the shell corner
// normals (shnorm). False (after early_end) when the file cannot be used (also for the
// words check_stored_states refuses) or an element has no axes.
bool element_states(Tables& t, const AnaInput& in, VecI ngp, int32_t lout, int32_t& ierr)
{
    const Modcnt& mc = modcnt;
    const int32_t numnp = mc.numnp, numel = mc.numel, numqb = mc.numqb, numels = mc.numels;
    if (in.initfl != 0) {
        write_fmt(lout, "(/,a,a)", " init file=", in.finit);
        ierr = open_unit(nckp, trimr(in.finit), FileStatus::old_file, FileForm::unformatted);
        if (ierr != 0) {
            write_fmt(lout, "(a,i3)", "*error  => file not found  **");
            write_fmt(lout, "(a,a)", "file name=", in.finit);
            early_end();
            return false;
        }
        // The state tables from the file in place of stinit and the geometry routines.
        const CkpCounts ck{numnp, numel, numqb, numels, mc.numspc, in.numcel, in.numgap,
                           in.numns, in.numrod, in.nrlink, mc.numndeq, in.numtrs, mc.nipmx};
        int32_t khead[2];
        rdckpt(t, ck, VecI(khead, 2, "khead"), nckp, lout, ierr);
        close_unit(nckp);
        if (ierr != 0) {
            early_end();
            return false;
        }
        // Words the run reads that no element can start from (not finite, a state its law
        // never writes, an axis of no length), and take springs whose tangent needs the
        // history the file does not hold, end the analysis like a file that does not fit.
        check_stored_states(t, mc, in, ngp, lout, ierr);
        if (ierr != 0) {
            early_end();
            return false;
        }
        return true;
    }
    MatR els6a(&a[t.els6a], 6, numel, "els6a");
    MatR els6b(&a[t.els6b], 6, numel, "els6b");
    MatR coor(&a[t.coor], 3, numnp, "coor");
    MatR vvec(&a[t.vvec], 3, mc.nptab, "vvec");
    MatI ielpr(&ia[t.ielpr], 2, numel, "ielpr");
    MatI ielnd(&ia[t.ielnd], 2, numel, "ielnd");
    VecI idel(&ia[t.idel], numel + numqb + numels, "idel");
    stinit(t, mc, in.numcel, in.numns, in.numgap, in.numrod, in.numtrs);
    int32_t iaxes = 0;   // elements without a frame are rejected by the model checks
    setcos(els6a, els6b, coor, vvec, ielpr, ielnd, numnp, numel, mc.nptab, idel, iaxes);
    // Directive vectors of the 3-node elements; an element without axes ends the run.
    if (numqb > 0) {
        dirvec(MatR(&a[t.qbs9a], 9, numqb, "qbs9a"), MatR(&a[t.qbs9b], 9, numqb, "qbs9b"), coor,
               vvec, MatI(&ia[t.ielpr + 2 * numel], 2, numqb, "iqbpr"),
               MatI(&ia[t.iqbnd], 3, numqb, "iqbnd"), numnp, numqb, mc.nptab, 3,
               idel.from(numel + 1, numqb), ierr);
        if (ierr != 0) {
            early_end();
            return false;
        }
    }
    if (numels > 0) {
        // A shell without corner normals (zero edge, parallel edges) ends the analysis.
        shnorm(MatR(&a[t.xyz], 3, numnp, "xyz"), MatR(&a[t.rpr], mc.nrpw, mc.nptab, "rpr"),
               MatI(&ia[t.ishpr], ielpr_width, numels, "ishpr"),
               MatI(&ia[t.ishnd], ishnd_width, numels, "ishnd"),
               MatR(&a[t.shs12], 12, numels, "shs12"), MatR(&a[t.shs4], 4, numels, "shs4"),
               VecI(&ia[t.idsh], numels, "idsh"), numels, ierr);
        if (ierr != 0) {
            early_end();
            return false;
        }
    }
    return true;
}

// Step 3: equation numbers (freedf, idtabl, ifpre), the location tables and the skyline
// layouts of the stiffness (maxa, in.nwktl terms) and the mass (maxm, in.nwm terms), and
// the jsinf flags. When a true size exceeds its reservation of wkpar2, smass and the
// start of wkpar3 move behind the true sizes. Returns neqns.
int32_t equation_layout(Tables& t, AnaInput& in, const ElementBlocks& blocks,
                        const ElementData& edata, int32_t lout)
{
    const Modcnt& mc = modcnt;
    const int32_t numnp = mc.numnp;
    VecI nid(&ia[t.nid], 6 * numnp, "nid");
    VecI mht(&ia[t.mht], 6 * numnp, "mht");
    VecI maxa(&ia[t.maxa], 6 * numnp + 1, "maxa");
    VecI maxm(&ia[t.maxm], 6 * numnp + 1, "maxm");
    VecI idnp(&ia[t.idnp], numnp, "idnp");
    VecI indeq(&ia[t.indeq], 3 * mc.numndeq, "indeq");
    VecI ispc(&ia[t.ispc], 2 * mc.numspc, "ispc");
    VecI impc(&ia[t.impc], 3 * mc.nummpc, "impc");
    VecI mstnod(&ia[t.mstnod], numnp, "mstnod");
    VecR cmpc(&a[t.cmpc], 36 * mc.nummpc, "cmpc");
    int32_t neqns = 0;
    freedf(nid, numnp, blocks, edata.ipr, indeq, mc.numndeq);
    idtabl(nid, numnp, mc.numspc, mc.nummpc, mc.numndeq, titcom.isets.view("isets"), ispc, impc,
           indeq, mstnod);
    ifpre(neqns, nid, numnp, idnp);
    setleq(mht, neqns, numnp, blocks, nid, mstnod, impc, cmpc, mc.nummpc);
    const int32_t nwkres = in.nwktl, nwmres = in.nwm;   // the reservations of wkpar2
    skyadr(maxa, mht, neqns, in.nwktl);
    write_fmt(lout, "(/,tr5,'no. of eqations(neqns)=',i10)", neqns);
    colhts(mht, neqns, numnp, blocks, nid, mstnod, impc, cmpc, mc.nummpc);
    skyadr(maxm, mht, neqns, in.nwm);
    setjsf(blocks, mstnod, nid, numnp, mc.nummpc);
    // True sizes above the reservations: smass behind the true stf, wkpar3 behind smass.
    if (in.nwktl > nwkres || in.nwm > nwmres) {
        t.smass = t.stf + in.nwktl;
        t.r2 = t.smass + in.nwm;
    }
    return neqns;
}

// The views of step 4's wkpar3 tables and of stf and smass.
EigenViews eigen_views(const Tables& t, int32_t nwktl, int32_t nwm, int32_t numnp, int32_t neqns,
                       int32_t nroot, int32_t nc)
{
    EigenViews v;
    v.stf = VecR(&a[t.stf], nwktl, "stf");
    v.smass = VecR(&a[t.smass], nwm, "smass");
    v.ssw6 = VecR(&a[t.ssw6], 6 * numnp, "ssw6");
    v.ssd = VecR(&a[t.ssd], nc, "ssd");
    v.ssvec = MatR(&a[t.ssvec], neqns, nc, "ssvec");
    v.sstt = VecR(&a[t.sstt], neqns, "sstt");
    v.ssar = VecR(&a[t.ssar], nc * (nc + 1) / 2, "ssar");
    v.ssbr = VecR(&a[t.ssbr], nc * (nc + 1) / 2, "ssbr");
    v.sseig = VecR(&a[t.sseig], nc, "sseig");
    v.sstol = VecR(&a[t.sstol], nc, "sstol");
    v.ssred = MatR(&a[t.ssred], nc, nc, "ssred");
    v.ssr1 = VecR(&a[t.ssr1], nc, "ssr1");
    v.ssr2 = VecR(&a[t.ssr2], nc, "ssr2");
    v.ssw = VecR(&a[t.ssw], nc, "ssw");
    v.phi6 = VecR(&a[t.phi6], 6 * numnp * nroot, "phi6");
    v.pfac = VecR(&a[t.pfac], 6 * nroot, "pfac");
    v.dmod = VecR(&a[t.dmod], nroot, "dmod");
    return v;
}

// The counts of the line-element phases and of the shell phases.
LineCounts line_counts(const Modcnt& mc, const AnaInput& in, int32_t nwktl, int32_t neqns)
{
    LineCounts lc;
    lc.nwktl = nwktl; lc.numnp = mc.numnp; lc.numel = mc.numel; lc.numcel = in.numcel;
    lc.nptab = mc.nptab; lc.nmtab = mc.nmtab; lc.numsec = mc.numsec; lc.nipw = mc.nipw;
    lc.nmatw = mc.nmatw; lc.nrpw = mc.nrpw; lc.neqns = neqns; lc.numns = in.numns;
    lc.nummpc = mc.nummpc; lc.numgap = in.numgap; lc.numrod = in.numrod;
    lc.numtrs = in.numtrs; lc.nsppt = mc.nsppt; lc.mxcels = in.mxcels; lc.numqb = mc.numqb;
    return lc;
}

ShellCounts shell_counts(const Modcnt& mc, int32_t nwktl, int32_t neqns)
{
    ShellCounts sc;
    sc.nwktl = nwktl; sc.neqns = neqns; sc.numnp = mc.numnp; sc.numel = mc.numel;
    sc.numqb = mc.numqb; sc.numels = mc.numels; sc.nptab = mc.nptab; sc.nmtab = mc.nmtab;
    sc.nipw = mc.nipw; sc.nmatw = mc.nmatw; sc.nrpw = mc.nrpw; sc.nipmx = mc.nipmx;
    sc.nlay1 = mc.nlay1; sc.nummpc = mc.nummpc;
    return sc;
}

// Step 6: the stiffness of the line, 3-node and shell elements into the cleared store.
// False (after early_end) when an element's matrix cannot be formed.
bool stiffness(const Tables& t, const LineCounts& lc, const ShellCounts& sc,
               const ShellRules& rules, VecR stf, int32_t kanal, int32_t iiter, int32_t& ierr)
{
    dzero(stf, lc.nwktl);
    if (lc.numel > 0) {
        stifbm(t, lc, kanal, iiter, ierr);
        if (ierr != 0) {
            early_end();
            return false;
        }
    }
    if (lc.numqb > 0) {
        stifqb(t, lc, kanal, iiter, ierr);
        if (ierr != 0) {
            early_end();
            return false;
        }
    }
    if (sc.numels > 0) {
        // A shell matrix with a non-finite term is reported and ends the analysis.
        stifsh(t, sc, rules, kanal, 1, 1, ierr);
        if (ierr != 0) {
            early_end();
            return false;
        }
    }
    return true;
}

// Step 7: debug listing of the stiffness: its diagonal (idebug(1) > 0) and its columns
// (idebug(1) >= 2).
void list_stiffness(VecR stf, VecI maxa, int32_t neqns, int32_t idb, int32_t lout)
{
    if (idb <= 0) return;
    write_list(lout, " ** stiffness matrix (diagonal terms) **");
    FmtList pairs;
    for (int32_t i = 1; i <= neqns; ++i) pairs.add(i).add(stf(maxa(i)));
    if (!pairs.empty()) write_fmt(lout, "(1(3(i6,'==>',g12.4)))", pairs);
    if (idb >= 2) {
        write_list(lout, " ** global stiffness matrix ***");
        for (int32_t i = 1; i <= neqns; ++i) {
            write_list(lout, " column=", i);
            FmtList col;
            for (int32_t k = maxa(i + 1) - 1; k >= maxa(i); --k) col.add(stf(k));
            write_fmt(lout, "(6g12.4)", col);
        }
    }
}

// Step 10: the damping of the line, 3-node and shell elements and the mass-proportional
// part (gldamp) into the cleared stiffness store. False when an element's matrix cannot be
// formed (the line and 3-node phases return without early_end, as the run always did).
bool damping(const Tables& t, const LineCounts& lc, const ShellCounts& sc,
             const ShellRules& rules, VecR stf, VecI maxa, const ElementBlocks& blocks,
             const ElementData& edata, const ConcentratedMasses& cmass,
             const NodeConstraints& ncon, VecR coor, const AnaInput& in, int32_t iiter,
             double alpha, double beta, int32_t& ierr)
{
    dzero(stf, lc.nwktl);
    if (lc.numel > 0) {
        gcbm(t, lc, in.kanal, iiter, beta, ierr);
        if (ierr != 0) return false;   // a singular fiber element: no result file
    }
    if (lc.numqb > 0) {
        dampqb(t, lc, in.kanal, beta, ierr);
        if (ierr != 0) return false;   // no result file after a failed element
    }
    // The shells' damping takes the run's analysis kind, as their stiffness does.
    if (sc.numels > 0) {
        dampsh(t, sc, rules, in.kanal, 1, 1, beta, ierr);
        if (ierr != 0) {
            early_end();
            return false;
        }
    }
    gldamp(stf, maxa, blocks, edata, cmass, ncon, coor, in.gacc, alpha);
    return true;
}

}  // namespace

void anadrv(Tables& t, AnaInput& in, int32_t& ierr)
{
    const Modcnt& mc = modcnt;
    const int32_t lout = runctl.lout;
    const int32_t idb = runctl.idebug(1);
    const int32_t nroot = runctl.nroot;
    const int32_t numnp = mc.numnp;
    const int32_t nc = std::min(2 * nroot, nroot + 8);   // iteration vectors

    // Shell integration tables and the total-mass vector.
    static double xg4b[4], yg4b[4], zgpb[121], wgpb[121], totmb[6];
    static int32_t ngpb[11];
    VecR totm(totmb, 6, "totm");
    const ShellRules rules{VecR(xg4b, 4, "xg4"), VecR(yg4b, 4, "yg4"), MatR(zgpb, 11, 11, "zgp"),
                           MatR(wgpb, 11, 11, "wgp"), VecI(ngpb, 11, "ngp")};

    // Tables of wkpar1 and wkpar2 that the steps below share (lengths fixed by the counts).
    VecR ndv1(&a[t.ndv1], 6 * numnp, "ndv1");
    VecR ndv3(&a[t.ndv3], 6 * numnp, "ndv3");
    MatR coor(&a[t.coor], 3, numnp, "coor");
    VecR xyz(&a[t.xyz], 3 * numnp, "xyz");
    VecI idnp(&ia[t.idnp], numnp, "idnp");
    VecI newnod(&ia[t.newnod], numnp, "newnod");
    MatI nid(&ia[t.nid], 6, numnp, "nid");
    VecI maxa(&ia[t.maxa], 6 * numnp + 1, "maxa");
    VecI maxm(&ia[t.maxm], 6 * numnp + 1, "maxm");
    VecI mstnod(&ia[t.mstnod], numnp, "mstnod");
    VecR cmpc(&a[t.cmpc], 36 * mc.nummpc, "cmpc");
    MatI imass(&ia[t.imass], imass_width, runctl.numms, "imass");
    VecR amass(&a[t.amass], runctl.numms, "amass");

    // 1. Start: integration tables, status, damping coefficients, ndv1.
    gausin(rules.xg4, rules.yg4, rules.zgp, rules.wgp, rules.ngp);
    gauss();
    ierr = 0;
    const double alpha = in.ralpha;   // the "damp" card's constants act on the damping phase
    const double beta = in.rbeta;
    dzero(ndv1, 6 * numnp);

    // 2. Element states.
    if (!element_states(t, in, rules.ngp, lout, ierr)) return;

    // 3. Equation numbers and skyline layout.
    dzero(ndv3, 6 * numnp);
    const ElementBlocks blocks = element_blocks(t, mc);
    const ElementData edata = element_data(t, mc, in.mxcels);
    const int32_t neqns = equation_layout(t, in, blocks, edata, lout);

    // 4. wkpar3 and its storage check (real area only).
    wkpar3(t, mc, nroot, neqns);
    stchk(t.nreq3, 0, static_cast<int64_t>(lena) - t.r2, 0, ierr);
    if (ierr != 0) {
        early_end();
        return;
    }
    const int32_t nwktl = in.nwktl, nwm = in.nwm;
    const EigenViews v = eigen_views(t, nwktl, nwm, numnp, neqns, nroot, nc);
    const VecI nidv(nid.data(), 6 * numnp, "nid");   // nid as one list of 6 numnp words

    // 5. Mass.
    dzero(v.smass, nwm);
    const ConcentratedMasses cmass{imass, amass};
    const NodeConstraints ncon{nidv, mstnod, cmpc, numnp, mc.nummpc, neqns};
    glmass(v.smass, maxm, blocks, edata, cmass, ncon, xyz, in.gacc);
    if (!skyline_finite(v.smass, maxm, neqns, "mass matrix", lout, ierr)) {
        early_end();
        return;
    }

    // 6. Stiffness.
    const LineCounts lc = line_counts(mc, in, nwktl, neqns);
    const ShellCounts sc = shell_counts(mc, nwktl, neqns);
    const int32_t iiter = 1;
    if (!stiffness(t, lc, sc, rules, v.stf, in.kanal, iiter, ierr)) return;
    if (!skyline_finite(v.stf, maxa, neqns, "stiffness matrix", lout, ierr)) {
        early_end();
        return;
    }

    // 7. Debug output of the stiffness.
    list_stiffness(v.stf, maxa, neqns, idb, lout);

    // 8. Eigen solution, the stiffness kept in "for50" meanwhile (its stored runs).
    //    A stop meanwhile (a write or read fault of the file) or storage the system refuses
    //    deletes "for50" on its way out.
    open_unit_checked(nf50, "for50", FileStatus::unknown, FileForm::unformatted);
    double toler = 0.0;
    int32_t nsch = 0;
    try {
        save_stiffness(nf50, v.stf, nwktl);
        sspace(v.stf, v.smass, maxa, maxm, v.ssvec, v.sseig, v.sstt, v.ssw6, v.ssar, v.ssbr, toler,
               v.ssred, v.ssd, v.sstol, neqns, nwktl, nwm, nroot, nc, nsch, ierr);
        if (ierr != 0 || !modes_finite(v.sseig, nroot, 1, "the eigenvalue", lout, ierr)) {
            early_end();
            return;
        }
        rewind_unit(nf50);
        restore_stiffness(nf50, v.stf, nwktl);
    } catch (...) {
        early_end();
        throw;
    }
    close_unit(nf50, false);

    // 9. Error norms, Sturm check, participation factors.
    eigerr(v.stf, v.smass, maxa, maxm, v.ssvec, v.sseig, v.sstt, v.ssw6, v.ssd, v.sstol, v.ssr1,
           v.ssr2, v.ssw, neqns, nwktl, nwm, nroot, toler, nc, nsch, lout, ierr);
    if (ierr != 0) {
        early_end();
        return;
    }
    prtpar(v.pfac, v.smass, v.ssvec, v.sseig, nid, maxm, nwm, neqns, numnp, nroot, nc, v.ssw6,
           v.sstt);
    if (!modes_finite(v.pfac, nroot, 6, "the participation factor", lout, ierr)) {
        early_end();
        return;
    }

    // 10. Damping matrix in the stiffness store, then modal damping.
    if (!damping(t, lc, sc, rules, v.stf, maxa, blocks, edata, cmass, ncon,
                 VecR(coor.data(), 3 * numnp, "coor"), in, iiter, alpha, beta, ierr))
        return;
    if (!skyline_finite(v.stf, maxa, neqns, "damping matrix", lout, ierr)) {
        early_end();
        return;
    }
    moddmp(v.dmod, nroot, v.stf, maxa, v.ssvec, v.sseig, neqns, nc, 6 * numnp, nwktl, v.ssw6);
    if (!modes_finite(v.dmod, nroot, 1, "the modal damping", lout, ierr)) {
        early_end();
        return;
    }

    // 11. Results: total mass, mode shapes at the nodes, listing and result file.
    const std::string fres = trimr(in.fdeck) + ".md";
    int32_t kresbf = 0;
    open_unit_checked(nres, fres, FileStatus::unknown, FileForm::unformatted, 40952);
    totmas(totm, v.smass, nidv, maxm, nwm, numnp, neqns);
    exndis(v.phi6, v.ssvec, coor, mstnod, nid, numnp, neqns, nroot, cmpc, mc.nummpc);
    VecI resbuf = result_buffer();
    prtmod(v.sseig, nc, nroot, numnp, 6, v.phi6, v.pfac, v.dmod, totm, lout, idnp, newnod, nres,
           kresbf, lresbf_words, resbuf);
    wrfill(nres, kresbf, lresbf_words, resbuf);

    // 12. End.
    close_unit(nf50, false);
}

}  // namespace vyx
