// Whole runs through the run spine: file set, plain deck, counting pass, first partition,
// storage check, termination lines and exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/run_helper.hpp"
#include "support/tiny_model.hpp"

namespace {

using vyx::e2e::deck_file;
using vyx::e2e::RunOptions;
using vyx::e2e::RunResult;
using vyx::e2e::run_deck;
using vyx::e2e::text_lines;

// Twenty asterisks; the termination block puts one of these lines above and one below its message.
const std::string stars(20, '*');

// The last lines of a text: termination block of a listing or the screen.
std::vector<std::string> tail(const std::string& text, size_t n)
{
    std::vector<std::string> l = text_lines(text);
    return std::vector<std::string>(l.end() - static_cast<long>(std::min(n, l.size())), l.end());
}

// Every line of the plain deck: 160 characters, then CR LF; the deck lines padded.
using vyx::test::tiny_model;

// Each deck line becomes exactly 162 bytes of the plain deck, so the file size alone fixes the
// line count before any line is compared.
void expect_plain_deck(const RunResult& r, const std::string& name, const std::string& deck)
{
    const std::string plain = vyx::test::read_file(r.file(name));
    const std::vector<std::string> want = text_lines(deck);
    // Checking the size first keeps the substr calls below from reading past the end of a short
    // file.
    ASSERT_EQ(plain.size(), want.size() * 162);
    for (size_t k = 0; k < want.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "line " << k + 1);
        std::string w = want[k];
        // resize both pads short lines with blanks and cuts long ones, so the 170-character line
        // of KeyNumberAndPlainDeckName is expected as its first 160 columns.
        w.resize(160, ' ');
        EXPECT_EQ(plain.substr(162 * k, 162), w + "\r\n");
    }
}

TEST(run_spine, FrameDeckCountsCarvesAndEndsNormally)
{
    const std::string deck = deck_file("frame_spine.txt");
    RunOptions o;
    o.keynum = 4711;
    RunResult r = run_deck(deck, o);
    EXPECT_EQ(r.status, 0) << r.screen;
    ASSERT_TRUE(r.has_listing);
    // The plain deck takes its name from the model data file frame.dat, with ".ind" in place of
    // ".dat".
    expect_plain_deck(r, "frame.ind", deck);

    const std::vector<std::string> l = text_lines(r.listing);
    ASSERT_GE(l.size(), 30u);
    // The two area sizes printed here are the "available" figures of the storage check further
    // down.
    EXPECT_EQ(l[0], "  area allocated by program ==> real area= 180000000 integer area=  45000000");
    // Keyword lines in deck order, 160 columns each.
    const char* keys[] = {"/titl", "/grav", "/node", "/supp", "/mate", "/prop", "/elem", "/eige"};
    for (size_t k = 0; k < 8; ++k) EXPECT_EQ(l[1 + k], keys[k] + std::string(155, ' '));
    // Control parameters.
    const std::vector<std::string> cp = {
        "    control parameters",
        "",
        " numnp  =    12  numel =    16  numqb =     0 numspc =     4  numsec=     0",
        "",
        " nptab  =     2  nmtab =     1  mxcels =     0 numms =     0",
        "",
        " numels=     0 nipmx=    48  nusir=     0",
        "",
        "     numndeq=     0     nummpc=     0"};
    // The 9 lines of control parameters start right after the keyword lines, at index 9, and end
    // at index 17.
    for (size_t k = 0; k < cp.size(); ++k) EXPECT_EQ(l[9 + k], cp[k]);
    // Storage check of the first partition. a: coor 36, xyz 36, vvec 6, prval 2, rpr 48,
    // rmat 23, spcrv 3 -> R1 = 155. ia: mstnod 12, ielnd 32, ielpr 32, jsinf 16, ispc 8,
    // ipr 16, mtype 1, idel 16, idnp 12, idmt 1, idpr 2, newnod 12, lfam 16, lptr 16,
    // linc 32 -> I1 = 225.
    const std::vector<std::string> sc = {
        "",
        "     ** sufficient storage in  a()",
        "           required =        155  available =  180000000",
        "",
        "",
        "     ** sufficient storage in ia()",
        "           required =        225  available =   45000000",
        ""};
    // The storage block follows the control parameters directly, starting at index 18.
    for (size_t k = 0; k < sc.size(); ++k) EXPECT_EQ(l[18 + k], sc[k]);
    // Termination lines, on the listing and on the screen.
    const std::vector<std::string> term = {"", "", stars, "", " Normal termination ", "", stars};
    // The same seven lines must close both the listing and the screen output.
    EXPECT_EQ(tail(r.listing, 7), term);
    EXPECT_EQ(tail(r.screen, 7), term);
    // The scratch copy is gone; nothing but the run's files remain.
    for (const auto& e : std::filesystem::directory_iterator(r.dir->path())) {
        const std::string n = e.path().filename().string();
        EXPECT_TRUE(n == "deck.txt" || n == "frame.bin" || n == "frame.dat" || n == "run.dat" ||
                    n == "frame.ind" || n == "frame.ind.in" || n == "frame.lst" ||
                    n == "screen.txt" || n == "frame.ind.md") << n;
    }
}

