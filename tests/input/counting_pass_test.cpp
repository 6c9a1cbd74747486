// contrl, cntcrd, rdnext, gencnt, mpclin: the counting pass over small decks.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/commons.hpp"
#include "common/stop.hpp"
#include "io/record_io.hpp"
#include "input/counting_pass.hpp"
#include "support/test_util.hpp"

namespace {

// A deck line built field by field: f(c, w, v) puts v right-justified in columns c..c+w-1.
struct L {
    // Each line starts as 160 blanks, so a field can be placed anywhere up to column 160, as the
    // 151-160 fields of the scratch test are.
    std::string s = std::string(160, ' ');
    L& f(int c, int w, const std::string& v)
    {
        // The value starts at the field's last column index, c - 1 + w, minus its length, so it
        // ends at column c + w - 1; f(1, 10, 4) puts "4" at index 9, column 10. A value longer
        // than w starts before column c.
        s.replace(static_cast<size_t>(c - 1 + w) - v.size(), v.size(), v);
        return *this;
    }
    // Integers go in as their decimal text, so f(21, 10, -10) puts "-10" in columns 28 to 30.
    L& f(int c, int w, int v) { return f(c, w, std::to_string(v)); }
    // Trailing blanks are cut, so a deck line ends at its last field. An all-blank line becomes
    // empty, because npos + 1 wraps to 0.
    operator std::string() const { return s.substr(0, s.find_last_not_of(' ') + 1); }
};

// Every line, the last included, gets a newline, so the deck file ends in one.
std::string deck(const std::vector<std::string>& lines)
{
    std::string d;
    for (const std::string& l : lines) d += l + "\n";
    return d;
}

// What one counting pass gave.
struct Count {
    vyx::Modcnt mc;
    // ierr starts at -9, a value no case expects, so a check of ierr fails unless contrl stored
    // into it.
    int32_t mxcels = 0, numms = 0, nroot = 0, ierr = -9;
    // listing has every occurrence of the deck's full path replaced by "deck"; scratch is the unit
    // 20 file as written.
    std::string listing, scratch;
    // scratch cut at each "\r\n", with that ending dropped.
    std::vector<std::string> scratch_lines;
    std::vector<int64_t> deck_lines;   // the deck line each scratch line stands for
};

// Writes text as a deck on unit 1, sends the listing to unit 29 and the scratch copy to unit 20,
// runs contrl and gathers its outputs, the files and the deck line of each scratch record in a
// Count. A RunStop from contrl passes out with the deck path in its text replaced.
Count count_deck(const std::string& text)
{
    // Clears the shared blocks, runctl among them, so the ncard counts and nroot of the deck run
    // before do not carry into this one.
    vyx::reset_commons();
    // The deck, listing and scratch files are all made in this one folder, so the path the texts
    // name is d.file("deck").
    vyx::test::TempDir d;
    vyx::test::write_file(d.file("deck"), text);
    vyx::open_unit_checked(1, d.file("deck"), vyx::FileStatus::old_file);
    vyx::open_unit_checked(29, d.file("lst"), vyx::FileStatus::unknown);
    vyx::open_unit_checked(20, d.file("scr"), vyx::FileStatus::unknown);
    // Listing messages and the control parameter block go to the unit that lout names; pointing it
    // at 29 puts them in the file read back into listing.
    vyx::runctl.lout = 29;
    Count c;
    // The deck is named "deck" in the texts, wherever the test's folder is.
    const auto named = [&d](std::string t) {
        // The search restarts from the front after each replacement; it ends because "deck" holds
        // no copy of the full path.
        for (size_t p; (p = t.find(d.file("deck"))) != std::string::npos;) t.replace(p, d.file("deck").size(), "deck");
        return t;
    };
    try {
        // Unit 1 is the deck and unit 20 the scratch copy; contrl fills mc, mxcels, numms and
        // nroot and sets ierr.
        vyx::contrl(c.mc, c.mxcels, c.numms, c.nroot, 1, 20, c.ierr);
    } catch (const vyx::RunStop& s) {
        // Every unit is closed on this path too, so no unit is left open when count_deck leaves by
        // an exception.
        vyx::close_all_units();
        throw vyx::RunStop{named(s.text), s.status};
    } catch (...) {
        vyx::close_all_units();
        throw;
    }
    // The deck line of each scratch line, as the input pass's stops name it.
    vyx::rewind_unit(20);
    for (std::string rec; vyx::read_line(20, rec);) c.deck_lines.push_back(vyx::record_line(20));
    // The three units are closed before their files are read back below.
    for (int32_t u : {1, 29, 20}) vyx::close_unit(u);
    c.listing = named(vyx::test::read_file(d.file("lst")));
    c.scratch = vyx::test::read_file(d.file("scr"));
    size_t p = 0;
    // Each scratch record ends with "\r\n"; the loop cuts at each one and drops it. An empty
    // scratch file gives no lines, so nscr is 0 for a deck of comments only.
    while (p < c.scratch.size()) {
        const size_t e = c.scratch.find("\r\n", p);
        c.scratch_lines.push_back(c.scratch.substr(p, e - p));
        p = e + 2;
    }
    return c;
}

// A named value of a count: modcnt fields, mxcels, numms, nroot, ierr, "nscr" (lines of
// the scratch copy) and "ncardK" (runctl.ncard(K)).
int32_t value(const Count& c, const std::string& n)
{
    // Built anew from the Count on each call. A name missing from it, for example a typo in a want
    // table, makes at() throw std::out_of_range.
    const std::map<std::string, int32_t> v = {
        {"numnp", c.mc.numnp},   {"numel", c.mc.numel},   {"numqb", c.mc.numqb},
        {"numspc", c.mc.numspc}, {"nptab", c.mc.nptab},   {"nmtab", c.mc.nmtab},
        {"numsec", c.mc.numsec}, {"numndeq", c.mc.numndeq}, {"nummpc", c.mc.nummpc},
        {"numels", c.mc.numels}, {"nipmx", c.mc.nipmx},   {"nlay1", c.mc.nlay1},
        {"nusir", c.mc.nusir},   {"nsppt", c.mc.nsppt},   {"mxcels", c.mxcels},
        {"numms", c.numms},      {"nroot", c.nroot},      {"ierr", c.ierr},
        {"nscr", static_cast<int32_t>(c.scratch_lines.size())}};
    // A name starting with "ncard" reads the number after it from the shared runctl block:
    // "ncard42" reads runctl.ncard(42). The value is only good for the deck run last, until the
    // next count_deck resets it.
    if (n.rfind("ncard", 0) == 0) return vyx::runctl.ncard(std::stoi(n.substr(5)));
    return v.at(n);
}

// A deck ending in this keyword line and eige4 gives nroot 4 only if the pass read every card
// before it.
const std::string eige = "/eige";
const std::string eige4 = L().f(1, 10, 4);   // nroot 4: the pass got past the card before
// "1.0" sits in columns 8 to 10.
const std::string cont = L().f(1, 10, "1.0");   // a continuation line

// One deck, given line by line, with the values expected of its count. Values not named in want
// are not checked.
struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::map<std::string, int32_t> want;
};

