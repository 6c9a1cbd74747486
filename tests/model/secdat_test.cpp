// Section cells and section values against hand-computed areas, centres and moments.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/listing_capture.hpp"
#include "model/secdat.hpp"
#include "model/vector_view.hpp"

namespace {

using vyx::VecI;
using vyx::VecR;
using vyx::test::ListingCapture;
using vyx::test::view_of;

constexpr double pi = 3.14159265358979323846;

// One or more section properties over hand-made part tables.
struct Sections {
    ListingCapture lst;   // the listing unit, open for the storage checks
    int32_t nptab = 0, numsec = 0, mxcels = 0, nmtab = 2, nmatw = 23, nipw = 8, nrpw = 24;
    std::vector<int32_t> idpr, ipr, isec;
    std::vector<double> rpr, rsec, cell, rmat;
    std::vector<double> rwk = std::vector<double>(1000);
    std::vector<int32_t> iwk = std::vector<int32_t>(1000);
    int32_t ierr = 99;

    Sections()
    {
        rmat.assign(nmatw * nmtab, 0.0);
        rmat[0] = 200.0;           // material 1: E, G
        rmat[1] = 80.0;
        rmat[nmatw] = 30.0;        // material 2
        rmat[nmatw + 1] = 12.0;
    }
    // A part: isec (nr, nt, offset, kblk) and rsec (six reals); offsets as setup0 sets
    // them are given by the caller.
    void part(int32_t nr, int32_t nt, int32_t off, int32_t kblk, std::vector<double> r)
    {
        isec.insert(isec.end(), {nr, nt, off, kblk});
        rsec.insert(rsec.end(), r.begin(), r.end());
        ++numsec;
    }
    void property(int32_t id, int32_t nb, int32_t nd, int32_t first, int32_t celoff,
                  int32_t kind = 0, int32_t ptype = 0)
    {
        idpr.push_back(id);
        ipr.insert(ipr.end(), {nb, nd, 0, first, ptype, kind, 0, celoff});
        rpr.insert(rpr.end(), nrpw, -7.0);   // -7: not written
        ++nptab;
    }
    void run()
    {
        cell.assign(6 * mxcels, -5.0);
        vyx::secdat(view_of(idpr), view_of(rpr), view_of(rsec), view_of(isec), view_of(rmat), view_of(ipr),
                    view_of(cell), mxcels, numsec, nmatw, nmtab, nipw, nptab, nrpw, view_of(rwk), 1000,
                    view_of(iwk), 1000, ierr);
    }
    double c(int32_t w, int32_t j) const { return cell[6 * (j - 1) + w - 1]; }
    double r(int32_t s, int32_t p) const { return rpr[nrpw * (p - 1) + s - 1]; }
};

TEST(secdat, RectangularBlockCellsAndValues)
{
    // Block from (0, -h/2) to (0, h/2), width b, nr = 2, nt = 4, material 1.
    const double b = 0.3, h = 0.5;
    Sections s;
    ListingCapture& lst = s.lst;
    s.part(2, 4, 0, 1, {0, -h / 2, 0, h / 2, b, b});
    s.property(11, 1, 0, 0, 0);
    s.mxcels = 8;
    s.run();
    ASSERT_EQ(s.ierr, 0);
    // Cells (a, b) -> j = (a - 1) nr + b: y = -b/4 for b = 1 (the normal points to -y),
    // +b/4 for b = 2; z = -3h/8, -h/8, h/8, 3h/8 by row.
    for (int32_t a = 1; a <= 4; ++a)
        for (int32_t k = 1; k <= 2; ++k) {
            const int32_t j = (a - 1) * 2 + k;
            SCOPED_TRACE(j);
            EXPECT_NEAR(s.c(1, j), (k == 1 ? -b / 4 : b / 4), 1e-15);
            EXPECT_NEAR(s.c(2, j), -h / 2 + (a - 0.5) * h / 4, 1e-15);
            EXPECT_NEAR_REL(s.c(3, j), b * h / 8, 1e-14);
            EXPECT_EQ(s.c(4, j), -s.c(2, j));   // wy = -z
            EXPECT_EQ(s.c(5, j), s.c(1, j));    // wz = y
            EXPECT_EQ(s.c(6, j), 0.0);
        }
    EXPECT_NEAR_REL(s.r(1, 1), b * h, 1e-14);                    // AX
    EXPECT_NEAR(s.r(2, 1), 0.0, 1e-15);                          // GY
    EXPECT_NEAR(s.r(3, 1), 0.0, 1e-15);                          // Gz
    EXPECT_NEAR_REL(s.r(4, 1), 5 * b * h * h * h / 64, 1e-14);   // IY
    EXPECT_NEAR_REL(s.r(5, 1), b * b * b * h / 16, 1e-14);       // IZ
    EXPECT_NEAR(s.r(6, 1), 0.0, 1e-15);                          // IYZ
    EXPECT_NEAR_REL(s.r(7, 1), 5 * b * h * h * h / 64 + b * b * b * h / 16, 1e-14);   // AJ
    EXPECT_NEAR_REL(s.r(11, 1), b, 1e-14);
    EXPECT_NEAR_REL(s.r(12, 1), h, 1e-14);
    EXPECT_NEAR(s.r(13, 1), 0.0, 1e-14);
    EXPECT_NEAR(s.r(14, 1), 0.0, 1e-14);
    EXPECT_EQ(s.r(15, 1), 0.0);
    EXPECT_EQ(s.r(8, 1), -7.0);   // other slots untouched
    // One storage check per section: one straight block of nb = 1 gives np = 2, ns = 1:
    // reals 2 np + 4 ns + 1 = 9, integers mxcels + 4 np + 2 ns + 1 = 19.
    EXPECT_EQ(lst.count("** sufficient storage in  a()"), 1);
    EXPECT_EQ(lst.count("** sufficient storage in ia()"), 1);
    EXPECT_GE(lst.find_exact("           required =          9  available =       1000"), 0);
    EXPECT_GE(lst.find_exact("           required =         19  available =       1000"), 0);
}

TEST(secdat, CircularBlockQuarterRingOffCentre)
{
    // r1 = 1, r2 = 2, angles 0..pi/2, nr = 1, nt = 2, centre (0.5, -0.25), material 2.
    const double yc = 0.5, zc = -0.25;
    Sections s;
    s.part(1, 2, 0, 1000002, {1.0, 0.0, 2.0, pi / 2, yc, zc});
    s.property(12, 1, 0, 0, 0);
    s.mxcels = 2;
    s.run();
    ASSERT_EQ(s.ierr, 0);
    // Cells at radius 1.5 and angles pi/8, 3pi/8, each of area 1.5 x 1 x pi/4.
    for (int32_t j = 1; j <= 2; ++j) {
        const double phi = (2 * j - 1) * pi / 8;
        EXPECT_NEAR(s.c(1, j), yc + 1.5 * std::cos(phi), 1e-14);
        EXPECT_NEAR(s.c(2, j), zc + 1.5 * std::sin(phi), 1e-14);
        EXPECT_NEAR_REL(s.c(3, j), 3 * pi / 8, 1e-14);
    }
    // Total area of the quarter ring: pi (r2^2 - r1^2) / 4.
    EXPECT_NEAR_REL(s.r(1, 1), 3 * pi / 4, 1e-14);
    // Box of the outer edge points at 0, pi/4, pi/2: y 0.5..2.5, z -0.25..1.75.
    EXPECT_NEAR_REL(s.r(11, 1), 2.0, 1e-14);
    EXPECT_NEAR_REL(s.r(12, 1), 2.0, 1e-14);
    EXPECT_NEAR_REL(s.r(13, 1), -2 * 0.5 / 2 - 1, 1e-14);
    EXPECT_NEAR_REL(s.r(14, 1), -2 * -0.25 / 2 - 1, 1e-14);
}

TEST(secdat, FullAndHalfRingBoxesEncloseTheOuterEdge)
{
    struct Case { double a1, a2; int32_t nt; double ymin, ymax, zmin, zmax; };
    const Case cases[] = {{0, 2 * pi, 4, -3, 3, -3, 3}, {pi / 2, 3 * pi / 2, 2, -3, 0, -3, 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.a1);
        Sections s;
        s.part(2, k.nt, 0, 1000001, {2.0, k.a1, 3.0, k.a2, 0, 0});
        s.property(13, 1, 0, 0, 0);
        s.mxcels = 2 * k.nt;
        s.run();
        EXPECT_NEAR(s.r(11, 1), k.ymax - k.ymin, 1e-14);
        EXPECT_NEAR(s.r(12, 1), k.zmax - k.zmin, 1e-14);
        // y = width / 2 (slot 13 + 1) ... the box corners map to -1 and 1.
        EXPECT_NEAR(2 * k.ymin / s.r(11, 1) + s.r(13, 1), -1.0, 1e-14);
        EXPECT_NEAR(2 * k.zmax / s.r(12, 1) + s.r(14, 1), 1.0, 1e-14);
    }
}

TEST(secdat, TaperedBlockKeepsTheEdgeAtHalfT1Straight)
{
    // Block along z from (0, 0) to (0, 2), t1 = 0.2, t2 = 0.6, nr = 1, nt = 4.
    Sections s;
    s.part(1, 4, 0, 1, {0, 0, 0, 2, 0.2, 0.6});
    s.property(14, 1, 0, 0, 0);
    s.mxcels = 4;
    s.run();
    double total = 0;
    for (int32_t a = 1; a <= 4; ++a) {
        const double t = (a - 0.5) * 0.5;
        const double w = ((2 - t) * 0.2 + t * 0.6) / 2;   // width at t
        // The normal is (-1, 0): the cell's edge at +w/2 along n is y = -0.1 for all rows.
        EXPECT_NEAR(s.c(1, a) - w / 2, -0.1, 1e-15);
        EXPECT_NEAR(s.c(2, a), t, 1e-15);
        total += s.c(3, a);
    }
    // Midpoint rule on a linear width is exact: area (t1 + t2) L / 2.
    EXPECT_NEAR_REL(total, 0.8, 1e-14);
    // Box: the end width t2 at both ends.
    EXPECT_NEAR_REL(s.r(11, 1), 0.6, 1e-14);
}

TEST(secdat, DecksAndMaterialsOfTwoParts)
{
    // Block 1 x 1 of material 1 (unit square at the origin), straight deck of 3 points
    // of area 0.1 from (0, 0) to (2, 0) and a single-point deck (at P1) of material 2.
    Sections s;
    s.part(1, 1, 0, 1, {-0.5, 0, 0.5, 0, 1, 1});
    s.part(1, 3, 1, 2, {0, 0, 2, 0, 0, 0.1});
    s.part(1, 1, 4, 2, {1, -1, 7, 7, 0, 0.2});
    s.property(15, 1, 2, 0, 0);
    s.mxcels = 5;
    s.run();
    const double yz[5][2] = {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {1, -1}};
    for (int32_t j = 1; j <= 5; ++j) {
        SCOPED_TRACE(j);
        EXPECT_NEAR(s.c(1, j), yz[j - 1][0], 1e-15);
        EXPECT_NEAR(s.c(2, j), yz[j - 1][1], 1e-15);
        if (j > 1) {
            EXPECT_EQ(s.c(4, j), 0.0);   // deck points carry no weights
        }
    }
    // E-weighted sums relative to E0 = 200; material 2 has E = 30.
    const double f = 30.0 / 200.0;
    EXPECT_NEAR_REL(s.r(1, 1), 1 + f * (3 * 0.1 + 0.2), 1e-14);
    EXPECT_NEAR_REL(s.r(2, 1), f * 0.2 * -1, 1e-14);                 // sum E A z / E0
    EXPECT_NEAR_REL(s.r(3, 1), f * (0.1 * (1 + 2) + 0.2 * 1), 1e-14);  // sum E A y / E0
    EXPECT_NEAR_REL(s.r(4, 1), f * 0.2, 1e-14);
    EXPECT_NEAR_REL(s.r(6, 1), f * 0.2 * -1, 1e-14);
    // Torsion over the block cell only (at the origin): 0.
    EXPECT_EQ(s.r(7, 1), 0.0);
    EXPECT_NEAR_REL(s.r(11, 1), 1.0, 1e-14);   // decks do not count in the box
}

TEST(secdat, CircularDeckAndOtherPropertiesSkipped)
{
    // Property 1 is a rod (skipped); property 2 a circular deck of 4 points on r = 2
    // from 0 to pi (points at 0, pi/3, 2pi/3, pi) about (1, 1), behind one block.
    Sections s;
    s.property(21, 0, 0, 0, 0, 0, 10);
    s.part(1, 1, 0, 1, {0, 0, 1, 0, 1, 1});
    s.part(1, 4, 1, 1000001, {2, 0, pi, 1, 1, 0.5});
    s.property(22, 1, 1, 0, 3);
    s.mxcels = 8;
    s.run();
    EXPECT_EQ(s.r(1, 1), -7.0);
    for (int32_t i = 1; i <= 4; ++i) {
        const double phi = (i - 1) * pi / 3;
        EXPECT_NEAR(s.c(1, 4 + i), 1 + 2 * std::cos(phi), 1e-14);
        EXPECT_NEAR(s.c(2, 4 + i), 1 + 2 * std::sin(phi), 1e-14);
        EXPECT_EQ(s.c(3, 4 + i), 0.5);
    }
    EXPECT_EQ(s.c(1, 1), -5.0);   // cells before the property's offset untouched
}

TEST(secdat, FirstMaterialWithoutStiffnessGivesOnlyTheBox)
{
    Sections s;
    s.rmat[0] = 0.0;   // E of material 1
    s.part(1, 1, 0, 1, {0, 0, 0, 1, 2, 2});
    s.property(16, 1, 0, 0, 0);
    s.mxcels = 1;
    s.run();
    for (const int32_t slot : {1, 2, 3, 4, 5, 6, 7, 15}) EXPECT_EQ(s.r(slot, 1), 0.0);
    EXPECT_NEAR_REL(s.r(11, 1), 2.0, 1e-14);
    EXPECT_NEAR_REL(s.r(12, 1), 1.0, 1e-14);
}

TEST(secdat, ShortScratchEndsTheStep)
{
    Sections s;
    ListingCapture& lst = s.lst;
    s.part(1, 1, 0, 1, {0, 0, 0, 1, 2, 2});
    s.property(17, 1, 0, 0, 0);
    s.mxcels = 1;
    s.cell.assign(6, 0.0);
    vyx::secdat(view_of(s.idpr), view_of(s.rpr), view_of(s.rsec), view_of(s.isec), view_of(s.rmat),
                view_of(s.ipr), view_of(s.cell), 1, 1, s.nmatw, s.nmtab, s.nipw, 1, s.nrpw, view_of(s.rwk),
                8, view_of(s.iwk), 1000, s.ierr);
    EXPECT_EQ(s.ierr, -1);
    EXPECT_EQ(lst.count("** error 01 ** insufficient storage in  a()"), 1);
    EXPECT_EQ(s.r(1, 1), -7.0);   // nothing computed
}

TEST(secdat, CellsBeyondTheCellTableAreAShortTable)
{
    // Two sections of 4 and 6 cells in a table of 8 cells: the second does not fit.
    Sections s;
    ListingCapture& lst = s.lst;
    s.part(2, 2, 0, 1, {0, 0, 0, 1, 1, 1});
    s.part(2, 3, 0, 1, {0, 0, 0, 1, 1, 1});
    s.property(18, 1, 0, 0, 0);
    s.property(19, 1, 0, 1, 4);
    s.mxcels = 8;
    s.run();
    EXPECT_EQ(s.ierr, -1);
    EXPECT_EQ(lst.count("** error 01 ** insufficient storage in  a()"), 1);
    EXPECT_GE(lst.find_exact("           required =         60  available =         48"), 0);
    EXPECT_NEAR_REL(s.r(1, 1), 1.0, 1e-14);   // the first section is done
    EXPECT_EQ(s.r(1, 2), -7.0);               // the second is not
}

}  // namespace

