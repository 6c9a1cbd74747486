// Whole runs under a limited address space: storage the system refuses outside the work areas
// (the eigen solution's buffers, the heap of any step) ends the run with a message and an
// error termination, or a stop with a message; never a crash, and "for50" never remains.
#include <gtest/gtest.h>
#include <sched.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "e2e/run_helper.hpp"
#include "support/frame_deck.hpp"

namespace {

using vyx::e2e::run_deck;
using vyx::e2e::RunOptions;
using vyx::e2e::RunResult;

// The first CPU this process may run on: the runs take one, so that no solver thread (with
// its stack and its heap arena) moves the point where storage runs out.
int first_cpu()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &set)) return c;
    return 0;
}

bool has(const std::string& text, const std::string& s) { return text.find(s) != std::string::npos; }

// The limit rises in steps of 1 MB from below the two work areas (1,620,000,012 bytes) until
// the run ends normally. Each run ends in one of three ways: the areas cannot be reserved
// (a stop before the run), storage refused during the run (error termination, code -1, or a
// stop with a message on the screen), or the normal termination; in none does "for50"
// remain. Some runs must meet the refusal inside the run and end with the error termination.
TEST(memory_limit, RefusedStorageEndsTheRunCleanly)
{
    const std::string deck = vyx::test::frame_deck(10, 10, 10, 30, "frame under a limited address space");   // 6000 equations
    const std::string cpu = std::to_string(first_cpu());
    int error_terminations = 0;
    bool normal = false;
    for (long kb = 1580000; kb < 1580000 + 400 * 1024 && !normal; kb += 1024) {
        RunOptions opt;
        opt.exe = VYX4M_PLAIN_EXE;
        opt.before_run = "ulimit -v " + std::to_string(kb) + " && exec taskset -c " + cpu + " ";
        const RunResult r = run_deck(deck, opt);
        SCOPED_TRACE("limit " + std::to_string(kb) + " KB, status " + std::to_string(r.status) + ", screen:\n" +
                     r.screen);
        EXPECT_FALSE(std::filesystem::exists(r.file("for50")));
        switch (r.status) {
        case 0:
            EXPECT_TRUE(has(r.listing, " Normal termination "));
            normal = true;
            break;
        case 1:
            EXPECT_TRUE(has(r.listing, "** error 01 ** insufficient memory"));
            EXPECT_TRUE(has(r.listing, " Error termination ** error code=    -1"));
            EXPECT_TRUE(has(r.screen, " Error termination ** error code=    -1"));
            ++error_terminations;
            break;
        case 2:
            // Before the run (the areas) or a stop of the run: either way a message.
            EXPECT_FALSE(r.screen.empty());
            break;
        default:
            ADD_FAILURE() << "the run ended with status " << r.status;
        }
    }
    EXPECT_TRUE(normal);
    EXPECT_GT(error_terminations, 0);
}

}  // namespace
