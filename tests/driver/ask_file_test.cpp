// askfil, askopn: console questions for an existing file, read from a string stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "driver/ask_file.hpp"
#include "io/record_io.hpp"
#include "support/test_util.hpp"

using namespace vyx;

namespace {

struct Asked {
    int32_t status = -1;
    std::string name;
    std::string screen;
};

// askfil (u = 0) or askopn (unit u) with the console lines given and a name field of
// field characters (0: no limit).
Asked ask(int32_t u, const std::string& console_text, int32_t field)
{
    std::istringstream console(console_text);
    Asked r;
    r.name = std::string(field, ' ');
    testing::internal::CaptureStdout();
    if (u == 0)
        askfil("model file ", r.name, 80, r.status, console);
    else
        askopn(u, "model file ", r.name, 80, r.status, console);
    r.screen = testing::internal::GetCapturedStdout();
    return r;
}

}  // namespace

TEST(askfil, NamesTriedUntilOneExistsOrFourMiss)
{
    test::TempDir d;
    const std::string have = d.file("have.dat");
    test::write_file(have, "x\r\n");
    const std::string miss = d.file("miss.dat");
    const std::string again = "  file " + miss + " not found re_enter \n";
    struct Case { int32_t misses; int32_t status; };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{3, 0}, Case{4, 1}}) {
        SCOPED_TRACE(testing::Message() << "misses=" << c.misses);
        std::string in;
        for (int32_t k = 0; k < c.misses; ++k) in += miss + "\n";
        in += have + "\r\n";   // a fifth line is never read
        const Asked r = ask(0, in, 0);
        EXPECT_EQ(r.status, c.status);
        std::string want = "model file (less than  80 characters)\n";
        for (int32_t k = 0; k < std::min(c.misses, 3); ++k) want += again;
        EXPECT_EQ(r.screen, want);
        EXPECT_EQ(r.name, c.status == 0 ? have : miss);
    }
}

TEST(askfil, EndOfConsoleInputIsAMiss)
{
    const Asked r = ask(0, "", 0);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.screen, "model file (less than  80 characters)\n");
}

TEST(askopn, OpensTheFileFoundOnTheUnit)
{
    test::TempDir d;
    const std::string have = d.file("h.dat");
    test::write_file(have, "first line\r\n");
    // A name field of 20 characters: the names are read relative to the folder.
    const std::string cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(d.path());
    const Asked r = ask(4, "none.dat\nh.dat\n", 20);
    std::filesystem::current_path(cwd);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.name, "h.dat" + std::string(15, ' '));
    EXPECT_EQ(r.screen, "model file (less than 80 characters)\n  file none.dat not found re_enter \n");
    ASSERT_TRUE(unit_is_open(4));
    std::string line;
    EXPECT_TRUE(read_fmt(4, "(a)", line));
    EXPECT_EQ(line, "first line");
    close_unit(4);
    const Asked n = ask(4, "a\nb\nc\nd\n", 20);
    EXPECT_EQ(n.status, 1);
    EXPECT_FALSE(unit_is_open(4));
}
