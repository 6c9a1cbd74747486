// constraint_transform.cpp: rigtrn, gmatrl, gtkg: the transformation of a packed element
// matrix for the slave nodes of rigid links and multi-point constraints.
#include "solver/equations/equations.hpp"

namespace vyx {

void gmatrl(VecR g_, double xm, double ym, double zm, double xs, double ys, double zs)
{
    MatR g(g_.data(), 6, 6, "g");
    const double dx = xs - xm, dy = ys - ym, dz = zs - zm;
    for (int32_t j = 1; j <= 6; ++j)
        for (int32_t i = 1; i <= 6; ++i) g(i, j) = i == j ? 1.0 : 0.0;
    // Slave translation = master translation + master rotation x d.
    g(1, 5) = dz;
    g(1, 6) = -dy;
    g(2, 4) = -dz;
    g(2, 6) = dx;
    g(3, 4) = dy;
    g(3, 5) = -dx;
}

void gtkg(VecR packed, VecR g_, int32_t p, int32_t nblk, VecR work_)
{
    MatR g(g_.data(), 6, 6, "g");
    MatR w(work_.data(), 6, 6, "work");
    const int32_t n = 6 * nblk;
    const int32_t c0 = 6 * (p - 1);   // block p holds rows and columns c0 + 1 .. c0 + 6
    double rowb[6];
    VecR row(rowb, 6, "row");   // one row (or column) of the transformed block
    // Off-diagonal blocks: (u, p) <- (u, p) G for u < p; (p, u) <- G^T (p, u) for u > p.
    for (int32_t r = 1; r <= c0; ++r) {
        for (int32_t b = 1; b <= 6; ++b) {
            double s = 0.0;
            for (int32_t a = 1; a <= 6; ++a) s += packed(packed_pos(n, r, c0 + a)) * g(a, b);
            row(b) = s;
        }
        for (int32_t b = 1; b <= 6; ++b) packed(packed_pos(n, r, c0 + b)) = row(b);
    }
    for (int32_t c = c0 + 7; c <= n; ++c) {
        for (int32_t b = 1; b <= 6; ++b) {
            double s = 0.0;
            for (int32_t a = 1; a <= 6; ++a) s += g(a, b) * packed(packed_pos(n, c0 + a, c));
            row(b) = s;
        }
        for (int32_t b = 1; b <= 6; ++b) packed(packed_pos(n, c0 + b, c)) = row(b);
    }
    // Diagonal block: w = (p, p) G from the full symmetric block, then G^T w, upper part.
    for (int32_t b = 1; b <= 6; ++b)
        for (int32_t a = 1; a <= 6; ++a) {
            double s = 0.0;
            for (int32_t c = 1; c <= 6; ++c) {
                const int32_t i = a < c ? a : c, j = a < c ? c : a;
                s += packed(packed_pos(n, c0 + i, c0 + j)) * g(c, b);
            }
            w(a, b) = s;
        }
    for (int32_t b = 1; b <= 6; ++b)
        for (int32_t a = 1; a <= b; ++a) {
            double s = 0.0;
            for (int32_t c = 1; c <= 6; ++c) s += g(c, a) * w(c, b);
            packed(packed_pos(n, c0 + a, c0 + b)) = s;
        }
}

void rigtrn(VecR pkout, VecI locout, int32_t& nout, int32_t flag, VecI leq, VecR packed,
            VecI nodes, VecI mstnod, VecR xyz_, int32_t nin, int32_t numnp, VecR cmpc,
            int32_t nummpc)
{
    (void)flag;
    if (nin < 0 || nin > 24 || nin % 6 != 0) bounds_fail("rigtrn nin", nin, 24);
    const int32_t nnode = nin / 6;
    MatR xyz(xyz_.data(), 3, xyz_.size() / 3, "xyz");

    // Output blocks: nnode node blocks, then one extension block per MPC slave that keeps
    // own location numbers. Block q acts on input node block bnode(q) through tq(., ., q):
    // u(node block) = T v(output block).
    double tbuf[8 * 36];
    MatR tq(tbuf, 36, 8, "tq");          // column q: T of block q, 6 x 6 by columns
    int32_t bnodeb[8];
    bool identb[8];
    Vec<int32_t> bnode(bnodeb, 8, "bnode");   // input node block of output block q
    Vec<bool> ident(identb, 8, "ident");      // T of block q is the identity
    int32_t nb = nnode;

    bool plain = true;
    for (int32_t p = 1; p <= nnode; ++p) {
        bnode(p) = p;
        ident(p) = true;
        VecR t = tq.col(p);
        for (int32_t j = 1; j <= 6; ++j)
            for (int32_t i = 1; i <= 6; ++i) t(i + 6 * (j - 1)) = i == j ? 1.0 : 0.0;
        for (int32_t d = 1; d <= 6; ++d) locout(6 * (p - 1) + d) = leq(6 * (p - 1) + d);
        const int32_t n = nodes(p);
        const int32_t m = mstnod(n);
        if (m > 0) {
            // Rigid-link slave of node m: u = G v_m, v_m at the slave's (= master's) numbers.
            gmatrl(t, xyz(1, m), xyz(2, m), xyz(3, m), xyz(1, n), xyz(2, n), xyz(3, n));
            ident(p) = plain = false;
        } else if (m < 0 && -m <= nummpc) {
            // MPC slave of entry k: u = W v_m. Column b of W acts on the master's dof b:
            // its location is the master's equation (the slave carries it only for dofs
            // that are its own slave codes).
            const int32_t k = -m;
            for (int32_t i = 1; i <= 36; ++i) t(i) = cmpc(36 * (k - 1) + i);
            ident(p) = plain = false;
            const bool known = eqncom.impc.size() >= 3 * k;
            const int32_t master = known ? eqncom.impc(3 * (k - 1) + 1) : 0;
            const bool have_nid = known && master >= 1 && eqncom.nid.size() >= 6 * master;
            for (int32_t b = 1; b <= 6; ++b) {
                bool reached = false;
                for (int32_t a = 1; a <= 6; ++a) reached = reached || t(a + 6 * (b - 1)) != 0.0;
                const int32_t l = leq(6 * (p - 1) + b);
                if (reached && l >= 0 && have_nid) {
                    const int32_t e = eqncom.nid(6 * (master - 1) + b);
                    locout(6 * (p - 1) + b) = e < 0 ? e : -e;
                }
            }
        }
    }
    // Extension blocks (jsflag's rule): the slave's own dofs, those with L > 0.
    int32_t eflag = 0;
    jsflag(eflag, mstnod, leq, nodes, numnp, nnode, nummpc);
    for (int32_t k = 1, mask = eflag / 10; k <= nnode; ++k, mask /= 2) {
        if (mask % 2 == 0) continue;
        ++nb;
        plain = false;
        bnode(nb) = k;
        ident(nb) = false;
        VecR t = tq.col(nb);
        for (int32_t j = 1; j <= 6; ++j)
            for (int32_t i = 1; i <= 6; ++i)
                t(i + 6 * (j - 1)) = (i == j && leq(6 * (k - 1) + i) > 0) ? 1.0 : 0.0;
        for (int32_t d = 1; d <= 6; ++d) locout(6 * (nb - 1) + d) = leq(6 * (k - 1) + d);
    }
    nout = 6 * nb;

    // No slave node: the matrix comes out unchanged.
    if (plain) {
        for (int32_t i = 1; i <= nin * (nin + 1) / 2; ++i) pkout(i) = packed(i);
        return;
    }
    // Output block (P, Q), P <= Q: T_P^T K(node P, node Q) T_Q.
    double kbb[36], wb[36];
    MatR kb(kbb, 6, 6, "kb"), w(wb, 6, 6, "w");   // the block being transformed; work
    for (int32_t bp = 1; bp <= nb; ++bp)
        for (int32_t bq = bp; bq <= nb; ++bq) {
            const int32_t r0 = 6 * (bnode(bp) - 1), c0 = 6 * (bnode(bq) - 1);
            // kb = K block (full, symmetric storage resolved), by columns.
            for (int32_t b = 1; b <= 6; ++b)
                for (int32_t a = 1; a <= 6; ++a) {
                    const int32_t i = r0 + a, j = c0 + b;
                    kb(a, b) =
                        packed(i <= j ? packed_pos(nin, i, j) : packed_pos(nin, j, i));
                }
            // w = kb T_Q, then kb = T_P^T w.
            if (!ident(bq)) {
                MatR t(tq.col(bq).data(), 6, 6, "t");
                for (int32_t b = 1; b <= 6; ++b)
                    for (int32_t a = 1; a <= 6; ++a) {
                        double s = 0.0;
                        for (int32_t c = 1; c <= 6; ++c) s += kb(a, c) * t(c, b);
                        w(a, b) = s;
                    }
                for (int32_t i = 0; i < 36; ++i) kbb[i] = wb[i];
            }
            if (!ident(bp)) {
                MatR t(tq.col(bp).data(), 6, 6, "t");
                for (int32_t b = 1; b <= 6; ++b)
                    for (int32_t a = 1; a <= 6; ++a) {
                        double s = 0.0;
                        for (int32_t c = 1; c <= 6; ++c) s += t(c, a) * kb(c, b);
                        w(a, b) = s;
                    }
                for (int32_t i = 0; i < 36; ++i) kbb[i] = wb[i];
            }
            for (int32_t b = 1; b <= 6; ++b)
                for (int32_t a = 1; a <= 6; ++a) {
                    const int32_t i = 6 * (bp - 1) + a, j = 6 * (bq - 1) + b;
                    if (i <= j) pkout(packed_pos(nout, i, j)) = kb(a, b);
                }
        }
}

}  // namespace vyx
