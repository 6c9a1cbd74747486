// Tests of anadrv on models laid out in the work areas by hand (partitions of wkpar1 and
// wkpar2): a spring-mass chain against its closed-form eigenvalues, Rayleigh damping from
// the "damp" constants, the layout at true skyline sizes, and a missing init file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "common/commons.hpp"
#include "common/stop.hpp"
#include "driver/anadrv.hpp"
#include "tables/workarea.hpp"
#include "io/record_io.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

// Eigenvalues converge to the iteration tolerance 1e-5 in the relative change, which
// leaves them accurate to about 1e-9; 1e-7 is the tolerance of the comparisons.

// Runs in a fresh folder (for50, result file, listing) and goes back afterwards.
struct InFolder {
    test::TempDir dir;
    std::filesystem::path old = std::filesystem::current_path();
    InFolder() { std::filesystem::current_path(dir.path()); }
    ~InFolder()
    {
        close_all_units();
        std::filesystem::current_path(old);
    }
};

// Chain of n equal scalar springs k along x between nodes 1..n+1, node 1 fixed, a
// concentrated weight m g on dof 1 of nodes 2..n+1; dofs 2 to 6 restrained there.
struct Chain {
    Tables t;
    AnaInput in;
    int32_t n;
    double k = 1234.5, m = 2.75;
    // beam: elastic beams (type 10) of axial stiffness E A / L = k instead of springs.
    Chain(int32_t nspring, int32_t nroot, int32_t nwktl_reserved, bool beam = false)
        : n(nspring)
    {
        reset_commons();
        Modcnt& mc = modcnt;
        mc.numnp = n + 1;
        mc.numel = n;
        mc.numspc = n + 1;
        mc.nptab = 1;
        mc.nmtab = 1;
        runctl.numms = n;
        runctl.nroot = nroot;
        wkpar1(t, mc, runctl.numms, 0);
        MatR coor(&a[t.coor], 3, mc.numnp), xyz(&a[t.xyz], 3, mc.numnp);
        for (int32_t p = 1; p <= mc.numnp; ++p) {
            coor(1, p) = xyz(1, p) = 1.5 * (p - 1);
            coor(2, p) = xyz(2, p) = coor(3, p) = xyz(3, p) = 0.0;
            ia[t.idnp + p - 1] = 100 + p;
            ia[t.newnod + p - 1] = p;
            ia[t.mstnod + p - 1] = 0;
            ia[t.ispc + 2 * (p - 1)] = p;
            ia[t.ispc + 2 * (p - 1) + 1] = p == 1 ? 111111 : 11111;
        }
        MatI ielnd(&ia[t.ielnd], 2, n), ielpr(&ia[t.ielpr], 2, n);
        for (int32_t e = 1; e <= n; ++e) {
            ielnd(1, e) = e;
            ielnd(2, e) = e + 1;
            ielpr(1, e) = 1;
            ielpr(2, e) = e;
            ia[t.idel + e - 1] = 10 + e;
            ia[t.jsinf + e - 1] = 0;
            ia[t.imass + 2 * (e - 1)] = e + 1;
            ia[t.imass + 2 * (e - 1) + 1] = 1;
            a[t.amass + e - 1] = m * 9.8;
        }
        ia[t.ipr + 4] = beam ? 10 : 1;   // ptype 10 elastic beam or 1 "scal" spring
        for (int32_t i = 0; i < 24; ++i) a[t.rpr + i] = 0.0;
        a[t.rpr] = k;                    // spring: k1 only
        if (beam) {
            // AX, IY, IZ, AJ, AKY, AKZ; material 1: E = k L / AX, G, specific gravity 0.
            const double sec[9] = {0.01, 0.0, 0.0, 2e-5, 3e-5, 0.0, 4e-5, 0.8, 0.8};
            for (int32_t i = 0; i < 9; ++i) a[t.rpr + i] = sec[i];
            ia[t.ipr] = 1;
            ia[t.mtype] = -1;
            for (int32_t i = 0; i < 23; ++i) a[t.rmat + i] = 0.0;
            a[t.rmat] = k * 1.5 / 0.01;
            a[t.rmat + 1] = a[t.rmat] / 2.6;
        }
        a[t.vvec] = 0.0;
        a[t.vvec + 1] = 0.0;
        a[t.vvec + 2] = 1.0;
        a[t.prval] = 0.0;
        wkpar2(t, mc, nroot, nwktl_reserved, 0, 0, 0, beam ? n : 0, 0);
        in.numrod = beam ? n : 0;
        in.nwktl = nwktl_reserved;
        in.nwm = 21 * mc.numnp;
        in.gacc = 9.8;
        in.fdeck = "chain.ind";
    }
    // Closed form of the fixed-free chain: 4 k/m sin^2((2j - 1) pi / (2 (2n + 1))).
    double lambda(int32_t j) const
    {
        const double s = std::sin((2 * j - 1) * 3.14159265358979323846 / (2.0 * (2 * n + 1)));
        return 4.0 * k / m * s * s;
    }
};

