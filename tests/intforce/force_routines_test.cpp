// Tests of the element routines of the force pass and of the incremental routines:
// celfor's elastic cell, two-commit history, singular cell and ultimate strain, iforfb's
// singular cell, trumt0, dbgiff and timmat, frc2n, rgdtr, trf6q and the committed forces
// of a 3-node element in turned nodal axes, the pass's codes without a force routine and
// empty passes, solinc with slaves, fndlcs's pairing of kinds and accnod at its capacity.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/commons.hpp"
#include "common/stop.hpp"
#include "common/table_layouts.hpp"
#include "intforce/deck_model.hpp"
#include "intforce/decks.hpp"
#include "intforce/intforce.hpp"
#include "intforce/listing.hpp"
#include "io/record_io.hpp"
#include "numerics/gauss_tables.hpp"
#include "solver/eigen/eigen.hpp"
#include "solver/equations/equations.hpp"
#include "support/test_util.hpp"
#include "tables/workarea.hpp"

namespace vyx {
namespace {

using test::Listing;

// One fiber cell at the centroid of an hy x hz section (material 1) on a member of
// length L along local x.
struct OneCell {
    int32_t ipr[8] = {1, 0, 0, 0, 0, 0, 0, 0}, isec[4] = {1, 1, 0, 1}, mtype[1] = {-1};
    int32_t iclst[1] = {0};
    double rpr[24] {}, rmat[23] {}, cell[6] = {0.0, 0.0, 0.02, 0.0, 0.0, 0.0};
    double o1[6] = {0, 1, 0, 0, 1, 0}, o2[6] = {0, 0, 1, 0, 0, 1};
    double xmid[6] = {0.0, 0.0, 0.0, 2.5, 0.0, 0.0};
    double cls3a[3] {}, cls3b[3] {}, cls4[4] {}, floc[12] {}, eld[12] {};
    OneCell()
    {
        rpr[7] = rpr[8] = rpr[9] = 1.0;
        rpr[10] = 0.2;
        rpr[11] = 0.1;
        rmat[0] = 2.0e8;
        rmat[1] = 8.0e7;
        rmat[5] = 1e-4;   // ultimate compression strain
        rmat[6] = 1e-3;   // ultimate tension strain
    }
    int32_t run(int32_t iupd)
    {
        int32_t ierr = 0;
        celfor(VecR(floc, 12, "floc"), 0, VecR(eld, 12, "eld"), VecR(xmid, 6, "xmid"),
               VecI(ipr, 8, "ipr"), MatR(rmat, 23, 1, "rmat"), VecI(mtype, 1, "mtype"),
               VecR(rpr, 24, "rpr"), MatI(isec, 4, 1, "isec"), MatR(cell, 6, 1, "cell"),
               VecR(o1, 6, "o1"), VecR(o2, 6, "o2"), MatR(cls3a, 3, 1, "cls3a"),
               MatR(cls3b, 3, 1, "cls3b"), VecI(iclst, 1, "iclst"), MatR(cls4, 4, 1, "cls4"), 0,
               iupd, 77, ierr);
        return ierr;
    }
};

TEST(celfor, AxialCellGivesEATimesTheStrain)
{
    reset_commons();
    OneCell c;
    c.eld[6] = 1e-4;   // end 2 moves along x
    EXPECT_EQ(c.run(1), 0);
    const double n = 2.0e8 * 0.02 * 1e-4 / 2.5;
    EXPECT_NEAR(c.floc[0], -n, 1e-12 * n);
    EXPECT_NEAR(c.floc[6], n, 1e-12 * n);
    EXPECT_NEAR(c.cls3b[0], 1e-4 / 2.5, 1e-18);
    EXPECT_NEAR(c.cls3a[0], 2.0e8 * 1e-4 / 2.5, 1e-6);
}

TEST(celfor, TwoCommitsAccumulateStrainAndStress)
{
    // Two committed axial increments of end 2 (L = 2.5): strains 4e-5 and 1e-4 add up to
    // 1.4e-4, the stress to E 1.4e-4, and a zero increment then gives N = E A 1.4e-4.
    reset_commons();
    OneCell c;
    const double l = 2.5, e = 2.0e8, area = 0.02;
    c.eld[6] = 4e-5 * l;
    EXPECT_EQ(c.run(1), 0);
    c.eld[6] = 1e-4 * l;
    EXPECT_EQ(c.run(1), 0);
    EXPECT_NEAR(c.cls3b[0], 1.4e-4, 1e-18);
    EXPECT_NEAR(c.cls3a[0], e * 1.4e-4, 1e-8);
    c.eld[6] = 0.0;
    EXPECT_EQ(c.run(0), 0);
    EXPECT_NEAR(c.floc[6], e * area * 1.4e-4, 1e-10);
    EXPECT_NEAR(c.floc[0], -e * area * 1.4e-4, 1e-10);
    // A concrete cell (limit 1e-4 in compression): two strains of -6e-5 each pass alone,
    // their sum is over the limit at the second commit.
    Listing lst;
    OneCell k;
    k.mtype[0] = 2;
    k.eld[6] = -6e-5 * l;
    EXPECT_EQ(k.run(1), 0);
    EXPECT_EQ(k.run(1), cell_compress_over);
    EXPECT_NEAR(k.cls3b[0], -1.2e-4, 1e-18);
}

TEST(celfor, SingularCellAddsNoForceAndCommitsNothing)
{
    reset_commons();
    Listing l;
    OneCell c;
    for (double& x : c.xmid) x = 0.0;   // zero chord: det = 0
    c.eld[6] = 1e-4;
    EXPECT_EQ(c.run(1), -5);
    for (double f : c.floc) EXPECT_EQ(f, 0.0);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(c.cls3a[i], 0.0);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(c.cls3b[i], 0.0);
    EXPECT_NE(l.text().find(" **determinant is too small to calculate the reverse **"), std::string::npos);
}

TEST(celfor, UltimateStrainsOfConcreteOnTheCommittedStrain)
{
    reset_commons();
    Listing l;
    struct Case { int32_t mtype, iupd; double d; int32_t ierr; };
    for (const Case k : {Case{2, 0, -1e-3, 0}, Case{2, 1, -1e-3, -10}, Case{1, 1, 5e-3, -11},
                         Case{0, 1, -1e-3, 0}}) {
        SCOPED_TRACE(testing::Message() << "mtype=" << k.mtype << " iupd=" << k.iupd);
        OneCell c;
        c.mtype[0] = k.mtype;
        c.eld[6] = k.d;
        EXPECT_EQ(c.run(k.iupd), k.ierr);
    }
    const std::string t = l.text();
    EXPECT_NE(t.find("**error * ultimate strain(compress) over **"), std::string::npos);
    EXPECT_NE(t.find("**error  ultimate strain(tension) over **"), std::string::npos);
}

TEST(celfor, EachStrainAgainstItsOwnLimit)
{
    // Committed strains between the two limits: a tensile one is over the tension limit
    // only when that is the smaller limit, a compressive one over the compression limit
    // only when that is the smaller one; the limit of the other sign never counts. Both
    // orders of the limits (concrete-like, compression the larger, and the reverse).
    struct Case {
        double epsu, epsut, strain;
        int32_t ierr;
    };
    const Case cases[] = {{3.5e-3, 2e-4, 1e-3, cell_tension_over}, {3.5e-3, 2e-4, -1e-3, 0},
                          {1e-4, 1e-3, 5e-4, 0}, {1e-4, 1e-3, -5e-4, cell_compress_over}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "limits " << k.epsu << ", " << k.epsut << ", strain " << k.strain);
        reset_commons();
        Listing lst;
        OneCell c;
        c.mtype[0] = 2;
        c.rmat[5] = k.epsu;
        c.rmat[6] = k.epsut;
        c.eld[6] = k.strain * 2.5;   // the member's length
        EXPECT_EQ(c.run(1), k.ierr);
        EXPECT_NEAR(c.cls3b[0], k.strain, 1e-18);
        const std::string t = lst.text();
        const bool comp = t.find("**error * ultimate strain(compress) over **") != std::string::npos;
        const bool tens = t.find("**error  ultimate strain(tension) over **") != std::string::npos;
        EXPECT_EQ(comp, k.ierr == cell_compress_over) << t;
        EXPECT_EQ(tens, k.ierr == cell_tension_over) << t;
        EXPECT_EQ(t.find(" epsu=") != std::string::npos, comp);
        EXPECT_EQ(t.find(" epsut=") != std::string::npos, tens);
    }
}

TEST(iforfb, SingularCellSkipsEveryLaterCellOfTheElement)
{
    // A 3-node element along x whose middle node makes the tangent 1e-6 at the first
    // station (cell Jacobians det = 1e-6 s1 s2 / 4 = 1e-8 <= 1e-7) and about 2 at the
    // second: each of the 3 cells of station 1 counts once, the sound cells of station 2
    // are skipped as well, so nothing is added and nothing is committed.
    reset_commons();
    gauss();
    Listing lst;
    const double xi1 = gaucom.x()(1, 2), delta = 1e-6;
    const double x3 = (2.0 * (xi1 + 0.5) - delta) / (2.0 * xi1);
    double xn1[9] = {0, 0, 0, 2.0, 0, 0, x3, 0, 0}, xn2[9];
    for (int32_t i = 0; i < 9; ++i) xn2[i] = xn1[i];
    double dir1[9] = {0, 1, 0, 0, 1, 0, 0, 1, 0}, dir2[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    int32_t ipr[8] = {1, 0, 0, 0, 0, 0, 0, 0}, isec[4] = {1, 3, 0, 1}, mtype[1] = {-1};
    int32_t iclst[6] {};
    double rpr[24] {}, rmat[23] {}, cls3a[18] {}, cls3b[18] {}, cls4[24] {}, f18[18], d18[18];
    double cell[18] = {-0.05, 0.03, 0.004, 0, 0, 0, 0.0, 0.03, 0.004, 0, 0, 0,
                       0.05, 0.03, 0.004, 0, 0, 0};
    rpr[7] = rpr[8] = rpr[9] = 1.0;
    rpr[10] = rpr[11] = 0.2;
    rmat[0] = 2.0e8;
    rmat[1] = 8.0e7;
    for (int32_t i = 0; i < 18; ++i) d18[i] = 1e-4 * (i % 7) - 2e-4;
    int32_t ierr = 0;
    iforfb(VecR(f18, 18, "f18"), 0, VecI(ipr, 8, "ipr"), MatR(rmat, 23, 1, "rmat"),
           VecI(mtype, 1, "mtype"), VecR(rpr, 24, "rpr"), MatI(isec, 4, 1, "isec"),
           MatR(cell, 6, 3, "cell"), VecR(xn1, 9, "xn1"), VecR(xn2, 9, "xn2"), VecR(d18, 18, "d18"),
           VecR(dir1, 9, "dir1"), VecR(dir2, 9, "dir2"), MatR(cls3a, 3, 6, "cls3a"),
           MatR(cls3b, 3, 6, "cls3b"), VecI(iclst, 6, "iclst"), MatR(cls4, 4, 6, "cls4"), 0, 1, 41,
           ierr);
    EXPECT_EQ(ierr, 3);
    for (double f : f18) EXPECT_EQ(f, 0.0);
    for (int32_t i = 0; i < 18; ++i) {
        EXPECT_EQ(cls3a[i], 0.0) << i;
        EXPECT_EQ(cls3b[i], 0.0) << i;
    }
    const std::string t = lst.text();
    size_t n = 0;
    for (size_t p = t.find("error*determinant is too small"); p != std::string::npos;
         p = t.find("error*determinant is too small", p + 1))
        ++n;
    EXPECT_EQ(n, 3u);
}

TEST(trumt0, GeometricSwitchAndCommittedForm)
{
    reset_commons();
    int32_t ipr[8] = {1, 0, 0, 0, 11, 0, 0, 0}, mtype[1] = {-1}, itrst[3] {};
    double rpr[24] {}, rmat[23] {}, trs12[12] {}, trs3a[3] {}, trs3b[3] {}, floc[12], elf12[12] {};
    double eld[12] {};
    rpr[0] = 0.01;
    rmat[0] = 2.0e8;
    const double l = 4.0, du = 0.01, dv = 0.03;
    eld[6] = du;
    eld[7] = dv;
    auto run = [&](int32_t iupd, int32_t kgeo) {
        trumt0(VecR(floc, 12, "floc"), VecR(elf12, 12, "elf12"), VecR(rpr, 24, "rpr"),
               VecI(ipr, 8, "ipr"), VecI(mtype, 1, "mtype"), MatR(rmat, 23, 1, "rmat"),
               VecI(itrst, 3, "itrst"), VecR(trs12, 12, "trs12"), VecR(trs3a, 3, "trs3a"),
               VecR(trs3b, 3, "trs3b"), VecR(eld, 12, "eld"), l, iupd, kgeo);
    };
    run(0, 0);
    const double n0 = 2.0e8 * 0.01 * du / l;
    EXPECT_NEAR(floc[6], n0, 1e-12 * n0);
    EXPECT_EQ(floc[1], 0.0);
    EXPECT_EQ(trs3b[0], 0.0);
    run(1, 1);
    const double e1 = du / l + dv * dv / (2 * l * l), n = 2.0e8 * 0.01 * e1;
    const double ln = std::sqrt((l + du) * (l + du) + dv * dv);
    EXPECT_NEAR(floc[0], -(l + du) * n / ln, 1e-12 * n);
    EXPECT_NEAR(floc[1], -dv * n / ln, 1e-12 * n);
    EXPECT_NEAR(floc[7], dv * n / ln, 1e-12 * n);
    EXPECT_NEAR(elf12[6], n, 1e-12 * n);   // committed without the chord terms
    EXPECT_EQ(elf12[7], 0.0);
    EXPECT_NEAR(trs3a[0], e1, 1e-18);
    EXPECT_NEAR(trs3b[0], 2.0e8 * e1, 1e-6);
}

TEST(dbgiff, AxialStretchGivesEAOverLengthInBothVariants)
{
    // Member along x, L = 2.4, end 2 moved d along x: axial strain d / L, end forces
    // -+E AX d / L, no other strain (dbgiff with kanal = 0; timmat with To = Tn = I).
    reset_commons();
    Listing l;
    const double e = 2.0e8, g = 8.0e7, len = 2.4, d = 1e-4;
    double sec[24] = {0.01, 0.0, 0.0, 2e-4, 3e-4, 0.0, 4e-4, 1.0, 1.0};
    double dd[12] {}, xm[6] = {0.3, -0.2, 0.1, 0.3 + len, -0.2, 0.1}, bar[6] {};
    double tm[36] {}, floc[12], eps[12], f[12], fl[12], st[6], t3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int32_t i = 0; i < 6; ++i) tm[7 * i] = 1.0;
    dd[6] = d;
    dbgiff(VecR(floc, 12, "floc"), VecR(eps, 12, "eps"), e, g, VecR(sec, 24, "sec"),
           VecR(dd, 12, "dd"), VecR(xm, 6, "xm"), VecR(bar, 6, "bar"), MatR(tm, 6, 6, "tm"), 0);
    timmat(VecR(f, 12, "f"), VecR(fl, 12, "fl"), VecR(st, 6, "st"), e, g, VecR(sec, 24, "sec"),
           VecR(dd, 12, "dd"), VecR(xm, 6, "xm"), MatR(t3, 3, 3, "to"), MatR(t3, 3, 3, "tn"),
           VecR(bar, 6, "bar"), len / 2, 31);
    const double n = e * 0.01 * d / len;
    EXPECT_NEAR(eps[0], d / len, 1e-18);
    EXPECT_NEAR(st[0], d / len, 1e-18);
    EXPECT_NEAR(floc[0], -n, 1e-12 * n);
    EXPECT_NEAR(floc[6], n, 1e-12 * n);
    EXPECT_NEAR(fl[6], n, 1e-12 * n);
    for (int32_t i = 1; i < 6; ++i) {
        EXPECT_EQ(eps[i], 0.0);
        EXPECT_EQ(st[i], 0.0);
    }
    EXPECT_NE(l.text().find(" ** global internal forces **"), std::string::npos);
}

TEST(timmat, TurnedAxesTransverseMotionAndCommittedStrain)
{
    // Old axes To (0.3 rad about z), new axes Tn (0.2 rad about (1, 2, 2)/3, then To), end
    // increments in every component, a committed strain and a section with every coupling.
    // Expected values from the relations written out: v = half the moved chord,
    // u = [(t2 - t1)/2 + v x (r1 + r2)/2] / alp, w = (r2 - r1)/2; strain = (To^T u,
    // (To + Tn)^T w / (2 alp)) + bareps; (n, m) = Tn D strain; end forces (-n, -v x n - m,
    // n, -v x n + m); in the new axes Tn^T per triple.
    reset_commons();
    Listing l;
    const double e = 2.0e8, g = 8.0e7, alp = 1.3;
    double sec[24] = {0.01, 1e-4, -2e-4, 2e-4, 3e-4, 5e-5, 4e-4, 0.8, 0.7};
    double xe[6] = {0.3, -0.2, 0.1, 2.7, 0.5, -0.4};
    double dd[12] = {1e-3, -2e-3, 5e-4, 3e-3, -1e-3, 2e-3, 4e-3, 1e-3, -3e-3, -2e-3, 5e-3, 1e-3};
    double bar[6] = {1e-4, -2e-4, 3e-5, 5e-5, -4e-5, 2e-5};
    auto rot = [](const double k[3], double t, double r[9]) {   // Rodrigues, by columns
        const double c = std::cos(t), s = std::sin(t);
        for (int32_t j = 0; j < 3; ++j)
            for (int32_t i = 0; i < 3; ++i) r[i + 3 * j] = (i == j ? c : 0.0) + (1 - c) * k[i] * k[j];
        r[1] += s * k[2]; r[2] -= s * k[1]; r[3] -= s * k[2];
        r[5] += s * k[0]; r[6] += s * k[1]; r[7] -= s * k[0];
    };
    auto mul = [](const double* a, const double* b, double* c) {   // c = a b (3 x 3)
        for (int32_t j = 0; j < 3; ++j)
            for (int32_t i = 0; i < 3; ++i)
                c[i + 3 * j] = a[i] * b[3 * j] + a[i + 3] * b[3 * j + 1] + a[i + 6] * b[3 * j + 2];
    };
    auto cross = [](const double* a, const double* b, double* c) {
        c[0] = a[1] * b[2] - a[2] * b[1];
        c[1] = a[2] * b[0] - a[0] * b[2];
        c[2] = a[0] * b[1] - a[1] * b[0];
    };
    const double kz[3] = {0, 0, 1}, kq[3] = {1.0 / 3, 2.0 / 3, 2.0 / 3};
    double to[9], rq[9], tn[9];
    rot(kz, 0.3, to);
    rot(kq, 0.2, rq);
    mul(rq, to, tn);
    double f[12], fl[12], st[6];
    timmat(VecR(f, 12, "f"), VecR(fl, 12, "fl"), VecR(st, 6, "st"), e, g, VecR(sec, 24, "sec"),
           VecR(dd, 12, "dd"), VecR(xe, 6, "xe"), MatR(to, 3, 3, "to"), MatR(tn, 3, 3, "tn"),
           VecR(bar, 6, "bar"), alp, 9);
    double v[3], rs[3], vr[3], u[3], w[3];
    for (int32_t i = 0; i < 3; ++i) {
        v[i] = ((xe[3 + i] + dd[6 + i]) - (xe[i] + dd[i])) / 2;
        rs[i] = dd[3 + i] + dd[9 + i];
        w[i] = (dd[9 + i] - dd[3 + i]) / 2;
    }
    cross(v, rs, vr);
    for (int32_t i = 0; i < 3; ++i) u[i] = ((dd[6 + i] - dd[i]) / 2 + vr[i] / 2) / alp;
    double want[6];
    for (int32_t i = 0; i < 3; ++i) {
        double a = 0.0, b = 0.0;
        for (int32_t k = 0; k < 3; ++k) {
            a += to[k + 3 * i] * u[k];
            b += (to[k + 3 * i] + tn[k + 3 * i]) * w[k];
        }
        want[i] = a + bar[i];
        want[3 + i] = b / (2 * alp) + bar[3 + i];
    }
    for (int32_t i = 0; i < 6; ++i) EXPECT_NEAR(st[i], want[i], 1e-15) << "strain " << i + 1;
    // D written out (AX, GY, GZ, IY, IZ, IYZ, AJ, AKY, AKZ).
    double d[6][6] {};
    d[0][0] = e * sec[0]; d[1][1] = g * sec[0] * sec[7]; d[2][2] = g * sec[0] * sec[8];
    d[3][3] = g * sec[6]; d[4][4] = e * sec[3]; d[5][5] = e * sec[4];
    d[0][4] = d[4][0] = e * sec[1]; d[0][5] = d[5][0] = -e * sec[2];
    d[4][5] = d[5][4] = -e * sec[5];
    double sg[6] {}, nf[3] {}, mf[3] {}, vn[3];
    for (int32_t i = 0; i < 6; ++i)
        for (int32_t k = 0; k < 6; ++k) sg[i] += d[i][k] * want[k];
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t k = 0; k < 3; ++k) {
            nf[i] += tn[i + 3 * k] * sg[k];
            mf[i] += tn[i + 3 * k] * sg[3 + k];
        }
    cross(v, nf, vn);
    double fw[12];
    for (int32_t i = 0; i < 3; ++i) {
        fw[i] = -nf[i];
        fw[3 + i] = -vn[i] - mf[i];
        fw[6 + i] = nf[i];
        fw[9 + i] = -vn[i] + mf[i];
    }
    double fmax = 0.0;
    for (double x : fw) fmax = std::fmax(fmax, std::fabs(x));
    for (int32_t i = 0; i < 12; ++i) EXPECT_NEAR(f[i], fw[i], 1e-12 * fmax) << "F " << i + 1;
    for (int32_t grp = 0; grp < 4; ++grp)
        for (int32_t i = 0; i < 3; ++i) {
            double s = 0.0;
            for (int32_t k = 0; k < 3; ++k) s += tn[k + 3 * i] * fw[3 * grp + k];
            EXPECT_NEAR(fl[3 * grp + i], s, 1e-12 * fmax) << "FL " << 3 * grp + i + 1;
        }
}

