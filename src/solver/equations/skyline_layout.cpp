// skyline_layout.cpp: colht, colht_pairs, setleq, colhts, skyadr: location arrays, column
// heights and diagonal addresses of the skyline stores of the stiffness (maxa) and the mass
// (maxm).
#include <algorithm>
#include <climits>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "solver/equations/equations.hpp"

namespace vyx {

namespace {

// Magnitude of a location number (safe for every int32_t value).
inline int64_t mag(int32_t v) { return v < 0 ? -static_cast<int64_t>(v) : v; }

// Equations of the master of MPC slave node n that its coefficient block reaches: for every
// master dof b whose column of G is not zero, the master's nid entry is appended to loc
// from word *len + 1 on. Nothing for a node that is not an MPC slave.
void mpc_master_locs(VecI loc, int32_t& len, int32_t n, MatI& nid, VecI mstnod, VecI impc,
                     VecR cmpc, int32_t nummpc)
{
    const int32_t k = -mstnod(n);
    if (k < 1 || k > nummpc) return;
    const int32_t master = impc(3 * (k - 1) + 1);
    for (int32_t b = 1; b <= 6; ++b) {
        bool reached = false;
        for (int32_t a = 1; a <= 6; ++a) reached = reached || cmpc(36 * (k - 1) + a + 6 * (b - 1)) != 0.0;
        if (reached) loc(++len) = nid(b, master);
    }
}

}  // namespace

void colht(VecI mht, int32_t n, VecI loc, int32_t neqns)
{
    // 1. Smallest magnitude of the vector.
    int64_t lmin = 2100000000;
    for (int32_t i = 1; i <= n; ++i) lmin = std::min(lmin, mag(loc(i)));
    // 2. Every active column reaches up to it.
    for (int32_t i = 1; i <= n; ++i) {
        const int64_t k = mag(loc(i));
        if (k >= 1 && k <= neqns)
            mht(static_cast<int32_t>(k)) =
                static_cast<int32_t>(std::max<int64_t>(mht(static_cast<int32_t>(k)), k - lmin));
    }
}

void setleq(VecI mht, int32_t neqns, int32_t numnp, const ElementBlocks& blocks, VecI nid_,
            VecI mstnod, VecI impc, VecR cmpc, int32_t nummpc)
{
    MatI nid(nid_.data(), 6, numnp, "nid");
    int32_t w[12 * max_block_nodes];   // one element's location numbers, then its MPC masters'
    VecI loc(w, 12 * max_block_nodes, "loc");   // equations
    const int32_t lout = runctl.lout;
    const bool debug = runctl.idebug(1) > 0;

    // 1. Stored location tables from nid: leq(6(k-1) + d, e) = nid(d, node k).
    for (const ElementBlock& b : blocks)
        if (b.stored_leq)
            for (int32_t e = 1; e <= b.count; ++e)
                for (int32_t k = 1; k <= b.nnode; ++k)
                    for (int32_t d = 1; d <= 6; ++d) b.leq(6 * (k - 1) + d, e) = nid(d, b.nodes(k, e));
    // 2. Heights of every element with its MPC masters' equations; the location numbers
    //    of each block listed under its heading (debug).
    for (int32_t j = 1; j <= neqns; ++j) mht(j) = 0;
    for (const ElementBlock& b : blocks) {
        const int32_t n = 6 * b.nnode;
        if (debug) write_fmt(lout, b.leq_head);
        for (int32_t e = 1; e <= b.count; ++e) {
            int32_t len = n;
            block_locs(b, e, nid, loc);
            if (debug) write_fmt(lout, b.leq_row, e, b.id(e), loc.from(1, n));
            for (int32_t k = 1; k <= b.nnode; ++k)
                mpc_master_locs(loc, len, b.nodes(k, e), nid, mstnod, impc, cmpc, nummpc);
            colht(mht, len, loc, neqns);
        }
    }
}

void colhts(VecI mht, int32_t neqns, int32_t numnp, const ElementBlocks& blocks, VecI nid_,
            VecI mstnod, VecI impc, VecR cmpc, int32_t nummpc)
{
    MatI nid(nid_.data(), 6, numnp, "nid");
    int32_t w12[12];    // one node's six entries, then its MPC master's equations
    VecI loc(w12, 12, "loc12");

    // Heights of one node's block.
    auto node = [&](int32_t n) {
        int32_t len = 6;
        for (int32_t d = 1; d <= 6; ++d) loc(d) = nid(d, n);
        mpc_master_locs(loc, len, n, nid, mstnod, impc, cmpc, nummpc);
        colht(mht, len, loc, neqns);
    };
    for (int32_t j = 1; j <= neqns; ++j) mht(j) = 0;
    for (const ElementBlock& b : blocks)
        for (int32_t e = 1; e <= b.count; ++e)
            for (int32_t k = 1; k <= b.nnode; ++k) node(b.nodes(k, e));
}

void skyadr(VecI maxa, VecI mht, int32_t neqns, int32_t& nwk)
{
    const int32_t lout = runctl.lout;
    // 1., 2. Addresses: column 1 has no height.
    for (int32_t j = 1; j <= neqns + 1; ++j) maxa(j) = 0;
    maxa(1) = 1;
    if (neqns >= 1) {
        maxa(2) = 2;
        // An address beyond the 32-bit range is held at its largest value, so that a
        // profile too large for any store shows as a term count no area can hold.
        for (int32_t j = 2; j <= neqns; ++j)
            maxa(j + 1) = static_cast<int32_t>(std::min<int64_t>(
                static_cast<int64_t>(maxa(j)) + mht(j) + 1, INT32_MAX));
    }
    // 3. Term count.
    nwk = maxa(neqns + 1) - maxa(1);
    // 4., 5. Listing.
    write_fmt(lout, "(/,tr5,'no. of eqations(neqns)=',i10)", neqns);
    write_fmt(lout, "(/,tr5,'address of global matrix diagonal elements(implicit)')");
    write_fmt(lout, "(8i10)", maxa.from(1, neqns + 1));
}

void colht_pairs(VecI mht, MatI irec, MatI nid, int32_t neqns, int32_t /*unused*/, int32_t nrec)
{
    int32_t lw[12];   // the two nodes' six numbers each
    VecI loc(lw, 12, "loc");
    for (int32_t r = 1; r <= nrec; ++r) {
        for (int32_t j = 1; j <= 6; ++j) {
            loc(j) = nid(j, irec(1, r));
            loc(6 + j) = nid(j, irec(2, r));
        }
        colht(mht, 12, loc, neqns);
    }
}

}  // namespace vyx
