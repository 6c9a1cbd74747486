// Whole runs of one mass on a spring of each spring, gap, bearing and support card beside
// a scalar spring: the two lowest eigenvalues follow from the initial tangent of the law.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "e2e/run_helper.hpp"
#include "support/test_util.hpp"

namespace {

using vyx::e2e::deck_file;
using vyx::e2e::result_values;
using vyx::e2e::run_deck;
using vyx::e2e::RunResult;

// A data line of right-justified 10-column fields, then an optional 5-column flag.
std::string fields(const std::vector<std::string>& f, const std::string& flag = "")
{
    std::string l;
    for (const std::string& s : f) l += std::string(10 - s.size(), ' ') + s;
    if (!flag.empty()) l += std::string(5 - flag.size(), ' ') + flag;
    return l;
}

// The base deck with the "idum" property 2 replaced by the card text card.
std::string with_card(const std::string& card)
{
    std::string deck = deck_file("spring_beside_scal.txt");
    const std::string idum = "/idum\n" + fields({"2", "1", "100.0", "100.0", "100.0", "100.0", "100.0"}) + "\n";
    const size_t at = deck.find(idum);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) deck.replace(at, idum.size(), card);
    return deck;
}

struct Case {
    const char* what;
    std::string card;   // the property card of element 2
    double kx, ky;      // its initial tangents along x and y
};

