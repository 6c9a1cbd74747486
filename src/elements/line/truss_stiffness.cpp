// truss_stiffness.cpp: trumat: truss material slots and the truss element stiffness.
#include <cmath>

#include "common/commons.hpp"
#include "elements/line/truss.hpp"
#include "io/record_io.hpp"

namespace vyx {

void trumat(MatR ek, VecRc rpr, VecIc ipr, VecIc mtype, MatR rmat, VecIc itrst, VecRc trs12,
            VecRc trs3a, VecRc trs3b, int32_t /*nrpw*/, int32_t /*nipw*/, int32_t /*nmtab*/,
            int32_t nmatw, VecRc eldisp, double xl, int32_t iiter, int32_t kgeo)
{
    // 1. Entry trace.
    if (runctl.idebug(1) > 0) write_list(runctl.lout, "*** into trumat");

    // 2. Strains of the slots from the differences of the local translations.
    const double du = eldisp(7) - eldisp(1);
    const double dv = eldisp(8) - eldisp(2);
    const double dw = eldisp(9) - eldisp(3);
    double epsb[3] = {du / xl, dv / xl, dw / xl};
    VecR eps(epsb, 3, "eps");   // strains: axial, shear y, shear z
    double xln = xl;                               // current length
    if (kgeo != 0) {
        eps(1) += (dv * dv + dw * dw) / (2.0 * xl * xl);
        xln = std::sqrt((xl + du) * (xl + du) + dv * dv + dw * dw);
    }

    // Work values of one slot: new stress, history, state (discarded after the tangent).
    double chis_w[4] = {0.0, 0.0, 0.0, 0.0};
    VecR chis(chis_w, 4, "chis");

    // 3. Slot 1, axial.
    double etb[3] = {0.0, 0.0, 0.0};
    VecR et(etb, 3, "et");   // tangent of each slot
    double sig1 = 0.0;                // axial stress (0 for an empty slot)
    const int32_t m1 = ipr(1);
    if (m1 > 0) {
        const VecRc rm = rmat.col(m1);
        sig1 = trs3b(1);
        if (iiter <= 1) {
            et(1) = rm(1);
        } else {
            const VecRc phis = trs12.from(1, 4);
            int32_t cstat = itrst(1);
            int32_t kerr = 0;
            for (int32_t w = 1; w <= 4; ++w) chis(w) = phis(w);
            unistr(sig1, chis, cstat, itrst(1), phis, trs3b(1), trs3a(1), eps(1), rm, nmatw,
                   mtype(m1), kerr);
            unitan(et(1), mtype(m1), rm, cstat, chis, phis, nmatw);
            if (runctl.idebug(1) > 0) {
                write_fmt(runctl.lout, "('yung=',1p,e12.4,' cstat=',i3,' pstat=',i3,' for gtruss')",
                          et(1), cstat, itrst(1));
                write_fmt(runctl.lout, "('current str=',1p,e12.5,' sigi,epsi=',1p,2e12.5)", sig1,
                          trs3b(1), trs3a(1));
            }
        }
    }

    // 4. Slots 2 and 3, shear.
    for (int32_t j = 2; j <= 3; ++j) {
        const int32_t mj = ipr(j);
        if (mj <= 0) continue;
        const VecRc rm = rmat.col(mj);
        const int32_t code = mtype(mj);
        et(j) = rm(2);
        if (iiter <= 1 || (code != 10 && code != 15 && code != 19)) continue;
        const VecRc phis = trs12.from(4 * j - 3, 4);
        const int32_t pstat = itrst(j);
        const double psig = trs3b(j);
        double sig = psig;
        int32_t cstat = pstat;
        for (int32_t w = 1; w <= 4; ++w) chis(w) = phis(w);
        if (code == 10) {
            mat10(sig, chis, cstat, pstat, phis, psig, eps(j), nmatw, rm);
            etan10(et(j), rm, cstat, nmatw);
        } else if (code == 15) {
            double scratch = 0.0;
            umat15(sig, et(j), scratch, chis, cstat, pstat, phis, psig, trs3a(j), eps(j),
                   nmatw, rm);
        } else {
            tril19(sig, chis, cstat, pstat, phis, psig, eps(j), nmatw, rm);
            tan19(et(j), rm, cstat, nmatw);
        }
    }

    // 5. Spring constants of the slots.
    const double area = rpr(1);
    const double k1 = et(1) * area / xl;
    const double k2 = et(2) * area * rpr(8) / xl;
    const double k3 = et(3) * area * rpr(9) / xl;

    if (kgeo != 2) {
        // 6. Axial and shear spring patterns.
        double kdb[3] = {k1, k2, k3};
        const VecR kd(kdb, 3, "kd");
        for (int32_t d = 1; d <= 3; ++d) {
            ek(d, d) = kd(d);
            ek(d + 6, d + 6) = kd(d);
            ek(d, d + 6) = -kd(d);
            ek(d + 6, d) = -kd(d);
        }
        return;
    }

    // 7. Large displacements: k = a c c' + s (|c|^2 I - c c') + diag(0, k2, k3) on the
    //    current chord c, placed as [k, -k; -k, k] on the translations.
    double cb[3] = {xl + du, dv, dw};
    const VecR c(cb, 3, "c");   // current chord
    const double cc = c(1) * c(1) + c(2) * c(2) + c(3) * c(3);
    const double a = et(1) * area / (xl * xln * xln);
    const double s = sig1 * area / (xln * xln * xln);
    double kdiagb[3] = {0.0, k2, k3};
    const VecR kdiag(kdiagb, 3, "kdiag");
    for (int32_t i = 1; i <= 3; ++i) {
        for (int32_t j = 1; j <= 3; ++j) {
            const double cij = c(i) * c(j);
            double kij = a * cij + s * ((i == j ? cc : 0.0) - cij);
            if (i == j) kij += kdiag(i);
            ek(i, j) = kij;
            ek(i + 6, j + 6) = kij;
            ek(i, j + 6) = -kij;
            ek(i + 6, j) = -kij;
        }
    }
}

}  // namespace vyx
