// Operations on the cells of one section property: fiber_lumped_mass, deck_net_area,
// list_last_cells.
#include <gtest/gtest.h>

#include "support/listing_capture.hpp"
#include "model/secdat.hpp"
#include "support/test_util.hpp"

using namespace vyx;
using vyx::test::ListingCapture;

namespace {

// One section property: block 1 of 2 cells (material 1), deck 2 of 2 points (material 2).
struct Section {
    double cel[24] = {0.0, 0.0, 1.0, 0, 0, 0,    // block cell 1 at (0, 0), area 1
                      2.0, 0.0, 0.5, 0, 0, 0,    // block cell 2 at (2, 0), area 0.5
                      0.5, 0.0, 0.1, 0, 0, 0,    // deck point 1 at (0.5, 0): nearest cell 1
                      1.0, 0.0, 0.7, 0, 0, 0};   // deck point 2 at (1, 0): tie, first wins
    int32_t isec[8] = {2, 1, 0, 1, 1, 2, 2, 1000002};   // (nr, nt, offset, kblk)
    double rmat[46] = {};
    Section()
    {
        rmat[0] = 200.0;   // material 1: E, specific gravity 7.85
        rmat[2] = 7.85;
        rmat[23] = 30.0;   // material 2: E, specific gravity 2.4
        rmat[25] = 2.4;
    }
    MatR cells() { return MatR(cel, 6, 4, "cel"); }
    MatI parts() { return MatI(isec, 4, 2, "isec"); }
    MatR mats() { return MatR(rmat, 23, 2, "rmat"); }
};

}  // namespace

TEST(fiber_lumped_mass, HalfOfLengthTimesWeightPerLength)
{
    Section s;
    double em[2] = {-1, -1};
    fiber_lumped_mass(VecR(em, 2), s.cells(), s.parts(), 1, 1, s.mats(), 4.0, 9.8);
    // (1 + 0.5) 7.85 + (0.1 + 0.7) 2.4 = 11.775 + 1.92 = 13.695 per unit length.
    const double expect = 0.5 * 4.0 * 13.695 / 9.8;
    EXPECT_NEAR_REL(em[0], expect, 1e-14);
    EXPECT_NEAR_REL(em[1], expect, 1e-14);
}

TEST(fiber_lumped_mass, PartsWithoutStiffnessOrMaterialAddNothing)
{
    Section s;
    s.rmat[23] = 0.0;           // material 2 without E
    double em[2];
    fiber_lumped_mass(VecR(em, 2), s.cells(), s.parts(), 1, 1, s.mats(), 2.0, 1.0);
    EXPECT_NEAR_REL(em[0], 0.5 * 2.0 * 1.5 * 7.85, 1e-14);
    s.rmat[23] = 30.0;
    s.isec[7] = 0;              // a deck with material 0: no material record
    fiber_lumped_mass(VecR(em, 2), s.cells(), s.parts(), 1, 1, s.mats(), 2.0, 1.0);
    EXPECT_NEAR_REL(em[1], 0.5 * 2.0 * 1.5 * 7.85, 1e-14);
    fiber_lumped_mass(VecR(em, 2), s.cells(), s.parts(), 1, 1, s.mats(), 2.0, 0.0);
    EXPECT_EQ(em[0], 0.0);      // zero divisor: zero masses
    EXPECT_EQ(em[1], 0.0);
}

TEST(deck_net_area, NearestBlockCellFirstMinimum)
{
    Section s;
    deck_net_area(s.cells(), s.parts(), 1, 1);
    EXPECT_NEAR_REL(s.cel[14], 0.1 - 1.0, 1e-15);
    EXPECT_NEAR_REL(s.cel[20], 0.7 - 1.0, 1e-15);   // equidistant to both: cell 1
    EXPECT_EQ(s.cel[2], 1.0);                        // block cells unchanged
    EXPECT_EQ(s.cel[8], 0.5);
}

TEST(deck_net_area, WithoutBlocksNothingChanges)
{
    double cel[6] = {0, 0, 0.3, 0, 0, 0};
    int32_t isec[4] = {1, 1, 0, 1};
    deck_net_area(MatR(cel, 6, 1), MatI(isec, 4, 1), 0, 1);
    EXPECT_EQ(cel[2], 0.3);
}

TEST(list_last_cells, LastCellOfEachBlock)
{
    ListingCapture lst;
    int32_t isec[8] = {2, 3, 0, 1, 1, 4, 6, 1};   // blocks of 6 and 4 cells: last 6 and 10
    list_last_cells(MatI(isec, 4, 2), 2);
    const auto& l = lst.lines();
    ASSERT_EQ(l.size(), 4u);
    EXPECT_NE(l[0].find(" last cell no. of link "), std::string::npos);
    EXPECT_NE(l[1].find(" iblock="), std::string::npos);
    EXPECT_EQ(l[2], "last cell >>    6   10");
    EXPECT_NE(l[3].find(" mxlink="), std::string::npos);
    EXPECT_NE(l[3].find("10"), std::string::npos);
}
