// save_stiffness / restore_stiffness: a store comes back bit for bit whatever its pattern of
// zeros, and a file that does not hold a store ends the run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <vector>

#include "common/stop.hpp"
#include "files/stiffness_scratch.hpp"
#include "io/record_io.hpp"
#include "support/test_util.hpp"

using namespace vyx;
using namespace vyx::test;

namespace {

constexpr int32_t unit = 50;

// Saves the store, spoils it, restores it; the bytes of the store after the round trip.
std::vector<double> round_trip(const std::string& file, std::vector<double> k)
{
    const int32_t n = static_cast<int32_t>(k.size());
    EXPECT_EQ(open_unit(unit, file, FileStatus::unknown, FileForm::unformatted), 0);
    save_stiffness(unit, VecR(k.data(), n), n);
    for (double& v : k) v = 7.5;   // the factors overwrite every word
    rewind_unit(unit);
    restore_stiffness(unit, VecR(k.data(), n), n);
    close_unit(unit, false);
    return k;
}

bool same_bits(const std::vector<double>& x, const std::vector<double>& y)
{
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), 8 * x.size()) == 0;
}

}  // namespace

TEST(stiffness_scratch, StoresOfEveryZeroPatternComeBackBitForBit)
{
    TempDir dir;
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> val(-1e6, 1e6);
    struct Case {
        const char* what;
        std::vector<double> k;
    };
    std::vector<Case> cases;
    cases.push_back({"all zero", std::vector<double>(100, 0.0)});
    cases.push_back({"one word", {4.25}});
    std::vector<double> dense(257);
    for (double& v : dense) v = val(rng);
    cases.push_back({"no zero", dense});
    // Gaps of 31, 32 and 33 zeros (a run ends at 32), zeros at both ends, -0.0, a subnormal,
    // infinities and a NaN among the words.
    std::vector<double> gaps(300, 0.0);
    gaps[5] = 1.0;
    gaps[37] = -2.0;                                           // 31 zeros before: same run
    gaps[70] = -0.0;                                           // 32 zeros before: a new run
    gaps[104] = std::numeric_limits<double>::denorm_min();    // 33 zeros before
    gaps[105] = std::numeric_limits<double>::infinity();
    gaps[140] = -std::numeric_limits<double>::infinity();
    gaps[200] = std::numeric_limits<double>::quiet_NaN();
    cases.push_back({"gaps", gaps});
    // A skyline-like store: short dense runs at random distances.
    std::vector<double> sky(20000, 0.0);
    for (int32_t p = 0; p < 20000;) {
        const int32_t len = 1 + static_cast<int32_t>(rng() % 12);
        for (int32_t q = p; q < p + len && q < 20000; ++q) sky[q] = val(rng);
        p += len + static_cast<int32_t>(rng() % 80);
    }
    cases.push_back({"skyline", sky});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(same_bits(round_trip(dir.file("for50"), c.k), c.k));
    }
}

TEST(stiffness_scratch, TheFileHoldsTheRunsNotTheZeros)
{
    TempDir dir;
    std::vector<double> k(100000, 0.0);
    for (int32_t p = 0; p < 100000; p += 1000) k[p] = k[p + 1] = 1.0 + p;   // 100 runs of 2 words
    ASSERT_EQ(open_unit(unit, dir.file("for50"), FileStatus::unknown, FileForm::unformatted), 0);
    save_stiffness(unit, VecR(k.data(), 100000), 100000);
    close_unit(unit);
    // header 12 bytes, 100 runs of 8 bytes, 200 words of 8 bytes, each record framed by 8 bytes
    EXPECT_EQ(std::filesystem::file_size(dir.file("for50")), (12u + 8) + (800u + 8) + (1600u + 8));
}

TEST(stiffness_scratch, AFileThatDoesNotHoldTheStoreEndsTheRun)
{
    TempDir dir;
    std::vector<double> k(64, 0.0);
    k[0] = 1.0;
    k[50] = 2.0;
    struct Case {
        const char* what;
        int32_t nwktl;                      // length the reader expects
        std::vector<int32_t> head, runs;    // records written by hand (empty head: none)
        int32_t nval;
    };
    const std::vector<Case> cases = {
        {"empty file", 64, {}, {}, 0},
        {"store of another length", 63, {64, 2, 2}, {1, 1, 51, 1}, 2},
        {"run beyond the store", 64, {64, 1, 2}, {64, 2}, 2},
        {"runs out of order", 64, {64, 2, 2}, {51, 1, 1, 1}, 2},
        {"runs touching", 64, {64, 2, 2}, {1, 1, 2, 1}, 2},
        {"words short of the runs", 64, {64, 2, 2}, {1, 1, 51, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string f = dir.file("for50");
        ASSERT_EQ(open_unit(unit, f, FileStatus::unknown, FileForm::unformatted), 0);
        if (!c.head.empty()) {
            write_record(unit, c.head.data(), 12);
            write_record(unit, c.runs.data(), 4 * static_cast<int32_t>(c.runs.size()));
            const double w[2] = {1.0, 2.0};
            write_record(unit, w, 8 * c.nval);
        }
        rewind_unit(unit);
        std::vector<double> back(64, 9.0);
        try {
            restore_stiffness(unit, VecR(back.data(), 64), c.nwktl);
            ADD_FAILURE() << "no stop";
        } catch (const RunStop& s) {
            EXPECT_NE(s.text.find(" ** I/O error on unit 50 (file "), std::string::npos) << s.text;
        }
        close_unit(unit, false);
    }
}
