// Whole runs through the analysis: spring chains, beams, a rigid floor and a symmetric frame
// against closed forms; damping, participation factors, the result file and "for50".
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_helper.hpp"
#include "support/test_util.hpp"

namespace {

using vyx::e2e::deck_file;
using vyx::e2e::run_deck;
using vyx::e2e::RunResult;
using vyx::e2e::text_lines;

const double pi = 3.14159265358979323846;
using vyx::e2e::result_values;

// Numbers of the table row that starts with the mode number l after the heading text.
std::vector<double> table_row(const std::string& listing, const std::string& heading, int l)
{
    std::vector<double> row;
    const size_t h = listing.find(heading);
    if (h == std::string::npos) return row;
    for (const std::string& line : text_lines(listing.substr(h))) {
        std::istringstream in(line);
        int mode = 0;
        if (!(in >> mode) || mode != l) continue;
        double x;
        while (in >> x) row.push_back(x);
        break;
    }
    return row;
}

// A normal run whose result file holds nroot eigenvalues first; "for50" is gone.
void expect_normal(const RunResult& r)
{
    EXPECT_EQ(r.status, 0) << r.screen;
    EXPECT_NE(r.listing.find(" Normal termination "), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(r.file("for50")));
    EXPECT_TRUE(std::filesystem::exists(r.file("frame.ind.md")));
}

TEST(analysis_runs, SpringChainInThreeDirections)
{
    RunResult r = run_deck(deck_file("chain_3dir.txt"));
    expect_normal(r);
    const std::vector<float> v = result_values(r);
    // 3 eigenvalues, 6 x 3 nodes x 3 modes of shapes, 6 x 3 factors, 3 damping values.
    ASSERT_GE(v.size(), 3u + 54u + 18u + 3u);
    const double s5 = std::sqrt(5.0), p = (1.0 + s5) / 2.0;
    const double k[3] = {1000.0, 2000.0, 3000.0};
    // The "damp" constants for h = 0.05 at 1 and 10 Hz (the card's formula).
    const double f1 = 1.0, f2 = 10.0, h = 0.05, d = f1 * f1 - f2 * f2;
    const double alpha = 12.566370614 * f1 * f2 * (f1 * h - f2 * h) / d;
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(testing::Message() << "mode " << j + 1);
        const double lam = (3.0 - s5) / 2.0 * k[j];
        EXPECT_NEAR_REL(v[j], lam, 2e-6);
        // Participation factor in the mode's direction, none in the others.
        const float* pf = &v[3 + 54 + 6 * j];
        for (int dir = 0; dir < 6; ++dir) {
            if (dir == j)
                EXPECT_NEAR_REL(std::fabs(pf[dir]), (1.0 + p) / std::sqrt(1.0 + p * p), 2e-6);
            else
                EXPECT_NEAR(pf[dir], 0.0, 1e-6);
        }
        EXPECT_NEAR_REL(v[3 + 54 + 18 + j], alpha / lam, 2e-6);
        // Effective mass ratio (listing, 5 digits).
        const std::vector<double> em = table_row(r.listing, "effective mass ratio", j + 1);
        ASSERT_EQ(em.size(), 7u);
        EXPECT_NEAR(em[1 + j], (1.0 + p) * (1.0 + p) / (2.0 * (1.0 + p * p)), 5e-5);
    }
    EXPECT_NE(r.listing.find("  2.0000E+00  2.0000E+00  2.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00"),
              std::string::npos);
}

TEST(analysis_runs, SimplySupportedBeamOfSixteenElements)
{
    // Analysis kinds 0 and 2: with zero nodal vectors and element states the initial-stress
    // matrices vanish and both give the same eigenvalues.
    for (const char* kanal : {"0", "2"}) {
        SCOPED_TRACE(testing::Message() << "kanal " << kanal);
        std::string deck = deck_file("ss_beam16.txt");
        const std::string eige = "/eige\n         3         0";
        ASSERT_NE(deck.find(eige), std::string::npos);
        deck.replace(deck.find(eige), eige.size(), "/eige\n         3         " + std::string(kanal));
        RunResult r = run_deck(deck);
        expect_normal(r);
        const std::vector<float> v = result_values(r);
        ASSERT_GE(v.size(), 3u);
        const double e = 2.1e8, g = e / 2.6, ax = 0.01, iz = 2e-4, hl = 0.5, n = 16;
        const double m = 77.0 / 9.8 * ax * hl, alpha = g * ax * hl * hl / (e * iz);
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE(testing::Message() << "mode " << k);
            const double s = std::sin(k * pi / (2 * n)), c = std::cos(k * pi / (2 * n));
            const double lam = 16.0 * g * ax * std::pow(s, 4) / (m * hl * (4 * s * s + alpha * c * c));
            EXPECT_NEAR_REL(v[k - 1], lam, 2e-6);
        }
    }
}

