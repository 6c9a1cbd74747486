// geometry.cpp: shgeom, shgeo8, hlsgeo, shblk3, shblk4, shb4x8, hlsvec: the rows of the
// strain-displacement matrix of the layered shell.
#include <cmath>

#include "elements/shell_layered/layered_shell.hpp"

namespace vyx {

void shgeom(double zeta, const double zref[4], int32_t first, int32_t last, Bmat20& b,
            Geom20& g, Corner20& c, SlotSet<3>& gv)
{
    // The frame, base vectors and rows are built only for a non-empty run; the rotation-column
    // pass after it loops over first..last and so does nothing either when last < first.
    if (last >= first) {
        // Static, so its contents persist between calls; every slot of the run is written below
        // before shgeo8 reads it.
        static SlotSet<9> e;   // centre frame, row k = axis ek
        const Vec<const double> zr(zref, 4, "zref");
        double czb[4];
        VecR cz(czb, 4, "cz");   // 1. (zeta - zref_i)/2
        // Example: zeta = 1 with zref_i = -1 gives cz = 1, so the point lies one full corner
        // thickness along the director; zeta = zref_i puts it on the end-of-step corner.
        for (int32_t i = 1; i <= 4; ++i) cz(i) = (zeta - zr(i)) * 0.5;
        for (int32_t s = first; s <= last; ++s) {
            double pnt[4][3];   // 2. fibre points
            for (int32_t i = 1; i <= 4; ++i) {
                g.gm(i)(s) = c.thk(i)(s) * cz(i);
                for (int32_t k = 1; k <= 3; ++k)
                    pnt[i - 1][k - 1] =
                        c.xend(3 * (i - 1) + k)(s) + g.gm(i)(s) * c.vdir(3 * (i - 1) + k)(s);
            }
            // 3. Edge differences.
            for (int32_t k = 0; k < 3; ++k) {
                // Each side vector is stored interleaved by component: x of P2-P1 and P3-P4 in
                // words 5 and 6, y in 7 and 8, z in 9 and 10; likewise P4-P1 and P3-P2 in 11..16.
                g.gm(5 + 2 * k)(s) = pnt[1][k] - pnt[0][k];
                g.gm(6 + 2 * k)(s) = pnt[2][k] - pnt[3][k];
                g.gm(11 + 2 * k)(s) = pnt[3][k] - pnt[0][k];
                g.gm(12 + 2 * k)(s) = pnt[2][k] - pnt[1][k];
            }
            // 4. Centre base vectors.
            double g1[3], g2[3], g3[3];
            for (int32_t k = 0; k < 3; ++k) {
                // A quarter of the two opposite sides is the centre derivative along xi (g1) or
                // eta (g2). Example: a square of side 2 gives g1 = (1, 0, 0).
                g1[k] = (g.gm(5 + 2 * k)(s) + g.gm(6 + 2 * k)(s)) * 0.25;
                g2[k] = (g.gm(11 + 2 * k)(s) + g.gm(12 + 2 * k)(s)) * 0.25;
                g3[k] = c.g3e(k + 1)(s);
            }
            auto cross = [](const double* x, const double* y, double* z) {
                z[0] = x[1] * y[2] - x[2] * y[1];
                z[1] = x[2] * y[0] - x[0] * y[2];
                z[2] = x[0] * y[1] - x[1] * y[0];
            };
            auto dot = [](const double* x, const double* y) {
                return x[0] * y[0] + x[1] * y[1] + x[2] * y[2];
            };
            // 5. Centre frame.
            double n[3], e1[3], e2[3], e3[3], a[3], bb[3], cc[3];
            cross(g1, g2, n);
            const double rn = 1.0 / std::sqrt(dot(n, n));
            const double r1 = 1.0 / std::sqrt(dot(g1, g1));
            const double r2 = 1.0 / std::sqrt(dot(g2, g2));
            for (int32_t k = 0; k < 3; ++k) {
                e3[k] = n[k] * rn;
                a[k] = g1[k] * r1 + g2[k] * r2;
            }
            // bb is the unit bisector of g1 and g2, and cc = e3 x bb lies in the plane across it;
            // e1 and e2 sit at 45 degrees either side of bb. Example: g1 = (1,0,0), g2 = (0,1,0)
            // give bb = (1,1,0)/sqrt2, cc = (-1,1,0)/sqrt2, so e1 = (1,0,0) and e2 = (0,1,0).
            const double ra = 1.0 / std::sqrt(dot(a, a));
            for (int32_t k = 0; k < 3; ++k) bb[k] = a[k] * ra;
            cross(e3, bb, cc);
            for (int32_t k = 0; k < 3; ++k) {
                e1[k] = (bb[k] - cc[k]) * 0.7071067811865476;
                e2[k] = (bb[k] + cc[k]) * 0.7071067811865476;
            }
            for (int32_t k = 0; k < 3; ++k) {
                e(1 + k)(s) = e1[k];
                e(4 + k)(s) = e2[k];
                e(7 + k)(s) = e3[k];
            }
            // 6. Scaled inverse Jacobian.
            double c23[3], c31[3], c12[3];
            cross(g2, g3, c23);
            cross(g3, g1, c31);
            cross(g1, g2, c12);
            // g1 . (g2 x g3) is the triple product, so Gi . gj = 0.25 when i = j and 0 otherwise;
            // the quarter carries the 1/4 of the bilinear shape-function derivatives.
            const double r = 0.25 / dot(g1, c23);
            double G1[3], G2[3], G3[3];
            for (int32_t k = 0; k < 3; ++k) {
                G1[k] = c23[k] * r;
                G2[k] = c31[k] * r;
                G3[k] = c12[k] * r;
            }
            // 7.-9. Derivatives along e1, e2, e3: dn[i][d], dm[i][d].
            const double* ax[3] = {e1, e2, e3};
            double dn[4][3], dm[4][3];
            for (int32_t d = 0; d < 3; ++d) {
                const double ae = dot(ax[d], G1), be = dot(ax[d], G2), he = dot(ax[d], G3) * 0.5;
                // Corners 1..4 at (xi, eta) = (-1,-1), (1,-1), (1,1), (-1,1); corners 3 and 4 are
                // the negatives of 1 and 2 at the centre.
                dn[0][d] = -ae - be;
                dn[1][d] = ae - be;
                dn[2][d] = -dn[0][d];
                dn[3][d] = -dn[1][d];
                for (int32_t i = 0; i < 4; ++i)
                    dm[i][d] = g.gm(i + 1)(s) * dn[i][d] + c.thk(i + 1)(s) * he;
            }
            // 10. Local rows (structural zeros not written).
            for (int32_t i = 1; i <= 4; ++i)
                for (int32_t part = 0; part < 2; ++part) {
                    const double* D = part == 0 ? dn[i - 1] : dm[i - 1];
                    // part 0 addresses the translation triple of corner i (columns 6i-5..6i-3),
                    // part 1 the director triple (6i-2..6i) that shblk3 later turns into
                    // rotations.
                    const int32_t col = 6 * i - 5 + 3 * part;
                    // Each row fills two of the triple's three slots (rows 3, 6: slots 1, 2; rows
                    // 4, 7: slots 2, 3; rows 5, 8: slots 1, 3), the pairs hlsgeo reads; the third
                    // slot is neither written nor read.
                    b(3, col, s) = D[1];
                    b(3, col + 1, s) = D[0];
                    b(4, col + 1, s) = D[2];
                    b(4, col + 2, s) = D[1];
                    b(5, col, s) = D[2];
                    b(5, col + 2, s) = D[0];
                    b(6, col, s) = D[1];
                    b(6, col + 1, s) = -D[0];
                    b(7, col + 1, s) = D[2];
                    b(7, col + 2, s) = -D[1];
                    b(8, col, s) = -D[2];
                    b(8, col + 2, s) = D[0];
                }
        }
        // 11. To global components.
        shgeo8(b, first, last, e, gv);
    }
    // 12. Rotation columns.
    for (int32_t i = 1; i <= 4; ++i)
        shblk3(b, 6 * i - 2, c.vdir(3 * i - 2), c.vdir(3 * i - 1), c.vdir(3 * i), first, last,
               gv(1), gv(2));
}

void shgeo8(Bmat20& b, int32_t first, int32_t last, SlotSet<9>& e, SlotSet<3>& w)
{
    for (int32_t j = 1; j <= 22; j += 3) hlsgeo(b, j, first, last, e, w);
}

void hlsgeo(Bmat20& b, int32_t col, int32_t first, int32_t last, SlotSet<9>& e, SlotSet<3>& w)
{
    // Rows 3 and 6 use t1, t2; rows 4 and 7 t2, t3; rows 5 and 8 t1, t3.
    const int32_t pa[6] = {1, 2, 1, 1, 2, 1}, pb[6] = {2, 3, 3, 2, 3, 3};
    for (int32_t r = 3; r <= 8; ++r) {
        // The row's two local components lie along frame axes ka and kb, and the global triple is
        // ta ek_a + tb ek_b with ek row k of e; all three columns are then overwritten.
        const int32_t ka = pa[r - 3], kb = pb[r - 3];
        for (int32_t s = first; s <= last; ++s) {
            const double ta = b(r, col + ka - 1, s), tb = b(r, col + kb - 1, s);
            for (int32_t k = 1; k <= 3; ++k)
                w(k)(s) = ta * e(3 * (ka - 1) + k)(s) + tb * e(3 * (kb - 1) + k)(s);
            for (int32_t k = 1; k <= 3; ++k) b(r, col + k - 1, s) = w(k)(s);
        }
    }
}

void shblk3(Bmat20& b, int32_t col, const Slot16& vx, const Slot16& vy, const Slot16& vz,
            int32_t first, int32_t last, Slot16& w1, Slot16& w2)
{
    for (int32_t r = 3; r <= 8; ++r)
        for (int32_t s = first; s <= last; ++s) {
            // All three entries are read first because each new entry uses the other two. The
            // triple becomes V x t: with a director change dtheta x V, t . (dtheta x V) equals
            // dtheta . (V x t).
            const double a = b(r, col, s), bb = b(r, col + 1, s), c = b(r, col + 2, s);
            b(r, col, s) = vy(s) * c - vz(s) * bb;
            b(r, col + 1, s) = vz(s) * a - vx(s) * c;
            b(r, col + 2, s) = vx(s) * bb - vy(s) * a;
            w1(s) = b(r, col, s);
            w2(s) = b(r, col + 1, s);
        }
}

void shblk4(Bmat20& b, int32_t col, int32_t first, int32_t last, SlotSet<9>& q,
            SlotSet<3>& gv)
{
    for (int32_t s = first; s <= last; ++s) {
        // t is read before the triple is written, since k = 1 overwrites B(1, col). Example: B(1,
        // col) = 0.5 with q row 1 = (0.6, 0.8, 0) gives (0.3, 0.4, 0).
        const double t = b(1, col, s);
        for (int32_t k = 1; k <= 3; ++k) b(1, col + k - 1, s) = t * q(k)(s);
    }
    for (int32_t s = first; s <= last; ++s) {
        const double t = b(2, col + 1, s);
        for (int32_t k = 1; k <= 3; ++k) {
            b(2, col + k - 1, s) = t * q(3 + k)(s);
            gv(k)(s) = b(2, col + k - 1, s);
        }
    }
}

void shb4x8(Bmat20& b, int32_t first, int32_t last, SlotSet<9>& q, SlotSet<3>& gv)
{
    // t = 1..8 covers column triples 1, 4, ..., 22, all 24 columns.
    for (int32_t t = 1; t <= 8; ++t) shblk4(b, 3 * t - 2, first, last, q, gv);
}

void hlsvec(Bmat20& b, int32_t col, const Slot16& vx, const Slot16& vy, const Slot16& vz,
            int32_t first, int32_t last, Slot16& w1, Slot16& w2)
{
    // Applies to rows 1 and 2 the same V x t conversion that shblk3 applies to rows 3..8.
    for (int32_t r = 1; r <= 2; ++r)
        for (int32_t s = first; s <= last; ++s) {
            const double x = b(r, col, s), y = b(r, col + 1, s), z = b(r, col + 2, s);
            b(r, col, s) = vy(s) * z - vz(s) * y;
            b(r, col + 1, s) = vz(s) * x - vx(s) * z;
            b(r, col + 2, s) = vx(s) * y - vy(s) * x;
            w1(s) = b(r, col, s);
            w2(s) = b(r, col + 1, s);
        }
}

}  // namespace vyx
