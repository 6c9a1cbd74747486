// Whole runs of three-node shell models: square plates of n x n squares split into
// triangles, simply supported and clamped, against the closed-form plate frequencies; a
// beam-stiffened plate; the model errors of degenerate shells and unsupported materials.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "e2e/run_helper.hpp"
#include "support/test_util.hpp"

namespace {

using vyx::e2e::result_values;
using vyx::e2e::run_deck;
using vyx::e2e::RunResult;

constexpr double pi = 3.141592653589793;

// Plate of side a = 1 in the x-y plane, thickness 0.01 (a / t = 100), E = 2.1e11,
// nu = 0.3, rho = 7800 (specific gravity rho g with g = 9.8); every node has u, v and rz
// restrained, so that only the bending modes remain; the edge nodes also w, and for the
// clamped plate rx and ry as well. Triangles (a, a+1, a+n+2) and (a, a+n+2, a+n+1) on the
// square with corner node a. Rule 2 (two Gauss points through the thickness).
std::string plate_deck(int n, bool clamped, const std::string& extra = "")
{
    char buf[200];
    const double h = 1.0 / n;
    std::string d = "$ plate of " + std::to_string(n) + " x " + std::to_string(n) + " squares\n";
    d += "/titl\nsquare plate\n/node\n";
    for (int j = 0; j <= n; ++j) {
        const int first = j * (n + 1) + 1;
        std::snprintf(buf, sizeof buf, "%10d%10d%10d%15.8f%15.8f%15.8f%10.6f%10.6f%10.6f\n", first,
                      first + n, 1, 0.0, j * h, 0.0, h, 0.0, 0.0);
        d += buf;
    }
    d += "/supp\n";
    const char* edge = clamped ? "111111" : "111001";
    auto supp = [&](int first, const char* code, int last, int step) {
        std::snprintf(buf, sizeof buf, "%10d%s    %10d%10d\n", first, code, last, step);
        d += buf;
    };
    supp(1, edge, n + 1, 1);
    for (int j = 1; j < n; ++j) {
        const int first = j * (n + 1) + 1;
        supp(first, edge, 0, 0);
        supp(first + 1, "110001", first + n - 1, 1);
        supp(first + n, edge, 0, 0);
    }
    supp(n * (n + 1) + 1, edge, n * (n + 1) + n + 1, 1);
    d += "/mate\n         1        -1       0.3   76440.0       0.0    2.1e11\n";
    d += "/ptri\n         1         1        0.         2\n      0.01\n";
    d += "/ctri\n";
    for (int j = 0; j < n; ++j) {
        const int a = j * (n + 1) + 1, e0 = 2 * n * j;
        std::snprintf(buf, sizeof buf, "%10d%10d%10d%10d%10d%10d%10d\n", e0 + 1, e0 + n, 1, 1, a,
                      a + 1, a + n + 2);
        d += buf;
        std::snprintf(buf, sizeof buf, "%10d%10d%10d%10d%10d%10d%10d\n", e0 + n + 1, e0 + 2 * n, 1,
                      1, a, a + n + 2, a + n + 1);
        d += buf;
    }
    d += extra;
    d += "/eige\n         3         0\n";
    return d;
}

void expect_normal(const RunResult& r)
{
    EXPECT_EQ(r.status, 0) << r.screen;
    EXPECT_NE(r.listing.find(" Normal termination "), std::string::npos) << r.screen;
}

// D / (rho t) of the plate decks.
double plate_ratio()
{
    const double e = 2.1e11, nu = 0.3, t = 0.01, rho = 7800.0;
    return e * t * t * t / (12 * (1 - nu * nu)) / (rho * t);
}

// sqrt(lambda_k) / omega for the first nk modes of the n x n plate (normal run asserted).
std::vector<double> frequency_ratios(int n, bool clamped, double omega, size_t nk)
{
    RunResult r = run_deck(plate_deck(n, clamped));
    expect_normal(r);
    const std::vector<float> v = result_values(r);
    std::vector<double> q;
    for (size_t k = 0; k < nk && k < v.size(); ++k) q.push_back(std::sqrt(v[k]) / omega);
    return q;
}

// Simply supported: Navier, omega_mn = pi^2 (m^2 + n^2) sqrt(D / rho t); the Mindlin
// correction at a / t = 100 is below 0.1 %. The 16 x 16 mesh is within 2 % for the first
// mode and the modes (1, 2) = (2, 1) (2.5 times the first); the error shrinks from the
// 8 x 8 mesh on (observed: 1.8 % and 0.23 % for the first mode).
TEST(shell_runs, SimplySupportedSquarePlateConverges)
{
    const double w11 = 2 * pi * pi * std::sqrt(plate_ratio());
    const std::vector<double> q8 = frequency_ratios(8, false, w11, 1);
    const std::vector<double> q16 = frequency_ratios(16, false, w11, 3);
    ASSERT_EQ(q8.size(), 1u);
    ASSERT_EQ(q16.size(), 3u);
    EXPECT_NEAR(q16[0], 1.0, 0.02);
    EXPECT_LT(std::fabs(q16[0] - 1), std::fabs(q8[0] - 1));
    EXPECT_NEAR(q16[1], 2.5, 0.05);
    EXPECT_NEAR(q16[2], 2.5, 0.05);
}

// Clamped: Leissa's omega a^2 sqrt(rho t / D) = 35.99 for the first mode (observed: 18 %
// on the 8 x 8 mesh, 1.6 % on the 16 x 16 mesh).
TEST(shell_runs, ClampedSquarePlateConverges)
{
    const double w11 = 35.99 * std::sqrt(plate_ratio());
    const std::vector<double> q8 = frequency_ratios(8, true, w11, 1);
    const std::vector<double> q16 = frequency_ratios(16, true, w11, 1);
    ASSERT_EQ(q8.size(), 1u);
    ASSERT_EQ(q16.size(), 1u);
    EXPECT_NEAR(q16[0], 1.0, 0.02);
    EXPECT_LT(std::fabs(q16[0] - 1), std::fabs(q8[0] - 1));
}

// The plate with the elasto-plastic material 11 (Y0 = 250e6, Et = 2.1e9, beta = 0.5): at
// the initial state no point yields and the tangent is the elastic one, so the
// eigenvalues are those of the elastic material.
TEST(shell_runs, MaterialElevenAtRestGivesTheElasticPlate)
{
    const std::string elastic = plate_deck(4, false);
    std::string plastic = elastic;
    const std::string mate = "/mate\n         1        -1       0.3   76440.0       0.0    2.1e11\n";
    ASSERT_NE(plastic.find(mate), std::string::npos);
    plastic.replace(plastic.find(mate), mate.size(),
                    "/mate\n         1        11       0.3   76440.0       0.0    2.1e11\n"
                    "   2.5e+08   2.1e+09       0.5\n");
    RunResult a = run_deck(elastic), b = run_deck(plastic);
    expect_normal(a);
    expect_normal(b);
    const std::vector<float> va = result_values(a), vb = result_values(b);
    ASSERT_GE(va.size(), 3u);
    ASSERT_GE(vb.size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR_REL(vb[k], va[k], 1e-6);
}

// A stiffener along the middle line y = 1/2 (beams of the same material, AX = 1e-4,
// IY = IZ = AJ = 1e-6: EI = 2.1e5 against D = 1.9e4) raises the first frequency of the
// simply supported plate; shells and line elements share one run.
TEST(shell_runs, BeamStiffenedPlateRuns)
{
    const int n = 8;
    char buf[120];
    std::string beams = "/prop\n         2         1    1.0e-4    1.0e-6    1.0e-6    1.0e-6\n/elem\n";
    std::snprintf(buf, sizeof buf, "%10d%10d%10d%10d%10d%10d\n", 1001, 1000 + n, 1, 2,
                  (n / 2) * (n + 1) + 1, (n / 2) * (n + 1) + 2);
    beams += buf;
    RunResult plate = run_deck(plate_deck(n, false));
    RunResult stiff = run_deck(plate_deck(n, false, beams));
    expect_normal(plate);
    expect_normal(stiff);
    const std::vector<float> vp = result_values(plate), vs = result_values(stiff);
    ASSERT_GE(vs.size(), 1u);
    EXPECT_GT(vs[0], 1.2 * vp[0]);
}

// Model errors: a triangle with two corners on one node, and a shell property whose
// material (code 12) the three-node shell does not support: both named in the listing,
// error termination, no result file.
TEST(shell_runs, DegenerateShellAndUnsupportedMaterialEndTheRun)
{
    std::string deck = plate_deck(2, false);
    const std::string ctri = "/ctri\n";
    ASSERT_NE(deck.find(ctri), std::string::npos);
    deck.insert(deck.find(ctri) + ctri.size(),
                "        99         0         0         1         1         1         5\n");
    RunResult r = run_deck(deck);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.listing.find(" ** error shell element=      99 is degenerate: a zero edge"),
              std::string::npos) << r.listing;
    EXPECT_NE(r.listing.find(" Error termination "), std::string::npos);

    std::string dp = plate_deck(2, false);
    const std::string mate = "/mate\n         1        -1       0.3   76440.0       0.0    2.1e11\n";
    dp.replace(dp.find(mate), mate.size(),
               "/mate\n         1        12       0.3   76440.0       0.0    2.1e11\n"
               "     250.0       0.2       0.1\n");
    RunResult u = run_deck(dp);
    EXPECT_EQ(u.status, 1);
    EXPECT_NE(u.listing.find(" ** error shell property id=       1 material type   12 is not "
                             "supported by the three-node shell (-1 and 11 are)"),
              std::string::npos) << u.listing;
}

// Rayleigh damping of the "damp" card (h1 = 0.02 at 5 Hz, h2 = 0.03 at 80 Hz): the mass
// part from the shell masses, the stiffness part from the shells' damping phase, so the
// modal damping is alpha / lambda_k + beta for each mode.
TEST(shell_runs, RayleighDampingReachesTheShells)
{
    const int n = 4;
    const double h1 = 0.02, f1 = 5.0, h2 = 0.03, f2 = 80.0;
    const double d = f1 * f1 - f2 * f2;
    const double alpha = 12.566370614 * f1 * f2 * (f1 * h2 - f2 * h1) / d;
    const double beta = (f1 * h1 - f2 * h2) / d / 3.1415926535;
    RunResult r = run_deck(plate_deck(n, false, "/damp\n      0.02       5.0      0.03      80.0\n"));
    expect_normal(r);
    const std::vector<float> v = result_values(r);
    const size_t dm = 3 + 6 * (n + 1) * (n + 1) * 3 + 18;   // eigenvalues, shapes, factors
    ASSERT_GE(v.size(), dm + 3);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR_REL(v[dm + k], alpha / v[k] + beta, 1e-5);
}

}  // namespace
