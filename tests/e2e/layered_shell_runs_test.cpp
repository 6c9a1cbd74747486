// Whole runs of layered four-node shell models (type 20: "pshe" with formulation 0,
// "cqua"): square plates of n x n quadrilaterals, simply supported, clamped and
// cantilevered, against the closed-form and tabulated plate frequencies; a plate of two
// material layers against its equivalent single-layer bending stiffness; plates of the
// elasto-plastic layer materials 11, 12 and 13 at a virgin state and from a check-point
// state past yield against the elastic plate; the input and model errors of the layered
// shell; a slab on edge beams and columns, and its shells and its beams alone, turned as a
// whole against the unturned model.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "e2e/run_helper.hpp"
#include "support/test_util.hpp"

namespace {

using vyx::e2e::model_nodes;
using vyx::e2e::Node;
using vyx::e2e::node_records;
using vyx::e2e::record;
using vyx::e2e::result_values;
using vyx::e2e::RunOptions;
using vyx::e2e::run_deck;
using vyx::e2e::RunResult;

constexpr double pi = 3.141592653589793;
constexpr double e_mod = 2.1e11, nu = 0.3, rho = 7800.0;

enum class Edges { simply_supported, clamped, cantilever };

// Plate of side a = 1 in the x-y plane, E = 2.1e11, nu = 0.3, rho = 7800 (specific gravity
// rho g, g = 9.8). Every node has u, v and rz restrained, so that only the bending modes
// remain. Simply supported: w held on the four edges; clamped: all six on the edges;
// cantilever: all six on the edge x = 0, the other edges free. Quadrilaterals (a, a + 1,
// a + n + 2, a + n + 1) on the square with corner node a.
std::string quad_plate(int n, Edges edges, double t, const std::string& pshe,
                       const std::string& mate = "")
{
    char buf[200];
    const double h = 1.0 / n;
    std::string d = "$ layered plate of " + std::to_string(n) + " x " + std::to_string(n) + "\n";
    d += "/titl\nlayered square plate\n/node\n";
    for (int j = 0; j <= n; ++j) {
        const int first = j * (n + 1) + 1;
        std::snprintf(buf, sizeof buf, "%10d%10d%10d%15.8f%15.8f%15.8f%10.6f%10.6f%10.6f\n", first,
                      first + n, 1, 0.0, j * h, 0.0, h, 0.0, 0.0);
        d += buf;
    }
    d += "/supp\n";
    auto supp = [&](int node, const char* code) {
        std::snprintf(buf, sizeof buf, "%10d%s    %10d%10d\n", node, code, 0, 0);
        d += buf;
    };
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const int node = j * (n + 1) + i + 1;
            const bool edge = i == 0 || i == n || j == 0 || j == n;
            const char* code = "110001";
            if (edges == Edges::simply_supported && edge) code = "111001";
            if (edges == Edges::clamped && edge) code = "111111";
            if (edges == Edges::cantilever && i == 0) code = "111111";
            supp(node, code);
        }
    d += "/mate\n         1        -1       0.3   76440.0       0.0    2.1e11\n" + mate;
    char tl[100];
    std::snprintf(tl, sizeof tl, "%10.6f%10.6f%10.6f%10.6f%10.1f\n", t, t, t, t, 0.0);
    d += "/pshe\n" + pshe + tl;
    d += "/cqua\n";
    for (int j = 0; j < n; ++j) {
        const int a = j * (n + 1) + 1;
        std::snprintf(buf, sizeof buf, "%10d%10d%10d%10d%10d%10d%10d%10d\n", j * n + 1, j * n + n, 1,
                      1, a, a + 1, a + n + 2, a + n + 1);
        d += buf;
    }
    d += "/eige\n         3         0\n";
    return d;
}

// Property 1, material 1, Kappa 5/6 (0 given), Gauss rule 2 through the thickness.
const std::string gauss2 = "         1         1        0.         2         0         0\n";

void expect_normal(const RunResult& r)
{
    EXPECT_EQ(r.status, 0) << r.screen;
    EXPECT_NE(r.listing.find(" Normal termination "), std::string::npos) << r.screen;
}

