// Kernels of the fiber-section elements: shape functions, B0 pieces, shear factors, the
// cell Jacobian and G matrix, the initial-stress kernels, trbeam, and cellms.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "elements/fiber/fiber_beam.hpp"
#include "elements/fiber/fiber_beam.hpp"
#include "elements/fiber/fiber_kernels.hpp"
#include "model/line_axes.hpp"
#include "support/listing_capture.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

using test::ListingCapture;

TEST(shp3n, NodeValuesAndDerivatives)
{
    double n[3], s[27];
    struct Case { double xi, n1, n2, n3; };
    for (const Case c : {Case{-1, 1, 0, 0}, Case{1, 0, 1, 0}, Case{0, 0, 0, 1}}) {
        SCOPED_TRACE(c.xi);
        shp3n(VecR(n, 3), MatR(s, 3, 9), c.xi, 0.3, -0.2, 0.1, 0.4);
        EXPECT_EQ(n[0], c.n1);
        EXPECT_EQ(n[1], c.n2);
        EXPECT_EQ(n[2], c.n3);
    }
    // At xi = 0: N' = (-1/2, 1/2, 0); dy = 0.3 - 0.1, dz = -0.2 - 0.4.
    MatR sm(s, 3, 9);
    EXPECT_EQ(sm(1, 1), -0.5);
    EXPECT_EQ(sm(1, 4), 0.5);
    EXPECT_EQ(sm(1, 7), 0.0);
    EXPECT_NEAR(sm(1, 5), 0.2 * 0.5, 1e-15);   // dy N2'
    EXPECT_NEAR(sm(1, 6), -0.6 * 0.5, 1e-15);  // dz N2'
    EXPECT_EQ(sm(2, 8), 1.0);                  // N3 in the eta family of node 3
    EXPECT_EQ(sm(3, 9), 1.0);
    EXPECT_EQ(sm(2, 1), 0.0);
}

TEST(shp2n, MidpointAndCellOnTheAxis)
{
    double n[2], s[18];
    shp2n(VecR(n, 2), MatR(s, 3, 6), 0.0, 0.5, 0.5, 0.5, 0.5);   // dy = dz = 0
    EXPECT_EQ(n[0], 0.5);
    EXPECT_EQ(n[1], 0.5);
    MatR sm(s, 3, 6);
    EXPECT_EQ(sm(1, 1), -0.5);
    EXPECT_EQ(sm(1, 4), 0.5);
    // On the axis the eta and zeta columns carry only N_k.
    for (int32_t k = 1; k <= 2; ++k) {
        EXPECT_EQ(sm(1, 3 * k - 1), 0.0);
        EXPECT_EQ(sm(2, 3 * k - 1), 0.5);
        EXPECT_EQ(sm(3, 3 * k), 0.5);
    }
}

TEST(celpos, MapsARotationToItsCrossProductWithTheDirector)
{
    double a[3] = {0.2, -0.7, 0.4}, b[3] = {0.5, 0.1, -0.3}, sa[9] = {}, sb[9] = {};
    celpos(VecR(a, 3), VecR(b, 3), VecR(sa, 9), VecR(sb, 9), 1);
    const double th[3] = {1.3, 0.6, -0.9};
    const double want[3] = {th[1] * a[2] - th[2] * a[1], th[2] * a[0] - th[0] * a[2],
                            th[0] * a[1] - th[1] * a[0]};
    for (int32_t i = 0; i < 3; ++i) {
        double s = 0;
        for (int32_t k = 0; k < 3; ++k) s += sa[i + 3 * k] * th[k];
        EXPECT_NEAR(s, want[i], 1e-15);
    }
    // skew3 gives the opposite: S w = a x w.
    double sk[9] = {};
    skew3(MatR(sk, 3, 3), VecR(a, 3));
    for (int32_t i = 0; i < 9; ++i) EXPECT_EQ(sk[i], -sa[i]);
}

