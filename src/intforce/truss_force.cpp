// truss_force.cpp: trumt0: end forces of a truss from its axial and two transverse
// material components.
#include <cmath>

#include "common/table_layouts.hpp"
#include "intforce/intforce.hpp"
#include "materials/uniaxial/uniaxial.hpp"

namespace vyx {

void trumt0(VecR floc, VecR elf12, VecR rprec, VecI iprec, VecI mtype, MatR rmat, VecI itrst,
            VecR trs12, VecR trs3a, VecR trs3b, VecR eldisp, double xl, int32_t iupd,
            int32_t kgeo)
{
    const int32_t nmatw = rmat.ld();
    double sgb[3] {}, epb[3] {}, hb[12] {}, scr[2] {};
    int32_t kstb[3] {};
    bool lawbb[3] {};
    VecI kst(kstb, 3, "kst");            // new state code of each component
    Vec<bool> lawb(lawbb, 3, "lawb");   // the component's law returned a new state
    VecR sig(sgb, 3, "sig");     // new stress of each component
    VecR de(epb, 3, "de");       // strain increment of each component
    MatR his(hb, 4, 3, "his");   // new state words of each component

    // 1. Relative end displacements.  2. Strain increments (no strain for L <= 0).
    const double du = eldisp(7) - eldisp(1), dv = eldisp(8) - eldisp(2), dw = eldisp(9) - eldisp(3);
    if (xl > 0.0) {
        de(1) = du / xl;
        if (kgeo != 0) de(1) += (dv * dv + dw * dw) / (2.0 * xl * xl);
        de(2) = dv / xl;
        de(3) = dw / xl;
    }
    const double ln = std::sqrt((xl + du) * (xl + du) + dv * dv + dw * dw);

    // 3. Stresses.
    for (int32_t j = 1; j <= 3; ++j) {
        const int32_t m = iprec(j);
        if (m <= 0) continue;
        VecR rm = rmat.col(m);
        VecR h = his.col(j);
        VecR ph = trs12.from(4 * j - 3, 4);
        if (j == 1) {
            int32_t kerr = 0;   // the laws' status is not a status of the pass
            unistr(sig(1), h, kst(1), itrst(1), ph, trs3b(1), trs3a(1), de(1), rm, nmatw,
                   mtype(m), kerr);
            lawb(1) = true;
            continue;
        }
        double tan = 0.0;
        switch (mtype(m)) {
        case 10:
            mat10(sig(j), h, kst(j), itrst(j), ph, trs3b(j), de(j), nmatw, rm);
            lawb(j) = true;
            break;
        case 15:
            umat15(sig(j), tan, scr[0], h, kst(j), itrst(j), ph, trs3b(j), trs3a(j), de(j),
                   nmatw, rm);
            lawb(j) = true;
            break;
        case 19:
            tril19(sig(j), h, kst(j), itrst(j), ph, trs3b(j), de(j), nmatw, rm);
            lawb(j) = true;
            break;
        default:
            sig(j) = trs3b(j) + de(j) * rm(rmat_g);
            break;
        }
    }

    // 4. Forces.  5. End forces, along the current chord with the geometric switch.
    const double an = sig(1) * rprec(rpr_ax);
    const double v2 = sig(2) * rprec(rpr_ax) * rprec(rpr_aky);
    const double v3 = sig(3) * rprec(rpr_ax) * rprec(rpr_akz);
    for (int32_t i = 1; i <= 12; ++i) floc(i) = 0.0;
    if (kgeo == 0 || !(ln > 0.0)) {
        floc(1) = -an;
        floc(2) = -v2;
        floc(3) = -v3;
    } else {
        floc(1) = -(xl + du) * an / ln;
        floc(2) = -v2 - dv * an / ln;
        floc(3) = -v3 - dw * an / ln;
    }
    for (int32_t i = 1; i <= 3; ++i) floc(6 + i) = -floc(i);

    // 6. Commit.
    if (iupd > 0) {
        for (int32_t j = 1; j <= 3; ++j) {
            trs3b(j) = sig(j);
            trs3a(j) += de(j);
            if (!lawb(j)) continue;
            for (int32_t w = 1; w <= 4; ++w) trs12(4 * (j - 1) + w) = his(w, j);
            itrst(j) = kst(j);
        }
        const double e12b[12] = {-an, -v2, -v3, 0.0, 0.0, 0.0, an, v2, v3, 0.0, 0.0, 0.0};
        Vec<const double> e12(e12b, 12, "e12");
        for (int32_t i = 1; i <= 12; ++i) elf12(i) = e12(i);
    }
}

}  // namespace vyx