// Thin-walled sections (ipr word 6 = 1): the segment model, the warping function and the
// cell weights. Walls of thickness t and length L cut into nr cells across and nt along:
// per unit twist a cell shears by its offset n across the wall, so AJ = sum over the
// blocks of L t^3 / 12 (1 - 1/nr^2) (midpoint rule of n^2); the warping ordinate of the
// flanges grows by h/2 per unit length (pole at the web centre, zero mean by symmetry),
// so the warping constant of a flange is (h/2)^2 t b^3 (1/3 - 1/(12 nt^2)).
TEST(secdat, ThinWalledChannel)
{
    const double h = 0.4, b = 0.2, tw = 0.01, tf = 0.02;
    const int32_t nr = 2, nt = 4;
    Sections s;
    // Web along z; flanges from the web's centre line towards +y.
    s.part(nr, nt, 0, 1, {0, -h / 2, 0, h / 2, tw, tw});
    s.part(nr, nt, 8, 1, {0, h / 2, b, h / 2, tf, tf});
    s.part(nr, nt, 16, 1, {0, -h / 2, b, -h / 2, tf, tf});
    s.property(21, 3, 0, 0, 0, 1);
    s.mxcels = 24;
    s.run();
    ASSERT_EQ(s.ierr, 0);
    const double f = 1 - 1.0 / (nr * nr);
    EXPECT_NEAR_REL(s.r(1, 1), h * tw + 2 * b * tf, 1e-13);
    EXPECT_NEAR_REL(s.r(7, 1), (h * tw * tw * tw + 2 * b * tf * tf * tf) / 12 * f, 1e-10);
    const double cw = 2 * (h / 2) * (h / 2) * tf * b * b * b * (1.0 / 3 - 1.0 / (12 * nt * nt));
    EXPECT_NEAR_REL(s.r(15, 1), cw, 1e-10);
    // Web cells: no warping; shear weights give wy - z = c (q + sn y - c z) with (c, sn)
    // = (0, 1) along the web: wy = z, wz + y = q + y - 0 = y (q = 0 on the web).
    for (int32_t j = 1; j <= 8; ++j) {
        EXPECT_NEAR(s.c(6, j), 0.0, 1e-15);
        EXPECT_NEAR(s.c(4, j), s.c(2, j), 1e-15);
        EXPECT_NEAR(s.c(5, j) + s.c(1, j), s.c(1, j), 1e-15);
    }
    // Top flange cell rows: warping (h/2) y at the row's centre.
    for (int32_t j = 9; j <= 16; ++j) EXPECT_NEAR(s.c(6, j), h / 2 * s.c(1, j), 1e-14);
    EXPECT_GE(s.lst.find_exact(" neqw=     4"), 0);
}

