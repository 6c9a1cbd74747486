// Whole runs of fiber-section beams: a simply supported beam against the exact eigenvalues
// of its discretisation, a cantilever against Euler-Bernoulli and against the same
// cantilever of elastic beams, damping of a fiber beam, and a singular element.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/run_helper.hpp"
#include "support/test_util.hpp"

namespace {

using vyx::e2e::deck_file;
using vyx::e2e::result_values;
using vyx::e2e::run_deck;
using vyx::e2e::RunResult;

const double pi = 3.14159265358979323846;

void expect_normal(const RunResult& r)
{
    EXPECT_EQ(r.status, 0) << r.screen;
    EXPECT_NE(r.listing.find(" Normal termination "), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(r.file("frame.ind.md")));
}

// Replace the one occurrence of what in deck by with.
void replace(std::string& deck, const std::string& what, const std::string& with)
{
    const size_t at = deck.find(what);
    ASSERT_NE(at, std::string::npos) << what;
    deck.replace(at, what.size(), with);
}

// The first four eigenvalues of two runs agree to tol.
void expect_same_eigenvalues(const RunResult& a, const RunResult& b, double tol)
{
    expect_normal(a);
    expect_normal(b);
    const std::vector<float> va = result_values(a), vb = result_values(b);
    ASSERT_GE(va.size(), 4u);
    ASSERT_GE(vb.size(), 4u);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR_REL(va[k], vb[k], tol) << "mode " << k + 1;
}

TEST(fiber_runs, SimplySupportedBeamMatchesItsDiscreteEigenvalues)
{
    RunResult r = run_deck(deck_file("fiber_ss_beam16.txt"));
    expect_normal(r);
    const std::vector<float> v = result_values(r);
    ASSERT_GE(v.size(), 3u);
    const double e = 2.1e8, g = e / 2.6, ax = 0.01, iz = ax * 0.01 / 12 * (1 - 1.0 / 16), hl = 0.5;
    const double n = 16, m = 77.0 / 9.8 * ax * hl, alpha = g * ax * hl * hl / (e * iz);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(testing::Message() << "mode " << k);
        const double s = std::sin(k * pi / (2 * n)), c = std::cos(k * pi / (2 * n));
        const double lam = 16.0 * g * ax * std::pow(s, 4) / (m * hl * (4 * s * s + alpha * c * c));
        EXPECT_NEAR_REL(v[k - 1], lam, 2e-6);
    }
    // The section echo and the section values of the cells.
    EXPECT_NE(r.listing.find("section data"), std::string::npos);
}

TEST(fiber_runs, StiffnessProportionalDampingOfFiberBeams)
{
    // Damping rule 0 on the section card: prval = h / (pi f), C = prval K, so the modal
    // damping of every mode is prval.
    std::string deck = deck_file("fiber_ss_beam16.txt");
    const std::string hdr = "         1         1         1         0";
    char line[200];
    std::snprintf(line, sizeof line, "%s%15s%10d%30s%10.2f%10.2f", hdr.c_str(), "", 0, "", 0.05, 2.0);
    replace(deck, hdr, line);
    RunResult r = run_deck(deck);
    expect_normal(r);
    const std::vector<float> v = result_values(r);
    const size_t dm = 3 + 6 * 17 * 3 + 18;   // eigenvalues, shapes, factors, damping
    ASSERT_GE(v.size(), dm + 3);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR_REL(v[dm + k], 0.05 / (3.1415927 * 2.0), 1e-5);
}

// Cell sums of the pipe of fiber_cantilever.txt: rings r = 0.0925, 0.0975 of dr = 0.005,
// 16 cells around (angles converted with 3.1415927).
struct Pipe {
    double a = 0, i = 0;
    Pipe()
    {
        const double p = 3.1415927;
        for (double r : {0.0925, 0.0975}) {
            a += 2 * p * r * 0.005;
            i += p * r * r * r * 0.005;
        }
    }
};