TEST(frc2n, NewPairIsOrthonormalAndNormalToTheChord)
{
    double a[6] {}, b[6] = {0.0, 0.1, 0.6, 0.0, 0.1, 0.4}, x1[3] = {0.0, 0.0, 0.0};
    double x2[3] = {3.0, 1.0, 0.5}, d1[6] = {0.1, 0.0, 0.0, 0, 0, 0}, d2[6] = {0.0, 0.2, -0.1, 0, 0, 0};
    frc2n(VecR(a, 6, "a"), VecR(b, 6, "b"), VecR(x1, 3, "x1"), VecR(x2, 3, "x2"),
          VecR(d1, 6, "d1"), VecR(d2, 6, "d2"));
    const double e[3] = {2.9, 1.2, 0.4};
    auto dot = [](const double* p, const double* q) { return p[0] * q[0] + p[1] * q[1] + p[2] * q[2]; };
    EXPECT_NEAR(dot(a, a), 1.0, 1e-14);
    EXPECT_NEAR(dot(b, b), 1.0, 1e-14);
    EXPECT_NEAR(dot(a, b), 0.0, 1e-14);
    EXPECT_NEAR(dot(a, e), 0.0, 1e-14);
    EXPECT_NEAR(dot(b, e), 0.0, 1e-14);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(a[i], a[i + 3]);
        EXPECT_EQ(b[i], b[i + 3]);
    }
    EXPECT_GT(b[2], 0.0);   // b stays on the side of the old reference vector
}

