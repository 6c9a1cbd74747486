// mainpg in the test process: floating-point mode and the status after the termination.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/mainpg_run.hpp"

namespace {

// The smallest sound model: one scalar spring of six constants from a fixed node to a
// node of unit masses (weights 9.8, g = 9.8); its run ends normally.
const std::string tiny_model =
    "/node\n         1         2         1            0.0            0.0            0.0       1.0\n"
    "/supp\n         1111111\n"
    "/scal\n         1         0     100.0     200.0     300.0     400.0     500.0     600.0\n"
    "/elem\n         1         0         0         1         1         2\n"
    "/mass\n         2         0         0    123456       9.8\n"
    "/eige\n         1\n";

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