TEST(analysis_runs, ModalDampingOfStiffnessAndMassProportionalBeams)
{
    // The beam property of ss_beam16 with a damping rule: rule 0 gives the stiffness-
    // proportional prval = h / (pi f), so dmod = prval; rule 1 the mass-proportional
    // prval = -4 pi h f, so C = 4 pi h f M and dmod_k = 4 pi h f / lambda_k.
    const std::string base = deck_file("ss_beam16.txt");
    const std::string line1 = "         1         1      0.01    1.0e-4    2.0e-4    1.0e-4";
    ASSERT_NE(base.find(line1), std::string::npos);
    struct Case { int rule; double h, f; };
    for (const Case c : {Case{0, 0.05, 2.0}, Case{1, 0.02, 1.5}}) {
        SCOPED_TRACE(testing::Message() << "rule " << c.rule);
        char line2[100];
        std::snprintf(line2, sizeof line2, "%10.1f%10.1f%10.1f%10d%10.2f%10.2f", 0.0, 0.0, 1.0,
                      c.rule, c.h, c.f);
        std::string deck = base;
        deck.replace(deck.find(line1), line1.size(),
                     line1 + std::string(19, ' ') + "1\n" + line2);
        RunResult r = run_deck(deck);
        expect_normal(r);
        const std::vector<float> v = result_values(r);
        const size_t dm = 3 + 6 * 17 * 3 + 18;   // eigenvalues, shapes, factors, damping
        ASSERT_GE(v.size(), dm + 3);
        for (int k = 0; k < 3; ++k) {
            const double want = c.rule == 0 ? c.h / (3.1415927 * c.f) : 12.5663708 * c.h * c.f / v[k];
            EXPECT_NEAR_REL(v[dm + k], want, 1e-5);
        }
    }
}

// Cantilever of n elastic beams along x (L = 8), bending in the x-y plane only.
std::string cantilever(int n)
{
    std::ostringstream d;
    d << "$ Structure: cantilever of " << n << " elastic beams, L = 8, E = 2.1e8, AX = 0.01,\n"
      << "$            IZ = 2e-4, specific gravity 77; bending in the x-y plane only.\n"
      << "$ Checks:    the first eigenvalue approaches 1.8751041^4 E IZ / (rho AX L^4).\n"
      << "/titl\ncantilever\n/node\n";
    char line[200];
    std::snprintf(line, sizeof line, "%10d%10d%10d%15.1f%15.1f%15.1f%10.6f\n", 1, n + 1, 1, 0.0,
                  0.0, 0.0, 8.0 / n);
    d << line << "/supp\n";
    std::snprintf(line, sizeof line, "%10d111111\n%10d101110%14d%10d\n", 1, 2, n + 1, 1);
    d << line << "/mate\n         1        -1       0.3      77.0       0.0     2.1e8\n"
      << "/prop\n         1         1      0.01    1.0e-4    2.0e-4    1.0e-4\n/elem\n";
    std::snprintf(line, sizeof line, "%10d%10d%10d%10d%10d%10d\n", 1, n, 1, 1, 1, 2);
    d << line << "/eige\n         1         0\n";
    return d.str();
}

TEST(analysis_runs, CantileverApproachesEulerBernoulli)
{
    const double e = 2.1e8, ax = 0.01, iz = 2e-4, len = 8.0, rho = 77.0 / 9.8;
    const double beta1 = 1.8751040687;
    const double exact = std::pow(beta1, 4) * e * iz / (rho * ax * std::pow(len, 4));
    double last = 1e300;
    for (int n : {4, 8, 16, 32}) {
        SCOPED_TRACE(testing::Message() << n << " elements");
        RunResult r = run_deck(cantilever(n));
        expect_normal(r);
        const std::vector<float> v = result_values(r);
        ASSERT_GE(v.size(), 1u);
        const double err = std::fabs(v[0] - exact) / exact;
        EXPECT_LT(err, last);
        last = err;
    }
    EXPECT_LT(last, 5e-3);
}

// A massless member of n type-10 elements along x (L = 10, E = 2.05e8, nu = 0.3, AX = 0.01,
// IZ = 1e-6), fixed at node 1, bending in the x-y plane, with a weight W = 100 at its end;
// guided: the end is held against rotation as well (a column in sway).
std::string end_mass_member(int n, bool guided)
{
    std::ostringstream d;
    d << "/titl\nend mass\n/node\n";
    char line[200];
    std::snprintf(line, sizeof line, "%10d%10d%10d%15.1f%15.1f%15.1f%10.6f\n", 1, n + 1, 1, 0.0,
                  0.0, 0.0, 10.0 / n);
    d << line << "/supp\n" << std::setw(10) << 1 << "111111\n";
    if (n > 1) {
        std::snprintf(line, sizeof line, "%10d001110%14d%10d\n", 2, n, 1);
        d << line;
    }
    d << std::setw(10) << n + 1 << (guided ? "001111\n" : "001110\n")
      << "/mate\n         1        -1       0.3       0.0       0.0    2.05e8\n"
      << "/prop\n         1         1      0.01    1.0e-6    1.0e-6    1.0e-6\n/elem\n";
    std::snprintf(line, sizeof line, "%10d%10d%10d%10d%10d%10d\n/mass\n%10d%10d%10d%10d%10.1f\n", 1, n,
                  1, 1, 1, 2, n + 1, 0, 0, 12, 100.0);
    d << line << "/eige\n         1         0\n";
    return d.str();
}