TEST(run_spine, KeyNumberAndPlainDeckName)
{
    // The "$ comment" line and the 170-character line are part of the deck, so the plain deck must
    // keep comment lines and cut the long line to 160 columns.
    const std::string deck = "/titl\nkey test\n$ comment\n" + std::string(170, 'q') + "\n" +
                             tiny_model;
    struct Case {
        int keynum;              // key of the stored deck
        std::string first;       // first line of the model data file
        std::string model;       // model data file name
        std::string plain;       // expected plain deck name
    };
    // The key is read from columns 3 to 8 of the model data file's first line, and anything after
    // column 8 is ignored. The plain deck name replaces the first ".dat" and all that follows it,
    // and the match is case-sensitive: "a.dat.old" becomes "a.ind" and "b.DAT.dat" becomes
    // "b.DAT.ind".
    const Case cases[] = {
        {12345, "$  12345", "frame.dat", "frame.ind"},
        {-17, "$ -00017 trailing text", "frame.dat", "frame.ind"},
        {-17, "$ -  017", "frame.dat", "frame.ind"},        // blanks in the field ignored
        {0, "$       ", "bridge.dat", "bridge.ind"},        // blank field: 0
        {0, "model data without a key", "a.dat.old", "a.ind"},
        {0, "$123456", "b.DAT.dat", "b.DAT.ind"},           // no blank in column 2: key 0
        {0, "$", "d.dat", "d.ind"},                          // a lone "$": a blank field
        {0, "", "c.dat", "c.ind"},                           // "$      0"
    };
    // Each case is a separate run, with its own key, first line and model file name.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.keynum << " model " << c.model);
        RunOptions o;
        o.keynum = c.keynum;
        o.model_first_line = c.first;
        o.model_name = c.model;
        RunResult r = run_deck(deck, o);
        EXPECT_EQ(r.status, 0) << r.screen;
        expect_plain_deck(r, c.plain, deck);
    }
}

// Text in columns 3 to 8 of a first line that begins with "$" and a blank is no key number:
// the run stops before the plain deck and the listing are written.
TEST(run_spine, TextInTheKeyColumnsStopsTheRun)
{
    // Columns 3 to 8 hold "frame", "4711 f" and "47.11": none of these reads as a whole number.
    for (const std::string first : {"$ frame", "$ 4711 frame", "$ 47.11"}) {
        SCOPED_TRACE(first);
        RunOptions o;
        o.model_first_line = first;
        RunResult r = run_deck("/titl\nkey\n" + tiny_model, o);
        // Status 2 marks a stop before the input pass, unlike the status 1 of an input error.
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.screen.find("** key number in columns 3 to 8 cannot be read: frame.dat: " + first),
                  std::string::npos) << r.screen;
        EXPECT_FALSE(std::filesystem::exists(r.file("frame.ind")));
        EXPECT_FALSE(r.has_listing);
    }
}

TEST(run_spine, PlainDeckBesideModelDataFileInSubfolder)
{
    const std::string deck = "/titl\nsub\n" + tiny_model;
    RunOptions o;
    // The plain deck is written in the model data file's folder, not in the run folder.
    o.model_name = "sub/model.dat";
    RunResult r = run_deck(deck, o);
    EXPECT_EQ(r.status, 0) << r.screen;
    expect_plain_deck(r, "sub/model.ind", deck);
}

