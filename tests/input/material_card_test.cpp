// rdmate and its sub-readers: the record of every type code worked by hand, the checks
// and their messages, the error count and the continuation lines taken.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/stop.hpp"
#include "input/card_fixture.hpp"
#include "input/material_cards.hpp"

namespace {

using vyx::test::fields;
using Slots = std::vector<std::pair<int32_t, double>>;

// Defaults that the reader holds in single precision reach the record widened from float, so the
// cases compare against these widened values rather than the decimal ones.
constexpr double f01 = static_cast<double>(0.1f);        // 0.10000000149011612
constexpr double f0005 = static_cast<double>(0.0005f);   // 0.0005000000237487257

// First line of a material: id, code, G (or ratio), specific gravity, expansion, E field.
std::string first(const std::string& code, const std::string& g, const std::string& e = "")
{
    // Six 10-column fields, which puts the E field in columns 51 to 60; the id is always 7, and
    // the gravity and expansion fields are fixed.
    return fields(10, {"7", code, g, "7.85e-5", "1.2e-5", e});
}

// One hand-worked material card for the table-driven test below.
struct MatCase {
    const char* name;
    std::vector<std::string> lines;   // first line and continuation lines
    // The stored code may differ from the typed one: code 14 is stored as 11, and code 0 with a
    // nonzero E field as -1.
    int32_t mtype;                    // code stored
    int32_t nerr;                     // counted errors
    // Only the listed slots are checked.
    Slots slots;                      // slot -> value worked by hand
    // Tolerance for near_rel: 1e-14 where the reader works in double, 1e-6 where its result passes
    // through single precision.
    double tol;                       // relative tolerance (single-precision cases 1e-6)
    const char* message;              // text the listing must hold ("" none)
};

// Room for two materials of 23 record slots each, with an id and a stored code for each material.
class rdmate_test : public vyx::test::CardTest {
protected:
    std::vector<int32_t> idmt = std::vector<int32_t>(2), mtype = std::vector<int32_t>(2);
    std::vector<double> rmat = std::vector<double>(46);
    int32_t nerr = 0;

    // Resets nerr, then reads nmat materials from the deck unit with a record length of 23.
    void run(int32_t nmat)
    {
        nerr = 0;
        vyx::rdmate(vyx::VecI(idmt.data(), 2), vyx::VecI(mtype.data(), 2), vyx::VecR(rmat.data(), 46),
                    nmat, 23, vyx::test::deck_unit, nerr);
    }
    // Slot s (from 1) of material i (from 1) in the flat record array.
    double slot(int32_t s, int32_t i = 1) const { return rmat[(i - 1) * 23 + s - 1]; }

