// rdsect: the type-0 property of each section, its block and deck parts (words worked
// by hand), the right-justified fields from column 41 on, and the checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/property_cards.hpp"
#include "input/property_fixture.hpp"

namespace {

using vyx::test::fields;
using vyx::test::put;
using vyx::test::near_rel;

// Header line: sid, default material, nb, nd; releases 41-52; rule 56-65; vector 66-95;
// h 96-105; f 106-115; 116-125 not used; factors 126-155.
std::string header(const std::string& sid, const std::string& mdef, const std::string& nb,
                   const std::string& nd, const std::string& rel, const std::string& rule,
                   const std::vector<std::string>& tail)
{
    std::string s = put(fields(10, {sid, mdef, nb, nd}), 41, rel);
    s = put(s, 56, rule);
    return put(s, 66, fields(10, tail));
}

class rdsect_test : public vyx::test::PropCardTest {
protected:
    std::vector<int32_t> isec_ = std::vector<int32_t>(4 * 8);
    std::vector<double> rsec_ = std::vector<double>(6 * 8);
    int32_t nsec = -5;
    int32_t is(int32_t w, int32_t k) const { return isec_[(k - 1) * 4 + w - 1]; }
    double rs(int32_t w, int32_t k) const { return rsec_[(k - 1) * 6 + w - 1]; }
    void run(int32_t nsect)
    {
        std::fill(isec_.begin(), isec_.end(), -7);
        std::fill(rsec_.begin(), rsec_.end(), -7.0);
        vyx::rdsect(idpr(), ipr(), vvec(), rpr(), prval(), vyx::VecI(isec_.data(), 32), vyx::VecR(rsec_.data(), 48),
                    nprop, nsec, nrpw, nipw, vyx::test::deck_unit, nsect, vyx::runctl.lout, nerr);
    }
};

TEST_F(rdsect_test, PropertiesAndParts)
{
    const double deg = 3.1415927 / 180.0;
    deck({
        // Section 101: 2 blocks, 1 deck; rule 2 right-justified; zero vector; factors 0.9, 0, blank.
        header("101", "5", "2", "1", "000000000000", fields(10, {"2"}),
               {"0.", "0.", "0.", "0.03", "", "", "0.9", "0."}),
        fields(10, {"2", "3", "0.", "0.", "10.", "0.", "5.", "0.", "0", "0"}),
        fields(10, {"0", "-2", "0.5", "0.", "1.0", "90.", "1.5", "2.5", "7", "-1"}),
        fields(10, {"4", "0", "-1.", "2.", "1.", "2.", "0.8", "9.", "9.", "0"}),
        // Section 102: 2 decks; rule "2" written left-justified in 56-65; vector (0, 1, 0).
        header("102", "3", "0", "2", "", "2", {"0.", "1.", "0.", "0.05", "", "", "1.1", "1.2", "1.3"}),
        fields(10, {"8", "4", "2.0", "0.", "99.", "180.", "0.5", "0.1", "0.2", "-1"}),
        fields(10, {"1", "4", "3.", "3.", "3.", "3.", "0.2", "", "", "0"}),
    });
    run(2);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(nprop, 2);
    EXPECT_EQ(nsec, 5);
    // Property of section 101.
    EXPECT_EQ(idpr_[0], 101);
    EXPECT_EQ(iw(1, 1), 2);
    EXPECT_EQ(iw(2, 1), 1);
    EXPECT_EQ(iw(4, 1), 0);
    EXPECT_EQ(iw(5, 1), 0);
    EXPECT_EQ(iw(6, 1), 0);
    EXPECT_EQ(iw(7, 1), 0);
    EXPECT_EQ(rw(8, 1), 0.9);
    EXPECT_EQ(rw(9, 1), 1.0);
    EXPECT_EQ(rw(10, 1), 1.0);
    EXPECT_EQ(vv(1, 1), 0.0);
    EXPECT_EQ(vv(2, 1), 0.0);
    EXPECT_EQ(vv(3, 1), 1.0);
    EXPECT_EQ(pv(1), 0.03);
    // Straight block: default material, t2 := t1.
    EXPECT_EQ(is(1, 1), 2);
    EXPECT_EQ(is(2, 1), 3);
    EXPECT_EQ(is(3, 1), 0);
    EXPECT_EQ(is(4, 1), 5);
    const double b1[6] = {0.0, 0.0, 10.0, 0.0, 5.0, 5.0};
    for (int32_t w = 1; w <= 6; ++w) EXPECT_EQ(rs(w, 1), b1[w - 1]) << "word " << w;
    // Circular block: divisions 1 x 1, angles in radians, 6 cells before it.
    EXPECT_EQ(is(1, 2), 1);
    EXPECT_EQ(is(2, 2), 1);
    EXPECT_EQ(is(3, 2), 6);
    EXPECT_EQ(is(4, 2), 1000007);
    EXPECT_EQ(rs(1, 2), 0.5);
    EXPECT_EQ(rs(2, 2), 0.0);
    EXPECT_EQ(rs(3, 2), 1.0);
    EXPECT_TRUE(near_rel(rs(4, 2), 90.0 * deg, 1e-15));
    EXPECT_EQ(rs(5, 2), 1.5);
    EXPECT_EQ(rs(6, 2), 2.5);
    // Straight deck: material 0 kept, word 5 not written, cells of both blocks before it.
    EXPECT_EQ(is(1, 3), 1);
    EXPECT_EQ(is(2, 3), 4);
    EXPECT_EQ(is(3, 3), 7);
    EXPECT_EQ(is(4, 3), 0);
    EXPECT_EQ(rs(1, 3), -1.0);
    EXPECT_EQ(rs(2, 3), 2.0);
    EXPECT_EQ(rs(3, 3), 1.0);
    EXPECT_EQ(rs(4, 3), 2.0);
    EXPECT_EQ(rs(5, 3), -7.0);
    EXPECT_EQ(rs(6, 3), 0.8);
    // Property of section 102: parts after the 3 of section 101; left-justified rule
    // reads 2000000000 under BZ and gives no damping.
    EXPECT_EQ(idpr_[1], 102);
    EXPECT_EQ(iw(1, 2), 0);
    EXPECT_EQ(iw(2, 2), 2);
    EXPECT_EQ(iw(4, 2), 3);
    EXPECT_EQ(pv(2), 0.0);
    EXPECT_EQ(vv(2, 2), 1.0);
    EXPECT_EQ(vv(3, 2), 0.0);
    EXPECT_EQ(rw(8, 2), 1.1);
    EXPECT_EQ(rw(9, 2), 1.2);
    EXPECT_EQ(rw(10, 2), 1.3);
    // Circular deck.
    EXPECT_EQ(is(1, 4), 1);
    EXPECT_EQ(is(2, 4), 8);
    EXPECT_EQ(is(3, 4), 0);
    EXPECT_EQ(is(4, 4), 1000004);
    EXPECT_EQ(rs(1, 4), 2.0);
    EXPECT_EQ(rs(2, 4), 0.0);
    EXPECT_TRUE(near_rel(rs(3, 4), 180.0 / 180.0 * 3.1415927, 1e-15));
    EXPECT_EQ(rs(4, 4), 0.1);
    EXPECT_EQ(rs(5, 4), 0.2);
    EXPECT_EQ(rs(6, 4), 0.5);
    // Straight deck of one point with coinciding ends: accepted.
    EXPECT_EQ(is(2, 5), 1);
    EXPECT_EQ(is(3, 5), 8);
    EXPECT_EQ(rs(6, 5), 0.2);
    EXPECT_EQ(listing(), "");
}

TEST_F(rdsect_test, RuleCodeRightJustifiedInColumns56To65)
{
    // Rule 0 right-justified with h = 0.04 and f = 2: prval = 0.04 / (pi 2).
    deck({header("7", "1", "0", "0", "", fields(10, {"0"}), {"0.", "0.", "1.", "0.04", "2."})});
    run(1);
    EXPECT_TRUE(near_rel(pv(1), 0.04 / (3.1415927 * 2.0), 1e-15));
    EXPECT_EQ(nsec, 0);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
}

TEST_F(rdsect_test, ChecksAreCountedAndListed)
{
    deck({
        header("103", "5", "2", "1", "000000000010", "", {}),
        fields(10, {"1", "1", "1.", "1.", "1.", "1.", "2.", "2.", "0", "0"}),       // coinciding ends
        fields(10, {"1", "1", "0.5", "0.", "0.5", "90.", "0.", "0.", "0", "-1"}),   // r2 = r1
        fields(10, {"2", "1", "1.", "1.", "1.", "1.", "0.5", "", "", "0"}),          // deck of 2 points
    });
    run(1);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(nerr, 4);
    EXPECT_EQ(iw(7, 1), 2);
    const std::string lst = listing();
    for (const char* want : {"**error>> Now section data can not use pin release condition sid=       103",
                             " *** error wrong center coordinates ** sid=     103\n block no.=   1 y1,z1=",
                             " *** error wrong radius **\n block no.=       2 r1=",
                             " *** error wrong center coordinates ** sid=     103\n deck no.=   1 y1,z1="}) {
        EXPECT_NE(lst.find(want), std::string::npos) << want << "\n" << lst;
    }
}

TEST_F(rdsect_test, PartsWithoutSizeOrCellsAreCounted)
{
    deck({
        // Section 104: a straight block of no width, a circular block of no angle, a deck
        // without points.
        header("104", "5", "2", "1", "", "", {}),
        fields(10, {"2", "2", "0.", "0.", "1.", "0.", "0.", "0.", "0", "0"}),
        fields(10, {"2", "2", "0.5", "30.", "1.", "30.", "0.", "0.", "0", "-1"}),
        fields(10, {"0", "5", "1.", "1.", "2.", "1.", "0.5", "", "", "0"}),
        // Section 105: no parts at all.
        header("105", "5", "0", "0", "", "", {}),
        // Section 106: a circular block from radius -1 to 0: cells of negative area.
        header("106", "5", "1", "0", "", "", {}),
        fields(10, {"1", "1", "-1.", "0.", "0.", "90.", "0.", "0.", "0", "-1"}),
    });
    run(3);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(nerr, 5);
    const std::string lst = listing();
    for (const char* want : {" *** error zero block size ** sid=     104\n block no.=   1",
                             " *** error zero block size ** sid=     104\n block no.=   2",
                             " *** error deck without points ** sid=     104\n deck no.=   1",
                             " *** error section without cells ** sid=     105",
                             " *** error cell area not positive ** sid=     106\n block no.=   1 area= -0.7854"}) {
        EXPECT_NE(lst.find(want), std::string::npos) << want << "\n" << lst;
    }
}

TEST_F(rdsect_test, PartsOfNoPositiveAreaAreCounted)
{
    struct Case {
        const char* what;
        std::string part;   // one block line (kind in columns 91-100) or deck line
        bool deck;
        const char* message;   // "" when the part is sound
    };
    const std::vector<Case> cases = {
        {"ring with its angles reversed, 360 to 0",
         fields(10, {"2", "16", "0.09", "360.", "0.1", "0.", "0.", "0.", "0", "-1"}), false,
         " *** error cell area not positive ** sid=       7\n block no.=   1 area="},
        {"ring from a negative inner radius", fields(10, {"4", "8", "-0.1", "0.", "0.1", "90.", "0.", "0.", "0", "-1"}),
         false, " *** error cell area not positive ** sid=       7\n block no.=   1 area="},
        // Widths -0.3 and 0.1 along a block of length 1 in 2 rows: the first row is -0.2
        // wide, its cell -0.2 x 0.5.
        {"straight block of a negative first width",
         fields(10, {"1", "2", "0.", "0.", "1.", "0.", "-0.3", "0.1", "0", "0"}), false,
         " *** error cell area not positive ** sid=       7\n block no.=   1 area= -0.1000"},
        {"deck of points of area 0", fields(10, {"3", "1", "0.", "0.", "1.", "0.", "0.", "", "", "0"}), true,
         " *** error cell area not positive ** sid=       7\n deck no.=   1 area=   0.000"},
        {"circular deck of a negative point area",
         fields(10, {"3", "1", "1.", "0.", "0.", "90.", "-2.", "0.", "0.", "-1"}), true,
         " *** error cell area not positive ** sid=       7\n deck no.=   1 area=  -2.000"},
        // Sound parts: a block that narrows to a point, a block and a ring drawn backwards.
        {"block narrowing to 0", fields(10, {"1", "4", "0.", "0.", "1.", "0.", "0.", "0.2", "0", "0"}), false, ""},
        {"block from P2 to P1", fields(10, {"1", "2", "1.", "0.", "0.", "0.", "0.1", "0.2", "0", "0"}), false, ""},
        {"ring from 90 to 180", fields(10, {"2", "4", "0.", "90.", "0.1", "180.", "0.", "0.", "0", "-1"}), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_tables();
        if (c.deck)
            deck({header("7", "5", "1", "1", "", "", {}),
                  fields(10, {"1", "1", "0.", "-0.1", "0.", "0.1", "0.1", "0.1", "0", "0"}), c.part});
        else
            deck({header("7", "5", "1", "0", "", "", {}), c.part});
        run(1);
        EXPECT_EQ(next_line(), vyx::test::sentinel);
        const std::string lst = listing();
        if (*c.message) {
            EXPECT_EQ(nerr, 1) << lst;
            EXPECT_NE(lst.find(c.message), std::string::npos) << lst;
        } else {
            EXPECT_EQ(nerr, 0) << lst;
        }
    }
}

TEST_F(rdsect_test, NegativeLineCountsAreCountedAndReadAsNone)
{
    // Section 8: 2 block lines and -1 deck lines; section 9: -3 block lines, 1 deck line.
    // No line is read for a negative count, as the counting pass reserves none.
    deck({header("8", "5", "2", "-1", "", "", {}),
          fields(10, {"1", "1", "0.", "-0.1", "0.", "0.1", "0.1", "0.1", "0", "0"}),
          fields(10, {"1", "1", "0.2", "-0.1", "0.2", "0.1", "0.1", "0.1", "0", "0"}),
          header("9", "5", "-3", "1", "", "", {}),
          fields(10, {"2", "4", "0.", "0.", "1.", "0.", "0.5", "", "", "0"})});
    run(2);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(nsec, 3);
    EXPECT_EQ(iw(1, 1), 2);
    EXPECT_EQ(iw(2, 1), 0);
    EXPECT_EQ(iw(1, 2), 0);
    EXPECT_EQ(iw(2, 2), 1);
    EXPECT_EQ(iw(4, 2), 2);
    EXPECT_EQ(is(2, 3), 2);   // the deck of section 9
    // Two negative counts; section 9 (decks only) has no box: its own error.
    EXPECT_EQ(nerr, 2) << listing();
    const std::string lst = listing();
    EXPECT_NE(lst.find(" ** error sect id=         8 number of deck lines=        -1 is a negative count"),
              std::string::npos) << lst;
    EXPECT_NE(lst.find(" ** error sect id=         9 number of block lines=        -3 is a negative count"),
              std::string::npos) << lst;
}

TEST_F(rdsect_test, MaterialIdsOutsideTheBlockCodeAreCounted)
{
    // The block code packs kind x 1000000 + material: ids 0 to 999999 fit it. Section 12
    // (default material 1000007): a straight block taking the default, a circular block of
    // material 999999, decks of materials 2147483647, -1, 0 (a circular deck) and 1000000.
    deck({header("12", "1000007", "2", "4", "", "", {}),
          fields(10, {"2", "3", "0.", "0.", "10.", "0.", "5.", "0.", "0", "0"}),
          fields(10, {"2", "4", "0.5", "0.", "1.0", "90.", "0.", "0.", "999999", "-1"}),
          fields(10, {"4", "2147483647", "-1.", "2.", "1.", "2.", "0.8", "9.", "9.", "0"}),
          fields(10, {"4", "-1", "-1.", "2.", "1.", "2.", "0.8", "9.", "9.", "0"}),
          fields(10, {"3", "0", "1.", "0.", "", "90.", "0.4", "", "", "-1"}),
          fields(10, {"3", "1000000", "1.", "0.", "", "90.", "0.4", "", "", "-1"})});
    run(1);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(nsec, 6);
    EXPECT_EQ(nerr, 4) << listing();
    // Refused parts keep their kind with material 0; the others are packed.
    const int32_t want[6] = {0, 1999999, 0, 0, 1000000, 1000000};
    for (int32_t k = 1; k <= 6; ++k) EXPECT_EQ(is(4, k), want[k - 1]) << "part " << k;
    EXPECT_EQ(listing(),
              " *** error sect material id outside 0 to 999999 ** sid=        12\n"
              " block no.=   1 material id=     1000007\n"
              " *** error sect material id outside 0 to 999999 ** sid=        12\n"
              " deck no.=   1 material id=  2147483647\n"
              " *** error sect material id outside 0 to 999999 ** sid=        12\n"
              " deck no.=   2 material id=          -1\n"
              " *** error sect material id outside 0 to 999999 ** sid=        12\n"
              " deck no.=   4 material id=     1000000\n");
}

}  // namespace