// The cantilever deck with nel elements of L / nel.
std::string cantilever(int nel)
{
    std::string deck = deck_file("fiber_cantilever.txt");
    char node[100], elem[100];
    std::snprintf(node, sizeof node, "%10d%10d%10d%15.1f%15.1f%15.1f%10.4f", 1, nel + 1, 1, 0.0, 0.0,
                  0.0, 4.0 / nel);
    std::snprintf(elem, sizeof elem, "%10d%10d%10d%10d%10d%10d", 1, nel, 1, 1, 1, 2);
    replace(deck, "         1        21         1            0.0            0.0            0.0       0.2",
            node);
    replace(deck, "         1        20         1         1         1         2", elem);
    return deck;
}

TEST(fiber_runs, CantileverConvergesToEulerBernoulli)
{
    const Pipe p;
    const double e = 2.05e8, rho = 77.0 / 9.8, len = 4.0, b1 = 1.8751040687;
    const double exact = std::pow(b1, 4) * e * p.i / (rho * p.a * std::pow(len, 4));
    double last = 1.0;
    for (int nel : {5, 20}) {
        SCOPED_TRACE(testing::Message() << nel << " elements");
        RunResult r = run_deck(cantilever(nel));
        expect_normal(r);
        const std::vector<float> v = result_values(r);
        ASSERT_GE(v.size(), 2u);
        // The first pair: bending about y and about z.
        EXPECT_NEAR_REL(v[0], v[1], 1e-5);
        const double err = std::fabs(v[0] - exact) / exact;
        EXPECT_LT(err, last);
        last = err;
    }
    EXPECT_LT(last, 5e-3);
}

TEST(fiber_runs, CantileverEqualsTheElasticBeamCantilever)
{
    // The same cantilever of elastic beams: AX = A, IY = IZ = I, AJ = 2 I (sum of A r^2),
    // shear factors 1; the same lumped masses (gamma A L / 2 per end).
    const Pipe p;
    RunResult rf = run_deck(deck_file("fiber_cantilever.txt"));
    std::string deck = deck_file("fiber_cantilever.txt");
    const std::string sect = "/sect\n         1         1         1         0\n"
                             "         2        16      0.09       0.0       0.1     360.0       0.0       0.0         0        -1";
    char prop[200];
    std::snprintf(prop, sizeof prop, "/prop\n%10d%10d%10.4e%10.4e%10.4e%10.4e", 1, 1, p.a, p.i, p.i,
                  2 * p.i);
    replace(deck, sect, prop);
    // The printed section values carry 5 digits.
    expect_same_eigenvalues(rf, run_deck(deck), 2e-4);
}

TEST(fiber_runs, MixedFrameEqualsTheFrameOfElasticColumns)
{
    RunResult rf = run_deck(deck_file("fiber_frame_mixed.txt"));
    EXPECT_NE(rf.listing.find("we found the lowest"), std::string::npos);
    std::string deck = deck_file("fiber_frame_mixed.txt");
    const size_t s0 = deck.find("/sect\n"), s1 = deck.find("/prop\n");
    ASSERT_LT(s0, s1);
    // The columns as elastic beams (vector line (1, 0, 0)), the girder as before.
    deck.replace(s0, s1 + 6 - s0,
                 "/prop\n         1         1      0.09    6.0e-4    6.0e-4    1.2e-3" +
                     std::string(19, ' ') + "1\n       1.0       0.0       0.0\n");
    expect_same_eigenvalues(rf, run_deck(deck), 1e-5);
}

TEST(fiber_runs, SingularCellEndsTheRunNamingTheElement)
{
    // A section of 1 mm x 1 mm on elements of 0.05: det = L hy hz / 8 = 6.25e-9 <= 1e-7.
    std::string deck = deck_file("fiber_ss_beam16.txt");
    replace(deck, "       0.5\n/supp", "      0.05\n/supp");
    replace(deck, "     -0.05       0.0      0.05       0.0       0.1       0.1",
            "   -0.0005       0.0    0.0005       0.0     0.001     0.001");
    RunResult r = run_deck(deck);
    EXPECT_EQ(r.status, 1) << r.screen;
    EXPECT_NE(r.listing.find(" **determinant is too small to calculate the reverse **"), std::string::npos);
    EXPECT_NE(r.listing.find(" *** error fiber-section element         1 : singular cell jacobian"),
              std::string::npos);
    EXPECT_NE(r.listing.find(" Error termination ** error code="), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(r.file("frame.ind.md")));
}

