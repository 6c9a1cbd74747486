// Whole runs of shell decks whose input the program must not take silently: layered-shell
// rules of more than a thousand points through the thickness (every point integrated),
// a quadrilateral with a reflex corner (a model error), and "pshe" entries of the
// three-node shell type whose rule switch, layer table, corner thicknesses and offset the
// stiffness does not use (a listing warning naming them).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "e2e/run_helper.hpp"
#include "support/test_util.hpp"

namespace {

using vyx::e2e::result_values;
using vyx::e2e::run_deck;
using vyx::e2e::RunResult;

// Simply supported square plate of side 1 in the x-y plane (n x n squares), E = 2.1e11,
// nu = 0.3, specific gravity 76440; u, v and rz held at every node, w on the edges.
// Quadrilaterals (a, a + 1, a + n + 2, a + n + 1) on the square with corner node a, or two
// triangles (a, a + 1, a + n + 2) and (a, a + n + 2, a + n + 1); property text pshe (its
// lines as given). Node moved (1-based, 0: none) is placed at (mx, my).
struct Plate {
    int n = 4;
    bool tri = false;
    std::string pshe;
    int moved = 0;
    double mx = 0.0, my = 0.0;
    int modes = 3;
};

std::string plate_deck(const Plate& p)
{
    char buf[200];
    const int n = p.n;
    std::string d = "$ simply supported plate of " + std::to_string(n) + " x " + std::to_string(n) + "\n";
    d += "/titl\nshell input plate\n/node\n";
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const int node = j * (n + 1) + i + 1;
            double x = double(i) / n, y = double(j) / n;
            if (node == p.moved) {
                x = p.mx;
                y = p.my;
            }
            std::snprintf(buf, sizeof buf, "%10d%10d%10d%15.8f%15.8f%15.8f\n", node, 0, 0, x, y, 0.0);
            d += buf;
        }
    d += "/supp\n";
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const bool edge = i == 0 || i == n || j == 0 || j == n;
            std::snprintf(buf, sizeof buf, "%10d%s    %10d%10d\n", j * (n + 1) + i + 1,
                          edge ? "111001" : "110001", 0, 0);
            d += buf;
        }
    d += "/mate\n         1        -1       0.3   76440.0       0.0    2.1e11\n";
    d += "/pshe\n" + p.pshe;
    d += p.tri ? "/ctri\n" : "/cqua\n";
    int id = 0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int a = j * (n + 1) + i + 1;
            if (p.tri) {
                std::snprintf(buf, sizeof buf, "%10d%10d%10d%10d%10d%10d%10d\n", ++id, 0, 0, 1, a,
                              a + 1, a + n + 2);
                d += buf;
                std::snprintf(buf, sizeof buf, "%10d%10d%10d%10d%10d%10d%10d\n", ++id, 0, 0, 1, a,
                              a + n + 2, a + n + 1);
            } else {
                std::snprintf(buf, sizeof buf, "%10d%10d%10d%10d%10d%10d%10d%10d\n", ++id, 0, 0, 1,
                              a, a + 1, a + n + 2, a + n + 1);
            }
            d += buf;
        }
    std::snprintf(buf, sizeof buf, "/eige\n%10d%10d\n", p.modes, 0);
    d += buf;
    return d;
}

// Line 1 of a "pshe" entry (property 1, material 1, Kappa from the default) and its
// thickness line t1..t4, zbar.
std::string pshe(int npnts, int rtype, int form, const char* thick = "      0.01      0.01      0.01      0.01        0.")
{
    char buf[200];
    std::snprintf(buf, sizeof buf, "%10d%10d%10s%10d%10d%10d\n%s\n", 1, 1, "0.", npnts, rtype, form, thick);
    return buf;
}

void expect_normal(const RunResult& r)
{
    EXPECT_EQ(r.status, 0) << r.screen;
    EXPECT_NE(r.listing.find(" Normal termination "), std::string::npos) << r.screen;
}

// The first eigenvalue of a run that must end normally (0 when it has none).
double first_eigenvalue(const RunResult& r)
{
    expect_normal(r);
    const std::vector<float> v = result_values(r);
    return v.empty() ? 0.0 : v[0];
}

