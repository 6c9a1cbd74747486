// Spring, damper, gap and bearing property cards: records worked by hand, the curve
// table of "nspr", the optional lines of every card and the zero-divisor checks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "input/property_cards.hpp"
#include "input/property_fixture.hpp"

namespace {

using vyx::test::fields;
using vyx::test::put;
using vyx::test::near_rel;

// Fixture for the spring-card tests: it adds the curve table that rdnspr fills to the tables of
// PropCardTest.
class spring_cards : public vyx::test::PropCardTest {
protected:
    // Rows per column of the curve table, which has three columns of nsppt rows each, 27 cells in
    // all.
    static constexpr int32_t nsppt = 9;
    // Every cell starts at -7.0, so a cell that no card writes still reads -7.0 and stands out
    // from any stored value.
    std::vector<double> spcrv_ = std::vector<double>(3 * nsppt, -7.0);
    // Rows of the curve table used so far; rdnspr gets it by reference on each call, and a later
    // card appends after the rows already taken.
    int32_t nrow = 0;
    // The table is stored column after column and both indices start at 1: crv(2, 1) reads index
    // 1, and crv(1, 2) reads index (2-1)*9 + 0 = 9.
    double crv(int32_t r, int32_t c) const { return spcrv_[(c - 1) * nsppt + r - 1]; }
    // Each call reads exactly one nspr card from the deck unit, so a test calls this once per
    // entry in deck order.
    void nspr()
    {
        vyx::rdnspr(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, vyx::test::deck_unit,
                    vyx::VecR(spcrv_.data(), 3 * nsppt), nsppt, nrow, nerr);
    }
};

// The first card has flag 1 after its ten-column fields, so a second line follows it; cards 32 and
// 33 have no second line.
TEST_F(spring_cards, rdscalKindsAndLine2)
{
    deck({fields(10, {"31", "0", "1.", "2.", "3.", "4.", "5.", "6."}) + fields(5, {"1"}),
          fields(10, {"0.", "1.", "0.", "-7.", "8."}),
          fields(10, {"32", "1", "0.5"}),
          fields(10, {"33", "7"})});
    vyx::rdscal(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, vyx::test::deck_unit, 3);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(nprop, 3);
    // The kind on the card (0, 1, 7) is expected back as type codes 1, 2 and 22 in integer word 5.
    EXPECT_EQ(iw(5, 1), 1);
    EXPECT_EQ(iw(1, 1), 0);
    for (int32_t s = 1; s <= 6; ++s) EXPECT_EQ(rw(s, 1), double(s));
    EXPECT_EQ(rw(7, 1), 7.0);   // magnitudes of values 4 and 5 of line 2
    EXPECT_EQ(rw(8, 1), 8.0);
    EXPECT_EQ(vv(2, 1), 1.0);
    EXPECT_EQ(vv(3, 1), 0.0);
    EXPECT_EQ(pv(1), 0.0);
    EXPECT_EQ(iw(5, 2), 2);
    EXPECT_EQ(pv(2), 1.0);
    EXPECT_EQ(rw(7, 2), 0.0);
    EXPECT_EQ(vv(3, 2), 1.0);
    EXPECT_EQ(iw(5, 3), 22);
    EXPECT_EQ(pv(3), 0.0);
}

// Card 41 has flag 1, so its vector line (0, 0, 1) comes first; then its three curve points
// follow, two points per line. Card 42 has four points over two lines, and card 43 gives one point
// but fills a whole line.
TEST_F(spring_cards, rdnsprCurveRowsAndLines)
{
    deck({
        fields(10, {"41", "3", "10.", "0.5", "2.", "3"}) + fields(5, {"1"}),
        fields(10, {"0.", "0.", "1."}),
        fields(10, {"0.1", "1.", "2.", "0.2", "3.", "4."}),
        fields(10, {"0.4", "5.", "6."}),
        fields(10, {"42", "2", "1.", "1.", "1.", "4"}) + fields(5, {"0"}),
        fields(10, {"0.1", "1.", "0.", "0.2", "2.", "0."}),
        fields(10, {"0.3", "3.", "0.", "0.5", "4.", "0."}),
        fields(10, {"43", "1", "1.", "1.", "1.", "1"}) + fields(5, {"0"}),
        fields(10, {"0.1", "1.", "0.", "0.3", "2.", "0."}),
    });
    // The three calls share nrow, so each card's rows follow those of the card before it.
    for (int32_t k = 0; k < 3; ++k) nspr();
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(nprop, 3);
    // 3 rows for card 41, 4 for card 42 and 2 for card 43 make 9.
    EXPECT_EQ(nrow, 9);
    EXPECT_EQ(iw(5, 1), 3);
    EXPECT_EQ(iw(1, 1), 3);
    EXPECT_EQ(iw(2, 1), 3);
    // Word 4 holds the number of rows used before the card: 0 for the first card, 3 for the second
    // and 3 + 4 = 7 for the third.
    EXPECT_EQ(iw(4, 1), 0);
    EXPECT_EQ(rw(1, 1), 10.0);
    EXPECT_EQ(rw(2, 1), 0.5);
    EXPECT_EQ(rw(3, 1), 2.0);
    EXPECT_EQ(vv(3, 1), 1.0);
    EXPECT_EQ(crv(1, 1), 0.1);
    EXPECT_EQ(crv(1, 2), 1.0);
    EXPECT_EQ(crv(1, 3), 2.0);
    EXPECT_EQ(crv(2, 1), 0.2);
    EXPECT_EQ(crv(3, 1), 0.4);
    EXPECT_EQ(crv(3, 3), 6.0);
    EXPECT_EQ(iw(2, 2), 4);
    EXPECT_EQ(iw(4, 2), 3);
    // Card 42 starts at row 4, just after the three rows of card 41.
    EXPECT_EQ(crv(4, 1), 0.1);
    EXPECT_EQ(crv(7, 1), 0.5);
    EXPECT_EQ(crv(7, 2), 4.0);
    EXPECT_EQ(iw(2, 3), 2);   // one point given: two points read from one line
    EXPECT_EQ(iw(4, 3), 7);
    EXPECT_EQ(crv(9, 1), 0.3);
}

TEST_F(spring_cards, rdgapVectorAndLine2)
{
    deck({fields(10, {"51", "0.01", "1000.", "0.", "0.", "0."}) + fields(5, {"0"}),
          fields(10, {"52", "0.02", "2000.", "0.", "1.", "0."}) + fields(5, {"-1"}),
          fields(10, {"53", "0.03", "3000.", "1.", "0.", "0."}) + fields(5, {"1"}),
          fields(10, {"1.", "2.", "3.", "4.", "5."})});
    for (int32_t k = 0; k < 3; ++k)
        vyx::rdgap(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, vyx::test::deck_unit);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(iw(5, 1), 6);
    EXPECT_EQ(rw(1, 1), 0.01);
    EXPECT_EQ(rw(2, 1), 1000.0);
    // Card 51 gives a zero vector, and the record is expected to hold (1, 0, 1) in its place.
    EXPECT_EQ(vv(1, 1), 1.0);   // zero vector: (1, 0, 1)
    EXPECT_EQ(vv(2, 1), 0.0);
    EXPECT_EQ(vv(3, 1), 1.0);
    for (int32_t s = 3; s <= 7; ++s) EXPECT_EQ(rw(s, 2), 0.0);
    EXPECT_EQ(vv(2, 2), 1.0);
    EXPECT_EQ(vv(3, 2), 0.0);
    for (int32_t s = 3; s <= 7; ++s) EXPECT_EQ(rw(s, 3), double(s - 2));
    EXPECT_EQ(vv(1, 3), 1.0);
    EXPECT_EQ(pv(3), 0.0);
}

TEST_F(spring_cards, BearingAndSpringRecords)
{
    deck({
        fields(10, {"61", "2", "3", "10", "1", "100.", "5."}) + fields(5, {"1"}),
        fields(10, {"1.", "0.", "0."}),
        fields(10, {"71", "1", "0.01", "1000.", "10.", "50."}) + fields(5, {"0"}),
        fields(10, {"72", "4", "-3.", "100.", "10.", "5."}) + fields(5, {"2"}),
        fields(10, {"0.", "0.", "-1."}),
        fields(10, {"81", "2", "5.", "0.", "10.", "20.", "7.", "3."}) + fields(5, {"0"}),
        fields(10, {"91", "3", "1.", "2.", "3.", "4.", "5.", "6."}) + fields(5, {"0"}),
        put(put(fields(10, {"95", "5", "1.", "2.", "3.", "4.", "5."}), 71, "zz"), 81, fields(5, {"1"})),
        fields(10, {"0.", "1.", "1."}),
    });
    const int32_t u = vyx::test::deck_unit;
    // Each reader takes one entry from the same deck in order. A mismatch between the reader and
    // the card order would take the wrong lines, and the sentinel check below would catch it.
    vyx::rdnsp2(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, u, 1, nerr);
    vyx::rdpcca(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, u, 1, nerr);
    vyx::rdpivo(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, u, 1, nerr);
    vyx::rddans(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, u, 1, nerr);
    vyx::rdoons(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, u, 1, nerr);
    vyx::rdidum(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, u, 1);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(nprop, 6);
    // One expected record: property index, id, type code, integer word 1, the real slots starting
    // at 1, and the three vector components.
    struct Want { int32_t p, id, type, word1; std::vector<double> r; std::vector<double> v; };
    const Want wants[] = {
        {1, 61, 4, 2, {100.0, 5.0, 3.0, 10.0, 1.0}, {1.0, 0.0, 0.0}},
        {2, 71, 5, 1, {0.01, 1000.0, 10.0, 50.0}, {0.0, 0.0, 1.0}},
        {3, 72, 7, 4, {3.0, 100.0, 10.0, 5.0}, {0.0, 0.0, -1.0}},
        // dans: r6 := max(r1, r6) = 5; r2 <= 0: r2 := 0.2 r4 = 4, r1 := 0.2 r3 = 2
        {4, 81, 8, 2, {4.0, 2.0, 20.0, 10.0, 7.0, 5.0}, {0.0, 0.0, 1.0}},
        {5, 91, 9, 3, {2.0, 1.0, 4.0, 3.0, 6.0, 5.0}, {0.0, 0.0, 1.0}},
        {6, 95, 50, 5, {1.0, 2.0, 3.0, 4.0, 5.0}, {0.0, 1.0, 1.0}},
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(testing::Message() << "property " << w.p);
        EXPECT_EQ(idpr_[w.p - 1], w.id);
        EXPECT_EQ(iw(5, w.p), w.type);
        EXPECT_EQ(iw(1, w.p), w.word1);
        for (size_t s = 1; s <= w.r.size(); ++s) EXPECT_EQ(rw(int32_t(s), w.p), w.r[s - 1]) << "slot " << s;
        // The slot just past the expected reals must be zero, which shows that no extra value was
        // stored.
        EXPECT_EQ(rw(int32_t(w.r.size()) + 1, w.p), 0.0);
        for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(vv(i, w.p), w.v[i - 1]);
        EXPECT_EQ(pv(w.p), 0.0);
    }
}

TEST_F(spring_cards, rdtakeLinesDefaultsAndDamping)
{
    deck({
        // r5 = r6 = 0: -0.4f and 1.0; line 2 with its own flag 1, then line 3.
        fields(10, {"96", "3", "2", "100.", "0.01", "0.", "0.", "0.", "0."}) + fields(5, {"1"}),
        put(fields(10, {"", "", "", "1.", "2.", "3.", "4.", "5.", "6."}), 91, fields(5, {"1"})),
        fields(10, {"1.", "1.", "0.", "0", "0.02", "4."}),
        // line 2 with flag 0: no line 3; r5 = -0.0001 kept.
        fields(10, {"97", "3", "1", "100.", "0.01", "0.", "0.", "-0.0001", "2."}) + fields(5, {"1"}),
        put(fields(10, {"", "", "", "1."}), 91, fields(5, {"0"})),
        // no line 2.
        fields(10, {"98", "3", "1", "100.", "0.01"}),
    });
    vyx::rdtake(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, vyx::test::deck_unit, 3, nerr);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(iw(5, 1), 33);
    EXPECT_EQ(iw(1, 1), 3);
    EXPECT_EQ(rw(1, 1), 100.0);
    EXPECT_EQ(rw(2, 1), 0.01);
    // The expected value is the single-precision -0.4 widened to double, so an exact comparison
    // holds.
    EXPECT_EQ(rw(5, 1), -0.4000000059604645);
    EXPECT_EQ(rw(6, 1), 2.0);
    EXPECT_EQ(rw(7, 1), 1.0);
    for (int32_t s = 8; s <= 13; ++s) EXPECT_EQ(rw(s, 1), double(s - 7));
    EXPECT_EQ(vv(1, 1), 1.0);
    EXPECT_EQ(vv(2, 1), 1.0);
    EXPECT_EQ(vv(3, 1), 0.0);
    EXPECT_TRUE(near_rel(pv(1), 0.02 / (3.1415927 * 4.0), 1e-15));
    EXPECT_EQ(rw(5, 2), -0.0001);
    EXPECT_EQ(rw(7, 2), 2.0);
    EXPECT_EQ(rw(8, 2), 1.0);
    EXPECT_EQ(vv(3, 2), 1.0);
    EXPECT_EQ(pv(2), 0.0);
    for (int32_t s = 8; s <= 13; ++s) EXPECT_EQ(rw(s, 3), 0.0);
    EXPECT_EQ(rw(6, 3), 1.0);
}

// Each case reads one card deck into fresh tables and checks the error count and the expected
// messages in the listing.
TEST_F(spring_cards, ZeroDivisorsAreCountedErrors)
{
    const int32_t u = vyx::test::deck_unit;
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        // Calls the reader under test. It captures the fixture by reference, so it works on the
        // tables and nerr of the current case.
        std::function<void()> read;
        int32_t nerr;
        std::vector<std::string> msgs;
    };
    // Each case is built so that one value, or a pair of equal values, would later be a divisor of
    // zero. Every such divisor must add one error and one line.
    const std::vector<Case> cases = {
        {"nspr equal abscissae",
         {fields(10, {"41", "3", "1.", "1.", "1.", "3"}) + fields(5, {"0"}),
          fields(10, {"0.1", "1.", "0.", "0.2", "2.", "0."}), fields(10, {"0.2", "3.", "0."})},
         [&] { nspr(); }, 1, {" ** error nspr id=        41 displacement of point 3 = point 2 gives a zero divisor"}},
        {"nspr one blank point: (0, 0) twice",
         {fields(10, {"44", "3", "1.", "1.", "1.", "1"}) + fields(5, {"0"}), fields(10, {"0.", "1."})},
         [&] { nspr(); }, 1, {" ** error nspr id=        44 displacement of point 2 = point 1 gives a zero divisor"}},
        {"nsp2 zero area and thickness",
         {fields(10, {"61", "2", "3", "10", "1", "0.", "0."}) + fields(5, {"0"})},
         [&] { vyx::rdnsp2(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, u, 1, nerr); }, 2,
         {" ** error nsp2 id=        61 bearing area (0) gives a zero divisor",
          " ** error nsp2 id=        61 bearing thickness (0) gives a zero divisor"}},
        {"pcca zero initial stiffness",
         {fields(10, {"71", "1", "0.01", "0.", "10.", "50."}) + fields(5, {"0"})},
         [&] { vyx::rdpcca(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, u, 1, nerr); }, 1,
         {" ** error pcca id=        71 initial stiffness (0) gives a zero divisor"}},
        {"pivo zero elastic stiffness",
         {fields(10, {"72", "1", "0.01", "0.", "10.", "50."}) + fields(5, {"0"})},
         [&] { vyx::rdpivo(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, u, 1, nerr); }, 1,
         {" ** error pivo id=        72 elastic stiffness (0) gives a zero divisor"}},
        {"dans equal displacements",
         {fields(10, {"81", "2", "5.", "2.", "10.", "2.", "7.", "3."}) + fields(5, {"0"})},
         [&] { vyx::rddans(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, u, 1, nerr); }, 1,
         {" ** error dans id=        81 second displacement = first displacement gives a zero divisor"}},
        {"dans zero first displacement (r2 = 0 and r4 = 0 give d1 = 0.2 r4 = 0 = d2)",
         {fields(10, {"82", "2", "5.", "0.", "10.", "0.", "7.", "3."}) + fields(5, {"0"})},
         [&] { vyx::rddans(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, u, 1, nerr); }, 2,
         {" ** error dans id=        82 first displacement (0) gives a zero divisor",
          " ** error dans id=        82 second displacement = first displacement gives a zero divisor"}},
        {"oons skeleton",
         {fields(10, {"91", "3", "1.", "0.", "3.", "2.", "5.", "2."}) + fields(5, {"0"})},
         [&] { vyx::rdoons(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, u, 1, nerr); }, 2,
         {" ** error oons id=        91 first displacement (0) gives a zero divisor",
          " ** error oons id=        91 third displacement = second displacement gives a zero divisor"}},
        {"dans flat second branch (F2 = F1 = 10)",
         {fields(10, {"83", "2", "10.", "0.01", "10.", "0.03", "7.", "3."}) + fields(5, {"0"})},
         [&] { vyx::rddans(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, u, 1, nerr); }, 1,
         {" ** error dans id=        83 second force = first force gives a zero divisor"}},
        {"nspr zero stiffness ratio",
         {fields(10, {"45", "3", "1.", "1.", "0.", "2"}) + fields(5, {"0"}),
          fields(10, {"0.1", "1.", "0.", "0.2", "2.", "0."})},
         [&] { nspr(); }, 1, {" ** error nspr id=        45 stiffness ratio (0) gives a zero divisor"}},
        {"take kind 3: P1 at N1, P2 at P1, N2 at N1",
         {fields(10, {"97", "3", "3", "30.", "0.25", "42.", "0.25", "0.", "0."}) + fields(5, {"1"}),
          put(fields(10, {"", "", "", "-30.", "0.25", "-36.", "0.25", "0.", "0."}), 91, fields(5, {"0"}))},
         [&] { vyx::rdtake(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, u, 1, nerr); }, 3,
         {" ** error take id=        97 displacement of P1 = displacement of N1 gives a zero divisor",
          " ** error take id=        97 displacement of P2 = displacement of P1 gives a zero divisor",
          " ** error take id=        97 displacement of N2 = displacement of N1 gives a zero divisor"}},
        {"take kind 3 without its second line: N1 = N2 = (0, 0)",
         {fields(10, {"98", "3", "3", "30.", "0.25", "42.", "0.75"})},
         [&] { vyx::rdtake(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, u, 1, nerr); }, 1,
         {" ** error take id=        98 displacement of N2 = displacement of N1 gives a zero divisor"}},
        {"take zero yield displacement",
         {fields(10, {"96", "3", "1", "100.", "0."})},
         [&] { vyx::rdtake(idpr(), rpr(), vvec(), prval(), ipr(), nipw, nrpw, nprop, u, 1, nerr); }, 1,
         {" ** error take id=        96 yield displacement (0) gives a zero divisor"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Records from an earlier case must not carry over, and nrow goes back to 0 because rdnspr
        // appends rows after it.
        clear_tables();
        nrow = 0;
        deck(c.lines);
        c.read();
        // The sentinel shows that the reader took exactly the lines of its case, no fewer and no
        // more.
        EXPECT_EQ(next_line(), vyx::test::sentinel);
        EXPECT_EQ(nerr, c.nerr);
        const std::string lst = listing();
        // Messages are looked up as substrings, so their order and any other listing lines are not
        // checked. On a miss the whole listing is printed.
        for (const std::string& m : c.msgs) EXPECT_NE(lst.find(m), std::string::npos) << m << "\n" << lst;
    }
}

}  // namespace
