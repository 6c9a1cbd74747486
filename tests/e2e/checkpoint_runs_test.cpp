// Whole runs from a check-point file ("init" card): a stored gap state that changes the
// lowest eigenvalue by the gap's spring constant; stored spring, bearing and support
// states whose tangents give the eigenvalues, and take springs whose tangent the file
// cannot give, which end the run with code -2; a file of another structure, and init
// names that are an empty file or a folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// The states of stored_spring_states.txt. Elements 1 to 8 (all along x from node 1, local
// axes = global ones); the nonlinear springs in element order are entries 1 to 6 of the
// spring tables: 1 take A (element 2), 2 bearing (3), 3 support type 32 (4), 4 take B
// (6), 5 support type 31 (7), 6 bearing (8).
struct StoredSprings {
    int32_t insst[3 * 6] {};
    double nss1[6] {}, nss2[6] {}, nss3[6] {}, nss5[5 * 6] {};
    void set(int32_t g, std::vector<int32_t> ist, double s1, double s2, double s3,
             std::vector<double> s5)
    {
        for (size_t i = 0; i < ist.size(); ++i) insst[3 * (g - 1) + i] = ist[i];
        nss1[g - 1] = s1;
        nss2[g - 1] = s2;
        nss3[g - 1] = s3;
        for (size_t i = 0; i < s5.size(); ++i) nss5[5 * (g - 1) + i] = s5[i];
    }
};

// The check-point file of stored_spring_states.txt, record by record.
std::string spring_checkpoint(const std::vector<Node>& nodes, const StoredSprings& s)
{
    // Header: 2 free words, numnp, numel, numqb, numels, numspc, numcel, numgap, numns,
    // numrod, nrlink, numndeq.
    std::string f = record(std::vector<int32_t>{7, 7, 3, 8, 0, 0, 1, 0, 0, 6, 0, 0, 0});
    f += node_records(nodes);
    f += record(std::vector<double>(18, 0.0)) + record(std::vector<double>(18, 0.0));   // ndv2, ndv1
    f += record(std::vector<double>(96, 0.0));                                          // elf12
    std::vector<double> axes;                                  // els6a: y = (0, 1, 0) at both ends
    for (int32_t e = 0; e < 8; ++e) axes.insert(axes.end(), {0, 1, 0, 0, 1, 0});
    for (int32_t e = 0; e < 8; ++e) axes.insert(axes.end(), {0, 0, 1, 0, 0, 1});   // els6b: z
    f += record(axes);
    f += record(std::vector<int32_t>(s.insst, s.insst + 18));
    std::vector<double> real(s.nss1, s.nss1 + 6);
    real.insert(real.end(), s.nss2, s.nss2 + 6);
    real.insert(real.end(), s.nss3, s.nss3 + 6);
    real.insert(real.end(), s.nss5, s.nss5 + 30);
    return f + record(real);
}

// Kind 1, grade 12 bearing backbone at the strain amplitude g: G2, G3 and GAMA3.
void bearing_backbone(double g, double& g2, double& g3, double& gama3)
{
    auto cubic = [g](float a, float b, float c) { return double(a) * g - double(b) * g * g + double(c) * g * g * g; };
    const double tmax = cubic(1.65f, 0.428f, 0.111f), t3 = cubic(1.54f, 0.565f, 0.0754f);
    const double t2 = cubic(0.8f, 0.349f, 0.05f);
    gama3 = double(0.65f) * g;
    g2 = (t3 - t2) / gama3;
    g3 = (tmax - t3) / (g - gama3);
}

// Take springs: Fy = 10, dy = 0.1 (k = 100), alpha = 0.5. A point on the line unloading
// from the yield line Fy' + k2 ur at ur with the slope 100 |0.1/ur|^0.5.
constexpr double take_k2 = 9.999999747378752e-06 * 100.0, take_fyp = 10.0 - take_k2 * 0.1;
double unloading_force(double ur, double u)
{
    return take_fyp + take_k2 * ur - 100.0 * std::sqrt(0.1 / ur) * (ur - u);
}

RunResult run_stored_springs(const std::vector<Node>& nodes, const StoredSprings& s)
{
    RunOptions opt;
    opt.extra_files.push_back({"springs.ckp", spring_checkpoint(nodes, s)});
    return run_deck(deck_file("stored_spring_states.txt") + "/init\n          springs.ckp\n", opt);
}

// The stored states of the hand-worked run: take A in state 3 above its yield line (a
// zero step goes onto the line with k2, whatever came before), take B elastic (state 1,
// k), the bearings on G2 (state 2) and G3 (state -3) at the amplitude 0.1, the trilinear
// support on its positive plateau with a stale tangent word, the force-limited support
// sticking after its positive breakaway.
StoredSprings hand_worked_states(double g3t)
{
    StoredSprings s;
    s.set(1, {3, 0, 0}, 0.0, 0.3, 12.0, {});
    s.set(2, {2, 0, 0}, 0.1, 0.05, 0.5, {0.01, g3t});
    s.set(3, {1, -1, -1}, 0.0, 0.2, 10.0, {1.0, 0.0, 0.0, 0.0, 800.0});
    s.set(4, {1, 0, 0}, 0.0, -0.07, -7.0, {});
    s.set(5, {0, 0, -1}, 0.0, 0.0, 2.0, {1.0, 0.0, 0.0, 8.0, 300.0});
    s.set(6, {-3, 0, 0}, 0.1, -0.1, -0.6, {0.0, -g3t});
    return s;
}

