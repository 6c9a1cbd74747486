// deck_model.cpp: DeckModel.
#include "intforce/deck_model.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "common/commons.hpp"
#include "driver/mdrive.hpp"
#include "driver/partitions.hpp"
#include "driver/stinit.hpp"
#include "elements/fiber/three_node.hpp"
#include "input/counting_pass.hpp"
#include "input/input_pass.hpp"
#include "tables/input_tables.hpp"
#include "io/record_io.hpp"
#include "model/line_axes.hpp"
#include "model/renum.hpp"
#include "model/secdat.hpp"
#include "numerics/gauss_tables.hpp"
#include "numerics/vectors.hpp"
#include "solver/eigen/eigen.hpp"
#include "solver/equations/equations.hpp"
#include "solver/modal/modal.hpp"
#include "tables/element_blocks.hpp"
#include "tables/workarea.hpp"

namespace vyx::test {

// Each set-up step stores its error code in ierr_, and the first nonzero code ends the chain. The
// work is done inside dir_, which becomes the current directory until the destructor restores
// old_.
DeckModel::DeckModel(const std::string& deck)
{
    // Saved so that the destructor can return to it. Every file name used below is relative, so it
    // resolves inside dir_.
    old_ = std::filesystem::current_path().string();
    std::filesystem::current_path(dir_.path());
    write_file("m.ind", deck);
    reset_commons();
    Modcnt& mc = modcnt;
    // Listing output goes to unit 29, which is opened on m.lst; listing() reads that file back.
    runctl.lout = 29;
    open_unit_checked(1, "m.ind", FileStatus::old_file);
    open_unit_checked(29, "m.lst", FileStatus::unknown);
    // The scratch unit 20 is handed to contrl and then read by rdinp, so it must stay open across
    // both calls.
    open_unit_checked(20, "", FileStatus::scratch);
    VecR av(&a[1], static_cast<int32_t>(lena), "a");
    VecI iav(&ia[1], static_cast<int32_t>(lenia), "ia");
    const int32_t lenia32 = static_cast<int32_t>(lenia), lena32 = static_cast<int32_t>(lena);
    int32_t mxcels = 0;
    RenumCounts rc;
    // The do-while(false) lets each failing step break straight to close_unit(29), so the listing
    // unit is closed whichever step stops the chain.
    do {
        // Counting pass, first partition, input pass.
        contrl(mc, mxcels, runctl.numms, runctl.nroot, 1, 20, ierr_);
        // The deck unit is closed before ierr_ is checked, so it is closed even when the counting
        // pass fails.
        close_unit(1);
        if (ierr_ != 0) break;
        // wkpar1 lays out t_ from the counting-pass counts. input_tables reads that layout, so
        // this call must come first.
        wkpar1(t_, mc, runctl.numms, mxcels);
        {
            const InputTables it = input_tables(t_, av, iav, mc, runctl.numms);
            const InputWidths w = input_widths(mc);
            InputCounts cnt;
            // These rdinp outputs are locals and are dropped at the end of the block. Only the
            // titcom fields and the work areas carry the input forward.
            double ralpha = 0.0, rbeta = 0.0, gacc = 9.8;
            int32_t kanal = 0, initfl = 0;
            rdinp(titcom.title, it, titcom.isets, w, ralpha, rbeta, gacc, kanal, initfl,
                  titcom.finit, titcom.fsave, titcom.lcase, titcom.nstep, 20, cnt, ierr_);
        }
        close_unit(20, false);
        if (ierr_ != 0) break;
        // Renumbering and sections, as the run does them.
        renumber_and_sections(av, iav, lena32, lenia32, t_, mxcels, rc, ierr_);
        if (ierr_ != 0) break;
        // The second partition needs the renumbering counts in rc, so it can only follow
        // renumber_and_sections.
        wkpar2(t_, mc, runctl.nroot, rc.nwktl, rc.numcel, rc.numns, rc.numgap, rc.numrod, rc.numtrs);

        // Element states and axes, equation numbers, skyline layout.
        gauss();
        const int32_t numnp = mc.numnp, numel = mc.numel, numqb = mc.numqb;
        stinit(t_, mc, rc.numcel, rc.numns, rc.numgap, rc.numrod, rc.numtrs);
        MatR coor(&a[t_.coor], 3, numnp, "coor");
        setcos(MatR(&a[t_.els6a], 6, numel, "els6a"), MatR(&a[t_.els6b], 6, numel, "els6b"), coor,
               MatR(&a[t_.vvec], 3, mc.nptab, "vvec"), MatI(&ia[t_.ielpr], 2, numel, "ielpr"),
               MatI(&ia[t_.ielnd], 2, numel, "ielnd"), numnp, numel, mc.nptab,
               VecI(&ia[t_.idel], mc.numel + mc.numqb + mc.numels, "idel"), ierr_);
        if (ierr_ != 0) break;
        // Shell normals are computed only when shells exist, and 3-node directive vectors only
        // when numqb > 0. A model without either skips that step.
        if (mc.numels > 0) {
            shnorm(MatR(&a[t_.xyz], 3, numnp, "xyz"), MatR(&a[t_.rpr], mc.nrpw, mc.nptab, "rpr"),
                   MatI(&ia[t_.ishpr], 2, mc.numels, "ishpr"), MatI(&ia[t_.ishnd], 4, mc.numels, "ishnd"),
                   MatR(&a[t_.shs12], 12, mc.numels, "shs12"), MatR(&a[t_.shs4], 4, mc.numels, "shs4"),
                   VecI(&ia[t_.idsh], mc.numels, "idsh"), mc.numels, ierr_);
            if (ierr_ != 0) break;
        }
        if (numqb > 0) {
            dirvec(MatR(&a[t_.qbs9a], 9, numqb, "qbs9a"), MatR(&a[t_.qbs9b], 9, numqb, "qbs9b"),
                   coor, MatR(&a[t_.vvec], 3, mc.nptab, "vvec"),
                   MatI(&ia[t_.ielpr + 2 * numel], 2, numqb, "iqbpr"),
                   MatI(&ia[t_.iqbnd], 3, numqb, "iqbnd"), numnp, numqb, mc.nptab, 3,
                   VecI(&ia[t_.idqb], numqb, "idqb"), ierr_);
            if (ierr_ != 0) break;
        }
        // The nodal vector the stiffness phase reads as the increment is cleared, as the
        // analysis driver does (an earlier model of the process may have left values there).
        dzero(VecR(&a[t_.ndv3], 6 * numnp, "ndv3"), 6 * numnp);
        // These views cover six entries per node. maxa has 6 numnp + 1 entries, enough for its
        // neqns_ + 1 addresses as long as neqns_ does not exceed 6 numnp.
        VecI nid(&ia[t_.nid], 6 * numnp, "nid");
        VecI mht(&ia[t_.mht], 6 * numnp, "mht");
        VecI maxa(&ia[t_.maxa], 6 * numnp + 1, "maxa");
        VecI mstnod(&ia[t_.mstnod], numnp, "mstnod");
        VecI impc(&ia[t_.impc], 3 * mc.nummpc, "impc");
        VecR cmpc(&a[t_.cmpc], 36 * mc.nummpc, "cmpc");
        const ElementBlocks blocks = element_blocks(t_, mc);
        const ElementData edata = element_data(t_, mc, mxcels);
        // Order matters here: freedf marks the active dofs, idtabl applies supports, constraints
        // and masters, ifpre numbers the equations into neqns_, setleq derives column heights, and
        // skyadr turns those heights into the maxa addresses.
        freedf(nid, numnp, blocks, edata.ipr, VecI(&ia[t_.indeq], 3 * mc.numndeq, "indeq"), mc.numndeq);
        idtabl(nid, numnp, mc.numspc, mc.nummpc, mc.numndeq, titcom.isets.view("isets"),
               VecI(&ia[t_.ispc], 2 * mc.numspc, "ispc"), impc,
               VecI(&ia[t_.indeq], 3 * mc.numndeq, "indeq"), mstnod);
        ifpre(neqns_, nid, numnp, VecI(&ia[t_.idnp], numnp, "idnp"));
        setleq(mht, neqns_, numnp, blocks, nid, mstnod, impc, cmpc, mc.nummpc);
        skyadr(maxa, mht, neqns_, rc.nwktl);
        setjsf(blocks, mstnod, nid, numnp, mc.nummpc);

        // Stiffness phases of the line and 3-node elements (the store may run past its
        // reservation into smass, which no step here uses).
        lc_.nwktl = rc.nwktl; lc_.numnp = numnp; lc_.numel = numel; lc_.numcel = rc.numcel;
        lc_.nptab = mc.nptab; lc_.nmtab = mc.nmtab; lc_.numsec = mc.numsec; lc_.nipw = mc.nipw;
        lc_.nmatw = mc.nmatw; lc_.nrpw = mc.nrpw; lc_.neqns = neqns_; lc_.numns = rc.numns;
        lc_.nummpc = mc.nummpc; lc_.numgap = rc.numgap; lc_.numrod = rc.numrod;
        lc_.numtrs = rc.numtrs; lc_.nsppt = mc.nsppt; lc_.mxcels = mxcels; lc_.numqb = numqb;
        // The stiffness phases add into stf, so all rc.nwktl entries are cleared first.
        dzero(VecR(&a[t_.stf], rc.nwktl, "stf"), rc.nwktl);
        // Each later phase runs only while ierr_ is still 0, so the first failing phase stops the
        // assembly.
        if (numel > 0) stifbm(t_, lc_, 0, 1, ierr_);
        if (ierr_ == 0 && numqb > 0) stifqb(t_, lc_, 0, 1, ierr_);
        sc_.nwktl = rc.nwktl; sc_.neqns = neqns_; sc_.numnp = numnp; sc_.numel = numel;
        sc_.numqb = numqb; sc_.numels = mc.numels; sc_.nptab = mc.nptab; sc_.nmtab = mc.nmtab;
        sc_.nipw = mc.nipw; sc_.nmatw = mc.nmatw; sc_.nrpw = mc.nrpw; sc_.nipmx = mc.nipmx;
        sc_.nlay1 = mc.nlay1; sc_.nummpc = mc.nummpc;
        // gausin fills xg4_, yg4_, zgp_, wgp_ and ngp_ through the views held in rules_. stifsh
        // reads them, so this call must come first.
        gausin(rules_.xg4, rules_.yg4, rules_.zgp, rules_.wgp, rules_.ngp);
        // Clearing ndv1 and ndv3 gives the shells a zero start displacement and a zero increment.
        dzero(VecR(&a[t_.ndv1], 6 * numnp, "ndv1"), 6 * numnp);
        dzero(VecR(&a[t_.ndv3], 6 * numnp, "ndv3"), 6 * numnp);
        if (ierr_ == 0 && mc.numels > 0) stifsh(t_, sc_, rules_, 0, 1, 1, ierr_);
    } while (false);
    close_unit(29);
}

// Units are closed while the current directory is still dir_. Only after that is the directory
// switched back.
DeckModel::~DeckModel()
{
    close_all_units();
    std::filesystem::current_path(old_);
}

// This reads m.lst, which the constructor closed on every path.
std::string DeckModel::listing() const { return read_file(dir_.file("m.lst")); }

// x is copied into xs because MatR takes a non-const pointer. cmpc is given at least 36 entries so
// that its view is not empty when nummpc is 0.
std::vector<double> DeckModel::expand(const std::vector<double>& x) const
{
    // The program's own expansion of an equation vector to six values per node (exndis):
    // the harness then also checks that it moves the slaves as the assembly does.
    const int32_t numnp = lc_.numnp;
    std::vector<double> phi(6 * numnp), xs(x);
    exndis(VecR(phi.data(), 6 * numnp, "du"), MatR(xs.data(), neqns_, 1, "x"),
           MatR(&a[t_.coor], 3, numnp, "coor"), VecI(&ia[t_.mstnod], numnp, "mstnod"),
           MatI(&ia[t_.nid], 6, numnp, "nid"), numnp, neqns_, 1,
           VecR(&a[t_.cmpc], 36 * std::max(lc_.nummpc, 1), "cmpc"), lc_.nummpc);
    return phi;
}

// x is taken by value so that a non-const view can be made of it.
std::vector<double> DeckModel::stiffness_times(std::vector<double> x) const
{
    std::vector<double> y(neqns_);
    // The last maxa address minus one is the number of stored skyline terms. For example, six
    // diagonal-only equations have maxa = (1..7), so nwk = 7 - 1 = 6.
    const int32_t nwk = ia[t_.maxa + neqns_] - 1;
    skyline_product(VecR(y.data(), neqns_, "y"), VecR(&a[t_.stf], nwk, "stf"),
                    VecR(x.data(), neqns_, "x"), VecI(&ia[t_.maxa], neqns_ + 1, "maxa"), neqns_);
    return y;
}

}  // namespace vyx::test