TEST(b0mat, TranslationPatternAndNoRotationWithoutSectionDerivatives)
{
    double dn[18] = {}, sa[18] = {}, sb[18] = {}, b0[36] = {};
    dn[0] = -0.25;   // dN1/dx
    dn[1] = 0.5;
    dn[2] = 0.125;
    double a[6] = {0, 1, 0, 0, 1, 0}, b[6] = {0, 0, 1, 0, 0, 1};
    celpos(VecR(a, 6), VecR(b, 6), VecR(sa, 18), VecR(sb, 18), 2);
    b0mat(MatR(b0, 3, 12), 2, 0.4, 0.3, VecR(dn, 18), VecR(sa, 18), VecR(sb, 18));
    MatR m(b0, 3, 12);
    EXPECT_EQ(m(1, 1), -0.25);
    EXPECT_EQ(m(2, 1), 0.5);
    EXPECT_EQ(m(3, 1), 0.125);
    EXPECT_EQ(m(2, 2), -0.25);
    EXPECT_EQ(m(3, 3), -0.25);
    for (int32_t c = 4; c <= 6; ++c)
        for (int32_t r = 1; r <= 3; ++r) EXPECT_EQ(m(r, c), 0.0);
}

TEST(celscl, UnitFactorsKeepB0AndFourDoublesTheShearXYEntries)
{
    double b0[36];
    for (int32_t i = 0; i < 36; ++i) b0[i] = 1.0 + i;
    std::vector<double> ref(b0, b0 + 36);
    celscl(MatR(b0, 3, 12), 1.0, 1.0, 1.0, 2);
    EXPECT_EQ(std::vector<double>(b0, b0 + 36), ref);
    celscl(MatR(b0, 3, 12), 4.0, 1.0, 1.0, 2);
    MatR m(b0, 3, 12);
    for (int32_t k = 0; k < 2; ++k) {
        EXPECT_EQ(m(2, 6 * k + 2), 2 * ref[1 + 3 * (6 * k + 1)]);
        EXPECT_EQ(m(2, 6 * k + 6), 2 * ref[1 + 3 * (6 * k + 5)]);
        EXPECT_EQ(m(2, 6 * k + 4), ref[1 + 3 * (6 * k + 3)]);   // theta x: factor 3
    }
}

TEST(celscl, ThreeDifferentFactorsEachOnItsOwnEntries)
{
    // f1 = 4, f2 = 9, f3 = 16: factors 2, 3 and 4; every other entry stays as it is.
    double b0[36];
    for (int32_t i = 0; i < 36; ++i) b0[i] = 1.0 + i;
    const std::vector<double> ref(b0, b0 + 36);
    celscl(MatR(b0, 3, 12), 4.0, 9.0, 16.0, 2);
    MatR m(b0, 3, 12);
    for (int32_t d = 1; d <= 12; ++d)
        for (int32_t r = 1; r <= 3; ++r) {
            const int32_t c = (d - 1) % 6 + 1;   // ux, uy, uz, thx, thy, thz
            double f = 1.0;
            if (r == 2 && (c == 2 || c == 6)) f = 2.0;
            if (r == 3 && (c == 3 || c == 5)) f = 3.0;
            if (r >= 2 && c == 4) f = 4.0;
            EXPECT_EQ(m(r, d), f * ref[(r - 1) + 3 * (d - 1)]) << "row " << r << " column " << d;
        }
}