TEST(secdat, ThinWalledISection)
{
    // Web from (0, -h/2) to (0, h/2); flanges of width b centred on the web's ends, so
    // each flange is cut into two segments at the web and the web's ends merge with the
    // flanges' middle points: 2 + 3 + 3 points, 6 unknowns.
    const double h = 0.5, b = 0.3, tw = 0.012, tf = 0.02;
    const int32_t nr = 3, nt = 6;
    Sections s;
    s.part(nr, nt, 0, 1, {0, -h / 2, 0, h / 2, tw, tw});
    s.part(nr, nt, 18, 1, {-b / 2, h / 2, b / 2, h / 2, tf, tf});
    s.part(nr, nt, 36, 1, {-b / 2, -h / 2, b / 2, -h / 2, tf, tf});
    s.property(22, 3, 0, 0, 0, 1);
    s.mxcels = 54;
    s.run();
    ASSERT_EQ(s.ierr, 0);
    const double f = 1 - 1.0 / (nr * nr);
    EXPECT_NEAR_REL(s.r(7, 1), (h * tw * tw * tw + 2 * b * tf * tf * tf) / 12 * f, 1e-10);
    // Warping (h/2) y on the top flange, -(h/2) y on the bottom one: each flange
    // contributes (h/2)^2 t sum over rows of (b/nt) y_a^2 = (h/2)^2 t b^3/12 (1 - 1/nt^2).
    const double cw = 2 * (h / 2) * (h / 2) * tf * b * b * b / 12 * (1 - 1.0 / (nt * nt));
    EXPECT_NEAR_REL(s.r(15, 1), cw, 1e-10);
    EXPECT_GE(s.lst.find_exact(" neqw=     6"), 0);
}
