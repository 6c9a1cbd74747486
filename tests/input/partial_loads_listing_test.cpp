// prpld: partial element loads sorted by element (selection of the smallest) and listed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/card_fixture.hpp"
#include "input/partial_loads_listing.hpp"

namespace {

class prpld_test : public vyx::test::CardTest {};

const std::string heading = "\n"
                            "   pload(lsetsrt)  \n"
                            "\n"
                            "      " " element" "      " "direction " "          " "a          b  "
                            "     pa       pb\n";

TEST_F(prpld_test, SortsByElementAndListsRows)
{
    // Loads of elements 30, 10, 20, 10 with directions 1, 2, 3, 4. Selection of the
    // smallest: i = 1 takes the first 10 (load 2), i = 2 the second 10 (load 4, swapped
    // with load 1), i = 3 keeps 20: order loads 2, 4, 3, 1.
    std::vector<int32_t> ipld = {30, 1, 10, 2, 20, 3, 10, 4};
    std::vector<double> rpld = {1.0, 2.0, 3.0, 4.0,            // load 1
                                0.5, 1.5, -2.25, 12345.0,      // load 2
                                0.0, 0.25, 100.0, -0.001,      // load 3
                                7.0, 8.0, 9.0, 10.0};          // load 4
    deck({});
    vyx::prpld(vyx::VecI(ipld.data(), 8), vyx::VecR(rpld.data(), 16), 4);
    EXPECT_EQ(ipld, (std::vector<int32_t>{10, 2, 10, 4, 20, 3, 30, 1}));
    EXPECT_EQ(rpld, (std::vector<double>{0.5, 1.5, -2.25, 12345.0, 7.0, 8.0, 9.0, 10.0, 0.0, 0.25, 100.0, -0.001,
                                         1.0, 2.0, 3.0, 4.0}));
    const std::string gap = "          ";   // tr10
    EXPECT_EQ(listing(), heading +
                             "    1    10         2" + gap + " 5.0000D-01 1.5000D+00-2.2500D+00 1.2345D+04\n" +
                             "    2    10         4" + gap + " 7.0000D+00 8.0000D+00 9.0000D+00 1.0000D+01\n" +
                             "    3    20         3" + gap + " 0.0000D+00 2.5000D-01 1.0000D+02-1.0000D-03\n" +
                             "    4    30         1" + gap + " 1.0000D+00 2.0000D+00 3.0000D+00 4.0000D+00\n");
}

TEST_F(prpld_test, EdgeCounts)
{
    // No load: the heading alone. One load: listed as it is.
    deck({});
    vyx::prpld(vyx::VecI(), vyx::VecR(), 0);
    EXPECT_EQ(listing(), heading);
    std::vector<int32_t> ipld = {-5, 6};
    std::vector<double> rpld = {1.0, 2.0, 3.0, 4.0};
    deck({});
    vyx::prpld(vyx::VecI(ipld.data(), 2), vyx::VecR(rpld.data(), 4), 1);
    EXPECT_EQ(listing(), heading + "    1    -5         6          " +
                             " 1.0000D+00 2.0000D+00 3.0000D+00 4.0000D+00\n");
}

}  // namespace