TEST(fbbmat, WarpingTermsWorkedByHand)
{
    // xi = 0.25: N' = (-0.25, 0.75, -0.5), N'' = (1, 1, -2); s1 = 2, s2 = 4, wn = 0.5,
    // wy = 0.25, wz = -0.5: g_k = (0.5 N''_k, 0.25 N'_k, -N'_k), i.e. (0.5, -0.0625, 0.25),
    // (0.5, 0.1875, -0.75), (-1, -0.125, 0.5). jinv rows (2, 0, 1), (0, 1, 0), (0.5, 0, 1):
    // W = (1.25, -0.0625, 0.5), (0.25, 0.1875, -0.5), (-1.5, -0.125, 0). Local x of the
    // nodes 0, 4, 2: r = 1 / (0.75 x 4 - 0.5 x 2) = 0.5.
    double b0[54], w[9] = {}, r = 0.0;
    for (double& v : b0) v = 1.0;
    double jinv[9] = {2, 0, 0.5, 0, 1, 0, 1, 0, 1};   // by columns
    double xl[9] = {0, 7, 7, 4, 7, 7, 2, 7, 7};
    double c[9] = {1, 2, -1, 0.5, 1, 2, 2, -1, 1};
    fbbmat(MatR(b0, 3, 18), VecR(w, 9), VecR(c, 9), r, MatR(jinv, 3, 3), 0.25, 2.0, 4.0, 0.5, 0.25, -0.5,
           VecR(xl, 9), 3);
    EXPECT_EQ(r, 0.5);
    EXPECT_EQ(std::vector<double>(w, w + 9),
              (std::vector<double>{1.25, -0.0625, 0.5, 0.25, 0.1875, -0.5, -1.5, -0.125, 0.0}));
    // Rotation columns of node k gain r (W1 c1 at (eps, thx), W2 c1 at (gxy, thx), W1 c2 at
    // (gxy, thy), W3 c1 at (gxz, thx), W1 c3 at (gxz, thz)) on top of the 1.0 there.
    struct Term { int32_t row, col; double add; };
    const Term terms[] = {{1, 4, 0.625},  {2, 4, -0.03125}, {2, 5, 1.25},   {3, 4, 0.25},  {3, 6, -0.625},
                          {1, 10, 0.0625}, {2, 10, 0.046875}, {2, 11, 0.125}, {3, 10, -0.125}, {3, 12, 0.25},
                          {1, 16, -1.5},   {2, 16, -0.125},  {2, 17, 0.75},  {3, 16, 0.0},   {3, 18, -0.75}};
    MatR m(b0, 3, 18);
    for (int32_t d = 1; d <= 18; ++d)
        for (int32_t row = 1; row <= 3; ++row) {
            double want = 1.0;
            for (const Term& t : terms)
                if (t.row == row && t.col == d) want += t.add;
            EXPECT_EQ(m(row, d), want) << "row " << row << " column " << d;
        }
}

