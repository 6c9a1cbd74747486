// Whole runs from a check-point file ("init" card): a stored gap state that changes the
// lowest eigenvalue by the gap's spring constant, a file of another structure, and init
// names that are an empty file or a folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_helper.hpp"
#include "support/test_util.hpp"

namespace {

using vyx::e2e::deck_file;
using vyx::e2e::model_nodes;
using vyx::e2e::Node;
using vyx::e2e::node_records;
using vyx::e2e::record;
using vyx::e2e::result_values;
using vyx::e2e::run_deck;
using vyx::e2e::RunOptions;
using vyx::e2e::RunResult;
using vyx::e2e::text_lines;

// The check-point file of gap_init.txt (2 nodes, the spring and the gap along x, both
// with the orientation vector z): nodal vectors and forces zero, local y = (0, 1, 0) and
// local z = (0, 0, 1) of both elements, the gap's state igapsv and its length 1.
// kumgap is the header's gap count.
std::string gap_checkpoint(const std::vector<Node>& nodes, int32_t igapsv, int32_t kumgap = 1)
{
    // Header: 2 free words, numnp, numel, numqb, numels, numspc, numcel, numgap, numns,
    // numrod, nrlink, numndeq.
    std::string f = record(std::vector<int32_t>{0, 0, 2, 2, 0, 0, 2, 0, kumgap, 0, 0, 0, 0});
    f += node_records(nodes);
    f += record(std::vector<double>(12, 0.0)) + record(std::vector<double>(12, 0.0));   // ndv2, ndv1
    f += record(std::vector<double>(24, 0.0));                                          // elf12
    f += record(std::vector<double>{0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0,                  // els6a
                                    0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1});                // els6b
    f += record(std::vector<int32_t>{igapsv}) + record(std::vector<double>{1.0});
    return f;
}

std::string with_init(const std::string& name)
{
    return deck_file("gap_init.txt") + "/init\n          " + name + "\n";
}

RunResult run_with_file(const std::string& content)
{
    RunOptions opt;
    opt.extra_files.push_back({"state.ckp", content});
    return run_deck(with_init("state.ckp"), opt);
}

bool starts_line(const RunResult& r, const std::string& s)
{
    for (const std::string& l : text_lines(r.listing))
        if (l.rfind(s, 0) == 0) return true;
    return false;
}

// An error termination with code -2 after the three error lines, without result file.
void expect_refused(const RunResult& r)
{
    EXPECT_EQ(r.status, 1) << r.screen;
    EXPECT_TRUE(starts_line(r, "  *** error *** ")) << r.listing;
    EXPECT_TRUE(starts_line(r, " do not change structure"));
    EXPECT_TRUE(starts_line(r, "  check point file parameter **"));
    EXPECT_FALSE(starts_line(r, " ** All files were completely read "));
    EXPECT_TRUE(starts_line(r, " Error termination ** error code=    -2"));
    EXPECT_FALSE(std::filesystem::exists(r.file("frame.ind.md")));
    EXPECT_FALSE(std::filesystem::exists(r.file("for50")));
}

TEST(checkpoint_runs, StoredOpenGapLowersTheFirstEigenvalue)
{
    // Without the file: the gap starts closed, lambda1 = (500 + 3000) / 1.
    RunResult r0 = run_deck(deck_file("gap_init.txt"));
    ASSERT_EQ(r0.status, 0) << r0.screen;
    const std::vector<float> v0 = result_values(r0);
    ASSERT_FALSE(v0.empty());
    EXPECT_NEAR_REL(v0[0], 3500.0, 1e-5);   // the iteration's convergence tolerance
    const std::vector<Node> nodes = model_nodes(r0);
    ASSERT_EQ(nodes.size(), 2u);

    // Stored open: only the spring, lambda1 = 500 / 1; stored closed: 3500 as without.
    struct Case { int32_t igapsv; double lambda; };
    for (const Case c : {Case{0, 500.0}, Case{1, 3500.0}}) {
        SCOPED_TRACE(testing::Message() << "igapsv=" << c.igapsv);
        RunResult r = run_with_file(gap_checkpoint(nodes, c.igapsv));
        EXPECT_EQ(r.status, 0) << r.screen << r.listing;
        EXPECT_NE(r.listing.find(" Normal termination "), std::string::npos);
        EXPECT_TRUE(starts_line(r, " init file=state.ckp"));
        EXPECT_TRUE(starts_line(r, " kumnp=       2 kumel=       2 kumqb=       0 kumels=       0"));
        EXPECT_TRUE(starts_line(r, " kumspc=       2 kumcel=       0 kumgap       1"));
        EXPECT_TRUE(starts_line(r, " numnp=       2 numel=       2 numqb=       0 numels=       0"));
        EXPECT_TRUE(starts_line(r, " ** All files were completely read "));
        EXPECT_NE(r.screen.find(" kumrod=       0 krlink       0 kumndeq=       0"), std::string::npos);
        const std::vector<float> v = result_values(r);
        ASSERT_FALSE(v.empty());
        EXPECT_NEAR_REL(v[0], c.lambda, 1e-5);
    }
}

TEST(checkpoint_runs, FilesThatDoNotFitEndWithCodeMinusTwo)
{
    // Each file fails before its node ids are compared: any order of the two nodes does.
    const std::vector<Node> nodes = {{1, {0.0, 0.0, 0.0}}, {2, {1.0, 0.0, 0.0}}};
    const std::string good = gap_checkpoint(nodes, 0);
    struct Case { const char* name; std::string content; const char* fault; };
    const std::vector<Case> cases = {
        {"gap count 2", gap_checkpoint(nodes, 0, 2), nullptr},
        {"truncated", good.substr(0, good.size() - 6),
         " ** check point file state.ckp: record 15 is broken (truncated or wrongly framed)"},
        {"empty", "", " ** check point file state.ckp: record 1 is missing (end of file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult r = run_with_file(c.content);
        expect_refused(r);
        if (c.fault) {
            EXPECT_TRUE(starts_line(r, c.fault)) << r.listing;
            EXPECT_NE(r.screen.find(c.fault), std::string::npos);
        }
    }
}

TEST(checkpoint_runs, InitNameOfAFolderIsAFileError)
{
    RunOptions opt;
    opt.extra_files.push_back({"states/readme", "x"});
    RunResult r = run_deck(with_init("states"), opt);
    EXPECT_EQ(r.status, 1) << r.screen;
    EXPECT_TRUE(starts_line(r, "*error  => file not found  **")) << r.listing;
    EXPECT_TRUE(starts_line(r, "file name=states"));
    EXPECT_FALSE(std::filesystem::exists(r.file("frame.ind.md")));
}

}  // namespace