// The 3-node cantilever deck with nel elements of L / nel.
std::string qb_cantilever(int nel)
{
    std::string deck = deck_file("fiber_qb_cantilever.txt");
    char node[100], elem[100];
    std::snprintf(node, sizeof node, "%10d%10d%10d%15.1f%15.1f%15.1f%10.4f", 1, nel + 1, 1, 0.0, 0.0,
                  0.0, 4.0 / nel);
    std::snprintf(elem, sizeof elem, "%10d%10d%10d%10d%10d%10d%10d", 1, nel, 1, 1, 1, 2, 0);
    replace(deck, "         1        11         1            0.0            0.0            0.0       0.4",
            node);
    replace(deck, "         1        10         1         1         1         2         0", elem);
    return deck;
}

TEST(fiber_runs, ThreeNodeCantileverConvergesToEulerBernoulli)
{
    const Pipe p;
    const double e = 2.05e8, rho = 77.0 / 9.8, len = 4.0, b1 = 1.8751040687;
    const double exact = std::pow(b1, 4) * e * p.i / (rho * p.a * std::pow(len, 4));
    // The quadratic element converges to the shear-flexible beam, a few tenths of a
    // percent below Euler-Bernoulli for this pipe (shear factor 1).
    for (int nel : {2, 10}) {
        SCOPED_TRACE(testing::Message() << nel << " elements");
        RunResult r = run_deck(qb_cantilever(nel));
        expect_normal(r);
        EXPECT_NE(r.listing.find("** directive vector **"), std::string::npos);
        const std::vector<float> v = result_values(r);
        ASSERT_GE(v.size(), 2u);
        EXPECT_NEAR_REL(v[0], v[1], 1e-5);
        EXPECT_NEAR_REL(v[0], exact, 5e-3);
    }
}

TEST(fiber_runs, TwoNodeAndThreeNodeElementsInOneCantilever)
{
    // Elements 1 to 5 as 2-node fiber beams (nodes 1 to 6), 6 to 10 as 3-node elements.
    const Pipe p;
    std::string deck = deck_file("fiber_qb_cantilever.txt");
    replace(deck, "/cqli\n         1        10         1         1         1         2         0",
            "/elem\n         1         5         1         1         1         2\n"
            "/cqli\n         6        10         1         1         6         7         0");
    RunResult r = run_deck(deck);
    expect_normal(r);
    const std::vector<float> v = result_values(r);
    ASSERT_GE(v.size(), 2u);
    const double exact = std::pow(1.8751040687, 4) * 2.05e8 * p.i / (77.0 / 9.8 * p.a * 256.0);
    EXPECT_NEAR_REL(v[0], exact, 2e-2);
}

TEST(fiber_runs, StiffnessProportionalDampingOfThreeNodeElements)
{
    // Rule 0 on the section: prval = h / (pi f) = C / K for every mode.
    std::string deck = deck_file("fiber_qb_cantilever.txt");
    const std::string hdr = "         1         1         1         0";
    char line[200];
    std::snprintf(line, sizeof line, "%s%15s%10d%30s%10.2f%10.2f", hdr.c_str(), "", 0, "", 0.05, 2.0);
    replace(deck, hdr, line);
    RunResult r = run_deck(deck);
    expect_normal(r);
    const std::vector<float> v = result_values(r);
    const size_t dm = 4 + 6 * 21 * 4 + 24;   // eigenvalues, shapes of 21 nodes, factors
    ASSERT_GE(v.size(), dm + 4);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR_REL(v[dm + k], 0.05 / (3.1415927 * 2.0), 1e-5);
}

TEST(fiber_runs, ThreeNodeElementAlongItsOrientationVectorIsAnError)
{
    // The cantilever stood upright along z with the default vector (0, 0, 1).
    std::string deck = deck_file("fiber_qb_cantilever.txt");
    replace(deck, "            0.0            0.0            0.0       0.4",
            "            0.0            0.0            0.0       0.0       0.0       0.4");
    RunResult r = run_deck(deck);
    EXPECT_EQ(r.status, 1) << r.screen;
    EXPECT_NE(r.listing.find(" Error termination ** error code="), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(r.file("frame.ind.md")));
}

}  // namespace
