// chkshl.cpp: chkshl: degenerate shells and unsupported block shell materials.
#include "model/chkshl.hpp"

#include <algorithm>
#include <cmath>

#include "common/commons.hpp"
#include "io/record_io.hpp"

namespace vyx {

namespace {

constexpr double tol = 1e-8;
constexpr int32_t ipr_mat = 1, ipr_ptype = 5;

// c = u x v, and its length.
double cross3(const double* u, const double* v, double* c)
{
    c[0] = u[1] * v[2] - u[2] * v[1];
    c[1] = u[2] * v[0] - u[0] * v[2];
    c[2] = u[0] * v[1] - u[1] * v[0];
    return std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
}

}  // namespace

void chkshl(MatI ishpr, MatI ishnd, MatR coor, MatI ipr, MatR rpr, VecI mtype, VecI idsh,
            VecI idpr, int32_t numels, int32_t nptab, int32_t& nerr, VecR ipt, int32_t nlay1)
{
    const int32_t lout = runctl.lout;
    const char* fmt = "(' ** error shell element=',i8,' is degenerate: ',a)";
    nerr = 0;
    // 1. Geometry and thickness of every shell.
    for (int32_t e = 1; e <= numels; ++e) {
        const int32_t p = ishpr(1, e);
        const bool tri = ishnd(3, e) == ishnd(4, e);
        double x[4][3];
        for (int32_t k = 1; k <= 4; ++k)
            for (int32_t i = 1; i <= 3; ++i) x[k - 1][i - 1] = coor(i, ishnd(k, e));
        // Edges in corner order 1-2, 2-3, 3-4 (a triangle: 3-1), 4-1.
        const int32_t nedge = tri ? 3 : 4;
        double ed[4][3], len[4], lmax = 0.0;
        for (int32_t k = 0; k < nedge; ++k) {
            const int32_t a = k, b = (k + 1) % nedge;
            len[k] = 0.0;
            for (int32_t i = 0; i < 3; ++i) {
                ed[k][i] = x[b][i] - x[a][i];
                len[k] += ed[k][i] * ed[k][i];
            }
            len[k] = std::sqrt(len[k]);
            lmax = std::max(lmax, len[k]);
        }
        bool zero = false;
        for (int32_t k = 0; k < nedge; ++k)
            if (len[k] == 0.0 || len[k] <= tol * lmax) zero = true;
        if (zero) {
            ++nerr;
            write_fmt(lout, fmt, idsh(e), "a zero edge");
        } else {
            // At each corner the edge arriving and the edge leaving, and their cross product
            // (the corner normal): parallel edges where it is short; a reflex corner of a
            // quadrilateral where it makes an angle of 90 degrees or more with the element
            // normal n = (x3 - x1) x (x4 - x2) (by more than 1e-8 of the product of their
            // lengths). A crossed (bow-tie) element has two such corners, or diagonals that
            // do not cross (n = 0); a warped but convex element passes.
            double n[3] = {0.0, 0.0, 0.0}, nn = 0.0;
            if (!tri) {
                double d13[3], d24[3];
                for (int32_t i = 0; i < 3; ++i) {
                    d13[i] = x[2][i] - x[0][i];
                    d24[i] = x[3][i] - x[1][i];
                }
                nn = cross3(d13, d24, n);
            }
            bool parallel = false, reflex = false;
            for (int32_t k = 0; k < nedge; ++k) {
                const int32_t kp = (k + nedge - 1) % nedge;
                double c[3];
                const double cn = cross3(ed[kp], ed[k], c);
                if (cn <= tol * len[kp] * len[k]) parallel = true;
                if (!tri && c[0] * n[0] + c[1] * n[1] + c[2] * n[2] <= tol * cn * nn) reflex = true;
            }
            if (parallel) {
                ++nerr;
                write_fmt(lout, fmt, idsh(e), "parallel edges at a corner (collinear corners)");
            } else if (reflex) {
                ++nerr;
                write_fmt(lout, fmt, idsh(e), "a reflex corner (concave or crossed quadrilateral)");
            }
        }
        // The four corner thicknesses: the mass of every shell takes them, whatever
        // thickness its stiffness uses.
        bool thin = false;
        for (int32_t k = 1; k <= 4; ++k)
            if (!(rpr(8 + k, p) > 0.0)) thin = true;
        if (thin) {
            ++nerr;
            write_fmt(lout, fmt, idsh(e), "a thickness not above 0");
        }
    }
    // 2. Materials of the block shell properties in use.
    for (int32_t p = 1; p <= nptab; ++p) {
        const int32_t ptype = ipr(ipr_ptype, p);
        if (ptype != 21 && ptype != 20) continue;
        bool used = false;
        for (int32_t e = 1; e <= numels && !used; ++e) used = ishpr(1, e) == p;
        if (!used) continue;
        const int32_t m = ipr(ipr_mat, p);
        const int32_t code = m >= 1 && m <= mtype.size() ? mtype(m) : 0;
        if (ptype == 20) {
            // The layered shell: the property's material and every layer material of its
            // user table (a positive rounded material number) must be elastic (-1) or one
            // of the plastic layer materials 11, 12 and 13.
            auto layer_law = [](int32_t c) { return c == -1 || (c >= 11 && c <= 13); };
            int32_t bad = layer_law(code) ? 0 : code;
            bool found = !layer_law(code);
            const int32_t set = -ipr(4, p), npt = ipr(2, p);
            if (set > 0 && nlay1 > 0 && 3 * nlay1 * set <= ipt.size())
                for (int32_t k = 1; k <= npt && k <= nlay1 && !found; ++k) {
                    const int32_t mk =
                        static_cast<int32_t>(std::lround(ipt(3 * nlay1 * (set - 1) + 2 * nlay1 + k)));
                    if (mk <= 0) continue;
                    const int32_t ck = mk <= mtype.size() ? mtype(mk) : 0;
                    if (!layer_law(ck)) {
                        found = true;
                        bad = ck;
                    }
                }
            if (!found) continue;
            ++nerr;
            write_fmt(lout, "(' ** error shell property id=',i8,' material type',i5,"
                      "' is not supported by the layered shell (-1, 11, 12 and 13 are)')", idpr(p), bad);
            continue;
        }
        if (code == -1 || code == 11) continue;
        ++nerr;
        write_fmt(lout, "(' ** error shell property id=',i8,' material type',i5,"
                  "' is not supported by the three-node shell (-1 and 11 are)')", idpr(p), code);
    }
}

}  // namespace vyx