TEST(rgdtr, PairsTakeTheSecondAndThirdAxisTwice)
{
    // Pair 1 along x with reference z: y and z; pair 2 along z with reference x:
    // e2 = unit(x x z) = -y, e3 = z x -y = x.
    double x[9] = {0, 0, 0, 2.5, 0, 0, 2.5, 0, 1.5}, ref[6] = {0, 0, 3, 2, 0, 0};
    int32_t pref[4] = {1, 0, 2, 0}, pnod[4] = {1, 2, 2, 3};
    double ya[12] {}, za[12] {};
    rgdtr(MatR(ya, 6, 2, "ya"), MatR(za, 6, 2, "za"), MatR(x, 3, 3, "x"), MatR(ref, 3, 2, "ref"),
          MatI(pref, 2, 2, "pref"), MatI(pnod, 2, 2, "pnod"), 2);
    const double wy[12] = {0, 1, 0, 0, 1, 0, 0, -1, 0, 0, -1, 0};
    const double wz[12] = {0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0};
    for (int32_t i = 0; i < 12; ++i) {
        EXPECT_NEAR(ya[i], wy[i], 1e-15) << i;
        EXPECT_NEAR(za[i], wz[i], 1e-15) << i;
    }
}

TEST(trf6q, StraightElementAlongXKeepsItsComponentsInNodalAxes)
{
    // Nodes along x, directive vector z: the nodal axes of ctrnrm are e1 = x,
    // e2 = unit(z x x) = y, e3 = z at every node; the forces keep their components.
    double xn[9] = {0, 0, 0, 2, 0, 0, 1, 0, 0}, dir[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    double f[18], out[18];
    for (int32_t i = 0; i < 18; ++i) f[i] = 0.5 * i - 2.0;
    trf6q(VecR(out, 18, "out"), VecR(f, 18, "f"), VecR(xn, 9, "xn"), VecR(dir, 9, "dir"));
    for (int32_t i = 0; i < 18; ++i) EXPECT_NEAR(out[i], f[i], 1e-14) << i;
}

TEST(iforqb, CommittedForcesInTheTurnedAxesOfTheMovedNodes)
{
    // One curved 3-node element (middle node off the chord, general position): nodal axes
    // differ from node to node and from the global axes. After a committed step (kanal = 1)
    // with a different rotation at each node, qbf18 holds per node the forces in the axes
    // of ctrnrm's rule on the moved nodes x + du with the turned second directive vector:
    // e1 = unit(sum N_j'(xi) x_j), xi = -1, +1, 0; e2 = unit(b x e1); e3 = e1 x e2; so
    // A qbf18 gives back the element's global forces, which fint holds.
    const std::string deck =
        "/titl\nthree-node, curved\n/node\n" + test::node(1, 0.0, 0.0, 0.0) +
        test::node(2, 1.3, 0.4, 2.9) + test::node(3, 0.9, -0.6, 1.2) + "/supp\n" +
        test::supp(1, "111111") + "/mate\n" + test::mate(1, 2.05e8, 7.9e7) + "/sect\n" +
        test::fields({"1", "1", "1", "0"}) + std::string(25, ' ') + test::fields({"0.3", "1.0", "0.2"}) +
        "\n" + test::fields({"2", "16", "0.09", "0.0", "0.1", "360.0", "0.0", "0.0", "0", "-1"}) +
        "\n/cqli\n" + test::fields({"1", "0", "0", "1", "1", "2", "3"}) + "\n/eige\n" +
        test::fields({"2", "0"}) + "\n";
    test::DeckModel m(deck);
    ASSERT_EQ(m.status(), 0) << m.listing();
    const Tables& t = m.tables();
    const int32_t numnp = m.counts().numnp;
    ASSERT_EQ(m.counts().numqb, 1);
    std::vector<double> xcur(&a[t.xyz], &a[t.xyz] + 3 * numnp), du(6 * numnp);
    const std::vector<double> b0(&a[t.qbs9b], &a[t.qbs9b] + 9);
    for (int32_t k = 0; k < 6 * numnp; ++k) du[k] = (k % 6 < 3 ? 2e-3 : 5e-3) * std::sin(1.7 * k + 0.4);
    std::vector<double> fint(6 * numnp, 0.0);
    int32_t ierr = 9;
    iforqb(VecR(fint.data(), 6 * numnp, "fint"), t, m.counts(), MatR(xcur.data(), 3, numnp, "xcur"),
           MatR(du.data(), 6, numnp, "du"), 1, 1, 0, ierr);
    ASSERT_EQ(ierr, 0);
    double fmax = 0.0;
    for (double f : fint) fmax = std::fmax(fmax, std::fabs(f));
    ASSERT_GT(fmax, 0.0);
    int32_t nd[3];
    double xe[9];
    for (int32_t k = 0; k < 3; ++k) {
        nd[k] = ia[t.iqbnd + k];
        for (int32_t i = 0; i < 3; ++i) xe[3 * k + i] = xcur[3 * (nd[k] - 1) + i] + du[6 * (nd[k] - 1) + i];
    }
    const double xis[3] = {-1.0, 1.0, 0.0};
    for (int32_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(testing::Message() << "node " << k + 1);
        // The node's second directive vector turned by its rotation (Rodrigues; rotvec's
        // series differ by t^7 / 5040 at most, t <= 0.01: below rounding).
        const double* th = &du[6 * (nd[k] - 1) + 3];
        const double tt = std::sqrt(th[0] * th[0] + th[1] * th[1] + th[2] * th[2]);
        const double q[3] = {th[0] / tt, th[1] / tt, th[2] / tt};
        const double* b = &b0[3 * k];
        const double qb = q[0] * b[0] + q[1] * b[1] + q[2] * b[2];
        const double qxb[3] = {q[1] * b[2] - q[2] * b[1], q[2] * b[0] - q[0] * b[2], q[0] * b[1] - q[1] * b[0]};
        double bt[3];
        for (int32_t i = 0; i < 3; ++i)
            bt[i] = b[i] * std::cos(tt) + qxb[i] * std::sin(tt) + q[i] * qb * (1 - std::cos(tt));
        for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(a[t.qbs9b + 3 * k + i], bt[i], 1e-14);
        // Axes at the node.
        const double xi = xis[k], dn[3] = {xi - 0.5, xi + 0.5, -2.0 * xi};
        double e1[3] {}, e2[3], e3[3];
        for (int32_t j = 0; j < 3; ++j)
            for (int32_t i = 0; i < 3; ++i) e1[i] += dn[j] * xe[3 * j + i];
        double l = std::sqrt(e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2]);
        for (double& x : e1) x /= l;
        e2[0] = bt[1] * e1[2] - bt[2] * e1[1];
        e2[1] = bt[2] * e1[0] - bt[0] * e1[2];
        e2[2] = bt[0] * e1[1] - bt[1] * e1[0];
        l = std::sqrt(e2[0] * e2[0] + e2[1] * e2[1] + e2[2] * e2[2]);
        for (double& x : e2) x /= l;
        e3[0] = e1[1] * e2[2] - e1[2] * e2[1];
        e3[1] = e1[2] * e2[0] - e1[0] * e2[2];
        e3[2] = e1[0] * e2[1] - e1[1] * e2[0];
        for (int32_t h = 0; h < 6; h += 3) {
            const double* c = &a[t.qbf18 + 6 * k + h];
            for (int32_t i = 0; i < 3; ++i) {
                const double g = e1[i] * c[0] + e2[i] * c[1] + e3[i] * c[2];
                const double want = fint[std::abs(ia[t.nid + 6 * (nd[k] - 1) + h + i]) - 1];
                EXPECT_NEAR(g, want, 1e-12 * fmax) << (h == 0 ? "force " : "moment ") << i + 1;
            }
        }
    }
}

