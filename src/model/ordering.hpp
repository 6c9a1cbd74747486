// ordering.hpp: profile-reducing node ordering (Sloan's algorithm, weights 1 and 2).
//
//   prfnum  orders all nodes, component by component
//   pproot  start and end node of the next component (pseudo-peripheral pair)
//   levstr  one rooted level structure
//   renpri  numbers one component by priority
//   isortk  stable insertion sort of a node list by a node-indexed key
//   shell_sort_perm, select_sort_r3 (key_sorts.cpp)  integer key sorts carrying a
//           permutation or three reals per entry
//
// Graph: xnpn (numnp + 1 starts) and npn (neighbour lists); the degree of node i is
// xnpn(i + 1) - xnpn(i). newnod is the status array and the result (new number of each
// node in input order).
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// Scan state of the least-degree search of pproot, carried from one component to the
// next: every unnumbered node before `pos` has a degree above `dmin`, and no unnumbered
// node has a degree below `dmin`. With it the search costs O(numnp) per distinct degree
// instead of O(numnp) per component, and picks the same node.
struct MinDegreeScan {
    int32_t dmin = -1;   // -1: nothing known yet
    int32_t pos = 1;
};

// prfnum: order all nodes.
//   newnod  out  new number of each node (1..numnp, a permutation)
//   work    scratch, 3 numnp + 1 words
void prfnum(int32_t numnp, VecI xnpn, VecI npn, VecI newnod, VecI work);

// pproot: find the start node and end node of the next unnumbered component.
//   ls, xls, hlevel  scratch: level list (numnp), level starts / degree keys (numnp + 1),
//                    candidate list (numnp)
//   snode   out  start node
//   nc      out  number of nodes of the component
//   scan    in/out  least-degree scan state
// On return ls(1..nc) holds the end node's level structure and newnod of each of its
// nodes the distance from the end node.
void pproot(int32_t numnp, VecI npn, VecI xnpn, VecI newnod, VecI ls, VecI xls, VecI hlevel,
            int32_t& snode, int32_t& nc, MinDegreeScan& scan);

// levstr: rooted level structure of root, abandoned once its width reaches limit.
//   ls      out  the nodes level by level; xls(k) start of level k, xls(depth + 1) end + 1
//   depth   out  number of levels (complete structures only)
//   width   out  largest level size so far (>= limit: abandoned)
// Visited marks (newnod = 1) are cleared before returning.
void levstr(int32_t numnp, int32_t root, int32_t limit, VecI npn, VecI xnpn, VecI newnod,
            VecI ls, VecI xls, int32_t& depth, int32_t& width);

// renpri: number the nc nodes of one component from snode by priority.
//   nbr     in/out  count of nodes numbered so far
//   q       in      ls(1..nc) of pproot; then the queue
//   p       scratch priorities, indexed by node
void renpri(int32_t numnp, int32_t nc, int32_t snode, int32_t& nbr, VecI npn, VecI xnpn,
            VecI newnod, VecI q, VecI p);

// isortk: sort list(1..n) by key(list(i)) ascending; equal keys keep their order.
void isortk(int32_t n, VecI list, int32_t numnp, VecI key);

// Key sorts beside isortk (key_sorts.cpp).

// shell_sort_perm: sort key(1..n) ascending by Shell's method with the gaps n/2, n/4, ..., 1;
// at each gap a term is exchanged with the one gap places before it while that one is
// greater or equal (equal keys are exchanged as well), so the sort is not stable.
//   key   in/out  n integer keys.
//   perm  out     n: set to 1..n, then carried along with the keys (perm(i) = the original
//                 position of the key now at i).
//   n     in      count; n < 2 only sets perm.
//   ierr  out     0 (cleared; no failure is possible).
void shell_sort_perm(VecI key, VecI perm, int32_t n, int32_t& ierr);

// select_sort_r3: sort key(1..n) ascending by selection; each entry carries the three reals
// r(1..3, i). For position i the smallest key of i..n is chosen; among equal smallest keys
// the last one found is taken; it is exchanged with position i (keys and reals).
//   key  in/out  n integers.    r  in/out  3 x n reals.    n  in  count (n < 2: nothing).
void select_sort_r3(VecI key, MatR r, int32_t n);

}  // namespace vyx
