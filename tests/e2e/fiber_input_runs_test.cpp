// Whole runs of fiber sections: a pre-stressed 3-node element whose stresses come from a
// check-point file written here byte by byte from the file layout, and input faults of the
// section, spring and generation cards that must end as counted errors, never as a run on
// a table too small for what the readers write (the test build checks every index).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "e2e/run_helper.hpp"
#include "support/test_util.hpp"

namespace {

using vyx::e2e::deck_file;
using vyx::e2e::model_nodes;
using vyx::e2e::Node;
using vyx::e2e::node_records;
using vyx::e2e::record;
using vyx::e2e::result_values;
using vyx::e2e::run_deck;
using vyx::e2e::RunOptions;
using vyx::e2e::RunResult;

// The pre-stressed element of fiber_qb_prestressed.txt: L = 2, two cells of area 0.005,
// G = 8e4, rho = 78.4 / 9.8, shear factors 0.8 (y) and 0.6 (z).
const double len = 2.0, area = 0.005, gmod = 8.0e4, rho = 78.4 / 9.8;

// Lowest eigenvalue of one direction (shear factor f) of the two free nodes (2 the end,
// 3 the middle) when the stations carry the axial forces p1 and p2 (station 1 at
// xi = -1/sqrt(3)): K_ab = (2/L) sum_s N_a'(xi_s) N_b'(xi_s) (f G A + p_s) with
// N2' = xi + 1/2, N3' = -2 xi; masses 0.16666667 and 0.6666667 times rho A L.
double lowest(double f, double p1, double p2)
{
    const double xi[2] = {-1.0 / std::sqrt(3.0), 1.0 / std::sqrt(3.0)}, p[2] = {p1, p2};
    double k22 = 0, k23 = 0, k33 = 0;
    for (int s = 0; s < 2; ++s) {
        const double q = (f * gmod * 2 * area + p[s]) * 2 / len, d2 = xi[s] + 0.5, d3 = -2 * xi[s];
        k22 += d2 * d2 * q;
        k23 += d2 * d3 * q;
        k33 += d3 * d3 * q;
    }
    const double mass = rho * 2 * area * len, m2 = 0.16666667 * mass, m3 = 0.6666667 * mass;
    // det(K - lambda M) = m2 m3 lambda^2 - (k22 m3 + k33 m2) lambda + k22 k33 - k23^2.
    const double b = k22 * m3 + k33 * m2, c = k22 * k33 - k23 * k23;
    return (b - std::sqrt(b * b - 4 * m2 * m3 * c)) / (2 * m2 * m3);
}

// The check-point file of the pre-stressed element: header, nodes, nodal vectors 0, the
// cell records 6 to 9 (cls4, cls3b, cls3a, iclst) of 2 cells x 2 stations, the element's
// forces (record 12) and its directors y and z at the three nodes (record 13). cls3a
// holds the stresses sig[cell][station]; cls3b strains that must not be taken for them.
std::string prestress_checkpoint(const std::vector<Node>& nodes, const double sig[2][2][3])
{
    // Header: 2 free words, numnp, numel, numqb, numels, numspc, numcel, numgap, numns,
    // numrod, nrlink, numndeq.
    std::string f = record(std::vector<int32_t>{7, 7, 3, 0, 1, 0, 3, 4, 0, 0, 0, 0, 0});
    f += node_records(nodes);
    f += record(std::vector<double>(18, 0.0)) + record(std::vector<double>(18, 0.0));   // ndv2, ndv1
    std::vector<double> cls3a, cls3b;
    for (int c = 0; c < 2; ++c)          // state record 2 (c - 1) + s of cell c, station s
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < 3; ++i) {
                cls3a.push_back(sig[c][s][i]);
                cls3b.push_back(1e-4 * (1 + i + 3 * s + 6 * c));
            }
    f += record(std::vector<double>(16, 0.0));                   // cls4
    f += record(cls3b) + record(cls3a);                          // records 7 and 8
    f += record(std::vector<int32_t>(4, 0));                     // iclst
    f += record(std::vector<double>(18, 0.0));                   // qbf18
    f += record(std::vector<double>{0, 1, 0, 0, 1, 0, 0, 1, 0,   // qbs9a, then qbs9b
                                    0, 0, 1, 0, 0, 1, 0, 0, 1});
    return f;
}

