// element_matrix.cpp: shlvec4 and shlvec3, the 18 x 18 matrix of the block shell in its
// element frame, then turned to global axes and packed.
#include "elements/shell_block/block_shell.hpp"

namespace vyx {

namespace {

// Row of K of a freedom of kind a of corner b: in-plane (off = 0; a: 1 u, 2 v) or
// out-of-plane (off = 2; a: 1 w, 2 rx, 3 ry); its column in bm, bb, bs is 3 (a - 1) + b.
constexpr int32_t off_in = 0, off_out = 2;
int32_t krow(int32_t off, int32_t a, int32_t b) { return 6 * (b - 1) + off + a; }

// Add to K(P, Q) (and to K(Q, P) when both) the sums over m = 1..3 of b(m, p') wk27(m, q')
// for the freedoms p (nkp kinds, row offset offp) and q (nkq kinds, row offset offq) of
// the three corners, slots first..last.
void add_btdb(MatR sk, MatR b, MatR wk27, VecR wk1, int32_t nkp, int32_t offp, int32_t nkq,
              int32_t offq, bool both, int32_t first, int32_t last)
{
    for (int32_t ap = 1; ap <= nkp; ++ap)
        for (int32_t bp = 1; bp <= 3; ++bp)
            for (int32_t aq = 1; aq <= nkq; ++aq)
                for (int32_t bq = 1; bq <= 3; ++bq) {
                    const int32_t pc = 3 * (ap - 1) + bp, qc = 3 * (aq - 1) + bq;
                    const int32_t pr = krow(offp, ap, bp), qr = krow(offq, aq, bq);
                    const int32_t ip = pr + 18 * (qr - 1);   // K(P, Q)
                    const int32_t iq = qr + 18 * (pr - 1);   // K(Q, P)
                    for (int32_t s = first; s <= last; ++s) {
                        wk1(s) = b(1 + 3 * (pc - 1), s) * wk27(1 + 3 * (qc - 1), s) +
                                 b(2 + 3 * (pc - 1), s) * wk27(2 + 3 * (qc - 1), s) +
                                 b(3 + 3 * (pc - 1), s) * wk27(3 + 3 * (qc - 1), s);
                        sk(ip, s) += wk1(s);
                        if (both) sk(iq, s) += wk1(s);
                    }
                }
}

}  // namespace

void shlvec4(ShWork& w, int32_t first, int32_t last)
{
    MatR bm(w.bm.data(), 18, nbdim, "bm"), bb(w.bb.data(), 27, nbdim, "bb");
    MatR bs(w.bs.data(), 18, nbdim, "bs");
    MatR dma(w.dma.data(), 9, nbdim, "dma"), dmb(w.dmb.data(), 9, nbdim, "dmb");
    MatR dmd(w.dmd.data(), 9, nbdim, "dmd");
    MatR wk27(w.wk27.data(), 27, nbdim, "wk27");   // wk27(m + 3 (c - 1), s)
    MatR sk(w.sk18.data(), 324, nbdim, "sk18");    // sk(i + 18 (j - 1), s) = K(i, j)
    VecR wk1 = w.wk1.view("wk1");
    // wk27(:, c) = d b(:, c) for the ncol columns of b (3 rows).
    auto dtimes = [&](MatR d, MatR b, int32_t ncol) {
        for (int32_t c = 1; c <= ncol; ++c)
            for (int32_t m = 1; m <= 3; ++m)
                for (int32_t s = first; s <= last; ++s)
                    wk27(m + 3 * (c - 1), s) = d(m, s) * b(1 + 3 * (c - 1), s) +
                                               d(m + 3, s) * b(2 + 3 * (c - 1), s) +
                                               d(m + 6, s) * b(3 + 3 * (c - 1), s);
    };
    // 1. Membrane; 2. membrane-bending coupling, both triangles; 3. bending.
    dtimes(dma, bm, 6);
    add_btdb(sk, bm, wk27, wk1, 2, off_in, 2, off_in, false, first, last);
    dtimes(dmb, bb, 9);
    add_btdb(sk, bm, wk27, wk1, 2, off_in, 3, off_out, true, first, last);
    dtimes(dmd, bb, 9);
    add_btdb(sk, bb, wk27, wk1, 3, off_out, 3, off_out, false, first, last);
    // 4. Transverse shear.
    for (int32_t ap = 1; ap <= 3; ++ap)
        for (int32_t bp = 1; bp <= 3; ++bp)
            for (int32_t aq = 1; aq <= 3; ++aq)
                for (int32_t bq = 1; bq <= 3; ++bq) {
                    const int32_t pc = 3 * (ap - 1) + bp, qc = 3 * (aq - 1) + bq;
                    const int32_t ip = krow(off_out, ap, bp) + 18 * (krow(off_out, aq, bq) - 1);
                    for (int32_t s = first; s <= last; ++s)
                        sk(ip, s) += w.dms(s) * (bs(1 + 2 * (pc - 1), s) * bs(1 + 2 * (qc - 1), s) +
                                                 bs(2 + 2 * (pc - 1), s) * bs(2 + 2 * (qc - 1), s));
                }
}

void shlvec3(ShWork& w, int32_t first, int32_t last, VecR ak_, int32_t nak)
{
    MatR ak(ak_.data(), nak, nbdim, "ak");
    MatR sk(w.sk18.data(), 324, nbdim, "sk18");
    MatR r9(w.wk9a.data(), 9, nbdim, "wk9a");   // R(i, j) = r9(i + 3 (j - 1), s)
    MatR t9(w.wk9b.data(), 9, nbdim, "wk9b");   // R K_IJ
    for (int32_t s = first; s <= last; ++s) {
        // 1. R from the end-of-step frame.
        r9(1, s) = w.tc11(s); r9(2, s) = w.tc21(s); r9(3, s) = w.tc31(s);
        r9(4, s) = w.tc12(s); r9(5, s) = w.tc22(s); r9(6, s) = w.tc32(s);
        r9(7, s) = w.tc13(s); r9(8, s) = w.tc23(s); r9(9, s) = w.tc33(s);
        auto rr = [&](int32_t i, int32_t j) { return r9(i + 3 * (j - 1), s); };
        auto kk = [&](int32_t i, int32_t j) -> double& { return sk(i + 18 * (j - 1), s); };
        // 2. Every 3 x 3 block K_IJ becomes R K_IJ Rt, in place.
        for (int32_t bi = 1; bi <= 6; ++bi)
            for (int32_t bj = 1; bj <= 6; ++bj) {
                const int32_t i0 = 3 * (bi - 1), j0 = 3 * (bj - 1);
                for (int32_t j = 1; j <= 3; ++j)
                    for (int32_t i = 1; i <= 3; ++i)
                        t9(i + 3 * (j - 1), s) = rr(i, 1) * kk(i0 + 1, j0 + j) +
                                                 rr(i, 2) * kk(i0 + 2, j0 + j) +
                                                 rr(i, 3) * kk(i0 + 3, j0 + j);
                for (int32_t j = 1; j <= 3; ++j)
                    for (int32_t i = 1; i <= 3; ++i)
                        kk(i0 + i, j0 + j) = t9(i, s) * rr(j, 1) + t9(i + 3, s) * rr(j, 2) +
                                             t9(i + 6, s) * rr(j, 3);
            }
        // 3. Packing: the upper triangle row by row.
        int32_t k = 0;
        for (int32_t i = 1; i <= 18; ++i)
            for (int32_t j = i; j <= 18; ++j) ak(++k, s) = kk(j, i);
    }
}

}  // namespace vyx
