// Input echo of a deck that uses every line-element card (decks/echo_cards.txt): rows of
// each block worked by hand from the listing formats, with external ids whatever the
// internal order the renumbering chose.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "e2e/run_helper.hpp"
#include "io/record_io.hpp"

namespace {

using vyx::e2e::has_line;

TEST(echo, EveryLineElementBlockWithExternalIds)
{
    vyx::e2e::RunResult r = vyx::e2e::run_deck(vyx::e2e::deck_file("echo_cards.txt"));
    const std::vector<std::string> l = vyx::e2e::text_lines(r.listing);
    ASSERT_TRUE(r.has_listing);
    // Line elements: "(i6,i8,tr5,i8,tr1,2i8,tr5,i3.2,1x,g12.4)": no, id, property id, node
    // ids, type (two digits at least), length (2.0 -> F8.3 and four blanks).
    const std::string len2 = "   2.000    ";
    EXPECT_TRUE(has_line(l, "     1       1           10        1       2      10 " + len2));
    EXPECT_TRUE(has_line(l, "     2       2           11        2       3      10 " + len2));
    EXPECT_TRUE(has_line(l, "     3       3           20        3       4      01 " + len2));
    EXPECT_TRUE(has_line(l, "     4       4           21        4       5      02 " + len2));
    EXPECT_TRUE(has_line(l, "     5       5           30        5       6      11 " + len2));
    EXPECT_TRUE(has_line(l, "     6       6           40        2       8      99    3.000    "));
    // Nodes in input order: internal number, id, x, y, z; the internal numbers are a
    // permutation of 1..8.
    const double x[9] = {0, 0, 2, 4, 6, 8, 10, 0, 2}, y[9] = {0, 0, 0, 0, 0, 0, 0, 3, 3};
    std::set<int32_t> seen;
    for (int32_t id = 1; id <= 8; ++id) {
        const std::string tail = vyx::format_one("(i8,tr2,3f10.3)", id, x[id], y[id], 0.0);
        bool found = false;
        for (const std::string& s : l)
            if (s.size() == 45 && s.substr(5) == tail) {
                int32_t k = 0;
                ASSERT_EQ(vyx::read_str(s, "(i5)", k), 0);
                seen.insert(k);
                found = true;
            }
        EXPECT_TRUE(found) << id;
    }
    EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(has_line(l, "         1    111111"));
    // Material 5, linear elastic: G = E / (2 (1 + 0.3)) = 7.692e7.
    EXPECT_TRUE(has_line(l, "      material no.       5"));
    EXPECT_TRUE(has_line(l, "       shear modulus G   0.7692E+08       specific gravity   78.500    "));
    EXPECT_TRUE(has_line(l, "       thermal expansion  0.1200E-04        Young modulus E   0.2000E+09"));
    // Elastic beams (prop and gpro): id, AX, IY, IZ, AJ in 1pe11.4.
    EXPECT_TRUE(has_line(l, "        10     1.0000E-02   2.5000E-04   1.2500E-04   3.0000E-04"));
    EXPECT_TRUE(has_line(l, "        11     2.0000E-02   4.0000E-04   2.0000E-04   5.0000E-04"));
    // Scalar spring and damper: id and eight constants in g11.4, then the kind and vector.
    const std::string z = "  0.000    ";
    EXPECT_TRUE(has_line(l, "        20  100.0      200.0      300.0    " + z + z + z + z + z));
    EXPECT_TRUE(has_line(l, "     spri v-vector =   0.000       0.000       1.000    "));
    EXPECT_TRUE(has_line(l, "        21  5.000    " + z + z + z + z + z + z + z));
    EXPECT_TRUE(has_line(l, "     visc v-vector =   0.000       0.000       1.000    "));
    // Truss: id, AX, material ids (5 and 0), AKY and AKZ (1.0 when not given).
    EXPECT_TRUE(has_line(l, "        30     3.0000E-03       5         0   1.0000E+00   1.0000E+00"));
    // MPC 4 -> 6, code 1, row 1 of the block holds 0.5 in column 2.
    EXPECT_TRUE(has_line(l, "            4            6          1"));
    EXPECT_TRUE(has_line(l, "=>  0.0000E+00  5.0000E-01  0.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00"));
    // Node equalisation 3 -> 7, code 3; rigid link 40 with master node 2.
    EXPECT_TRUE(has_line(l, "            3            7          3"));
    EXPECT_TRUE(has_line(l, "           40         2"));
    // Concentrated mass and the analysis lines.
    EXPECT_TRUE(has_line(l, "         6          123       9.8100    "));
    EXPECT_TRUE(has_line(l, "      nroot=    2      kanal =    0"));
    EXPECT_TRUE(has_line(l, "      number of modes =          2"));
    // The model file holds the packed sets flags.
    std::vector<std::string> m = vyx::e2e::text_lines(vyx::test::read_file(r.file("frame.ind.in")));
    ASSERT_GE(m.size(), 3u);
    EXPECT_EQ(m[2].substr(72), "  101001");
}

}  // namespace
