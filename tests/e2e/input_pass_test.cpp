// Whole runs through the input pass: a sound deck, a deck with three faults, element
// generation lines whose step is blank or 0 against the same lines with step 1, and tabs in
// and beside the numeric fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/run_helper.hpp"
#include "support/test_util.hpp"

namespace {

using vyx::e2e::deck_file;
using vyx::e2e::has_line;
using vyx::e2e::run_deck;
using vyx::e2e::RunOptions;
using vyx::e2e::RunResult;
using vyx::e2e::text_lines;

TEST(input_pass, SoundDeckReadsEveryCardAndEndsNormally)
{
    // The deck names properties that no card defines: the run goes on to the model set-up,
    // whose look-ups end it; the input pass itself counts no error.
    RunResult r = run_deck(deck_file("input_sound.txt"));
    const std::vector<std::string> l = text_lines(r.listing);
    for (const char* k : {"/titl", "/node", "/supp", "/elem", "/cqli", "/ndeq", "/mpc ", "/mass",
                          "/damp", "/eige"})
        EXPECT_TRUE(has_line(l, std::string(" ") + k)) << k;
    EXPECT_EQ(r.listing.find("input error count="), std::string::npos) << r.listing;
    EXPECT_NE(r.listing.find("property id(           1)not found"), std::string::npos) << r.listing;
}

TEST(input_pass, FaultyDeckEndsWithItsErrorCount)
{
    RunResult r = run_deck(deck_file("input_faults.txt"));
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> l = text_lines(r.listing);
    EXPECT_TRUE(has_line(l, " double defined node_id=       2")) << r.listing;
    EXPECT_TRUE(has_line(l, " not found node-id connected to element=           7"));
    EXPECT_TRUE(has_line(l, "  right node-id=           9"));
    EXPECT_TRUE(has_line(l, "** error=>  f1 and f2(hz)=      2.00      2.00 are almost equal"));
    EXPECT_TRUE(has_line(l, " input error count=           3"));
    EXPECT_TRUE(has_line(l, " Error termination ** error code=     3"));
    EXPECT_NE(r.screen.find(" Error termination ** error code=     3"), std::string::npos);
    // The run stops after the input pass: no modes line.
    EXPECT_EQ(r.listing.find("number of modes ="), std::string::npos);
}

// The deck with columns 21-30 (the step) of every generation line of the elem, cqua, ctri
// and cqli cards that reads 1 and generates more than one element replaced by step10 (ten
// columns); lines counts the lines replaced.
std::string with_step(const std::string& deck, const std::string& step10, int& lines)
{
    // Integer field of columns c + 1 .. c + 10, blank read as 0.
    auto field = [](const std::string& l, size_t c) {
        const std::string f = l.substr(c, 10);
        return f.find_first_not_of(' ') == std::string::npos ? 0LL : std::stoll(f);
    };
    std::string out, card;
    lines = 0;
    for (std::string l : text_lines(deck)) {
        if (!l.empty() && l[0] == '/') card = l.substr(1, 4);
        const bool element_card = card == "elem" || card == "cqua" || card == "ctri" || card == "cqli";
        if (element_card && l[0] != '/' && l[0] != '$' && l.size() >= 30 &&
            field(l, 10) > field(l, 0) &&
            l.substr(20, 10) == "         1") {
            l.replace(20, 10, step10);
            ++lines;
        }
        out += l + "\n";
    }
    return out;
}

TEST(input_pass, BlankOrZeroElementStepGivesTheModelOfStepOne)
{
    // A step of 0 means 1 for the element ids and for the nodes that advance by it: the
    // runs end as those of the decks with step 1, listing, model file and result file
    // alike.
    const std::string example =
        vyx::test::read_file(std::string(VYX_SOURCE_DIR) + "/examples/frame_deck.txt");
    struct Case { const char* what; std::string deck; };
    const Case cases[] = {
        {"elem: fiber cantilever", deck_file("fiber_cantilever.txt")},
        {"elem: the example frame", example},
        {"cqli: three-node cantilever", deck_file("fiber_qb_cantilever.txt")},
        {"ctri and cqua: two shell plates", deck_file("two_shell_plates.txt")},
    };
    for (const Case& c : cases) {
        const RunResult one = run_deck(c.deck);
        ASSERT_EQ(one.status, 0) << c.what << one.screen;
        for (const std::string& step : {std::string(10, ' '), std::string("         0")}) {
            SCOPED_TRACE(testing::Message() << c.what << ", step '" << step << "'");
            int lines = 0;
            const RunResult r = run_deck(with_step(c.deck, step, lines));
            EXPECT_GE(lines, 1);
            EXPECT_EQ(r.status, 0) << r.screen;
            if (r.status != 0) continue;
            EXPECT_TRUE(r.listing == one.listing) << r.listing;
            for (const char* f : {"frame.ind.in", "frame.ind.md"})
                EXPECT_EQ(vyx::test::read_file(r.file(f)), vyx::test::read_file(one.file(f))) << f;
        }
    }
}

TEST(input_pass, OneLineCardTakesALineThatBeginsWithSlash)
{
    // A title that begins with "/" is the title: the run gives the frequencies, modes and
    // result file of the plain title. An init line that begins with "/" names its file in
    // columns 11 to 50, which is looked up.
    const std::string chain = deck_file("chain_3dir.txt");
    const std::string plain_title = "spring chain in three directions";
    const RunResult plain = run_deck(chain);
    ASSERT_EQ(plain.status, 0) << plain.screen;
    std::string slashed = chain;
    slashed.replace(slashed.find(plain_title), plain_title.size(), "/ frame model");
    const RunResult r = run_deck(slashed);
    EXPECT_EQ(r.status, 0) << r.listing;
    EXPECT_EQ(r.listing.find("** error"), std::string::npos) << r.listing;
    EXPECT_EQ(vyx::test::read_file(r.file("frame.ind.md")), vyx::test::read_file(plain.file("frame.ind.md")));
    // The listing from the frequency table on is the plain title's.
    const std::string table = "  mode no";
    ASSERT_NE(plain.listing.find(table), std::string::npos);
    ASSERT_NE(r.listing.find(table), std::string::npos);
    EXPECT_EQ(r.listing.substr(r.listing.find(table)), plain.listing.substr(plain.listing.find(table)));

    for (const char* init : {"/path     /data/run1.ckp", "/data/run1.ckp"}) {
        SCOPED_TRACE(init);
        const RunResult ri = run_deck(chain + "/init\n" + init + "\n");
        EXPECT_EQ(ri.status, 1) << ri.screen;
        const std::vector<std::string> li = text_lines(ri.listing);
        const std::string name = std::string(init).size() > 10 ? std::string(init).substr(10) : "";
        EXPECT_TRUE(has_line(li, " init file=" + name + std::string(40 - name.size(), ' '))) << ri.listing;
        EXPECT_TRUE(has_line(li, "*error  => file not found  **")) << ri.listing;
        EXPECT_EQ(ri.listing.find("has no data line"), std::string::npos);
        EXPECT_EQ(ri.listing.find("input error count"), std::string::npos);
    }
}

// The deck d with its first line equal to from replaced by to.
std::string with_line(std::string d, const std::string& from, const std::string& to)
{
    const size_t p = d.find(from + "\n");
    EXPECT_NE(p, std::string::npos) << from;
    return p == std::string::npos ? d : d.replace(p, from.size(), to);
}

// The spring chain's deck with its first line equal to from replaced by to.
std::string chain_with(const std::string& from, const std::string& to)
{
    return with_line(deck_file("chain_3dir.txt"), from, to);
}

const std::string node_line =
    "         1         3         1            0.0            0.0            0.0       1.0";
const std::string mass_line = "         2         3         1       123       9.8";
const std::string tab_has_no_column = " holds a tab (a tab has no column in a fixed field)";

TEST(input_pass, TabInANumericFieldEndsTheRunAsAnUnreadableFieldThere)
{
    {
        // Typed with tabs, the node triple once read as node 131 alone. The counting pass
        // takes it as an invalid card, as any unreadable triple: error code 1.
        SCOPED_TRACE("tabs in the node triple");
        const std::string line = "\t1\t3\t1" + node_line.substr(30);
        const RunResult r = run_deck(chain_with(node_line, line));
        EXPECT_EQ(r.status, 1) << r.screen;
        const std::vector<std::string> l = text_lines(r.listing);
        EXPECT_TRUE(has_line(l, "** invarid card ==>" + line.substr(0, 32))) << r.listing;
        EXPECT_TRUE(has_line(l, "** at line 12 of frame.ind: the field '<TAB>1<TAB>3<TAB>1    ' in columns 1 to 10" +
                                    tab_has_no_column))
            << r.listing;
        EXPECT_TRUE(has_line(l, " Error termination ** error code=     1"));
        EXPECT_FALSE(std::filesystem::exists(r.file("frame.ind.md")));
    }
    {
        // A tab in the x field once read as 0.0: the input pass stops as on any field it
        // cannot convert, with the line, the field and exit status 2.
        SCOPED_TRACE("a tab in a coordinate field");
        const std::string line = node_line.substr(0, 30) + "\t" + node_line.substr(31);
        const RunResult r = run_deck(chain_with(node_line, line));
        EXPECT_EQ(r.status, 2) << r.screen;
        EXPECT_NE(r.screen.find("** I/O error on unit 20: cannot convert a field with format (3i10,3e15.0,3f10.0) at line "
                                "12 of frame.ind"),
                  std::string::npos)
            << r.screen;
        EXPECT_NE(r.screen.find(": the field '<TAB>           0.0' in columns 31 to 45" + tab_has_no_column + ":\n" +
                                line + std::string(160 - line.size(), ' ') + "\n"),
                  std::string::npos)
            << r.screen;
        EXPECT_FALSE(std::filesystem::exists(r.file("frame.ind.md")));
    }
    {
        // The mass triple is read by the counting pass, whose stop names the field.
        SCOPED_TRACE("a tab in the mass triple");
        const std::string line = "         2         3\t\t\t\t\t\t\t\t\t1" + mass_line.substr(30);
        const RunResult r = run_deck(chain_with(mass_line, line));
        EXPECT_EQ(r.status, 2) << r.screen;
        EXPECT_NE(r.screen.find("** deck line cannot be read with format (3i10) at line 21 of frame.ind: the field "
                                "'<TAB><TAB><TAB><TAB><TAB><TAB><TAB><TAB><TAB>1' in columns 21 to 30" +
                                tab_has_no_column + ":\n" + line + "\n"),
                  std::string::npos)
            << r.screen;
    }
    {
        SCOPED_TRACE("a tab in the key number");
        RunOptions o;
        o.model_first_line = "$ \t   0";
        const RunResult r = run_deck(deck_file("chain_3dir.txt"), o);
        EXPECT_EQ(r.status, 2) << r.screen;
        EXPECT_NE(r.screen.find("** key number in columns 3 to 8 cannot be read: frame.dat: the field "
                                "'<TAB>   0 ' in columns 3 to 8" + tab_has_no_column + ": $ \t   0"),
                  std::string::npos)
            << r.screen;
        EXPECT_FALSE(r.has_listing);
    }
}

// A tab in the columns a card passes over, with a field it reads after it on the line,
// once let the run go on silently with the fields read at their columns (the supports'
// last node typed after a tab: only node 1 held, the first frequency 0.07 Hz in place of
// 37.7 Hz). It ends the run as a tab in that field does.
TEST(input_pass, TabInTheColumnsACardPassesOverEndsTheRun)
{
    const std::string frame = deck_file("frame_coarse.txt");
    const auto with = [&frame](const std::string& from, const std::string& to) { return with_line(frame, from, to); };
    {
        SCOPED_TRACE("supp: the last node and step typed after tabs in columns 17 to 20");
        const std::string line = "         1111111\t4\t1";
        const RunResult r = run_deck(with("         1111111             4         1", line));
        EXPECT_EQ(r.status, 1) << r.screen;
        const std::vector<std::string> l = text_lines(r.listing);
        EXPECT_TRUE(has_line(l, "** invarid card ==>" + line + std::string(32 - line.size(), ' '))) << r.listing;
        EXPECT_TRUE(has_line(l, "** at line 17 of frame.ind: the skipped columns 17 to 19 '<TAB>4<TAB>' before the "
                                "field in columns 21 to 30 hold a tab (a tab has no column in a fixed field)"))
            << r.listing;
        EXPECT_TRUE(has_line(l, " Error termination ** error code=     1"));
        EXPECT_FALSE(std::filesystem::exists(r.file("frame.ind.md")));
    }
    {
        SCOPED_TRACE("prop: a tab in columns 73 to 75, before the switch");
        const std::string line = "         1         1   1.19e-2   2.04e-4   6.75e-5    1.0e-6                   1";
        const std::string tabbed = line.substr(0, 73) + "\t" + line.substr(74);
        const RunResult r = run_deck(with(line, tabbed));
        EXPECT_EQ(r.status, 2) << r.screen;
        EXPECT_NE(r.screen.find("** deck line cannot be read with format (tr75,i5) at line 24 of frame.ind: the "
                                "skipped column 74 '<TAB>' before the field in columns 76 to 80 holds a tab"),
                  std::string::npos)
            << r.screen;
        EXPECT_FALSE(std::filesystem::exists(r.file("frame.ind.md")));
    }
    {
        // The same supports with the tab past the last field read: the frame's own run.
        SCOPED_TRACE("supp: a tab after column 40");
        const RunResult plain = run_deck(frame);
        ASSERT_EQ(plain.status, 0) << plain.screen;
        const RunResult r = run_deck(with("         1111111             4         1",
                                          "         1111111             4         1\tcolumn bases"));
        EXPECT_EQ(r.status, 0) << r.screen;
        EXPECT_EQ(vyx::test::read_file(r.file("frame.ind.md")), vyx::test::read_file(plain.file("frame.ind.md")));
    }
}

// Every message about a deck line that cannot be read names the line of the deck as the
// user wrote it: comment and blank lines counted, whichever pass meets it.
TEST(input_pass, UnreadableLinesAreNamedByTheirLineInTheDeck)
{
    // The spring chain with a blank line and a comment line before every keyword line.
    std::string deck;
    for (const std::string& l : text_lines(deck_file("chain_3dir.txt"))) {
        if (!l.empty() && l[0] == '/') deck += "\n$ the card below\n";
        deck += l + "\n";
    }
    // The line number of the first line of deck equal to line (counted from 1).
    const auto number = [](const std::string& d, const std::string& line) {
        const std::vector<std::string> l = text_lines(d);
        for (size_t k = 0; k < l.size(); ++k)
            if (l[k] == line) return static_cast<int>(k + 1);
        ADD_FAILURE() << line;
        return 0;
    };
    struct Case {
        const char* what;
        std::string from, to;
        int status;
        std::string text;   // before " at line N of frame.ind"
        bool listing;       // the text is in the listing (else on the screen)
    };
    const Case cases[] = {
        {"counting pass, invalid card", node_line, "         1         x" + node_line.substr(20), 1, "** invarid card ==>",
         true},
        {"counting pass, a field it cannot read", mass_line, "         2         x" + mass_line.substr(20), 2,
         "** deck line cannot be read with format (3i10)", false},
        {"input pass, a field it cannot read", mass_line, mass_line.substr(0, 47) + "9.x", 2,
         "** I/O error on unit 20: cannot convert the field '       9.x' with format (4i10,e10.0)", false},
        {"input pass, the eige line", "         3         0", "         3        x0", 2,
         "** I/O error on unit 20: cannot convert the field '        x0' with format (2i10)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string d = with_line(deck, c.from, c.to);
        const int n = number(d, c.to);
        const RunResult r = run_deck(d);
        EXPECT_EQ(r.status, c.status) << r.screen;
        const std::string at = " at line " + std::to_string(n) + " of frame.ind";
        if (c.listing) {
            const std::vector<std::string> l = text_lines(r.listing);
            EXPECT_TRUE(has_line(l, c.text + c.to.substr(0, 32))) << r.listing;
            EXPECT_TRUE(has_line(l, "**" + at)) << r.listing;
        } else {
            EXPECT_NE(r.screen.find(c.text + at + ":\n" + c.to), std::string::npos) << r.screen;
        }
        EXPECT_FALSE(std::filesystem::exists(r.file("frame.ind.md")));
    }
}

TEST(input_pass, TabsOutsideTheNumericFieldsChangeNothing)
{
    // Lines that are never read as numbers may hold tabs: the run ends normally with the
    // plain deck's result file and model file (the title, kept with its tab, aside).
    const RunResult plain = run_deck(deck_file("chain_3dir.txt"));
    ASSERT_EQ(plain.status, 0) << plain.screen;
    const std::string title = "spring chain in three directions", tab_title = "spring chain\tin three directions";
    struct Case {
        const char* what;
        std::string deck;
        std::string model_first_line;   // "" the helper's
    };
    const Case cases[] = {
        {"title", chain_with(title, tab_title), ""},
        {"comment line", chain_with("/node", "$\tnodes 1 to 3\n/node"), ""},
        {"keyword line past column 5", chain_with("/node", "/node\tcoordinates"), ""},
        // The node card is read through column 105, the eige card through column 20.
        {"past the last column read",
         chain_with(node_line, node_line + std::string(110 - node_line.size(), ' ') + "\tnodes 1 to 3"), ""},
        {"past the eige fields", chain_with("         3         0", "         3         0\tthree modes"), ""},
        {"past the supp fields",
         chain_with("         2000111             3         1", "         2000111             3         1\tnodes 2, 3"),
         ""},
        {"model data file past the key columns", deck_file("chain_3dir.txt"), "$      0\tmodel data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunOptions o;
        o.model_first_line = c.model_first_line;
        const RunResult r = run_deck(c.deck, o);
        EXPECT_EQ(r.status, 0) << r.screen;
        EXPECT_EQ(r.listing.find("invarid"), std::string::npos) << r.listing;
        EXPECT_EQ(vyx::test::read_file(r.file("frame.ind.md")), vyx::test::read_file(plain.file("frame.ind.md")));
        std::string model = vyx::test::read_file(plain.file("frame.ind.in"));
        if (c.deck.find(tab_title) != std::string::npos) {
            model.replace(model.find(title), title.size(), tab_title);
            EXPECT_TRUE(has_line(text_lines(r.listing), tab_title + std::string(40, ' '))) << r.listing;
        }
        EXPECT_EQ(vyx::test::read_file(r.file("frame.ind.in")), model);
    }
}

// A lost node block meets a 3-node element: the node block's fault is named once, and
// the look-ups of the element's nodes are left out as those of the line elements, its
// middle node (given, or to be generated between end nodes that were not read) included.
TEST(input_pass, LostNodeBlockLeavesTheThreeNodeElementsNodesUnsought)
{
    const std::string deck = deck_file("stored_words_members.txt");
    const std::string title = "/titl\nstored words of beams, trusses, fiber and 3-node elements\n";
    const std::string node3 = "         3         0         0            1.0            0.0            0.0\n";
    const std::string cqli = "       205         0         0         1         1         2         3\n";
    ASSERT_NE(deck.find(title), std::string::npos);
    ASSERT_NE(deck.find(node3), std::string::npos);
    ASSERT_NE(deck.find(cqli), std::string::npos);
    auto replaced = [](std::string d, const std::string& from, const std::string& to) {
        d.replace(d.find(from), from.size(), to);
        return d;
    };
    const std::string titl_first = replaced(deck, title, "/titl\n");
    const std::string no_data =
        " ** error => titl card has no data line: the keyword line after it was read as its data";
    const std::string not_read = " ** error => node card: items counted=         5, items read=         0";
    const std::string again = " ** error => node card stands again: each keyword stands once, this block is not read";
    struct Case {
        const char* what;
        std::string deck;
        std::vector<std::string> lines;   // the error lines, each once
    };
    const std::vector<Case> cases = {
        {"titl directly before the node card", titl_first, {no_data, not_read}},
        {"titl directly before the node card, the middle node generated",
         replaced(titl_first, cqli, "       205         0         0         1         1         2         0\n"),
         {no_data, not_read}},
        // Only the middle node stands in the block that is not read.
        {"the middle node in a second node block",
         replaced(replaced(deck, node3, ""), "/supp\n", "/node\n" + node3 + "/supp\n"), {again}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = run_deck(c.deck);
        EXPECT_EQ(r.status, 1) << r.screen;
        const std::vector<std::string> l = text_lines(r.listing);
        int errors = 0, sought = 0;
        for (const std::string& line : l) {
            errors += line.rfind(" ** error", 0) == 0 ? 1 : 0;
            sought += line.find("node-id") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(errors, static_cast<int>(c.lines.size())) << r.listing;
        for (const std::string& e : c.lines) EXPECT_TRUE(has_line(l, e)) << e << "\n" << r.listing;
        EXPECT_EQ(sought, 0) << r.listing;
        const std::string count = std::to_string(c.lines.size());
        EXPECT_TRUE(has_line(l, " input error count=" + std::string(12 - count.size(), ' ') + count)) << r.listing;
    }
}

}  // namespace
