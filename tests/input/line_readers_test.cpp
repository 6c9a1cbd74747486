// rdgen, rdds2, read_property_line22, read_property_line21: generation lines with pair
// lists, and single property lines with their optional orientation lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/generation_lists.hpp"
#include "input/property_cards.hpp"
#include "input/property_fixture.hpp"

namespace {

using vyx::test::fields;
using vyx::test::put;

// Fixture for rdgen. It owns the generation table and the pair lists that rdgen fills, and the two
// counts it returns; nerr and the deck come from PropCardTest.
class line_readers : public vyx::test::PropCardTest {
protected:
    // Room for 6 entries of 4 words and for 8 pairs; the second test overflows the 6 entries on
    // purpose.
    static constexpr int32_t maxgen = 6, maxlst = 8;
    // Every integer slot starts at -7, so a slot rdgen never writes stays visibly -7.
    std::vector<int32_t> igen_ = std::vector<int32_t>(4 * maxgen, -7), ilist_ = std::vector<int32_t>(maxlst, -7);
    // The pair values start at -7.0 as well; the check on vlist_[6] relies on this.
    std::vector<double> vlist_ = std::vector<double>(maxlst, -7.0);
    int32_t ngen = 0, nlist = 0;
    // Reads nent generation lines from the deck unit, together with any pair continuation lines
    // they call for; errors go to the listing and add to nerr.
    void gen(int32_t nent)
    {
        vyx::rdgen(vyx::VecI(igen_.data(), 4 * maxgen), vyx::VecR(vlist_.data(), maxlst),
                   vyx::VecI(ilist_.data(), maxlst), ngen, nlist, vyx::test::deck_unit, nent, vyx::runctl.lout, nerr);
    }
    // Word w (1 to 4) of entry e, both counted from 1, with 4 words per entry. As the tests read
    // them, the words are id, object, first pair index and pair count.
    int32_t g(int32_t w, int32_t e) const { return igen_[(e - 1) * 4 + w - 1]; }
};

// A pair field (value in 10 columns, integer in 10 columns).
std::string pair(const std::string& v, const std::string& k) { return fields(10, {v, k}); }

TEST_F(line_readers, rdgenGeneratesEntriesSharingTheirPairs)
{
    deck({
        // id 7, objects 10, 20, 30, 5 pairs: three on line 1, two on a further line.
        fields(10, {"7", "10", "30", "10", "5"}) + pair("1.5", "2") + pair("2.5", "0") + pair("3.5", "-4"),
        pair("4.5", "6") + pair("5.5", "1") + pair("99.", "99") + pair("99.", "99"),
        // id 8, first 40, last and step blank: one object; one pair.
        fields(10, {"8", "40", "", "", "1"}) + pair("-2.", "3") + pair("77.", "77"),
    });
    // Only two generation lines are read, yet the check below finds all three deck lines used: the
    // five pairs of id 7 pull in the second line.
    gen(2);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    // ngen 4 is the three objects of id 7 (10 to 30, step 10) plus the single object of id 8.
    ASSERT_EQ(ngen, 4);
    ASSERT_EQ(nlist, 6);
    struct Row { int32_t id, obj, ptr, np; };
    // Entries generated from one line share its pair pointer and count; id 8 points at pair 6,
    // which is 1 plus the 5 pairs of id 7.
    const Row want[4] = {{7, 10, 1, 5}, {7, 20, 1, 5}, {7, 30, 1, 5}, {8, 40, 6, 1}};
    for (int32_t e = 1; e <= 4; ++e) {
        SCOPED_TRACE(testing::Message() << "entry " << e);
        EXPECT_EQ(g(1, e), want[e - 1].id);
        EXPECT_EQ(g(2, e), want[e - 1].obj);
        EXPECT_EQ(g(3, e), want[e - 1].ptr);
        EXPECT_EQ(g(4, e), want[e - 1].np);
    }
    // Integers below 1 become 1; the pairs beyond the count are not stored.
    const double v[6] = {1.5, 2.5, 3.5, 4.5, 5.5, -2.0};
    // The typed integers 0 and -4 of pairs 2 and 3 are stored as 1.
    const int32_t k[6] = {2, 1, 1, 6, 1, 3};
    for (int32_t j = 1; j <= 6; ++j) {
        EXPECT_EQ(vlist_[j - 1], v[j - 1]) << "pair " << j;
        EXPECT_EQ(ilist_[j - 1], k[j - 1]) << "pair " << j;
    }
    // Slot 7 keeps -7: the surplus 99 pairs and the 77 pair are read past but not stored.
    EXPECT_EQ(vlist_[6], -7.0);
    EXPECT_EQ(nerr, 0);
}

TEST_F(line_readers, rdgenDescendingStepEmptyCountAndFullTables)
{
    deck({
        // first 40, last 10, step -10: objects 40, 30, 20, 10; no pairs.
        fields(10, {"3", "40", "10", "-10", "0"}),
        // 3 more objects would overflow the entry table (6): counted, its pair line read.
        fields(10, {"4", "1", "3", "", "4"}) + pair("1.", "1") + pair("2.", "2") + pair("3.", "3"),
        pair("4.", "4"),
        // last below first with step 1: no entry and no pair stored.
        fields(10, {"6", "10", "5", "1", "1"}) + pair("8.", "8"),
        // Still read after the fault: one object, 3 pairs on line 1.
        fields(10, {"5", "9", "", "", "3"}) + pair("1.", "1") + pair("2.", "2") + pair("3.", "3"),
    });
    // Four generation lines are read. The check below shows that the overflowing line's pair
    // continuation line was read too, which keeps the deck in step.
    gen(4);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    // ngen 5 is four objects of id 3, none of id 4 (4 + 3 > 6), none of id 6, and one of id 5.
    ASSERT_EQ(ngen, 5);
    const int32_t obj[5] = {40, 30, 20, 10, 9};
    for (int32_t e = 1; e <= 5; ++e) EXPECT_EQ(g(2, e), obj[e - 1]) << "entry " << e;
    // Entry 1 stores the pair count 0 as typed.
    EXPECT_EQ(g(4, 1), 0);
    // Pointer 1 for id 5, because neither the overflowing line nor the empty range stored a pair
    // before it.
    EXPECT_EQ(g(3, 5), 1);
    EXPECT_EQ(nlist, 3);
    // Only the overflow is counted; the range with last below first adds no error.
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(listing(), " ** error rdgen table full at id=         4\n");
}

TEST_F(line_readers, rdds2StoresSixRealsAndChecksDs2)
{
    deck({
        fields(5, {"11", "3"}) + fields(10, {"1.", "2.", "3.", "4.", "5.", "-0.5"}) + fields(5, {"1"}),
        fields(10, {"0.", "1.", "0.", "9."}),
        fields(5, {"12", "4"}) + fields(10, {"1.", "", "", "", "", "0.25"}),
    });
    // Each call reads one property, plus its orientation line when the flag asks for one, and adds
    // one to nprop.
    for (int32_t n = 0; n < 2; ++n)
        vyx::rdds2(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, vyx::test::deck_unit, vyx::runctl.lout,
                   nerr);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    ASSERT_EQ(nprop, 2);
    EXPECT_EQ(idpr_[0], 11);
    // Word 1 holds the second integer field and word 5 holds 20, which rdds2 stores itself; word 2
    // is zero.
    EXPECT_EQ(iw(1, 1), 3);
    EXPECT_EQ(iw(5, 1), 20);
    EXPECT_EQ(iw(2, 1), 0);
    const double r[6] = {1.0, 2.0, 3.0, 4.0, 5.0, -0.5};
    for (int32_t s = 1; s <= 6; ++s) EXPECT_EQ(rw(s, 1), r[s - 1]) << "slot " << s;
    EXPECT_EQ(rw(7, 1), 0.0);
    // Flag 1 reads the orientation line, giving the vector (0, 1, 0); its fourth field, 9, appears
    // in no slot checked here.
    EXPECT_EQ(vv(1, 1), 0.0);
    EXPECT_EQ(vv(2, 1), 1.0);
    EXPECT_EQ(vv(3, 1), 0.0);
    // Second entry: switch blank, vector (0, 0, 1); ds2 = 0.25 > 0 counted, stored.
    EXPECT_EQ(vv(3, 2), 1.0);
    EXPECT_EQ(rw(6, 2), 0.25);
    EXPECT_EQ(pv(2), 0.0);
    // Only the second entry's 0.25 is counted; the first entry's -0.5 passes.
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(listing(), "** error ds2 must be negative or zero but ds2=  0.2500E+00\n");
}

TEST_F(line_readers, readPropertyLine22SlotsAndDs2)
{
    deck({
        fields(5, {"21", "2"}) + fields(10, {"10.", "20.", "30.", "40.", "50.", "60.", "0."}) + fields(5, {"-1"}),
        fields(10, {"1.", "0.", "0.", "8.", "8.", "8."}),
        fields(5, {"22", "0"}) + fields(10, {"1.", "2.", "3.", "4.", "5.", "6.", "7."}),
    });
    // As above, one property per call, with the orientation line read when flagged.
    for (int32_t n = 0; n < 2; ++n)
        vyx::read_property_line22(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, vyx::test::deck_unit,
                                  vyx::runctl.lout, nerr);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    ASSERT_EQ(nprop, 2);
    EXPECT_EQ(iw(5, 1), 22);
    EXPECT_EQ(iw(1, 1), 2);
    // Seven typed values fill eight slots. The second value, 20, is stored in both slots 2 and 3,
    // so the last value, ds2, lands in slot 8.
    const double r[8] = {10.0, 20.0, 20.0, 30.0, 40.0, 50.0, 60.0, 0.0};
    for (int32_t s = 1; s <= 8; ++s) EXPECT_EQ(rw(s, 1), r[s - 1]) << "slot " << s;
    // A flag of -1 also reads the orientation line, here (1, 0, 0).
    EXPECT_EQ(vv(1, 1), 1.0);
    EXPECT_EQ(vv(3, 1), 0.0);
    // The second property line ends at column 80, so its flag is blank and the vector defaults to
    // (0, 0, 1); its ds2 of 7 > 0 gives the one counted error.
    EXPECT_EQ(rw(8, 2), 7.0);
    EXPECT_EQ(vv(3, 2), 1.0);
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(listing(), "** error ds2 must be negative or zero but ds2=  0.7000E+01\n");
}

TEST_F(line_readers, readPropertyLine21SlotsAndFlagColumns)
{
    // Columns 51-70 are skipped (junk there is not read); the flag stands in columns 71-75.
    std::string l1 = fields(5, {"31", "5"}) + fields(10, {"2.", "3.", "4.", "5."});
    // put writes text at a 1-based column: junk in columns 51 to 70 and the flag 1 in columns 71
    // to 75.
    l1 = put(put(l1, 51, "junk junk junk junk "), 71, fields(5, {"1"}));
    deck({l1, fields(10, {"0.", "-1.", "0.", "7."}), fields(5, {"32", "5"}) + fields(10, {"6."})});
    for (int32_t n = 0; n < 2; ++n)
        vyx::read_property_line21(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, vyx::test::deck_unit);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    ASSERT_EQ(nprop, 2);
    EXPECT_EQ(iw(5, 1), 21);
    EXPECT_EQ(iw(1, 1), 5);
    // The first value, 2, is stored in both slots 1 and 2, and slot 6 stays 0 because the junk
    // columns are not read as values.
    const double r[6] = {2.0, 2.0, 3.0, 4.0, 5.0, 0.0};
    for (int32_t s = 1; s <= 6; ++s) EXPECT_EQ(rw(s, 1), r[s - 1]) << "slot " << s;
    // The orientation (0, -1, 0) comes from the line after the flag.
    EXPECT_EQ(vv(2, 1), -1.0);
    EXPECT_EQ(vv(3, 1), 0.0);
    // The second entry's one value is found in slot 2, and with no flag its vector defaults to (0,
    // 0, 1).
    EXPECT_EQ(rw(2, 2), 6.0);
    EXPECT_EQ(vv(3, 2), 1.0);
    EXPECT_EQ(nerr, 0);
}

}  // namespace
