// ldchk: creep and shrinkage loads combined with other kinds of load, record by record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/card_fixture.hpp"
#include "input/load_case_checks.hpp"

namespace {

// Fixture supplying the deck and listing units that ldchk writes to.
class ldchk_test : public vyx::test::CardTest {};

TEST_F(ldchk_test, CombinationsGiveOneMessagePerRecord)
{
    // 21 words per record, so that word 21, beyond the checked words, can be set.
    constexpr int32_t nwld = 21;
    struct Case { const char* name; std::vector<int32_t> words; const char* msg; };
    const char* creep = "  must not load creep with other kinds of load\n";
    const char* shrink = " must not load shrinkage with other kinds of load\n";
    // In these cases word 17 stands for creep and word 20 for shrinkage. A record gets at most one
    // message, and the creep message wins when both are set.
    const std::vector<Case> cases = {
        {"creep alone", {17}, ""},
        {"creep and word 2", {17, 2}, creep},
        {"creep and shrinkage", {17, 20}, creep},
        {"creep, words 8 and 20: one message", {17, 8, 20}, creep},
        {"shrinkage alone", {20}, ""},
        {"shrinkage and word 14", {20, 14}, shrink},
        {"shrinkage and word 11", {20, 11}, shrink},
        {"creep and word 5 (not a load kind checked)", {17, 5}, ""},
        {"word 2 without creep or shrinkage", {2, 8}, ""},
        {"creep and word 21 (outside the checked words)", {17, 21}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deck({});
        std::vector<int32_t> ild(nwld, 0);
        // Words are numbered from 1.
        for (int32_t w : c.words) ild[w - 1] = 1;
        // nerr starts at 3 to show that ldchk adds one per message to the running count.
        int32_t nerr = 3;
        vyx::ldchk(vyx::VecI(ild.data(), nwld), nwld, 1, nerr);
        EXPECT_EQ(listing(), c.msg);
        EXPECT_EQ(nerr, std::string(c.msg).empty() ? 3 : 4);
    }
}

TEST_F(ldchk_test, NegativeWordsAreNoLoadAndRecordsAreCheckedInOrder)
{
    constexpr int32_t nwld = 20;
    // Three records of 20 words each; word w of record r sits at (r - 1) * nwld + w - 1.
    std::vector<int32_t> ild(3 * nwld, 0);
    ild[0 * nwld + 16] = 1;    // record 1: creep with word 2 = -1: no load
    ild[0 * nwld + 1] = -1;
    // Any positive value counts as a load, here 2 and 5.
    ild[1 * nwld + 19] = 2;    // record 2: shrinkage with word 8
    ild[1 * nwld + 7] = 5;
    ild[2 * nwld + 16] = 1;    // record 3: creep with word 11
    ild[2 * nwld + 10] = 1;
    deck({});
    int32_t nerr = 0;
    vyx::ldchk(vyx::VecI(ild.data(), 3 * nwld), nwld, 3, nerr);
    // Record 1 gives nothing because -1 is not a load; records 2 and 3 give their messages in
    // record order.
    EXPECT_EQ(nerr, 2);
    EXPECT_EQ(listing(), " must not load shrinkage with other kinds of load\n"
                         "  must not load creep with other kinds of load\n");
    nerr = 0;
    // An empty vector with zero records writes nothing and counts nothing.
    vyx::ldchk(vyx::VecI(), nwld, 0, nerr);   // no records
    EXPECT_EQ(nerr, 0);
}

}  // namespace
