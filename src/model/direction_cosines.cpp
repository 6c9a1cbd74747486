// direction_cosines.cpp: setcos, genmid, ctrnrm: initial axes of the line elements,
// generated middle nodes of the 3-node elements, axes of a 3-node element at a point.
#include <cmath>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "model/line_axes.hpp"
#include "numerics/shape_functions.hpp"
#include "numerics/vectors.hpp"

namespace vyx {

void setcos(MatR els6a, MatR els6b, MatR coor, MatR vvec, MatI ielpr, MatI ielnd,
            int32_t /*numnp*/, int32_t numel, int32_t /*nptab*/, VecI idel, int32_t& ierr)
{
    ierr = 0;
    double tw[36];
    MatR t(tw, 6, 6, "t");   // t: frame of the current element (columns e1, e2, e3)
    for (int32_t e = 1; e <= numel; ++e) {
        const int32_t n1 = ielnd(1, e);
        const int32_t n2 = ielnd(2, e);
        const int32_t ip = ielpr(1, e);
        int32_t code = 0;
        axisbm(t, coor(1, n1), coor(2, n1), coor(3, n1), coor(1, n2), coor(2, n2), coor(3, n2),
               vvec.col(ip), code);
        if (code != 0) {
            // No frame: report the element; its axes stay unwritten and the run ends.
            static const char* const why[4] = {"", "zero length",
                                               "zero orientation vector",
                                               "orientation vector parallel to the member"};
            write_fmt(runctl.lout, "(' ** error => local axes of element',i10,' cannot be formed: ',a)",
                      idel(e), why[code]);
            ++ierr;
            continue;
        }
        for (int32_t i = 1; i <= 3; ++i) {
            els6a(i, e) = t(i, 2);
            els6a(i + 3, e) = t(i, 2);
            els6b(i, e) = t(i, 3);
            els6b(i + 3, e) = t(i, 3);
        }
    }
}

void genmid(int32_t& numnp, MatR coor, MatI iqbnd, VecI idnp, int32_t numqb)
{
    const int32_t nold = numnp;   // nodes that existed on entry
    const int32_t cap = coor.ncol() < idnp.size() ? coor.ncol() : idnp.size();
    for (int32_t e = 1; e <= numqb; ++e) {
        if (iqbnd(3, e) > 0) continue;
        // Look up both end nodes (first match among the nodes present on entry).
        int32_t k1 = 0, k2 = 0;
        for (int32_t k = 1; k <= nold && (k1 == 0 || k2 == 0); ++k) {
            if (k1 == 0 && idnp(k) == iqbnd(1, e)) k1 = k;
            if (k2 == 0 && idnp(k) == iqbnd(2, e)) k2 = k;
        }
        if (k1 == 0 || k2 == 0 || numnp >= cap) continue;
        ++numnp;
        idnp(numnp) = 10000000 + numnp;
        iqbnd(3, e) = idnp(numnp);
        for (int32_t i = 1; i <= 3; ++i) coor(i, numnp) = (coor(i, k1) + coor(i, k2)) / 2.0;
    }
}

void ctrnrm(VecR axes, VecR v, VecR xl, double xi, int32_t& code)
{
    // 1. Tangent t = sum dN_k/dxi x_k.
    double nw[3], dnw[3];
    VecR n(nw, 3, "n"), dn(dnw, 3, "dn");
    shpq3(n, dn, xi);
    double twb[3] = {0.0, 0.0, 0.0};
    VecR tw(twb, 3, "tw");
    for (int32_t k = 1; k <= 3; ++k)
        for (int32_t i = 1; i <= 3; ++i) tw(i) += dn(k) * xl(3 * (k - 1) + i);
    const double tl = std::sqrt(tw(1) * tw(1) + tw(2) * tw(2) + tw(3) * tw(3));
    if (tl == 0.0) {
        code = 1;
        return;
    }
    // 2. x = t/|t|; y = unit(v x x); z = x x y.
    double xw[3] = {tw(1) / tl, tw(2) / tl, tw(3) / tl};
    double yw[3], zw[3];
    VecR x(xw, 3, "x"), y(yw, 3, "y"), z(zw, 3, "z");
    int32_t flag = 0;
    ucross(v, x, y, flag);
    if (flag != 0) {
        code = 3;
        return;
    }
    z(1) = x(2) * y(3) - x(3) * y(2);
    z(2) = x(3) * y(1) - x(1) * y(3);
    z(3) = x(1) * y(2) - x(2) * y(1);
    code = 0;
    for (int32_t i = 1; i <= 3; ++i) {
        axes(i) = x(i);
        axes(i + 3) = y(i);
        axes(i + 6) = z(i);
    }
}

}  // namespace vyx