TEST(fiber_input_runs, PrestressedThreeNodeElementFromACheckPointFile)
{
    const std::string deck = deck_file("fiber_qb_prestressed.txt");
    // Without the file no stress: the lowest of z (f = 0.6), then of y (f = 0.8).
    RunResult r0 = run_deck(deck);
    ASSERT_EQ(r0.status, 0) << r0.screen;
    const std::vector<float> v0 = result_values(r0);
    ASSERT_GE(v0.size(), 2u);
    EXPECT_NEAR_REL(v0[0], lowest(0.6, 0, 0), 1e-5);
    EXPECT_NEAR_REL(v0[1], lowest(0.8, 0, 0), 1e-5);
    const std::vector<Node> nodes = model_nodes(r0);
    ASSERT_EQ(nodes.size(), 3u);

    // Stresses of the two cells at the two stations: axial forces 0.005 (2e4 + 1e4) = 150
    // at station 1 and 0.005 (-5e3 + 1.5e4) = 50 at station 2. The shear stresses do not
    // act on these translations.
    const double sig[2][2][3] = {{{2.0e4, 3.0e3, -2.0e3}, {-5.0e3, -1.0e3, 4.0e3}},
                                 {{1.0e4, 2.5e3, 1.5e3}, {1.5e4, -3.5e3, -4.5e3}}};
    RunOptions opt;
    opt.extra_files.push_back({"state.ckp", prestress_checkpoint(nodes, sig)});
    RunResult r = run_deck(deck + "/init\n          state.ckp\n", opt);
    ASSERT_EQ(r.status, 0) << r.screen << r.listing;
    EXPECT_NE(r.listing.find(" ** All files were completely read "), std::string::npos);
    const std::vector<float> v = result_values(r);
    ASSERT_GE(v.size(), 2u);
    EXPECT_NEAR_REL(v[0], lowest(0.6, 150, 50), 1e-5);
    EXPECT_NEAR_REL(v[1], lowest(0.8, 150, 50), 1e-5);
}

// No sign of a bounds or sanitizer stop on the screen.
void expect_no_abort(const RunResult& r)
{
    for (const char* s : {"bounds:", "Sanitizer", "runtime error"})
        EXPECT_EQ(r.screen.find(s), std::string::npos) << r.screen;
}

// A deck of three nodes (and the node lines of node_lines), a support and a material
// around the cards of one case.
std::string small_deck(const std::string& cards, const std::string& node_lines = "")
{
    return "/titl\ncounted card\n/node\n"
           "         1         3         1            0.0            0.0            0.0       1.0\n" +
           node_lines + "/supp\n         1111111\n/mate\n"
           "         1        -1    7.9e+7      77.0       0.0    2.05e8\n" +
           cards + "/eige\n         2         0\n";
}

const std::string block = "         1         2       0.0      -0.1       0.0       0.1       0.1       0.1         0         0\n";