TEST(celjac, StraightCellAndDegenerateCases)
{
    ListingCapture lst;
    // 2 nodes along x, L = 3, directors (0,1,0) and (0,0,1), a = b = 2, xi = 0:
    // J = diag(L/2, 1, 1), det = L/2.
    double n[2], s[18], x[6] = {0, 0, 0, 3, 0, 0}, v[6] = {0, 1, 0, 0, 1, 0}, w[6] = {0, 0, 1, 0, 0, 1};
    double jinv[9] = {}, p[18] = {}, det = 0;
    shp2n(VecR(n, 2), MatR(s, 3, 6), 0.0, 0.0, 0.0, 0.0, 0.0);
    int32_t nerr = 0;
    celjac(MatR(jinv, 3, 3), det, VecR(p, 18), 2, VecR(s, 18), VecR(x, 6), 2, 2, VecR(v, 6), VecR(w, 6), nerr);
    EXPECT_EQ(nerr, 0);
    EXPECT_DOUBLE_EQ(det, 1.5);
    EXPECT_DOUBLE_EQ(jinv[0], 1 / 1.5);
    EXPECT_DOUBLE_EQ(p[0], -0.5 / 1.5);   // dN1/dx = -1/L
    // n = 0: det 0, counted, jinv and p untouched.
    double j0[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
    celjac(MatR(j0, 3, 3), det, VecR(p, 18), 0, VecR(s, 18), VecR(x, 6), 2, 2, VecR(v, 6), VecR(w, 6), nerr);
    EXPECT_EQ(det, 0.0);
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(j0[4], 7.0);
    // Reversed element: det = -1.5, singular.
    double xr[6] = {3, 0, 0, 0, 0, 0};
    celjac(MatR(j0, 3, 3), det, VecR(p, 18), 2, VecR(s, 18), VecR(xr, 6), 2, 2, VecR(v, 6), VecR(w, 6), nerr);
    EXPECT_DOUBLE_EQ(det, -1.5);
    EXPECT_EQ(nerr, 2);
    EXPECT_EQ(lst.count("error*determinant is too small to calculate the reverse*  det= -0.1500E+01"), 1);
}

TEST(fbgmat, GradientsOfTranslationsAndNoRotationTermsWithoutDepth)
{
    ListingCapture lst;
    double p[9] = {0.1, 0.2, 0.3, 1, 1, 1, 1, 1, 1}, sv[9] = {0, -1, 2, 1, 0, -3, -2, 3, 0};
    double g[54];
    fbgmat(MatR(g, 9, 6), 1, 0.0, 0.0, VecR(p, 9), VecR(sv, 9), VecR(sv, 9));
    MatR m(g, 9, 6);
    for (int32_t c = 1; c <= 3; ++c)
        for (int32_t j = 1; j <= 3; ++j) EXPECT_EQ(m(3 * (j - 1) + c, c), p[j - 1]);
    for (int32_t c = 4; c <= 6; ++c)
        for (int32_t r = 1; r <= 9; ++r) EXPECT_EQ(m(r, c), 0.0);
    // fbgadd: the rotation column of component i gains s a(j) b(i) in row 3(j-1)+i.
    double a[3] = {1, 2, 3}, b[3] = {0.5, -1, 2};
    fbgadd(MatR(g, 9, 6), VecR(a, 3), VecR(b, 3), 2.0, 1);
    EXPECT_EQ(m(3 * 1 + 2, 3 + 2), 2.0 * a[1] * b[1]);
    EXPECT_EQ(m(3 * 2 + 1, 3 + 1), 2.0 * a[2] * b[0]);
    EXPECT_EQ(m(2, 4), 0.0);
}

TEST(addbdb, NormalStressAddsOnlyTheAxialGradientProducts)
{
    double g[108] = {}, k[144] = {}, sig[3] = {3.0, 0.0, 0.0};
    MatR gm(g, 9, 12);
    for (int32_t c = 1; c <= 12; ++c)
        for (int32_t r = 1; r <= 9; ++r) gm(r, c) = std::sin(1.0 * r + 2.3 * c);
    addbdb(MatR(k, 12, 12), gm, VecR(sig, 3), 0.5, 2);
    MatR km(k, 12, 12);
    for (int32_t a = 1; a <= 12; ++a)
        for (int32_t b = 1; b <= 12; ++b) {
            const bool upper = (a - 1) / 6 <= (b - 1) / 6;
            double want = 0;
            if (upper)
                for (int32_t i = 1; i <= 3; ++i) want += 0.5 * 3.0 * gm(i, a) * gm(i, b);
            EXPECT_NEAR(km(a, b), want, 1e-14);
        }
    // trnbm3 without the third stress adds nothing.
    double pa[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9}, v[6] = {0, 1, 0, 0, 1, 0}, w[6] = {0, 0, 1, 0, 0, 1};
    std::vector<double> before(k, k + 144);
    trnbm3(km, MatR(pa, 3, 3), MatR(pa, 3, 3), VecR(sig, 3), VecR(v, 6), VecR(w, 6), 1.0);
    EXPECT_EQ(std::vector<double>(k, k + 144), before);
}

TEST(trbeam, StraightElementGivesTheFrameOfAxisbm)
{
    // Nodes along (1, 2, 0.5), middle node at the midpoint; z directors = r = (0, 0, 1)
    // projected normal to the member (any vector in the x-z plane gives the same frame).
    const double x1[3] = {0.5, -1, 2}, d[3] = {1, 2, 0.5};
    double x[9], v1[9], v2[9];
    for (int32_t i = 0; i < 3; ++i) {
        x[i] = x1[i];
        x[3 + i] = x1[i] + 2 * d[i];
        x[6 + i] = x1[i] + d[i];
    }
    double r[3] = {0, 0, 1}, ta[36] = {};
    int32_t code = -1;
    axisbm(MatR(ta, 6, 6), x[0], x[1], x[2], x[3], x[4], x[5], VecR(r, 3), code);
    ASSERT_EQ(code, 0);
    for (int32_t k = 0; k < 3; ++k)
        for (int32_t i = 0; i < 3; ++i) {
            v1[3 * k + i] = ta[6 + i];    // e2
            v2[3 * k + i] = ta[12 + i];   // e3
        }
    double t[36], n[3], s[27];
    trbeam(MatR(t, 6, 6), VecR(n, 3), MatR(s, 3, 9), VecR(x, 9), -0.5773502691896, 0.2, -0.1, 0.2,
           -0.1, VecR(v1, 9), VecR(v2, 9), 0.4, 0.3);
    for (int32_t i = 0; i < 36; ++i) EXPECT_NEAR(t[i], ta[i], 1e-14);
}

// cellms over one rectangular block of n x m cells; element along x of length len.
struct MassCase {
    std::vector<double> cell, rmat = std::vector<double>(46, 0.0), pr = std::vector<double>(24, 0.0);
    std::vector<int32_t> isec, pi = {1, 1, 0, 0, 0, 0, 0, 0};
    MassCase()
    {
        // Block: 4 cells of 0.03 each at (+-0.1, +-0.05) of material 1; a deck point of
        // material 2 (E = 0: no mass).
        for (double y : {-0.1, 0.1})
            for (double z : {-0.05, 0.05}) cell.insert(cell.end(), {y, z, 0.03, 0, 0, 0});
        cell.insert(cell.end(), {0.0, 0.0, 0.5, 0, 0, 0});
        isec = {2, 2, 0, 1, 1, 1, 4, 2};
        rmat[0] = 2e5;
        rmat[2] = 24.5;   // specific gravity
        rmat[23 + 2] = 78.0;
        pr[10] = 0.4;
        pr[11] = 0.2;
    }
    std::vector<double> run(int32_t n, const std::vector<double>& x, double gacc)
    {
        std::vector<double> m(n), v1, v2, s(27, 0.0), dn(27, 0.0), shp(27, 0.0);
        for (int32_t k = 0; k < n; ++k) {
            v1.insert(v1.end(), {0, 1, 0});
            v2.insert(v2.end(), {0, 0, 1});
        }
        std::vector<double> xv = x;
        cellms(VecR(m.data(), n), VecR(pr.data(), 24), VecI(pi.data(), 8), VecR(cell.data(), 30),
               VecI(isec.data(), 8), VecR(rmat.data(), 46), gacc, 23, VecR(xv.data(), 3 * n),
               VecR(v1.data(), 3 * n), VecR(v2.data(), 3 * n), VecR(s.data(), 27), VecR(dn.data(), 27),
               VecR(shp.data(), 27), n, 9);
        return m;
    }
};

TEST(cellms, TwoAndThreeNodeStationMasses)
{
    ListingCapture lst;
    MassCase c;
    const double len = 2.5, g = 9.8, mass = 24.5 * 4 * 0.03 * len / g;   // gamma A L / g
    // 2 nodes: half of gamma A L / g at each end (the deck's material has E = 0).
    std::vector<double> m2 = c.run(2, {0.0, 0.0, 0.0, len, 0.0, 0.0}, g);
    EXPECT_NEAR_REL(m2[0], mass / 2, 1e-14);
    EXPECT_NEAR_REL(m2[1], mass / 2, 1e-14);
    // 3 nodes, middle node at the midpoint: 0.16666667, 0.16666667 and 0.6666667 times.
    std::vector<double> m3 = c.run(3, {0.0, 0.0, 0.0, len, 0.0, 0.0, len / 2, 0.0, 0.0}, g);
    EXPECT_NEAR_REL(m3[0], 0.16666667 * mass, 1e-14);
    EXPECT_NEAR_REL(m3[1], 0.16666667 * mass, 1e-14);
    EXPECT_NEAR_REL(m3[2], 0.6666667 * mass, 1e-14);
}

TEST(fbbmt2, WarpingTermsOfTheTwoNodeBeam)
{
    // jinv = I, xl from x = 0 to 4 (r = 2/4), c = (1, 0, 0) at both ends: W_k = (0,
    // s1/2 wy N'_k, s2/2 wz N'_k); only (gxy, thx) and (gxz, thx) of each node change.
    double b0[36] = {}, jinv[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, xl[6] = {0, 0, 0, 4, 0, 0};
    double c[6] = {1, 0, 0, 1, 0, 0};
    fbbmt2(MatR(b0, 3, 12), MatR(jinv, 3, 3), 0.4, 0.2, 0.3, -0.5, VecR(xl, 6), VecR(c, 6), 2);
    MatR m(b0, 3, 12);
    for (int32_t k = 1; k <= 2; ++k) {
        const double dn = k == 1 ? -0.5 : 0.5, r = 0.5;
        EXPECT_NEAR(m(2, 6 * k - 2), 0.5 * 0.4 * 0.3 * dn * r, 1e-15);
        EXPECT_NEAR(m(3, 6 * k - 2), 0.5 * 0.2 * -0.5 * dn * r, 1e-15);
        EXPECT_EQ(m(1, 6 * k - 2), 0.0);
        EXPECT_EQ(m(2, 6 * k - 1), 0.0);
    }
}

TEST(celstr, ElasticShearIncrementsAndTheNormalLaw)
{
    // Linear elastic code -1: all three components elastic increments on the stored ones.
    double sig[3], t[4] = {}, st4[4] = {}, s0[3] = {1, 2, 3}, st3[3] = {}, eps[3] = {1e-3, 2e-3, -1e-3};
    double m[23] = {2e5, 8e4};
    int32_t k = 5, status = 0;
    celstr(VecR(sig, 3), VecR(t, 4), k, 0, VecR(st4, 4), VecR(s0, 3), VecR(st3, 3), VecR(eps, 3),
           VecR(m, 23), 23, -1, status);
    EXPECT_DOUBLE_EQ(sig[0], 2e5 * 1e-3 + 1);
    EXPECT_DOUBLE_EQ(sig[1], 8e4 * 2e-3 + 2);
    EXPECT_DOUBLE_EQ(sig[2], 8e4 * -1e-3 + 3);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(status, 0);
}

TEST(bmbxi, StrainRowsOfAnAxialStretch)
{
    // End 2 moved by du = 0.02 along x, L = 2: ex = 0.01; with M = I (first 7 columns)
    // the result is the table A itself: A(1,1) = ex, A(2,4) = ex, A(3,6) = ex.
    double d[12] = {}, m[84] = {}, res[36];
    d[6] = 0.02;
    for (int32_t i = 0; i < 7; ++i) m[i + 7 * i] = 1.0;
    bmbxi(2.0, 0.3, 0.1, -0.2, VecR(d, 12), MatR(m, 7, 12), MatR(res, 3, 12));
    MatR r(res, 3, 12);
    EXPECT_DOUBLE_EQ(r(1, 1), 0.01);
    EXPECT_DOUBLE_EQ(r(2, 4), 0.01);
    EXPECT_DOUBLE_EQ(r(3, 6), 0.01);
    EXPECT_EQ(r(1, 2), 0.0);
    EXPECT_EQ(r(1, 8), 0.0);
}

TEST(kvx12, TurnsTheSecondNodeOnly)
{
    // T = a quarter turn about z in both blocks, K = diag(1..12): T^ = T^T, so node 2's
    // block becomes T^T D T: its x and y terms (translations and rotations) swap.
    double k[144] = {}, t[36] = {}, last[12];
    for (int32_t i = 0; i < 12; ++i) k[13 * i] = 1.0 + i;
    MatR tm(t, 6, 6);
    for (int32_t b = 0; b < 2; ++b) {
        tm(3 * b + 1, 3 * b + 2) = -1.0;
        tm(3 * b + 2, 3 * b + 1) = 1.0;
        tm(3 * b + 3, 3 * b + 3) = 1.0;
    }
    kvx12(MatR(k, 12, 12), tm, VecR(last, 12));
    MatR km(k, 12, 12);
    const double want[12] = {1, 2, 3, 4, 5, 6, 8, 7, 9, 11, 10, 12};
    for (int32_t i = 1; i <= 12; ++i) EXPECT_EQ(km(i, i), want[i - 1]) << i;
    EXPECT_EQ(last[11], 12.0);
}

}  // namespace
}  // namespace vyx
