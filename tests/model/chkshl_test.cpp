// chkshl: degenerate shells and unsupported block shell materials, each named and counted.
#include <string>
#include <vector>

#include "model/chkshl.hpp"
#include "support/listing_capture.hpp"

namespace {

using vyx::MatI;
using vyx::MatR;
using vyx::VecI;

TEST(chkshl, ReportsEveryFaultyShellAndMaterial)
{
    vyx::test::ListingCapture cap;
    // Nodes: a unit square 1..4, node 5 on the edge 1-2, node 6 on node 1.
    std::vector<double> coor = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0.5, 0, 0, 0, 0, 0};
    // Properties: 1 type 21 (material 1, code -1), 2 type 21 thickness 0, 3 type 21 with
    // material 2 (code 12), 4 type 20 with corner 3 thickness 0, 5 type 21 unused (code 12).
    std::vector<int32_t> ipr(8 * 5, 0), mtype = {-1, 12};
    std::vector<double> rpr(24 * 5, 0.1);
    const int32_t type[5] = {21, 21, 21, 20, 21}, mat[5] = {1, 1, 2, 1, 2};
    for (int p = 0; p < 5; ++p) {
        ipr[8 * p + 4] = type[p];
        ipr[8 * p] = mat[p];
    }
    rpr[24 * 1 + 8] = 0.0;
    rpr[24 * 3 + 10] = 0.0;
    std::vector<int32_t> idpr = {11, 12, 13, 14, 15}, idsh = {101, 102, 103, 104, 105, 106, 107};
    // Shells: 101 a good triangle; 102 a zero edge (nodes 1 and 6 at one place); 103
    // collinear corners (1, 5, 2); 104 thickness 0 (property 12); 105 a good square; 106
    // type 20 with corner thickness 0 at corner 3; 107 material code 12 (property 13).
    std::vector<int32_t> ishnd = {1, 2, 3, 3,  1, 6, 3, 3,  1, 5, 2, 2,  1, 2, 3, 3,
                                  1, 2, 3, 4,  1, 2, 3, 4,  1, 2, 3, 3};
    std::vector<int32_t> ishpr = {1, 0, 1, 0, 1, 0, 2, 0, 1, 0, 4, 0, 3, 0};
    int32_t nerr = -1;
    vyx::chkshl(MatI(ishpr.data(), 2, 7), MatI(ishnd.data(), 4, 7), MatR(coor.data(), 3, 6),
                MatI(ipr.data(), 8, 5), MatR(rpr.data(), 24, 5), VecI(mtype.data(), 2),
                VecI(idsh.data(), 7), VecI(idpr.data(), 5), 7, 5, nerr);
    const std::vector<std::string> want = {
        " ** error shell element=     102 is degenerate: a zero edge",
        " ** error shell element=     103 is degenerate: parallel edges at a corner (collinear corners)",
        " ** error shell element=     104 is degenerate: a thickness not above 0",
        " ** error shell element=     106 is degenerate: a thickness not above 0",
        " ** error shell property id=      13 material type   12 is not supported by the "
        "three-node shell (-1 and 11 are)",
    };
    EXPECT_EQ(cap.lines(), want);
    EXPECT_EQ(nerr, 5);
}

}  // namespace

namespace {

// One shell of property type ptype with corner thicknesses t1..t4 on the corners xyz (node
// by node; a triangle on the first three); the listing lines of chkshl.
std::vector<std::string> check_quad(const std::vector<double>& xyz, int32_t ptype = 20,
                                    const std::vector<double>& thick = {0.1, 0.1, 0.1, 0.1},
                                    bool tri = false)
{
    vyx::test::ListingCapture cap;
    std::vector<double> coor = xyz;
    std::vector<int32_t> ipr = {1, 2, 0, 0, ptype, 0, 0, 0}, mtype = {-1}, idpr = {1}, idsh = {7};
    std::vector<double> rpr(24, 0.0);
    for (int32_t k = 0; k < 4; ++k) rpr[8 + k] = thick[k];
    std::vector<int32_t> ishnd = {1, 2, 3, tri ? 3 : 4}, ishpr = {1, 0};
    int32_t nerr = -1;
    vyx::chkshl(MatI(ishpr.data(), 2, 1), MatI(ishnd.data(), 4, 1), MatR(coor.data(), 3, 4),
                MatI(ipr.data(), 8, 1), MatR(rpr.data(), 24, 1), VecI(mtype.data(), 1),
                VecI(idsh.data(), 1), VecI(idpr.data(), 1), 1, 1, nerr);
    EXPECT_EQ(nerr, static_cast<int32_t>(cap.lines().size()));
    return cap.lines();
}

TEST(chkshl, ReflexCornersAndCrossedQuadrilateralsAreDegenerate)
{
    const std::string reflex = " ** error shell element=       7 is degenerate: a reflex corner "
                               "(concave or crossed quadrilateral)";
    struct Case {
        const char* name;
        std::vector<double> xyz;
        bool sound;
    };
    const std::vector<Case> cases = {
        // Unit square with one corner pushed inside past the diagonal of its neighbours.
        {"reflex corner 3", {0, 0, 0, 1, 0, 0, 0.3, 0.3, 0, 0, 1, 0}, false},
        {"reflex corner 1", {0.7, 0.6, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, false},
        {"reflex corner 2, clockwise", {0, 0, 0, 0.6, 0.3, 0, 1, 1, 0, 1, 0, 0}, false},
        {"reflex corner 4, tilted plane", {0, 0, 0, 1, 0, 1, 1, 1, 1, 0.6, 0.55, 0.6}, false},
        // Bow-ties: corners 3 and 4 exchanged (diagonals parallel), and an uneven one.
        {"bow-tie", {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, false},
        {"uneven bow-tie", {0, 0, 0, 2, 0, 0, 0, 1, 0, 1.5, 1.2, 0}, false},
        // Sound: a strongly skewed parallelogram, a trapezoid, a corner just under 180 degrees, a
        // warped (twisted) element, and the unit square numbered clockwise.
        {"skewed parallelogram", {0, 0, 0, 1, 0, 0, 4, 0.5, 0, 3, 0.5, 0}, true},
        {"trapezoid", {0, 0, 0, 3, 0, 0, 2, 0.4, 0, 1, 0.4, 0}, true},
        {"corner just under 180 degrees", {0, 0, 0, 1, 0, 0, 1, 1, 0, 0.5, 0.505, 0}, true},
        {"warped", {0, 0, 0, 1, 0, 0.3, 1, 1, 0, 0, 1, 0.3}, true},
        {"clockwise square", {0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> l = check_quad(c.xyz);
        if (c.sound)
            EXPECT_TRUE(l.empty()) << l.front();
        else
            EXPECT_EQ(l, std::vector<std::string>{reflex});
    }
}

}  // namespace

namespace {

// Every shell's mass takes its four corner thicknesses, so a type-21 property with t1 only
// (t2..t4 blank in a "pshe" entry) is caught, on a triangle and a quadrilateral alike.
TEST(chkshl, EveryCornerThicknessOfTheBlockShellMustBePositive)
{
    const std::vector<double> sq = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const std::string thin = " ** error shell element=       7 is degenerate: a thickness not above 0";
    EXPECT_EQ(check_quad(sq, 21, {0.1, 0.0, 0.0, 0.0}, true), std::vector<std::string>{thin});
    EXPECT_EQ(check_quad(sq, 21, {0.1, 0.1, 0.1, -0.1}), std::vector<std::string>{thin});
    EXPECT_TRUE(check_quad(sq, 21, {0.1, 0.12, 0.1, 0.09}, true).empty());
}

}  // namespace
