// shell_pass.cpp: iforsh, asmtri: the internal-force pass of the shells and prescribed
// values on a block of packed shell matrices.
#include <algorithm>

#include "common/commons.hpp"
#include "common/shell_blocks.hpp"
#include "common/table_layouts.hpp"
#include "elements/shell/shell_phases.hpp"
#include "elements/shell_block/block_shell.hpp"
#include "elements/shell_layered/layered_shell.hpp"
#include "intforce/intforce.hpp"
#include "io/record_io.hpp"
#include "numerics/vectors.hpp"
#include "tables/workarea.hpp"

namespace vyx {

namespace {

constexpr int32_t nak = 300;   // packed terms per slot (24 x 24)

// Column of the force work area of array k (1..24) of the element routines: arrays 1..12
// are the translations of corners 1..4 (x, y, z each), 13..24 their rotations; the work
// area holds each slot's forces node by node, six per node.
constexpr int32_t force_column(int32_t k)
{
    return k <= 12 ? 6 * ((k - 1) / 3) + (k - 1) % 3 + 1 : 6 * ((k - 13) / 3) + (k - 13) % 3 + 4;
}

// Static storage of the pass (cleared per block).
struct ShellPassWork {
    double fwork[nbdim * 24];    // fwork(s, j): force j of slot s (slot index fastest)
    double ak[nak * nbdim];      // packed-matrix area of the element routines
    SlotSet<24> fshl;            // forces of the type-20 routine (arrays as above)
    ShForces fe;                 // forces of the block-shell routine (arrays as above)
    int32_t nodes[4];            // corner nodes of the current slot
    int32_t loc[24];             // its location vector
    double vec[24];              // its forces
    double eqval[max_assembly];  // assembly list of the constraint step
    int32_t eqloc[max_assembly];
};
ShellPassWork spw;
const bool spw_reset = register_reset([] { zero_fill(spw); });

}  // namespace

void iforsh(VecR fint, const Tables& t, const ShellCounts& c, const ShellRules& g, MatR xyz,
            MatR u0, MatR du, int32_t nfint, int32_t kanal, int32_t iupd, int32_t kpltan)
{
    const int32_t lout = runctl.lout;
    const int32_t idb = runctl.idebug(1);
    const int32_t numnp = c.numnp, numels = c.numels;
    MatI nid(&ia[t.nid], 6, numnp, "nid");
    // Shell tables: directors, thicknesses, layer histories; property and material records.
    // Named views (not a structured binding: the run lambdas below capture them).
    const ShellViews sv = shell_views(t, c);
    const MatR &shs12 = sv.shs12, &shs4 = sv.shs4, &shhis1 = sv.shhis1, &shhis2 = sv.shhis2,
               &shhis3 = sv.shhis3, &rmat = sv.rmat, &rpr = sv.rpr;
    const MatI& ipr = sv.ipr;
    const VecI& mtype = sv.mtype;
    VecI mstnod(&ia[t.mstnod], numnp, "mstnod");
    VecR cmpc(&a[t.cmpc], 36 * c.nummpc, "cmpc");
    MatR fwork(spw.fwork, nbdim, 24, "fwork");
    MatR ak(spw.ak, nak, nbdim, "ak");
    VecR akv(spw.ak, nak * nbdim, "ak");
    VecI nodes(spw.nodes, 4, "nodes");
    VecI loc(spw.loc, 24, "loc");
    VecR vec(spw.vec, 24, "vec");
    VecR eqval(spw.eqval, max_assembly, "eqval");
    VecI eqloc(spw.eqloc, max_assembly, "eqloc");

    // 1. Entry line.
    if (idb > 0) write_list(lout, " into iforsh");
    // 2. Blocks of up to 16 shells.
    const int32_t nblk = numels >= 1 ? (numels - 1) / nbdim + 1 : 0;
    for (int32_t b = 1; b <= nblk; ++b) {
        const int32_t ioff = nbdim * (b - 1);
        const int32_t nslot = std::min(nbdim, numels - ioff);
        // 2.1 Cleared work areas.  2.2 Block lists.
        dzero(VecR(spw.fwork, nbdim * 24, "fwork"), nbdim * 24);
        dzero(akv, nak * nbdim);
        shell_block_gather(t, c, ioff, nslot);
        // 2.3 Runs of one property key, each to its element routine in phase 3.
        for_each_property_run(nslot, [&](int32_t first, int32_t last) {
            const int32_t q = shbnd.kprop(first);
            const int32_t m = ipr(ipr_mat, q);
            if (!(rmat(1, m) > 0.0)) {
                // No modulus: the run's histories are cleared and its forces stay zero.
                for (int32_t e = ioff + first; e <= ioff + last; ++e)
                    for (int32_t w = 1; w <= c.nipmx; ++w)
                        shhis1(w, e) = shhis2(w, e) = shhis3(w, e) = 0.0;
                return;
            }
            if (ipr(ipr_ptype, q) == pt_shell4) {
                for (int32_t k = 1; k <= 24; ++k)
                    for (int32_t s = first; s <= last; ++s) spw.fshl(k)(s) = 0.0;
                Shsubd20Args s20 = shsubd_run_args(t, c, g, xyz, u0, du, q, ioff, first, last);
                s20.iphase = 3;
                s20.kanal = kanal;
                s20.iupd = iupd;
                s20.kpltan = kpltan;
                s20.s = ak;
                s20.fshl = &spw.fshl;
                shsubd(s20);
                for (int32_t k = 1; k <= 24; ++k)
                    for (int32_t s = first; s <= last; ++s)
                        fwork(s, force_column(k)) = spw.fshl(k)(s);
                return;
            }
            // The block-shell routine forms no tangent in phase 3; kpltan only selects
            // which one it would be.
            shifor(ioff, first, last, akv, 3, 0, iupd, xyz, u0, du, shs12, shs4, shhis1, shhis2,
                   shhis3, rmat.col(m), mtype(m), rpr.col(q), ipr.col(q), g.zgp, g.wgp, g.ngp,
                   kpltan != 0 ? 0 : 1, spw.fe);
            for (int32_t k = 1; k <= 24; ++k)
                for (int32_t s = first; s <= last; ++s) fwork(s, force_column(k)) = spw.fe(k, s);
        });
        // 2.4 Each slot through the constraint step into fint.
        for (int32_t s = 1; s <= nslot; ++s) {
            const int32_t nnode = ipr(ipr_ptype, shbnd.kprop(s)) == pt_shell4 ? 4 : 3;
            shell_slot_dofs(s, nid, nodes, loc);
            for (int32_t j = 1; j <= 6 * nnode; ++j) vec(j) = fwork(s, j);
            int32_t neq = 0;
            cpedsp(eqval, eqloc, neq, shbnd.kjsf(s), loc, vec, nodes, mstnod, xyz, nnode, cmpc,
                   c.nummpc);
            add_forces(fint, eqloc, eqval, neq);
        }
    }
    // 3. The whole vector to the listing.
    if (idb > 0) {
        write_list(lout, "shell nordal internal force(eqfor )**");
        FmtList pairs;
        const int32_t n = std::min(nfint, fint.size());
        for (int32_t i = 1; i <= n; ++i) pairs.add(i).add(fint(i));
        write_fmt(lout, "(1(4(i8,'=>',1p,e12.4)))", pairs);
    }
}

void asmtri(MatR f, MatR ak, MatI dof, VecI cdof, VecR val, VecI cflag, int32_t ncon,
            int32_t first, int32_t last)
{
    // Position in f of element position i: translations of the four nodes, then rotations.
    static constexpr int32_t mapb[24] = {1, 2, 3, 13, 14, 15, 4, 5, 6, 16, 17, 18,
                                         7, 8, 9, 19, 20, 21, 10, 11, 12, 22, 23, 24};
    const Vec<const int32_t> map(mapb, 24, "map");
    // Entry (i, j), i <= j, of the upper triangle packed column by column.
    auto pos = [](int32_t i, int32_t j) { return j * (j - 1) / 2 + i; };
    for (int32_t s = first; s <= last; ++s)
        for (int32_t jc = 1; jc <= ncon; ++jc) {
            if (cflag(jc) < 0) continue;
            int32_t k = 0;
            for (int32_t i = 1; i <= 24 && k == 0; ++i)
                if (dof(i, s) == cdof(jc)) k = i;
            if (k == 0) continue;
            const double v = val(s);
            // Column k above the diagonal and row k right of it go to the right-hand side.
            for (int32_t i = 1; i <= k; ++i) {
                f(s, map(i)) += ak(pos(i, k), s) * v;
                ak(pos(i, k), s) = 0.0;
            }
            for (int32_t j = k + 1; j <= 24; ++j) {
                f(s, map(j)) += ak(pos(k, j), s) * v;
                ak(pos(k, j), s) = 0.0;
            }
            ak(pos(k, k), s) = 1.0;
            f(s, map(k)) = -v;
        }
}

}  // namespace vyx