TEST(fiber_input_runs, NegativeAndOversizedCountsEndAsCountedErrors)
{
    struct Case {
        const char* what;
        std::string cards;
        std::string message;   // a listing text that must be there
        std::string node_lines = "";   // lines of the node card after its first line
    };
    const std::vector<Case> cases = {
        {"sect: -1 deck lines and four block lines",
         "/sect\n         1         1         4        -1\n" + block + block + block + block,
         " ** error sect id=         1 number of deck lines=        -1 is a negative count"},
        {"sect: -2 block lines and one deck line",
         "/sect\n         1         1        -2         1\n"
         "         2         1       0.0      -0.1       0.0       0.1     0.005\n",
         " ** error sect id=         1 number of block lines=        -2 is a negative count"},
        {"sect: a deck of -3 points",
         "/sect\n         1         1         1         1\n" + block +
             "        -3         1       0.0      -0.1       0.0       0.1     0.005\n",
         " *** error deck without points ** sid=       1"},
        {"sect: three block lines announced, two given",
         "/sect\n         1         1         3         0\n" + block + block,
         " the parameter number of last command  is wrong"},
        {"sect: a count beyond 32 bits",
         "/sect\n         1         19999999999         0\n" + block, "** invarid card ==>"},
        {"sect: a deck of 2000000000 points",
         "/sect\n         1         1         1         1\n" + block +
             "2000000000         1       0.0      -0.1       0.0       0.1     0.005\n",
         "** error 01 ** insufficient storage in "},
        {"sect: a block of 100000 x 100000 cells",
         "/sect\n         1         1         1         0\n"
         "    100000    100000       0.0      -0.1       0.0       0.1       0.1       0.1         0         0\n",
         "** error 01 ** insufficient storage in "},
        {"nspr: -4 points",
         "/nspr\n         5         1    1000.0       0.5       0.1        -4\n"
         "       0.0       1.0       0.0       1.0       1.0       0.0\n",
         " ** error nspr id=         5 number of points=        -4 is a negative count"},
        {"nspr: 9 points, two point lines given",
         "/nspr\n         5         1    1000.0       0.5       0.1         9\n"
         "       0.0       1.0       0.0       1.0       1.0       0.0\n",
         " the parameter number of last command  is wrong"},
        {"pshe: rule type 3 with -2 points",
         "/pshe\n         3         1       0.0        -2         3         0\n"
         "      0.01\n",
         "input error count="},
        {"ptri: -1 points", "/ptri\n         3         1       0.0        -1\n      0.01\n", " ** error ptri id="},
        {"node: a generation of no node", "", "** invarid card ==>", "        10         5         1\n"},
        {"elem: a generation of no element", "/elem\n         9         3         2         1         1         2\n",
         "** invarid card ==>"},
        {"cqli: a generation of no element", "/cqli\n         9         3         2         1         1         2         3\n",
         "** invarid card ==>"},
        {"mass: a generation of no mass", "/mass\n         3         1         1       123       9.8\n",
         "** invarid card ==>"},
        {"node: 2000000000 nodes", "", "** error 01 ** insufficient storage in ",
         "         12000000000         1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = run_deck(small_deck(c.cards, c.node_lines));
        EXPECT_EQ(r.status, 1) << r.screen;
        expect_no_abort(r);
        EXPECT_NE(r.listing.find(c.message), std::string::npos) << r.listing;
        EXPECT_NE(r.listing.find(" Error termination ** error code="), std::string::npos);
    }
}

TEST(fiber_input_runs, ThreeNodeElementWithABeamPropertyIsAModelError)
{
    const RunResult r = run_deck(small_deck(
        "/prop\n         1         1      0.01    0.0001    0.0001    0.0002\n"
        "/cqli\n         1         0         0         1         1         3         2\n"));
    EXPECT_EQ(r.status, 1) << r.screen;
    expect_no_abort(r);
    EXPECT_NE(r.listing.find(" ** error --3-node element=       1 has property       1 of type  10, not a section"),
              std::string::npos) << r.listing;
    EXPECT_NE(r.listing.find(" Error termination ** error code=     1"), std::string::npos);
}

TEST(fiber_input_runs, RingWithItsAnglesReversedIsACardError)
{
    // The pipe of the fiber cantilevers drawn from 360 to 0 degrees.
    const RunResult r = run_deck(small_deck(
        "/sect\n         1         1         1         0\n"
        "         2        16      0.09     360.0       0.1       0.0       0.0       0.0         0        -1\n"
        "/elem\n         1         2         1         1         1         2\n"));
    EXPECT_EQ(r.status, 1) << r.screen;
    EXPECT_NE(r.listing.find(" *** error cell area not positive ** sid=       1\r\n block no.=   1 area="),
              std::string::npos) << r.listing;
    EXPECT_NE(r.listing.find(" Error termination ** error code=     1"), std::string::npos);
}

}  // namespace
