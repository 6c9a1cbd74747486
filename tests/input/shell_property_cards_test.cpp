// rdhsup, rdpshe, rdptri: support-model and shell property records, layer tables with
// rescaled weights, the checks and the lines each entry takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/property_cards.hpp"
#include "input/property_fixture.hpp"

namespace {

using vyx::test::fields;
using vyx::test::put;
using vyx::test::near_rel;

class shell_cards : public vyx::test::PropCardTest {
protected:
    static constexpr int32_t nlay1 = 6, nusir = 3;
    std::vector<double> ipt_ = std::vector<double>(nlay1 * 3 * nusir, -7.0);
    int32_t nset = 0;
    // Column c (1 zsi, 2 weight, 3 material) of row j of set k.
    double lay(int32_t j, int32_t c, int32_t k) const { return ipt_[((k - 1) * 3 + c - 1) * nlay1 + j - 1]; }
    void pshe(int32_t nent)
    {
        vyx::rdpshe(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, vyx::VecR(ipt_.data(), int32_t(ipt_.size())),
                    nlay1, nset, vyx::test::deck_unit, nent, vyx::runctl.lout, nerr);
    }
};

TEST_F(shell_cards, rdhsupTypesVectorAndDs2)
{
    deck({
        fields(10, {"1", "3", "1", "100.", "10.", "", "50.", "80.", "20.", "0.5", "-0.5"}) + fields(5, {"1"}),
        fields(10, {"0.", "1.", "0.", "9.", "9.", "9.", "9."}),
        fields(10, {"2", "3", "2", "100.", "", "5.", "50.", "40.", "", "", ""}),
        fields(10, {"3", "4", "0", "100.", "10.", "20.", "", "", "60.", "0.1", "0.2"}),
        fields(10, {"4", "4", "7", "100.", "10.", "20.", "", "", "60.", "0.1", "-0.2"}),
    });
    vyx::rdhsup(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, vyx::test::deck_unit, 4,
                vyx::runctl.lout, nerr);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(nprop, 4);
    EXPECT_EQ(iw(5, 1), 32);
    EXPECT_EQ(iw(5, 2), 31);
    EXPECT_EQ(iw(5, 3), 30);
    EXPECT_EQ(iw(5, 4), 30);
    EXPECT_EQ(iw(1, 1), 3);
    EXPECT_EQ(iw(1, 3), 4);
    const double r1[8] = {100.0, 10.0, 0.0, 50.0, 80.0, 20.0, 0.5, -0.5};
    for (int32_t s = 1; s <= 8; ++s) EXPECT_EQ(rw(s, 1), r1[s - 1]) << "slot " << s;
    EXPECT_EQ(rw(9, 1), 0.0);
    EXPECT_EQ(vv(2, 1), 1.0);
    EXPECT_EQ(vv(3, 1), 0.0);
    EXPECT_EQ(vv(3, 2), 1.0);
    EXPECT_EQ(rw(8, 3), 0.2);
    EXPECT_EQ(nerr, 1);   // ds2 = 0.2 > 0
    EXPECT_EQ(listing(), "** error ds2 must be negative or zero but ds2=  0.2000E+00\n");
}

TEST_F(shell_cards, rdhsupZeroStiffness)
{
    deck({fields(10, {"5", "1", "0", "0.", "10.", "0.", "", "", "60.", "0.1", "-0.2"}),   // type 30: k3, km4
          fields(10, {"6", "1", "1", "100.", "0.", "", "50.", "80.", "20.", "0.5", "-0.5"}),   // type 32: k2
          fields(10, {"7", "1", "2", "0.", "", "5.", "50.", "40."})});                         // type 31: k1
    vyx::rdhsup(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, vyx::test::deck_unit, 3,
                vyx::runctl.lout, nerr);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(nerr, 4);
    EXPECT_EQ(listing(),
              " ** error hsup id=         5 contact stiffness k3 (0) gives a zero divisor\n"
              " ** error hsup id=         5 unloading stiffness km4 (0) gives a zero divisor\n"
              " ** error hsup id=         6 second stiffness k2 (0) gives a zero divisor\n"
              " ** error hsup id=         7 initial stiffness k1 (0) gives a zero divisor\n");
}

TEST_F(shell_cards, rdpsheRulesAndLayerSets)
{
    deck({
        // 1: rule 3, two points with weights 1 and 3: scaled to 0.5 and 1.5; Kappa 0 -> 5/6.
        fields(10, {"11", "2", "0.", "2", "3", "0"}),
        fields(10, {"0.1", "0.2", "0.3", "0.4", "0.5"}),
        fields(10, {"-0.5", "1.", "3"}),
        fields(10, {"0.5", "3.", "4"}),
        // 2: rule 1, no table; formulation 1 gives code 21; npnts 0 -> 2.
        fields(10, {"12", "2", "0.9", "0", "1", "1"}),
        fields(10, {"1.", "1.", "1.", "1.", "0.7"}),
        // 3: rule 2, four points spaced evenly, weights 0.5 (sum 2, kept).
        fields(10, {"13", "5", "1.", "4", "2", "0"}),
        fields(10, {"1.", "1.", "1.", "1.", "0."}),
        // 4: rule 3, three points: weight 0 -> 1.0; sum 3 scaled by 2/3.
        fields(10, {"14", "2", "1.", "3", "3", "0"}),
        fields(10, {"1.", "1.", "1.", "1.", "0."}),
        fields(10, {"-0.8", "1.", "2"}),
        fields(10, {"0.", "0.", "2"}),
        fields(10, {"0.8", "1.", "6"}),
    });
    pshe(4);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(nset, 3);
    // entry 1
    EXPECT_EQ(iw(1, 1), 2);
    EXPECT_EQ(iw(2, 1), 2);
    EXPECT_EQ(iw(3, 1), 3);
    EXPECT_EQ(iw(4, 1), -1);
    EXPECT_EQ(iw(5, 1), 20);
    EXPECT_EQ(rw(1, 1), 0.8333333333333334);
    const double t1[5] = {0.1, 0.2, 0.3, 0.4, 0.5};
    for (int32_t s = 9; s <= 13; ++s) EXPECT_EQ(rw(s, 1), t1[s - 9]) << s;
    for (int32_t s = 14; s <= 16; ++s) EXPECT_EQ(rw(s, 1), 0.5);
    EXPECT_EQ(lay(1, 1, 1), -0.5);
    EXPECT_EQ(lay(1, 2, 1), 0.5);
    EXPECT_EQ(lay(1, 3, 1), 3.0);
    EXPECT_EQ(lay(2, 1, 1), 0.5);
    EXPECT_EQ(lay(2, 2, 1), 1.5);
    EXPECT_EQ(lay(2, 3, 1), 4.0);
    // entry 2
    EXPECT_EQ(iw(2, 2), 2);
    EXPECT_EQ(iw(3, 2), 1);
    EXPECT_EQ(iw(4, 2), 1);
    EXPECT_EQ(iw(5, 2), 21);
    EXPECT_EQ(rw(1, 2), 0.9);
    EXPECT_EQ(rw(16, 2), 0.7);
    // entry 3: set 2
    EXPECT_EQ(iw(4, 3), -2);
    const double z[4] = {-0.75, -0.25, 0.25, 0.75};
    for (int32_t j = 1; j <= 4; ++j) {
        EXPECT_EQ(lay(j, 1, 2), z[j - 1]);
        EXPECT_EQ(lay(j, 2, 2), 0.5);
        EXPECT_EQ(lay(j, 3, 2), 5.0);
    }
    EXPECT_EQ(lay(5, 1, 2), -7.0);   // rows past the points untouched
    // entry 4: set 3
    EXPECT_EQ(iw(4, 4), -3);
    for (int32_t j = 1; j <= 3; ++j) EXPECT_TRUE(near_rel(lay(j, 2, 3), 2.0 / 3.0, 1e-15)) << j;
    EXPECT_EQ(lay(2, 1, 3), 0.0);
    EXPECT_EQ(lay(3, 3, 3), 6.0);
    // Entry 2 is of type 21, whose stiffness ignores its rule type and offset.
    EXPECT_EQ(listing(), " ** warning pshe id=        12 type 21: the stiffness ignores rule type, offset zbar\n");
}

// A type-21 entry (formulation not 0) is named in a warning with the words its stiffness
// does not use: a rule type above 0, a layer table (rule type 2 or more), corner
// thicknesses t2..t4 given and other than t1, an offset zbar. Type 20 entries and type-21
// entries without such words get none; no error is counted.
TEST_F(shell_cards, rdpsheTypeTwentyOneIgnoredWords)
{
    deck({
        fields(10, {"61", "2", "0.", "2", "0", "1"}), fields(10, {"0.2", "0.2", "0.2", "0.2", "0."}),
        fields(10, {"62", "2", "0.", "2", "0", "3"}), fields(10, {"0.2", "0.", "0.", "", "0."}),
        fields(10, {"63", "2", "0.", "2", "0", "0"}), fields(10, {"0.2", "0.3", "0.2", "0.2", "0.5"}),
        fields(10, {"64", "2", "0.", "2", "-1", "1"}), fields(10, {"0.2", "0.2", "0.25", "0.2", "0."}),
        fields(10, {"65", "2", "0.", "2", "2", "1"}), fields(10, {"0.2", "0.2", "0.2", "0.2", "-0.4"}),
        fields(10, {"66", "2", "0.", "2", "3", "1"}), fields(10, {"0.2", "0.1", "0.1", "0.1", "0.1"}),
        fields(10, {"-0.5", "1.", "2"}), fields(10, {"0.5", "1.", "2"}),
    });
    pshe(6);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(listing(),
              " ** warning pshe id=        64 type 21: the stiffness ignores corner thicknesses t2..t4\n"
              " ** warning pshe id=        65 type 21: the stiffness ignores rule type, layer table, offset zbar\n"
              " ** warning pshe id=        66 type 21: the stiffness ignores rule type, layer table, "
              "corner thicknesses t2..t4, offset zbar\n");
    // Each word on its own, in a deck of their own: a rule type, t2, t4, an offset.
    nprop = 0;
    deck({
        fields(10, {"67", "2", "0.", "2", "1", "1"}), fields(10, {"0.2", "0.2", "0.2", "0.2", "0."}),
        fields(10, {"68", "2", "0.", "2", "0", "1"}), fields(10, {"0.2", "0.3", "0.2", "0.2", "0."}),
        fields(10, {"69", "2", "0.", "2", "0", "1"}), fields(10, {"0.2", "0.2", "0.2", "0.3", "0."}),
        fields(10, {"70", "2", "0.", "2", "0", "1"}), fields(10, {"0.2", "0.2", "0.2", "0.2", "0.05"}),
    });
    pshe(4);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(listing(),
              " ** warning pshe id=        67 type 21: the stiffness ignores rule type\n"
              " ** warning pshe id=        68 type 21: the stiffness ignores corner thicknesses t2..t4\n"
              " ** warning pshe id=        69 type 21: the stiffness ignores corner thicknesses t2..t4\n"
              " ** warning pshe id=        70 type 21: the stiffness ignores offset zbar\n");
}

TEST_F(shell_cards, rdpsheChecks)
{
    deck({
        // zsi = 1.2 outside -1..1: counted; position and material not stored; next line
        // read as the next point.
        fields(10, {"21", "2", "1.", "2", "3", "0"}),
        fields(10, {"1.", "1.", "1.", "1.", "0."}),
        fields(10, {"1.2", "1.", "3"}),
        fields(10, {"0.5", "1.", "3"}),
        // rule 3 with 0 points: no point line; counted.
        fields(10, {"22", "2", "1.", "0", "3", "0"}),
        fields(10, {"1.", "1.", "1.", "1.", "0."}),
        // rule 2 with 0 points: counted as well.
        fields(10, {"23", "2", "1.", "0", "2", "0"}),
        fields(10, {"1.", "1.", "1.", "1.", "0."}),
    });
    pshe(3);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(nerr, 3);
    EXPECT_EQ(nprop, 3);
    EXPECT_EQ(nset, 3);
    EXPECT_EQ(lay(1, 1, 1), -7.0);
    EXPECT_EQ(lay(1, 3, 1), -7.0);
    EXPECT_EQ(lay(2, 1, 1), 0.5);
    EXPECT_EQ(iw(4, 2), -2);
    EXPECT_EQ(iw(2, 2), 2);
    EXPECT_EQ(iw(4, 3), -3);
    EXPECT_EQ(listing(),
              " ** error integral point invarid **\n-1<= 1.2000000<=1  ?\n"
              " ** error pshe id=        22 layer table with point count=         0\n"
              " ** error pshe id=        23 layer table with point count=         0\n");
}

TEST_F(shell_cards, rdptriRecord)
{
    deck({fields(10, {"31", "4", "0.", "0", "9", "9"}), fields(10, {"0.25", "9.", "9.", "9.", "9."}),
          fields(10, {"32", "4", "0.7", "3"}), fields(10, {"0.5"})});
    vyx::rdptri(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, vyx::test::deck_unit, 2,
                vyx::runctl.lout, nerr);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(iw(5, 1), 21);
    EXPECT_EQ(iw(1, 1), 4);
    EXPECT_EQ(iw(2, 1), 2);
    EXPECT_EQ(iw(3, 1), 0);
    EXPECT_EQ(iw(4, 1), 0);
    EXPECT_EQ(rw(1, 1), 0.8333333333333334);
    for (int32_t s = 9; s <= 12; ++s) EXPECT_EQ(rw(s, 1), 0.25);
    for (int32_t s = 13; s <= 16; ++s) EXPECT_EQ(rw(s, 1), 0.0);
    EXPECT_EQ(iw(2, 2), 3);
    EXPECT_EQ(rw(1, 2), 0.7);
    EXPECT_EQ(rw(9, 2), 0.5);
}

TEST_F(shell_cards, rdpshePointCountBeyondTheHistoryWidth)
{
    // 24 history words per point must stay a 32-bit count: 89478485 points at most. The
    // larger point counts of the layered shell are refused and take no layer set; the count
    // at the limit is kept. Where word 2 is a rule number (rule type 0 or below, or the
    // three-node formulation) the rule check names it instead, and a layer table of such an
    // entry takes no set either.
    deck({fields(10, {"61", "4", "0.", "89478486", "1", "0"}), fields(10, {"1.", "1.", "1.", "1.", "0."}),
          fields(10, {"62", "4", "0.", "2147483647", "2", "0"}), fields(10, {"1.", "1.", "1.", "1.", "0."}),
          fields(10, {"63", "4", "0.", "2147483647", "0", "1"}), fields(10, {"1.", "1.", "1.", "1.", "0."}),
          fields(10, {"66", "4", "0.", "2147483647", "-1", "0"}), fields(10, {"1.", "1.", "1.", "1.", "0."}),
          fields(10, {"67", "4", "0.", "89478486", "2", "1"}), fields(10, {"1.", "1.", "1.", "1.", "0."}),
          fields(10, {"64", "4", "0.", "89478485", "1", "0"}), fields(10, {"1.", "1.", "1.", "1.", "0."}),
          fields(10, {"65", "4", "0.", "2", "2", "0"}), fields(10, {"1.", "1.", "1.", "1.", "0."})});
    pshe(7);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(nprop, 7);
    EXPECT_EQ(nerr, 5);
    EXPECT_EQ(listing(),
              " ** error pshe id=        61 point count=  89478486 above  89478485\n"
              " ** error pshe id=        62 point count=2147483647 above  89478485\n"
              " ** error pshe id=        63 integration rule (point count)=2147483647 must be 1 to 11\n"
              " ** error pshe id=        66 integration rule (point count)=2147483647 must be 1 to 11\n"
              " ** error pshe id=        67 integration rule (point count)=  89478486 must be 1 to 11\n"
              " ** warning pshe id=        67 type 21: the stiffness ignores rule type, layer table\n");
    for (int32_t p = 1; p <= 5; ++p) EXPECT_EQ(iw(4, p), 0) << "entry " << p;
    EXPECT_EQ(iw(2, 6), 89478485);
    EXPECT_EQ(iw(4, 6), 1);
    // The only layer set is that of entry 65: two points at -1/2 and 1/2.
    EXPECT_EQ(nset, 1);
    EXPECT_EQ(iw(4, 7), -1);
    EXPECT_EQ(lay(1, 1, 1), -0.5);
    EXPECT_EQ(lay(2, 1, 1), 0.5);
}

TEST_F(shell_cards, rdpsheLayerWidthOfThe32BitLimit)
{
    // The number of layer sets ipt holds, size / (3 nlay1), is formed in 64 bits: a width of
    // 2147483647 over an empty table holds no set, and an entry without one reads as usual.
    deck({fields(10, {"71", "4", "0.", "0", "1", "0"}), fields(10, {"1.", "1.", "1.", "1.", "0."})});
    vyx::rdpshe(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, vyx::VecR(ipt_.data(), 0),
                2147483647, nset, vyx::test::deck_unit, 1, vyx::runctl.lout, nerr);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(nerr, 0) << listing();
    EXPECT_EQ(nprop, 1);
    EXPECT_EQ(iw(2, 1), 2);
    EXPECT_EQ(iw(4, 1), 1);
}

// The point count of a shell property is the number of its integration rule: 1 to 11 (0
// gives 2); anything else is counted at the card, so that no shell reads a rule or a
// history record that is not there.
TEST_F(shell_cards, IntegrationRuleOutsideOneToElevenIsCounted)
{
    deck({fields(10, {"41", "4", "0.", "12"}), fields(10, {"0.25"}),
          fields(10, {"42", "4", "0.", "11"}), fields(10, {"0.25"}),
          fields(10, {"43", "4", "0.", "-1"}), fields(10, {"0.25"})});
    vyx::rdptri(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, vyx::test::deck_unit, 3,
                vyx::runctl.lout, nerr);
    EXPECT_EQ(nerr, 2);
    EXPECT_EQ(listing(),
              " ** error ptri id=        41 integration rule (point count)=        12 must be 1 to 11\n"
              " ** error ptri id=        43 integration rule (point count)=        -1 must be 1 to 11\n");
    // "pshe": formulation 21 and the table rule (rule type 0) take the count as a rule;
    // equally spaced points (rule type 1) of the layered shell may be more than 11.
    deck({fields(10, {"51", "4", "0.", "12", "0", "1"}), fields(10, {"1.", "1.", "1.", "1.", "0."}),
          fields(10, {"52", "4", "0.", "12", "0", "0"}), fields(10, {"1.", "1.", "1.", "1.", "0."}),
          fields(10, {"53", "4", "0.", "12", "1", "0"}), fields(10, {"1.", "1.", "1.", "1.", "0."})});
    nerr = 0;
    pshe(3);
    EXPECT_EQ(nerr, 2);
}

}  // namespace
