// stiffness.cpp: shkint, shgm9, shlmat, hlsstf, shfrc1, drill: point matrices, stiffness and
// internal-force integration and drilling stiffness of the layered shell.
#include <algorithm>

#include "common/commons.hpp"
#include "elements/shell_layered/layered_shell.hpp"
#include "io/record_io.hpp"

namespace vyx {

namespace {
// Full component of reduced index a = 1..5 (11, 22, 12, 23, 13) and of the kept index
// a = 1..8 of the initial-stress matrix (11, 22, 12, 23, 13, w12, w23, w31).
constexpr int32_t kred_w[5] = {1, 2, 4, 5, 6};
constexpr int32_t jkept_w[8] = {1, 2, 4, 5, 6, 7, 8, 9};
// Both lookups are 1-based; for example, kred(3) = 4, the 12 component.
int32_t kred(int32_t a) { return Vec<const int32_t>(kred_w, 5, "kred")(a); }
int32_t jkept(int32_t a) { return Vec<const int32_t>(jkept_w, 8, "jkept")(a); }
// Position of (i, j), i <= j, in the packed upper triangle of the 24 x 24 matrix.
constexpr int32_t pk24(int32_t i, int32_t j) { return (i - 1) * 24 - (i - 1) * (i - 2) / 2 + (j - i + 1); }
}  // namespace

// Eliminates the 33 component from the column-major 6×6 dmat, where D(i, j) sits at 6(j-1)+i. The
// result is a 5×5 in p.dpl with leading dimension 8, and p.dful gets D padded to 9×9. Example: D11
// = D33 = 1 and D13 = D31 = 0.5 give cf(1) = -0.5 and dpl(1,1) = 1 - 0.25 = 0.75.
void shkint(int32_t first, int32_t last, Pmat20& p, const double* dmat)
{
    if (last < first) return;
    MatR dm(const_cast<double*>(dmat), 36, nslot16, "dmat");
    MatR dpl(p.dpl, 64, nslot16, "dpl");
    MatR dful(p.dful, 81, nslot16, "dful");
    MatR dtc(p.dtc, 72, nslot16, "dtc");
    auto D = [&](int32_t i, int32_t j, int32_t s) -> double& { return dm(6 * (j - 1) + i, s); };
    for (int32_t s = first; s <= last; ++s) {
        // 1. Condensation factors.
        const double piv = D(3, 3, s);
        // D33 must be non-zero.
        for (int32_t b = 1; b <= 5; ++b) p.cf(b)(s) = -(D(3, kred(b), s) / piv);
        // 2. D times the factors.
        for (int32_t b = 1; b <= 5; ++b)
            for (int32_t i = 1; i <= 6; ++i)
                dtc(9 * (b - 1) + i, s) = p.cf(b)(s) * D(i, 3, s) + D(i, kred(b), s);
        // 3. Condensed tangent in an 8 x 8.
        for (int32_t w = 1; w <= 64; ++w) dpl(w, s) = 0.0;
        for (int32_t b = 1; b <= 5; ++b)
            for (int32_t a = 1; a <= 5; ++a)
                dpl(8 * (b - 1) + a, s) =
                    p.cf(a)(s) * dtc(9 * (b - 1) + 3, s) + dtc(9 * (b - 1) + kred(a), s);
        // 4. D padded to 9 x 9.
        for (int32_t j = 1; j <= 9; ++j)
            for (int32_t i = 1; i <= 9; ++i)
                dful(9 * (j - 1) + i, s) = (i <= 6 && j <= 6) ? D(i, j, s) : 0.0;
    }
}

// Writes only upper-triangle entries of the initial-stress pattern, then mirrors them. Unnamed
// entries such as K(3,3) keep their prior value, so callers zero p.dful first. p.hq ends at a
// quarter of each stress.
void shgm9(int32_t first, int32_t last, Pmat20& p, SlotSet<5>& sg)
{
    if (last < first) return;
    MatR k(p.dful, 81, nslot16, "gk");
    auto K = [&](int32_t i, int32_t j, int32_t s) -> double& { return k(9 * (j - 1) + i, s); };
    // sg: 1 s11, 2 s22, 3 s12, 4 s23, 5 s13.
    for (int32_t s = first; s <= last; ++s) {
        for (int32_t m = 1; m <= 5; ++m) p.hq(m)(s) = sg(m)(s) * 0.5;
        const double h12 = p.hq(3)(s), h23 = p.hq(4)(s),
                     h13 = p.hq(5)(s);
        K(1, 1, s) = sg(1)(s);
        K(2, 2, s) = sg(2)(s);
        K(1, 4, s) = h12;
        K(1, 6, s) = h13;
        K(1, 7, s) = h12;
        K(1, 9, s) = -h13;
        K(2, 4, s) = h12;
        K(2, 5, s) = h23;
        K(2, 7, s) = -h12;
        K(2, 8, s) = h23;
        K(3, 5, s) = h23;
        K(3, 6, s) = h13;
        K(3, 8, s) = -h23;
        K(3, 9, s) = h13;
        for (int32_t m = 1; m <= 5; ++m) p.hq(m)(s) = p.hq(m)(s) * 0.5;
        const double q11 = p.hq(1)(s), q22 = p.hq(2)(s), q12 = p.hq(3)(s), q23 = p.hq(4)(s),
                     q13 = p.hq(5)(s);
        K(4, 4, s) = q11 + q22;
        K(4, 5, s) = q13;
        K(4, 6, s) = q23;
        K(4, 7, s) = q22 - q11;
        K(4, 8, s) = q13;
        K(4, 9, s) = -q23;
        K(5, 5, s) = q22;
        K(5, 6, s) = q12;
        K(5, 7, s) = -q13;
        K(5, 8, s) = -q22;
        K(5, 9, s) = q12;
        K(6, 6, s) = q11;
        K(6, 7, s) = q23;
        K(6, 8, s) = -q12;
        K(6, 9, s) = q11;
        K(7, 7, s) = q11 + q22;
        K(7, 8, s) = -q13;
        K(7, 9, s) = -q23;
        K(8, 8, s) = q22;
        K(8, 9, s) = -q12;
        K(9, 9, s) = q11;
        for (int32_t j = 1; j <= 9; ++j)
            for (int32_t i = j + 1; i <= 9; ++i) K(i, j, s) = K(j, i, s);
    }
}

void shlmat(int32_t first, int32_t last, Pmat20& p, SlotSet<5>& sg, const double* dmat)
{
    if (last < first) return;
    MatR dm(const_cast<double*>(dmat), 36, nslot16, "dmat");
    MatR k(p.dful, 81, nslot16, "gk");
    MatR x(p.dtc, 72, nslot16, "gx");
    MatR d(p.dpl, 64, nslot16, "dpl");
    auto K = [&](int32_t i, int32_t j, int32_t s) -> double& { return k(9 * (j - 1) + i, s); };
    auto X = [&](int32_t i, int32_t b, int32_t s) -> double& { return x(9 * (b - 1) + i, s); };
    // r_j stored in cf: 1 r1, 2 r2, 3 r4, 4 r5, 5 r6, 6 r8, 7 r9; r3 and r7 absent.
    auto rslot = [](int32_t j) { return j <= 2 ? j : (j <= 6 ? j - 1 : j - 2); };
    // 1.-2. Initial-stress pattern.
    for (int32_t s = first; s <= last; ++s)
        for (int32_t w = 1; w <= 81; ++w) k(w, s) = 0.0;
    shgm9(first, last, p, sg);
    for (int32_t s = first; s <= last; ++s) {
        // 3. Material part.
        for (int32_t j = 1; j <= 6; ++j)
            for (int32_t i = 1; i <= 6; ++i) K(i, j, s) = K(i, j, s) + dm(6 * (j - 1) + i, s);
        // 4. Condensation coefficients.
        for (int32_t j : {1, 2, 4, 5, 6, 8, 9}) p.cf(rslot(j))(s) = -K(3, j, s) / K(3, 3, s);
        // 5. X = K P (columns of the kept components).
        for (int32_t b = 1; b <= 8; ++b) {
            const int32_t j = jkept(b);
            for (int32_t i = 1; i <= 9; ++i)
                X(i, b, s) = j == 7 ? K(i, 7, s) : K(i, j, s) + K(i, 3, s) * p.cf(rslot(j))(s);
        }
        // 6. D = P^T X.
        for (int32_t b = 1; b <= 8; ++b)
            for (int32_t a = 1; a <= 8; ++a) {
                const int32_t i = jkept(a);
                d(8 * (b - 1) + a, s) =
                    i == 7 ? X(7, b, s) : X(i, b, s) + p.cf(rslot(i))(s) * X(3, b, s);
            }
    }
}

// Adds dvol·Bᵀ D B of one point into the packed upper triangles of ak. kanal = 2 uses shlmat's
// eight-row matrix; otherwise shkint's five-row condensed one is used. Only the first n rows of b
// enter, and p and db are static work arrays.
void hlsstf(int32_t first, int32_t last, int32_t ldak, int32_t kanal, MatR ak, Bmat20& b,
            const Slot16& dvol, const double* dmat, SlotSet<5>& sg)
{
    if (last < first) return;
    (void)ldak;
    static Pmat20 p;
    static double db[8 * 24 * nslot16];   // D B, 8 x 24 per slot
    MatR dbm(db, 192, nslot16, "db");
    MatR d(p.dpl, 64, nslot16, "dpl");
    // 1. Point matrix.
    int32_t n = 5;
    if (kanal == 2) {
        shlmat(first, last, p, sg, dmat);
        n = 8;
    } else {
        shkint(first, last, p, dmat);
    }
    for (int32_t s = first; s <= last; ++s) {
        // 2. Weighting.
        for (int32_t w = 1; w <= 64; ++w) d(w, s) = d(w, s) * dvol(s);
        // 3. D B.
        for (int32_t j = 1; j <= 24; ++j)
            for (int32_t i = 1; i <= n; ++i) {
                double v = 0.0;
                for (int32_t kk = 1; kk <= n; ++kk) v += d(8 * (kk - 1) + i, s) * b(kk, j, s);
                dbm(8 * (j - 1) + i, s) = v;
            }
        // 4. Accumulate the upper triangle of Bt D B.
        for (int32_t i = 1; i <= 24; ++i)
            for (int32_t j = i; j <= 24; ++j) {
                double v = 0.0;
                // With a symmetric D this is entry (i, j) of Bᵀ D B.
                for (int32_t r = 1; r <= n; ++r) v += b(r, j, s) * dbm(8 * (i - 1) + r, s);
                // Packing is row by row: pk24(1,1) = 1, pk24(1,24) = 24, pk24(2,2) = 25, and
                // pk24(24,24) = 300 = 24·25/2.
                ak(pk24(i, j), s) = ak(pk24(i, j), s) + v;
            }
    }
    // 5. Debug output.
    if (runctl.idebug(1) >= 2) {
        const int32_t lout = runctl.lout;
        for (int32_t s = first; s <= last; ++s) {
            // Prints only the 5×5 block and five rows of B, even when n = 8.
            for (int32_t i = 1; i <= 5; ++i) {
                FmtList row;
                for (int32_t j = 1; j <= 5; ++j) row.add(d(8 * (j - 1) + i, s));
                write_fmt(lout, "(t3,1p,8e12.4)", row);
            }
            write_list(lout, " ** B0 matrix ** k=", s);
            for (int32_t i = 1; i <= 5; ++i) {
                FmtList row;
                row.add(i);
                for (int32_t j = 1; j <= 24; ++j) row.add(b(i, j, s));
                write_fmt(lout, "(i3,'=>',6e12.4,/,t6,6e12.4,/,t6,6e12.4,/,t6,6e12.4)", row);
            }
            write_fmt(lout, "(a)", "** shell element stiffness **");
            for (int32_t i = 1; i <= 24; ++i) {
                FmtList row;
                row.add(i);
                for (int32_t j = i; j <= 24; ++j) row.add(ak(pk24(i, j), s));
                write_fmt(lout, "(i2,'=>',1p,6e12.4,/,tr3,1p,6e12.4,/,tr4,1p,6e12.4,/,tr5,1p,6e12.4)", row);
            }
        }
    }
}

// Adds Bᵀ(dvol·σ) over five stress rows to f. It regroups the six dof per corner into a
// translation block (1-12) and a rotation block (13-24).
void shfrc1(int32_t first, int32_t last, SlotSet<24>& f, Bmat20& b, const Slot16& dvol,
            SlotSet<5>& sg)
{
    if (last < first) return;
    static SlotSet<5> tau;
    for (int32_t m = 1; m <= 5; ++m)
        for (int32_t s = first; s <= last; ++s) tau(m)(s) = dvol(s) * sg(m)(s);
    for (int32_t col = 1; col <= 24; ++col) {
        // Array of column col: translations of node k in 3(k-1)+m, rotations in 12+3(k-1)+m.
        const int32_t k = (col - 1) / 6 + 1, m = (col - 1) % 6 + 1;
        // Example: col 10 gives k = 2 and m = 4, the first rotation of corner 2, stored at 12 + 3
        // + 1 = 16.
        const int32_t arr = m <= 3 ? 3 * (k - 1) + m : 12 + 3 * (k - 1) + (m - 3);
        for (int32_t s = first; s <= last; ++s) {
            double v = f(arr)(s);
            for (int32_t r = 1; r <= 5; ++r) v += b(r, col, s) * tau(r)(s);
            f(arr)(s) = v;
        }
    }
}

// Adds kc·v vᵀ to each corner's rotational block (rows 6c-2 to 6c), where v is the corner
// director. kc is f times the largest of that block's three diagonal terms.
void drill(int32_t first, int32_t last, int32_t ldak, MatR ak, SlotSet<12>& vdir)
{
    if (last < first) return;
    (void)ldak;
    static SlotSet<4> kc;   // drilling stiffness of each corner
    const double f = 0.009999999776482582;   // single-precision 0.01, widened
    for (int32_t s = first; s <= last; ++s)
        for (int32_t c = 1; c <= 4; ++c) {
            const int32_t r = 6 * c - 2;
            kc(c)(s) = f * std::max({ak(pk24(r, r), s), ak(pk24(r + 1, r + 1), s),
                                     ak(pk24(r + 2, r + 2), s)});
        }
    for (int32_t c = 1; c <= 4; ++c) {
        const int32_t r = 6 * c - 2;
        for (int32_t s = first; s <= last; ++s) {
            const double v[3] = {vdir(3 * c - 2)(s), vdir(3 * c - 1)(s), vdir(3 * c)(s)};
            for (int32_t i = 0; i < 3; ++i)
                for (int32_t j = i; j < 3; ++j)
                    ak(pk24(r + i, r + j), s) = ak(pk24(r + i, r + j), s) + kc(c)(s) * v[i] * v[j];
        }
    }
}

// Only when flag is 1: adds a quarter of x to rows 1-6 of acc at k = 1 and to rows 7-12 at k =
// npt. With npt = 1, both additions happen.
void shacum(int32_t first, int32_t last, int32_t k, int32_t npt, double* acc, SlotSet<6>& x,
            int32_t flag)
{
    if (flag != 1 || last < first) return;
    MatR a(acc, 12, nslot16, "acc");
    if (k == 1)
        for (int32_t w = 1; w <= 6; ++w)
            for (int32_t s = first; s <= last; ++s) a(w, s) = a(w, s) + 0.25 * x(w)(s);
    if (k == npt)
        for (int32_t w = 1; w <= 6; ++w)
            for (int32_t s = first; s <= last; ++s) a(6 + w, s) = a(6 + w, s) + 0.25 * x(w)(s);
}

// Corners are ordered (+1,+1), (-1,+1), (-1,-1), (+1,-1), unlike shbmat and hlskpt. At xi = eta =
// 0 each shape value is 0.25.
void shp4q(double xi, double eta, double shape[4], double dxi[4], double deta[4])
{
    shape[0] = (1.0 + eta) * ((1.0 + xi) * 0.25);
    shape[1] = (1.0 + eta) * ((1.0 - xi) * 0.25);
    shape[2] = (1.0 - eta) * ((1.0 - xi) * 0.25);
    shape[3] = (1.0 - eta) * ((1.0 + xi) * 0.25);
    dxi[0] = (1.0 + eta) * 0.25;
    dxi[1] = -(1.0 + eta) * 0.25;
    dxi[2] = -(1.0 - eta) * 0.25;
    dxi[3] = (1.0 - eta) * 0.25;
    deta[0] = (1.0 + xi) * 0.25;
    deta[1] = (1.0 - xi) * 0.25;
    deta[2] = -(1.0 - xi) * 0.25;
    deta[3] = -(1.0 + xi) * 0.25;
}

// Evaluates shp4q at the 2×2 Gauss points (±1/√3) in the same corner order, writing four values
// per point at offset 4k.
void shp4g(double shape[16], double dxi[16], double deta[16])
{
    const double g = 0.5773502691896;   // as stored: thirteen digits
    const double px[4] = {g, -g, -g, g}, py[4] = {g, g, -g, -g};
    for (int32_t k = 0; k < 4; ++k) shp4q(px[k], py[k], shape + 4 * k, dxi + 4 * k, deta + 4 * k);
}

}  // namespace vyx
