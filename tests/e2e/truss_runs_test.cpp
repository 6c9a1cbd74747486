// Whole runs of a truss chain: axial frequencies against the lumped rod, the lumped truss
// mass and the truss's stiffness-proportional modal damping.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "e2e/run_helper.hpp"
#include "support/test_util.hpp"

namespace {

using vyx::e2e::deck_file;
using vyx::e2e::run_deck;
using vyx::e2e::RunResult;
using vyx::e2e::result_values;

// Replace the one occurrence of what in deck by with.
std::string replaced(std::string deck, const std::string& what, const std::string& with)
{
    const size_t at = deck.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    if (at != std::string::npos) deck.replace(at, what.size(), with);
    return deck;
}

TEST(truss_runs, FixedFreeChainAgainstTheLumpedRod)
{
    // Lumped rod: n = 8 springs k = E A/h; each node a mass m = (gamma/g) A h (half from
    // each neighbouring element), the tip m/2. With u_i = sin(i t) the interior equations
    //   m w^2 u_i = k (2 u_i - u_{i-1} - u_{i+1})  give  w^2 = 2 k/m (1 - cos t),
    // and u_0 = 0 holds. The tip equation (m/2) w^2 u_n = k (u_n - u_{n-1}) becomes, with
    // m w^2/k = 2 (1 - cos t): (1 - cos t) sin nt = sin nt - sin(n-1)t = sin nt (1 - cos t)
    // + cos nt sin t, so cos(n t) = 0, t = (2j - 1) pi/(2n), and
    //   lambda_j = w^2 = 4 k/m sin^2((2j - 1) pi/(4n)).
    // Damping: C = prval K with M-orthonormal modes gives phi' C phi / lambda = prval for
    // type 11; type 111 trusses take no damping at all.
    const double pi = 3.14159265358979323846;
    const int n = 8;
    const double e = 2.1e8, area = 0.01, h = 0.5, rho = 77.0 / 9.8;
    const double k = e * area / h, m = rho * area * h;
    const std::string base = deck_file("truss_chain8.txt");
    const std::string gtru = "      0.01       0.0       0.0         0    1";
    const std::string eige = "/eige\n         3         0";
    struct Case { const char* what; std::string deck; double dmod; };
    const Case cases[] = {
        {"type 11, kind 0", base, 0.004},
        {"type 11, kind 2", replaced(base, eige, "/eige\n         3         2"), 0.004},
        {"type 111", replaced(base, gtru, "      0.01       0.0       0.0         1    1"), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunResult r = run_deck(c.deck);
        ASSERT_EQ(r.status, 0) << r.screen;
        EXPECT_NE(r.listing.find(" Normal termination "), std::string::npos);
        const std::vector<float> v = result_values(r);
        const size_t dm = 3 + 6 * (n + 1) * 3 + 18;   // eigenvalues, shapes, factors
        ASSERT_GE(v.size(), dm + 3);
        for (int j = 1; j <= 3; ++j) {
            SCOPED_TRACE(testing::Message() << "mode " << j);
            const double s = std::sin((2 * j - 1) * pi / (4 * n));
            EXPECT_NEAR_REL(v[j - 1], 4.0 * k / m * s * s, 2e-6);
            EXPECT_NEAR(v[dm + j - 1], c.dmod, 1e-9);
        }
        // Total mass: x on the free nodes 2 to 9, 7.5 m; y and z restrained everywhere.
        char tot[80];
        std::snprintf(tot, sizeof tot, "%12.4E%12.4E%12.4E", 7.5 * m, 0.0, 0.0);
        EXPECT_NE(r.listing.find(std::string(" Total mass ")), std::string::npos);
        EXPECT_NE(r.listing.find(tot), std::string::npos) << tot << "\n" << r.listing;
    }
}

}  // namespace
