// profile_ordering.cpp: prfnum, pproot, levstr, renpri, isortk: Sloan's profile-reducing
// node ordering, component by component, from a pseudo-peripheral start and end node.
#include "model/ordering.hpp"

namespace vyx {

namespace {

inline int32_t degree(const VecI& xnpn, int32_t i) { return xnpn(i + 1) - xnpn(i); }

// Status words of newnod while a component is numbered.
constexpr int32_t st_inactive = -2;
constexpr int32_t st_preactive = -1;
constexpr int32_t st_active = 0;

}  // namespace

void prfnum(int32_t numnp, VecI xnpn, VecI npn, VecI newnod, VecI work)
{
    // Work: level list / queue, level starts / keys / priorities, candidate list.
    VecI ls = work.from(1, numnp);
    VecI xls = work.from(numnp + 1, numnp + 1);
    VecI hlevel = work.from(2 * numnp + 2, numnp);
    // 1. Nothing numbered yet.
    for (int32_t i = 1; i <= numnp; ++i) newnod(i) = 0;
    int32_t nbr = 0;
    MinDegreeScan scan;
    // 2. One component per pass.
    while (nbr < numnp) {
        int32_t snode = 0, nc = 0;
        pproot(numnp, npn, xnpn, newnod, ls, xls, hlevel, snode, nc, scan);
        renpri(numnp, nc, snode, nbr, npn, xnpn, newnod, ls, xls);
    }
}

void levstr(int32_t numnp, int32_t root, int32_t limit, VecI npn, VecI xnpn, VecI newnod,
            VecI ls, VecI xls, int32_t& depth, int32_t& width)
{
    (void)numnp;
    // 1. The root alone on level 1.
    newnod(root) = 1;
    ls(1) = root;
    int32_t nls = 1;       // nodes in the structure so far
    int32_t lev = 1;       // current level
    int32_t lbegin = 1;    // first node of the current level
    xls(1) = 1;
    width = 1;
    depth = 0;
    // 2. Level by level: unvisited neighbours in the order met.
    while (true) {
        const int32_t lend = nls;
        for (int32_t k = lbegin; k <= lend; ++k) {
            const int32_t node = ls(k);
            for (int32_t s = xnpn(node); s < xnpn(node + 1); ++s) {
                const int32_t j = npn(s);
                if (newnod(j) == 0) {
                    newnod(j) = 1;
                    ls(++nls) = j;
                }
            }
        }
        const int32_t lwidth = nls - lend;
        if (lwidth > width) width = lwidth;
        if (width >= limit) break;   // abandoned: as wide as the narrowest found
        if (lwidth == 0) {           // complete
            depth = lev;
            xls(lev + 1) = lend + 1;
            break;
        }
        ++lev;
        lbegin = lend + 1;
        xls(lev) = lbegin;
    }
    // 3. Clear the visited marks.
    for (int32_t k = 1; k <= nls; ++k) newnod(ls(k)) = 0;
}

void isortk(int32_t n, VecI list, int32_t numnp, VecI key)
{
    (void)numnp;
    for (int32_t i = 2; i <= n; ++i) {
        const int32_t t = list(i);
        const int32_t kt = key(t);
        int32_t j = i - 1;
        while (j >= 1 && key(list(j)) > kt) {
            list(j + 1) = list(j);
            --j;
        }
        list(j + 1) = t;
    }
}

void pproot(int32_t numnp, VecI npn, VecI xnpn, VecI newnod, VecI ls, VecI xls, VecI hlevel,
            int32_t& snode, int32_t& nc, MinDegreeScan& scan)
{
    // 1. Start node: the unnumbered node of least degree, the first of equal degrees.
    //    Continue the scan where the last component's start was found when a node of
    //    that degree is left; otherwise scan everything (the least degree has grown).
    snode = 0;
    if (scan.dmin >= 0) {
        for (int32_t i = scan.pos; i <= numnp; ++i)
            if (newnod(i) == 0 && degree(xnpn, i) == scan.dmin) { snode = i; break; }
    }
    if (snode == 0) {
        int32_t mindeg = 0;
        for (int32_t i = 1; i <= numnp; ++i) {
            if (newnod(i) != 0) continue;
            const int32_t d = degree(xnpn, i);
            if (snode == 0 || d < mindeg) { snode = i; mindeg = d; }
        }
        scan.dmin = mindeg;
    }
    scan.pos = snode;

    // 2. Level structure of the start node, without limit.
    int32_t depth = 0, width = 0;
    levstr(numnp, snode, numnp + 1, npn, xnpn, newnod, ls, xls, depth, width);
    nc = xls(depth + 1) - 1;

    int32_t enode = 0;
    int32_t edepth = 0;   // depth of the end node's structure
    int32_t elast = 0;    // root of the last structure built
    bool restart = true;
    while (restart) {
        restart = false;
        // 3. Candidates: the last level, by degree, the first node of each degree.
        const int32_t first = xls(depth);
        const int32_t m = xls(depth + 1) - first;
        for (int32_t k = 1; k <= m; ++k) {
            const int32_t node = ls(first + k - 1);
            hlevel(k) = node;
            xls(node) = degree(xnpn, node);   // degree keys, indexed by node
        }
        isortk(m, hlevel, numnp, xls);
        int32_t nh = 0;
        int32_t lastkey = -1;
        for (int32_t k = 1; k <= m; ++k) {
            const int32_t node = hlevel(k);
            const int32_t key = degree(xnpn, node);
            if (nh > 0 && key == lastkey) continue;
            hlevel(++nh) = node;
            lastkey = key;
        }
        // 4. Try each candidate with a width limit; a deeper one becomes the start node
        //    and the search starts again from its last level.
        int32_t wlim = nc + 1;
        for (int32_t k = 1; k <= nh; ++k) {
            const int32_t x = hlevel(k);
            int32_t xdepth = 0, xwidth = 0;
            levstr(numnp, x, wlim, npn, xnpn, newnod, ls, xls, xdepth, xwidth);
            elast = x;
            if (xwidth >= wlim) continue;   // abandoned or not narrower
            if (xdepth > depth) {
                snode = x;
                depth = xdepth;
                restart = true;
                break;
            }
            enode = x;
            edepth = xdepth;
            wlim = xwidth;
        }
    }
    // 5. The end node's structure (built again unless it was the last one built), and
    //    the distance of each of its nodes from the end node.
    if (elast != enode) {
        int32_t ewidth = 0;
        levstr(numnp, enode, numnp + 1, npn, xnpn, newnod, ls, xls, edepth, ewidth);
    }
    depth = edepth;
    for (int32_t lev = 1; lev <= depth; ++lev)
        for (int32_t k = xls(lev); k < xls(lev + 1); ++k) newnod(ls(k)) = lev - 1;
}

void renpri(int32_t numnp, int32_t nc, int32_t snode, int32_t& nbr, VecI npn, VecI xnpn,
            VecI newnod, VecI q, VecI p)
{
    (void)numnp;
    // 1. Priorities distance - 2 (degree + 1); every node of the component inactive.
    for (int32_t k = 1; k <= nc; ++k) {
        const int32_t node = q(k);
        p(node) = newnod(node) - 2 * (degree(xnpn, node) + 1);
        newnod(node) = st_inactive;
    }
    // 2. The queue holds the start node, preactive.
    int32_t nn = 1;
    q(1) = snode;
    newnod(snode) = st_preactive;
    // 3. Number by highest priority.
    while (nn > 0) {
        // a. Highest priority; a later entry wins only when strictly higher.
        int32_t addres = 1;
        int32_t maxprt = p(q(1));
        for (int32_t k = 2; k <= nn; ++k) {
            const int32_t prty = p(q(k));
            if (prty > maxprt) { addres = k; maxprt = prty; }
        }
        const int32_t next = q(addres);
        q(addres) = q(nn);
        --nn;
        // b. A preactive node: its neighbours gain, inactive ones become preactive.
        if (newnod(next) == st_preactive) {
            for (int32_t s = xnpn(next); s < xnpn(next + 1); ++s) {
                const int32_t j = npn(s);
                p(j) += 2;
                if (newnod(j) == st_inactive) {
                    newnod(j) = st_preactive;
                    q(++nn) = j;
                }
            }
        }
        // c. Number it.
        newnod(next) = ++nbr;
        // d. Its preactive neighbours become active; their neighbours gain.
        for (int32_t s = xnpn(next); s < xnpn(next + 1); ++s) {
            const int32_t j = npn(s);
            if (newnod(j) != st_preactive) continue;
            p(j) += 2;
            newnod(j) = st_active;
            for (int32_t t = xnpn(j); t < xnpn(j + 1); ++t) {
                const int32_t k = npn(t);
                p(k) += 2;
                if (newnod(k) == st_inactive) {
                    newnod(k) = st_preactive;
                    q(++nn) = k;
                }
            }
        }
    }
}

}  // namespace vyx
