// Whole runs through the model set-up: renumbering, internal numbering and model checks.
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

// The set-up finishes, printing its profile, band width and node table, and the run then ends with
// status 1 after the mode count.
TEST(setup_run, RigidChainIsSetUpThenHasNoEquation)
{
    // Every node is a slave of the supported master: the analysis finds no equation to
    // iterate on and ends with 3001 after the set-up.
    RunResult r = run_deck(deck_file("setup_rigid.txt"));
    EXPECT_EQ(r.status, 1) << r.listing;
    const std::vector<std::string> l = text_lines(r.listing);
    EXPECT_TRUE(has_line(l, "  profile ( old )        =            7")) << r.listing;
    EXPECT_TRUE(has_line(l, "  profile ( new )        =            7"));
    EXPECT_TRUE(has_line(l, "  max band width ( new ) =            2"));
    EXPECT_TRUE(has_line(l, "  nwktl=         192"));
    EXPECT_TRUE(has_line(l, "  new node id refference table"));
    // No set-up message, so the 3001 comes from the analysis and not from the renumbering.
    EXPECT_EQ(r.listing.find(" ** error * "), std::string::npos);   // no set-up message
    EXPECT_TRUE(has_line(l, "      number of modes =          2"));
    EXPECT_TRUE(has_line(l, " Error termination ** error code=  3001"));
}

TEST(setup_run, MissingSupportNodeEndsWithTheLookUpCount)
{
    RunResult r = run_deck(deck_file("setup_support_missing.txt"));
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> l = text_lines(r.listing);
    // The message names the routine, and the next line checked gives the node id that was looked
    // up.
    EXPECT_TRUE(has_line(l, " ** error * support node not found(setup0) ")) << r.listing;
    EXPECT_TRUE(has_line(l, " node id=       9"));
    EXPECT_TRUE(has_line(l, " Error termination ** error code=     1"));
    // The run stops in the set-up, before the analysis prints its mode count.
    EXPECT_EQ(r.listing.find("number of modes ="), std::string::npos);
}

TEST(setup_run, ConstraintMasterThatIsASlaveIsAModelError)
{
    RunResult r = run_deck(deck_file("setup_master_slave.txt"));
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> l = text_lines(r.listing);
    // Both node ids appear on the same error line, with the master first and then the slave.
    EXPECT_TRUE(has_line(
        l, "** error  Master node=       2 must not be a slave node  slave node=       4"))
        << r.listing;
    EXPECT_TRUE(has_line(l, " Error termination ** error code=     1"));
}

}  // namespace