TEST(contrl, CountingLayouts)
{
    // The expected values follow from the fields. Node triples 10-40 step 10, 10 alone, 10-45 step
    // 10 and 40-10 step -10 give 4 + 1 + 4 + 4 = 13 nodes. Block parts 4 x 5 and 2 x 3 plus a
    // point part of 7 give 20 + 6 + 7 = 33 cells. For the history limit, 24 x 89478485 =
    // 2147483640 fits in int32, while 24 x 89478486 = 2147483664 passes 2147483647.
    const Case cases[] = {
        {"comments and blank lines only",
         {"$ comment", "", std::string(30, ' ') + "text beyond column 30", "$"},
         {{"numnp", 0}, {"nptab", 0}, {"nsppt", 0}, {"nipmx", 48}, {"nlay1", 3}, {"nscr", 0}, {"ierr", 0}}},
        {"node generation triples",
         {"/node", L().f(1, 10, 10).f(11, 10, 40).f(21, 10, 10), L().f(1, 10, 10),
          L().f(1, 10, 10).f(11, 10, 45).f(21, 10, 10), L().f(1, 10, 40).f(11, 10, 10).f(21, 10, -10),
          eige, eige4},
         {{"numnp", 13}, {"ncard2", 4}, {"nroot", 4}, {"nsppt", 1}, {"ierr", 0}}},
        {"supp: last below 1 means first; last and step in columns 21-40",
         {"/supp", L().f(1, 10, 5).f(11, 6, "111111").f(21, 10, -3), L().f(1, 10, 1).f(21, 10, 4).f(31, 10, 1)},
         {{"numspc", 5}, {"ncard3", 2}}},
        {"elem, ndeq, cqua, ctri",
         {"/elem", L().f(1, 10, 1).f(11, 10, 4), "/ndeq", L().f(1, 10, 1).f(11, 10, 3), "/cqua",
          L().f(1, 10, 1).f(11, 10, 2), "/ctri", L().f(1, 10, 5).f(11, 10, 9).f(21, 10, 2)},
         {{"numel", 4}, {"numndeq", 3}, {"numels", 5}, {"ncard23", 1}, {"ncard29", 1}}},
        {"mate continuation lines by type",
         {"/mate", L().f(1, 10, 1).f(11, 10, -1), L().f(1, 10, 2).f(11, 10, 2), cont, cont,
          L().f(1, 10, 3).f(11, 10, 16), cont, L().f(1, 10, 4).f(11, 10, 31), cont, cont, eige, eige4},
         {{"nmtab", 4}, {"ncard5", 4}, {"nroot", 4}, {"ierr", 0}}},
        {"sect: part counts and cells",
         {"/sect", L().f(1, 10, 1).f(21, 10, 2).f(31, 10, 1), L().f(1, 10, 4).f(11, 10, 5),
          L().f(1, 10, 2).f(11, 10, 3), L().f(1, 10, 7), eige, eige4},
         {{"nptab", 1}, {"numsec", 3}, {"mxcels", 33}, {"nroot", 4}, {"ierr", 0}}},
        {"sect: a block division below 1 counts as 1, as the section reader stores it",
         {"/sect", L().f(1, 10, 1).f(21, 10, 2), L().f(1, 10, 0).f(11, 10, 5), L().f(1, 10, -2).f(11, 10, 0),
          eige, eige4},
         {{"numsec", 2}, {"mxcels", 6}, {"ierr", 0}}},
        {"sect: a negative line count reserves no part and reads no line of its kind",
         {"/sect", L().f(1, 10, 1).f(21, 10, 2).f(31, 10, -1), L().f(1, 10, 4).f(11, 10, 5),
          L().f(1, 10, 2).f(11, 10, 3), L().f(1, 10, 2).f(21, 10, -4).f(31, 10, 1), L().f(1, 10, 7),
          eige, eige4},
         {{"nptab", 2}, {"numsec", 3}, {"mxcels", 33}, {"nroot", 4}, {"ierr", 0}}},
        {"sect: a deck of a negative point count has no cells",
         {"/sect", L().f(1, 10, 1).f(21, 10, 1).f(31, 10, 1), L().f(1, 10, 2).f(11, 10, 3), L().f(1, 10, -5),
          eige, eige4},
         {{"numsec", 2}, {"mxcels", 6}, {"ierr", 0}}},
        {"nspr: npts 5, switch 0 takes 3 point lines",
         {"/nspr", L().f(1, 10, 1).f(51, 10, 5), cont, cont, cont, eige, eige4},
         {{"nsppt", 5}, {"ncard8", 1}, {"nptab", 1}, {"nroot", 4}, {"ierr", 0}}},
        {"nspr: npts 5, switch 1 takes 1 + 3 lines; npts 0 and 1 take one line and 2 points",
         {"/nspr", L().f(1, 10, 1).f(51, 10, 5).f(61, 5, 1), cont, cont, cont, cont,
          L().f(1, 10, 2), cont, L().f(1, 10, 3).f(51, 10, 1), cont, eige, eige4},
         {{"nsppt", 9}, {"ncard8", 3}, {"nroot", 4}, {"ierr", 0}}},
        {"pshe: one layer",
         {"/pshe", L().f(1, 10, 1).f(31, 10, 1), cont},
         {{"nipmx", 48}, {"nlay1", 3}, {"nusir", 0}, {"nptab", 1}, {"nscr", 3}}},
        {"pshe: five layers, rule type 3 takes 1 + 5 lines; rule type 2 one line",
         {"/pshe", L().f(1, 10, 1).f(31, 10, 5).f(41, 10, 3), cont, cont, cont, cont, cont, cont,
          L().f(1, 10, 2).f(31, 10, 4).f(41, 10, 2), cont, eige, eige4},
         {{"nipmx", 120}, {"nlay1", 6}, {"nusir", 2}, {"ncard24", 2}, {"nroot", 4}, {"ierr", 0}}},
        {"ptri: the history holds the points of its rule (9: 24 x 9 words)",
         {"/ptri", L().f(1, 10, 1).f(31, 10, 9), cont},
         {{"nipmx", 216}, {"nlay1", 10}, {"nusir", 0}, {"nptab", 1}, {"nscr", 3}}},
        {"pshe: a point count at the history limit: 24 x 89478485 words",
         {"/pshe", L().f(1, 10, 1).f(31, 10, 89478485), cont},
         {{"nipmx", 2147483640}, {"nlay1", 89478486}, {"nptab", 1}, {"ierr", 0}}},
        {"pshe and ptri: point counts above the history limit reserve no layer room",
         {"/pshe", L().f(1, 10, 1).f(31, 10, 89478486), cont, L().f(1, 10, 2).f(31, 10, 2147483647).f(41, 10, 2),
          cont, "/ptri", L().f(1, 10, 3).f(31, 10, 2147483647), cont, eige, eige4},
         {{"nipmx", 48}, {"nlay1", 3}, {"nusir", 1}, {"nptab", 3}, {"nroot", 4}, {"ierr", 0}}},
        {"pshe: rule type 3 with 2147483647 points takes lines up to the next keyword line",
         {"/pshe", L().f(1, 10, 1).f(31, 10, 2147483647).f(41, 10, 3), cont, cont, cont, eige, eige4},
         {{"nipmx", 48}, {"nptab", 1}, {"nscr", 5}, {"ncard42", 0}, {"ierr", 1}}},
        {"node and sect: sums beyond 2147483647 are held there (two items of 2e9 nodes; 2e9 + 2e9 "
         "section parts, whose lines then run into the next keyword line)",
         {"/node", L().f(1, 10, 1).f(11, 10, 2000000000), L().f(1, 10, 1).f(11, 10, 2000000000), "/sect",
          L().f(1, 10, 1).f(21, 10, 2000000000).f(31, 10, 2000000000), eige, eige4},
         {{"numnp", 2147483647}, {"ncard2", 2}, {"numsec", 2147483647}, {"nptab", 1}, {"ierr", 1}}},
        {"mpc: code 135 takes 3 lines, code 0 takes 6, code 7 one",
         {"/mpc", L().f(1, 10, 1).f(31, 10, 2).f(41, 10, 135), cont, cont, cont,
          L().f(1, 10, 3).f(11, 10, 4).f(31, 10, 5), cont, cont, cont, cont, cont, cont,
          L().f(1, 10, 6).f(31, 10, 7).f(41, 10, 7), cont, eige, eige4},
         {{"nummpc", 4}, {"ncard27", 3}, {"nroot", 4}, {"ierr", 0}}},
        {"cqli: a third node below 1 adds the middle nodes",
         {"/cqli", L().f(1, 10, 1).f(11, 10, 10).f(21, 10, 1).f(31, 10, 1).f(41, 10, 1).f(51, 10, 2),
          L().f(1, 10, 20).f(41, 10, 1).f(51, 10, 2).f(61, 10, 3)},
         {{"numqb", 11}, {"numnp", 10}}},
        {"switch cards: scal, prop, nsp2, hsup, pcca, pivo, gtru, dans, oons, idum",
         {"/scal", L().f(1, 10, 1).f(81, 5, 1), cont, L().f(1, 10, 2), "/prop",
          L().f(1, 10, 1).f(76, 5, -1), cont, "/nsp2", L().f(1, 10, 1).f(71, 5, 1), cont, "/hsup",
          L().f(1, 10, 1).f(111, 5, 1), cont, "/pcca", L().f(1, 10, 1).f(61, 5, 1), cont, "/pivo",
          L().f(1, 10, 1), "/gtru", L().f(1, 10, 1).f(81, 5, 1), cont, "/dans", L().f(1, 10, 1),
          "/oons", L().f(1, 10, 1).f(81, 5, 2), cont, "/idum", L().f(1, 10, 1).f(81, 5, 1), cont,
          eige, eige4},
         {{"nptab", 11}, {"ncard7", 2}, {"ncard32", 1}, {"nroot", 4}, {"ierr", 0}}},
        {"gap: only a switch above 0 takes a line",
         {"/gap", L().f(1, 10, 1).f(61, 5, -1), L().f(1, 10, 2).f(61, 5, 1), cont, eige, eige4},
         {{"nptab", 2}, {"ncard9", 2}, {"nroot", 4}, {"ierr", 0}}},
        {"gpro and take: a switch on the second line asks for a third",
         {"/gpro", L().f(1, 10, 1).f(81, 5, 1), L().f(1, 10, "1.0").f(76, 5, 1), cont,
          L().f(1, 10, 2).f(81, 5, 1), cont, "/take", L().f(1, 10, 1).f(91, 5, 1),
          L().f(1, 10, "1.0").f(91, 5, 1), cont, eige, eige4},
         {{"nptab", 3}, {"ncard16", 2}, {"ncard33", 1}, {"nroot", 4}, {"ierr", 0}}},
        {"rigi and ptri",
         {"/rigi", L().f(1, 10, 1).f(11, 10, 5), L().f(1, 10, 2).f(11, 10, 6), "/ptri",
          L().f(1, 10, 7).f(31, 10, 3), cont},
         {{"nptab", 3}, {"ncard22", 2}, {"ncard30", 1}, {"nscr", 6}}},
        {"one-line cards count 1; mass counts items and generated entries",
         {"/titl", "a title", "a second line", "/sets", "101000", "/grav", "9.81", "/ckpo", "x",
          "/rest", "x", "/debu", "1", "/damp", "0.05", "/init", "          ckpt.bin", "/mass",
          L().f(1, 10, 1).f(11, 10, 3), L().f(1, 10, 7), "/eige", L().f(1, 10, 3), L().f(1, 10, 7)},
         {{"ncard1", 1}, {"ncard10", 1}, {"ncard11", 1}, {"ncard12", 1}, {"ncard13", 1},
          {"ncard14", 1}, {"ncard37", 1}, {"ncard41", 1}, {"ncard36", 2}, {"numms", 4},
          {"ncard42", 1}, {"nroot", 7}}},
        {"a keyword line without data lines counts 0",
         {"/titl", "/eige"},
         {{"ncard1", 0}, {"ncard42", 0}, {"nsppt", 0}}},
        {"a second block of a card is copied and not counted",
         {"/node", L().f(1, 10, 1).f(11, 10, 3), "/elem", L().f(1, 10, 1).f(11, 10, 2), "/node",
          L().f(1, 10, 10).f(11, 10, 19), "/eige", eige4, "/eige", L().f(1, 10, 9)},
         {{"numnp", 3}, {"ncard2", 1}, {"numel", 2}, {"ncard42", 1}, {"nroot", 4}, {"nscr", 10}, {"ierr", 0}}},
        {"unrecognised cards and data lines ahead of the first keyword line are copied only",
         {L().f(1, 10, 1).f(11, 10, 5), "/NODE", L().f(1, 10, 1), "/nodes", L().f(1, 10, 1),
          "/gapx", L().f(1, 10, 1)},
         {{"numnp", 1}, {"ncard2", 1}, {"nptab", 0}, {"nscr", 7}}},
        {"blank in columns 1-30: skipped as a first line, taken as a continuation line",
         {"/scal", L().f(1, 10, 1).f(81, 5, 1), std::string(39, ' ') + "x",
          std::string(39, ' ') + "9", "$ comment", L().f(1, 10, 2).f(81, 5, 1), "$ between",
          cont, eige, eige4},
         {{"ncard7", 2}, {"nscr", 7}, {"nroot", 4}, {"ierr", 0}}},
        {"a line that node cannot read ends the pass",
         {"/node", L().f(1, 10, 1).f(11, 10, 3), L().f(1, 10, "x4"), L().f(1, 10, 9), eige, eige4},
         {{"numnp", 3}, {"ncard2", 2}, {"ncard42", 0}, {"nscr", 3}, {"ierr", 1}}},
        {"a generation count below 1 ends the pass",
         {"/elem", L().f(1, 10, 5).f(11, 10, 1).f(21, 10, 1), eige, eige4},
         {{"numel", 0}, {"ncard4", 1}, {"ncard42", 0}, {"ierr", 1}}},
        {"a mate item of type 5 followed by a keyword line",
         {"/mate", L().f(1, 10, 1).f(11, 10, 5), eige, eige4},
         {{"nmtab", 1}, {"ncard42", 0}, {"nroot", 0}, {"nscr", 2}, {"ierr", 1}}},
        {"a sect part line that cannot be read",
         {"/sect", L().f(1, 10, 1).f(21, 10, 1), L().f(1, 10, "4.5"), eige, eige4},
         {{"numsec", 1}, {"mxcels", 0}, {"nscr", 3}, {"ierr", 1}}},
        {"a tab in a generation triple is an invalid card",
         {"/node", L().f(1, 10, 1).f(11, 10, 3), "\t3\t0\t0", L().f(1, 10, 9), eige, eige4},
         {{"numnp", 3}, {"ncard2", 2}, {"ncard42", 0}, {"nscr", 3}, {"ierr", 1}}},
        {"a line whose columns 1-30 hold a tab is no blank line",
         {"/sect", L().f(1, 10, 1).f(21, 10, 1), "\t", eige, eige4},
         {{"numsec", 1}, {"mxcels", 0}, {"nscr", 3}, {"ierr", 1}}},
        {"tabs in comment, keyword and title lines and past the fields read count nothing",
         {"$\tnodes 1 to 3", "/titl\tof the model", "a\ttitle", "/node\tcoordinates",
          L().f(1, 10, 1).f(11, 10, 3).s.substr(0, 120) + "\tthree nodes", "/scal",
          L().f(1, 10, 1).f(81, 5, 1).s.substr(0, 90) + "\t", cont + "\t", eige, eige4 + "\t\t"},
         {{"numnp", 3}, {"ncard1", 1}, {"ncard2", 1}, {"nptab", 1}, {"nroot", 4}, {"nscr", 9}, {"ierr", 0}}},
        {"the end of the deck where a continuation line is due",
         {"/prop", L().f(1, 10, 1).f(76, 5, 1)},
         {{"nptab", 1}, {"nsppt", 0}, {"ierr", 1}}},
    };
    for (const Case& c : cases) {
        // Names the case in any failure message from this pass of the loop.
        SCOPED_TRACE(c.name);
        // count_deck resets the shared blocks first, so each case is counted on its own.
        const Count r = count_deck(deck(c.lines));
        // Streaming n names which value of the case differs.
        for (const auto& [n, v] : c.want) EXPECT_EQ(value(r, n), v) << n;
        // The word widths nipw 8, nmatw 23 and nrpw 24 do not depend on the deck: every case, the
        // comments-only one included, must give them.
        EXPECT_EQ(r.mc.nipw, 8);
        EXPECT_EQ(r.mc.nmatw, 23);
        EXPECT_EQ(r.mc.nrpw, 24);
    }
}

