// normals.cpp: shnorm and qnorm4, the corner normals of the shells.
#include "common/commons.hpp"
#include "elements/shell/shell_phases.hpp"
#include "io/record_io.hpp"
#include "numerics/vectors.hpp"

namespace vyx {

// qnorm4 forms unit edge vectors of one element and crosses the two edges meeting at each corner
// into a unit corner normal, then copies the corner thicknesses from words 9..12 of the property
// record. shnorm gathers each shell's corners from xyz through ishnd and calls qnorm4 into that
// shell's shs12 and shs4 columns. It counts and lists every shell whose call reports a zero or
// parallel edge.
void qnorm4(VecR xc, VecR vn, VecR tc, VecR rprk, VecI inod, int32_t& iflag)
{
    static double e12w[3], e23w[3], e14w[3], e43w[3];
    VecR e12(e12w, 3, "e12"), e23(e23w, 3, "e23"), e14(e14w, 3, "e14"), e43(e43w, 3, "e43");
    VecR p1 = xc.from(1, 3), p2 = xc.from(4, 3), p3 = xc.from(7, 3), p4 = xc.from(10, 3);
    iflag = 0;
    // 1. Unit edges.
    unitvc(p2, p1, e12, 1, iflag);
    // An early return leaves the later normals and all thicknesses unwritten.
    if (iflag == 1) return;
    unitvc(p3, p2, e23, 1, iflag);
    if (iflag == 1) return;
    unitvc(p4, p1, e14, 1, iflag);
    if (iflag == 1) return;
    // 2., 3. Corners 1 and 2.
    ucross(e12, e14, vn.from(1, 3), iflag);
    if (iflag == 1) return;
    ucross(e12, e23, vn.from(4, 3), iflag);
    if (iflag == 1) return;
    if (inod(3) != inod(4)) {
        // 4. Quadrilateral: corners 3 and 4 from the edge 4-3.
        unitvc(p3, p4, e43, 1, iflag);
        if (iflag == 1) return;
        ucross(e43, e23, vn.from(7, 3), iflag);
        if (iflag == 1) return;
        ucross(e43, e14, vn.from(10, 3), iflag);
        if (iflag == 1) return;
    } else {
        // 5. Triangle: one normal at corners 3 and 4.
        ucross(e14, e23, vn.from(7, 3), iflag);
        if (iflag == 1) return;
        // A triangle's corners 3 and 4 coincide, so both get the same e14 x e23 normal.
        ucross(e14, e23, vn.from(10, 3), iflag);
        if (iflag == 1) return;
    }
    // 6. Corner thicknesses.
    for (int32_t k = 1; k <= 4; ++k) tc(k) = rprk(8 + k);
}

void shnorm(MatR xyz, MatR rpr, MatI ishpr, MatI ishnd, MatR shs12, MatR shs4, VecI idsh,
            int32_t numels, int32_t& iflag)
{
    static double xcw[12];
    static int32_t nodw[4];
    VecR xc(xcw, 12, "xc");
    VecI inod(nodw, 4, "inod");
    iflag = 0;
    for (int32_t k = 1; k <= numels; ++k) {
        // 1. Corner points; 2. normals and thicknesses.
        for (int32_t j = 1; j <= 4; ++j) {
            inod(j) = ishnd(j, k);
            // For example, corner 2 fills xc(4..6), which qnorm4 reads as p2.
            for (int32_t i = 1; i <= 3; ++i) xc(3 * (j - 1) + i) = xyz(i, inod(j));
        }
        int32_t flag = 0;
        // A fresh local flag per shell makes iflag count shells, not failed steps.
        qnorm4(xc, shs12.col(k), shs4.col(k), rpr.col(ishpr(1, k)), inod, flag);
        if (flag != 0) {
            ++iflag;
            write_fmt(runctl.lout, "(' ** error shell element=',i8,"
                      "' has a zero edge or parallel edges: no corner normal')", idsh(k));
        }
    }
}

}  // namespace vyx
