// adjacency_graph.cpp: adjwrk, graph and the family/group tables: the node adjacency
// graph of the renumbering, built in place in the integer scratch.
#include "model/ordering.hpp"
#include "model/renum.hpp"
#include "tables/stchk.hpp"

#include "io/record_io.hpp"

namespace vyx {

namespace {

// famgrp: (family code, group), searched in this order.
constexpr int32_t famgrp[nfamgrp][2] = {
    {10, 1},  {11, 1},  {20, 1},  {30, 1},  {100, 1}, {101, 1}, {110, 1}, {111, 1}, {120, 1},
    {130, 1}, {140, 1}, {200, 2}, {40, 3},  {60, 3},  {300, 3}, {400, 4}, {500, 5}, {600, 6}};

// grpshp: nodes, slots per element, slots per node occurrence, fourth value (unused).
constexpr int32_t grpshp[ngroups][4] = {
    {2, 2, 1, 4}, {3, 6, 2, 5}, {4, 8, 2, 6}, {4, 12, 3, 6}, {6, 18, 3, 8}, {8, 24, 3, 10}};

// Node pairs (a, b) joined by an element of each group (positions in its node list).
constexpr int32_t npairs[ngroups] = {1, 3, 4, 6, 9, 12};
constexpr int32_t pairs[ngroups][12][2] = {
    {{2, 1}},
    {{2, 1}, {3, 2}, {1, 3}},
    {{2, 1}, {3, 2}, {4, 3}, {1, 4}},
    {{2, 1}, {3, 1}, {4, 1}, {3, 2}, {4, 2}, {4, 3}},
    {{2, 1}, {3, 2}, {1, 3}, {5, 4}, {6, 5}, {4, 6}, {4, 1}, {5, 2}, {6, 3}},
    {{2, 1}, {3, 2}, {4, 3}, {1, 4}, {6, 5}, {7, 6}, {8, 7}, {5, 8}, {5, 1}, {6, 2}, {7, 3},
     {8, 4}}};

// group_shape()(w, g): word w of grpshp for group g.
Mat<const int32_t> group_shape()
{
    return Mat<const int32_t>(&grpshp[0][0], 4, ngroups, "grpshp");
}

}  // namespace

int32_t group_of_family(int32_t kfam)
{
    for (int32_t k = 0; k < nfamgrp; ++k)
        if (famgrp[k][0] == kfam) return famgrp[k][1];
    return 0;
}
int32_t group_nodes(int32_t g) { return group_shape()(1, g); }
int32_t group_slots(int32_t g) { return group_shape()(2, g); }
int32_t group_node_slots(int32_t g) { return group_shape()(3, g); }

void graph(int32_t numnp, const int32_t* grpcnt, int32_t ndata, int32_t& nslot, VecI xnpn,
           VecI npn, VecI adjel, VecI lfam, VecI lptr, int32_t nlist, VecI linc,
           int32_t& ierr)
{
    (void)ndata;
    (void)grpcnt;
    ierr = 0;
    // 1. Gather the node data of every entry, family by family in famgrp order, so that
    //    the data of one group are contiguous and the groups follow in order 1..6.
    int32_t nd = 0;
    int32_t gstartb[ngroups + 1] {};
    int32_t gcountb[ngroups] {};
    VecI gstart(gstartb, ngroups + 1, "gstart");   // gstart(g): words of adjel before group g
    VecI gcount(gcountb, ngroups, "gcount");       // elements gathered per group
    Vec<const int32_t> npair(npairs, ngroups, "npairs");
    Mat<const int32_t> gpairs(&pairs[0][0][0], 24, ngroups, "pairs");   // column g: group g
    for (int32_t g = 1; g <= ngroups; ++g) {
        gstart(g) = nd;
        for (int32_t f = 0; f < nfamgrp; ++f) {
            if (famgrp[f][1] != g) continue;
            const int32_t code = famgrp[f][0];
            const int32_t nn = group_nodes(g);
            for (int32_t k = 1; k <= nlist; ++k) {
                if (lfam(k) != code) continue;
                for (int32_t a = 0; a < nn; ++a) adjel(++nd) = linc(lptr(k) + a);
                ++gcount(g);
            }
        }
    }
    gstart(ngroups + 1) = nd;

    // 2. Clear the starts and the slots.
    for (int32_t i = 1; i <= numnp + 1; ++i) xnpn(i) = 0;
    for (int32_t s = 1; s <= nslot; ++s) npn(s) = 0;

    // 3. Reserve slots per node occurrence; the running sum turns counts into starts.
    for (int32_t g = 1; g <= ngroups; ++g) {
        const int32_t nn = group_nodes(g);
        for (int32_t w = gstart(g) + 1; w <= gstart(g) + nn * gcount(g); ++w) {
            const int32_t n = adjel(w);
            if (n > 0) xnpn(n + 1) += group_node_slots(g);
        }
    }
    xnpn(1) = 1;
    for (int32_t i = 1; i <= numnp; ++i) xnpn(i + 1) += xnpn(i);

    // 4. Join the node pairs of every element; a pair already joined is passed over.
    auto overflow = [&ierr]() {
        ierr = -1;
        write_fmt(screen_unit,
                  "(/,/,tr1,'***error in graph***',/,/,tr1,'cannot assemble node adjacency "
                  "list',/,/,tr1,'check npn and xnpn arrays')");
    };
    for (int32_t g = 1; g <= ngroups; ++g) {
        const int32_t nn = group_nodes(g);
        // pr(w, p): node position w of pair p of group g.
        Mat<const int32_t> pr(gpairs.col(g).data(), 2, 12, "pairs");
        for (int32_t e = 0; e < gcount(g); ++e) {
            const int32_t base = gstart(g) + e * nn;
            for (int32_t p = 1; p <= npair(g); ++p) {
                const int32_t na = adjel(base + pr(1, p));
                const int32_t nb = adjel(base + pr(2, p));
                if (na <= 0 || nb <= 0) continue;   // a node that has no index
                // Scan b's slots for a; put a in b's first empty slot.
                int32_t s = xnpn(nb);
                const int32_t send = xnpn(nb + 1);
                bool joined = false;
                for (; s < send; ++s) {
                    if (npn(s) == na) { joined = true; break; }
                    if (npn(s) == 0) break;
                }
                if (joined) continue;
                if (s >= send) { overflow(); return; }
                npn(s) = na;
                // Put b in a's first empty slot.
                int32_t t = xnpn(na);
                const int32_t tend = xnpn(na + 1);
                while (t < tend && npn(t) != 0) ++t;
                if (t >= tend) { overflow(); return; }
                npn(t) = nb;
            }
        }
    }

    // 5. Compact: each node's filled slots to the front; xnpn(i + 1) - 1 ends node i.
    int32_t pos = 1;
    int32_t s = xnpn(1);
    for (int32_t i = 1; i <= numnp; ++i) {
        const int32_t send = xnpn(i + 1);
        xnpn(i) = pos;
        for (; s < send && npn(s) != 0; ++s) npn(pos++) = npn(s);
        s = send;
    }
    xnpn(numnp + 1) = pos;
    nslot = pos - 1;
}

void adjwrk(VecI newnod, VecI lfam, VecI lptr, int32_t numnp, int32_t nlist, int32_t nlinc,
            VecI linc, VecI iwk, int32_t liwk, int32_t& ierr, int32_t idebug4, int32_t lout)
{
    (void)nlinc;
    // 1. Entries per group.
    int32_t grpcntb[ngroups] {};
    VecI grpcnt(grpcntb, ngroups, "grpcnt");
    for (int32_t k = 1; k <= nlist; ++k) {
        const int32_t g = group_of_family(lfam(k));
        if (g > 0) ++grpcnt(g);
    }
    // 2. Node-data and slot estimates (64-bit: a figure beyond the area is reported).
    int64_t ndata64 = 0;
    int64_t nslot64 = 0;
    for (int32_t g = 1; g <= ngroups; ++g) {
        ndata64 += int64_t{group_nodes(g)} * grpcnt(g);
        nslot64 += int64_t{group_slots(g)} * grpcnt(g);
    }
    // 3. Storage of index, slots and element data.
    stchk(0, nslot64 + ndata64 + 1 + numnp, 0, liwk, ierr);
    if (ierr != 0) return;
    const int32_t ndata = static_cast<int32_t>(ndata64);
    const int32_t nslot = static_cast<int32_t>(nslot64);
    // 4. The graph.
    const int32_t nest = nslot;
    VecI xnpn = iwk.from(1, numnp + 1);
    VecI npn = iwk.from(numnp + 2, nest);
    VecI adjel = iwk.from(nest + numnp + 2, ndata);
    int32_t nlen = nest;
    graph(numnp, grpcntb, ndata, nlen, xnpn, npn, adjel, lfam, lptr, nlist, linc, ierr);
    if (ierr != 0) return;
    // 5. Sizes of the graph.
    write_list(lout, "size of work area      ...", liwk);
    write_list(lout, "size of adjancency list...", nlen);
    write_list(lout, "offset1(index)         ...", 1);
    write_list(lout, "offset2(list)          ...", numnp + 2);
    write_list(lout, "offset3(element data)  ...", nest + 2 + numnp);
    // 6. Storage of the compacted graph and the ordering work behind it.
    stchk(0, int64_t{nlen} + 2 + 4 * int64_t{numnp}, 0, liwk, ierr);
    if (ierr != 0) return;
    // 7. Order the nodes, or keep the input order.
    if (idebug4 == 0) {
        prfnum(numnp, xnpn, iwk.from(numnp + 2, nlen), newnod,
               iwk.from(nlen + numnp + 2, 3 * numnp + 1));
    } else {
        for (int32_t i = 1; i <= numnp; ++i) newnod(i) = i;
    }
}

}  // namespace vyx