TEST(analysis_runs, TypeTenMemberIsStiffByTheMidpointRuleOfItsOnePoint)
{
    // One integration point gives each element the curvature of its midpoint moment, so the
    // bending flexibility under an end force is the midpoint rule of the integral of m^2 / EI,
    // short by h^2 / 12 times the integral of m'^2 (h = L / n): L^3 / (3 EI) (1 - 1 / (4 n^2))
    // for the cantilever, L^3 / (12 EI) (1 - 1 / n^2) for the guided member (one element
    // carries its sway by shear alone); the shear flexibility L / (G AX) is exact. The end
    // mass then rises in frequency by 1 / sqrt(1 - 1 / (4 n^2)) and 1 / sqrt(1 - 1 / n^2).
    const double e = 2.05e8, g = e / 2.6, ax = 0.01, iz = 1e-6, len = 10.0, mass = 100.0 / 9.8;
    for (const bool guided : {false, true})
        for (const int n : {1, 2, 4, 8, 16}) {
            SCOPED_TRACE(testing::Message() << (guided ? "guided, " : "cantilever, ") << n << " elements");
            RunResult r = run_deck(end_mass_member(n, guided));
            expect_normal(r);
            const std::vector<float> v = result_values(r);
            ASSERT_GE(v.size(), 1u);
            const double bend = guided ? std::pow(len, 3) / (12.0 * e * iz) * (1.0 - 1.0 / (n * n))
                                       : std::pow(len, 3) / (3.0 * e * iz) * (1.0 - 0.25 / (n * n));
            EXPECT_NEAR_REL(v[0], 1.0 / (mass * (bend + len / (g * ax))), 2e-6);
        }
}

TEST(analysis_runs, RigidFloorOnFourSprings)
{
    RunResult r = run_deck(deck_file("rigid_floor.txt"));
    expect_normal(r);
    const std::vector<float> v = result_values(r);
    ASSERT_GE(v.size(), 3u);
    EXPECT_NEAR_REL(v[0], 400.0, 2e-6);
    EXPECT_NEAR_REL(v[1], 600.0, 2e-6);
    EXPECT_NEAR_REL(v[2], 4.0 * (100.0 * 2.25 + 150.0 * 4.0) + 40.0, 2e-6);
}

TEST(analysis_runs, SymmetricFrameHasARepeatedPairThatPassesTheSturmCheck)
{
    RunResult r = run_deck(deck_file("square_frame.txt"));
    expect_normal(r);
    const std::vector<float> v = result_values(r);
    ASSERT_GE(v.size(), 3u);
    EXPECT_NEAR_REL(v[0], v[1], 1e-6);
    EXPECT_GT(v[2], v[1] * 1.01);
    EXPECT_NE(r.listing.find("we found the lowest   3 eigenvalues"), std::string::npos) << r.listing;
}

// The last diagonal address of the k-th address table of the listing (k = 2: maxm).
int last_address(const std::string& listing, int k)
{
    size_t h = std::string::npos;
    for (int i = 0; i < k; ++i)
        h = listing.find("address of global matrix diagonal elements(implicit)", h + 1);
    if (h == std::string::npos) return -1;
    int last = -1;
    const std::vector<std::string> l = text_lines(listing.substr(h));
    for (size_t i = 1; i < l.size() && !l[i].empty(); ++i) {
        std::istringstream in(l[i]);
        int x;
        while (in >> x) last = x;
    }
    return last;
}

TEST(analysis_runs, EqualisedFloorsNeedMoreMassTermsThanReserved)
{
    RunResult r = run_deck(deck_file("floors_ndeq.txt"));
    expect_normal(r);
    EXPECT_EQ(last_address(r.listing, 2) - 1, 429) << r.listing;   // nwm > 21 x 19
    const std::vector<float> v = result_values(r);
    ASSERT_GE(v.size(), 3u);
    EXPECT_NEAR_REL(v[0], v[1], 1e-6);
    EXPECT_NE(r.listing.find("we found the lowest"), std::string::npos);   // cluster of 4
}

TEST(analysis_runs, MissingInitFileEndsWithoutResults)
{
    std::string deck = deck_file("chain_3dir.txt");
    deck += "/init\n          nothere.ckp\n";
    RunResult r = run_deck(deck);
    EXPECT_EQ(r.status, 1) << r.screen;
    const std::vector<std::string> l = text_lines(r.listing);
    auto has = [&](const std::string& s) {
        for (const std::string& x : l)
            if (x.rfind(s, 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(has(" init file=nothere.ckp")) << r.listing;
    EXPECT_TRUE(has("*error  => file not found  **"));
    EXPECT_TRUE(has("file name=nothere.ckp"));
    EXPECT_TRUE(has(" Error termination ** error code="));
    EXPECT_EQ(r.listing.find(" Error termination ** error code=     0"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(r.file("frame.ind.md")));
    EXPECT_FALSE(std::filesystem::exists(r.file("for50")));
}

}  // namespace
