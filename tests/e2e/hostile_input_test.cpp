// Whole runs on hostile input: generated ids beyond the integer range, spring direction
// codes outside 1 to 6, outputs named like inputs, non-finite numbers, a zero gravity.
// Each ends with its message and a non-zero status, the input files unchanged.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "e2e/run_helper.hpp"

namespace {

using vyx::e2e::deck_file;
using vyx::e2e::has_line;
using vyx::e2e::run_deck;
using vyx::e2e::RunOptions;
using vyx::e2e::RunResult;
using vyx::e2e::text_lines;

// deck with its first line equal to from replaced by the lines to.
std::string with_line(std::string deck, const std::string& from, const std::string& to)
{
    const size_t p = deck.find(from + "\n");
    if (p == std::string::npos) throw std::runtime_error("no line " + from);
    return deck.replace(p, from.size(), to);
}

// True when a line of the text starts with prefix.
bool has_line_starting(const std::string& text, const std::string& prefix)
{
    for (const std::string& l : text_lines(text))
        if (l.rfind(prefix, 0) == 0) return true;
    return false;
}

const std::string scal_line = "         1         0    1000.0    2000.0    3000.0       0.0       0.0       0.0";
const std::string elem_line = "         1         2         1         1         1         2";

}  // namespace

TEST(hostile_input, CardFaultsAreCountedErrors)
{
    // Cases on the spring chain of chain_3dir.txt (springs kx, ky, kz; damp at 1 and 10 Hz).
    const std::string base = deck_file("chain_3dir.txt");
    struct Case {
        const char* what;
        std::string from, to;   // the line replaced
        std::string message;    // start of the listing line expected
    };
    const std::vector<Case> cases = {
        {"element nodes generated past 2147483647", elem_line,
         "         1         2         1         12147483647         2",
         " ** error => elem card first=         1 step=         1 generates an id beyond the integer range"},
        {"element nodes generated below -2147483648", elem_line,
         "2000000000         2-999999999         1-999999999         2",
         " ** error => elem card first=2000000000 step=-999999999 generates an id beyond the integer range"},
        {"equalised slave nodes past 2147483647", "/eige",
         "/ndeq\n         2         3         12147483647       123\n/eige",
         " ** error => ndeq card first=         2 step=         1 generates an id beyond the integer range"},
        {"dans direction 0", "/scal\n" + scal_line,
         "/dans\n         1         0       1.0    1000.0       2.0    1500.0       0.0       0.0",
         " ** error spring property id=         1 type=   8 dof=         0 outside 1 to 6"},
        {"oons direction 7", "/scal\n" + scal_line,
         "/oons\n         1         7       1.0    1000.0       2.0    1500.0       3.0    1800.0",
         " ** error spring property id=         1 type=   9 dof=         7 outside 1 to 6"},
        {"nspr direction -1", "/scal\n" + scal_line,
         "/nspr\n         1        -1    1000.0       0.5       0.1         2\n"
         "       0.0       1.0       0.0       1.0       1.0       0.0",
         " ** error spring property id=         1 type=   3 dof=        -1 outside 1 to 6"},
        {"damp frequency 1e308", "      0.05       1.0      0.05      10.0",
         "      0.05    1e+308      0.05      10.0",
         "** error=>  damp card h1, f1, h2, f2="},
        {"grav 0", "/eige", "/grav\n       0.0\n/eige",
         " ** error => grav card gravity acceleration="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = run_deck(with_line(base, c.from, c.to));
        EXPECT_EQ(r.status, 1) << r.screen;
        EXPECT_TRUE(has_line_starting(r.listing, c.message)) << r.listing;
        EXPECT_TRUE(has_line_starting(r.listing, " input error count=")) << r.listing;
        EXPECT_TRUE(has_line_starting(r.listing, " Error termination ** error code="));
        EXPECT_EQ(r.screen.find("runtime error"), std::string::npos) << r.screen;
    }
}

TEST(hostile_input, NonFiniteTermsEndTheAnalysis)
{
    struct Case {
        const char* what;
        std::string deck;
        std::string message;   // the listing line naming what is not finite
    };
    const std::string chain = deck_file("chain_3dir.txt");
    const std::string truss = deck_file("truss_chain8.txt");
    const std::vector<Case> cases = {
        // Two springs of 1e308 meet at node 2: its diagonal overflows to infinity.
        {"spring constant 1e308",
         with_line(chain, scal_line,
                   "         1         0    1e+308    2000.0    3000.0       0.0       0.0       0.0"),
         " ** error => a term of the stiffness matrix in the column of equation"},
        // The element's own stiffness-proportional coefficient 1e308 times K overflows.
        {"element damping ratio 1e308",
         with_line(truss, "       0.0       0.0       1.0         2     0.004       0.0",
                   "       0.0       0.0       1.0         2    1e+308       0.0"),
         " ** error => a term of the damping matrix in the column of equation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = run_deck(c.deck);
        EXPECT_EQ(r.status, 1) << r.screen;
        EXPECT_TRUE(has_line_starting(r.listing, c.message)) << r.listing;
        EXPECT_TRUE(has_line(text_lines(r.listing), " Error termination ** error code=  3004"));
        EXPECT_NE(r.screen.find(c.message), std::string::npos) << r.screen;
        EXPECT_FALSE(std::filesystem::exists(r.file("frame.ind.md")));
        EXPECT_FALSE(std::filesystem::exists(r.file("for50")));
    }
}

TEST(hostile_input, OutputsNeverReplaceInputsOrEachOther)
{
    const std::string deck = deck_file("chain_3dir.txt");
    struct Case {
        const char* what;
        RunOptions opt;
        std::string named;   // the written file the report names
    };
    std::vector<Case> cases;
    auto add = [&cases](const char* what, const std::string& stored, const std::string& listing,
                        const std::string& named) {
        Case c{what, RunOptions(), named};
        c.opt.stored_name = stored;
        c.opt.listing_name = listing;
        cases.push_back(c);
    };
    add("listing over the model data file", "frame.bin", "frame.dat", "frame.dat");
    add("listing over the stored deck", "frame.bin", "frame.bin", "frame.bin");
    add("listing over run.dat", "frame.bin", "run.dat", "run.dat");
    add("listing over the stored deck by another name", "frame.bin", "./frame.bin", "./frame.bin");
    add("stored deck named like the model file", "frame.ind.in", "frame.lst", "frame.ind.in");
    add("stored deck named like the result file", "frame.ind.md", "frame.lst", "frame.ind.md");
    add("listing over the plain deck", "frame.bin", "frame.ind", "frame.ind");
    add("listing named like the model file", "frame.bin", "frame.ind.in", "frame.ind.in");
    add("listing named like the stiffness scratch file", "frame.bin", "for50", "for50");
    {
        Case c{"listing through a symbolic link to the model data file", RunOptions(), "link.lst"};
        c.opt.listing_name = "link.lst";
        c.opt.symlinks = {{"link.lst", "frame.dat"}};
        cases.push_back(c);
    }
    {
        Case c{"listing through a dangling link to the model file", RunOptions(), "frame.ind.in"};
        c.opt.listing_name = "link.lst";
        c.opt.symlinks = {{"link.lst", "frame.ind.in"}};
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = run_deck(deck, c.opt);
        EXPECT_EQ(r.status, 2) << r.screen;
        EXPECT_NE(r.screen.find("** File I-O error==> maybe File not found! error no=    17\nfname=" +
                                c.named + " "),
                  std::string::npos)
            << r.screen;
        // Nothing written: no plain deck, the inputs as they were.
        EXPECT_FALSE(std::filesystem::exists(r.file("frame.ind")));
        EXPECT_EQ(vyx::test::read_file(r.file("frame.dat")), "$      0 model data\r\n");
        EXPECT_EQ(vyx::test::read_file(r.file("run.dat")),
                  "frame.dat\r\n" + c.opt.stored_name + "\r\n" + c.opt.listing_name + "\r\n");
        EXPECT_EQ(std::filesystem::file_size(r.file(c.opt.stored_name)) % 160, 0u);
    }
}

TEST(hostile_input, CheckPointFileNamedLikeAnOutput)
{
    // The "init" card names the model file: the run stops before writing it.
    const std::string deck = with_line(deck_file("chain_3dir.txt"), "/eige",
                                       "/init\n          frame.ind.in\n/eige");
    const RunResult r = run_deck(deck);
    EXPECT_EQ(r.status, 2) << r.screen;
    EXPECT_NE(r.screen.find("error no=    17\nfname=frame.ind.in"), std::string::npos) << r.screen;
    EXPECT_FALSE(std::filesystem::exists(r.file("frame.ind.in")));
}
