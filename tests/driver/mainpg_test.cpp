// mainpg in the test process: floating-point mode and the status after the termination.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
