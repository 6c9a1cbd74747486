// Key sorts beside isortk: shell_sort_perm, select_sort_r3.
#include <gtest/gtest.h>

#include <vector>

#include "model/ordering.hpp"

using namespace vyx;

TEST(shell_sort_perm, SortsAndCarriesThePermutation)
{
    struct Case { std::vector<int32_t> key; };
    for (const Case& c : {Case{{5, 3, 9, 1, 7}}, Case{{4, 4, 2, 4, 1, 2}}, Case{{1, 2, 3}},
                          Case{{3, 2, 1}}, Case{{8}}, Case{{}}}) {
        SCOPED_TRACE(testing::Message() << "n=" << c.key.size());
        std::vector<int32_t> key = c.key;
        const int32_t n = static_cast<int32_t>(key.size());
        std::vector<int32_t> perm(n + 1, -7);
        int32_t ierr = 99;
        shell_sort_perm(VecI(key.data(), n), VecI(perm.data(), n), n, ierr);
        EXPECT_EQ(ierr, 0);
        for (int32_t i = 1; i < n; ++i) EXPECT_LE(key[i - 1], key[i]);
        // Every sorted key is the original key at its carried position; perm is 1..n.
        std::vector<int32_t> seen(n + 1, 0);
        for (int32_t i = 0; i < n; ++i) {
            EXPECT_EQ(key[i], c.key[perm[i] - 1]);
            ++seen[perm[i]];
        }
        for (int32_t i = 1; i <= n; ++i) EXPECT_EQ(seen[i], 1);
    }
}

TEST(shell_sort_perm, EqualKeysAreExchanged)
{
    // n = 2, gap 1: key(1) >= key(2) exchanges the equal pair, so perm becomes (2, 1).
    int32_t key[2] = {6, 6}, perm[2];
    int32_t ierr = 1;
    shell_sort_perm(VecI(key, 2), VecI(perm, 2), 2, ierr);
    EXPECT_EQ(perm[0], 2);
    EXPECT_EQ(perm[1], 1);
}

TEST(select_sort_r3, SortsKeysWithTheirReals)
{
    int32_t key[4] = {3, 1, 2, 0};
    double r[12] = {30, 31, 32, 10, 11, 12, 20, 21, 22, 0, 1, 2};   // entry k: 10 key + (0,1,2)
    select_sort_r3(VecI(key, 4), MatR(r, 3, 4), 4);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(key[i], i);
        for (int32_t w = 0; w < 3; ++w) EXPECT_EQ(r[3 * i + w], 10.0 * i + w);
    }
}

TEST(select_sort_r3, LastOfEqualSmallestKeysIsTaken)
{
    // Keys (5, 1, 1): position 1 takes entry 3 (the last 1), then (1, 1, 5) -> entries 3, 2, 1;
    // at position 2 the smallest of (1, 5) is entry 2's key already in place.
    int32_t key[3] = {5, 1, 1};
    double r[9] = {1, 1, 1, 2, 2, 2, 3, 3, 3};
    select_sort_r3(VecI(key, 3), MatR(r, 3, 3), 3);
    EXPECT_EQ(key[0], 1);
    EXPECT_EQ(key[1], 1);
    EXPECT_EQ(key[2], 5);
    EXPECT_EQ(r[0], 3.0);
    EXPECT_EQ(r[3], 2.0);
    EXPECT_EQ(r[6], 1.0);
}