// The layered shell integrates every point of its rule, however many: 1001 equally spaced
// points (trapezoid rule, spacing h = 2/(n - 1): bending rigidity D (1 + h^2/2)) and a
// rule type 2 table of 1500 midpoints (h = 2/n: D (1 - h^2/4)). With u and v held the
// first eigenvalue scales with D, so against the Gauss 2-point rule (D exact) it moves by
// those factors, 1 + 2e-6 and 1 - 4.4e-7 (cut to 1000 points: -0.15 % and -48 %).
// A 3 x 3 plate and one mode keep the runs short.
TEST(shell_input_runs, LayeredRulesOfMoreThanAThousandPointsKeepEveryPoint)
{
    Plate p;
    p.n = 3;
    p.modes = 1;
    p.pshe = pshe(2, 0, 0);
    const double ref = first_eigenvalue(run_deck(plate_deck(p)));
    ASSERT_GT(ref, 0.0);
    struct Case {
        int npnts, rtype;
        double h, dfac;
    };
    for (const Case c : {Case{1001, 1, 2.0 / 1000, 0.5}, Case{1500, 2, 2.0 / 1500, -0.25}}) {
        SCOPED_TRACE(testing::Message() << c.npnts << " points, rule type " << c.rtype);
        p.pshe = pshe(c.npnts, c.rtype, 0);
        const double lam = first_eigenvalue(run_deck(plate_deck(p)));
        EXPECT_NEAR(lam / ref, 1.0 + c.dfac * c.h * c.h, 3e-7);
    }
}

// Interior node 7 (0.25, 0.25) of the 4 x 4 plate moved to (0.08, 0.1), inside the
// triangle of the other three corners of element 1: element 1 has a reflex corner and is
// named as degenerate; the run ends with error termination. Moved to (0.3, 0.22) instead,
// every element stays convex and the run ends normally.
TEST(shell_input_runs, QuadrilateralWithAReflexCornerIsAModelError)
{
    Plate p;
    p.pshe = pshe(2, 0, 0);
    p.moved = 7;
    p.mx = 0.08;
    p.my = 0.1;
    const RunResult r = run_deck(plate_deck(p));
    EXPECT_EQ(r.status, 1) << r.screen;
    const std::vector<std::string> lines = vyx::e2e::text_lines(r.listing);
    EXPECT_TRUE(vyx::e2e::has_line(lines, " ** error shell element=       1 is degenerate: a reflex "
                                          "corner (concave or crossed quadrilateral)")) << r.listing;
    EXPECT_EQ(r.listing.find("element=       2 is degenerate"), std::string::npos);
    EXPECT_NE(r.listing.find(" Error termination "), std::string::npos);
    p.mx = 0.3;
    p.my = 0.22;
    const RunResult s = run_deck(plate_deck(p));
    expect_normal(s);
    EXPECT_EQ(s.listing.find("degenerate"), std::string::npos);
}

// "pshe" with formulation 1 (type 21, the three-node shell) on triangles. Its stiffness
// takes word 2 as the number of a rule and the thickness t1 at every point, so a rule type
// with a two-point layer table gives the eigenvalues of the plain 2-point rule, and the
// entry is named in a listing warning with the words its stiffness ignores; corner
// thicknesses t2..t4 other than t1 and an offset zbar are named as well. A plain entry
// gets no warning.
TEST(shell_input_runs, ShellTypeTwentyOneWarnsOfTheWordsItsStiffnessIgnores)
{
    Plate p;
    p.tri = true;
    p.pshe = pshe(2, 0, 1);
    const RunResult plain = run_deck(plate_deck(p));
    const double ref = first_eigenvalue(plain);
    EXPECT_EQ(plain.listing.find("warning pshe"), std::string::npos);

    // Two user points at -0.9 and 0.1 (weights 1 and 1): a rule of its own for the layered
    // shell, not for this one.
    p.pshe = pshe(2, 3, 1) + "      -0.9        1.         1\n       0.1        1.         1\n";
    const RunResult table = run_deck(plate_deck(p));
    EXPECT_NEAR_REL(first_eigenvalue(table), ref, 1e-6);
    const std::string head = " ** warning pshe id=         1 type 21: the stiffness ignores ";
    EXPECT_TRUE(vyx::e2e::has_line(vyx::e2e::text_lines(table.listing), head + "rule type, layer table"))
        << table.listing;

    p.pshe = pshe(11, 1, 1, "      0.01     0.012      0.01     0.009      0.25");
    const RunResult all = run_deck(plate_deck(p));
    expect_normal(all);
    EXPECT_TRUE(vyx::e2e::has_line(vyx::e2e::text_lines(all.listing),
                                   head + "rule type, corner thicknesses t2..t4, offset zbar"))
        << all.listing;
}

}  // namespace