TEST(contrl, ScratchCopyAndListing)
{
    // "$ header" and the empty line are not copied. The 77 and the 88 sit in columns 151 to 160 of
    // the /scal first line and of its continuation line.
    const Count r = count_deck(deck({"$ header", "/scal", L().f(1, 10, 1).f(81, 5, 1).f(151, 10, 77),
                                     L().f(1, 10, 5).f(151, 10, 88), "", "/eige", "3"}));
    // Five records: /scal, its first line, its continuation line, /eige and "3".
    ASSERT_EQ(r.scratch_lines.size(), 5u);
    // Keyword and first lines with 160 columns, continuation lines with 150.
    EXPECT_EQ(r.scratch_lines[0], "/scal" + std::string(155, ' '));
    // The first line keeps all 160 columns, so the 77 stays. Converting L to a string cuts
    // nothing, since the line ends at column 160.
    EXPECT_EQ(r.scratch_lines[1], std::string(L().f(1, 10, 1).f(81, 5, 1).f(151, 10, 77)));
    // The continuation line is cut to 150 columns, which drops the 88.
    EXPECT_EQ(r.scratch_lines[2], L().f(1, 10, 5).s.substr(0, 150));
    EXPECT_EQ(r.scratch_lines[3], "/eige" + std::string(155, ' '));
    EXPECT_EQ(r.scratch_lines[4], "3" + std::string(159, ' '));
    // Keyword lines are echoed, then the control parameter block follows. nptab is 1 from the
    // single /scal item, and nipmx is 48 with no shell card, as in the comments-only case.
    const std::string want =
        "/scal" + std::string(155, ' ') + "\r\n/eige" + std::string(155, ' ') + "\r\n"
        "    control parameters\r\n\r\n"
        " numnp  =     0  numel =     0  numqb =     0 numspc =     0  numsec=     0\r\n\r\n"
        " nptab  =     1  nmtab =     0  mxcels =     0 numms =     0\r\n\r\n"
        " numels=     0 nipmx=    48  nusir=     0\r\n\r\n"
        "     numndeq=     0     nummpc=     0\r\n";
    EXPECT_EQ(r.listing, want);
}

