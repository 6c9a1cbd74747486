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
    // Searching for the text with its newline matches only a line that ends with it, so a longer
    // line that merely contains from is skipped; only from.size() characters are replaced, so the
    // newline stays and to may carry its own, e.g. "/eige" with "/grav\n       0.0\n/eige" inserts
    // a whole card before /eige.
    const size_t p = deck.find(from + "\n");
    // A missing line throws rather than returning the deck unchanged, so a case whose anchor is
    // absent fails instead of running an unedited deck and passing on its messages.
    if (p == std::string::npos) throw std::runtime_error("no line " + from);
    // The deck is taken by value, so the edit lands in the copy and the caller's base deck serves
    // every case unchanged.
    return deck.replace(p, from.size(), to);
}

// True when a line of the text starts with prefix.
bool has_line_starting(const std::string& text, const std::string& prefix)
{
    // rfind with position 0 can only match at the start, so this is a prefix test per line; the
    // expected messages are line starts because their tails carry run-dependent values.
    for (const std::string& l : text_lines(text))
        if (l.rfind(prefix, 0) == 0) return true;
    return false;
}

// The spring property line of chain_3dir.txt; it anchors edits of its values, and with "/scal\n"
// in front it anchors replacing the whole card by a card of another keyword.
const std::string scal_line = "         1         0    1000.0    2000.0    3000.0       0.0       0.0       0.0";
// The element card line of chain_3dir.txt; cases overwrite its fixed 10-column fields, so a value
// such as 2147483647 fills its whole field and abuts its neighbour.
const std::string elem_line = "         1         2         1         1         1         2";

}  // namespace

// Each case alters one line of the same base deck; the run must end with status 1, its own
// message, the input error count and the error termination line, and no "runtime error" on the
// screen.
TEST(hostile_input, CardFaultsAreCountedErrors)
{
    // Cases on the spring chain of chain_3dir.txt (springs kx, ky, kz; damp at 1 and 10 Hz).
    const std::string base = deck_file("chain_3dir.txt");
    struct Case {
        const char* what;
        std::string from, to;   // the line replaced
        std::string message;    // start of the listing line expected
    };
    // The id cases push generation past either end of the 32-bit range, e.g. first=2000000000 with
    // step=-999999999 going downwards; the spring cases put direction codes 0, 7 and -1 on three
    // spring keywords.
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
    // Cases run one by one, each from a fresh copy of base, so no edit leaks into the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = run_deck(with_line(base, c.from, c.to));
        EXPECT_EQ(r.status, 1) << r.screen;
        EXPECT_TRUE(has_line_starting(r.listing, c.message)) << r.listing;
        // The count line shows the card errors are gathered and counted before the run ends.
        EXPECT_TRUE(has_line_starting(r.listing, " input error count=")) << r.listing;
        EXPECT_TRUE(has_line_starting(r.listing, " Error termination ** error code="));
        // A sanitizer report on the screen would mean the bad value reached arithmetic or indexing
        // before the card check stopped it.
        EXPECT_EQ(r.screen.find("runtime error"), std::string::npos) << r.screen;
    }
}

// Three nodes 1, 2, 3 a unit apart along x (or z), node 1 fixed, material 1, around the
// cards of one case.
std::string three_nodes(const std::string& cards, bool along_z = false)
{
    // The increment fields that step the generated nodes 1, 2, 3 one unit apart: a single x step,
    // or three fields putting the step on z.
    const std::string inc = along_z ? "       0.0       0.0       1.0" : "       1.0";
    // Node 1 is supported on its supp line and material 1 is defined, so each case only adds its
    // own property and element cards before the eigenvalue card.
    return "/titl\nthree nodes\n/node\n"
           "         1         3         1            0.0            0.0            0.0" + inc + "\n"
           "/supp\n         1111111\n/mate\n"
           "         1        -1    7.9e+7      77.0       0.0    2.05e8\n" +
           cards + "/eige\n         2         0\n";
}

