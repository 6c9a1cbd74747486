// fiber_kernels.cpp: shp3n, shp2n, celpos, b0mat, fbbmat, fbbmt2, celscl, celstr, addbdb,
// trnbm3: the cell kernels of the fiber-section elements.
#include "elements/fiber/fiber_kernels.hpp"

#include <cmath>

#include "io/record_io.hpp"
#include "materials/uniaxial/uniaxial.hpp"

namespace vyx {

namespace {

constexpr int32_t mtype_panel = 10;   // material code of the panel law (mat10)

// Derivative matrix of n nodes from the values nv and derivatives dv of the shape
// functions at the offsets dy, dz.
void fill_shape_matrix(MatR s, VecR nv, const double* dv_, int32_t n, double dy, double dz)
{
    const Vec<const double> dv(dv_, n, "dv");
    for (int32_t j = 1; j <= 3 * n; ++j)
        for (int32_t i = 1; i <= 3; ++i) s(i, j) = 0.0;
    for (int32_t k = 1; k <= n; ++k) {
        const double d = dv(k);
        s(1, 3 * k - 2) = d;
        s(1, 3 * k - 1) = dy * d;
        s(2, 3 * k - 1) = nv(k);
        s(1, 3 * k) = dz * d;
        s(3, 3 * k) = nv(k);
    }
}

// Rotation columns of node k gain r [[W1 c1,0,0],[W2 c1,W1 c2,0],[W3 c1,0,W1 c3]].
void add_warping_columns(MatR b0, int32_t k, const double* w_, VecR c, double r)
{
    const Vec<const double> w(w_, 3, "w");
    const int32_t o = 6 * (k - 1);
    const double c1 = c(3 * k - 2), c2 = c(3 * k - 1), c3 = c(3 * k);
    b0(1, o + 4) += w(1) * c1 * r;
    b0(2, o + 4) += w(2) * c1 * r;
    b0(2, o + 5) += w(1) * c2 * r;
    b0(3, o + 4) += w(3) * c1 * r;
    b0(3, o + 6) += w(1) * c3 * r;
}

// W = jinv g.
void jinv_times(double* w_, MatR jinv, const double* g_)
{
    VecR w(w_, 3, "w");
    const Vec<const double> g(g_, 3, "g");
    for (int32_t i = 1; i <= 3; ++i)
        w(i) = jinv(i, 1) * g(1) + jinv(i, 2) * g(2) + jinv(i, 3) * g(3);
}

}  // namespace

void shp3n(VecR n, MatR s, double xi, double eta, double zeta, double eta0, double zeta0)
{
    n(1) = -xi * (1.0 - xi) / 2.0;
    n(2) = xi * (1.0 + xi) / 2.0;
    n(3) = 1.0 - xi * xi;
    const double d[3] = {xi - 0.5, xi + 0.5, -2.0 * xi};
    fill_shape_matrix(s, n, d, 3, eta - eta0, zeta - zeta0);
}

void shp2n(VecR n, MatR s, double xi, double eta, double zeta, double eta0, double zeta0)
{
    n(1) = (1.0 - xi) / 2.0;
    n(2) = (1.0 + xi) / 2.0;
    const double d[2] = {-0.5, 0.5};
    fill_shape_matrix(s, n, d, 2, eta - eta0, zeta - zeta0);
}

void celpos(VecR a, VecR b, VecR sa, VecR sb, int32_t n)
{
    for (int32_t k = 1; k <= n; ++k) {
        // -skew(v): (2,1) = -v3, (3,1) = v2, (1,2) = v3, (3,2) = -v1, (1,3) = -v2, (2,3) = v1.
        auto put = [&](VecR m, VecR v) {
            const int32_t o = 9 * (k - 1), q = 3 * (k - 1);
            m(o + 2) = -v(q + 3);
            m(o + 3) = v(q + 2);
            m(o + 4) = v(q + 3);
            m(o + 6) = -v(q + 1);
            m(o + 7) = -v(q + 2);
            m(o + 8) = v(q + 1);
        };
        put(sa, a);
        put(sb, b);
    }
}

void b0mat(MatR b0, int32_t n, double s1, double s2, VecR dn, VecR sa, VecR sb)
{
    for (int32_t k = 1; k <= n; ++k) {
        const int32_t o = 6 * (k - 1), q = 9 * (k - 1);
        const double d1 = dn(q + 1), d2 = dn(q + 2), d3 = dn(q + 3);
        // 1. Translation columns.
        b0(1, o + 1) = d1;
        b0(2, o + 1) = d2;
        b0(3, o + 1) = d3;
        b0(2, o + 2) = d1;
        b0(3, o + 3) = d1;
        // 2. Rotation columns: (s1/2) Beta sa_k + (s2/2) Bzeta sb_k.
        MatR ma(&sa(q + 1), 3, 3, "sa"), mb(&sb(q + 1), 3, 3, "sb");
        const double e1 = dn(q + 4), e2 = dn(q + 5), e3 = dn(q + 6);
        const double f1 = dn(q + 7), f2 = dn(q + 8), f3 = dn(q + 9);
        for (int32_t c = 1; c <= 3; ++c) {
            b0(1, o + 3 + c) = s1 / 2 * (e1 * ma(1, c)) + s2 / 2 * (f1 * mb(1, c));
            b0(2, o + 3 + c) = s1 / 2 * (e2 * ma(1, c) + e1 * ma(2, c)) +
                               s2 / 2 * (f2 * mb(1, c) + f1 * mb(2, c));
            b0(3, o + 3 + c) = s1 / 2 * (e3 * ma(1, c) + e1 * ma(3, c)) +
                               s2 / 2 * (f3 * mb(1, c) + f1 * mb(3, c));
        }
    }
}

void fbbmat(MatR b0, VecR w, VecR c, double& r, MatR jinv, double xi, double s1, double s2,
            double wn, double wy, double wz, VecR xl, int32_t n)
{
    (void)n;
    // 1. Second and first derivatives of the quadratic shape functions.
    const double d2b[3] = {1.0, 1.0, -2.0};
    const double d1b[3] = {xi - 0.5, xi + 0.5, -2.0 * xi};
    const Vec<const double> d2(d2b, 3, "d2"), d1(d1b, 3, "d1");
    // 2. W_k = jinv g_k.   3. Length scale.   4. Rotation columns.
    double den = 0.0;
    for (int32_t k = 1; k <= 3; ++k) {
        const double g[3] = {wn * d2(k), 0.5 * s1 * wy * d1(k), 0.5 * s2 * wz * d1(k)};
        double wkb[3];
        VecR wk(wkb, 3, "wk");
        jinv_times(wkb, jinv, g);
        for (int32_t i = 1; i <= 3; ++i) w(3 * (k - 1) + i) = wk(i);
        den += d1(k) * xl(3 * k - 2);
    }
    r = 1.0 / den;
    for (int32_t k = 1; k <= 3; ++k) {
        const double wk[3] = {w(3 * k - 2), w(3 * k - 1), w(3 * k)};
        add_warping_columns(b0, k, wk, c, r);
    }
}

void fbbmt2(MatR b0, MatR jinv, double s1, double s2, double wy, double wz, VecR xl, VecR c,
            int32_t n)
{
    (void)n;
    const double d1b[2] = {-0.5, 0.5};
    const Vec<const double> d1(d1b, 2, "d1");
    const double r = 2.0 / (xl(4) - xl(1));
    for (int32_t k = 1; k <= 2; ++k) {
        const double g[3] = {0.0, 0.5 * s1 * wy * d1(k), 0.5 * s2 * wz * d1(k)};
        double wk[3];
        jinv_times(wk, jinv, g);
        add_warping_columns(b0, k, wk, c, r);
    }
}

void celscl(MatR b0, double f1, double f2, double f3, int32_t n)
{
    const double r1 = std::sqrt(f1), r2 = std::sqrt(f2), r3 = std::sqrt(f3);
    for (int32_t k = 1; k <= n; ++k) {
        const int32_t o = 6 * (k - 1);
        b0(2, o + 2) *= r1;   // (gxy, uy)
        b0(2, o + 6) *= r1;   // (gxy, thz)
        b0(3, o + 3) *= r2;   // (gxz, uz)
        b0(3, o + 5) *= r2;   // (gxz, thy)
        b0(2, o + 4) *= r3;   // (gxy, thx)
        b0(3, o + 4) *= r3;   // (gxz, thx)
    }
}

void cell_strain(VecR e, MatR b0, VecR u, int32_t ndof)
{
    for (int32_t r = 1; r <= 3; ++r) {
        e(r) = 0.0;
        for (int32_t d = 1; d <= ndof; ++d) e(r) += b0(r, d) * u(d);
    }
}

void cell_forces_add(VecR f, MatR b0, VecR sig, double w, int32_t ndof)
{
    for (int32_t d = 1; d <= ndof; ++d)
        f(d) += w * (b0(1, d) * sig(1) + b0(2, d) * sig(2) + b0(3, d) * sig(3));
}

void list_b0(int32_t lout, MatR b0)
{
    for (int32_t r = 1; r <= 3; ++r) {
        FmtList row;
        for (int32_t d = 1; d <= 12; ++d) row.add(b0(r, d));
        write_fmt(lout, "(i3,'==>',1p,6e12.4,/,t7,1p,6e12.4)", r, row);
    }
}

void celstr(VecR sig, VecR t, int32_t& k, int32_t ist, VecR st4, VecR sig0, VecR st3, VecR eps,
            VecR m, int32_t nmatw, int32_t mtype, int32_t& status)
{
    const double e = m(1), g = m(2);
    if (mtype == mtype_panel) {
        // 1. Elastic normal and first shear increments; the panel law on the second shear.
        sig(1) = e * eps(1) + sig0(1);
        sig(2) = g * eps(2) + sig0(2);
        mat10(sig(3), t, k, ist, st4, sig0(3), eps(3), nmatw, m);
    } else {
        // 2. Elastic shear increments; the uniaxial law on the normal component.
        sig(2) = g * eps(2) + sig0(2);
        sig(3) = g * eps(3) + sig0(3);
        unistr(sig(1), t, k, ist, st4, sig0(1), st3(1), eps(1), m, nmatw, mtype, status);
    }
}

void addbdb(MatR k, MatR g, VecR sig, double w, int32_t n)
{
    // g_j(a) . g_l(b): dot product of rows 3(j-1)+1..3 of column a with those of l, b.
    auto dot = [&](int32_t j, int32_t a, int32_t l, int32_t b) {
        const int32_t oj = 3 * (j - 1), ol = 3 * (l - 1);
        return g(oj + 1, a) * g(ol + 1, b) + g(oj + 2, a) * g(ol + 2, b) + g(oj + 3, a) * g(ol + 3, b);
    };
    for (int32_t bi = 1; bi <= n; ++bi)
        for (int32_t bj = bi; bj <= n; ++bj)
            for (int32_t a = 6 * bi - 5; a <= 6 * bi; ++a)
                for (int32_t b = 6 * bj - 5; b <= 6 * bj; ++b)
                    k(a, b) += w * (sig(1) * dot(1, a, 1, b) +
                                    sig(2) * (dot(1, a, 2, b) + dot(2, a, 1, b)) +
                                    sig(3) * (dot(1, a, 3, b) + dot(3, a, 1, b)));
}

void trnbm3(MatR k, MatR a, MatR b, VecR sig, VecR v1, VecR v2, double w)
{
    for (int32_t nd = 1; nd <= 2; ++nd) {
        const MatR& m = nd == 1 ? a : b;
        const int32_t q = 3 * (nd - 1), o = 6 * (nd - 1) + 3;
        // 1. Stress-weighted gradients.  2. R.  3. Upper triangle of the rotation block.
        const double q1 = m(1, 2) * sig(3), q2 = m(1, 3) * sig(3);
        double rb[9] {};
        MatR r(rb, 3, 3, "r");
        r(2, 2) = -(v1(q + 3) * q1 + v2(q + 3) * q2);
        r(1, 3) = 0.5 * (v1(q + 1) * q1 + v2(q + 1) * q2);
        r(2, 3) = 0.5 * (v1(q + 2) * q1 + v2(q + 2) * q2);
        for (int32_t j = 1; j <= 3; ++j)
            for (int32_t i = 1; i <= j; ++i) k(o + i, o + j) += w * r(i, j);
    }
}

}  // namespace vyx
