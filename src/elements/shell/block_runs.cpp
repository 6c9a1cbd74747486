// block_runs.cpp: shell_views, shell_block_gather, shell_slot_dofs, shsubd_run_args: the
// pieces of the walk over the shell blocks shared by the stiffness, damping and
// internal-force passes.
#include "common/commons.hpp"
#include "common/table_layouts.hpp"
#include "elements/shell/shell_phases.hpp"
#include "tables/workarea.hpp"

namespace vyx {

// Prepares one block of the shell walk from the global work arrays a and ia. shell_views wraps the
// shell state and property tables as sized views. shell_block_gather copies a block's property,
// corner and jsinf entries into the shared record shbnd through shgath. shell_slot_dofs and
// shsubd_run_args then read shbnd, so the gather must run first for each block: shbnd holds only
// the current block.
ShellViews shell_views(const Tables& t, const ShellCounts& c)
{
    const int32_t numels = c.numels;
    return {MatR(&a[t.shs12], 12, numels, "shs12"),
            MatR(&a[t.shs4], 4, numels, "shs4"),
            MatR(&a[t.shhis1], c.nipmx, numels, "shhis1"),
            MatR(&a[t.shhis2], c.nipmx, numels, "shhis2"),
            MatR(&a[t.shhis3], c.nipmx, numels, "shhis3"),
            MatI(&ia[t.ipr], c.nipw, c.nptab, "ipr"),
            VecI(&ia[t.mtype], c.nmtab, "mtype"),
            MatR(&a[t.rmat], c.nmatw, c.nmtab, "rmat"),
            MatR(&a[t.rpr], c.nrpw, c.nptab, "rpr")};
}

void shell_block_gather(const Tables& t, const ShellCounts& c, int32_t ioff, int32_t nslot)
{
    const int32_t numels = c.numels;
    MatI ishpr(&ia[t.ishpr], 2, numels, "ishpr");
    MatI ishnd(&ia[t.ishnd], 4, numels, "ishnd");
    // Shell entries of jsinf follow the numel line and numqb 3-node entries, so the shell part
    // starts numel + numqb words in.
    VecI jsinf(&ia[t.jsinf + c.numel + c.numqb], numels, "jsinf");   // shell part
    // Views start at column ioff + 1, so slot s maps to shell ioff + s; for example, ioff 16 and
    // nslot 5 gather shells 17..21 into slots 1..5.
    shgath(MatI(&ishnd(1, ioff + 1), 4, nslot, "ishnd"),
           MatI(&ishpr(1, ioff + 1), 2, nslot, "ishpr"), jsinf.from(ioff + 1, nslot), 1, nslot);
}

void shell_slot_dofs(int32_t s, MatI nid, VecI nodes, VecI loc)
{
    nodes(1) = shbnd.nb1(s);
    nodes(2) = shbnd.nb2(s);
    nodes(3) = shbnd.nb3(s);
    nodes(4) = shbnd.nb4(s);
    for (int32_t j = 1; j <= 4; ++j)
        for (int32_t d = 1; d <= 6; ++d) loc(6 * (j - 1) + d) = nid(d, nodes(j));
}

Shsubd20Args shsubd_run_args(const Tables& t, const ShellCounts& c, const ShellRules& g,
                             MatR coor, MatR ndv1, MatR ndv3, int32_t q, int32_t ioff,
                             int32_t first, int32_t last)
{
    const ShellViews v = shell_views(t, c);
    Shsubd20Args s20;
    s20.coor = coor;
    s20.ndv1 = ndv1;
    s20.ndv3 = ndv3;
    s20.shs12 = v.shs12;
    s20.shs4 = v.shs4;
    s20.shhis1 = v.shhis1;
    s20.shhis2 = v.shhis2;
    s20.shhis3 = v.shhis3;
    s20.rmat = v.rmat;
    s20.mtype = v.mtype;
    // The material index comes from word ipr_mat of property q; the rpr and ipr columns are that
    // property's records.
    s20.m = v.ipr(ipr_mat, q);
    s20.rpr = v.rpr.col(q);
    s20.ipr = v.ipr.col(q);
    s20.nipmx = c.nipmx;
    s20.ipt = &a[t.ipt];
    s20.nlay1 = c.nlay1;
    s20.nsets = modcnt.nusir;
    s20.nmatw = c.nmatw;
    s20.iref = 0;
    s20.numels = c.numels;
    s20.off = ioff;
    s20.first = first;
    s20.last = last;
    // 300 = 24 x 25 / 2, the packed upper triangle of the 24 x 24 slot matrix.
    s20.nld = 300;   // packed terms per slot (24 x 24)
    s20.nb1 = shbnd.nb1.view("nb1");
    s20.nb2 = shbnd.nb2.view("nb2");
    s20.nb3 = shbnd.nb3.view("nb3");
    s20.nb4 = shbnd.nb4.view("nb4");
    s20.xg4 = g.xg4;
    s20.yg4 = g.yg4;
    s20.zgp = g.zgp;
    s20.wgp = g.wgp;
    s20.ngp = g.ngp;
    return s20;
}

}  // namespace vyx
