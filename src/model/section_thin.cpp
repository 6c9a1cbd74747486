// section_thin.cpp: secmsh, celprt: the segment model of a thin-walled section and the
// weights of its cells.
#include <cmath>
#include <utility>

#include "common/commons.hpp"
#include "common/table_layouts.hpp"
#include "io/record_io.hpp"
#include "model/secdat.hpp"

namespace vyx {

namespace {

// Straight centre line of a part: start, direction, length.
struct Line2 {
    double y1, z1, ey, ez, len;
};

Line2 centre_line(const MatR& rs, int32_t k)
{
    const double dy = rs(3, k) - rs(1, k), dz = rs(4, k) - rs(2, k);
    const double len = std::sqrt(dy * dy + dz * dz);
    return {rs(1, k), rs(2, k), len > 0.0 ? dy / len : 0.0, len > 0.0 ? dz / len : 0.0, len};
}

}  // namespace

void secmsh(VecR py, VecR pz, VecI cseg, VecR thk, VecR gmod, VecR len, MatI ends, VecI kind,
            VecI pstat, int32_t& np, int32_t& ns, VecI isecb, VecR rsecb, VecR rmat_, int32_t nb,
            int32_t nmatw, int32_t nmtab, VecR dist)
{
    MatI is(isecb.data(), 4, nb, "isec");
    MatR rs(rsecb.data(), 6, nb, "rsec");
    MatR rmat(rmat_.data(), nmatw, nmtab, "rmat");
    np = 0;
    ns = 0;
    for (int32_t k = 1; k <= nb; ++k) {
        const int32_t nr = is(isec_na, k), nt = is(isec_nb, k), off = is(isec_celoff, k);
        const double g = rmat(rmat_g, is(isec_kblk, k) % kblk_unit);   // shear modulus of the block
        if (is(isec_kblk, k) / kblk_unit != 0) {
            // Circular block: three polar points on radius word 1 from angle word 2 to
            // word 3, two arc segments; the first nt/2 rows on the first.
            const double r = rs(1, k), a1 = rs(2, k), a2 = rs(3, k);
            const double angb[3] = {a1, (a1 + a2) / 2, a2};
            const Vec<const double> ang(angb, 3, "ang");
            for (int32_t i = 1; i <= 3; ++i) {
                py(np + i) = r;
                pz(np + i) = ang(i);
                pstat(np + i) = 1;
            }
            for (int32_t i = 1; i <= 2; ++i) {
                ends(1, ns + i) = np + i;
                ends(2, ns + i) = np + i + 1;
                kind(ns + i) = 1;
                thk(ns + i) = 0.0;
                gmod(ns + i) = g;
            }
            len(ns + 1) = r * std::fabs(a2 - a1) / 2;
            len(ns + 2) = r * std::fabs(a2 - a1);
            for (int32_t a = 1; a <= nt; ++a)
                for (int32_t b = 1; b <= nr; ++b) cseg(off + (a - 1) * nr + b) = ns + (a <= nt / 2 ? 1 : 2);
            np += 3;
            ns += 2;
            continue;
        }
        // Straight block: its end points, then the crossings with the other blocks.
        const Line2 lk = centre_line(rs, k);
        const double t2 = rs(6, k);
        int32_t m = 2;
        py(np + 1) = lk.y1;
        pz(np + 1) = lk.z1;
        dist(1) = 0.0;
        py(np + 2) = rs(3, k);
        pz(np + 2) = rs(4, k);
        dist(2) = lk.len;
        for (int32_t j = 1; j <= nb; ++j) {
            if (j == k) continue;
            const Line2 lj = centre_line(rs, j);
            const double tj = rs(6, j);
            const double cr = lk.ey * lj.ez - lk.ez * lj.ey;   // sine of the angle between
            if (lj.len <= 0.0 || std::fabs(cr) < 0.0001) continue;
            const double qy = lj.y1 - lk.y1, qz = lj.z1 - lk.z1;
            const double s = (qy * lj.ez - qz * lj.ey) / cr;   // distance along block k
            const double u = (qy * lk.ez - qz * lk.ey) / cr;   // distance along block j
            if (!(s > -tj && s < lk.len + tj && u > -t2 && u < lj.len + t2)) continue;
            int32_t at = 0;   // point taken by the crossing
            if (s < 0.501 * tj)
                at = 1;
            else if (std::fabs(s - lk.len) < 0.501 * tj)
                at = 2;
            else
                at = ++m;
            py(np + at) = lk.y1 + s * lk.ey;
            pz(np + at) = lk.z1 + s * lk.ez;
            dist(at) = s;
        }
        // Exchange sort by distance.
        for (int32_t i = 1; i < m; ++i)
            for (int32_t j = i + 1; j <= m; ++j)
                if (dist(j) < dist(i)) {
                    std::swap(dist(i), dist(j));
                    std::swap(py(np + i), py(np + j));
                    std::swap(pz(np + i), pz(np + j));
                }
        // Segments between consecutive points.
        for (int32_t i = 1; i <= m; ++i) pstat(np + i) = 0;
        for (int32_t i = 1; i < m; ++i) {
            ends(1, ns + i) = np + i;
            ends(2, ns + i) = np + i + 1;
            len(ns + i) = dist(i + 1) - dist(i);
            kind(ns + i) = 0;
            thk(ns + i) = t2;
            gmod(ns + i) = g;
        }
        // Cell rows to segments.
        for (int32_t a = 1; a <= nt; ++a) {
            const double da = dist(1) + (a - 0.5) * (dist(m) - dist(1)) / nt;
            int32_t seg = m - 1;
            for (int32_t i = 1; i < m; ++i)
                if (da < dist(i + 1)) {
                    seg = i;
                    break;
                }
            for (int32_t b = 1; b <= nr; ++b) cseg(off + (a - 1) * nr + b) = ns + seg;
        }
        np += m;
        ns += m - 1;
    }
}

void celprt(VecR cel, VecI isecb, VecR rsecb, VecR len, MatI ends, VecR py, VecR pz, int32_t nb,
            int32_t nd, int32_t mxcels, int32_t ns, int32_t np, VecR dw, VecI cseg, MatR we)
{
    (void)mxcels;
    (void)ns;
    (void)np;
    const int32_t lout = runctl.lout;
    MatR c(cel.data(), 6, cel.size() / 6, "cell");
    MatI is(isecb.data(), 4, nb + nd, "isec");
    MatR rs(rsecb.data(), 6, nb + nd, "rsec");
    for (int32_t k = 1; k <= nb + nd; ++k) {
        const int32_t first = is(isec_celoff, k) + 1, last = is(isec_celoff, k) + is(isec_na, k) * is(isec_nb, k);
        if (k > nb) {
            // Deck points: no shear weights, no warping.
            for (int32_t j = first; j <= last; ++j) c(cell_wy, j) = c(cell_wz, j) = c(cell_wn, j) = 0.0;
            continue;
        }
        const bool straight = is(isec_kblk, k) / kblk_unit == 0;
        const Line2 lk = centre_line(rs, k);
        for (int32_t j = first; j <= last; ++j) {
            const int32_t s = cseg(j);
            const double q = dw(s), w1 = we(1, s), w2 = we(2, s), ls = len(s);
            const int32_t p = ends(1, s);
            const double y = c(cell_y, j), z = c(cell_z, j);
            if (straight) {
                // Shear along the wall per unit twist: c and sn times q + sn y - c z.
                const double cs = lk.ey, sn = lk.ez;
                c(cell_wy, j) = (sn * y + q) * cs + sn * sn * z;
                c(cell_wz, j) = (q - cs * z) * sn - cs * cs * y;
                const double d = std::fabs((y - py(p)) * cs + (z - pz(p)) * sn);
                c(cell_wn, j) = ((ls - d) * w1 + d * w2) / ls;
            } else {
                // Arc: offset (dy, dz) from the centre; warping linear in the angle along
                // the segment between its polar end points.
                const double dy = y - rs(5, k), dz = z - rs(6, k);
                const double rho = std::sqrt(dy * dy + dz * dz);
                c(cell_wy, j) = dz * (1.0 - q / rho);
                c(cell_wz, j) = -dy * (1.0 - q / rho);
                const double phi = std::asin(dy / rho);
                const double f1 = pz(ends(1, s)), f2 = pz(ends(2, s));
                c(cell_wn, j) = f2 != f1 ? w1 + (phi - f1) / (f2 - f1) * (w2 - w1) : w1;
            }
        }
        // Listing of the block's cells.
        write_fmt(lout, "(a,i8)", "block no=", k);
        write_fmt(lout, "(tr6,'ycel    zcel       area        wy',tr8,'wz         wn ')");
        for (int32_t j = first; j <= last; ++j)
            write_fmt(lout, "(3f10.4,tr1,1p,e10.3,tr1,1p,e10.3,tr1,1p,e10.3)", c(cell_y, j), c(cell_z, j),
                      c(cell_area, j), c(cell_wy, j), c(cell_wz, j), c(cell_wn, j));
    }
}

}  // namespace vyx