// sqrt(D / (rho t)) of a homogeneous plate of thickness t.
double plate_ratio(double t) { return std::sqrt(e_mod * t * t / (12 * (1 - nu * nu)) / rho); }

// The first nk circular frequencies of a run, divided by omega.
std::vector<double> ratios(const std::string& deck, double omega, size_t nk)
{
    RunResult r = run_deck(deck);
    expect_normal(r);
    const std::vector<float> v = result_values(r);
    std::vector<double> q;
    for (size_t k = 0; k < nk && k < v.size(); ++k) q.push_back(std::sqrt(v[k]) / omega);
    return q;
}

// Simply supported (a / t = 100): Navier, omega_11 = 2 pi^2 sqrt(D / rho t), and the modes
// (1, 2) = (2, 1) at 2.5 times it; the 16 x 16 mesh within 2 %, closer than the 8 x 8.
TEST(layered_shell_runs, SimplySupportedSquarePlateConverges)
{
    const double t = 0.01, w11 = 2 * pi * pi * plate_ratio(t);
    const auto q8 = ratios(quad_plate(8, Edges::simply_supported, t, gauss2), w11, 1);
    const auto q16 = ratios(quad_plate(16, Edges::simply_supported, t, gauss2), w11, 3);
    ASSERT_EQ(q8.size(), 1u);
    ASSERT_EQ(q16.size(), 3u);
    EXPECT_NEAR(q16[0], 1.0, 0.02);
    EXPECT_LT(std::fabs(q16[0] - 1), std::fabs(q8[0] - 1) + 1e-4);
    EXPECT_NEAR(q16[1], 2.5, 0.05);
    EXPECT_NEAR(q16[2], 2.5, 0.05);
}

// Clamped: Leissa's omega a^2 sqrt(rho t / D) = 35.99; cantilever (one edge clamped, three
// free, nu = 0.3): 3.492. The 16 x 16 mesh within 2 %, closer than the 8 x 8.
TEST(layered_shell_runs, ClampedAndCantileverPlatesConverge)
{
    const double t = 0.01;
    struct Case {
        const char* name;
        Edges edges;
        double lambda;
    };
    for (const Case c : {Case{"clamped", Edges::clamped, 35.99},
                         Case{"cantilever", Edges::cantilever, 3.492}}) {
        SCOPED_TRACE(c.name);
        const double w1 = c.lambda * plate_ratio(t);
        const auto q8 = ratios(quad_plate(8, c.edges, t, gauss2), w1, 1);
        const auto q16 = ratios(quad_plate(16, c.edges, t, gauss2), w1, 1);
        ASSERT_EQ(q8.size(), 1u);
        ASSERT_EQ(q16.size(), 1u);
        EXPECT_NEAR(q16[0], 1.0, 0.02);
        EXPECT_LT(std::fabs(q16[0] - 1), std::fabs(q8[0] - 1) + 1e-4);
    }
}

// A very thin plate (h / a = 0.001) must not lock: the first frequency stays within 2 % of
// Kirchhoff's value on the 16 x 16 mesh.
TEST(layered_shell_runs, ThinPlateDoesNotLock)
{
    const double t = 0.001, w11 = 2 * pi * pi * plate_ratio(t);
    const auto q = ratios(quad_plate(16, Edges::simply_supported, t, gauss2), w11, 1);
    ASSERT_EQ(q.size(), 1u);
    std::printf("h/a = 0.001: first frequency / Kirchhoff = %.6f\n", q[0]);
    EXPECT_NEAR(q[0], 1.0, 0.02);
}

