// Support codes: fixity_code, neg_node_supports.
#include <gtest/gtest.h>

#include "model/setup0.hpp"

using namespace vyx;

// Six flags read left to right as decimal digits, the first the most significant: {1,0,1,0,1,0}
// gives 101010, and a flag only in the sixth place gives 1.
TEST(fixity_code, DigitsLeftToRight)
{
    int32_t f1[6] = {1, 0, 1, 0, 1, 0}, f2[6] = {0, 0, 0, 0, 0, 1}, f3[6] = {1, 1, 1, 1, 1, 1};
    EXPECT_EQ(fixity_code(VecI(f1, 6)), 101010);
    EXPECT_EQ(fixity_code(VecI(f2, 6)), 1);
    EXPECT_EQ(fixity_code(VecI(f3, 6)), 111111);
}

TEST(neg_node_supports, AppendsMarkedRecords)
{
    // Records (id, six flags): 5 not marked, -7 -> (7, 110000), -9 -> (9, 1).
    int32_t rec[21] = {5, 1, 1, 1, 1, 1, 1, -7, 1, 1, 0, 0, 0, 0, -9, 0, 0, 0, 0, 0, 1};
    int32_t ispc[8] = {3, 111111, 0, 0, 0, 0, 0, 0};
    int32_t numspc = 1, ierr = 5;
    // Records are 7-word columns and ispc is 2-word columns with room for 4; only records with
    // negative ids are appended, as (id, code), after the existing entry.
    neg_node_supports(MatI(rec, 7, 3), 3, MatI(ispc, 2, 4), numspc, 4, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(numspc, 3);
    EXPECT_EQ(ispc[2], 7);
    EXPECT_EQ(ispc[3], 110000);
    EXPECT_EQ(ispc[4], 9);
    EXPECT_EQ(ispc[5], 1);
    EXPECT_EQ(ispc[6], 0);
}

TEST(neg_node_supports, FullTableStopsWithStatus)
{
    int32_t rec[14] = {-1, 1, 0, 0, 0, 0, 0, -2, 0, 1, 0, 0, 0, 0};
    int32_t ispc[2] = {0, 0};
    int32_t numspc = 0, ierr = 0;
    // There is room for one entry: record -1 fits as (1, 100000), record -2 does not, so ierr
    // becomes -1 and numspc stays 1.
    neg_node_supports(MatI(rec, 7, 2), 2, MatI(ispc, 2, 1), numspc, 1, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(numspc, 1);
    EXPECT_EQ(ispc[0], 1);
    EXPECT_EQ(ispc[1], 100000);
}
