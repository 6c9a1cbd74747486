// cardtb, kcard: the keyword table and the card codes.
#include <gtest/gtest.h>

#include <string>

#include "input/cards.hpp"

namespace {

TEST(kcard, FirstMatchOfColumnsTwoToFive)
{
    // Columns 2 to 5 of a keyword line, as the counting pass takes them.
    struct Case {
        std::string line;
        int32_t code;
    };
    const Case cases[] = {
        {"/titl", 1},  {"/node", 2},  {"/nodes", 2},  // columns 6 on carry no meaning
        {"/NODE", 44}, {"/gap ", 9},  {"/gap", 9},    // a short line is blank-padded
        {"/gapx", 44}, {"/idum", 32}, {"/mpc ", 27},  {"/mass", 36},
        {"/damp", 37}, {"/init", 41}, {"/eige", 42},  {"/ckpo", 12},
        {"/rest", 13}, {"/take", 33}, {"/xxxx", 44},  {"/    ", 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string l = c.line;
        l.resize(160, ' ');
        EXPECT_EQ(vyx::kcard(l.substr(1, 4)), c.code);
    }
}

TEST(cardtb, FortyThreeEntriesWithSevenIdum)
{
    int32_t nidum = 0;
    for (int32_t k = 1; k <= 43; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(vyx::cardtb(k).size(), 4u);
        if (vyx::cardtb(k) == "idum") {
            ++nidum;
            EXPECT_EQ(vyx::kcard("idum"), 32);   // codes 34, 35, 38, 39, 40, 43 never match
        } else {
            EXPECT_EQ(vyx::kcard(vyx::cardtb(k)), k);
        }
    }
    EXPECT_EQ(nidum, 7);
    EXPECT_EQ(vyx::cardtb(44), "");
}

}  // namespace