TEST(spring_runs, InitialTangentOfEachSpringCard)
{
    // Bearing: kind 1, grade 12, unit 1: G1 = 12.746 (single), k = G1 A/t, A = 10, t = 0.5;
    // grade 10 scales G1 by 10/12.
    const double kb = double(12.746f) * 10.0 / 0.5;
    const std::vector<Case> cases = {
        {"idum: no stiffness", "/idum\n" + fields({"2", "1", "100.0", "100.0", "100.0", "100.0", "100.0"}) + "\n", 0.0, 0.0},
        // Gap: its spring constant along the member (flag 1 at rest).
        {"gap: k along the member", "/gap \n" + fields({"2", "0.1", "500.0", "0.0", "0.0", "1.0"}, "0") + "\n", 500.0, 0.0},
        // pcca: the gap law gives no stiffness at rest, open or closed.
        {"pcca, open", "/pcca\n" + fields({"2", "1", "0.1", "400.0", "40.0", "20.0"}, "0") + "\n", 0.0, 0.0},
        {"pcca, starting closed", "/pcca\n" + fields({"2", "1", "-0.1", "400.0", "40.0", "20.0"}, "0") + "\n", 0.0, 0.0},
        // pivo: without a slip range the slipping state has k1; with one, none.
        {"pivo, no slip range", "/pivo\n" + fields({"2", "2", "0.0", "600.0", "30.0", "20.0"}, "0") + "\n", 0.0, 600.0},
        {"pivo, slip range", "/pivo\n" + fields({"2", "2", "0.05", "600.0", "30.0", "20.0"}, "0") + "\n", 0.0, 0.0},
        // dans: first iteration, second slope (F2 - F1)/(d2 - d1) = (14 - 10)/(0.03 - 0.01).
        {"dans", "/dans\n" + fields({"2", "1", "10.0", "0.01", "14.0", "0.03", "0.0", "0.0"}, "0") + "\n", 200.0, 0.0},
        // oons: state 0, first slope F1/d1 = 30/0.1.
        {"oons", "/oons\n" + fields({"2", "1", "30.0", "0.1", "40.0", "0.2", "45.0", "0.4"}, "0") + "\n", 300.0, 0.0},
        // take: both laws start with Fy/dy = 20/0.05.
        {"take, bilinear", "/take\n" + fields({"2", "1", "1", "20.0", "0.05", "0.0", "0.0", "0.0", "0.0"}, "0") + "\n", 400.0, 0.0},
        {"take, peak-oriented", "/take\n" + fields({"2", "2", "2", "20.0", "0.05", "0.0", "0.0", "0.0", "0.0"}, "0") + "\n", 0.0, 400.0},
        {"nsp2, vertical", "/nsp2\n" + fields({"2", "1", "1", "12", "1", "10.0", "0.5"}, "0") + "\n", kb, 0.0},
        {"nsp2, horizontal", "/nsp2\n" + fields({"2", "2", "1", "12", "1", "10.0", "0.5"}, "0") + "\n", 0.0, kb},
        {"nsp2, grade 10", "/nsp2\n" + fields({"2", "1", "1", "10", "1", "10.0", "0.5"}, "0") + "\n", kb * 10.0 / 12.0, 0.0},
        // hsup: type 30 (gap support) none at rest, 31 and 32 their first stiffness.
        {"hsup 30", "/hsup\n" + fields({"2", "1", "0", "700.0", "50.0", "300.0", "0.0", "0.0", "20.0", "0.1", "-0.1"}, "0") + "\n", 0.0, 0.0},
        {"hsup 31", "/hsup\n" + fields({"2", "1", "2", "700.0", "0.0", "50.0", "10.0", "6.0", "0.0", "0.0", "0.0"}, "0") + "\n", 700.0, 0.0},
        {"hsup 32", "/hsup\n" + fields({"2", "2", "1", "800.0", "50.0", "0.0", "10.0", "15.0", "5.0", "0.3", "-0.3"}, "0") + "\n", 0.0, 800.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunResult r = run_deck(with_card(c.card));
        ASSERT_EQ(r.status, 0) << r.screen << r.listing;
        EXPECT_NE(r.listing.find(" Normal termination "), std::string::npos);
        std::vector<double> want = {1000.0 + c.kx, 3000.0 + c.ky, 5000.0, 7000.0};
        std::sort(want.begin(), want.end());
        const std::vector<float> v = result_values(r);
        ASSERT_GE(v.size(), 2u);
        EXPECT_NEAR_REL(v[0], want[0], 2e-6);
        EXPECT_NEAR_REL(v[1], want[1], 2e-6);
    }
}

TEST(spring_runs, LawPrintsOfTheGapAndTheBearing)
{
    // The gap law lists its data block and one line per evaluation; the bearing its data
    // block, backbone and initial row.
    RunResult r = run_deck(with_card("/pcca\n" + fields({"2", "1", "0.1", "400.0", "40.0", "20.0"}, "0") + "\n"));
    ASSERT_EQ(r.status, 0) << r.screen;
    EXPECT_NE(r.listing.find("  \x8f\x89\x8a\xfa\x97\x56\x82\xd1\x97\xca\x81\x81       0.100\r\n"),
              std::string::npos);
    EXPECT_NE(r.listing.find("  ds=     0.100  dy=     0.150\r\n"), std::string::npos);
    r = run_deck(with_card("/nsp2\n" + fields({"2", "1", "1", "12", "1", "10.0", "0.5"}, "0") + "\n"));
    ASSERT_EQ(r.status, 0) << r.screen;
    EXPECT_NE(r.listing.find("KIND OF BEARING =         1\r\n"), std::string::npos);
    EXPECT_NE(r.listing.find("       INI    12.746     1.146     0.318"), std::string::npos);
}

TEST(spring_runs, CoupledScalarSpring)
{
    // krz = 2000 couples v and rz of node 2: the block [[ky, -krz], [-krz, kmz]] =
    // [[3000, -2000], [-2000, 7000]] with unit mass and inertia has the eigenvalues
    // 5000 -+ sqrt(2000^2 + 2000^2); x keeps 1000.
    std::string deck = deck_file("spring_beside_scal.txt");
    const std::string scal = fields({"1", "0", "1000.0", "3000.0", "5000.0", "0.0", "0.0", "7000.0"});
    const size_t at = deck.find(scal);
    ASSERT_NE(at, std::string::npos);
    deck.replace(at, scal.size(), scal + "    1\n" + fields({"0.0", "0.0", "1.0", "2000.0", "0.0"}));
    RunResult r = run_deck(deck);
    ASSERT_EQ(r.status, 0) << r.screen;
    const std::vector<float> v = result_values(r);
    ASSERT_GE(v.size(), 2u);
    EXPECT_NEAR_REL(v[0], 1000.0, 2e-6);
    EXPECT_NEAR_REL(v[1], 5000.0 - std::sqrt(8.0e6), 2e-6);
}

TEST(spring_runs, BadBearingDataIsAnInputError)
{
    // Kind, grade and unit composition are checked at the card: an error count, no stop
    // inside the bearing model.
    RunResult r = run_deck(with_card("/nsp2\n" + fields({"2", "1", "1", "11", "5", "10.0", "0.5"}, "0") + "\n"));
    EXPECT_EQ(r.status, 1) << r.screen;
    EXPECT_NE(r.listing.find(" ** error nsp2 id=         2 grade=        11 must be 8, 10 or 12"),
              std::string::npos) << r.listing;
    EXPECT_NE(r.listing.find(" ** error nsp2 id=         2 unit composition=         5 must be 1 to 4"),
              std::string::npos);
    EXPECT_NE(r.listing.find(" Error termination ** error code="), std::string::npos);
}

TEST(spring_runs, SpringDofOutsideOneToSixIsAnInputError)
{
    RunResult r = run_deck(with_card("/take\n" + fields({"2", "7", "1", "20.0", "0.05", "0.0", "0.0", "0.0", "0.0"}, "0") + "\n"));
    EXPECT_EQ(r.status, 1) << r.screen;
    EXPECT_NE(r.listing.find(" ** error spring property id=         2 type=  33 dof=         7 outside 1 to 6"),
              std::string::npos) << r.listing;
}

}  // namespace
