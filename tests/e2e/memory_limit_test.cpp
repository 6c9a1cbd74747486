// Whole runs under a limited address space: storage the system refuses outside the work areas
// (the eigen solution's buffers, the heap of any step) ends the run with a message and an
// error termination, or a stop with a message; never a crash, and "for50" never remains.
#include <gtest/gtest.h>
#include <sched.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "e2e/run_helper.hpp"

namespace {

using vyx::e2e::run_deck;
using vyx::e2e::RunOptions;
using vyx::e2e::RunResult;

// A 3-D frame of nx x ny columns and nz storeys (fixed bases, columns and beams of two
// sections, self-weight masses) with nroot modes: 6 nx ny nz equations.
std::string frame_deck(int nx, int ny, int nz, int nroot)
{
    auto id = [&](int ix, int iy, int k) { return 1 + ix + nx * iy + nx * ny * k; };
    std::string d = "/titl\nframe under a limited address space\n/grav\n       9.8\n/node\n";
    char line[160];
    for (int k = 0; k <= nz; ++k)
        for (int iy = 0; iy < ny; ++iy) {
            std::snprintf(line, sizeof line, "%10d%10d%10d%15.1f%15.1f%15.1f%10.1f%10.1f%10.1f\n", id(0, iy, k),
                          id(nx - 1, iy, k), 1, 0.0, 4.0 * iy, 3.5 * k, 5.0, 0.0, 0.0);
            d += line;
        }
    std::snprintf(line, sizeof line, "/supp\n%10d111111%10d%10d\n", 1, id(nx - 1, ny - 1, 0), 1);
    d += line;
    d += "/mate\n         1        -1       0.3      77.0    1.2e-5    2.05e8\n/prop\n"
         "         1         1   1.19e-2   2.04e-4   6.75e-5    1.0e-6                   1\n"
         "       1.0       0.0       0.0         0      0.02       2.0\n"
         "         2         1   6.67e-3   2.35e-4   1.35e-5    3.0e-7                   1\n"
         "       0.0       0.0       1.0         0      0.02       2.0\n/elem\n";
    for (int k = 1; k <= nz; ++k) {
        const int f = id(0, 0, k);
        std::snprintf(line, sizeof line, "%10d%10d%10d%10d%10d%10d\n", f, id(nx - 1, ny - 1, k), 1, 1, f - nx * ny, f);
        d += line;
        for (int iy = 0; iy < ny; ++iy) {
            const int g = id(0, iy, k);
            std::snprintf(line, sizeof line, "%10d%10d%10d%10d%10d%10d\n", 100000 + g, 100000 + g + nx - 2, 1, 2, g, g + 1);
            d += line;
        }
        std::snprintf(line, sizeof line, "%10d%10d%10d%10d%10d%10d\n", 200000 + f, 200000 + id(nx - 1, ny - 2, k), 1, 2, f,
                      f + nx);
        d += line;
    }
    std::snprintf(line, sizeof line, "/eige\n%10d         0\n", nroot);
    return d + line;
}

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
    const std::string deck = frame_deck(10, 10, 10, 30);   // 6000 equations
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
