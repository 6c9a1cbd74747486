// section_cells.cpp: celrec, celcrc, celsym, fiber_lumped_mass, deck_net_area, list_last_cells:
// cells of the blocks and points of the decks of one section, the cell weights of a plain
// section, and operations on the cells of one section property.
#include <algorithm>
#include <cmath>

#include "model/secdat.hpp"

#include "common/commons.hpp"
#include "io/record_io.hpp"

namespace vyx {

namespace {
constexpr int32_t kblk_unit = 1000000;
}

void celrec(VecR cel, int32_t mxcels, int32_t nb, VecI isecb, VecR rsecb)
{
    (void)mxcels;
    MatR c(cel.data(), 6, cel.size() / 6, "cell");   // c(w, j): word w of cell j
    MatI is(isecb.data(), 4, nb, "isec");
    MatR rs(rsecb.data(), 6, nb, "rsec");
    for (int32_t k = 1; k <= nb; ++k) {
        const int32_t nr = is(1, k);
        const int32_t nt = is(2, k);
        const int32_t off = is(3, k);
        const int32_t kind = is(4, k) / kblk_unit;
        if (kind == 0) {
            // Straight block: centre line P1 P2, widths t1 at P1 and t2 at P2.
            const double y1 = rs(1, k), z1 = rs(2, k), y2 = rs(3, k), z2 = rs(4, k);
            const double t1 = rs(5, k), t2 = rs(6, k);
            const double len = std::sqrt((y2 - y1) * (y2 - y1) + (z2 - z1) * (z2 - z1));
            const double ey = (y2 - y1) / len, ez = (z2 - z1) / len;   // direction e
            const double ny = -ez, nz = ey;                              // left normal n
            for (int32_t a = 1; a <= nt; ++a) {
                const double t = (a - 0.5) * len / nt;           // distance along the block
                const double wid = ((len - t) * t1 + t * t2) / len;   // local width
                const double dw = wid / nr;
                for (int32_t b = 1; b <= nr; ++b) {
                    const double u = (b - 0.5) * dw;
                    const int32_t j = off + (a - 1) * nr + b;
                    c(1, j) = y1 + t * ey + (t1 / 2 - u) * ny;
                    c(2, j) = z1 + t * ez + (t1 / 2 - u) * nz;
                    c(3, j) = dw * len / nt;
                }
            }
        } else {
            // Circular block: radii r1..r2, angles a1..a2 about (yc, zc).
            const double r1 = rs(1, k), a1 = rs(2, k), r2 = rs(3, k), a2 = rs(4, k);
            const double yc = rs(5, k), zc = rs(6, k);
            const double dr = (r2 - r1) / nr;
            const double dphi = (a2 - a1) / nt;
            for (int32_t a = 1; a <= nt; ++a) {
                const double phi = a1 + (a - 0.5) * dphi;
                for (int32_t b = 1; b <= nr; ++b) {
                    const double r = r1 + (b - 0.5) * dr;
                    const int32_t j = off + (a - 1) * nr + b;
                    c(1, j) = yc + r * std::cos(phi);
                    c(2, j) = zc + r * std::sin(phi);
                    c(3, j) = r * dr * dphi;
                }
            }
        }
    }
}

void celcrc(VecR cel, int32_t mxcels, int32_t nd, VecI isecd, VecR rsecd)
{
    (void)mxcels;
    MatR c(cel.data(), 6, cel.size() / 6, "cell");
    MatI is(isecd.data(), 4, nd, "isec");
    MatR rs(rsecd.data(), 6, nd, "rsec");
    for (int32_t k = 1; k <= nd; ++k) {
        const int32_t n = is(2, k);
        const int32_t off = is(3, k);
        const int32_t kind = is(4, k) / kblk_unit;
        const double area = rs(6, k);
        if (kind == 0) {
            // Straight deck: n points from P1 to P2 (one point at P1 when n < 2).
            const double y1 = rs(1, k), z1 = rs(2, k), y2 = rs(3, k), z2 = rs(4, k);
            if (n < 2) {
                if (n == 1) {
                    c(1, off + 1) = y1;
                    c(2, off + 1) = z1;
                    c(3, off + 1) = area;
                }
                continue;
            }
            const double len = std::sqrt((y2 - y1) * (y2 - y1) + (z2 - z1) * (z2 - z1));
            const double ey = (y2 - y1) / len, ez = (z2 - z1) / len;
            const double h = len / (n - 1);
            for (int32_t i = 1; i <= n; ++i) {
                c(1, off + i) = y1 + (i - 1) * h * ey;
                c(2, off + i) = z1 + (i - 1) * h * ez;
                c(3, off + i) = area;
            }
        } else {
            // Circular deck: n points on radius r from angle a1 to a2 about (yc, zc).
            const double r = rs(1, k), a1 = rs(2, k), a2 = rs(3, k);
            const double yc = rs(4, k), zc = rs(5, k);
            for (int32_t i = 1; i <= n; ++i) {
                const double phi = (n == 1) ? a1 : a1 + (i - 1) * (a2 - a1) / (n - 1);
                c(1, off + i) = yc + r * std::cos(phi);
                c(2, off + i) = zc + r * std::sin(phi);
                c(3, off + i) = area;
            }
        }
    }
}

void celsym(VecR cel, VecI isecb, int32_t nb, int32_t nd, int32_t mxcels)
{
    (void)mxcels;
    MatR c(cel.data(), 6, cel.size() / 6, "cell");
    MatI is(isecb.data(), 4, nb + nd, "isec");
    for (int32_t k = 1; k <= nb + nd; ++k) {
        const int32_t ncell = is(1, k) * is(2, k);
        for (int32_t j = is(3, k) + 1; j <= is(3, k) + ncell; ++j) {
            const bool block = k <= nb;
            c(4, j) = block ? -c(2, j) : 0.0;   // wy
            c(5, j) = block ? c(1, j) : 0.0;    // wz
            c(6, j) = 0.0;                      // wn
        }
    }
}


namespace {

// Number of cells of part k and the 1-based cell index of its first cell.
int32_t part_cells(const MatI& isec, int32_t k) { return isec(1, k) * isec(2, k); }
int32_t part_first(const MatI& isec, int32_t k) { return isec(3, k) + 1; }

}  // namespace

void fiber_lumped_mass(VecR em, MatR cel, MatI isec, int32_t nb, int32_t nd, MatR rmat,
                       double len, double div)
{
    em(1) = 0.0;
    em(2) = 0.0;
    if (div == 0.0) return;
    const int32_t nmtab = rmat.ncol();
    double sum = 0.0;   // sum of area x specific gravity over the cells of E > 0 parts
    for (int32_t k = 1; k <= nb + nd; ++k) {
        const int32_t m = isec(4, k) % 1000000;
        if (m < 1 || m > nmtab || rmat(1, m) <= 0.0) continue;
        const int32_t first = part_first(isec, k);
        for (int32_t c = first; c < first + part_cells(isec, k); ++c) sum += cel(3, c) * rmat(3, m);
    }
    const double half = 0.5 * (len * (sum / div));
    em(1) = half;
    em(2) = half;
}

void deck_net_area(MatR cel, MatI isec, int32_t nb, int32_t nd)
{
    for (int32_t kd = nb + 1; kd <= nb + nd; ++kd) {
        const int32_t d0 = part_first(isec, kd);
        for (int32_t i = d0; i < d0 + part_cells(isec, kd); ++i) {
            // Nearest block cell of deck point i, first minimum.
            double dmin = 1e60;
            int32_t near = 0;
            for (int32_t kb = 1; kb <= nb; ++kb) {
                const int32_t b0 = part_first(isec, kb);
                for (int32_t j = b0; j < b0 + part_cells(isec, kb); ++j) {
                    const double dy = cel(1, i) - cel(1, j), dz = cel(2, i) - cel(2, j);
                    const double d2 = dy * dy + dz * dz;
                    if (d2 < dmin) {
                        dmin = d2;
                        near = j;
                    }
                }
            }
            if (near > 0) cel(3, i) = cel(3, i) - cel(3, near);
        }
    }
}

void list_last_cells(MatI isec, int32_t nb)
{
    const int32_t lout = runctl.lout;
    write_list(lout, " last cell no. of link ");
    write_list(lout, " iblock=", nb);
    FmtList last;
    int32_t mxlink = 0;
    for (int32_t k = 1; k <= nb; ++k) {
        const int32_t l = isec(3, k) + part_cells(isec, k);
        last.add(l);
        mxlink = std::max(mxlink, l);
    }
    if (nb > 0) write_fmt(lout, "('last cell >>',10i5)", last);
    write_list(lout, " mxlink=", mxlink);
}

}  // namespace vyx
