// cell_jacobian.cpp: celjac, cell_point3, cell_b0_3n, fbgmat, fbgadd: the Jacobian of a
// fiber cell, the local derivative record, a cell of the 3-node element at a station, and
// the displacement-gradient matrix of the initial-stress term.
#include "elements/fiber/fiber_kernels.hpp"

#include "common/commons.hpp"
#include "common/table_layouts.hpp"
#include "io/record_io.hpp"

namespace vyx {

// Inverts j through its cofactors: jinv is the transposed cofactor matrix over det, with det
// expanded along the first row. It returns false, leaving jinv untouched, when det is not above
// det_min. That includes a negative det and a NaN det, because the test is written as a negated
// comparison.
bool cell_inverse(MatR jinv, double& det, MatR j)
{
    // Cofactors c(r, m) of j; det by the first row.
    const double c11 = j(2, 2) * j(3, 3) - j(2, 3) * j(3, 2);
    const double c12 = j(2, 3) * j(3, 1) - j(2, 1) * j(3, 3);
    const double c13 = j(2, 1) * j(3, 2) - j(2, 2) * j(3, 1);
    det = j(1, 1) * c11 + j(1, 2) * c12 + j(1, 3) * c13;
    if (!(det > det_min)) return false;
    // The first column of the inverse is made from the first-row cofactors, so jinv(i, 1) = c1i /
    // det.
    jinv(1, 1) = c11 / det;
    jinv(2, 1) = c12 / det;
    jinv(3, 1) = c13 / det;
    jinv(1, 2) = (j(1, 3) * j(3, 2) - j(1, 2) * j(3, 3)) / det;
    jinv(2, 2) = (j(1, 1) * j(3, 3) - j(1, 3) * j(3, 1)) / det;
    jinv(3, 2) = (j(1, 2) * j(3, 1) - j(1, 1) * j(3, 2)) / det;
    jinv(1, 3) = (j(1, 2) * j(2, 3) - j(1, 3) * j(2, 2)) / det;
    jinv(2, 3) = (j(1, 3) * j(2, 1) - j(1, 1) * j(2, 3)) / det;
    jinv(3, 3) = (j(1, 1) * j(2, 2) - j(1, 2) * j(2, 1)) / det;
    return true;
}

// Builds the 9 x 6n gradient matrix, six columns per node. p gives each node 9 words: grad N, then
// the second and third gradient families. sv and sw give each node a 3 x 3 block, which is scaled
// by ha and hb.
void fill_gradients(MatR g, int32_t n, double ha, double hb, VecR p, VecR sv, VecR sw)
{
    // The whole matrix is cleared first. The translation loop writes only entry (3(j-1)+m, o+m),
    // so every other translation entry must stay 0.
    for (int32_t c = 1; c <= 6 * n; ++c)
        for (int32_t r = 1; r <= 9; ++r) g(r, c) = 0.0;
    for (int32_t k = 1; k <= n; ++k) {
        const int32_t o = 6 * (k - 1), q = 9 * (k - 1);
        MatR mv(&sv(q + 1), 3, 3, "sv"), mw(&sw(q + 1), 3, 3, "sw");
        for (int32_t j = 1; j <= 3; ++j) {
            // Translations: row 3(j-1)+m of column m holds dN/dx_j.
            for (int32_t m = 1; m <= 3; ++m) g(3 * (j - 1) + m, o + m) = p(q + j);
            // Rotations: column 3+kk, row 3(j-1)+i.
            for (int32_t kk = 1; kk <= 3; ++kk)
                for (int32_t i = 1; i <= 3; ++i)
                    g(3 * (j - 1) + i, o + 3 + kk) = ha * p(q + 3 + j) * mv(i, kk) +
                                                     hb * p(q + 6 + j) * mw(i, kk);
        }
    }
}

// Lists the 9 rows only when idebug(1) >= 3. The format puts six values on each line, so 12
// columns wrap onto a second line.
void list_gradients(MatR g, int32_t ncol)
{
    if (runctl.idebug(1) < 3) return;
    write_list(runctl.lout, " ** G matrix **");
    for (int32_t r = 1; r <= 9; ++r) {
        FmtList row;
        for (int32_t c = 1; c <= ncol; ++c) row.add(g(r, c));
        write_fmt(runctl.lout, "(6e12.4,/,tr2,6e12.4)", row);
    }
}

// d holds 9n natural derivatives, and x, v and w hold 3n words. a/2 and b/2 weight the two
// director families. On failure nerr is raised and p is left as it was. On success p receives the
// physical derivatives, so p must hold 9n words.
void celjac(MatR jinv, double& det, VecR p, int32_t n, VecR d, VecR x, double a, double b,
            VecR v, VecR w, int32_t& nerr)
{
    // 1. J(r, m) = sum over the nodes of the three families' derivatives times position and
    //    half-depth directors.
    double jb[9] {};
    // The Jacobian is accumulated with +=, so its buffer starts zeroed.
    MatR jac(jb, 3, 3, "jac");
    for (int32_t k = 1; k <= n; ++k) {
        const int32_t q = 9 * (k - 1), o = 3 * (k - 1);
        for (int32_t r = 1; r <= 3; ++r)
            for (int32_t m = 1; m <= 3; ++m)
                jac(r, m) += d(q + r) * x(o + m) + d(q + 3 + r) * (a / 2) * v(o + m) +
                             d(q + 6 + r) * (b / 2) * w(o + m);
    }
    // 2. Determinant.  3./4. Inverse and local derivatives, or the failure.
    if (!cell_inverse(jinv, det, jac)) {
        ++nerr;
        write_fmt(runctl.lout, "('error*determinant is too small to calculate the reverse*',tr2,'det=',e12.4)",
                  det);
        return;
    }
    // Each of the 3n natural triples is turned into physical derivatives by p = jinv times the
    // triple.
    for (int32_t t = 1; t <= 3 * n; ++t) {
        const int32_t o = 3 * (t - 1);
        const double t1 = d(o + 1), t2 = d(o + 2), t3 = d(o + 3);
        for (int32_t i = 1; i <= 3; ++i) p(o + i) = jinv(i, 1) * t1 + jinv(i, 2) * t2 + jinv(i, 3) * t3;
    }
}

// Maps the cell's y and z to natural coordinates, then forms the 3-node derivatives at xi. For
// example, s1 = 0.4, cell_y = 0.05 and eta0 = 0 give eta = 0.25. The function returns the cell
// weight 4 area/(s1 s2), and dn receives the physical derivatives.
double cell_point3(VecR n, MatR s, MatR jinv, double& det, VecR dn, MatR cell, int32_t cr,
                   double xi, double s1, double s2, double eta0, double zeta0, VecR xl,
                   VecR v1l, VecR v2l, int32_t& nerr)
{
    const double eta = 2.0 * cell(cell_y, cr) / s1 + eta0;
    const double zeta = 2.0 * cell(cell_z, cr) / s2 + zeta0;
    const double w4 = 4.0 * cell(cell_area, cr) / (s1 * s2);
    shp3n(n, s, xi, eta, zeta, eta0, zeta0);
    det = 0.0;
    celjac(jinv, det, dn, 3, VecR(s.data(), 27, "s"), xl, s1, s2, v1l, v2l, nerr);
    return w4;
}

// Clears the 3 x 18 B0. Warping terms are added, and r is set, only when ipr_xstrain > 0;
// otherwise r stays 0. celscl runs last, on the matrix that includes any terms fbbmat added.
void cell_b0_3n(MatR b0, VecR w, VecR c, double& r, MatR jinv, double xi, VecR dn, VecR sa,
                VecR sb, VecI ipr, VecR rpr, double wn, double wy, double wz, VecR xl)
{
    const double s1 = rpr(rpr_hy), s2 = rpr(rpr_hz);
    for (int32_t j = 1; j <= 18; ++j)
        for (int32_t i = 1; i <= 3; ++i) b0(i, j) = 0.0;
    b0mat(b0, 3, s1, s2, dn, sa, sb);
    r = 0.0;
    if (ipr(ipr_xstrain) > 0) fbbmat(b0, w, c, r, jinv, xi, s1, s2, wn, wy, wz, xl, 3);
    celscl(b0, rpr(rpr_sfac1), rpr(rpr_sfac2), rpr(rpr_sfac3), 3);
}

// The half-depths a/2 and b/2 weight the second and third families. The listing shows only the
// first node's six columns.
void fbgmat(MatR g, int32_t n, double a, double b, VecR p, VecR sv, VecR sw)
{
    fill_gradients(g, n, a / 2, b / 2, p, sv, sw);
    list_gradients(g, 6);   // the first node's block
}

// For each node, adds s a_j b_i at row 3(j-1)+i. Only the node's rotation column o+3+i is touched.
void fbgadd(MatR g, VecR a, VecR b, double s, int32_t n)
{
    for (int32_t k = 1; k <= n; ++k) {
        const int32_t o = 6 * (k - 1), q = 3 * (k - 1);
        for (int32_t i = 1; i <= 3; ++i)
            for (int32_t j = 1; j <= 3; ++j) g(3 * (j - 1) + i, o + 3 + i) += s * a(q + j) * b(q + i);
    }
}

}  // namespace vyx