// Each deck breaks the card order or a range: a keyword with no data line, a keyword given twice,
// section material ids outside 0 to 999999, line elements on shell properties, and oversized point
// counts on pshe.
TEST(hostile_input, DecksThatEndedWronglyAreCountedErrors)
{
    const std::string chain = deck_file("chain_3dir.txt");
    const std::string title = "/titl\nspring chain in three directions\n";
    // With the title removed, a /titl put directly before another keyword has no data line, so
    // that next keyword line is read as title data and the card after it loses its keyword.
    std::string untitled = chain;
    untitled.erase(untitled.find(title), title.size());
    // A section block line ending before its material field; the cases append a material id and a
    // further field to it.
    const std::string block = "         1         2       0.0      -0.1       0.0       0.1       0.1       0.1";
    const std::string sect = "/sect\n         1         1         1         0\n";
    const std::string elem12 = "/elem\n         1         2         1         1         1         2\n";
    // A pshe property of id 2, whose line elements must be rejected by property type, not by
    // orientation.
    const std::string pshe = "/pshe\n         2         1       0.0         2         0         0\n"
                             "      0.01      0.01      0.01      0.01       0.0\n";
    const std::string line_on_2 = "/elem\n         1         2         1         2         1         2\n";
    // pshe id 7 puts 2147483647 in the field after 0.0; rule fills the next 10-column field and
    // selects which check meets that count.
    auto big_pshe = [](const char* rule) {
        return std::string("/pshe\n         7         1       0.02147483647") + rule +
               "         0\n      0.01      0.01      0.01      0.01       0.0\n";
    };
    struct Case {
        const char* what;
        std::string deck;
        std::vector<std::string> messages;   // listing lines (their start) that must be there
        std::vector<std::string> absent;     // texts that must not be in the listing
    };
    // Shared message tail for keywords whose data line is missing, joined to the keyword name in
    // each case.
    const std::string no_data = " card has no data line: the keyword line after it was read as its data";
    const std::string node_line = "         1         3         1            0.0            0.0            0.0       1.0";
    // Node generation cut to nodes 1 and 2, so node 3 exists only in the repeated node block,
    // which is not read; the absent "not found node-id" shows the run stops on the repeat first.
    const std::string node_line_12 = "         1         2         1            0.0            0.0            0.0       1.0";
    const std::string node_line_3 = "         3                                2.0";
    // Each case lists messages that must start listing lines and texts that must appear nowhere,
    // e.g. a later card's echo that would show its misread data was processed.
    const std::vector<Case> cases = {
        {"titl directly before the scal card", with_line(untitled, "/scal", "/titl\n/scal"),
         {" ** error => titl" + no_data, " ** error => scal card: items counted=         1, items read=         0"},
         {"property id(", "element id="}},
        {"init directly before the elem card", with_line(chain, "/elem", "/init\n/elem"),
         {" ** error => elem card: items counted=         1, items read=         0", " ** error => init" + no_data},
         {"fname=", "element id="}},
        {"a second node block",
         with_line(chain, "/mass", "/node\n         4         0         0            4.0\n/mass"),
         {" ** error => node card stands again: each keyword stands once, this block is not read"},
         {"I/O error"}},
        {"titl directly before the node card", with_line(untitled, "/node", "/titl\n/node"),
         {" ** error => titl" + no_data, " ** error => node card: items counted=         1, items read=         0"},
         {"not found node-id"}},
        {"a second node block with nodes of the elements",
         with_line(with_line(chain, node_line, node_line_12), "/mass", "/node\n" + node_line_3 + "\n/mass"),
         {" ** error => node card stands again: each keyword stands once, this block is not read"},
         {"not found node-id", "I/O error"}},
        {"a second supp block", with_line(chain, "/mass", "/supp\n         3111111\n/mass"),
         {" ** error => supp card stands again: each keyword stands once, this block is not read"},
         {"I/O error"}},
        {"a second eige block", chain + "/eige\n         2         0\n",
         {" ** error => eige card stands again: each keyword stands once, this block is not read"}, {}},
        {"sect block material 1000001", three_nodes(sect + block + "   1000001         0\n" + elem12),
         {" *** error sect material id outside 0 to 999999 ** sid=         1",
          " block no.=   1 material id=     1000001"},
         {}},
        {"sect block material 2147483647", three_nodes(sect + block + "2147483647         0\n" + elem12),
         {" *** error sect material id outside 0 to 999999 ** sid=         1",
          " block no.=   1 material id=  2147483647"},
         {}},
        {"sect deck material -1",
         three_nodes("/sect\n         1         1         0         1\n"
                     "         2        -1       0.0      -0.1       0.0       0.1     0.005\n" + elem12),
         {" *** error sect material id outside 0 to 999999 ** sid=         1",
          " deck no.=   1 material id=          -1"},
         {}},
        {"a line element along x on a pshe property", three_nodes(pshe + line_on_2),
         {" ** error --line element=         1 has property         2 of type  20, a shell property",
          " ** error --line element=         2 has property         2 of type  20, a shell property"},
         {"V-vector", "V vector"}},
        {"a line element along z on a pshe property", three_nodes(pshe + line_on_2, true),
         {" ** error --line element=         1 has property         2 of type  20, a shell property"},
         {"V-vector", "V vector"}},
        {"a line element on a ptri property",
         three_nodes("/ptri\n         2         1       0.0         2\n      0.01\n" + line_on_2),
         {" ** error --line element=         1 has property         2 of type  21, a shell property"},
         {"V-vector", "V vector"}},
        {"pshe of rule 2147483647 (table rule)", three_nodes(big_pshe("         0")),
         {" ** error pshe id=         7 integration rule (point count)=2147483647 must be 1 to 11"},
         {"above  89478485"}},
        {"pshe of 2147483647 points, equally spaced", three_nodes(big_pshe("         1")),
         {" ** error pshe id=         7 point count=2147483647 above  89478485"}, {}},
        {"pshe of 2147483647 points, layer table", three_nodes(big_pshe("         2")),
         {" ** error pshe id=         7 point count=2147483647 above  89478485"}, {"insufficient storage"}},
        {"pshe of 2147483647 points given one by one", three_nodes(big_pshe("         3")),
         {" ** error ** the parameter number of last command  is wrong"}, {}},
    };
    // Every case gets a fresh run of its own deck; the screen checks come before the listing
    // checks so a sanitizer report shows first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = run_deck(c.deck);
        EXPECT_EQ(r.status, 1) << r.screen;
        // None of these texts may reach the screen: bounds and sanitizer reports would mean the
        // bad card reached memory or arithmetic before its check.
        for (const char* s : {"bounds:", "Sanitizer", "runtime error"})
            EXPECT_EQ(r.screen.find(s), std::string::npos) << r.screen;
        for (const std::string& m : c.messages) EXPECT_TRUE(has_line_starting(r.listing, m)) << m << "\n" << r.listing;
        // Absent texts are searched anywhere in the listing, not only at line starts, so a later
        // error from the same bad card is caught wherever it is printed.
        for (const std::string& a : c.absent) EXPECT_EQ(r.listing.find(a), std::string::npos) << a << "\n" << r.listing;
        EXPECT_TRUE(has_line_starting(r.listing, " Error termination ** error code="));
    }
}

