// rdprop, rdgpro, rdgtru and the damping rule: property records worked by hand, the
// release check, the element damping coefficient and the lines each entry takes.
#include <gtest/gtest.h>

#include <string>

#include "input/property_cards.hpp"
#include "input/property_fixture.hpp"
#include "input/property_rules.hpp"

namespace {

using vyx::test::fields;
using vyx::test::put;
using vyx::test::near_rel;

// Adds nothing to PropCardTest; the tables, counters and deck helpers come from that fixture.
class beam_cards : public vyx::test::PropCardTest {};

// A "prop" first line: id, material, AX, IY, IZ, AJ, releases (61-72), flag (76-80).
std::string prop_line(const std::string& rel, const std::string& flag)
{
    // Six 10-wide fields fill columns 1–60. The release string takes columns 61–72, and the flag
    // sits right-justified in columns 76–80, so the line is 80 columns long.
    return put(put(fields(10, {"11", "3", "12.5", "100.", "200.", "50."}), 61, rel), 76,
               fields(5, {flag}));
}

TEST_F(beam_cards, rdpropRecordAndReleases)
{
    // word7 packs the release digits as bits: digit d of the twelve gives 2^(12 - d). The twelfth
    // digit gives 1, the first gives 2048, and digits 1 and 7 give 2048 + 32. Any nonzero digit
    // adds exactly one error, even when two digits are set.
    struct Case { const char* name; std::string rel; int32_t word7; int32_t nerr; };
    const Case cases[] = {
        {"no releases", "000000000000", 0, 0},
        {"twelfth digit", "000000000001", 1, 1},
        {"first digit", "100000000000", 2048, 1},
        {"digits 1 and 7", "100000100000", 2048 + 32, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_tables();
        const std::string line = prop_line(c.rel, "0");
        deck({line});
        // Flag "0" means no second line, so the sentinel must come next. That shows rdprop
        // consumed exactly the one line.
        vyx::rdprop(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, vyx::test::deck_unit, nerr);
        EXPECT_EQ(next_line(), vyx::test::sentinel);
        EXPECT_EQ(nprop, 1);
        EXPECT_EQ(idpr_[0], 11);
        EXPECT_EQ(iw(1, 1), 3);
        EXPECT_EQ(iw(5, 1), 10);
        EXPECT_EQ(iw(7, 1), c.word7);
        EXPECT_EQ(iw(2, 1), 0);
        EXPECT_EQ(rw(1, 1), 12.5);
        EXPECT_EQ(rw(4, 1), 100.0);
        EXPECT_EQ(rw(5, 1), 200.0);
        EXPECT_EQ(rw(7, 1), 50.0);
        EXPECT_EQ(rw(8, 1), 1.0);
        EXPECT_EQ(rw(9, 1), 1.0);
        EXPECT_EQ(rw(2, 1), 0.0);
        EXPECT_EQ(vv(1, 1), 0.0);
        EXPECT_EQ(vv(3, 1), 1.0);
        EXPECT_EQ(pv(1), 0.0);
        EXPECT_EQ(nerr, c.nerr);
        // The first line is copied to the listing (150 columns), then the release message.
        std::string want = line + std::string(150 - line.size(), ' ') + "\n";
        if (c.nerr)
            want += "**error>> Now section data can not use pin release condition sid=        11\n";
        EXPECT_EQ(listing(), want);
    }
}

// The cases trace the damping coefficient for each rule. Rule 0 gives h / (3.1415927 f). Rule 1
// gives -(12.5663708 h f), where 12.5663708 is 4 × 3.1415927. Rule 2 gives h unchanged, and rule 3
// gives 0. Under rules 0 and 1, a non-positive f is replaced by 1. For example, rule 1 with h =
// 0.05 and f = 2 gives -1.25663708.
TEST_F(beam_cards, DampingRuleOfTheLineElementCards)
{
    // gtru entries with line 2: vector, rule code, h, f.
    struct Case { const char* rule; const char* h; const char* f; double want; };
    const Case cases[] = {
        {"0", "0.05", "0.", 0.05 / 3.1415927},              // f <= 0 taken as 1
        {"0", "0.05", "2.", 0.05 / (3.1415927 * 2.0)},
        {"1", "0.05", "2.", -(12.5663708 * 0.05 * 2.0)},
        {"1", "0.05", "-3.", -(12.5663708 * 0.05)},          // f <= 0 taken as 1
        {"2", "-0.3", "5.", -0.3},
        {"3", "0.05", "1.", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rule " << c.rule << " h " << c.h << " f " << c.f);
        clear_tables();
        deck({fields(10, {"5", "1", "2", "0", "3.", "0.", "0.8", "0"}) + fields(5, {"1"}),
              fields(10, {"1.", "0.", "0.", c.rule, c.h, c.f})});
        vyx::rdgtru(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, vyx::test::deck_unit, 1);
        EXPECT_EQ(next_line(), vyx::test::sentinel);
        // The test uses a relative tolerance because the coefficient is computed, not copied from
        // the line.
        EXPECT_TRUE(near_rel(pv(1), c.want, 1e-15));
        EXPECT_EQ(vv(1, 1), 1.0);
        EXPECT_EQ(vv(3, 1), 0.0);
    }
}

TEST_F(beam_cards, rdgtruRecord)
{
    // Both entries have flag 0, so each takes a single line, and the count passed is 2.
    deck({fields(10, {"5", "1", "2", "0", "3.", "0.", "0.8", "0"}) + fields(5, {"0"}),
          fields(10, {"6", "4", "0", "0", "2.", "1.2", "-1.", "5"}) + fields(5, {"0"})});
    vyx::rdgtru(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, vyx::test::deck_unit, 2);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(nprop, 2);
    EXPECT_EQ(iw(1, 1), 1);
    EXPECT_EQ(iw(2, 1), 2);
    EXPECT_EQ(iw(3, 1), 0);
    EXPECT_EQ(iw(5, 1), 11);
    EXPECT_EQ(iw(5, 2), 111);
    EXPECT_EQ(rw(1, 1), 3.0);
    EXPECT_EQ(rw(8, 1), 1.0);   // not positive: 1.0
    EXPECT_EQ(rw(9, 1), 0.8);
    EXPECT_EQ(rw(8, 2), 1.2);
    // The seventh field, -1., is not positive and becomes 1.0. The sixth field, 1.2, is kept.
    EXPECT_EQ(rw(9, 2), 1.0);
    EXPECT_EQ(vv(3, 2), 1.0);
    EXPECT_EQ(pv(2), 0.0);
    EXPECT_EQ(listing(), "");   // the gtru line is not copied to the listing
}

TEST_F(beam_cards, rdgproLinesAndFlags)
{
    const std::string l1 = fields(10, {"21", "2", "10.", "20.", "30.", "40.", "5.", "6."});
    deck({
        // entry 1: no line 2
        l1 + fields(5, {"0"}),
        // entry 2: line 2 with flag 1: IYZ, AKY 0 -> 1.0, AKZ, rule 1, h, f; line 3 vector
        l1 + fields(5, {"1"}),
        put(fields(10, {"7.", "0.", "0.9", "1", "0.02", "3."}), 76, fields(5, {"1"})),
        fields(10, {"0.", "1.", "0."}),
        // entry 3: line 2 with a negative flag: line 3 consumed, error counted
        l1 + fields(5, {"1"}),
        put(put(fields(10, {"0.", "1.1", "1.2", "2", "0.07", "0."}), 61, "000001000000"), 76, fields(5, {"-1"})),
        fields(10, {"9.", "9.", "9."}),
        // entry 4: read from its own line
        fields(10, {"24", "2", "1.", "2.", "3.", "4.", "5.", "6."}) + fields(5, {"0"}),
    });
    vyx::rdgpro(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, vyx::test::deck_unit, 4, nerr);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(nprop, 4);
    // entry 1
    EXPECT_EQ(iw(5, 1), 10);
    EXPECT_EQ(iw(7, 1), 0);
    EXPECT_EQ(rw(1, 1), 10.0);
    EXPECT_EQ(rw(4, 1), 20.0);
    EXPECT_EQ(rw(5, 1), 30.0);
    EXPECT_EQ(rw(7, 1), 40.0);
    EXPECT_EQ(rw(2, 1), 5.0);
    EXPECT_EQ(rw(3, 1), 6.0);
    EXPECT_EQ(rw(6, 1), 0.0);
    EXPECT_EQ(rw(8, 1), 1.0);
    EXPECT_EQ(rw(9, 1), 1.0);
    EXPECT_EQ(vv(3, 1), 1.0);
    EXPECT_EQ(pv(1), 0.0);
    // entry 2
    EXPECT_EQ(rw(6, 2), 7.0);
    // AKY given as 0. is replaced by 1.0.
    EXPECT_EQ(rw(8, 2), 1.0);
    EXPECT_EQ(rw(9, 2), 0.9);
    // Rule 1 with h = 0.02 and f = 3 gives -(12.5663708 × 0.06), about -0.75398.
    EXPECT_TRUE(near_rel(pv(2), -(12.5663708 * 0.02 * 3.0), 1e-15));
    EXPECT_EQ(vv(1, 2), 0.0);
    EXPECT_EQ(vv(2, 2), 1.0);
    EXPECT_EQ(vv(3, 2), 0.0);
    // entry 3: releases 2^6 = 64, rule 2
    EXPECT_EQ(iw(7, 3), 64);
    // Rule 2 stores h as given.
    EXPECT_EQ(pv(3), 0.07);
    EXPECT_EQ(vv(3, 3), 1.0);
    // entry 4
    EXPECT_EQ(idpr_[3], 24);
    EXPECT_EQ(rw(1, 4), 1.0);
    // Both errors come from entry 3, id 21: one for the pin release and one for the negative flag,
    // in that order in the listing.
    EXPECT_EQ(nerr, 2);
    EXPECT_EQ(listing(),
              "**error>> Now section data can not use pin release condition sid=        21\n"
              " ** error gpro id=        21 negative flag of line 3=   -1\n");
}

}  // namespace