TEST(run_spine, EmptyStoredDeckGivesEmptyPlainDeckAndZeroCounts)
{
    // An empty stored deck with default options still runs the counting pass and the storage
    // check.
    RunResult r = run_deck("");
    // Without an eige card the input pass counts one error.
    EXPECT_EQ(r.status, 1) << r.screen;
    // Listing lines end in CR LF, so the error line and the count line are matched together with
    // their line ends.
    EXPECT_NE(r.listing.find(" ** error >>eigen card not found \r\n input error count=           1\r\n"),
              std::string::npos) << r.listing;
    EXPECT_NE(r.listing.find(" Error termination ** error code=     1"), std::string::npos);
    // The plain deck file is written even for zero lines: 0 × 162 bytes.
    EXPECT_EQ(vyx::test::read_file(r.file("frame.ind")), "");
    EXPECT_NE(r.listing.find(" numnp  =     0  numel =     0"), std::string::npos);
    EXPECT_NE(r.listing.find(" numels=     0 nipmx=    48  nusir=     0"), std::string::npos);
    // No table: both chains end at 1.
    EXPECT_NE(r.listing.find("required =          1  available =  180000000"), std::string::npos);
    EXPECT_NE(r.listing.find("required =          1  available =   45000000"), std::string::npos);
}

TEST(run_spine, MissingModelDataFileReportsOnScreenAndStops)
{
    RunOptions o;
    o.write_model_file = false;
    RunResult r = run_deck("/titl\nx\n", o);
    // The stop comes before the listing is opened, so everything is reported on the screen alone.
    EXPECT_EQ(r.status, 2);
    EXPECT_FALSE(r.has_listing);
    EXPECT_FALSE(std::filesystem::exists(r.file("frame.ind")));
    const std::vector<std::string> l = text_lines(r.screen);
    // The screen holds exactly these six lines: the frame opens with stars, but no closing stars
    // or termination line follow.
    ASSERT_EQ(l.size(), 6u) << r.screen;
    EXPECT_EQ(l[0], "");
    EXPECT_EQ(l[1], "");
    EXPECT_EQ(l[2], stars);
    EXPECT_EQ(l[3], "");
    EXPECT_EQ(l[4], "** File I-O error==> maybe File not found! error no=     2");   // ENOENT
    EXPECT_EQ(l[5], "fname=frame.dat" + std::string(119, ' '));
}

TEST(run_spine, FileErrorsOfRunDatAndStoredDeck)
{
    const std::string deck = "/titl\nx\n";
    {
        SCOPED_TRACE("run.dat ends after line 1");
        RunOptions o;
        // run.dat names only the model data file; the next read hits the end of the file and
        // reports error number -1 against run.dat.
        o.run_dat = "frame.dat\r\n";
        RunResult r = run_deck(deck, o);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.screen.find("** File I-O error==> maybe File not found! error no=    -1\nfname=run.dat"),
                  std::string::npos) << r.screen;
        EXPECT_FALSE(std::filesystem::exists(r.file("frame.ind")));
    }
    {
        SCOPED_TRACE("stored deck of 170 bytes");
        RunOptions o;
        // The stored deck is made of 160-byte records, so 170 bytes is refused before anything
        // else is written.
        o.extra_files = {{"frame.bin", std::string(170, 'x')}};
        RunResult r = run_deck(deck, o);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.screen.find("not a multiple of 160 bytes: frame.bin"), std::string::npos) << r.screen;
        EXPECT_FALSE(std::filesystem::exists(r.file("frame.ind")));
        EXPECT_FALSE(r.has_listing);
    }
    {
        SCOPED_TRACE("plain deck would replace the stored deck");
        RunOptions o;
        // The plain deck name derived from frame.dat is frame.ind, the same name as the stored
        // deck, so the run refuses to write it.
        o.stored_name = "frame.ind";
        RunResult r = run_deck(deck, o);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.screen.find("** File I-O error==> maybe File not found! error no=    17\nfname=frame.ind"),
                  std::string::npos) << r.screen;
        // The stored deck of the two lines "/titl" and "x" is 2 records of 160 bytes and must
        // survive unchanged.
        EXPECT_EQ(std::filesystem::file_size(r.file("frame.ind")), 2u * 160u);   // intact
        EXPECT_FALSE(r.has_listing);
    }
    {
        SCOPED_TRACE("plain deck would replace the model data file");
        RunOptions o;
        o.model_name = "model";   // no ".dat": the plain deck is ".ind"
        o.extra_files = {{".ind", "$      0\r\n"}};
        // run.dat lines name the model data file, the stored deck and the listing; the model file
        // ".ind" has no ".dat", so its plain deck name is ".ind" itself, and the existing file
        // must not be overwritten.
        o.run_dat = ".ind\r\nframe.bin\r\nframe.lst\r\n";
        o.write_model_file = false;
        RunResult r = run_deck(deck, o);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.screen.find("error no=    17\nfname=.ind"), std::string::npos) << r.screen;
        EXPECT_EQ(vyx::test::read_file(r.file(".ind")), "$      0\r\n");
    }
}

