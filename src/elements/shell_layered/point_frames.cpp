// point_frames.cpp: shlipt, shbmat, hlskpt: lamina frames, strain increments and the
// in-plane point kernel of the layered shell.
#include <cmath>

#include "elements/shell_layered/layered_shell.hpp"

namespace vyx {

namespace {
// Writes z = x × y one component at a time, so z must not share storage with x or y: z[0] would be
// overwritten before the later components read the inputs.
void cross(const double* x, const double* y, double* z)
{
    z[0] = x[1] * y[2] - x[2] * y[1];
    z[1] = x[2] * y[0] - x[0] * y[2];
    z[2] = x[0] * y[1] - x[1] * y[0];
}
double dot(const double* x, const double* y) { return x[0] * y[0] + x[1] * y[1] + x[2] * y[2]; }
// Returns the reciprocal of the length, so callers normalise by multiplying. A zero vector gives
// an infinite factor.
double rlen(const double* x) { return 1.0 / std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]); }

// Bisector frame of the base vectors g1, g2: e1, e2 at -45 and +45 degrees about the unit
// bisector, e3 the unit normal of g1 x g2.
void bisector_frame(const double* g1, const double* g2, double* e1, double* e2, double* e3)
{
    double n[3], u[3], v[3], d[3], p[3];
    cross(g1, g2, n);
    const double rn = rlen(n), r1 = rlen(g1), r2 = rlen(g2);
    for (int32_t k = 0; k < 3; ++k) {
        e3[k] = n[k] * rn;
        u[k] = g1[k] * r1;
        v[k] = g2[k] * r2;
        d[k] = u[k] + v[k];
    }
    // d becomes the unit bisector of the unit g1 and g2, and p = e3 × d is d turned +90 degrees in
    // the plane. The ±45-degree blends are therefore unit and orthogonal. Example: g1 = (1,0,0)
    // and g2 = (0,1,0) give d = (1,1,0)/√2 and p = (-1,1,0)/√2, hence e1 = (1,0,0) and e2 =
    // (0,1,0): orthogonal base vectors are reproduced.
    const double rd = rlen(d);
    for (int32_t k = 0; k < 3; ++k) d[k] = d[k] * rd;
    cross(e3, d, p);
    for (int32_t k = 0; k < 3; ++k) {
        e1[k] = (d[k] - p[k]) * 0.7071067811865476;
        e2[k] = (d[k] + p[k]) * 0.7071067811865476;
    }
}
}  // namespace

