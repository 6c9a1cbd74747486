// renum.hpp: node renumbering of the model set-up.
//
//   renum    the whole step: element lists, old/new profile, adjacency graph, ordering,
//            new node table, then the internal numbering (setup0, masnid, digcod)
//   elmlst   the renumbering lists lfam/lptr/linc of all elements and constraints
//   nodprf   skyline profile and largest band width of a numbering
//   adjwrk   lays out the node adjacency graph in iwk, builds it, has it ordered
//   graph    builds the compacted adjacency lists xnpn/npn
//
// Tables are views starting at the table's first word, 1-based, records column by
// column. Counts come from modcnt, idebug and lout from runctl.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"
#include "model/id_index.hpp"

namespace vyx {

// Family codes of the renumbering lists.
inline constexpr int32_t kfam_line = 110;    // 2-node entries (line elements, MPC, ndeq)
inline constexpr int32_t kfam_three = 200;   // 3-node elements
inline constexpr int32_t kfam_shell = 300;   // shells (4 corners)

// renum: renumber the nodes and turn the model into internal form.
//   nwktl .. nrlink  out  stiffness-term estimate 36 (newprf - numnp) + 21 numnp, and the
//                         counts numcel, numns, numgap, numrod, numtrs, nrlink of setup0
//   ishnd .. idpr    in/out  the model tables (see setup0); ielpr spans ielpr, iqbpr,
//                         ishpr (2 (numel + numqb + numels) words), idel spans idel,
//                         idqb, idsh; imass holds 2 numms words
//   lfam, lptr, linc out  renumbering lists, nlist entries and nlinc node words
//   newnod           out  new number of each node, in input order
//   iwk, liwk        scratch: the free rest of ia and its length
//   ierr             out  0; -1 storage short (iwk) or adjacency-list failure; or the
//                         look-up error count of setup0/masnid
// Listing: storage checks, graph sizes, old/new profile and band width, the new node
// table, " newprf=" and " nwktl=", then the look-up messages.
void renum(int32_t& nwktl, int32_t& numcel, int32_t& numns, int32_t& numgap, int32_t& numrod,
           int32_t& numtrs, int32_t& nrlink, VecI ishnd, VecI ielnd, VecI iqbnd, VecI ielpr,
           VecR coor, VecR xyz, VecI ispc, VecI imass, VecI isec, VecR cmpc, VecI mpcdof,
           VecI impc, VecI indeq, VecI mstnod, VecI ipr, VecR vvec, VecR ipt, VecI idel,
           VecI idnp, VecI idmt, VecI idpr, VecI lfam, VecI lptr, VecI linc, int32_t nlinc,
           int32_t nlist, VecI newnod, VecI iwk, int32_t liwk, int32_t& ierr);

// elmlst: build the renumbering lists and turn element node ids into input indices.
//   ielnd, iqbnd, ishnd  in/out  node ids -> input-order node index (first match in idnp);
//                        an id without a match stays as it is
//   impc, indeq          in      their master/slave ids are looked up, not changed
//   lfam, lptr, linc     out     family code, first word in linc, node indices of every
//                        entry: line elements, MPC entries, ndeq records (110), 3-node
//                        elements (200), shells (300); an unmatched node is stored as 0
//   nodes                in      index of idnp (input order)
void elmlst(int32_t numnp, int32_t numel, int32_t numqb, int32_t nummpc, int32_t numndeq,
            VecI ielnd, VecI iqbnd, VecI impc, VecI indeq, VecI idnp, int32_t numels,
            VecI ishnd, VecI lfam, VecI lptr, VecI linc, const IdIndex& nodes);

// nodprf: profile and largest band width of the numbering held in linc.
//   profile  out  sum over nodes of i - f(i) + 1, f(i) the smallest node sharing an
//                 entry with i (or i); 0 without nodes (64-bit: an unordered model of
//                 many nodes can exceed 32 bits)
//   band     out  the largest i - f(i) + 1
//   work     scratch, numnp words. Node words <= 0 (unmatched nodes) are passed over.
void nodprf(int64_t& profile, int32_t& band, VecI linc, VecI lptr, int32_t nlinc,
            int32_t nlist, int32_t numnp, VecI work);

// adjwrk: lay out and build the adjacency graph in iwk, then order the nodes.
//   newnod  out  new number of each node (input order when idebug4 is not 0)
//   iwk     scratch of liwk words: xnpn, npn, element data, ordering work
//   ierr    out  0; -1 when a storage check fails or the graph cannot be built
// Listing: the two storage checks and the graph sizes; the graph failure on the screen.
void adjwrk(VecI newnod, VecI lfam, VecI lptr, int32_t numnp, int32_t nlist, int32_t nlinc,
            VecI linc, VecI iwk, int32_t liwk, int32_t& ierr, int32_t idebug4, int32_t lout);

// Element groups of the graph builder: nodes, adjacency slots per element, slots per
// node occurrence, an unused fourth value; and the node pairs joined by an element.
inline constexpr int32_t ngroups = 6;
inline constexpr int32_t nfamgrp = 18;

// graph: build the compacted node adjacency lists.
//   grpcnt   in      entries per group (6)
//   ndata    in      node-data size sum(nodes x entries)
//   nslot    in/out  slot estimate in; the final list length out
//   xnpn     out     numnp + 1 starts into npn
//   npn      out     neighbour lists (nslot words reserved)
//   adjel    scratch element node data (ndata words)
//   ierr     out     0, or -1 on an overflow (message block on the screen)
void graph(int32_t numnp, const int32_t* grpcnt, int32_t ndata, int32_t& nslot, VecI xnpn,
           VecI npn, VecI adjel, VecI lfam, VecI lptr, int32_t nlist, VecI linc,
           int32_t& ierr);

// group_of_family: group (1..6) of a family code, first match of the famgrp table; 0
// when the code belongs to no group.
int32_t group_of_family(int32_t kfam);
// group_nodes, group_slots, group_node_slots: the grpshp row of group g.
int32_t group_nodes(int32_t g);
int32_t group_slots(int32_t g);
int32_t group_node_slots(int32_t g);

}  // namespace vyx