TEST(rdnext, MessagesOfTheEarlyEnds)
{
    {
        SCOPED_TRACE("keyword line where a continuation line is due");
        // Type 5 asks for a continuation line but /eige comes. The message is followed by the line
        // held in the buffer, "/eige" padded to 150 columns (5 + 145).
        const Count r = count_deck(deck({"/mate", L().f(1, 10, 1).f(11, 10, 5), "/eige", "2"}));
        EXPECT_NE(r.listing.find("\r\n ** error ** the parameter number of last command  is wrong\r\n/eige" +
                                 std::string(145, ' ') + "\r\n    control parameters"),
                  std::string::npos)
            << r.listing;
    }
    {
        SCOPED_TRACE("end of the deck: the buffer keeps the line read before");
        // The switch 1 in columns 76 to 80 makes a continuation line due, and the deck ends there.
        const std::string first = L().f(1, 10, 1).f(76, 5, 1);
        Count r = count_deck(deck({"/prop", first}));
        // With nothing read after it, the buffer still holds first, shown cut to 150 columns.
        EXPECT_NE(r.listing.find(" the parameter number of last command  is wrong\r\n" +
                                 L().f(1, 10, 1).f(76, 5, 1).s.substr(0, 150) + "\r\n"),
                  std::string::npos)
            << r.listing;
        // A comment line read last is what the buffer holds then.
        r = count_deck(deck({"/prop", first, "$ last line"}));
        // "$ last line" is 11 characters, padded with 139 blanks to 150.
        EXPECT_NE(r.listing.find(" the parameter number of last command  is wrong\r\n$ last line" +
                                 std::string(139, ' ') + "\r\n"),
                  std::string::npos)
            << r.listing;
    }
    {
        SCOPED_TRACE("invalid card from a tab: first 32 columns, then the deck line and the field");
        const Count r = count_deck(deck({"$ nodes", "/node", "\t3\t0\t0" + std::string(40, ' ') + "1.0"}));
        EXPECT_NE(r.listing.find("\r\n** invarid card ==>\t3\t0\t0" + std::string(26, ' ') +
                                 "\r\n** at line 3 of deck: the field '<TAB>3<TAB>0<TAB>0    ' in columns 1 to 10 holds"
                                 " a tab (a tab has no column in a fixed field)\r\n    control parameters"),
                  std::string::npos)
            << r.listing;
    }
    {
        SCOPED_TRACE("invalid card: first 32 columns, then the deck line");
        const Count r = count_deck(deck({"/supp", "", "$", "         1111111        a4"}));
        EXPECT_NE(r.listing.find("\r\n** invarid card ==>         1111111        a4      \r\n** at line 4 of deck\r\n"),
                  std::string::npos)
            << r.listing;
    }
}