// Two layers: the lower half of material 2 (E2 = 7e10, same nu and density), the upper
// half of material 1, two Gauss points in each half (user layer table, rule type 3). With
// u and v held, the bending stiffness about the mid-surface is (E1 + E2) t^3 / (24 (1 -
// nu^2)), so the first frequency is that of a homogeneous plate of modulus (E1 + E2) / 2.
TEST(layered_shell_runs, TwoMaterialPlateMatchesItsEquivalentStiffness)
{
    const double t = 0.01, e2 = 7.0e10;
    const double g = 0.5 / std::sqrt(3.0);
    // Four user points (zsi, weight, material; 0: the property's material) follow the
    // thickness line of the card.
    const std::string pshe = "         1         1        0.         4         3         0\n";
    std::string deck = quad_plate(8, Edges::simply_supported, t, pshe,
                                  "         2        -1       0.3   76440.0       0.0     7.e10\n");
    char pts[200];
    std::snprintf(pts, sizeof pts, "%10.7f%10.1f%10d\n%10.7f%10.1f%10d\n%10.7f%10.1f%10d\n%10.7f%10.1f%10d\n",
                  -0.5 - g, 0.5, 2, -0.5 + g, 0.5, 2, 0.5 - g, 0.5, 0, 0.5 + g, 0.5, 0);
    deck.insert(deck.find("/cqua"), pts);
    const std::string homog = quad_plate(8, Edges::simply_supported, t, gauss2);
    RunResult a = run_deck(deck), b = run_deck(homog);
    expect_normal(a);
    expect_normal(b);
    const std::vector<float> va = result_values(a), vb = result_values(b);
    ASSERT_GE(va.size(), 1u);
    ASSERT_GE(vb.size(), 1u);
    // Eigenvalues scale with the bending stiffness: (E1 + E2) / 2 against E1.
    EXPECT_NEAR_REL(va[0] / vb[0], (e_mod + e2) / 2 / e_mod, 1e-4);
}

