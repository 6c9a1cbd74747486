// element_blocks.cpp: family_block, element_blocks, element_data, block_locs: the descriptors of the
// element families and the tables their routines read.
#include "tables/element_blocks.hpp"

#include "common/table_layouts.hpp"
#include "tables/workarea.hpp"

namespace vyx {

// Each element contributes 6 nnode location numbers, six per node in node order; both paths fill
// loc(1..6 nnode) in that same order, so callers need not care which path a family uses.
void block_locs(const ElementBlock& b, int32_t e, const MatI& nid, VecI loc)
{
    // The stored path copies column e of leq. It needs setleq to have filled that table first.
    if (b.stored_leq) {
        for (int32_t i = 1; i <= 6 * b.nnode; ++i) loc(i) = b.leq(i, e);
        return;
    }
    // The formed path reads nid per node. For example, dof 3 of node 2 lands in loc(6 * 1 + 3) =
    // loc(9), from nid(3, nodes(2, e)).
    for (int32_t k = 1; k <= b.nnode; ++k)
        for (int32_t d = 1; d <= 6; ++d) loc(6 * (k - 1) + d) = nid(d, b.nodes(k, e));
}

// Only the fixed parts are set here. count, first and every table view keep their defaults until
// element_blocks fills them.
ElementBlock family_block(Family f)
{
    ElementBlock b;
    b.family = f;
    switch (f) {
    case Family::line:
        b.nnode = ielnd_width;
        b.stored_leq = true;
        b.leq_head = "(/,tr5,'connectivity array (leqns)',/,tr10,' elid      dof no.')";
        b.leq_row = "(i8,tr1,i8,6i8,/,tr18,6i8,/,tr18,6i8)";
        break;
    case Family::three_node:
        b.nnode = iqbnd_width;
        b.stored_leq = true;
        b.leq_head = "(/,tr5,'connectivity array (leqqb)',/,tr10,' elid      dof no.')";
        b.leq_row = "(i8,tr1,i8,6i8,/,tr18,6i8,/,tr18,6i8)";
        break;
    case Family::shell:
        b.nnode = ishnd_width;
        // Shells take their location numbers from nid, so element_blocks sets no leq view for
        // them.
        b.stored_leq = false;
        b.leq_head = "(/,tr5,'connectivity array (leqns4)',/,tr6,' elid      dof no.')";
        b.leq_row = "(i8,tr1,i8,tr2,6i8,/,1(t20,6i8))";
        break;
    }
    return b;
}

ElementBlocks element_blocks(const Tables& t, const Modcnt& mc)
{
    const int32_t numel = mc.numel, numqb = mc.numqb, numels = mc.numels;
    ElementBlocks blocks;

    // 1. Line elements: records 1..numel.
    ElementBlock line = family_block(Family::line);
    line.count = numel;
    // Line elements come first in the shared tables, so their element e is record e of ielpr,
    // jsinf and idel.
    line.first = 0;
    // The views are taken on the global ia and a at the start indices in t, so t must describe
    // partitions that are already carved.
    line.nodes = MatI(&ia[t.ielnd], ielnd_width, numel, "ielnd");
    line.pr = MatI(&ia[t.ielpr], ielpr_width, numel, "ielpr");
    line.id = VecI(&ia[t.idel], numel, "idel");
    line.jsinf = VecI(&ia[t.jsinf], numel, "jsinf");
    line.leq = MatI(&ia[t.leqns], 6 * ielnd_width, numel, "leqns");
    line.geo_a = MatR(&a[t.els6a], 6, numel, "els6a");
    line.geo_b = MatR(&a[t.els6b], 6, numel, "els6b");
    blocks.push_back(line);

    // 2. 3-node elements: records numel + 1 .. numel + numqb.
    ElementBlock qb = family_block(Family::three_node);
    qb.count = numqb;
    // The jsinf view is shifted by numel, so qb.jsinf(e) is shared record numel + e. With numel =
    // 10, element 3 of this block is record 13.
    qb.first = numel;
    qb.nodes = MatI(&ia[t.iqbnd], iqbnd_width, numqb, "iqbnd");
    qb.pr = MatI(&ia[t.iqbpr], ielpr_width, numqb, "iqbpr");
    qb.id = VecI(&ia[t.idqb], numqb, "idqb");
    qb.jsinf = VecI(&ia[t.jsinf + numel], numqb, "jsinf");
    qb.leq = MatI(&ia[t.leqqb], 6 * iqbnd_width, numqb, "leqqb");
    qb.geo_a = MatR(&a[t.qbs9a], 9, numqb, "qbs9a");
    qb.geo_b = MatR(&a[t.qbs9b], 9, numqb, "qbs9b");
    blocks.push_back(qb);

    // 3. Shells: records numel + numqb + 1 ...; location numbers formed from nid.
    ElementBlock sh = family_block(Family::shell);
    sh.count = numels;
    // Shells follow both other families: their element e is record numel + numqb + e.
    sh.first = numel + numqb;
    sh.nodes = MatI(&ia[t.ishnd], ishnd_width, numels, "ishnd");
    sh.pr = MatI(&ia[t.ishpr], ielpr_width, numels, "ishpr");
    sh.id = VecI(&ia[t.idsh], numels, "idsh");
    sh.jsinf = VecI(&ia[t.jsinf + numel + numqb], numels, "jsinf");
    sh.geo_a = MatR(&a[t.shs12], 12, numels, "shs12");
    sh.geo_b = MatR(&a[t.shs4], 4, numels, "shs4");
    blocks.push_back(sh);
    return blocks;
}

ElementData element_data(const Tables& t, const Modcnt& mc, int32_t mxcels)
{
    ElementData d;
    d.ipr = MatI(&ia[t.ipr], mc.nipw, mc.nptab, "ipr");
    d.rpr = MatR(&a[t.rpr], mc.nrpw, mc.nptab, "rpr");
    d.prval = VecR(&a[t.prval], mc.nptab, "prval");
    d.rmat = MatR(&a[t.rmat], mc.nmatw, mc.nmtab, "rmat");
    // isec and cell are flat vectors of width times count words, not matrices. The cell count
    // comes from mxcels because mc does not carry it.
    d.isec = VecI(&ia[t.isec], isec_width * mc.numsec, "isec");
    d.cell = VecR(&a[t.cell], cell_width * mxcels, "cell");
    return d;
}

}  // namespace vyx