// Huge but finite card values overflow when matrices are assembled; the run must stop with code
// 3004, report the term on both the listing and the screen, and leave neither result file nor
// stiffness scratch file.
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
        // The exact code line ties both overflows to the same termination path, unlike the card
        // errors, whose code is left open.
        EXPECT_TRUE(has_line(text_lines(r.listing), " Error termination ** error code=  3004"));
        EXPECT_NE(r.screen.find(c.message), std::string::npos) << r.screen;
        // Neither frame.ind.md nor for50 may exist, so the analysis stops before it writes results
        // or keeps stiffness data.
        EXPECT_FALSE(std::filesystem::exists(r.file("frame.ind.md")));
        EXPECT_FALSE(std::filesystem::exists(r.file("for50")));
    }
}

// Each case gives the stored deck or the listing a name that collides with an input, with another
// output, or with a file reached through a symbolic link; the run must refuse with status 2 before
// writing anything.
TEST(hostile_input, OutputsNeverReplaceInputsOrEachOther)
{
    const std::string deck = deck_file("chain_3dir.txt");
    struct Case {
        const char* what;
        RunOptions opt;
        std::string named;   // the written file the report names
    };
    std::vector<Case> cases;
    // Builds a case that changes only the two output names, with the name the screen message must
    // report.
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
    // A different spelling of the same path must still be caught as the same file.
    add("listing over the stored deck by another name", "frame.bin", "./frame.bin", "./frame.bin");
    add("stored deck named like the model file", "frame.ind.in", "frame.lst", "frame.ind.in");
    add("stored deck named like the result file", "frame.ind.md", "frame.lst", "frame.ind.md");
    add("listing over the plain deck", "frame.bin", "frame.ind", "frame.ind");
    add("listing named like the model file", "frame.bin", "frame.ind.in", "frame.ind.in");
    add("listing named like the stiffness scratch file", "frame.bin", "for50", "for50");
    {
        // A link named like a fresh listing that points at an input; the report names the link
        // itself.
        Case c{"listing through a symbolic link to the model data file", RunOptions(), "link.lst"};
        c.opt.listing_name = "link.lst";
        c.opt.symlinks = {{"link.lst", "frame.dat"}};
        cases.push_back(c);
    }
    {
        // The link's target does not exist yet, and the report names that target, not the link.
        Case c{"listing through a dangling link to the model file", RunOptions(), "frame.ind.in"};
        c.opt.listing_name = "link.lst";
        c.opt.symlinks = {{"link.lst", "frame.ind.in"}};
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = run_deck(deck, c.opt);
        EXPECT_EQ(r.status, 2) << r.screen;
        // The trailing space after the name keeps a shorter name from matching the start of a
        // longer one.
        EXPECT_NE(r.screen.find("** File I-O error==> maybe File not found! error no=    17\nfname=" +
                                c.named + " "),
                  std::string::npos)
            << r.screen;
        // Nothing written: no plain deck, the inputs as they were.
        EXPECT_FALSE(std::filesystem::exists(r.file("frame.ind")));
        // The model data and run files must keep their exact bytes, CRLF line ends included, so a
        // refused run truncated or rewrote neither.
        EXPECT_EQ(vyx::test::read_file(r.file("frame.dat")), "$      0 model data\r\n");
        // run.dat lists the model file and then the two output names of the case, one per line.
        EXPECT_EQ(vyx::test::read_file(r.file("run.dat")),
                  "frame.dat\r\n" + c.opt.stored_name + "\r\n" + c.opt.listing_name + "\r\n");
        // The stored deck file is still a whole multiple of 160 bytes, so it was not left partly
        // written.
        EXPECT_EQ(std::filesystem::file_size(r.file(c.opt.stored_name)) % 160, 0u);
    }
}

// An init card whose check-point name is the model file; the run must stop with status 2 and the
// model file must not appear.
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
