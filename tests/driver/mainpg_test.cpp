// mainpg in the test process: floating-point mode and the status after the termination.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "support/mainpg_run.hpp"
#include "support/tiny_model.hpp"

namespace {

using vyx::test::tiny_model;

TEST(mainpg, FlushToZeroAndStatusOfTheTermination)
{
    struct Case {
        const char* deck;
        int32_t status;
        const char* last;   // the termination text in the listing
    };
    const std::string sound = "/titl\nok\n" + tiny_model;
    const Case cases[] = {
        {sound.c_str(), 0, " Normal termination "},
        {"/node\n        x1\n", 1, " Error termination ** error code=     1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deck);
        vyx::test::TempDir d;
        unsigned csr = 0;
        EXPECT_EQ(vyx::test::run_mainpg(d, c.deck, csr), c.status);
        EXPECT_EQ(csr & 0x8040u, 0x8040u);   // FTZ (bit 15) and DAZ (bit 6)
        EXPECT_NE(vyx::test::read_file(d.file("m.lst")).find(c.last), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(d.file("m.ind")));
    }
}

}  // namespace

namespace {

// Runs of several models one after another in one process (as the tests and the fuzz targets
// make them) start from the same state as the first: the second pass over the decks gives the
// listings, model files and result files of the first, byte for byte.
TEST(mainpg, RunsInOneProcessStartFromTheSameState)
{
    const char* decks[] = {"fiber_frame_mixed.txt", "spring_beside_scal.txt", "rigid_floor.txt",
                           "fiber_qb_cantilever.txt", "floors_ndeq.txt", "two_shell_plates.txt"};
    std::vector<std::string> first;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t k = 0; k < std::size(decks); ++k) {
            SCOPED_TRACE(std::string(decks[k]) + ", pass " + std::to_string(pass + 1));
            const std::string deck =
                vyx::test::read_file(std::string(VYX_SOURCE_DIR) + "/tests/e2e/decks/" + decks[k]);
            vyx::test::TempDir d;
            unsigned csr = 0;
            EXPECT_EQ(vyx::test::run_mainpg(d, deck, csr), 0);
            std::string files;
            for (const char* f : {"m.lst", "m.ind.in", "m.ind.md"}) files += vyx::test::read_file(d.file(f)) + '\f';
            if (pass == 0) {
                first.push_back(files);
            } else {
                EXPECT_TRUE(files == first[k]);
            }
        }
}

}  // namespace