TEST(intfor, CodesWithoutAForceRoutineAddNothing)
{
    const std::string deck = "/titl\nspring\n/node\n" + test::node(1, 0, 0, 0) + test::node(2, 1.5, 0.3, 0.2) +
                             "/scal\n" + test::fields({"1", "0", "1000.0", "1.0", "1.0", "1.0", "1.0", "1.0"}) +
                             "\n/elem\n" + test::elem(1, 1, 1, 2) + "/eige\n" + test::fields({"1", "0"}) + "\n";
    test::DeckModel m(deck);
    ASSERT_EQ(m.status(), 0) << m.listing();
    const int32_t numnp = m.counts().numnp;
    std::vector<double> fint(6 * numnp), du(6 * numnp, 1e-3), xcur(&a[m.tables().xyz], &a[m.tables().xyz] + 3 * numnp);
    int32_t& ptype = ia[m.tables().ipr + ipr_ptype - 1];
    // Codes without a force routine add nothing; the rigid link is skipped.
    for (const int32_t pt : {2, 22, 50, 99, -1, 112}) {
        ptype = pt;
        int32_t ierr = 5;
        intfor(VecR(fint.data(), 6 * numnp, "fint"), m.tables(), m.counts(),
               MatR(xcur.data(), 3, numnp, "xcur"), MatR(du.data(), 6, numnp, "du"), 0, 0, 0, ierr);
        EXPECT_EQ(ierr, 0);
        for (double v : fint) EXPECT_EQ(v, 0.0);
        EXPECT_EQ(ielcom.ielem, 2);
    }
}