// For each slot from first to last, builds the lamina at thickness coordinate zeta and stores the
// results in l. It forms corner points offset along the mid-step directors, edge vectors, centre
// base vectors and the inverse Jacobian, then the increment gradient, the strain and spin
// increments, and the axes. It reads c.thk, xmid, vmid, g3c, dudiag and dvnod, which shsubd and
// shkin1 fill, so those must run first.
void shlipt(double zeta, const double zref[4], int32_t first, int32_t last, Lamina20& l,
            Corner20& c)
{
    if (last < first) return;
    const Vec<const double> zr(zref, 4, "zref");
    double aib[4];
    VecR ai(aib, 4, "ai");   // (zeta - zref_i)/2
    // With zref_i = 0 and zeta = 1 this is 0.5, so the lever below is half the corner thickness.
    for (int32_t i = 1; i <= 4; ++i) ai(i) = 0.5 * (zeta - zr(i));
    for (int32_t s = first; s <= last; ++s) {
        // 1.-3. Levers, corner points, side vectors.
        double p[4][3];
        for (int32_t i = 1; i <= 4; ++i) {
            l.hlev(i)(s) = c.thk(i)(s) * ai(i);
            for (int32_t k = 1; k <= 3; ++k)
                p[i - 1][k - 1] =
                    c.xmid(3 * (i - 1) + k)(s) + l.hlev(i)(s) * c.vmid(3 * (i - 1) + k)(s);
        }
        for (int32_t k = 0; k < 3; ++k) {
            // Components are interleaved: edg(1+2k) and edg(2+2k) hold component k+1 of the edges
            // 1→2 and 4→3, while edg(7+2k) and edg(8+2k) hold the edges 1→4 and 2→3.
            l.edg(1 + 2 * k)(s) = p[1][k] - p[0][k];
            l.edg(2 + 2 * k)(s) = p[2][k] - p[3][k];
            l.edg(7 + 2 * k)(s) = p[3][k] - p[0][k];
            l.edg(8 + 2 * k)(s) = p[2][k] - p[1][k];
        }
        // 4. Centre base vectors.
        double g1[3], g2[3], g3[3];
        for (int32_t k = 0; k < 3; ++k) {
            // Halving the sum of opposite edges gives dx/dxi at the centre, because xi spans 2. A
            // unit square with edges of length 1 yields g1 = 0.25·(1+1) = 0.5.
            g1[k] = 0.25 * (l.edg(1 + 2 * k)(s) + l.edg(2 + 2 * k)(s));
            g2[k] = 0.25 * (l.edg(7 + 2 * k)(s) + l.edg(8 + 2 * k)(s));
            g3[k] = c.g3c(k + 1)(s);
        }
        // 5. Scaled inverse Jacobian.
        double c23[3], c31[3], c12[3], j1[3], j2[3], j3[3];
        cross(g2, g3, c23);
        cross(g3, g1, c31);
        cross(g1, g2, c12);
        // The inverse-Jacobian rows are cofactors divided by the determinant. The factor 0.25
        // folds in the 1/4 magnitude of every bilinear derivative at the centre, and j3 gets a
        // further half. A zero determinant makes sc infinite.
        const double sc = 0.25 / dot(g1, c23);
        for (int32_t k = 0; k < 3; ++k) {
            j1[k] = sc * c23[k];
            j2[k] = sc * c31[k];
            j3[k] = 0.5 * sc * c12[k];
        }
        // 6.-7. Shape-function derivatives and director coefficients.
        double dn1[3], dn2[3], cf[4][3];
        const double h1 = l.hlev(1)(s), h2 = l.hlev(2)(s), h3 = l.hlev(3)(s), h4 = l.hlev(4)(s);
        for (int32_t k = 0; k < 3; ++k) {
            dn1[k] = -(j1[k] + j2[k]);
            dn2[k] = j1[k] - j2[k];
            cf[0][k] = h1 * dn1[k] + c.thk(1)(s) * j3[k];
            cf[1][k] = h2 * dn2[k] + c.thk(2)(s) * j3[k];
            cf[2][k] = c.thk(3)(s) * j3[k] - h3 * dn1[k];
            cf[3][k] = c.thk(4)(s) * j3[k] - h4 * dn2[k];
        }
        // 8. Gradient L(a, b) = d du_a / d x_b.
        double lg[3][3];
        for (int32_t a = 0; a < 3; ++a)
            for (int32_t b = 0; b < 3; ++b) {
                double v = dn1[b] * c.dudiag(2 * a + 1)(s) + dn2[b] * c.dudiag(2 * a + 2)(s);
                for (int32_t i = 0; i < 4; ++i) v += cf[i][b] * c.dvnod(3 * i + a + 1)(s);
                lg[a][b] = v;
            }
        // 9. Strain and spin.
        l.degl(1)(s) = lg[0][0];
        l.degl(2)(s) = lg[1][1];
        l.degl(3)(s) = lg[2][2];
        l.degl(4)(s) = lg[0][1] + lg[1][0];
        l.degl(5)(s) = lg[1][2] + lg[2][1];
        l.degl(6)(s) = lg[0][2] + lg[2][0];
        l.dspin(1)(s) = (lg[1][0] - lg[0][1]) * 0.5;
        l.dspin(2)(s) = (lg[0][2] - lg[2][0]) * 0.5;
        l.dspin(3)(s) = (lg[2][1] - lg[1][2]) * 0.5;
        // 10. Axes.
        double e1[3], e2[3], e3[3];
        bisector_frame(g1, g2, e1, e2, e3);
        for (int32_t k = 0; k < 3; ++k) {
            // The frame is stored column by column: e1 in 1-3, e2 in 4-6, the normal in 7-9.
            l.q(1 + k)(s) = e1[k];
            l.q(4 + k)(s) = e2[k];
            l.q(7 + k)(s) = e3[k];
        }
    }
}