    // One card of the given lines: want_nerr counted errors, every line read, and the
    // text want in the listing.
    void expect_counted_error(const std::vector<std::string>& lines, int32_t want_nerr,
                              const std::string& want)
    {
        deck(lines);
        run(1);
        EXPECT_EQ(nerr, want_nerr);
        EXPECT_EQ(next_line(), vyx::test::sentinel);
        const std::string lst = listing();
        // The match is a substring search, so want may name only part of the message.
        EXPECT_NE(lst.find(want), std::string::npos) << lst;
    }
};

// Code 0 gets E = s1 / e1 = 300 / 0.0015 = 200000. An s2 equal to s1 is raised to 1.001 * 300 =
// 300.3, an e3 equal to e2 to 1.001 * 0.01 = 0.01001, and a blank eu becomes 0.1f. Code 2 gets E =
// 20 / 0.002 = 10000, and its s3 of 10, below s2, is raised to 1.001 * 25 = 25.025. Codes 1 and 31
// take E = 2 fc / ec, as in 2 * 30 / 0.002 = 30000 and 2 * 24 / 0.003 = 16000.
TEST_F(rdmate_test, RecordOfEveryTypeCode)
{
    // Code 5 stores p3 * e1 = 10 * 0.0015 = 0.015 in slot 13 and E / p4 = 200000 / 50 = 4000 in
    // slot 14. Code 10 takes G = 100 / 0.001 = 100000, and code 11 takes G = E / (2 (1 + 0.3)) = E
    // / 2.6. Code 14 stores Et = E H1 / (E + H1) with H1 = 5000. Code 15 stores 80000 * 0.01 =
    // 800. Code 21 takes E = (3 + 30) / (0.0001 + 0.002), stores the compression point negated,
    // and stores a negative kp as 0. Code -1 with G = 80000 gives nu = 2e5 / 160000 - 1 = 0.25.
    const MatCase cases[] = {
        {"code 0 trilinear steel, adjusted s2, e3; eu default",
         {first("0", "0.3"), fields(10, {"300.", "0.0015", "300.", "0.01", "450.", "0.01", "0."})},
         0, 0,
         {{1, 200000.0}, {2, 0.3}, {3, 7.85e-5}, {4, 1.2e-5}, {6, f01}, {7, f01}, {9, 0.0},
          {10, 0.0015}, {11, 300.0}, {12, 0.01}, {13, 300.3}, {14, 0.01001}, {15, 450.0}},
         1e-14, ""},
        {"code 19 as code 0",
         {first("19", "0.3"), fields(10, {"300.", "0.0015", "350.", "0.01", "450.", "0.02", "0.2"})},
         19, 0, {{1, 200000.0}, {6, 0.2}, {13, 350.0}, {14, 0.02}}, 1e-14, ""},
        {"code 0 with an E field becomes -1, G from the ratio",
         {first("0", "0.3", "2.05e5"), fields(10, {"300.", "0.0015", "350.", "0.01", "450.", "0.02", "0.2"})},
         -1, 0, {{1, 205000.0}, {2, 205000.0 / 2.6}, {10, 0.0015}, {11, 300.0}}, 1e-14, ""},
        {"code 0 with E field 0: message, not counted, keeps the code",
         {first("0", "0.3", "0."), fields(10, {"300.", "0.0015", "350.", "0.01", "450.", "0.02", "0.2"})},
         0, 0, {{1, 200000.0}, {2, 0.3}}, 1e-14, " ** error Young modulus must not be 0 value"},
        {"code -1 with G = 80000: nu = 0.25, no message",
         {first("-1", "80000.", "2.0e5")}, -1, 0, {{1, 2.0e5}, {2, 80000.0}, {10, 1.0}}, 1e-14, ""},
        {"code -1 with a blank E field: E = 0, no G check",
         {first("-1", "0.3")}, -1, 0, {{1, 0.0}, {2, 0.3}}, 1e-14, ""},
        {"code -3 with a blank E field keeps its code and reads no line",
         {first("-3", "0.3")}, -3, 0, {{1, 0.0}}, 1e-14, ""},
        {"code 2 concrete: s3 adjusted, tension defaults, et0 from e1",
         {first("2", "0.2"), fields(10, {"20.", "0.002", "25.", "0.003", "10.", "0.006"}),
          fields(10, {"0.", "0.", "0.", "0."})},
         2, 0,
         {{1, 10000.0}, {6, f01}, {7, f01}, {8, 2.0e-7}, {9, f0005}, {10, 0.002}, {11, 20.0},
          {12, 0.003}, {13, 25.0}, {14, 0.006}, {15, 25.025}},
         1e-14, ""},
        {"code 9 as code 2, values given",
         {first("9", "0.2"), fields(10, {"20.", "0.002", "25.", "0.003", "30.", "0.006"}),
          fields(10, {"0.004", "0.0001", "0.001", "0.05"})},
         9, 0, {{1, 10000.0}, {6, 0.004}, {7, 0.05}, {8, 0.0001}, {9, 0.001}, {15, 30.0}}, 1e-14, ""},
        {"code 3 Okamura concrete",
         {first("3", "0.2"), fields(10, {"30.", "0.002", "9.", "9."}),
          fields(10, {"0.004", "0.0001", "0.001", "0.05"})},
         3, 0,
         {{1, 30000.0}, {6, 0.004}, {7, 0.05}, {8, 0.0001}, {9, 0.001}, {10, 0.002}, {11, 30.0},
          {12, 2.0}, {13, 2.8571429}},
         1e-14, ""},
        {"code 1 concrete, single precision",
         {first("1", "0.2"), fields(10, {"30.", "0.002", "5000."}), fields(10, {"0.0035", "0.", "0.", "0."})},
         1, 0,
         {{1, 30000.0}, {6, 0.0035}, {7, 0.1}, {8, 2.0e-7}, {9, 0.0005}, {10, 0.002}, {11, 30.0},
          {12, 30000.0}, {13, 5000.0}, {14, 0.0}, {15, 0.0}, {16, 0.8}},
         1e-6, ""},
        {"code 31 as code 1",
         {first("31", "0.2"), fields(10, {"24.", "0.003", "100."}), fields(10, {"0.0035", "0.0001", "0.001", "0.2"})},
         31, 0, {{1, 16000.0}, {8, 0.0001}, {9, 0.001}, {7, 0.2}, {12, 16000.0}}, 1e-6, ""},
        {"code 4 Menegotto-Pinto: fixed shape constants",
         {first("4", "0.3"), fields(10, {"400.", "0.002", "600.", "0.05", "9.", "9.", "0.2"})},
         4, 0,
         {{1, 200000.0}, {6, 0.2}, {7, 0.2}, {9, 0.0}, {10, 0.002}, {11, 400.0}, {12, 0.05},
          {13, 600.0}, {14, 20.0}, {15, 18.5}, {16, 0.15}},
         1e-14, ""},
        {"code 5 multilinear: p3 as a multiple of e1, Est = E / p4",
         {first("5", "0.3"), fields(10, {"300.", "0.0015", "10.", "50.", "0.5", "0.3", "0."})},
         5, 0,
         {{1, 200000.0}, {5, 0.3}, {6, f01}, {7, f01}, {9, 0.0}, {10, 0.0015}, {11, 300.0},
          {12, 0.0}, {13, 0.015}, {14, 4000.0}, {15, 0.5}},
         1e-14, ""},
        {"code 6 table: e2 < e1 raised to 1.01f e1",
         {first("6", "0.3"), fields(10, {"300.", "0.0015", "350.", "0.001", "400.", "0.02", "0.25"}),
          fields(10, {"420.", "0.04", "430.", "0.08"})},
         6, 0,
         {{1, 200000.0}, {5, 0.25}, {10, 0.0015}, {11, 300.0}, {12, static_cast<double>(1.01f) * 0.0015},
          {13, 350.0}, {14, 0.02}, {15, 400.0}, {16, 0.04}, {17, 420.0}, {18, 0.08}, {19, 430.0},
          {20, 430.0}, {21, 10.0}},
         1e-14, ""},
        {"code 7 confined concrete, single precision, eu from the descending slope",
         {first("7", "0.2"),
          fields(10, {"25000.", "30.", "300.", "0.5", "10.", "20.", "0.", "0.", "2"}),
          fields(10, {"0.", "0.", "0.", "0."})},
         7, 0,
         {{1, 25000.0}, {10, 0.00332}, {11, 32.28}, {12, 25000.0}, {13, 3360.0}, {16, 0.2},
          {6, 0.00332 + 0.2 * 32.28 / 3360.0}, {8, 0.000000332}, {9, 0.0005}, {7, 0.1}},
         1e-6, ""},
        {"code 7 hoop ratio 0.05 limited to 0.018, n = 1 gives eu = ecc",
         {first("7", "0.2"),
          fields(10, {"25000.", "30.", "300.", "2.5", "10.", "20.", "0.", "0.", "1"}),
          fields(10, {"0.", "0.", "0.", "0."})},
         7, 0,
         {{11, 30.0 + 3.8 * 0.2 * 0.018 * 300.0}, {10, 0.002 + 0.033 * 0.4 * 0.018 * 300.0 / 30.0},
          {13, 11.2 * 900.0 / (0.018 * 300.0)}, {6, 0.002 + 0.033 * 0.4 * 0.018 * 300.0 / 30.0}},
         1e-6, ""},
        {"code 8: two lines, q5 default",
         {first("8", "0.3"), fields(10, {"400.", "0.002", "3.", "4.", "5.", "6.", "7.", "8."}),
          fields(10, {"9.", "10.", "11.", "12.", "0."})},
         8, 0,
         {{1, 200000.0}, {10, 0.002}, {11, 400.0}, {12, 3.0}, {16, 7.0}, {17, 9.0}, {20, 12.0},
          {21, 8.0}, {22, -0.01}},
         1e-14, ""},
        {"code 10 shear panel: G from the first point, E from the E field",
         {first("10", "0.3", "2.0e5"), fields(10, {"100.", "0.001", "150.", "0.0005", "200.", "0.01", "0.7", "3"})},
         10, 0,
         {{1, 2.0e5}, {2, 100000.0}, {5, 0.7}, {6, 0.01}, {7, 0.01}, {9, 0.0}, {10, 0.001},
          {12, static_cast<double>(1.01f) * 0.001}, {14, 0.01}, {15, 200.0}},
         1e-14, ""},
        {"code 11: G from the ratio before the line, slot 10 = 0",
         {first("11", "0.3", "2.0e5"), fields(10, {"250.", "1000.", "0.5"})},
         11, 0, {{1, 2.0e5}, {2, 2.0e5 / 2.6}, {5, 0.5}, {10, 0.0}, {11, 250.0}, {12, 1000.0}}, 1e-14, ""},
        {"code 12 with alpha = 0.999 accepted",
         {first("12", "80000.", "2.0e5"), fields(10, {"10.", "0.999", "3."})},
         12, 0, {{5, 0.0}, {10, 1.0}, {11, 10.0}, {12, 0.999}, {13, 9.0}}, 1e-14, ""},
        {"code 13 with alpha = 0.9991 rejected, nothing stored",
         {first("13", "80000.", "2.0e5"), fields(10, {"10.", "0.9991", "3."})},
         13, 1, {{11, 0.0}, {12, 0.0}, {13, 0.0}},
         1e-14, " **error Drucker Prager -- matrial invarid\nalpha=   0.999) must be less than 1"},
        {"code 14 hardening table stored as 11",
         {first("14", "80000.", "2.0e5"),
          fields(10, {"0.00125", "250.", "0.01", "300.", "0.02", "320.", "0.05", "330."})},
         11, 0,
         {{1, 2.0e5}, {2, 80000.0}, {5, 0.0}, {10, 1.0}, {11, 250.0}, {12, 2.0e5 * 5000.0 / 205000.0},
          {14, 0.00125}, {15, 0.01}, {16, 0.02}, {17, 0.05}, {18, 250.0}, {19, 300.0}, {20, 320.0}, {21, 330.0}},
         1e-14, ""},
        {"code 15 Ramberg-Osgood: tau-max from G as typed",
         {first("15", "80000."), fields(10, {"0.01", "0.5", "2."})},
         15, 0, {{2, 80000.0}, {10, 0.01}, {11, 800.0}, {12, 0.5}, {13, 2.0}}, 1e-6, ""},
        {"code 20 bilinear: s2 raised to 1.001 s1 in single precision",
         {first("20", "0.3"), fields(10, {"300.", "0.0015", "200.", "0.02"})},
         20, 0, {{1, 200000.0}, {10, 0.0015}, {11, 300.0}, {12, 0.02}, {13, 300.3}}, 1e-6, ""},
        {"code 21 non-symmetric: compression point negated, kp < 0 gives 0",
         {first("21", "0.3"), fields(10, {"3.", "0.0001", "30.", "0.002", "-5.", "100.", "0."})},
         21, 0,
         {{1, 33.0 / 0.0021}, {6, 0.1}, {7, 0.1}, {9, 0.0}, {10, 0.0001}, {11, 3.0}, {12, -0.002},
          {13, -30.0}, {14, 0.0}, {15, 100.0}},
         1e-6, ""},
        {"code 30 as code 21",
         {first("30", "0.3"), fields(10, {"3.", "0.0001", "30.", "0.002", "5.", "100.", "0.3"})},
         30, 0, {{1, 33.0 / 0.0021}, {6, 0.3}, {14, 5.0}}, 1e-6, ""},
    };
    for (const MatCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a record filled with -99, so a slot expected to be 0 must have
        // been written by the reader.
        std::fill(rmat.begin(), rmat.end(), -99.0);
        deck(c.lines);
        run(1);
        // Every case must consume exactly its own lines, continuation lines included.
        EXPECT_EQ(next_line(), vyx::test::sentinel);
        EXPECT_EQ(idmt[0], 7);
        EXPECT_EQ(mtype[0], c.mtype);
        EXPECT_EQ(nerr, c.nerr);
        for (const auto& [s, v] : c.slots) {
            SCOPED_TRACE(testing::Message() << "slot " << s);
            EXPECT_TRUE(vyx::test::near_rel(slot(s), v, c.tol));
        }
        const std::string lst = listing();
        // A nonempty message need only appear somewhere in the listing; an empty one requires the
        // listing to be empty.
        if (*c.message) EXPECT_NE(lst.find(c.message), std::string::npos) << lst;
        else EXPECT_EQ(lst, "");
    }
}

TEST_F(rdmate_test, SinglePrecisionConstantsAreWidenedExactly)
{
    // code 21: eu default 0.1f; code 1: et1 default 0.0005f; code 7: rho = 0.018f.
    deck({first("21", "0.3"), fields(10, {"3.", "0.0001", "30.", "0.002", "5.", "100.", "0."}),
          first("1", "0.2"), fields(10, {"30.", "0.002", "5000."}), fields(10, {"0.0035", "0.", "0.", "0."})});
    // Both materials are read in one run: record 1 is the code 21 material and record 2 the code 1
    // material.
    run(2);
    // The code 21 default for eu, widened from 0.1f.
    EXPECT_EQ(slot(6, 1), 0.10000000149011612);
    EXPECT_EQ(slot(9, 2), 0.0005000000237487257);
    // The code 1 default in slot 7 is the same widened 0.1f.
    EXPECT_EQ(slot(7, 2), 0.10000000149011612);
    // Typed strains pass through single precision as well, so the typed 0.002 compares as the
    // widened float.
    EXPECT_EQ(slot(10, 2), static_cast<double>(0.002f));   // read directly into single
    // The same holds for the typed stress 3 of code 21, which is exact in float.
    EXPECT_EQ(slot(11, 1), static_cast<double>(3.0f));
    EXPECT_EQ(next_line(), vyx::test::sentinel);
}

TEST_F(rdmate_test, GModulusMessageWritesThePoissonRatioAsItIs)
{
    // A G field of 150000 with E = 2e5 is taken as a modulus, which implies the ratio computed
    // below.
    deck({first("-1", "150000.", "2.0e5")});
    run(1);
    // The error is counted, yet the code stays -1 and slot 2 keeps G as typed.
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(mtype[0], -1);
    EXPECT_EQ(slot(2), 150000.0);
    // nu = 2e5 / 3e5 - 1 = -0.3333
    EXPECT_EQ(listing(),
              "**error=> invalid G modulas => 1.50000E+05 mid=       7 mtype=      -1\n"
              " because Poison Ratio must be 0 < pr <0.5  pr=   -0.33\n");
}

TEST_F(rdmate_test, StrainAndTensionChecks)
{
    struct Case { const char* name; std::vector<std::string> lines; int32_t nerr; const char* msg; };
    // Each case is one counted error whose message is checked as a substring. Code 7's default et1
    // is 0.0005, the value in slot 9 of its record in the first test, so an et0 of 0.001 fails.
    const Case cases[] = {
        {"code 0 with e1 = 0", {first("0", "0.3"), fields(10, {"300.", "0.", "350.", "0.01", "450.", "0.02"})},
         1, " ** error mat id=       7  starin   0.0000E+00 must be >0"},
        {"code 20 with e1 < 0", {first("20", "0.3"), fields(10, {"300.", "-0.001", "350.", "0.01"})},
         1, " ** error mat id=       7  starin  -0.1000E-02 must be >0"},
        {"code 2 with et0 >= et1",
         {first("2", "0.2"), fields(10, {"20.", "0.002", "25.", "0.003", "30.", "0.006"}),
          fields(10, {"0.004", "0.001", "0.0005", "0.05"})},
         1, " concrete tension data error **\n et0 < et1  but et0=  0.1000E-02 >= et1=  0.5000E-03"},
        {"code 7 with et0 >= default et1",
         {first("7", "0.2"), fields(10, {"25000.", "30.", "300.", "0.5", "10.", "20.", "0.", "0.", "2"}),
          fields(10, {"0.", "0.001", "0.", "0."})},
         1, " concrete tension data error **"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_counted_error(c.lines, c.nerr, c.msg);
    }
}

TEST_F(rdmate_test, ZeroDivisorsAreCountedErrors)
{
    struct Case { const char* name; std::vector<std::string> lines; int32_t nerr; const char* what; };
    // Each case makes zero, or makes equal, a value or pair of values that one of the reader's
    // formulas divides by. Code 21 zeroes both strains so their sum is 0, code 30 makes E equal
    // kp, and a ratio of -1 makes 1 + nu zero in G = E / (2 (1 + nu)).
    const Case cases[] = {
        {"code 2 equal strains", {first("2", "0.2"), fields(10, {"20.", "0.002", "25.", "0.002", "30.", "0.006"}),
                                  fields(10, {"0.004", "0.0001", "0.001", "0.05"})}, 1, "strain 2 = strain 1"},
        {"code 4 equal strains", {first("4", "0.3"), fields(10, {"400.", "0.002", "600.", "0.002", "", "", "0.2"})},
         1, "strain 2 = strain 1"},
        {"code 5 p4 = 0", {first("5", "0.3"), fields(10, {"300.", "0.0015", "10.", "0.", "0.5", "0.3", "0."})},
         1, "value 4 (0)"},
        {"code 6 equal strains", {first("6", "0.3"), fields(10, {"300.", "0.0015", "350.", "0.0015", "400.", "0.02", "0.25"}),
                                  fields(10, {"420.", "0.04", "430.", "0.08"})}, 1, "strain 2 = strain 1"},
        {"code 10 e1 = 0", {first("10", "0.3"), fields(10, {"100.", "0.", "150.", "0.001", "200.", "0.01", "0.7"})},
         1, "strain 1 (0)"},
        {"code 14 e2 = 0", {first("14", "80000.", "2.0e5"), fields(10, {"0.00125", "250.", "0.", "300."})},
         1, "strain 2 (0)"},
        {"code 1 ec = 0", {first("1", "0.2"), fields(10, {"30.", "0.", "5000."}), fields(10, {"0.0035", "0.0001", "0.001", "0.1"})},
         1, "strain at peak (0)"},
        {"code 7 fc = 0", {first("7", "0.2"), fields(10, {"25000.", "0.", "300.", "0.5", "10.", "20.", "0.", "0.", "2"}),
                           fields(10, {"0.", "0.0001", "0.001", "0.1"})}, 1, "strength (0)"},
        {"code 20 equal strains", {first("20", "0.3"), fields(10, {"300.", "0.0015", "350.", "0.0015"})},
         1, "strain 2 = strain 1"},
        {"code 21 ep + en = 0", {first("21", "0.3"), fields(10, {"3.", "0.", "30.", "0.", "5.", "100.", "0."})},
         1, "strains of the tension and compression points (sum 0)"},
        {"ratio -1", {first("-1", "-1.", "2.0e5")}, 1, "Poisson ratio -1"},
        {"code 8 h3 = 0", {first("8", "0.3"), fields(10, {"400.", "0.002", "3.", "4.", "5.", "0.", "7.", "8."}),
                           fields(10, {"9.", "10.", "11.", "12.", "0."})}, 1, "value 6 of line 1 (0)"},
        {"code 8 b1 = 0", {first("8", "0.3"), fields(10, {"400.", "0.002", "3.", "4.", "5.", "6.", "7.", "8."}),
                           fields(10, {"0.", "10.", "11.", "12.", "0."})}, 1, "value 1 of line 2 (0)"},
        {"code 30 E = kp", {first("30", "0.3"), fields(10, {"1.", "0.5", "1.", "0.5", "2.", "1.", "0."})},
         1, "E = second slope in tension"},
        {"code 31 fc = 0", {first("31", "0.2"), fields(10, {"0.", "0.002", "5000."}), fields(10, {"0.0035", "0.0001", "0.001", "0.1"})},
         1, "strength (0)"},
        {"code 5 decay 0", {first("5", "0.3"), fields(10, {"300.", "0.0015", "10.", "50.", "0.", "0.3", "0."})},
         1, "value 5 (0)"},
        {"code 4 equal slopes", {first("4", "0.3"), fields(10, {"400.", "0.002", "800.", "0.004", "", "", "0.2"})},
         1, "second slope = first slope"},
        {"code 11 yield stress 0", {first("11", "0.3", "2.0e5"), fields(10, {"0.", "1000.", "0.5"})},
         1, "yield stress (0)"},
        {"code 12 dpk 0", {first("12", "0.3", "2.0e5"), fields(10, {"0.", "0.2", "0.1"})},
         1, "value 1 of line 2 (0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All these messages share one frame: the id, then the name of the offending value, then
        // "gives a zero divisor".
        expect_counted_error(c.lines, c.nerr,
                             std::string(" ** error mate id=         7 ") + c.what + " gives a zero divisor");
    }
}

// The hardening modulus E Et / (E - Et) of the plastic shell layers: Et = E divides by zero,
// Et above E gives a negative modulus; code 14 forms Et = E H1 / (E + H1) from its curve
// (H1 = -3E here: Et = 1.5 E).
TEST_F(rdmate_test, TangentModulusAtOrAboveEIsACountedError)
{
    struct Case { const char* name; std::vector<std::string> lines; const char* want; };
    const Case cases[] = {
        {"code 11 Et = E", {first("11", "0.3", "2.0e5"), fields(10, {"250.", "2.0e5", "0.5"})},
         " ** error mate id=         7 tangent modulus  2.0000E+05 must be below E=  2.0000E+05"},
        {"code 11 Et > E", {first("11", "0.3", "2.0e5"), fields(10, {"250.", "3.0e5", "0.5"})},
         " ** error mate id=         7 tangent modulus  3.0000E+05 must be below E=  2.0000E+05"},
        {"code 14 Et > E", {first("14", "0.3", "2.0e5"), fields(10, {"0.", "250.", "0.001", "-350."})},
         " ** error mate id=         7 tangent modulus  3.0000E+05 must be below E=  2.0000E+05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is exactly one counted error.
        expect_counted_error(c.lines, 1, c.want);
    }
}

// The Drucker-Prager layers: a yield constant dpk below 0 (12, 13) and an apex rounding a
// above dpk (13) leave no plane stress on the cone, a zero stress already outside it
// (plane stress has q >= |I1| / 2, so q + alpha I1 >= 0 for alpha <= 1/2; and sqrt(3 J2 +
// a^2) >= a). A rounding equal to dpk, and any rounding of code 12, which does not use it,
// are accepted.
TEST_F(rdmate_test, DruckerPragerConstantsBelowZeroOrBelowTheRoundingAreCountedErrors)
{
    struct Case { const char* name; const char* code; const char* dpk; const char* a; int32_t nerr; const char* want; };
    const Case cases[] = {
        {"code 12 dpk < 0", "12", "-5.", "1.", 1,
         " ** error mate id=         7 yield constant dpk -5.0000E+00 must not be below 0\n"},
        {"code 13 dpk < 0", "13", "-5.", "1.", 1,
         " ** error mate id=         7 yield constant dpk -5.0000E+00 must not be below 0\n"},
        {"code 13 a > dpk", "13", "10.", "12.", 1,
         " ** error mate id=         7 apex rounding  1.2000E+01 must not exceed dpk=  1.0000E+01\n"},
        {"code 13 a = dpk", "13", "10.", "-10.", 0, ""},
        {"code 12 a > dpk", "12", "10.", "12.", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second line holds dpk, alpha 0.2 and the rounding a, with G 80000 and E 2e5 as in
        // the code 12 and 13 cases of the first test.
        deck({first(c.code, "80000.", "2.0e5"), fields(10, {c.dpk, "0.2", c.a})});
        run(1);
        EXPECT_EQ(nerr, c.nerr);
        EXPECT_EQ(next_line(), vyx::test::sentinel);
        // The listing is compared exactly, so an accepted case must write nothing at all.
        EXPECT_EQ(listing(), c.want);
    }
}

TEST_F(rdmate_test, NegativeBauschingerConstantOfCode8)
{
    deck({first("8", "0.3"), fields(10, {"400.", "0.002", "3.", "4.", "5.", "6.", "7.", "8."}),
          fields(10, {"-1.", "10.", "11.", "12.", "0."})});
    run(1);
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(listing(), " ** error mate id=         7 value 1 of line 2 (below 0) gives the root of a negative value\n");
}

TEST_F(rdmate_test, LinearElasticMaterialsAreNotCheckedForTheirCurve)
{
    // Equal curve strains do not matter once the E field makes the material linear
    // elastic; the reader's check that the strain of the curve start is positive still counts.
    deck({first("2", "0.2", "3.0e4"), fields(10, {"20.", "0.002", "25.", "0.002", "30.", "0.006"}),
          fields(10, {"0.004", "0.0001", "0.001", "0.05"}),
          first("6", "0.3", "2.0e5"), fields(10, {"300.", "0.", "350.", "0.", "400.", "0.02", "0.25"}),
          fields(10, {"420.", "0.04", "430.", "0.08"})});
    // The E field turns both the code 2 and the code 6 material into -1, which skips the divisor
    // checks on their curves.
    run(2);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(mtype[0], -1);
    EXPECT_EQ(mtype[1], -1);
    // Only the zero e1 of the code 6 material is counted.
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(listing(), " ** error mat id=       7  starin   0.0000E+00 must be >0\n");
    // A zero divisor of the reader's own formulas is left out of the record and is not
    // an error either.
    deck({first("5", "0.3", "2.0e5"), fields(10, {"300.", "0.0015", "10.", "0.", "0.", "0.3", "0."}),
          first("21", "0.3", "2.0e5"), fields(10, {"3.", "0.", "30.", "0.", "5.", "100.", "0."})});
    // Without the E field, code 5 with p4 = 0 and code 21 with both strains 0 would each be
    // counted errors.
    run(2);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(mtype[0], -1);
    // The Est slot stays 0 instead of taking E / p4.
    EXPECT_EQ(slot(14, 1), 0.0);
    EXPECT_EQ(mtype[1], -1);
    // E comes from the E field rather than from the tension and compression points.
    EXPECT_EQ(slot(1, 2), 2.0e5);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(listing(), "");
}

TEST_F(rdmate_test, TabInTheEFieldStopsNamingItsLineAndColumns51To60)
{
    // The second material has a tab right after its E value, inside columns 51 to 60.
    deck({first("-1", "0.3", "2.0e5"), first("-1", "0.3", "2.0e5\t")});
    try {
        // run must throw RunStop, so reaching the next line is a failure.
        run(2);
        ADD_FAILURE() << "no stop";
    } catch (const vyx::RunStop& s) {
        EXPECT_EQ(s.status, vyx::exit_stop);
        // The stop text names the deck copy's line number and path, the columns, the field with
        // the tab shown as <TAB>, and the line as read.
        EXPECT_EQ(s.text, "** a field of a deck line cannot be read with (e10.0) at line 2 of " + dir.file("copy.txt") +
                              ": the field '    2.0e5<TAB>' in columns 51 to 60 holds a tab (a tab has no column in a "
                              "fixed field):     2.0e5\t");
    }
}

TEST_F(rdmate_test, UnknownCodeConsumesItsContinuationLine)
{
    // Code 17 has one continuation line in the deck copy; the next material follows it.
    deck({first("17", "0.3"), fields(10, {"1.", "2.", "3."}),
          fields(10, {"8", "-1", "80000.", "0.", "0.", "2.0e5"})});
    // The unknown code is counted, but its one continuation line is still skipped, so material 8
    // is read from the third line.
    run(2);
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(mtype[0], 17);
    EXPECT_EQ(idmt[1], 8);
    EXPECT_EQ(mtype[1], -1);
    EXPECT_EQ(slot(1, 2), 2.0e5);
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(listing(), " ** error mate id=         7 unknown material type=        17\n");
}

TEST_F(rdmate_test, EndOfTheDeckCopyEndsTheCard)
{
    // The second material's continuation line is missing: the reader stops at the end.
    {
        // The file is written by hand instead of through deck(), with CRLF endings, so that it
        // ends before the code 5 continuation line.
        const std::string path = dir.file("short.txt");
        vyx::test::write_file(path, first("0", "0.3") + "\r\n" +
                                        fields(10, {"300.", "0.0015", "350.", "0.01", "450.", "0.02"}) + "\r\n" +
                                        first("5", "0.3") + "\r\n");
        // Both units are opened directly, and each open must return 0.
        ASSERT_EQ(vyx::open_unit(vyx::test::deck_unit, path, vyx::FileStatus::old_file), 0);
        ASSERT_EQ(vyx::open_unit(vyx::runctl.lout, dir.file("list.txt"), vyx::FileStatus::replace), 0);
    }
    // run(2) returns without a stop even though the second card is short.
    run(2);
    EXPECT_EQ(mtype[0], 0);
    EXPECT_EQ(mtype[1], 5);
    // The short card counts no error and keeps its code 5.
    EXPECT_EQ(nerr, 0);
}

}  // namespace
