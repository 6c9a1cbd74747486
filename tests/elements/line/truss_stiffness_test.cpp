// Tests of trumat: truss slot tangents and the 12 x 12 truss stiffness against hand
// values (EA/L terms, shear springs, geometric block), symmetry and rigid-body modes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/commons.hpp"
#include "elements/line/truss.hpp"
#include "io/record_io.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

// A truss with its property, three materials and committed slot states.
struct Truss {
    double ek[144] {};
    double rpr[24] {};
    int32_t ipr[8] {};
    int32_t mtype[3] {-1, -1, -1};
    double rmat[23 * 3] {};
    int32_t itrst[3] {};
    double trs12[12] {};
    double trs3a[3] {};
    double trs3b[3] {};
    double eldisp[12] {};
    double xl = 2.0;

    Truss()
    {
        rpr[0] = 0.01;   // area
        rpr[7] = 0.8;    // factor of slot 2
        rpr[8] = 0.6;    // factor of slot 3
        for (int32_t m = 1; m <= 3; ++m) {
            mat(1, m) = 200000.0;
            mat(2, m) = 80000.0 + 1000.0 * m;
        }
        ipr[0] = 1;
        ipr[1] = 2;
        ipr[2] = 3;
    }
    double& mat(int32_t w, int32_t m) { return rmat[(m - 1) * 23 + (w - 1)]; }
    double k(int32_t i, int32_t j) const { return ek[(j - 1) * 12 + (i - 1)]; }
    void run(int32_t iiter, int32_t kgeo)
    {
        for (double& v : ek) v = 0.0;
        trumat(MatR(ek, 12, 12, "ek"), VecRc(rpr, 24), VecIc(ipr, 8), VecIc(mtype, 3),
               MatR(rmat, 23, 3, "rmat"), VecIc(itrst, 3), VecRc(trs12, 12), VecRc(trs3a, 3),
               VecRc(trs3b, 3), 24, 8, 3, 23, VecRc(eldisp, 12), xl, iiter, kgeo);
    }
    // Largest |K r| over the rigid translations along x, y and z, relative to max |K|.
    double rigid_residual() const
    {
        double kmax = 0.0, rmax = 0.0;
        for (int32_t d = 1; d <= 3; ++d) {
            for (int32_t i = 1; i <= 12; ++i) {
                kmax = std::fmax(kmax, std::fabs(k(i, d)));
                rmax = std::fmax(rmax, std::fabs(k(i, d) + k(i, d + 6)));
            }
        }
        return kmax > 0.0 ? rmax / kmax : rmax;
    }
    bool symmetric() const
    {
        for (int32_t i = 1; i <= 12; ++i)
            for (int32_t j = 1; j <= 12; ++j)
                if (k(i, j) != k(j, i)) return false;
        return true;
    }
};

TEST(trumat, AxialAndShearSpringsAtTheElasticModuli)
{
    Truss t;
    t.trs3b[0] = 55.0;   // a committed stress does not enter without geometric terms
    t.run(1, 0);
    const double k1 = 200000.0 * 0.01 / 2.0;        // EA/L = 1000
    const double k2 = 82000.0 * 0.01 * 0.8 / 2.0;   // G2 A factor2 / L
    const double k3 = 83000.0 * 0.01 * 0.6 / 2.0;
    struct Entry { int32_t i, j; double v; };
    for (const Entry e : {Entry{1, 1, k1}, Entry{7, 7, k1}, Entry{1, 7, -k1}, Entry{7, 1, -k1},
                          Entry{2, 2, k2}, Entry{8, 8, k2}, Entry{2, 8, -k2}, Entry{8, 2, -k2},
                          Entry{3, 3, k3}, Entry{9, 9, k3}, Entry{3, 9, -k3}, Entry{9, 3, -k3}}) {
        SCOPED_TRACE(testing::Message() << "K(" << e.i << "," << e.j << ")");
        EXPECT_NEAR_REL(t.k(e.i, e.j), e.v, 1e-14);
    }
    EXPECT_EQ(t.k(1, 1), 1000.0);
    // Nothing else is written: rotations and couplings stay zero.
    int32_t nonzero = 0;
    for (int32_t i = 1; i <= 12; ++i)
        for (int32_t j = 1; j <= 12; ++j)
            if (t.k(i, j) != 0.0) ++nonzero;
    EXPECT_EQ(nonzero, 12);
    EXPECT_TRUE(t.symmetric());
    EXPECT_EQ(t.rigid_residual(), 0.0);
}

