// fibstf.cpp: fibstf: stiffness of the 3-node fiber-section element.
#include "common/commons.hpp"
#include "common/table_layouts.hpp"
#include "elements/fiber/fiber_kernels.hpp"
#include "elements/fiber/three_node.hpp"
#include "io/record_io.hpp"
#include "materials/uniaxial/uniaxial.hpp"
#include "model/line_axes.hpp"

namespace vyx {

void fibstf(MatR k, int32_t off, VecI pi, VecR rmat_, VecI mtype, VecR pr, VecI isec_, VecR cell_,
            VecR x, VecR u, int32_t nmatw, int32_t nmtab, int32_t numsec, int32_t numcel,
            int32_t mxcels, VecR v1, VecR v2, VecR cls3a_, VecR cls3b_, VecI iclst, VecR cls4_,
            int32_t phase, int32_t kanal, int32_t elid, int32_t& status)
{
    const int32_t lout = runctl.lout;
    const int32_t idb = runctl.idebug(1);
    MatR rmat(rmat_.data(), nmatw, nmtab, "rmat");
    MatI isec(isec_.data(), 4, numsec, "isec");
    MatR cell(cell_.data(), 6, mxcels, "cell");
    MatR cls3a(cls3a_.data(), 3, numcel, "cls3a");
    MatR cls3b(cls3b_.data(), 3, numcel, "cls3b");
    MatR cls4(cls4_.data(), 4, numcel, "cls4");
    static double klb[324], k2b[324], tb[36], nb[3], sb[27], ulb[18], xlb[9], v1b[9], v2b[9];
    static double cb[9], sab[27], sbb[27], jb[9], dnb[27], b0b[54], wb[9], gb[162], wkb[6];
    static double sgb[3], eb[3], hb[4];
    MatR kl(klb, 18, 18, "kl"), k2(k2b, 18, 18, "k2");   // local matrix, initial-stress part
    MatR t(tb, 6, 6, "t");                                // frame of the station
    VecR n(nb, 3, "n");
    MatR s(sb, 3, 9, "s");                                // natural derivative record
    VecR ul(ulb, 18, "ul"), xl(xlb, 9, "xl");             // local nodal vectors, coordinates
    VecR v1l(v1b, 9, "v1l"), v2l(v2b, 9, "v2l"), c(cb, 9, "c");   // local directors, V1 x V2
    VecR sa(sab, 27, "sa"), sbm(sbb, 27, "sb");           // director matrices of celpos
    MatR jinv(jb, 3, 3, "jinv");
    VecR dn(dnb, 27, "dn");                               // local derivative record
    MatR b0(b0b, 3, 18, "b0");
    VecR w(wb, 9, "w");                                   // warping vectors of fbbmat
    MatR g(gb, 9, 18, "g");                               // displacement gradients
    VecR sig(sgb, 3, "sig"), e(eb, 3, "e"), th(hb, 4, "t");
    const double s1 = pr(rpr_hy), s2 = pr(rpr_hz), eta0 = pr(rpr_eta0), zeta0 = pr(rpr_zeta0);
    MatR xg = gaucom.x(), wg = gaucom.w();

    // 1. K = 0; two stations.
    for (int32_t j = 1; j <= 18; ++j)
        for (int32_t i = 1; i <= 18; ++i) k(i, j) = 0.0;
    for (int32_t st = 1; st <= 2; ++st) {
        const double xi = xg(st, 2), ws = wg(st, 2);
        // 2. Clear the local and initial-stress matrices.
        for (int32_t i = 0; i < 324; ++i) klb[i] = k2b[i] = 0.0;
        // 3. Frame on the reference axis.
        trbeam(t, n, s, x, xi, eta0, zeta0, eta0, zeta0, v1, v2, s1, s2);
        // 4. Local nodal data, V1 x V2, director matrices.
        station_locals(t, u, x, v1, v2, ul, xl, v1l, v2l);
        cross3(c, 3, v1l, v2l);
        for (int32_t i = 1; i <= 27; ++i) sa(i) = sbm(i) = 0.0;
        celpos(v1l, v2l, sa, sbm, 3);

        // 5. Every cell of every part.
        for (int32_t kp = pi(ipr_secoff) + 1; kp <= pi(ipr_secoff) + pi(ipr_nblk) + pi(ipr_ndeck); ++kp) {
            const int32_t nr = isec(isec_na, kp), nt = isec(isec_nb, kp);
            const int32_t m = isec(isec_kblk, kp) % kblk_unit;
            const double em = rmat(rmat_e, m), gm = rmat(rmat_g, m);
            for (int32_t cc = 1; cc <= nr * nt; ++cc) {
                const int32_t j = isec(isec_celoff, kp) + cc;          // cell number in the section
                const int32_t cr = pi(ipr_celoff) + j;                // its record
                const int32_t ic = off + 2 * (j - 1) + st;   // its state at this station
                // 5.1 Natural coordinates and weight.  5.2 Shape functions.  5.3 Jacobian.
                double det = 0.0;
                const double aw = cell_point3(n, s, jinv, det, dn, cell, cr, xi, s1, s2, eta0,
                                              zeta0, xl, v1l, v2l, status);
                // 5.4 A failed cell ends the element's integration.
                if (status > 0) continue;
                // 5.5 B0, warping terms, shear factors.
                double r = 0.0;
                cell_b0_3n(b0, w, c, r, jinv, xi, dn, sa, sbm, pi, pr, cell(cell_wn, cr),
                           cell(cell_wy, cr), cell(cell_wz, cr), xl);
                if (idb >= 3) {
                    write_list(lout, " nt=", nr, " nw=", nt, " det=", det);
                    write_list(lout, " ** B0 matrix *** ", " icel=", cc);
                    write_fmt(lout, "(' wy,wz=',2g12.4)", cell(cell_wy, cr), cell(cell_wz, cr));
                    list_b0(lout, b0);
                }
                // 5.6 Strains.
                cell_strain(e, b0, ul, 18);
                // 5.7 Stresses and moduli.
                double dm[3];
                if (phase <= 1) {
                    sig(1) = em * e(1) + cls3a(1, ic);
                    sig(2) = gm * e(2) + cls3a(2, ic);
                    sig(3) = gm * e(3) + cls3a(3, ic);
                    dm[0] = em;
                    dm[1] = dm[2] = gm;
                } else {
                    // A fatal increment of the laws of codes 0, 2, 9 sets status to -9.
                    int32_t kst = 0;
                    VecR rm = rmat.col(m);
                    celstr(sig, th, kst, iclst(ic), cls4.col(ic), cls3a.col(ic), cls3b.col(ic), e, rm,
                           nmatw, mtype(m), status);
                    double et = em;
                    if (mtype(m) == mt_panel) {
                        etan10(et, rm, kst, nmatw);
                        dm[0] = em;
                        dm[1] = gm;
                        dm[2] = et;
                    } else {
                        unitan(et, mtype(m), rm, kst, th, cls4.col(ic), nmatw);
                        dm[0] = et;
                        dm[1] = dm[2] = gm;
                    }
                }
                if (idb >= 3) {
                    write_list(lout, "  ***D matrix *** and area at icel=", cc, " elid=", elid);
                    write_fmt(lout, "(6g12.4)", dm[0], gm, cell(cell_area, cr));
                }
                // 5.8 w B0^T D B0, upper triangle.
                const double wgt = aw * ws * det;
                for (int32_t jj = 1; jj <= 18; ++jj)
                    for (int32_t i = 1; i <= jj; ++i)
                        kl(i, jj) += wgt * (dm[0] * b0(1, i) * b0(1, jj) + dm[1] * b0(2, i) * b0(2, jj) +
                                            dm[2] * b0(3, i) * b0(3, jj));
                // 5.9 Initial-stress term.
                if (kanal == 2) {
                    fbgmat(g, 3, s1, s2, dn, sa, sbm);
                    if (pi(ipr_xstrain) > 0) fbgadd(g, w, c, r, 3);
                    addbdb(k2, g, sig, wgt, 3);
                }
            }
        }
        // 6. Add the initial-stress part and mirror.  7. To global axes; sum.
        for (int32_t jj = 1; jj <= 18; ++jj)
            for (int32_t i = 1; i <= jj; ++i) {
                kl(i, jj) += k2(i, jj);
                kl(jj, i) = kl(i, jj);
            }
        trnblk(kl, t, VecR(wkb, 6, "w"), 3);
        for (int32_t jj = 1; jj <= 18; ++jj)
            for (int32_t i = 1; i <= 18; ++i) k(i, jj) += kl(i, jj);
    }
}

}  // namespace vyx
