// section_cells.cpp: celrec, celcrc, celsym: cells of the blocks and points of the decks
// of one section, and the cell weights of a plain section.
#include <cmath>

#include "model/secdat.hpp"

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

}  // namespace vyx
