// element_blocks.hpp: ElementBlock, one descriptor per element family, and ElementData,
// the property, material and section tables the element routines read; element_blocks
// and element_data build them over the tables of the work areas.
//
// The walks over all elements (freedf, setleq, colhts, setjsf, glmass, gldamp) loop over
// the blocks in their order, line elements first, then 3-node elements, then shells:
//     for (const ElementBlock& b : blocks)
//         for (int32_t e = 1; e <= b.count; ++e) ... b.nodes(k, e) ... b.pr(ielpr_prop, e)
// Element e of a block is record b.first + e of the tables that all families share (ielpr
// with iqbpr and ishpr behind it, jsinf, idel with idqb and idsh behind it); the block's
// views pr, id and jsinf start at that record, so that a walk indexes them by e.
//
// A new family joins by adding a block: one enumerator of Family, its fixed parts in
// family_block (node count, location table stored or formed, listing formats), its tables
// and record offset in element_blocks, and one case in each switch on Family (nodal_masses of the mass walks; the
// compiler's switch warning names every place). The walks that only need nodes and
// location numbers (freedf, setleq, colhts, setjsf) take a new block without change.
// Two kinds of elements that share a node table (the fiber beam and the elastic beam in
// ielnd, the four-node and three-node shells in ishnd) share a block and are told apart
// by their property type, as the element passes do.
#pragma once

#include <cstdint>
#include <vector>

#include "common/arrays.hpp"
#include "common/commons.hpp"
#include "tables/tables.hpp"

namespace vyx {

// Element families, in the order of the element tables.
enum class Family : int32_t {
    line,         // 2-node line elements: ielnd, ielpr, idel, leqns; axes els6a / els6b
    three_node,   // 3-node elements: iqbnd, iqbpr, idqb, leqqb; directors qbs9a / qbs9b
    shell,        // shells: ishnd (4 corners), ishpr, idsh; normals shs12, thicknesses shs4
};

struct ElementBlock {
    Family family = Family::line;
    int32_t count = 0;   // elements of the block
    int32_t nnode = 0;   // nodes per element; 6 nnode location numbers per element
    int32_t first = 0;   // record offset: element e is record first + e of ielpr, jsinf, idel
    MatI nodes;          // nodes(k, e): node k of element e (nnode x count)
    MatI pr;             // pr(w, e): element record, w = ielpr_prop, ielpr_grp (2 x count)
    VecI id;             // id(e): external element id
    VecI jsinf;          // jsinf(e): stiffness extension flag
    MatI leq;            // leq(i, e): stored location numbers (6 nnode x count), filled by
                         // setleq; none (stored_leq false) when every user forms them from nid
    bool stored_leq = false;
    MatR geo_a, geo_b;   // per-element geometry: local y and z axes of the line and 3-node
                         // elements (6 and 9 words), corner normals (12) and thicknesses (4)
    const char* leq_head = "";   // listing of the location numbers (setleq, debug): heading
    const char* leq_row = "";    // and the format of one element's line (e, id, numbers)
};

using ElementBlocks = std::vector<ElementBlock>;

// Most nodes of an element in any block: the walks size their per-element work arrays by
// it (6 location numbers a node, twice that with the MPC masters' equations). A family with
// more nodes raises it.
inline constexpr int32_t max_block_nodes = 4;

// The property, material and section tables that the element routines read.
struct ElementData {
    MatI ipr;     // ipr(w, p): integer property record (ipr_width x nptab)
    MatR rpr;     // rpr(s, p): real property record (rpr_width x nptab)
    VecR prval;   // prval(p): the element's own damping coefficient
    MatR rmat;    // rmat(s, m): material record (rmat_width x nmtab)
    VecI isec;    // section parts, isec_width words a part
    VecR cell;    // section cells, cell_width words a cell
};

// block_locs: the 6 nnode location numbers of element e of block b into loc(1..6 nnode):
// the stored column leq(., e), or the nid entries of its nodes (six per node, node order).
//   nid  in  dof table (6 x numnp) in its number state.
void block_locs(const ElementBlock& b, int32_t e, const MatI& nid, VecI loc);

// family_block: the fixed parts of a family's descriptor (family, nnode, stored_leq and the
// listing formats); the tables and counts are left empty.
ElementBlock family_block(Family f);

// element_blocks: the blocks of the three families over the tables at the start indices
// of t, sized by the counts of mc (numel, numqb, numels). The tables of the second
// partition (leqns, leqqb, the element states) must have been carved.
ElementBlocks element_blocks(const Tables& t, const Modcnt& mc);

// element_data: the views of ipr, rpr, prval, rmat, isec and cell at the start indices
// of t (mxcels the cell count of the cell table).
ElementData element_data(const Tables& t, const Modcnt& mc, int32_t mxcels);

}  // namespace vyx