// Evaluates the strain increment at an arbitrary point (xi, eta) of a lamina, given edge vectors
// edg in the layout shlipt writes and lever arms zs. It also returns the bisector axes in q, and
// produces no spin.
void shbmat(double xi, double eta, int32_t first, int32_t last, SlotSet<9>& q, SlotSet<6>& de,
            Corner20& c, SlotSet<4>& zs, SlotSet<12>& edg)
{
    if (last < first) return;
    const double am = (1.0 - eta) / 4.0, ap = (1.0 + eta) / 4.0;
    const double bm = (1.0 - xi) / 4.0, bp = (1.0 + xi) / 4.0;
    // Corner order is (-1,-1), (+1,-1), (+1,+1), (-1,+1). dnx and dne are dN_i/dxi and dN_i/deta,
    // and nw is N_i/2. At xi = eta = 0 every factor is 0.25 and every nw is 0.125.
    const double dnx[4] = {-am, am, ap, -ap}, dne[4] = {-bm, -bp, bp, bm};
    const double nw[4] = {2.0 * am * bm, 2.0 * am * bp, 2.0 * ap * bp, 2.0 * ap * bm};
    for (int32_t s = first; s <= last; ++s) {
        // 1.-2. Weights and base vectors.
        double w[4], gx[3], ge[3], gz[3];
        for (int32_t i = 0; i < 4; ++i) w[i] = c.thk(i + 1)(s) * nw[i];
        for (int32_t k = 0; k < 3; ++k) {
            // The xi-edges are blended with (1∓eta)/4, so at eta = -1 gx is half the 1→2 edge.
            gx[k] = am * edg(1 + 2 * k)(s) + ap * edg(2 + 2 * k)(s);
            ge[k] = bm * edg(7 + 2 * k)(s) + bp * edg(8 + 2 * k)(s);
            gz[k] = 0.0;
            // gz = Σ t_i N_i/2 v_i, the derivative of position through the thickness.
            for (int32_t i = 0; i < 4; ++i) gz[k] += w[i] * c.vmid(3 * i + k + 1)(s);
        }
        // 3. Inverse Jacobian.
        double cc[3], c2[3], c3[3], gxi[3], geta[3], gzet[3];
        cross(ge, gz, cc);
        cross(gz, gx, c2);
        cross(gx, ge, c3);
        const double r = 1.0 / dot(gx, cc);
        for (int32_t k = 0; k < 3; ++k) {
            gxi[k] = r * cc[k];
            geta[k] = r * c2[k];
            gzet[k] = r * c3[k];
        }
        // 4.-5. Frame.
        double e1[3], e2[3], e3[3];
        bisector_frame(gx, ge, e1, e2, e3);
        for (int32_t k = 0; k < 3; ++k) {
            q(1 + k)(s) = e1[k];
            q(4 + k)(s) = e2[k];
            q(7 + k)(s) = e3[k];
        }
        // 6.-8. Cartesian derivatives and the displacement gradient G(k, j).
        double g[3][3] = {};
        for (int32_t i = 0; i < 4; ++i)
            for (int32_t j = 0; j < 3; ++j) {
                // bij is dN_i/dx_j by the chain rule. cij adds the director term: lever times bij
                // plus the thickness weight times the zeta row.
                const double bij = dnx[i] * gxi[j] + dne[i] * geta[j];
                const double cij = zs(i + 1)(s) * bij + w[i] * gzet[j];
                for (int32_t k = 0; k < 3; ++k)
                    g[k][j] += bij * c.dunod(3 * i + k + 1)(s) + cij * c.dvnod(3 * i + k + 1)(s);
            }
        // 9. Strain increment.
        de(1)(s) = g[0][0];
        de(2)(s) = g[1][1];
        de(3)(s) = g[2][2];
        de(4)(s) = g[0][1] + g[1][0];
        de(5)(s) = g[1][2] + g[2][1];
        de(6)(s) = g[0][2] + g[2][0];
    }
}

