// constraint_step.cpp: cpedsp, zero36, add_forces: an element's forces through the rigid
// links, the multi-point constraints and its extension blocks into an assembly list.
#include "intforce/intforce.hpp"

#include <utility>

#include "numerics/small_matrices.hpp"
#include "solver/equations/equations.hpp"

namespace vyx {

namespace {

// Component a of an MPC slave's transformed block acts on the master's dof a: where column
// a of g is not zero and the slave keeps its own location (>= 0), the location becomes
// minus the master's equation, as the stiffness assembly (rigtrn) places the same terms.
void mpc_master_locs(VecI locs, MatR g, int32_t k)
{
    if (eqncom.impc.size() < 3 * k) return;
    const int32_t master = eqncom.impc(3 * (k - 1) + 1);
    if (master < 1 || eqncom.nid.size() < 6 * master) return;
    for (int32_t a = 1; a <= 6; ++a) {
        bool reached = false;
        for (int32_t r = 1; r <= 6; ++r) reached = reached || g(r, a) != 0.0;
        if (!reached || locs(a) < 0) continue;
        const int32_t e = eqncom.nid(6 * (master - 1) + a);
        locs(a) = e < 0 ? e : -e;
    }
}

}  // namespace

void zero36(VecR r_, VecR c)
{
    // The transfer u_slave = G u_master of the pair (d = slave - master), transposed, so
    // that rows 4..6 of columns 1..3 hold [d]x and M gains d x F.
    gmatrl(r_, c(1), c(2), c(3), c(4), c(5), c(6));
    MatR r(r_.data(), 6, 6, "r");
    for (int32_t j = 2; j <= 6; ++j)
        for (int32_t i = 1; i < j; ++i) std::swap(r(i, j), r(j, i));
}

void cpedsp(VecR eqval, VecI eqloc, int32_t& neq, int32_t jsflag, VecI loc, VecR vec,
            VecI nodes, VecI mstnod, MatR xcur, int32_t nnode, VecR cmpc, int32_t nummpc)
{
    const int32_t n = 6 * nnode;
    double rb[36] {}, cb[6] {}, gb[36] {};
    VecR r(rb, 36, "r");     // rigid-link force transfer of the current node
    VecR c(cb, 6, "c");      // master and slave coordinates
    MatR g(gb, 6, 6, "g");   // constraint matrix of the current node

    // 1. The element's blocks as they stand.
    for (int32_t i = 1; i <= n; ++i) {
        eqloc(i) = loc(i);
        eqval(i) = vec(i);
    }
    neq = n;

    // 2.-3. Extension blocks, one per marked node, at most k of them.
    const int32_t k = jsflag % 10;
    if (k >= 1) {
        int32_t mask = jsflag / 10;
        int32_t b = nnode;
        for (int32_t i = 1; i <= nnode && b < nnode + k; ++i, mask /= 2) {
            if (mask % 2 != 1) continue;
            ++b;
            for (int32_t j = 1; j <= 6; ++j) {
                const int32_t l = loc(6 * (i - 1) + j);
                eqloc(6 * (b - 1) + j) = l;
                eqval(6 * (b - 1) + j) = l > 0 ? vec(6 * (i - 1) + j) : 0.0;
            }
        }
        neq = 6 * b;
    }

    // 4. Node blocks of rigid-link and constraint slaves.
    for (int32_t i = 1; i <= nnode; ++i) {
        const int32_t s = nodes(i), m = mstnod(s);
        VecR blk = eqval.from(6 * (i - 1) + 1, 6);
        VecR v = vec.from(6 * (i - 1) + 1, 6);
        if (m > 0) {
            for (int32_t j = 1; j <= 3; ++j) {
                c(j) = xcur(j, m);
                c(j + 3) = xcur(j, s);
            }
            zero36(r, c);
            matvec(blk, MatR(rb, 6, 6, "r"), v, 6);
        } else if (m < 0 && -m <= nummpc) {
            for (int32_t a = 1; a <= 6; ++a)
                for (int32_t b = 1; b <= 6; ++b) g(b, a) = cmpc(36 * (-m - 1) + 6 * (a - 1) + b);
            for (int32_t a = 1; a <= 6; ++a) {
                double sum = 0.0;
                for (int32_t b = 1; b <= 6; ++b) sum += g(b, a) * v(b);
                blk(a) = sum;
            }
            mpc_master_locs(eqloc.from(6 * (i - 1) + 1, 6), g, -m);
        }
    }
}

void add_forces(VecR fint, VecI eqloc, VecR eqval, int32_t neq)
{
    for (int32_t k = 1; k <= neq; ++k) {
        const int32_t l = eqloc(k) < 0 ? -eqloc(k) : eqloc(k);
        if (l >= 1 && l <= fint.size()) fint(l) += eqval(k);
    }
}

}  // namespace vyx