TEST(run_spine, UnreadableLinesEndWithErrorTermination)
{
    struct Case {
        const char* deck;
        std::vector<std::string> msg;   // consecutive listing lines
        const char* counts;             // a line of the control parameters
    };
    // In each case the message lines must follow one another in the listing, and the counts line
    // shows how far the counting pass got before the error.
    const Case cases[] = {
        {"invalid_node.txt",
         {"** invarid card ==>        x4                      "},
         " numnp  =     3  numel =     0  numqb =     0 numspc =     0  numsec=     0"},
        {"missing_continuation.txt",
         {" ** error ** the parameter number of last command  is wrong",
          "/eige" + std::string(145, ' ')},
         " nptab  =     0  nmtab =     1  mxcels =     0 numms =     0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deck);
        RunResult r = run_deck(deck_file(c.deck));
        EXPECT_EQ(r.status, 1) << r.screen;
        const std::vector<std::string> l = text_lines(r.listing);
        // The first message line anchors the search; the lines after it are checked by their
        // offset from it.
        auto it = std::find(l.begin(), l.end(), c.msg[0]);
        ASSERT_NE(it, l.end()) << r.listing;
        for (size_t k = 1; k < c.msg.size(); ++k) EXPECT_EQ(*(it + static_cast<long>(k)), c.msg[k]);
        EXPECT_NE(std::find(l.begin(), l.end(), c.counts), l.end()) << r.listing;
        // An input error ends the run before the storage check, so the word "storage" never
        // appears.
        EXPECT_EQ(r.listing.find("storage"), std::string::npos);
        const std::vector<std::string> term = {"", "", stars, "", " Error termination ** error code=     1",
                                               "", stars};
        EXPECT_EQ(tail(r.listing, 7), term);
        EXPECT_EQ(tail(r.screen, 7), term);
    }
}

// The node count drives both requirements past their areas: a() needs more than ten digits and
// prints as asterisks, while the ia() figure 6000000001, above the 32-bit int range, must print in
// full rather than wrap around.
TEST(run_spine, StorageBeyondTheAreasIsReportedNotWrapped)
{
    RunResult r = run_deck(deck_file("huge_node_count.txt"));
    EXPECT_EQ(r.status, 1) << r.screen;
    const std::vector<std::string> blk = {
        "",
        "     ** error 01 ** insufficient storage in  a()",
        "           required = **********  available =  180000000",
        "",
        "",
        "     ** error 01 ** insufficient storage in ia()",
        "           required = 6000000001  available =   45000000",
        ""};
    // The insufficient-storage block is written to both the listing and the screen.
    for (const std::string* text : {&r.listing, &r.screen}) {
        const std::vector<std::string> l = text_lines(*text);
        auto it = std::find(l.begin(), l.end(), blk[1]);
        ASSERT_NE(it, l.end()) << *text;
        // A blank line must come before the error line, so it cannot be the first line.
        ASSERT_GE(it - l.begin(), 1);
        for (size_t k = 0; k < blk.size(); ++k) EXPECT_EQ(*(it - 1 + static_cast<long>(k)), blk[k]);
    }
    // In the seven-line termination block, the third line from the end is the termination message;
    // the storage error ends with code -1 rather than the input error count.
    EXPECT_EQ(tail(r.listing, 3)[0], " Error termination ** error code=    -1");
}

}  // namespace
