// shell_phases.cpp: stifsh, dampsh and shgath: the shell stiffness and damping phases.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/commons.hpp"
#include "common/shell_blocks.hpp"
#include "common/stop.hpp"
#include "elements/shell/shell_phases.hpp"
#include "elements/shell_block/block_shell.hpp"
#include "elements/shell_layered/layered_shell.hpp"
#include "io/record_io.hpp"
#include "numerics/vectors.hpp"
#include "solver/equations/equations.hpp"
#include "tables/workarea.hpp"

namespace vyx {

namespace {

constexpr int32_t ipr_mat = 1;     // property word 1: material index
constexpr int32_t ipr_ptype = 5;   // property word 5: type code
constexpr int32_t nak = 300;       // packed terms per slot (24 x 24)

// Work areas of one phase driver (each driver owns one set).
struct PhaseWork {
    double ak[nak * nbdim];   // packed element matrices of the block, slot after slot
    ShForces fe;              // internal forces of the element routines (not used here)
    double scaled[nak];       // scaled matrix of a slot (damping)
    double pkout[1176];       // constrained packed matrix, order up to 48
    int32_t locout[48];       // its location numbers
    int32_t loc[24];          // the slot's location vector
    int32_t nodes[4];         // the slot's node list
};
PhaseWork stif_work, damp_work;
SlotSet<24> fshl20;   // internal forces of the type-20 routine (not used in these phases)
const bool work_reset = register_reset([] {
    zero_fill(stif_work);
    zero_fill(damp_work);
    zero_fill(fshl20);
});

// The phase: damping = false assembles the stiffness, true the scaled damping.
void shell_phase(const Tables& t, const ShellCounts& c, const ShellRules& g, int32_t kanal,
                 int32_t iupd, int32_t itang, bool damping, double beta, PhaseWork& pw,
                 int32_t& ierr)
{
    const int32_t lout = runctl.lout;
    const int32_t idb = runctl.idebug(1);
    const int32_t numnp = c.numnp, numels = c.numels;
    VecR stf(&a[t.stf], c.nwktl, "stf");
    VecI maxa(&ia[t.maxa], c.neqns + 1, "maxa");
    MatR xyz(&a[damping ? t.coor : t.xyz], 3, numnp, damping ? "coor" : "xyz");
    VecI idsh(&ia[t.idsh], numels, "idsh");
    MatI nid(&ia[t.nid], 6, numnp, "nid");
    MatR ndv1(&a[t.ndv1], 6, numnp, "ndv1");
    MatR ndv3(&a[t.ndv3], 6, numnp, "ndv3");
    // Shell tables: directors, thicknesses, layer histories; property and material records.
    // Named views (not a structured binding: the run lambdas below capture them).
    const ShellViews sv = shell_views(t, c);
    const MatR &shs12 = sv.shs12, &shs4 = sv.shs4, &shhis1 = sv.shhis1, &shhis2 = sv.shhis2,
               &shhis3 = sv.shhis3, &rmat = sv.rmat, &rpr = sv.rpr;
    const MatI& ipr = sv.ipr;
    const VecI& mtype = sv.mtype;
    VecR prval(&a[t.prval], c.nptab, "prval");
    VecI mstnod(&ia[t.mstnod], numnp, "mstnod");
    VecR coorv(&a[damping ? t.coor : t.xyz], 3 * numnp, "coor");
    VecR cmpc(&a[t.cmpc], 36 * c.nummpc, "cmpc");
    MatR ak(pw.ak, nak, nbdim, "ak");   // ak(k, s): packed term k of slot s
    VecR akv(pw.ak, nak * nbdim, "ak");
    VecR scaled(pw.scaled, nak, "scaled");
    VecR pkout(pw.pkout, 1176, "pkout");
    VecI locout(pw.locout, 48, "locout");
    VecI loc(pw.loc, 24, "loc");
    VecI nodes(pw.nodes, 4, "nodes");

    // 1. Entry line; 2. tangent switch.
    if (idb > 0) write_list(lout, " into stifsh **");
    const int32_t ielas = itang == 1 ? 0 : 1;
    ierr = 0;
    // 3. Blocks of up to 16 shells.
    const int32_t nblk = (numels - 1) / nbdim + 1;
    for (int32_t b = 1; b <= nblk; ++b) {
        const int32_t ioff = nbdim * (b - 1);
        const int32_t nslots = std::min(nbdim, numels - ioff);
        for (int32_t k = 1; k <= 24 * nbdim; ++k) pw.fe.fe(k) = 0.0;
        dzero(akv, nak * nbdim);
        shell_block_gather(t, c, ioff, nslots);
        // Runs of one property, each to its element routine.
        for_each_property_run(nslots, [&](int32_t first, int32_t last) {
            const int32_t p = shbnd.kprop(first);
            const int32_t m = ipr(ipr_mat, p);
            if (!(rmat(1, m) > 0.0)) return;   // no modulus: zero matrices
            if (ipr(ipr_ptype, p) == 20) {
                // The layered four-node shell: its own element routine, the analysis kind
                // in both phases, the elastic layer tangents (kpltan 0).
                Shsubd20Args s20 = shsubd_run_args(t, c, g, xyz, ndv1, ndv3, p, ioff, first, last);
                s20.iphase = 2;
                s20.kanal = kanal;
                s20.iupd = iupd;
                s20.kpltan = 0;
                s20.s = ak;
                s20.fshl = &fshl20;
                shsubd(s20);
                return;
            }
            shifor(ioff, first, last, akv, 2, 0, iupd, xyz, ndv1, ndv3, shs12, shs4, shhis1,
                   shhis2, shhis3, rmat.col(m), mtype(m), rpr.col(p), ipr.col(p), g.zgp, g.wgp,
                   g.ngp, ielas, pw.fe);
        });
        // Assembly of every slot: finiteness, constraints, the store.
        for (int32_t s = 1; s <= nslots; ++s) {
            const int32_t p = shbnd.kprop(s);
            const int32_t ndof = ipr(ipr_ptype, p) == 20 ? 24 : 18;
            const int32_t nterm = ndof * (ndof + 1) / 2;
            shell_slot_dofs(s, nid, nodes, loc);
            VecR packed = ak.col(s);
            if (damping) {
                const double cp = prval(p);
                const double fac = cp > 0.0 ? beta + cp : beta;
                for (int32_t k = 1; k <= nak; ++k) scaled(k) = ak(k, s) * fac;
                packed = scaled;
            }
            bool finite = true;
            for (int32_t k = 1; k <= nterm; ++k)
                if (!std::isfinite(packed(k))) finite = false;
            if (!finite) {
                ++ierr;
                write_fmt(lout, "(' ** error shell element=',i8,"
                          "' element matrix not finite (degenerate geometry or material)')",
                          idsh(ioff + s));
                continue;
            }
            int32_t nout = 0;
            rigtrn(pkout, locout, nout, shbnd.kjsf(s), loc, packed, nodes, mstnod, coorv, ndof,
                   numnp, cmpc, c.nummpc);
            if (!damping && idb >= 2) {
                write_list(lout, "eid=", s, " iop=", ipr(ipr_ptype, p));
                int32_t pos = 1;
                for (int32_t i = 1; i <= nout; ++i) {
                    write_fmt(lout, "(a,' col=',i2)", " ak=>", i);
                    write_fmt(lout, "(i3,'=>',1(t6,1p,6e12.4))", pos, pkout.from(pos, nout - i + 1));
                    pos += nout - i + 1;
                }
                write_fmt(lout, "('dof=>',1(t6,12i8))", locout.from(1, nout));
            }
            addstf(stf, maxa, pkout, locout, c.nwktl, nout, c.neqns);
        }
    }
}

}  // namespace

void shgath(MatI ishnd, MatI ishpr, VecI jsinf, int32_t first, int32_t last)
{
    for (int32_t s = first; s <= last; ++s) {
        shbnd.kprop(s) = ishpr(1, s);
        shbnd.nb1(s) = ishnd(1, s);
        shbnd.nb2(s) = ishnd(2, s);
        shbnd.nb3(s) = ishnd(3, s);
        shbnd.nb4(s) = ishnd(4, s);
        shbnd.kjsf(s) = jsinf(s);
    }
}

void stifsh(const Tables& t, const ShellCounts& c, const ShellRules& g, int32_t kanal,
            int32_t iupd, int32_t itang, int32_t& ierr)
{
    shell_phase(t, c, g, kanal, iupd, itang, false, 0.0, stif_work, ierr);
}

void dampsh(const Tables& t, const ShellCounts& c, const ShellRules& g, int32_t kanal,
            int32_t iupd, int32_t itang, double beta, int32_t& ierr)
{
    shell_phase(t, c, g, kanal, iupd, itang, true, beta, damp_work, ierr);
}

}  // namespace vyx