// Equally spaced points with a point count of 1 are an input error at "pshe"; a layer
// material other than the elastic and the plastic layer laws (the trilinear steel code 0
// here, in the user table) is a model error naming the property. Both end the run with
// error termination.
TEST(layered_shell_runs, OnePointSpacingAndUnsupportedLayerMaterialAreErrors)
{
    RunResult r = run_deck(quad_plate(2, Edges::simply_supported, 0.01,
                                      "         1         1        0.         1         1         0\n"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.listing.find(" ** error pshe id=         1 equally spaced points: point count="
                             "         1 must be 2 or more"), std::string::npos) << r.listing;

    std::string deck = quad_plate(2, Edges::simply_supported, 0.01,
                                  "         1         1        0.         2         3         0\n",
                                  "         2         0       0.3   76440.0       0.0          \n"
                                  "     250.0    0.0012     300.0     0.002     350.0      0.01       0.1\n");
    deck.insert(deck.find("/cqua"), "      -0.5       1.0         2\n       0.5       1.0         0\n");
    RunResult u = run_deck(deck);
    EXPECT_EQ(u.status, 1);
    EXPECT_NE(u.listing.find(" ** error shell property id=       1 material type    0 is not "
                             "supported by the layered shell (-1, 11, 12 and 13 are)"), std::string::npos)
        << u.listing;
}

// The plastic layer materials of the same E and nu: 2 code 11 (sigy0 2.5e8, Et 2.1e9,
// beta 0.5), 3 code 12 and 4 code 13 (dpk 2.5e8, alpha 0.2, a 0 and 1e6).
const std::string plastic_mates =
    "         2        11       0.3   76440.0       0.0    2.1e11\n"
    "     2.5e8     2.1e9       0.5\n"
    "         3        12       0.3   76440.0       0.0    2.1e11\n"
    "     2.5e8       0.2       0.0\n"
    "         4        13       0.3   76440.0       0.0    2.1e11\n"
    "     2.5e8       0.2     1.0e6\n";

// Four user points, two in each half of the thickness, materials m1..m4 (0: the
// property's).
std::string four_points(int m1, int m2, int m3, int m4)
{
    const double g = 0.5 / std::sqrt(3.0);
    char pts[200];
    std::snprintf(pts, sizeof pts, "%10.7f%10.1f%10d\n%10.7f%10.1f%10d\n%10.7f%10.1f%10d\n%10.7f%10.1f%10d\n",
                  -0.5 - g, 0.5, m1, -0.5 + g, 0.5, m2, 0.5 - g, 0.5, m3, 0.5 + g, 0.5, m4);
    return pts;
}

// A virgin plate whose layers are of the materials 11, 12 and 13 and the elastic one has
// the frequencies of the elastic plate: every point stays elastic and takes the elastic
// matrix.
TEST(layered_shell_runs, VirginPlasticLayersGiveTheElasticPlate)
{
    const double t = 0.01;
    const std::string pshe = "         1         1        0.         4         3         0\n";
    std::string plast = quad_plate(8, Edges::simply_supported, t, pshe, plastic_mates);
    plast.insert(plast.find("/cqua"), four_points(2, 3, 4, 0));
    std::string elast = quad_plate(8, Edges::simply_supported, t, pshe, plastic_mates);
    elast.insert(elast.find("/cqua"), four_points(0, 0, 0, 0));
    RunResult a = run_deck(plast), b = run_deck(elast);
    expect_normal(a);
    expect_normal(b);
    const std::vector<float> va = result_values(a), vb = result_values(b);
    ASSERT_GE(va.size(), 3u);
    ASSERT_EQ(va.size(), vb.size());
    for (size_t k = 0; k < 3; ++k) EXPECT_NEAR_REL(va[k], vb[k], 1e-6);
    EXPECT_EQ(a.screen.find("warning"), std::string::npos) << a.screen;
}

// The check-point file of a flat plate of numels shells in the x-y plane (thickness t,
// directors (0, 0, 1), no displacements) whose layer points all hold the stress sig (global
// axes) and the second history words his2 (material 11: back stress and epbar).
std::string plate_checkpoint(const std::vector<Node>& nodes, int32_t numels, int32_t numspc,
                             int32_t nipmx, double t, const double sig[6], const double his2[6])
{
    const int32_t numnp = static_cast<int32_t>(nodes.size());
    std::string f = record(std::vector<int32_t>{0, 0, numnp, 0, 0, numels, numspc, 0, 0, 0, 0, 0, 0});
    f += node_records(nodes);
    f += record(std::vector<double>(6 * numnp, 0.0)) + record(std::vector<double>(6 * numnp, 0.0));
    f += record(std::vector<double>(4 * numels, t));
    std::vector<double> dir(12 * numels, 0.0), h1(nipmx * numels), h2(nipmx * numels);
    for (int32_t k = 2; k < 12 * numels; k += 3) dir[k] = 1.0;
    for (size_t k = 0; k < h1.size(); ++k) {
        h1[k] = sig[k % 6];
        h2[k] = his2[k % 6];
    }
    f += record(dir) + record(h2) + record(h1) + record(std::vector<double>(nipmx * numels, 0.0));
    return f;
}

// A plate of material 11 started from a check-point state past yield (a membrane stress
// of 1.6 sigy0 along x, some back stress and plastic strain at every point): the update of
// the stiffness phase returns every point, and with the plastic-tangent switch 0 of the
// live phases the tangent is the elastic matrix, so the frequencies are those of the
// virgin plate.
TEST(layered_shell_runs, CheckPointStatePastYieldKeepsTheElasticTangent)
{
    const int n = 4;
    const double t = 0.01;
    const std::string pshe = "         1         2        0.         2         0         0\n";
    const std::string deck = quad_plate(n, Edges::simply_supported, t, pshe, plastic_mates);
    RunResult r0 = run_deck(deck);
    expect_normal(r0);
    const std::vector<Node> nodes = model_nodes(r0);
    ASSERT_EQ(nodes.size(), size_t((n + 1) * (n + 1)));
    const size_t at = r0.listing.find("nipmx=");
    ASSERT_NE(at, std::string::npos);
    const int32_t nipmx = std::stoi(r0.listing.substr(at + 6, 6));
    ASSERT_GT(nipmx, 0);
    const double sig[6] = {4.0e8, 0, 0, 0, 0, 0}, his2[6] = {2.0e7, -1.0e7, 3.0e-3, 0, 0, 0};
    RunOptions opt;
    opt.extra_files.push_back({"state.ckp", plate_checkpoint(nodes, n * n, (n + 1) * (n + 1),
                                                             nipmx, t, sig, his2)});
    RunResult r = run_deck(deck + "/init\n          state.ckp\n", opt);
    expect_normal(r);
    EXPECT_NE(r.listing.find(" ** All files were completely read "), std::string::npos) << r.listing;
    const std::vector<float> v0 = result_values(r0), v = result_values(r);
    ASSERT_GE(v.size(), 3u);
    ASSERT_EQ(v.size(), v0.size());
    for (size_t k = 0; k < 3; ++k) EXPECT_NEAR_REL(v[k], v0[k], 1e-6);
    for (float x : v) EXPECT_TRUE(std::isfinite(x));
}

// Rotation matrix of a turn by deg degrees about the axis a (Rodrigues), row by row.
struct Rot {
    double m[3][3];
    void apply(const double v[3], double out[3]) const
    {
        for (int i = 0; i < 3; ++i) out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    }
};

Rot turn(const double a[3], double deg)
{
    const double len = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    const double x = a[0] / len, y = a[1] / len, z = a[2] / len;
    const double c = std::cos(deg * pi / 180), s = std::sin(deg * pi / 180), k = 1 - c;
    return Rot{{{c + x * x * k, x * y * k - z * s, x * z * k + y * s},
                {y * x * k + z * s, c + y * y * k, y * z * k - x * s},
                {z * x * k - y * s, z * y * k + x * s, c + z * z * k}}};
}

// Parts of the edge-beam slab.
struct SlabParts {
    bool shells = true;       // the slab's type-20 shells
    bool beams = true;        // edge beams on its border and the four corner columns
    std::string border;       // support code of the slab's border nodes ("": none)
};

// A 6 x 6 m slab of n x n type-20 shells at z = 0 (t = 0.2, E = 3e7, nu = 0.2, 25 kN/m3;
// units kN, m, s), edge beams 0.3 x 0.6 on its border (orientation vector z) and columns
// 0.4 x 0.4 of 3.5 m (four elements, vector x) under its corners, bases fixed in all six
// directions; every point and orientation vector turned by r. Ten modes.
std::string edge_beam_slab(int n, const Rot& r, const SlabParts& parts)
{
    char buf[200];
    auto nid = [n](int i, int j) { return 1 + i + (n + 1) * j; };
    auto node = [&](int id, double x, double y, double z) {
        const double p[3] = {x, y, z};
        double q[3];
        r.apply(p, q);
        std::snprintf(buf, sizeof buf, "%10d%10d%10d%15.10f%15.10f%15.10f\n", id, 0, 0, q[0], q[1], q[2]);
        return std::string(buf);
    };
    auto vector = [&](double x, double y, double z) {
        const double p[3] = {x, y, z};
        double q[3];
        r.apply(p, q);
        std::snprintf(buf, sizeof buf, "%10.7f%10.7f%10.7f         0       0.0       0.0\n", q[0], q[1], q[2]);
        return std::string(buf);
    };
    std::string d = "$ edge-beam slab\n/titl\nedge-beam slab\n/grav\n       9.8\n/node\n";
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) d += node(nid(i, j), 6.0 * i / n - 3, 6.0 * j / n - 3, 0.0);
    const int corner[4][2] = {{0, 0}, {n, 0}, {n, n}, {0, n}};
    for (int c = 0; c < 4; ++c)   // column c: nodes 10100 + 100 c + k, k = 0 at the base
        for (int k = 0; k < 4; ++k)
            d += node(10100 + 100 * c + k, 6.0 * corner[c][0] / n - 3, 6.0 * corner[c][1] / n - 3,
                      -3.5 + 0.875 * k);
    d += "/supp\n";
    for (int c = 0; c < 4; ++c) {
        std::snprintf(buf, sizeof buf, "%10d111111\n", 10100 + 100 * c);
        d += buf;
    }
    if (!parts.border.empty())
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i)
                if (i == 0 || i == n || j == 0 || j == n) {
                    std::snprintf(buf, sizeof buf, "%10d%s\n", nid(i, j), parts.border.c_str());
                    d += buf;
                }
    d += "/mate\n         1        -1       0.2      25.0       0.0     3.0e7\n";
    if (parts.beams) {
        d += "/prop\n         2         1      0.18    5.4e-3   1.35e-3    3.7e-3                   1\n";
        d += vector(0, 0, 1);
        d += "         3         1      0.16  2.133e-3  2.133e-3    3.6e-3                   1\n";
        d += vector(1, 0, 0);
        d += "/elem\n";
        int e = 1;
        auto elem = [&](int p, int a, int b) {
            std::snprintf(buf, sizeof buf, "%10d%10d%10d%10d%10d%10d\n", e++, 0, 0, p, a, b);
            d += buf;
        };
        for (int i = 0; i < n; ++i) {
            elem(2, nid(i, 0), nid(i + 1, 0));
            elem(2, nid(i, n), nid(i + 1, n));
            elem(2, nid(0, i), nid(0, i + 1));
            elem(2, nid(n, i), nid(n, i + 1));
        }
        for (int c = 0; c < 4; ++c) {
            for (int k = 0; k < 3; ++k) elem(3, 10100 + 100 * c + k, 10101 + 100 * c + k);
            elem(3, 10103 + 100 * c, nid(corner[c][0], corner[c][1]));
        }
    }
    if (parts.shells) {
        d += "/pshe\n" + gauss2 + "       0.2       0.2       0.2       0.2       0.0\n/cqua\n";
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                std::snprintf(buf, sizeof buf, "%10d%10d%10d%10d%10d%10d%10d%10d\n", 1 + i + n * j, 0, 0, 1,
                              nid(i, j), nid(i + 1, j), nid(i + 1, j + 1), nid(i, j + 1));
                d += buf;
            }
    }
    return d + "/eige\n        10         0\n";
}