TEST(anadrv, SpringMassChainGivesTheClosedFormEigenvalues)
{
    InFolder f;
    ASSERT_EQ(open_unit(29, "chain.lst", FileStatus::unknown), 0);
    Chain c(5, 2, 400);
    c.in.ralpha = 0.3;   // "damp" card: C = 0.3 M, so dmod_j = 0.3 / lambda_j
    int32_t ierr = 99;
    anadrv(c.t, c.in, ierr);
    ASSERT_EQ(ierr, 0);
    for (int32_t j = 1; j <= 2; ++j) {
        SCOPED_TRACE(testing::Message() << "mode " << j);
        EXPECT_NEAR_REL(a[c.t.sseig + j - 1], c.lambda(j), 1e-7);
        EXPECT_NEAR_REL(a[c.t.dmod + j - 1], 0.3 / c.lambda(j), 1e-7);
    }
    EXPECT_EQ(c.in.nwktl, 9);    // columns of heights 0, 1, 1, 1, 1
    EXPECT_EQ(c.in.nwm, 5);      // nodal heights: diagonal only
    EXPECT_FALSE(std::filesystem::exists("for50"));
    close_unit(29);
    // Result file: records of 10,238 words plus the two length words.
    ASSERT_TRUE(std::filesystem::exists("chain.ind.md"));
    EXPECT_EQ(std::filesystem::file_size("chain.ind.md") % (4 * 10238 + 8), 0u);
    const std::string lst = test::read_file("chain.lst");
    EXPECT_NE(lst.find("no. of eqations(neqns)="), std::string::npos);
}

TEST(anadrv, StiffnessProportionalBeamsGiveTheirCoefficientAsModalDamping)
{
    // C = (rbeta + prval) K on the beams: every mode has dmod = rbeta + prval.
    InFolder f;
    ASSERT_EQ(open_unit(29, "chain.lst", FileStatus::unknown), 0);
    Chain c(5, 2, 400, true);
    a[c.t.prval] = 0.04;
    c.in.rbeta = 0.003;
    int32_t ierr = 99;
    anadrv(c.t, c.in, ierr);
    ASSERT_EQ(ierr, 0);
    for (int32_t j = 1; j <= 2; ++j) {
        SCOPED_TRACE(testing::Message() << "mode " << j);
        EXPECT_NEAR_REL(a[c.t.sseig + j - 1], c.lambda(j), 1e-7);
        EXPECT_NEAR_REL(a[c.t.dmod + j - 1], 0.043, 1e-7);
    }
}

TEST(anadrv, TrueSkylineSizesAboveTheReservationMoveMassAndEigenTables)
{
    InFolder f;
    ASSERT_EQ(open_unit(29, "chain.lst", FileStatus::unknown), 0);
    Chain c(5, 2, 4);   // 4 terms reserved for a layout of 9
    const int64_t stf0 = c.t.stf, smass0 = c.t.smass;
    ASSERT_EQ(smass0, stf0 + 4);
    int32_t ierr = 99;
    anadrv(c.t, c.in, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(c.t.stf, stf0);
    EXPECT_EQ(c.t.smass, stf0 + 9);
    EXPECT_EQ(c.t.r2, stf0 + 9 + 5);
    EXPECT_EQ(c.t.ssw6, c.t.r2);
    for (int32_t j = 1; j <= 2; ++j) EXPECT_NEAR_REL(a[c.t.sseig + j - 1], c.lambda(j), 1e-7);
}

TEST(anadrv, WithinTheReservationNothingMoves)
{
    InFolder f;
    ASSERT_EQ(open_unit(29, "chain.lst", FileStatus::unknown), 0);
    Chain c(5, 2, 400);
    const int64_t smass0 = c.t.smass, r20 = c.t.r2;
    int32_t ierr = 99;
    anadrv(c.t, c.in, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(c.t.smass, smass0);
    EXPECT_EQ(c.t.r2, r20);
}

TEST(anadrv, MissingInitFileEndsWithTheOpenStatus)
{
    InFolder f;
    ASSERT_EQ(open_unit(29, "chain.lst", FileStatus::unknown), 0);
    Chain c(2, 1, 400);
    c.in.initfl = 1;
    c.in.finit = "nothere.ckp";
    c.in.finit.resize(40, ' ');
    int32_t ierr = 0;
    anadrv(c.t, c.in, ierr);
    EXPECT_NE(ierr, 0);
    close_unit(29);
    const std::string lst = test::read_file("chain.lst");
    EXPECT_NE(lst.find(" init file=nothere.ckp"), std::string::npos);
    EXPECT_NE(lst.find("*error  => file not found  **"), std::string::npos);
    EXPECT_NE(lst.find("file name=nothere.ckp"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("chain.ind.md"));
    EXPECT_FALSE(std::filesystem::exists("for50"));
}

}  // namespace
}  // namespace vyx

namespace vyx {
namespace {

TEST(anadrv, FailedEigenSolutionLeavesNoScratchFileAndNoResults)
{
    // 2 equations cannot carry nc = min(2 x 2, 2 + 8) = 4 iteration vectors: 3001.
    InFolder f;
    ASSERT_EQ(open_unit(29, "chain.lst", FileStatus::unknown), 0);
    Chain c(2, 2, 400);
    int32_t ierr = 0;
    anadrv(c.t, c.in, ierr);
    EXPECT_EQ(ierr, 3001);
    EXPECT_FALSE(std::filesystem::exists("for50"));
    EXPECT_FALSE(std::filesystem::exists("chain.ind.md"));
}

}  // namespace
}  // namespace vyx

namespace vyx {
namespace {

TEST(anadrv, AScratchFileThatCannotHoldTheStiffnessEndsTheRunAndDoesNotRemain)
{
    // "for50" a link to a device that refuses every write: the run stops on the scratch
    // file, and the file (here the link) is deleted on the way out.
    InFolder f;
    std::filesystem::create_symlink("/dev/full", "for50");
    ASSERT_EQ(open_unit(29, "chain.lst", FileStatus::unknown), 0);
    Chain c(3, 1, 400);
    int32_t ierr = 0;
    try {
        anadrv(c.t, c.in, ierr);
        ADD_FAILURE() << "no stop";
    } catch (const RunStop& s) {
        EXPECT_NE(s.text.find("unit 50 (file for50)"), std::string::npos) << s.text;
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("for50")));
    EXPECT_FALSE(std::filesystem::exists("chain.ind.md"));
}

}  // namespace
}  // namespace vyx