TEST(checkpoint_runs, StoredSpringBearingAndSupportStatesGiveTheirTangents)
{
    RunResult r0 = run_deck(deck_file("stored_spring_states.txt"));
    ASSERT_EQ(r0.status, 0) << r0.screen << r0.listing;
    const std::vector<Node> nodes = model_nodes(r0);
    ASSERT_EQ(nodes.size(), 3u);
    // Bearings: amplitude 0.1 over t = 0.5, g = 0.2; k = G A/t = 20 G.
    double g2, g3, gama3;
    bearing_backbone(0.2, g2, g3, gama3);
    const RunResult r = run_stored_springs(nodes, hand_worked_states(gama3 * 0.5));
    ASSERT_EQ(r.status, 0) << r.screen << r.listing;
    EXPECT_NE(r.listing.find(" Normal termination "), std::string::npos);
    // Node 2: x 1000 + take A's k2; y 2000 + the bearing on G2; z 3000 + nothing (the
    // support on its plateau, whatever its stored tangent word). Node 3: x 1500 + take B's
    // k = 100; y 2500 + the sticking stiffness 300 of the force-limited support; z 3500 +
    // the bearing on G3.
    std::vector<double> want = {1000.0 + take_k2, 2000.0 + 20.0 * g2, 3000.0,
                                1500.0 + 100.0, 2500.0 + 300.0, 3500.0 + 20.0 * g3};
    std::sort(want.begin(), want.end());
    const std::vector<float> v = result_values(r);
    ASSERT_GE(v.size(), 6u);
    for (size_t j = 0; j < 6; ++j) EXPECT_NEAR_REL(v[j], want[j], 2e-6) << "mode " << j + 1;
}

// Take springs whose tangent the stored point does not fix: the unloading slope
// 100 |0.1/M|^0.5 depends on the extreme M reached before the yield line was left (states
// 2, 3, 5, 6), the reloading slopes on where their lines aim (4, 7). Both springs are
// named, and the run ends as with a file that does not fit: error code -2, no result file.
TEST(checkpoint_runs, TakeSpringsWhoseHistoryTheFileCannotGiveStopTheRun)
{
    RunResult r0 = run_deck(deck_file("stored_spring_states.txt"));
    ASSERT_EQ(r0.status, 0) << r0.screen;
    const std::vector<Node> nodes = model_nodes(r0);
    double g2, g3, gama3;
    bearing_backbone(0.2, g2, g3, gama3);
    // b_refused false: the second spring is elastic at rest and restarts, so only the
    // first is named.
    struct Case { int32_t a, b; double ua, fa, ub, fb; bool b_refused = true; };
    const Case cases[] = {
        {4, 7, -0.1, -2.0, 0.1, 6.0},
        {3, 6, 0.3, unloading_force(0.4, 0.3), -0.7, -unloading_force(0.9, 0.7)},
        {2, 5, 0.4, take_fyp + take_k2 * 0.4, -0.9, -take_fyp - take_k2 * 0.9},
        {4, 0, -0.1, -2.0, 0.0, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "states " << c.a << ", " << c.b);
        StoredSprings s = hand_worked_states(gama3 * 0.5);
        s.set(1, {c.a, 0, 0}, 0.0, c.ua, c.fa, {});
        s.set(4, {c.b, 0, 0}, 0.0, c.ub, c.fb, {});
        const RunResult r = run_stored_springs(nodes, s);
        EXPECT_EQ(r.status, 1) << r.screen << r.listing;
        const std::string sa = " ** take spring element=         2 stored in state  " + std::to_string(c.a) +
                               ": its history is not in the check-point file";
        const std::string sb = " ** take spring element=         6 stored in state  " + std::to_string(c.b) +
                               ": its history is not in the check-point file";
        if (!c.b_refused) {
            EXPECT_EQ(r.listing.find(" ** take spring element=         6"), std::string::npos) << r.listing;
            EXPECT_EQ(r.screen.find(" ** take spring element=         6"), std::string::npos) << r.screen;
        }
        for (const std::string& line :
             {sa, c.b_refused ? sb : sa,
              std::string(" ** run stopped: the tangent of these springs needs the history they had **"),
              std::string(" Error termination ** error code=    -2")}) {
            EXPECT_TRUE(starts_line(r, line)) << line << "\n" << r.listing;
            EXPECT_NE(r.screen.find(line), std::string::npos) << r.screen;
        }
        EXPECT_TRUE(starts_line(r, " ** All files were completely read "));
        EXPECT_FALSE(std::filesystem::exists(r.file("frame.ind.md")));
        EXPECT_FALSE(std::filesystem::exists(r.file("for50")));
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