// At point (xi, eta) with weight w, builds per slot the Jacobian (kept in wk9), dvol, the axes
// ptaxes and the first two rows of b, then passes b to shb4x8 and hlsvec. Each corner k owns six b
// columns: 6k-5 to 6k-3 for translations and 6k-2 to 6k for rotations.
void hlskpt(double xi, double eta, double w, int32_t first, int32_t last, Bmat20& b,
            Slot16& dvol, SlotSet<9>& ptaxes, Corner20& c, Geom20& g, SlotSet<9>& wk9,
            SlotSet<3>& gv)
{
    if (last >= first) {
        const double a = (1.0 - xi) * 0.25, bq = (1.0 + xi) * 0.25;
        const double cq = (1.0 - eta) * 0.25, d = (1.0 + eta) * 0.25;
        for (int32_t s = first; s <= last; ++s) {
            // 1. q_k = t_k N_k / 2.
            const double qk[4] = {c.thk(1)(s) * (cq + cq) * a, c.thk(2)(s) * (bq + bq) * cq,
                                  c.thk(3)(s) * (d + d) * bq, c.thk(4)(s) * (a + a) * d};
            // 2. Base vectors (columns of J), stored row by row in wk9.
            double g1[3], g2[3], g3[3];
            for (int32_t k = 0; k < 3; ++k) {
                // g.gm(5..10) and g.gm(11..16) are read as interleaved pairs blended like the edge
                // vectors in shbmat. g.gm(1..4) are per-corner values used in steps 6-9.
                g1[k] = cq * g.gm(5 + 2 * k)(s) + d * g.gm(6 + 2 * k)(s);
                g2[k] = a * g.gm(11 + 2 * k)(s) + bq * g.gm(12 + 2 * k)(s);
                g3[k] = 0.0;
                for (int32_t i = 0; i < 4; ++i) g3[k] += qk[i] * c.vdir(3 * i + k + 1)(s);
                wk9(3 * k + 1)(s) = g1[k];
                wk9(3 * k + 2)(s) = g2[k];
                wk9(3 * k + 3)(s) = g3[k];
            }
            // 3. Inverse and volume factor.
            double c23[3], c31[3], c12[3], G1[3], G2[3], G3[3];
            cross(g2, g3, c23);
            cross(g3, g1, c31);
            cross(g1, g2, c12);
            const double r = 1.0 / dot(g1, c23);
            for (int32_t k = 0; k < 3; ++k) {
                G1[k] = r * c23[k];
                G2[k] = r * c31[k];
                G3[k] = r * c12[k];
            }
            // r is 1/det J, so with det J = 2 and w = 1, dvol = 2.
            dvol(s) = w / r;
            // 4.-5. Axes.
            double e1[3], e2[3], e3[3];
            bisector_frame(g1, g2, e1, e2, e3);
            for (int32_t k = 0; k < 3; ++k) {
                ptaxes(1 + k)(s) = e1[k];
                ptaxes(4 + k)(s) = e2[k];
                ptaxes(7 + k)(s) = e3[k];
            }
            // 6.-9. Seeds of rows 1 and 2.
            const double* ea[2] = {e1, e2};
            for (int32_t al = 0; al < 2; ++al) {
                // Projecting the inverse-Jacobian rows on e_al turns the natural derivatives into
                // derivatives along e_al, giving dn[k] = dN_k/dxi·x + dN_k/deta·y.
                const double x = dot(ea[al], G1), y = dot(ea[al], G2), z = dot(ea[al], G3);
                const double dn[4] = {-((1.0 - eta) / 4.0 * x + (1.0 - xi) / 4.0 * y),
                                      (1.0 - eta) / 4.0 * x - (1.0 + xi) / 4.0 * y,
                                      (1.0 + eta) / 4.0 * x + (1.0 + xi) / 4.0 * y,
                                      (1.0 - xi) / 4.0 * y - (1.0 + eta) / 4.0 * x};
                for (int32_t k = 1; k <= 4; ++k) {
                    // The rotation seed is the corner value g.gm(k) times the in-plane derivative,
                    // plus the thickness weight times z.
                    const double dm = g.gm(k)(s) * dn[k - 1] + qk[k - 1] * z;
                    b(al + 1, 6 * k - 5 + al, s) = dn[k - 1];
                    b(al + 1, 6 * k - 2 + al, s) = dm;
                }
            }
        }
    }
    // 10. Spread the seeds over the axes; rotation columns by V x.
    shb4x8(b, first, last, ptaxes, gv);
    for (int32_t k = 1; k <= 4; ++k)
        hlsvec(b, 6 * k - 2, c.vdir(3 * k - 2), c.vdir(3 * k - 1), c.vdir(3 * k), first, last,
               gv(1), gv(2));
}

}  // namespace vyx
