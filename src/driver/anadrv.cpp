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
#include "tables/workarea.hpp"
#include "elements/fiber/three_node.hpp"
#include "elements/line/line_phases.hpp"
#include "elements/shell/shell_phases.hpp"
#include "io/record_io.hpp"
#include "files/checkpoint_file.hpp"
#include "files/result_file.hpp"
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

}  // namespace

void anadrv(Tables& t, AnaInput& in, int32_t& ierr)
{
    const Modcnt& mc = modcnt;
    const int32_t lout = runctl.lout;
    const int32_t idb = runctl.idebug(1);
    const int32_t nroot = runctl.nroot;
    const int32_t numnp = mc.numnp, numel = mc.numel, numqb = mc.numqb, numels = mc.numels;
    const int32_t nelall = numel + numqb + numels;
    const int32_t nc = std::min(2 * nroot, nroot + 8);   // iteration vectors

    // Shell integration tables, the total-mass vector and the result-file buffer.
    static double xg4b[4], yg4b[4], zgpb[121], wgpb[121], totmb[6];
    static int32_t ngpb[11];
    VecR totm(totmb, 6, "totm");

    // Tables of wkpar1 and wkpar2 (their lengths fixed by the counts).
    VecR ndv1(&a[t.ndv1], 6 * numnp, "ndv1");
    VecR ndv3(&a[t.ndv3], 6 * numnp, "ndv3");
    MatR els6a(&a[t.els6a], 6, numel, "els6a");
    MatR els6b(&a[t.els6b], 6, numel, "els6b");
    MatR coor(&a[t.coor], 3, numnp, "coor");
    MatR vvec(&a[t.vvec], 3, mc.nptab, "vvec");
    MatI ielpr(&ia[t.ielpr], 2, numel, "ielpr");
    MatI ielnd(&ia[t.ielnd], 2, numel, "ielnd");
    VecI idel(&ia[t.idel], nelall, "idel");
    VecI idnp(&ia[t.idnp], numnp, "idnp");
    VecI newnod(&ia[t.newnod], numnp, "newnod");
    VecI nidv(&ia[t.nid], 6 * numnp, "nid");
    MatI nid(&ia[t.nid], 6, numnp, "nid");
    VecI mht(&ia[t.mht], 6 * numnp, "mht");
    VecI maxa(&ia[t.maxa], 6 * numnp + 1, "maxa");
    VecI maxm(&ia[t.maxm], 6 * numnp + 1, "maxm");
    VecI ielndv(&ia[t.ielnd], 2 * numel, "ielnd");
    VecI iqbnd(&ia[t.iqbnd], 3 * numqb, "iqbnd");
    VecI ishnd(&ia[t.ishnd], 5 * numels, "ishnd");
    VecI ielprv(&ia[t.ielpr], 2 * nelall, "ielpr");
    VecI ipr(&ia[t.ipr], mc.nipw * mc.nptab, "ipr");
    VecI indeq(&ia[t.indeq], 3 * mc.numndeq, "indeq");
    VecI ispc(&ia[t.ispc], 2 * mc.numspc, "ispc");
    VecI impc(&ia[t.impc], 3 * mc.nummpc, "impc");
    VecI mstnod(&ia[t.mstnod], numnp, "mstnod");
    VecI leqns(&ia[t.leqns], 12 * numel, "leqns");
    VecI leqqb(&ia[t.leqqb], 18 * numqb, "leqqb");
    VecI jsinf(&ia[t.jsinf], nelall, "jsinf");
    VecR cmpc(&a[t.cmpc], 36 * mc.nummpc, "cmpc");
    VecR xyz(&a[t.xyz], 3 * numnp, "xyz");
    VecR coorv(&a[t.coor], 3 * numnp, "coor");
    VecR rmat(&a[t.rmat], mc.nmatw * mc.nmtab, "rmat");
    VecR rpr(&a[t.rpr], mc.nrpw * mc.nptab, "rpr");
    VecR prval(&a[t.prval], mc.nptab, "prval");
    VecI isec(&ia[t.isec], 4 * mc.numsec, "isec");
    VecR amass(&a[t.amass], runctl.numms, "amass");
    VecI imass(&ia[t.imass], 2 * runctl.numms, "imass");
    VecR els6av(&a[t.els6a], 6 * numel, "els6a");
    VecR els6bv(&a[t.els6b], 6 * numel, "els6b");
    VecR qbs9a(&a[t.qbs9a], 9 * numqb, "qbs9a");
    VecR qbs9b(&a[t.qbs9b], 9 * numqb, "qbs9b");
    VecR cell(&a[t.cell], 6 * in.mxcels, "cell");
    VecR shs4(&a[t.shs4], 4 * numels, "shs4");
    VecR shs12(&a[t.shs12], 12 * numels, "shs12");
    VecR pfac(&a[t.pfac], 6 * nroot, "pfac");
    VecR dmod(&a[t.dmod], nroot, "dmod");

    // 1. Start: integration tables, status, damping coefficients, ndv1.
    gausin(VecR(xg4b, 4, "xg4"), VecR(yg4b, 4, "yg4"), MatR(zgpb, 11, 11, "zgp"),
           MatR(wgpb, 11, 11, "wgp"), VecI(ngpb, 11, "ngp"));
    gauss();
    ierr = 0;
    const double alpha = in.ralpha;   // the "damp" card's constants act on the damping phase
    const double beta = in.rbeta;
    dzero(ndv1, 6 * numnp);

    // 2. Element states.
    if (in.initfl != 0) {
        write_fmt(lout, "(/,a,a)", " init file=", in.finit);
        ierr = open_unit(nckp, trimr(in.finit), FileStatus::old_file, FileForm::unformatted);
        if (ierr != 0) {
            write_fmt(lout, "(a,i3)", "*error  => file not found  **");
            write_fmt(lout, "(a,a)", "file name=", in.finit);
            early_end();
            return;
        }
        // The state tables from the file in place of stinit and the geometry routines.
        const CkpCounts ck{numnp, numel, numqb, numels, mc.numspc, in.numcel, in.numgap,
                           in.numns, in.numrod, in.nrlink, mc.numndeq, in.numtrs, mc.nipmx};
        int32_t khead[2];
        rdckpt(t, ck, VecI(khead, 2, "khead"), nckp, lout, ierr);
        close_unit(nckp);
        if (ierr != 0) {
            early_end();
            return;
        }
    } else {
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
                return;
            }
        }
        if (numels > 0) {
            // A shell without corner normals (zero edge, parallel edges) ends the analysis.
            shnorm(MatR(&a[t.xyz], 3, numnp, "xyz"), MatR(&a[t.rpr], mc.nrpw, mc.nptab, "rpr"),
                   MatI(&ia[t.ishpr], 2, numels, "ishpr"), MatI(&ia[t.ishnd], 4, numels, "ishnd"),
                   MatR(&a[t.shs12], 12, numels, "shs12"), MatR(&a[t.shs4], 4, numels, "shs4"),
                   VecI(&ia[t.idsh], numels, "idsh"), numels, ierr);
            if (ierr != 0) {
                early_end();
                return;
            }
        }
    }

    // 3. Equation numbers and skyline layout.
    dzero(ndv3, 6 * numnp);
    int32_t neqns = 0;
    const ElementBlocks blocks = element_blocks(t, mc);
    const ElementData edata = element_data(t, mc, in.mxcels);
    freedf(nidv, numnp, blocks, edata.ipr, indeq, mc.numndeq);
    idtabl(nidv, numnp, mc.numspc, mc.nummpc, mc.numndeq, titcom.isets.view("isets"), ispc, impc,
           indeq, mstnod);
    ifpre(neqns, nidv, numnp, idnp);
    setleq(mht, neqns, numnp, blocks, nidv, mstnod, impc, cmpc, mc.nummpc);
    const int32_t nwkres = in.nwktl, nwmres = in.nwm;   // the reservations of wkpar2
    skyadr(maxa, mht, neqns, in.nwktl);
    write_fmt(lout, "(/,tr5,'no. of eqations(neqns)=',i10)", neqns);
    colhts(mht, neqns, numnp, blocks, nidv, mstnod, impc, cmpc, mc.nummpc);
    skyadr(maxm, mht, neqns, in.nwm);
    setjsf(blocks, mstnod, nidv, numnp, mc.nummpc);
    // True sizes above the reservations: smass behind the true stf, wkpar3 behind smass.
    if (in.nwktl > nwkres || in.nwm > nwmres) {
        t.smass = t.stf + in.nwktl;
        t.r2 = t.smass + in.nwm;
    }

    // 4. wkpar3 and its storage check (real area only).
    wkpar3(t, mc, nroot, neqns);
    stchk(t.nreq3, 0, static_cast<int64_t>(lena) - t.r2, 0, ierr);
    if (ierr != 0) {
        early_end();
        return;
    }
    const int32_t nwktl = in.nwktl, nwm = in.nwm;
    VecR stf(&a[t.stf], nwktl, "stf");
    VecR smass(&a[t.smass], nwm, "smass");
    VecR ssw6(&a[t.ssw6], 6 * numnp, "ssw6");
    VecR ssd(&a[t.ssd], nc, "ssd");
    MatR ssvec(&a[t.ssvec], neqns, nc, "ssvec");
    VecR sstt(&a[t.sstt], neqns, "sstt");
    VecR ssar(&a[t.ssar], nc * (nc + 1) / 2, "ssar");
    VecR ssbr(&a[t.ssbr], nc * (nc + 1) / 2, "ssbr");
    VecR sseig(&a[t.sseig], nc, "sseig");
    VecR sstol(&a[t.sstol], nc, "sstol");
    MatR ssred(&a[t.ssred], nc, nc, "ssred");
    VecR ssr1(&a[t.ssr1], nc, "ssr1");
    VecR ssr2(&a[t.ssr2], nc, "ssr2");
    VecR ssw(&a[t.ssw], nc, "ssw");
    VecR phi6(&a[t.phi6], 6 * numnp * nroot, "phi6");

    // 5. Mass.
    dzero(smass, nwm);
    const ConcentratedMasses cmass{MatI(imass.data(), imass_width, runctl.numms, "imass"), amass};
    const NodeConstraints ncon{nidv, mstnod, cmpc, numnp, mc.nummpc, neqns};
    glmass(smass, maxm, blocks, edata, cmass, ncon, xyz, in.gacc);
    if (!skyline_finite(smass, maxm, neqns, "mass matrix", lout, ierr)) {
        early_end();
        return;
    }

    // 6. Stiffness.
    LineCounts lc;
    lc.nwktl = nwktl; lc.numnp = numnp; lc.numel = numel; lc.numcel = in.numcel;
    lc.nptab = mc.nptab; lc.nmtab = mc.nmtab; lc.numsec = mc.numsec; lc.nipw = mc.nipw;
    lc.nmatw = mc.nmatw; lc.nrpw = mc.nrpw; lc.neqns = neqns; lc.numns = in.numns;
    lc.nummpc = mc.nummpc; lc.numgap = in.numgap; lc.numrod = in.numrod;
    lc.numtrs = in.numtrs; lc.nsppt = mc.nsppt; lc.mxcels = in.mxcels; lc.numqb = numqb;
    const int32_t iiter = 1;
    dzero(stf, nwktl);
    if (numel > 0) {
        stifbm(t, lc, in.kanal, iiter, ierr);
        if (ierr != 0) {
            early_end();
            return;
        }
    }
    if (numqb > 0) {
        stifqb(t, lc, in.kanal, iiter, ierr);
        if (ierr != 0) {
            early_end();
            return;
        }
    }
    ShellCounts sc;
    sc.nwktl = nwktl; sc.neqns = neqns; sc.numnp = numnp; sc.numel = numel;
    sc.numqb = numqb; sc.numels = numels; sc.nptab = mc.nptab; sc.nmtab = mc.nmtab;
    sc.nipw = mc.nipw; sc.nmatw = mc.nmatw; sc.nrpw = mc.nrpw; sc.nipmx = mc.nipmx;
    sc.nlay1 = mc.nlay1; sc.nummpc = mc.nummpc;
    ShellRules rules{VecR(xg4b, 4, "xg4"), VecR(yg4b, 4, "yg4"), MatR(zgpb, 11, 11, "zgp"),
                     MatR(wgpb, 11, 11, "wgp"), VecI(ngpb, 11, "ngp")};
    if (numels > 0) {
        // A shell matrix with a non-finite term is reported and ends the analysis.
        stifsh(t, sc, rules, in.kanal, 1, 1, ierr);
        if (ierr != 0) {
            early_end();
            return;
        }
    }
    if (!skyline_finite(stf, maxa, neqns, "stiffness matrix", lout, ierr)) {
        early_end();
        return;
    }

    // 7. Debug output of the stiffness.
    if (idb > 0) {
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

    // 8. Eigen solution, the stiffness kept in "for50" meanwhile.
    open_unit_checked(nf50, "for50", FileStatus::unknown, FileForm::unformatted);
    write_record(nf50, stf.data(), nwktl * static_cast<int32_t>(sizeof(double)));
    double toler = 0.0;
    int32_t nsch = 0;
    sspace(stf, smass, maxa, maxm, ssvec, sseig, sstt, ssw6, ssar, ssbr, toler, ssred, ssd,
           sstol, neqns, nwktl, nwm, nroot, nc, nsch, ierr);
    if (ierr != 0 || !modes_finite(sseig, nroot, 1, "the eigenvalue", lout, ierr)) {
        early_end();
        return;
    }
    rewind_unit(nf50);
    read_record(nf50, stf.data(), nwktl * static_cast<int32_t>(sizeof(double)));
    close_unit(nf50, false);

    // 9. Error norms, Sturm check, participation factors.
    eigerr(stf, smass, maxa, maxm, ssvec, sseig, sstt, ssw6, ssd, sstol, ssr1, ssr2, ssw, neqns,
           nwktl, nwm, nroot, toler, nc, nsch, lout, ierr);
    if (ierr != 0) {
        early_end();
        return;
    }
    prtpar(pfac, smass, ssvec, sseig, nid, maxm, nwm, neqns, numnp, nroot, nc, ssw6, sstt);
    if (!modes_finite(pfac, nroot, 6, "the participation factor", lout, ierr)) {
        early_end();
        return;
    }

    // 10. Damping matrix in the stiffness store, then modal damping.
    dzero(stf, nwktl);
    if (numel > 0) {
        gcbm(t, lc, in.kanal, iiter, beta, ierr);
        if (ierr != 0) return;   // a singular fiber element: no result file
    }
    if (numqb > 0) {
        dampqb(t, lc, in.kanal, beta, ierr);
        if (ierr != 0) return;   // no result file after a failed element
    }
    // The shells' damping takes the run's analysis kind, as their stiffness does.
    if (numels > 0) {
        dampsh(t, sc, rules, in.kanal, 1, 1, beta, ierr);
        if (ierr != 0) {
            early_end();
            return;
        }
    }
    gldamp(stf, maxa, blocks, edata, cmass, ncon, coorv, in.gacc, alpha);
    if (!skyline_finite(stf, maxa, neqns, "damping matrix", lout, ierr)) {
        early_end();
        return;
    }
    moddmp(dmod, nroot, stf, maxa, ssvec, sseig, neqns, nc, 6 * numnp, nwktl, ssw6);
    if (!modes_finite(dmod, nroot, 1, "the modal damping", lout, ierr)) {
        early_end();
        return;
    }

    // 11. Results: total mass, mode shapes at the nodes, listing and result file.
    const std::string fres = trimr(in.fdeck) + ".md";
    int32_t kresbf = 0;
    open_unit_checked(nres, fres, FileStatus::unknown, FileForm::unformatted, 40952);
    totmas(totm, smass, nidv, maxm, nwm, numnp, neqns);
    exndis(phi6, ssvec, coor, mstnod, nid, numnp, neqns, nroot, cmpc, mc.nummpc);
    VecI resbuf = result_buffer();
    prtmod(sseig, nc, nroot, numnp, 6, phi6, pfac, dmod, totm, lout, idnp, newnod, nres, kresbf,
           lresbf_words, resbuf);
    wrfill(nres, kresbf, lresbf_words, resbuf);

    // 12. End.
    close_unit(nf50, false);
}

}  // namespace vyx