TEST(trumat, EmptySlotsGiveNoTerms)
{
    Truss t;
    t.ipr[1] = 0;
    t.ipr[2] = -1;
    for (double& v : t.ek) v = 9.0;
    trumat(MatR(t.ek, 12, 12), VecRc(t.rpr, 24), VecIc(t.ipr, 8), VecIc(t.mtype, 3),
           MatR(t.rmat, 23, 3), VecIc(t.itrst, 3), VecRc(t.trs12, 12), VecRc(t.trs3a, 3),
           VecRc(t.trs3b, 3), 24, 8, 3, 23, VecRc(t.eldisp, 12), t.xl, 1, 0);
    // the shear pattern entries are written as 0.0, the rest is left to the caller
    EXPECT_EQ(t.k(2, 2), 0.0);
    EXPECT_EQ(t.k(9, 3), 0.0);
    EXPECT_EQ(t.k(1, 1), 1000.0);
    EXPECT_EQ(t.k(4, 4), 9.0);
    // An empty axial slot: no axial stiffness either.
    Truss u;
    u.ipr[0] = 0;
    u.run(2, 2);
    EXPECT_EQ(u.k(1, 1), 0.0);
    EXPECT_NEAR_REL(u.k(2, 2), 82000.0 * 0.01 * 0.8 / 2.0, 1e-14);
}

TEST(trumat, GeometricBlockWithoutDisplacement)
{
    Truss t;
    t.trs3b[0] = 150.0;
    t.run(1, 2);
    const double k1 = 1000.0;
    const double sa = 150.0 * 0.01 / 2.0;   // sigma A / L
    const double k2 = 82000.0 * 0.01 * 0.8 / 2.0;
    const double k3 = 83000.0 * 0.01 * 0.6 / 2.0;
    const double d[3] = {k1, sa + k2, sa + k3};
    for (int32_t i = 1; i <= 3; ++i) {
        for (int32_t j = 1; j <= 3; ++j) {
            SCOPED_TRACE(testing::Message() << "block (" << i << "," << j << ")");
            const double v = (i == j) ? d[i - 1] : 0.0;
            EXPECT_NEAR(t.k(i, j), v, 1e-12 * k1);
            EXPECT_NEAR(t.k(i + 6, j + 6), v, 1e-12 * k1);
            EXPECT_NEAR(t.k(i, j + 6), -v, 1e-12 * k1);
            EXPECT_NEAR(t.k(i + 6, j), -v, 1e-12 * k1);
        }
    }
    EXPECT_TRUE(t.symmetric());
    EXPECT_EQ(t.rigid_residual(), 0.0);
}

TEST(trumat, GeometricBlockOnTheCurrentChord)
{
    Truss t;
    t.trs3b[0] = 150.0;
    t.ipr[1] = 0;
    t.ipr[2] = 0;
    // du = 0.02, dv = 0.1, dw = 0: chord (2.02, 0.1, 0), Ln^2 = 4.0904
    t.eldisp[0] = 0.01, t.eldisp[6] = 0.03, t.eldisp[7] = 0.1;
    t.run(1, 2);
    const double ln2 = 2.02 * 2.02 + 0.01;
    const double a = 200000.0 * 0.01 / (2.0 * ln2);
    const double s = 150.0 * 0.01 / (ln2 * std::sqrt(ln2));
    EXPECT_NEAR_REL(t.k(1, 1), a * 2.02 * 2.02 + s * 0.01, 1e-13);
    EXPECT_NEAR_REL(t.k(2, 2), a * 0.01 + s * 2.02 * 2.02, 1e-13);
    EXPECT_NEAR_REL(t.k(1, 2), (a - s) * 2.02 * 0.1, 1e-13);
    EXPECT_NEAR_REL(t.k(3, 3), s * ln2, 1e-13);
    EXPECT_NEAR_REL(t.k(7, 2), -(a - s) * 2.02 * 0.1, 1e-13);
    EXPECT_TRUE(t.symmetric());
    EXPECT_EQ(t.rigid_residual(), 0.0);
}

