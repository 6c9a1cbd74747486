// mainpg in the test process: floating-point mode and the status after the termination.
#include <gtest/gtest.h>

#include <unistd.h>
#include <xmmintrin.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "common/commons.hpp"
#include "driver/mainpg.hpp"
#include "io/deck_key.hpp"
#include "io/record_io.hpp"
#include "support/test_util.hpp"

namespace {

// Run mainpg in folder d on a plain deck (key number 0); restores the folder and MXCSR.
int32_t run_in(const vyx::test::TempDir& d, const std::string& plain, unsigned& csr)
{
    std::string stored;
    size_t p = 0;
    while (p < plain.size()) {
        size_t e = plain.find('\n', p);
        unsigned char rec[160];
        std::memset(rec, ' ', 160);
        std::memcpy(rec, plain.data() + p, e - p);
        vyx::scramble_record(rec, vyx::deck_key(0));
        stored.append(reinterpret_cast<char*>(rec), 160);
        p = e + 1;
    }
    vyx::test::write_file(d.file("m.bin"), stored);
    vyx::test::write_file(d.file("m.dat"), "$      0\r\n");
    vyx::test::write_file(d.file("run.dat"), "m.dat\r\nm.bin\r\nm.lst\r\n");
    const auto here = std::filesystem::current_path();
    const unsigned saved = _mm_getcsr();
    std::filesystem::current_path(d.path());
    vyx::reset_commons();
    const int32_t status = vyx::mainpg();
    csr = _mm_getcsr();
    vyx::close_all_units();
    _mm_setcsr(saved);
    std::filesystem::current_path(here);
    return status;
}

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
        EXPECT_EQ(run_in(d, c.deck, csr), c.status);
        EXPECT_EQ(csr & 0x8040u, 0x8040u);   // FTZ (bit 15) and DAZ (bit 6)
        EXPECT_NE(vyx::test::read_file(d.file("m.lst")).find(c.last), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(d.file("m.ind")));
    }
}

}  // namespace
