// The equation system: degree-of-freedom table and equation numbers, location arrays and
// skyline layout, packing and assembly of element matrices, the constraint transformation.
//
// Tables are 1-based views starting at the table's first word, stored column by column:
//   nid(6, numnp)      dof codes, then equation numbers (see freedf / idtabl / ifpre)
//   the element tables by family: ElementBlocks (tables/element_blocks.hpp): nodes,
//   element records (word ielpr_prop the property index), ids, jsinf, location tables
//   ipr(nipw, nptab)   rpr(nrpw, nptab)   rmat(nmatw, nmtab)   xyz(3, numnp)
//   ispc(2, numspc)    impc(3, nummpc)    indeq(3, numndeq)    imass(2, numms)
//   mstnod(numnp)      cmpc(36, nummpc): G of u_slave = G v, G(a, b) at word a + 6(b - 1)
// A location number is used by its magnitude; a magnitude above neqns is never assembled.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"
#include "numerics/packed_triangle.hpp"
#include "tables/element_blocks.hpp"

namespace vyx {

// Equation table read by rigtrn for the masters of multi-point constraints.
//   nid   the dof table in its number state, registered by ifpre.
//   impc  the MPC records (master, slave, code), registered by idtabl.
// rigtrn needs the equation numbers of every master degree of freedom that an MPC
// coefficient block reaches, also those the slave does not carry as slave codes.
struct Eqncom {
    VecI nid;
    VecI impc;
};
extern Eqncom eqncom;

// ---- Degree-of-freedom table and equation numbers -------------------------------------

// freedf: initial dof codes from the connectivity: every entry 1 (restrained), then 0 on
// the translations of the nodes of line-element trusses (ptype 11, 111), on all six of the
// nodes of every other element of every block and of every node-equalisation record.
//   nid     out  6 x numnp.
//   blocks  in   element blocks (node tables; word ielpr_prop of the line elements).
//   ipr     in   integer property records (word ipr_ptype read).
//   indeq   in   numndeq equalisation records (master, slave, code).
void freedf(VecI nid, int32_t numnp, const ElementBlocks& blocks, MatI ipr, VecI indeq,
            int32_t numndeq);

// idtabl: support, rigid-link, MPC, equalisation and "sets" codes over freedf's table.
//   A support digit 0 frees, any other digit restrains (digits 2..9 read as restrained).
//   Rigid-link slave: all six -master. MPC / equalisation: each digit 1..6 of the code
//   makes that dof of the slave -master (other digits name nothing and are passed over).
//   isets(j) not 0 restrains dof j of every node. Registers impc in eqncom.
void idtabl(VecI nid, int32_t numnp, int32_t numspc, int32_t nummpc, int32_t numndeq,
            VecI isets, VecI ispc, VecI impc, VecI indeq, VecI mstnod);

// ifpre: equation numbers: free 1..neqns, restrained neqns+1 upwards, a slave minus its
// master's number of the same dof. Writes " neqns=" and, under debug, the table.
//   neqns out; nid in codes / out numbers; idnp external node ids. Registers nid.
void ifpre(int32_t& neqns, VecI nid, int32_t numnp, VecI idnp);

// idtab0: older dof table: id (6 x numnp, out) is cleared; for each support record
// (node, code) of ispc (2 x nspc) the six decimal digits of the code go to id(1..6, node),
// the leftmost (hundred-thousands) digit to direction 1; then direction d of every node
// becomes 1 when isets(d) is not 0. A record whose node is outside 1..numnp is passed over.
void idtab0(MatI id, int32_t numnp, int32_t nspc, VecI isets, MatI ispc);

// jsflag: extension flag of one element: count + 10 x mask, bit 2^(k-1) of mask for
// element node k that is an MPC slave (-nummpc <= mstnod < 0) keeping a positive
// location number. loc: 6 per node; nodes: nnode nodes; numnp not read.
void jsflag(int32_t& flag, VecI mstnod, VecI loc, VecI nodes, int32_t numnp, int32_t nnode,
            int32_t nummpc);

// setjsf: the jsinf word of every element of every block (jsflag on its location numbers,
// block_locs, and its nodes). nid (6 x numnp) for the blocks without stored numbers.
// Listing (debug): the flags of all blocks, in block order.
void setjsf(const ElementBlocks& blocks, VecI mstnod, VecI nid, int32_t numnp,
            int32_t nummpc);

// ---- Location arrays and skyline layout -----------------------------------------------

// colht: raise the column heights for one location vector of n numbers: every column k
// (1 <= |L| = k <= neqns) reaches up to the smallest magnitude of the vector.
void colht(VecI mht, int32_t n, VecI loc, int32_t neqns);

// colht_pairs: raise the column heights for records of three words whose first two words
// are internal nodes (the layout of the MPC and equalisation records).
//   mht    in/out  column heights (words 1..neqns used).
//   irec   in      3 x nrec records: node a, node b, a word not read.
//   nid    in      6 x numnp dof table in its number state.
//   neqns  in      number of equations.
//   unused in      not read.
//   nrec   in      record count.
// For each record the 12 numbers nid(1..6, a), nid(1..6, b) are formed in a scratch
// vector and applied with colht, n = 12.
void colht_pairs(VecI mht, MatI irec, MatI nid, int32_t neqns, int32_t unused, int32_t nrec);

// setleq: the stored location tables of the blocks (leqns, leqqb) from nid, and the
// stiffness column heights mht (neqns words) of every element of every block. The last
// four arguments add, for every MPC slave node of an element, its master's equations that
// the MPC block reaches (so that the exact constraint transformation of rigtrn stays
// inside the columns). Listing (debug): each block's location numbers under its heading.
void setleq(VecI mht, int32_t neqns, int32_t numnp, const ElementBlocks& blocks, VecI nid,
            VecI mstnod, VecI impc, VecR cmpc, int32_t nummpc);

// colhts: nodal (mass store) heights: colht on the six entries of every node of every
// element of every block, with the MPC master's equations added for an MPC slave node as
// in setleq.
void colhts(VecI mht, int32_t neqns, int32_t numnp, const ElementBlocks& blocks, VecI nid,
            VecI mstnod, VecI impc, VecR cmpc, int32_t nummpc);

// skyadr: diagonal addresses maxa(1..neqns+1) from the heights; nwk out = the term count
// maxa(neqns+1) - 1. Writes the "no. of eqations" line and the address table.
void skyadr(VecI maxa, VecI mht, int32_t neqns, int32_t& nwk);

// ---- Packing and assembly --------------------------------------------------------------

// packut: pack the full n x n matrix a (column by column) into its packed form: column c,
// rows c..n, in turn (the upper triangle row by row for a symmetric matrix).
void packut(VecR packed, VecR a, int32_t n);

// addstf: add the packed matrix s of order n into the skyline store by the location
// vector loc (magnitudes used, above neqns dropped); maxa the diagonal addresses
// (neqns + 1 words); nwk not read. A pair whose term falls outside its column's height is
// not written, so the store is never written outside, whatever the location numbers.
void addstf(VecR stf, VecI maxa, VecR s, VecI loc, int32_t nwk, int32_t n, int32_t neqns);

// fixdia: every skyline diagonal term a(maxa(i)), i = 1..n, whose magnitude is at most
// 1e-12 becomes 1.0.  a in/out; maxa in (n + 1 addresses); unused not read.
void fixdia(VecR a, VecI maxa, int32_t unused, int32_t n);

// ---- Constraint transformation ---------------------------------------------------------

// gmatrl: rigid-link transfer G (6 x 6, by columns) of u_slave = G u_master for the offset
// d = slave - master: identity plus G(1,5) = dz, G(1,6) = -dy, G(2,4) = -dz, G(2,6) = dx,
// G(3,4) = dy, G(3,5) = -dx.
void gmatrl(VecR g, double xm, double ym, double zm, double xs, double ys, double zs);

// gtkg: congruence K <- T^T K T of a packed matrix of nblk node blocks, T the identity with
// the 6 x 6 matrix g (by columns) in diagonal block p. work: 36 words.
void gtkg(VecR packed, VecR g, int32_t p, int32_t nblk, VecR work);

// rigtrn: exact constraint transformation of a packed element matrix.
//   pkout, locout, nout  out: the packed matrix T^T K T, its location numbers and order.
//   flag    in: the element's jsinf word (not needed: the extension blocks are derived from
//           mstnod and leq by jsflag, which gives the same word for a consistent caller).
//   leq     in: nin location numbers (six per node); packed in: order nin (not changed).
//   nodes   in: the nin / 6 element nodes; mstnod, xyz, cmpc, nummpc: the constraints.
// Node block p: independent or equalisation slave unchanged; rigid-link slave u = G v_m;
// MPC slave u = W v_m with its location numbers the master's equations (eqncom) where W's
// column is not zero; one extension block per MPC slave keeping positive location numbers,
// carrying those own degrees of freedom. pkout and locout need room for order 12 x nnode.
void rigtrn(VecR pkout, VecI locout, int32_t& nout, int32_t flag, VecI leq, VecR packed,
            VecI nodes, VecI mstnod, VecR xyz, int32_t nin, int32_t numnp, VecR cmpc,
            int32_t nummpc);

}  // namespace vyx
