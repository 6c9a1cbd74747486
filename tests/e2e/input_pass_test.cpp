// Whole runs through the input pass: a sound deck and a deck with three faults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/run_helper.hpp"

namespace {

using vyx::e2e::deck_file;
using vyx::e2e::has_line;
using vyx::e2e::run_deck;
using vyx::e2e::RunResult;
using vyx::e2e::text_lines;

TEST(input_pass, SoundDeckReadsEveryCardAndEndsNormally)
{
    // The deck names properties that no card defines: the run goes on to the model set-up,
    // whose look-ups end it; the input pass itself counts no error.
    RunResult r = run_deck(deck_file("input_sound.txt"));
    const std::vector<std::string> l = text_lines(r.listing);
    for (const char* k : {"/titl", "/node", "/supp", "/elem", "/cqli", "/ndeq", "/mpc ", "/mass",
                          "/damp", "/eige"})
        EXPECT_TRUE(has_line(l, std::string(" ") + k)) << k;
    EXPECT_EQ(r.listing.find("input error count="), std::string::npos) << r.listing;
    EXPECT_NE(r.listing.find("property id(           1)not found"), std::string::npos) << r.listing;
}

TEST(input_pass, FaultyDeckEndsWithItsErrorCount)
{
    RunResult r = run_deck(deck_file("input_faults.txt"));
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> l = text_lines(r.listing);
    EXPECT_TRUE(has_line(l, " double defined node_id=       2")) << r.listing;
    EXPECT_TRUE(has_line(l, " not found node-id connected to element=           7"));
    EXPECT_TRUE(has_line(l, "  right node-id=           9"));
    EXPECT_TRUE(has_line(l, "** error=>  f1 and f2(hz)=      2.00      2.00 are almost equal"));
    EXPECT_TRUE(has_line(l, " input error count=           3"));
    EXPECT_TRUE(has_line(l, " Error termination ** error code=     3"));
    EXPECT_NE(r.screen.find(" Error termination ** error code=     3"), std::string::npos);
    // The run stops after the input pass: no modes line.
    EXPECT_EQ(r.listing.find("number of modes ="), std::string::npos);
}

}  // namespace