// The frequencies of a run, ascending.
std::vector<double> frequencies(const std::string& deck)
{
    RunResult r = run_deck(deck);
    expect_normal(r);
    const std::vector<float> v = result_values(r);
    std::vector<double> f;
    for (size_t k = 0; k < 10 && k < v.size(); ++k) f.push_back(std::sqrt(v[k]) / (2 * pi));
    return f;
}

// Turning a whole model leaves its frequencies alone, with one measured exception: the
// corner drilling stiffness of the shells is a share of the largest rotational diagonal
// term in global axes, so where shells meet beams the third mode of the edge-beam slab (its
// twist about the vertical axis on the columns) moves, by at most the figures the README
// gives (0.13 % for a turn about the vertical axis, 0.52 % about the skew axis of the
// largest change found). Shells alone (border pinned) and beams alone keep every
// frequency; so do the slab's other modes.
TEST(layered_shell_runs, TurnedModelsKeepTheirFrequencies)
{
    const Rot none = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    struct Case {
        const char* name;
        int n;
        SlabParts parts;
        double axis[3], deg;
        double twist_tol;   // relative change allowed in the third frequency
    };
    const double same = 1e-6;   // the result file's single-precision eigenvalues
    const Case cases[] = {
        {"shells alone, skew axis", 8, {true, false, "111000"}, {0.3, 0.8, -0.5}, 143.0, same},
        {"beams alone, skew axis", 12, {false, true, ""}, {1.0, 2.0, 3.0}, 37.0, same},
        {"slab, vertical axis", 12, {}, {0.0, 0.0, 1.0}, 45.0, 0.00135},
        {"slab, skew axis", 12, {}, {0.422, -0.803, 0.422}, 62.5, 0.00525},
    };
    std::map<std::string, std::vector<double>> unturned;   // by deck
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string deck0 = edge_beam_slab(c.n, none, c.parts);
        if (!unturned.count(deck0)) unturned[deck0] = frequencies(deck0);
        const std::vector<double>& f0 = unturned[deck0];
        const std::vector<double> f = frequencies(edge_beam_slab(c.n, turn(c.axis, c.deg), c.parts));
        ASSERT_EQ(f0.size(), 10u);
        ASSERT_EQ(f.size(), 10u);
        for (size_t k = 0; k < 10; ++k) {
            SCOPED_TRACE("mode " + std::to_string(k + 1));
            EXPECT_NEAR_REL(f[k], f0[k], k == 2 ? c.twist_tol : same);
        }
    }
}

}  // namespace
