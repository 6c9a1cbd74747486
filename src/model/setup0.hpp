// setup0.hpp: internal numbering of the model: setup0, masnid, digcod; the support codes
// fixity_code and neg_node_supports (support_codes.cpp).
//
// After the new node order newnod is known, setup0 rewrites the node tables in internal
// order and turns every node, property, material and master-node reference into an
// index; masnid converts the concentrated-mass nodes; digcod expands the MPC blocks.
// Every id look-up returns the first match in table order; each failed look-up is
// counted into ierr and written to the listing. Look-ups go through an index built once
// per table (IdIndex) in the scratch iwk.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// setup0: internal numbering, running numbers of line elements, cell offsets of section
// properties, rigid groups and constraint slaves in mstnod.
//   numcel .. numtrs  out  fiber cells, nonlinear springs, gaps, elastic beams, trusses
//   ielnd, iqbnd, ishnd in/out input-order node indices -> internal node numbers
//   coor, xyz      in/out  coordinates: rewritten / filled in internal order
//   ispc, impc, indeq in/out node ids -> internal node numbers
//   newnod         in   new number of each input node
//   ielpr          in/out property ids -> indices, word 2 running number / cell offset;
//                         spans ielpr, iqbpr, ishpr (2 (numel + numqb + numels) words)
//   vvec           in/out reference vector of rigid-link properties
//   ipr, isec, ipt in/out material ids -> indices, master node ids -> node numbers,
//                         section cell offsets (ipr word 8, isec word 3)
//   mstnod         out  0 independent, k > 0 rigid-link master k, -m constraint entry m
//   nrlink         out  rigid links
//   idnp           in/out external node ids, rewritten in internal order
//   idel           in   element ids, spanning idel, idqb, idsh
//   iwk, liwk      scratch of the free rest of ia (numnp words at least)
//   ierr           out  0; the look-up / model error count; -1 when iwk < numnp words
void setup0(int32_t& numcel, int32_t& numns, int32_t& numgap, int32_t& numrod,
            int32_t& numtrs, VecI ielnd, VecI iqbnd, VecR coor, VecR xyz, VecI ispc,
            VecI newnod, VecI ielpr, VecI ishnd, VecR vvec, VecI ipr, VecI isec, VecI impc,
            VecI indeq, VecI mstnod, int32_t numnp, int32_t numel, int32_t numqb,
            int32_t numspc, int32_t nummpc, int32_t numndeq, int32_t nptab, int32_t nmtab,
            int32_t nipw, int32_t numsec, int32_t& nrlink, int32_t numels, VecR ipt,
            int32_t nlay1, int32_t nusir, VecI idnp, VecI idel, VecI idmt, VecI idpr,
            VecI iwk, int32_t liwk, int32_t& ierr);

// masnid: concentrated-mass node ids (imass word 1) -> internal node numbers.
//   iwk, liwk  scratch for the index of idnp (linear search when shorter than
//              IdIndex::words(numnp))
//   ierr       in/out  raised by 1 for every node id not found (a running count)
void masnid(VecI imass, VecI idnp, int32_t numms, int32_t numnp, VecI iwk, int32_t liwk,
            int32_t& ierr);

// digcod: rebuild each MPC coefficient block as the 6 x 6 matrix W of u_slave = W v:
// line r of entry i belongs to slave dof D(r) (digit r of kdof, from the left), its
// coefficient j to master dof E(j) (digit j of mpcdof(r, i)); W(a, b) at a + 6 (b - 1).
// Digits outside 1..6 name no degree of freedom; their coefficients are dropped.
void digcod(VecR cmpc, int32_t nummpc, VecI impc, VecI mpcdof);

// section_cell_count: cells of section property p, the sum over its nb + nd parts
// (records ipr(4, p) + 1 ...) of the products of their two division counts; 0 for a
// property that is not a section (type code other than 0).
int32_t section_cell_count(const MatI& iprm, const MatI& isecm, int32_t p);

// Support codes (support_codes.cpp).

// fixity_code: six 0/1 fixity flags f(1..6) (f(1) = first degree of freedom) as a support
// code kfix = f1 x 100000 + f2 x 10000 + f3 x 1000 + f4 x 100 + f5 x 10 + f6.
int32_t fixity_code(VecI f);

// neg_node_supports: extra support entries from records that carry a negative node id.
//   irec    in      nw x nrec records: word 1 a node id, words 2..7 six 0/1 fixity flags
//                   (nw >= 7); a record whose id is below 0 marks a supported node.
//   ispc    in/out  2 x mxspc support records (node id, kfix); for each marked record,
//                   in record order, the entry (-id, fixity_code(words 2..7)) is appended.
//   numspc  in/out  support count, raised by one per appended entry.
//   ierr    out     0; -1 when the support table is full (mxspc entries): the entries
//                   that fit are appended, the rest are not written.
void neg_node_supports(MatI irec, int32_t nrec, MatI ispc, int32_t& numspc, int32_t mxspc,
                       int32_t& ierr);

}  // namespace vyx