TEST(contrl, UnreadableSwitchStopsTheRun)
{
    // Unlike the invalid cards above, an unreadable /scal switch or /eige value ends the run with
    // a RunStop, not with ierr.
    EXPECT_THROW(count_deck(deck({"/scal", L().f(1, 10, 1).f(81, 5, "x")})), vyx::RunStop);
    EXPECT_THROW(count_deck(deck({"/eige", "three"})), vyx::RunStop);
    // A tab in the switch: the stop names the field.
    const std::string line = L().f(1, 10, 1).f(81, 5, "\t1");
    try {
        count_deck(deck({"/scal", line}));
        // Reached only when count_deck returns without a stop.
        ADD_FAILURE() << "no stop";
    } catch (const vyx::RunStop& st) {
        EXPECT_EQ(st.status, vyx::exit_stop);
        // The text names the format and the deck line, then ends with ":\n" and the line itself,
        // trailing blanks cut.
        EXPECT_EQ(st.text, "** deck line cannot be read with format (tr80,i5) at line 2 of deck: the field "
                           "'   <TAB>1' in columns 81 to 85 holds a tab (a tab has no column in a fixed field):\n" + line);
    }
}

// Every site of the pass that meets a field it cannot read names the deck line (comment
// and blank lines counted) and the tab: after "** invarid card ==>" on a line of its own
// where the layout is checked, else in the stop's text. A tab in the columns a layout
// passes over before a field it reads counts as a tab in that field.
TEST(contrl, EachUnreadableFieldNamesItsDeckLineAndTab)
{
    const std::string tab = " a tab (a tab has no column in a fixed field)";
    struct Case {
        const char* what;
        std::vector<std::string> lines;   // after "$ first line" and an empty line
        bool invalid;                     // "** invarid card ==>", else a stop
        int line;                         // the deck line named
        std::string note;
    };
    // A sect header with one block part and one point part, so one block part line and then one
    // point part line follow it.
    const std::string sect = L().f(1, 10, 1).f(21, 10, 1).f(31, 10, 1);
    const Case cases[] = {
        {"node triple", {"/node", "$ id", "         1\t3"}, true, 5, "the field '<TAB>3        ' in columns 11 to 20 holds" + tab},
        {"supp: digits typed between tabs in the skipped columns", {"/supp", "         1111111\t4\t1"}, true, 4,
         "the skipped columns 17 to 19 '<TAB>4<TAB>' before the field in columns 21 to 30 hold" + tab},
        {"elem step", {"/elem", L().f(1, 10, 1).f(11, 10, 4).f(21, 10, "\t1")}, true, 4,
         "the field '        <TAB>1' in columns 21 to 30 holds" + tab},
        {"mate type", {"/mate", L().f(1, 10, 1).f(11, 10, "\t-1")}, true, 4,
         "the field '       <TAB>-1' in columns 11 to 20 holds" + tab},
        {"mate id, passed over before the type", {"/mate", L().f(1, 10, "\t1").f(11, 10, -1)}, true, 4,
         "the skipped column 9 '<TAB>' before the field in columns 11 to 20 holds" + tab},
        {"sect header part count", {"/sect", L().f(1, 10, 1).f(21, 10, "\t2")}, true, 4,
         "the field '        <TAB>2' in columns 21 to 30 holds" + tab},
        {"sect block part line", {"/sect", sect, "$ a, b", "         4\t5"}, true, 6,
         "the field '<TAB>5        ' in columns 11 to 20 holds" + tab},
        {"sect point part line", {"/sect", sect, L().f(1, 10, 2).f(11, 10, 2), "$ c", "\t7"}, true, 7,
         "the field '<TAB>7        ' in columns 1 to 10 holds" + tab},
        {"pshe layer count", {"/pshe", L().f(1, 10, 1).f(31, 10, "\t3")}, true, 4,
         "the field '        <TAB>3' in columns 31 to 40 holds" + tab},
        {"pshe rule type", {"/pshe", L().f(1, 10, 1).f(31, 10, 3).f(41, 10, "3\t")}, true, 4,
         "the field '        3<TAB>' in columns 41 to 50 holds" + tab},
        {"a control byte in a checked triple", {"/node", "         1\r2"}, true, 4,
         "the field '<CR>2        ' in columns 11 to 20 holds the control byte <CR>"},
        {"mass triple", {"/mass", L().f(1, 10, 2).f(21, 10, "\t1")}, false, 4,
         "the field '        <TAB>1' in columns 21 to 30 holds" + tab},
        {"cqua triple (not checked)", {"/cqua", "\t1"}, false, 4, "the field '<TAB>1        ' in columns 1 to 10 holds" + tab},
        {"mpc code", {"/mpc", L().f(1, 10, 1).f(41, 10, "\t2")}, false, 4,
         "the field '        <TAB>2' in columns 41 to 50 holds" + tab},
        {"prop switch", {"/prop", L().f(1, 10, 1).f(76, 5, "1\t")}, false, 4,
         "the field '   1<TAB>' in columns 76 to 80 holds" + tab},
        {"prop line passed over before the switch", {"/prop", L().f(1, 10, "1\t").f(76, 5, 1)}, false, 4,
         "the skipped column 10 '<TAB>' before the field in columns 76 to 80 holds" + tab},
        {"gpro second switch", {"/gpro", L().f(1, 10, 1).f(81, 5, 1), "$ line 2", L().f(76, 5, "\t1")}, false, 6,
         "the field '   <TAB>1' in columns 76 to 80 holds" + tab},
        {"take second line: its switch after columns 1 to 90 passed over",
         {"/take", L().f(1, 10, 1).f(91, 5, 1), "\t" + std::string(89, ' ') + "    1"}, false, 5,
         "the skipped column 1 '<TAB>' before the field in columns 91 to 95 holds" + tab},
        {"nspr point count", {"/nspr", L().f(1, 10, 1).f(51, 10, "\t5")}, false, 4,
         "the field '        <TAB>5' in columns 51 to 60 holds" + tab},
        {"eige", {"/eige", "        4\f"}, false, 4, "the field '        4<FF>' in columns 1 to 10 holds the control byte <FF>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The prefix is why every named line is at least 4.
        std::vector<std::string> lines = {"$ first line", ""};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        const std::string at = "at line " + std::to_string(c.line) + " of deck";
        // An invalid card sets ierr to 1 and leaves its message in the listing; any other case
        // must end in a stop.
        if (c.invalid) {
            const Count r = count_deck(deck(lines));
            EXPECT_EQ(r.ierr, 1);
            // c.line counts from 1, so it indexes lines at c.line - 1.
            const std::string bad = lines[static_cast<size_t>(c.line - 1)];
            // Padding with 32 blanks and then taking 32 characters gives the first 32 columns of
            // the bad line, whether it is shorter or longer.
            EXPECT_NE(r.listing.find("\r\n** invarid card ==>" + (bad + std::string(32, ' ')).substr(0, 32) + "\r\n** " +
                                     at + ": " + c.note + "\r\n"),
                      std::string::npos)
                << r.listing;
            // The stop check below is for the other cases only.
            continue;
        }
        try {
            count_deck(deck(lines));
            ADD_FAILURE() << "no stop";
        } catch (const vyx::RunStop& st) {
            EXPECT_EQ(st.status, vyx::exit_stop);
            // Only the "at line N of deck: note" part is looked for, since the stop text also
            // holds a format and the line.
            EXPECT_NE(st.text.find(at + ": " + c.note), std::string::npos) << st.text;
        }
    }
}

// The scratch copy keeps, for each of its lines, the line of the deck it was copied from
// (comment and blank lines counted): keyword lines, first lines and continuation lines,
// also those after a comment line or blank in columns 1 to 30.
TEST(contrl, ScratchLinesKnowTheirDeckLines)
{
    const std::vector<std::string> lines = {
        "$ a deck with comment and blank lines", "", "/titl", "a title", "$", "/mate",
        L().f(1, 10, 1).f(11, 10, 2), "$ comment between an item and its continuation lines", cont,
        std::string(30, ' ') + "   a blank continuation line", "",   "   ", "/prop",
        L().f(1, 10, 1).f(76, 5, 1), "$", "$", cont, "/eige", eige4};
    const Count r = count_deck(deck(lines));
    ASSERT_EQ(r.ierr, 0);
    ASSERT_EQ(r.deck_lines.size(), r.scratch_lines.size());
    const std::vector<int64_t> want = {3, 4, 6, 7, 9, 10, 13, 14, 17, 18, 19};
    EXPECT_EQ(r.deck_lines, want);
    // Bounded by both sizes, so the loop stays in range even if the lengths differ.
    for (size_t k = 0; k < r.scratch_lines.size() && k < want.size(); ++k) {
        std::string d = lines[static_cast<size_t>(want[k] - 1)];
        // The deck line is padded or cut to the record's width, 160 for keyword and first lines
        // and 150 for continuation lines, before the compare.
        d.resize(r.scratch_lines[k].size(), ' ');
        EXPECT_EQ(r.scratch_lines[k], d) << k;
    }
}

TEST(gencnt, GenerationTriples)
{
    struct Case {
        int32_t first, last, step;
        int64_t n;
    };
    // The expected counts are (last - first) / step + 1, with step 0 counted as 1. 10, 45, 10
    // gives 35 / 10 + 1 = 4; 40, 10, -10 gives 3 + 1 = 4; 1, 3, 0 gives 3; 5, 1, 1 gives -3. The
    // last gives 4000000000 + 1, above the int32 range, which is why n is int64.
    const Case cases[] = {
        {10, 40, 10, 4}, {10, 10, 0, 1}, {10, 45, 10, 4}, {40, 10, -10, 4}, {1, 3, 0, 3},
        {5, 1, 1, -3},   // below 1: rejected by the pass
        {-2000000000, 2000000000, 1, 4000000001LL},   // formed in 64 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.last << " " << c.step);
        // A failure names the triple through the trace above.
        EXPECT_EQ(vyx::gencnt(c.first, c.last, c.step), c.n);
    }
}

TEST(mpclin, DecimalDigitsOfTheCode)
{
    // The expected value is the number of decimal digits of the code. A code of 0 or below gives
    // 6, as 999999 does. This matches the mpc case, where code 135 takes 3 lines, 0 takes 6 and 7
    // takes one.
    const std::pair<int32_t, int32_t> cases[] = {{1, 1},   {9, 1},     {10, 2},   {99, 2},
                                                 {100, 3}, {135, 3},   {1000, 4}, {123456, 6},
                                                 {0, 6},   {-5, 6},    {999999, 6}};
    for (const auto& [code, n] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(vyx::mpclin(code), n);
    }
}

}  // namespace