TEST(trumat, SecondOrderAxialStrainReachesTheLaw)
{
    // Slot 1 of code 20 with its break at e1 = 4e-5: du = 0, dv = 0.1, L = 10 gives the
    // strain 0.1^2/(2*10^2) = 5e-5 with the geometric switch, 0 without.
    struct Case { int32_t kgeo; double k11; };
    for (const Case c : {Case{0, 200000.0 * 0.01 / 10.0}, Case{1, 10000.0 * 0.01 / 10.0}}) {
        SCOPED_TRACE(testing::Message() << "kgeo " << c.kgeo);
        Truss t;
        t.xl = 10.0;
        t.mtype[0] = 20;
        t.mat(10, 1) = 4e-5, t.mat(11, 1) = 8.0, t.mat(12, 1) = 0.01004, t.mat(13, 1) = 108.0;
        t.eldisp[7] = 0.1;
        t.run(2, c.kgeo);
        EXPECT_NEAR_REL(t.k(1, 1), c.k11, 1e-9);
    }
}

TEST(trumat, SlotLawsRunWhenIterating)
{
    test::TempDir dir;
    ASSERT_EQ(open_unit(runctl.lout, dir.file("listing.txt"), FileStatus::unknown), 0);
    // Trilinear skeleton (0.001, 200), (0.011, 300), (0.061, 350) for the three slots:
    // slot 1 code 19 through unistr, slot 2 code 10 (table, 3 points), slot 3 code 15
    // (Ramberg-Osgood with eps_y 0.001, sig_y 200, alpha 1, n 5).
    Truss t;
    t.mtype[0] = 19, t.mtype[1] = 10, t.mtype[2] = 15;
    const double pts[6] = {0.001, 200.0, 0.011, 300.0, 0.061, 350.0};
    for (int32_t m = 1; m <= 2; ++m)
        for (int32_t w = 0; w < 6; ++w) t.mat(10 + w, m) = pts[w];
    t.mat(10, 3) = 0.001, t.mat(11, 3) = 200.0, t.mat(12, 3) = 1.0, t.mat(13, 3) = 5.0;
    t.rpr[7] = 1.0, t.rpr[8] = 1.0;
    // Strains 0.003 in all three slots: slot 1 on the second branch (E2 = 10000), slot 2
    // on table segment 1 (slope 10000), slot 3 on the skeleton at x = 3.
    t.eldisp[6] = 0.006, t.eldisp[7] = 0.006, t.eldisp[8] = 0.006;
    t.run(2, 0);
    close_unit(runctl.lout);
    EXPECT_NEAR_REL(t.k(1, 1), 10000.0 * 0.01 / 2.0, 1e-12);
    EXPECT_NEAR_REL(t.k(2, 2), 10000.0 * 0.01 / 2.0, 1e-12);
    // y (1 + y^5) = 3 gives y = 1.2134...; tangent E0/(1 + 6 y^5)
    double y = 1.2;
    for (int32_t i = 0; i < 50; ++i) y -= (y * (1.0 + std::pow(y, 5.0)) - 3.0) / (1.0 + 6.0 * std::pow(y, 5.0));
    EXPECT_NEAR_REL(t.k(3, 3), 200000.0 / (1.0 + 6.0 * std::pow(y, 5.0)) * 0.01 / 2.0, 1e-3);
    // The committed tables are never written.
    EXPECT_EQ(t.itrst[0], 0);
    EXPECT_EQ(t.trs3b[2], 0.0);
    EXPECT_EQ(t.trs12[4], 0.0);
    // Other codes in the shear slots take the shear modulus.
    Truss u;
    u.mtype[1] = 2;
    u.mat(2, 2) = 50000.0;
    u.run(2, 0);
    EXPECT_NEAR_REL(u.k(2, 2), 50000.0 * 0.01 * 0.8 / 2.0, 1e-14);
}

TEST(trumat, DebugLines)
{
    test::TempDir dir;
    const std::string listing = dir.file("listing.txt");
    ASSERT_EQ(open_unit(runctl.lout, listing, FileStatus::unknown), 0);
    runctl.idebug(1) = 1;
    Truss t;
    t.eldisp[6] = 0.0002;   // strain 1e-4, linear elastic: stress 20
    t.run(2, 0);
    runctl.idebug(1) = 0;
    close_unit(runctl.lout);
    const std::string text = test::read_file(listing);
    EXPECT_EQ(text, " *** into trumat\r\n"
                    "yung=  2.0000E+05 cstat=  0 pstat=  0 for gtruss\r\n"
                    "current str= 2.00000E+01 sigi,epsi= 0.00000E+00 0.00000E+00\r\n");
}

}  // namespace
}  // namespace vyx