TEST(intfor, EmptyPassesLeaveTheRunningNumberAtOne)
{
    reset_commons();
    Tables t;
    LineCounts c;
    double f[6] {}, x[3] {}, d[6] {};
    int32_t ierr = 7;
    ielcom.ielem = 9;
    intfor(VecR(f, 6, "fint"), t, c, MatR(x, 3, 1, "xcur"), MatR(d, 6, 1, "du"), 1, 0, 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(ielcom.ielem, 1);
    ielcom.ielem = 9;
    iforqb(VecR(f, 6, "fint"), t, c, MatR(x, 3, 1, "xcur"), MatR(d, 6, 1, "du"), 1, 0, 0, ierr);
    EXPECT_EQ(ielcom.ielem, 1);
}

TEST(solinc, FreeRestrainedSlaveAndZeroEntries)
{
    reset_commons();
    // K = diag(2, 4, 5, 8, 10, 16) (skyline of heights 0), r = (2, 8, 10, 4, 5, 8): the
    // solution (1, 2, 2, 0.5, 0.5, 0.5).
    double k[6] = {2.0, 4.0, 5.0, 8.0, 10.0, 16.0}, r[6] = {2.0, 8.0, 10.0, 4.0, 5.0, 8.0};
    double u[6] = {10.0, 20.0, 30.0, 40.0, 50.0, 60.0};
    int32_t maxa[7] = {1, 2, 3, 4, 5, 6, 7};
    int32_t ierr = 0;
    Listing l;
    decomp(VecR(k, 6, "k"), VecI(maxa, 7, "maxa"), 6, 0, ierr);
    ASSERT_EQ(ierr, 0);
    // Node 3 (1.0, 0, 0) is the master: translations eq 1..3, rx, ry restrained, rz eq 4;
    // its values v = (1, 2, 2, 0, 0, 0.5).
    // Node 1: eq 5, eq 6, restrained, entry 0, and ry, rz slaves of constraint 1 (master
    //   node 3): u5 = 0.3 v1 - 2 v6 = -0.7, u6 = 0.25 v2 + 1.5 v3 = 3.5 (G's rows of the
    //   dofs the slave keeps do not count).
    // Node 2: restrained, entry 0, w equalised to node 3's w, restrained, ry equalised to
    //   the last equation (6, node 1's v: 0.5), restrained.
    // Node 4 (1.5, 2.0, -1.0): rigid-link slave of node 3, offset d = (0.5, 2, -1):
    //   translations v + theta x d = (1, 2, 2) + (0, 0, 0.5) x d = (0, 2.25, 2).
    int32_t nid[24] = {5, 6, 9, 0, -8, -4, 10, 0, -3, 11, -6, 13,
                       1, 2, 3, 7, 8, 4, -1, -2, -3, -7, -8, -4};
    int32_t mst[4] = {-1, -2, 0, 3}, impc[3] = {3, 1, 56};
    double xyz[12] = {0.0, 0.0, 0.0, 5.0, 5.0, 5.0, 1.0, 0.0, 0.0, 1.5, 2.0, -1.0};
    double g[36] {};
    g[0] = 7.0;                   // G(1, 1): a kept dof
    g[4] = 0.3;                   // G(5, 1)
    g[4 + 6 * 5] = -2.0;          // G(5, 6)
    g[5 + 6 * 1] = 0.25;          // G(6, 2)
    g[5 + 6 * 2] = 1.5;           // G(6, 3)
    eqncom.nid = VecI(nid, 24, "nid");
    eqncom.impc = VecI(impc, 3, "impc");
    std::vector<double> du(24, 0.5);
    solinc(MatR(du.data(), 6, 4, "du"), VecR(u, 6, "u"), 4, 6, MatR(xyz, 3, 4, "xyz"),
           VecR(k, 6, "k"), VecI(maxa, 7, "maxa"), MatI(nid, 6, 4, "nid"), VecR(r, 6, "r"),
           VecI(mst, 4, "mstnod"), VecR(g, 36, "cmpc"), 1);
    eqncom = Eqncom{};
    const double want[24] = {1.0, 1.0, 0.0, 0.5, -0.2, 4.0,   0.0, 0.5, 2.5, 0.0, 1.0, 0.0,
                             1.5, 2.5, 2.5, 0.0, 0.0, 1.0,    0.5, 2.75, 2.5, 0.5, 0.5, 1.0};
    for (int32_t i = 0; i < 24; ++i) EXPECT_DOUBLE_EQ(du[i], want[i]) << i;
    const double wantu[6] = {11.0, 22.0, 32.0, 40.5, 50.5, 60.5};
    for (int32_t i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(u[i], wantu[i]) << i;
}

TEST(fndlcs, TriplesReadTheirCountAndStartByThePairingTable)
{
    reset_commons();
    Listing l;
    // Entry i (1..10): set id, values 10 i and 100 i. Kind arguments 1..10: counts
    // (2,1,1,1,1,2,1,1,1,1), starts (0..9).
    int32_t setid[10] = {100, 200, 100, 100, 300, 100, 100, 100, 100, 100};
    int32_t v1[10], v2[10];
    for (int32_t i = 0; i < 10; ++i) {
        v1[i] = 10 * (i + 1);
        v2[i] = 100 * (i + 1);
    }
    int32_t counts[10] = {2, 1, 1, 1, 1, 2, 1, 1, 1, 1}, starts[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    int32_t ids[3] = {100, 200, 999};
    std::vector<int32_t> table(31 * 3, -1);
    int32_t nerr = 0;
    fndlcs(MatI(table.data(), 31, 3, "table"), 3, VecI(counts, 10, "n"), VecI(ids, 3, "ids"),
           VecI(setid, 10, "setid"), VecI(v1, 10, "v1"), VecI(v2, 10, "v2"),
           VecI(starts, 10, "starts"), nerr);
    // Case 100, by hand from the pairing: triple 1 reads count 1 (2) from start 3 (2):
    // entries 3, 4; triple 2 entry 2 (set 200); triple 3 entry 1; triple 4 entry 4;
    // triple 5 entry 5 (set 300); triple 6 count 7 (1) from start 7: entry 7; triple 7
    // count 6 (2) from start 6: entries 6, 7; triples 8..10 entries 8..10.
    const int32_t want100[30] = {2, 30, 300, 0, -1, -1, 1, 10, 100, 1, 40, 400, 0, -1, -1,
                                 1, 70, 700, 2, 60, 600, 1, 80, 800, 1, 90, 900, 1, 100, 1000};
    const int32_t want200[30] = {0, -1, -1, 1, 20, 200, 0, -1, -1, 0, -1, -1, 0, -1, -1,
                                 0, -1, -1, 0, -1, -1, 0, -1, -1, 0, -1, -1, 0, -1, -1};
    for (int32_t w = 2; w <= 31; ++w) {
        EXPECT_EQ(table[w - 1], want100[w - 2]) << "word " << w;
        EXPECT_EQ(table[31 + w - 1], want200[w - 2]) << "word " << w;
        EXPECT_EQ(table[62 + w - 1], (w - 2) % 3 == 0 ? 0 : -1) << "word " << w;
    }
    EXPECT_EQ(table[0], -1);   // word 1 is not written
    EXPECT_EQ(nerr, 1);
    const std::string t = l.text();
    EXPECT_NE(t.find(" loading set not found **"), std::string::npos);
    EXPECT_NE(t.find(" error lcase="), std::string::npos);
}

TEST(accnod, AddsCopiesUpToTheCapacity)
{
    reset_commons();
    Listing l;
    // Three nodes (ids 11, 12, 13) in tables of capacity 5.
    double coor[15] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 0, 0};
    int32_t idnp[5] = {11, 12, 13, 0, 0};
    int32_t entry[15] = {-12, 0, 7, 5, 0, 8, -12, 0, 9, -99, 0, 1, -13, 0, 10};
    double entval[10] = {0.1, 1.5, 0.2, 2.5, 0.3, 3.5, 0.4, 4.5, 0.5, 5.5};
    int32_t added[15] {}, nadd = -1, n = 3, nerr = -1;
    double addval[5] {};
    accnod(MatR(coor, 3, 5, "coor"), VecI(idnp, 5, "idnp"), MatI(added, 3, 5, "added"),
           VecR(addval, 5, "addval"), nadd, n, 5, MatI(entry, 3, 5, "entry"), 5,
           MatR(entval, 2, 5, "entval"), nerr);
    EXPECT_EQ(nadd, 2);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(nerr, 2);   // id 99 not found; id 13 finds no room
    EXPECT_EQ(idnp[3], -1);
    EXPECT_EQ(idnp[4], -2);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(coor[9 + i], coor[3 + i]);
        EXPECT_EQ(coor[12 + i], coor[3 + i]);
    }
    EXPECT_EQ(entry[0], -1);
    EXPECT_EQ(entry[3], 5);
    EXPECT_EQ(entry[6], -2);
    EXPECT_EQ(entry[9], -99);
    EXPECT_EQ(entry[12], -13);
    const int32_t want[6] = {12, -1, 7, 12, -2, 9};
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(added[i], want[i]);
    EXPECT_EQ(addval[0], 1.5);
    EXPECT_EQ(addval[1], 3.5);
    EXPECT_NE(l.text().find(" ** accelated node not found =>      99"), std::string::npos);
}

}  // namespace
}  // namespace vyx
