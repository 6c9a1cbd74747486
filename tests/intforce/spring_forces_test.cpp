// Tests of the spring, bearing, support and gap routines of the internal-force pass:
// floc = K du against the stiffness-phase matrix of the same spring, hand-worked histories
// of spfor and gapst2, the stored words of each routine, and the working copy the pass
// hands them (trial calls leave the tables as they were).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "common/commons.hpp"
#include "common/sprhis.hpp"
#include "elements/line/line_phases.hpp"
#include "elements/line/spring_terms.hpp"
#include "intforce/spring_forces.hpp"
#include "io/record_io.hpp"
#include "materials/spring_laws/spring_laws.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

// One spring element: its property records, its state words (a SpringCopy) and the end
// increments. The listing goes to a temporary file (several laws list their steps).
class SpringElement : public testing::Test {
public:   // the case tables below reach the fixture through lambdas
    int32_t ip[8] {};
    double r[24] {};
    SpringCopy w;
    double v[12] {};       // eldisp
    double floc[12] {};
    double ek[144] {};
    static constexpr int32_t nsppt = 2;
    double crv[3 * nsppt] = {0.0, 1.0, 1.0, 1.0, 1.0, 1.0};   // (0, 1), (1, 1), (1, 1)
    test::TempDir dir;

    void SetUp() override
    {
        ASSERT_EQ(open_unit(runctl.lout, dir.file("listing.txt"), FileStatus::unknown), 0);
        reset_sprhis();
        // Small increments with d = v(k+6) - v(k) > 0 in every dof k.
        for (int32_t i = 1; i <= 12; ++i) v[i - 1] = 1e-7 * (1.0 + 0.3 * i + 0.02 * i * i);
    }
    void TearDown() override
    {
        close_unit(runctl.lout);
        runctl.idebug(1) = 0;
    }
    std::string listing()
    {
        close_unit(runctl.lout);
        const std::string s = test::read_file(dir.file("listing.txt"));
        open_unit(runctl.lout, dir.file("listing.txt"), FileStatus::unknown);
        return s;
    }
    VecI ipv() { return VecI(ip, 8, "ipr"); }
    VecR rv() { return VecR(r, 24, "rpr"); }
    VecR vv() { return VecR(v, 12, "eldisp"); }
    VecR flocv() { return VecR(floc, 12, "floc"); }
    MatR ekv() { return MatR(ek, 12, 12, "ek"); }
    MatR spcrv() { return MatR(crv, nsppt, 3, "spcrv"); }
    double d(int32_t k) const { return v[k + 5] - v[k - 1]; }
    // floc against ek v, term by term, relative to the largest end force.
    void expect_k_du()
    {
        double scale = 0.0;
        for (const double f : floc) scale = std::fmax(scale, std::fabs(f));
        for (int32_t i = 1; i <= 12; ++i) {
            double kv = 0.0;
            for (int32_t j = 1; j <= 12; ++j) kv += ek[(i - 1) + 12 * (j - 1)] * v[j - 1];
            EXPECT_NEAR(floc[i - 1], kv, 1e-9 * scale) << "term " << i;
        }
    }
};

TEST_F(SpringElement, EndForcesEqualTheStiffnessOfThePhaseTimesTheIncrement)
{
    struct Case {
        const char* what;
        int32_t ptype, k;
        std::vector<double> rv;
        std::function<void(SpringElement&)> stiff, force;
        double k0;   // initial tangent worked by hand
    };
    const std::vector<Case> cases = {
        {"take, bilinear (kind 1)", 33, 2, {20.0, 0.05, 0.0, 0.0, -0.4, 1.0, 1.0},
         [](SpringElement& t) { sprk2(t.ekv(), 8, 24, t.ipv(), t.rv(), t.w.s2, t.w.s3, t.w.insst(), t.vv(), 4); },
         [](SpringElement& t) { ifspr(t.flocv(), t.w.elf12(), t.w.insst(), t.w.s2, t.w.s3, 8, t.ipv(), t.rv(), t.vv(), 0, 4); },
         400.0},
        {"take, peak-oriented (kind 2)", 33, 3, {20.0, 0.05, 0.0, 0.0, 0.5, 2.0, 1.0},
         [](SpringElement& t) { sprk2(t.ekv(), 8, 24, t.ipv(), t.rv(), t.w.s2, t.w.s3, t.w.insst(), t.vv(), 4); },
         [](SpringElement& t) { ifspr(t.flocv(), t.w.elf12(), t.w.insst(), t.w.s2, t.w.s3, 8, t.ipv(), t.rv(), t.vv(), 0, 4); },
         400.0},
        // Symmetric N1 = -P1: the phase's bilinear slope Fy/dy = 30/0.25 is the slope of N1-P1.
        {"take, three lines (kind 3)", 33, 1,
         {30.0, 0.25, 42.0, 0.75, -0.4, 3.0, 1.0, -30.0, -0.25, -36.0, -1.0, 0.0, 0.0},
         [](SpringElement& t) { sprk2(t.ekv(), 8, 24, t.ipv(), t.rv(), t.w.s2, t.w.s3, t.w.insst(), t.vv(), 4); },
         [](SpringElement& t) { ifspr(t.flocv(), t.w.elf12(), t.w.insst(), t.w.s2, t.w.s3, 8, t.ipv(), t.rv(), t.vv(), 0, 4); },
         120.0},
        // Curve values 1: k1 = 10 * 100 * 1.
        {"nspr", 3, 4, {10.0, 100.0, 10.0},
         [](SpringElement& t) { nsprk(t.ekv(), 8, t.ipv(), t.rv(), t.w.s2, t.w.s1, t.w.insst(), nsppt, t.spcrv(), t.vv()); },
         [](SpringElement& t) {
             double a = 0.0, b = 0.0, c = 0.0;
             spfor(t.flocv(), a, b, c, t.w.s1, t.w.insst(), t.w.s2, t.w.s3, 8, nsppt, t.ipv(), t.rv(), t.spcrv(), t.vv());
         },
         1000.0},
        {"pcca, no clearance", 5, 5, {0.0, 1000.0, 100.0, 50.0},
         [](SpringElement& t) { stfsp5(t.ekv(), 8, t.ipv(), t.rv(), t.w.s2, t.w.s3, t.w.insst(), t.w.nss5(), t.vv()); },
         [](SpringElement& t) { ifgap(t.flocv(), t.w.elf12(), t.w.insst(), t.w.s2, t.w.s3, t.w.nss5(), 8, t.ipv(), t.rv(), t.vv(), 0); },
         1000.0},
        {"pivo, no slip range", 7, 6, {0.0, 800.0, 80.0, 40.0},
         [](SpringElement& t) { slipk(t.ekv(), 8, t.ipv(), t.rv(), t.w.s2, t.w.s3, t.w.insst(), t.w.nss5(), t.vv()); },
         [](SpringElement& t) { slipkb(t.flocv(), t.w.elf12(), t.w.insst(), t.w.s2, t.w.s3, t.w.nss5(), 8, t.ipv(), t.rv(), t.vv(), 0); },
         800.0},
        {"dans (phase tangent of state 0 after the first iteration)", 8, 2, {0.01, 20.0, 0.04, 32.0, 40.0, 8.0},
         [](SpringElement& t) { sprk1(t.ekv(), 8, t.ipv(), t.rv(), t.w.insst(), 2); },
         [](SpringElement& t) { hyst3(t.flocv(), t.w.elf12(), t.w.insst(), t.w.nss5(), 8, t.ipv(), t.rv(), t.vv(), 0); },
         2000.0},
        {"oons", 9, 3, {0.02, 30.0, 0.05, 39.0, 0.15, 44.0},
         [](SpringElement& t) { hngstf(t.ekv(), 8, t.ipv(), t.rv(), t.w.insst(), t.w.nss5(), 2); },
         [](SpringElement& t) { sprhys(t.flocv(), t.w.elf12(), t.w.insst(), t.w.nss5(), 8, t.ipv(), t.rv(), t.vv(), 0); },
         1500.0},
        // Kind 3, grade 10, unit composition 1; the initial tangent is the bearing model's.
        {"nsp2 bearing", 4, 2, {100.0, 5.0, 3.0, 10.0, 1.0},
         [](SpringElement& t) { brgstf(t.ekv(), 8, t.ipv(), t.rv(), t.w.s2, t.w.s3, t.w.s1, t.w.insst(), t.w.nss5(), t.vv()); },
         [](SpringElement& t) { rbfor(t.flocv(), t.w.elf12(), t.w.s1, t.w.insst(), t.w.s2, t.w.s3, t.w.nss5(), 8, t.ipv(), t.rv(), t.vv(), 0); },
         0.0},
        {"gap element, closed", 6, 1, {0.01, 5000.0},
         [](SpringElement& t) { axadd(t.ekv(), t.rv(), 1); },
         [](SpringElement& t) { gapst2(t.flocv(), t.w.elf12(), t.rv(), t.vv(), t.w.gap, t.w.igap, 0, 1); },
         5000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w = SpringCopy {};
        for (double& x : ek) x = 0.0;
        for (double& x : r) x = 0.0;
        for (size_t i = 0; i < c.rv.size(); ++i) r[i] = c.rv[i];
        ip[0] = c.k;
        ip[1] = nsppt;
        ip[4] = c.ptype;
        c.stiff(*this);
        c.force(*this);
        expect_k_du();
        const int32_t k = c.ptype == 6 ? 1 : c.k;
        if (c.k0 > 0.0) {
            EXPECT_NEAR_REL(std::fabs(floc[k - 1]), c.k0 * d(k), 1e-9);
        }
        EXPECT_NE(floc[k - 1], 0.0);
    }
}

TEST_F(SpringElement, SupportEndForcesEqualTheTangentOfTheModel)
{
    // Reals as in the support-law tests; type 30 starts open (tangent 0, force 0).
    for (const int32_t type : {30, 31, 32}) {
        SCOPED_TRACE(type);
        w = SpringCopy {};
        for (double& x : ek) x = 0.0;
        const double rr[8] = {700.0, 50.0, 300.0, 10.0, 15.0, 5.0, 0.2, -0.3};
        for (int32_t i = 0; i < 8; ++i) r[i] = rr[i];
        ip[0] = 2;
        ip[4] = type;
        hsupco(w.nss5(), w.insst(), ipv(), rv(), 8, 24);
        const double du = d(2);
        double kt = 0.0;
        hsupmd(kt, w.s3, w.s2, du, ipv(), rv(), 8, 24, w.insst(), w.nss5());
        spring_pattern(ekv(), 2, kt);
        spr30(flocv(), w.elf12(), 2, w.s3, w.s2, du, ipv(), rv(), 8, 24, w.insst(), w.nss5(), 0);
        expect_k_du();
        EXPECT_EQ(kt, type == 30 ? 0.0 : 700.0);
    }
}

TEST(SpringCopy, TrialCallsLeaveTheTablesAndTheCommitStoresTheCallsState)
{
    // Two springs, the second an "oons" member-end spring of element 3 on the third branch.
    int32_t insst_[6] = {}, igapsv_[1] = {};
    double nss1_[2] = {}, nss2_[2] = {}, nss3_[2] = {}, nss5_[10] = {}, gapsv_[1] = {};
    double elf12_[36] = {};
    const SpringTables t {MatI(insst_, 3, 2, "insst"), VecR(nss1_, 2, "nss1"), VecR(nss2_, 2, "nss2"),
                          VecR(nss3_, 2, "nss3"), MatR(nss5_, 5, 2, "nss5"), VecR(gapsv_, 1, "gapsv"),
                          VecI(igapsv_, 1, "igapsv"), MatR(elf12_, 12, 3, "elf12")};
    t.insst(1, 2) = 2;
    t.nss5(1, 2) = 0.07;
    t.nss5(2, 2) = 40.0;
    int32_t ip[8] = {3, 0, 0, 0, 9, 0, 0, 0};
    double r[24] = {0.02, 30.0, 0.05, 39.0, 0.15, 44.0};
    double v[12] = {}, floc[12] = {}, first[12] = {};
    v[8] = -0.0175;   // d = v(9) - v(3): unloading onto the line through the origin
    const int32_t insst0[6] = {insst_[0], insst_[1], insst_[2], insst_[3], insst_[4], insst_[5]};
    const double nss50[10] = {0, 0, 0, 0, 0, 0.07, 40.0, 0, 0, 0};
    for (const int32_t iupd : {0, 0, 1}) {
        SCOPED_TRACE(iupd);
        SpringCopy w;
        w.load(t, 2, 3, false);
        sprhys(VecR(floc, 12), w.elf12(), w.insst(), w.nss5(), 8, VecI(ip, 8), VecR(r, 24),
               VecR(v, 12), iupd);
        // 40 * (0.07 - 0.0175) / 0.07 = 30.
        EXPECT_NEAR(floc[8], 30.0, 1e-12);
        EXPECT_NEAR(floc[2], -30.0, 1e-12);
        if (iupd > 0) {
            w.commit(t, 2, 3, false);
            EXPECT_EQ(t.insst(1, 2), 3);
            EXPECT_EQ(t.insst(2, 2), 3);
            EXPECT_NEAR(t.nss5(1, 2), 0.0525, 1e-15);
            EXPECT_NEAR(t.nss5(2, 2), 30.0, 1e-12);
            EXPECT_EQ(t.nss5(3, 2), 0.07);
            EXPECT_EQ(t.nss5(4, 2), 40.0);
            for (int32_t i = 1; i <= 12; ++i) EXPECT_EQ(t.elf12(i, 3), floc[i - 1]);
            for (int32_t i = 1; i <= 12; ++i) EXPECT_EQ(t.elf12(i, 2), 0.0);
        } else {
            // The copy took the every-call words; the tables did not.
            EXPECT_EQ(w.ist[1], 3);
            EXPECT_EQ(w.s5[2], 0.07);
            for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(insst_[i], insst0[i]);
            for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(nss5_[i], nss50[i]);
            for (const double f : elf12_) EXPECT_EQ(f, 0.0);
            if (first[2] == 0.0)
                for (int32_t i = 0; i < 12; ++i) first[i] = floc[i];
            else
                for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(floc[i], first[i]);
        }
    }
    // A gap element: its own tables, the spring tables untouched.
    SpringCopy g;
    g.load(t, 1, 1, true);
    g.igap = 1;
    g.gap = 0.5;
    g.commit(t, 1, 1, true);
    EXPECT_EQ(igapsv_[0], 1);
    EXPECT_EQ(gapsv_[0], 0.5);
    EXPECT_EQ(insst_[0], 0);
}

TEST_F(SpringElement, ifsprCurveKindIsTruncatedAndTrialCallsKeepTheHistoryRecord)
{
    // Kind 3 line N1-P1 from (-0.5, -30) to (0.25, 30): k0 = 80; bilinear k = 30/0.25 = 120.
    const double rr[13] = {30.0, 0.25, 42.0, 0.75, -0.4, 0.0, 1.0, -30.0, -0.5, -36.0, -1.0, 0.0, 0.0};
    ip[0] = 1;
    ip[4] = 33;
    struct Case { double kind; double k; };
    for (const Case c : {Case{3.9, 80.0}, Case{1.5, 120.0}, Case{0.0, 120.0}, Case{2.0, 120.0}}) {
        SCOPED_TRACE(c.kind);
        for (int32_t i = 0; i < 13; ++i) r[i] = rr[i];
        r[5] = c.kind;
        w = SpringCopy {};
        reset_sprhis();
        sprhis.hsumax[8] = 7.0;   // a committed history word of spring 9
        ifspr(flocv(), w.elf12(), w.insst(), w.s2, w.s3, 8, ipv(), rv(), vv(), 0, 9);
        EXPECT_NEAR_REL(floc[6], c.k * d(1));
        EXPECT_EQ(w.ist[0], 0);   // iupd = 0: nothing stored
        EXPECT_EQ(w.s3, 0.0);
        EXPECT_EQ(sprhis.hsumax[8], 7.0);   // the entry is put back
        ifspr(flocv(), w.elf12(), w.insst(), w.s2, w.s3, 8, ipv(), rv(), vv(), 1, 9);
        EXPECT_EQ(w.ist[0], 1);
        EXPECT_NEAR_REL(w.s3, c.k * d(1));
        EXPECT_EQ(w.s2, d(1));
        EXPECT_EQ(w.f12[6], floc[6]);
        // Kinds 2 and 3 seed the entry on their first call; the bilinear law leaves it.
        EXPECT_EQ(sprhis.hsumax[8] == 7.0, c.kind < 2.0);
    }
}

TEST_F(SpringElement, ifsprHandsTheThreeLineLawATangentOfZero)
{
    // State 4 and u + du exactly at N1 (-0.25): force, state and tangent stay; the tangent
    // handed in is 0, so no negative-tangent line reaches the screen.
    const double rr[13] = {30.0, 0.25, 42.0, 0.75, -0.4, 3.0, 1.0, -30.0, -0.25, -36.0, -1.0, 0.0, 0.0};
    for (int32_t i = 0; i < 13; ++i) r[i] = rr[i];
    ip[0] = 1;
    ip[4] = 33;
    for (double& x : v) x = 0.0;
    v[6] = 0.25;
    w.ist[0] = 4;
    w.s2 = -0.5;
    w.s3 = -32.0;
    testing::internal::CaptureStdout();
    ifspr(flocv(), w.elf12(), w.insst(), w.s2, w.s3, 8, ipv(), rv(), vv(), 1, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(floc[6], -32.0);
    EXPECT_EQ(w.ist[0], 4);
    EXPECT_EQ(w.s2, -0.25);
}

TEST_F(SpringElement, spforHistoryAgainstTheBand)
{
    // F0 = 10, k2 = 100, k1 = 1000: band between F = 10 + 100 x and F = -10 + 100 x.
    r[0] = 10.0;
    r[1] = 100.0;
    r[2] = 10.0;
    ip[0] = 2;
    ip[1] = nsppt;
    ip[4] = 3;
    struct Case { const char* what; double d; int32_t s; double f; };
    const Case cases[] = {
        {"elastic", 0.005, 0, 5.0},
        // Elastic line from (0.005, 5) meets the upper line at x = 1/90; on it to 0.015.
        {"onto the upper line", 0.01, 1, 11.5},
        {"along the upper line", 0.005, 1, 12.0},
        {"unloading elastically: F + k1 d", -0.01, 0, 2.0},
        // From (0.01, 2) down to the lower line at x = -0.02: -10 + 100 (-0.02).
        {"onto the lower line", -0.03, -1, -12.0},
        {"along the lower line", -0.01, -1, -13.0},
        {"reloading", 0.002, 0, -11.0},
    };
    double x = 0.0, amp = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (double& e : v) e = 0.0;
        v[7] = c.d;
        double a = 0.0, b = 0.0, cc = 0.0;
        spfor(flocv(), a, b, cc, amp, w.insst(), x, w.s3, 8, nsppt, ipv(), rv(), spcrv(), vv());
        EXPECT_EQ(w.ist[0], c.s);   // written on every call
        EXPECT_NEAR(cc, c.f, 1e-12);
        EXPECT_EQ(floc[7], cc);
        EXPECT_EQ(floc[1], -cc);
        EXPECT_EQ(b, c.d);
        EXPECT_EQ(a, std::fmax(std::fabs(x + c.d), amp));
        // What the pass stores when iupd > 0.
        x += b;
        w.s3 = cc;
        amp = a;
    }
}

TEST_F(SpringElement, spforWithParallelLinesStaysElastic)
{
    // k1 = k2 (ratio 1): the band has no finite bounds; beyond the curve k2 = k1 = 0.
    ip[0] = 1;
    ip[1] = nsppt;
    for (const double ratio : {1.0, 0.0}) {
        SCOPED_TRACE(ratio);
        r[0] = 10.0;
        r[1] = 100.0;
        r[2] = ratio;
        w.ist[0] = 1;
        w.s3 = 20.0;
        double a = 0.0, b = 0.0, c = 0.0;
        for (const double dd : {0.01, -0.01}) {
            for (double& e : v) e = 0.0;
            v[6] = dd;
            w.ist[0] = 1;
            spfor(flocv(), a, b, c, 0.0, w.insst(), 0.1, w.s3, 8, nsppt, ipv(), rv(), spcrv(), vv());
            EXPECT_TRUE(std::isfinite(c));
            EXPECT_NEAR(c, 20.0 + ratio * 100.0 * dd, 1e-12);
            EXPECT_EQ(w.ist[0], dd >= 0.0 ? 1 : 0);
        }
    }
    // Beyond the last curve point: f2 = f3 = 0.
    r[2] = 10.0;
    w.ist[0] = 0;
    double a = 0.0, b = 0.0, c = 0.0;
    spfor(flocv(), a, b, c, 0.0, w.insst(), 2.0, 5.0, 8, nsppt, ipv(), rv(), spcrv(), vv());
    EXPECT_EQ(c, 5.0);
}

TEST_F(SpringElement, rbforCodesAreRoundedAndTheCommitIsListed)
{
    ip[0] = 2;
    ip[4] = 4;
    auto run = [&](double kind, double unit, int32_t iupd) {
        for (double& x : r) x = 0.0;
        r[0] = 100.0;
        r[1] = 5.0;
        r[2] = kind;
        r[3] = 10.0;
        r[4] = unit;
        w = SpringCopy {};
        rbfor(flocv(), w.elf12(), w.s1, w.insst(), w.s2, w.s3, w.nss5(), 8, ipv(), rv(), vv(), iupd);
        return floc[7];
    };
    const double exact = run(4.0, 3.0, 0);
    EXPECT_EQ(w.s2, 0.0);
    EXPECT_EQ(run(3.95, 2.9, 0), exact);
    listing();
    run(3.95, 2.9, 1);
    EXPECT_EQ(w.s3, exact);
    EXPECT_EQ(w.s2, d(2));
    EXPECT_EQ(w.f12[7], exact);
    const std::string lst = listing();
    EXPECT_NE(lst.find("--QUIT:      KST="), std::string::npos) << lst;
    EXPECT_NE(lst.find("      DD=   0.000     DP=   0.000"), std::string::npos) << lst;
}

TEST_F(SpringElement, gapst2ClosingContinuingAndOpening)
{
    r[0] = 0.25;   // gap length
    r[1] = 5000.0;
    struct Case { const char* what; double s, f1, d; int32_t status; double f; };
    const Case cases[] = {
        {"open at the start, closes exactly at L", 0.375, 0.0, -0.125, 1, 0.0},
        // (L - sn) kg = (0.25 - 0.1875) 5000.
        {"open at the start, closes past L", 0.375, 0.0, -0.1875, 1, 312.5},
        // elf12(1) - kg d = 3 - 5000 * 0.0005.
        {"closed: continues from the stored force", 0.125, 3.0, 0.0005, 1, 0.5},
        {"opens during the step", 0.125, 3.0, 0.25, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (double& e : v) e = 0.0;
        v[6] = c.d;
        w = SpringCopy {};
        w.gap = c.s;
        w.igap = 7;
        w.f12[0] = c.f1;
        gapst2(flocv(), w.elf12(), rv(), vv(), w.gap, w.igap, 0, 11);
        EXPECT_EQ(w.igap, c.status);   // every call
        EXPECT_EQ(w.gap, c.s);         // iupd = 0: kept
        EXPECT_NEAR(floc[0], c.f, 1e-9);
        EXPECT_EQ(floc[6], -floc[0]);
        for (int32_t i : {2, 3, 4, 5, 6, 8, 9, 10, 11, 12}) EXPECT_EQ(floc[i - 1], 0.0);
        runctl.idebug(1) = 1;
        listing();
        gapst2(flocv(), w.elf12(), rv(), vv(), w.gap, w.igap, 1, 11);
        runctl.idebug(1) = 0;
        EXPECT_NEAR(w.gap, c.s + c.d, 1e-15);
        EXPECT_EQ(w.f12[0], floc[0]);
        EXPECT_NE(listing().find(" ielem=        11  status= " + std::to_string(c.status) + " gap length="),
                  std::string::npos);
    }
}

TEST_F(SpringElement, spr30ReadsOnlyTheWordsOfItsModel)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double rr[8] = {700.0, 50.0, 300.0, 10.0, 15.0, 5.0, 0.2, -0.3};
    ip[0] = 2;
    for (const int32_t type : {31, 32}) {
        SCOPED_TRACE(type);
        for (int32_t i = 0; i < 8; ++i) r[i] = rr[i];
        ip[4] = type;
        w = SpringCopy {};
        hsupco(w.nss5(), w.insst(), ipv(), rv(), 8, 24);
        if (type == 31) w.s2 = nan;   // fsupport has no displacement argument
        if (type == 32) r[2] = nan;   // msupport takes real 2 twice, not real 3
        spr30(flocv(), w.elf12(), 2, w.s3, w.s2, 1e-4, ipv(), rv(), 8, 24, w.insst(), w.nss5(), 1);
        EXPECT_NEAR(floc[7], 700.0 * 1e-4, 1e-12);
        EXPECT_NEAR(w.s3, 700.0 * 1e-4, 1e-12);
        EXPECT_EQ(w.f12[7], floc[7]);
    }
    // Any other type: floc as it was.
    ip[4] = 33;
    for (double& f : floc) f = 3.0;
    spr30(flocv(), w.elf12(), 2, w.s3, w.s2, 1e-4, ipv(), rv(), 8, 24, w.insst(), w.nss5(), 1);
    for (const double f : floc) EXPECT_EQ(f, 3.0);
}

TEST_F(SpringElement, ifgapStoresItsOwnSumAndSlipkbTheLawsDisplacement)
{
    ip[0] = 1;
    r[0] = 0.0;
    r[1] = 1000.0;
    r[2] = 100.0;
    r[3] = 50.0;
    // A first call of the gap law starts its own displacement at 0; the pass keeps its sum.
    w.s2 = 5.0;
    ifgap(flocv(), w.elf12(), w.insst(), w.s2, w.s3, w.nss5(), 8, ipv(), rv(), vv(), 1);
    EXPECT_EQ(w.s2, 5.0 + d(1));
    EXPECT_NEAR_REL(w.s3, 1000.0 * d(1));
    EXPECT_EQ(w.ist[0], 2);
    EXPECT_EQ(w.s5[0], 50.0 / 1000.0);
    // slipbl: elastic from rest with no slip range; x is the law's.
    w = SpringCopy {};
    r[0] = 0.0;
    r[1] = 800.0;
    r[2] = 80.0;
    r[3] = 40.0;
    w.s2 = 0.25;
    double x = w.s2, f = 0.0, l1 = 0.0, l2 = 0.0, kt = 0.0;
    int32_t s = 0;
    slipbl(r[0], r[1], r[2], r[3], d(1), kt, f, s, x, l1, l2);
    slipkb(flocv(), w.elf12(), w.insst(), w.s2, w.s3, w.nss5(), 8, ipv(), rv(), vv(), 1);
    EXPECT_EQ(w.s2, x);
    EXPECT_EQ(w.s3, f);
    EXPECT_EQ(w.ist[0], s);
}

TEST_F(SpringElement, hyst3WritesTheCallsStateEveryCallAndTheRestOnCommit)
{
    // "dans" on the virgin second branch at (0.03, 28); d = 0.02 reaches the third branch:
    // 32 + 40 (0.05 - 0.04), side +1.
    const double rr[6] = {0.01, 20.0, 0.04, 32.0, 40.0, 8.0};
    for (int32_t i = 0; i < 6; ++i) r[i] = rr[i];
    ip[0] = 4;
    ip[4] = 8;
    for (double& x : v) x = 0.0;
    v[9] = 0.02;
    for (const int32_t iupd : {0, 1}) {
        SCOPED_TRACE(iupd);
        w = SpringCopy {};
        w.ist[0] = 1;
        w.s5[0] = 0.03;
        w.s5[1] = 28.0;
        hyst3(flocv(), w.elf12(), w.insst(), w.nss5(), 8, ipv(), rv(), vv(), iupd);
        EXPECT_NEAR(floc[9], 32.4, 1e-12);
        EXPECT_NEAR(floc[3], -32.4, 1e-12);
        EXPECT_EQ(w.ist[2], 2);
        EXPECT_EQ(w.ist[0], iupd > 0 ? 2 : 1);
        EXPECT_EQ(w.ist[1], iupd > 0 ? 1 : 0);
        EXPECT_NEAR(w.s5[0], iupd > 0 ? 0.05 : 0.03, 1e-15);
        EXPECT_NEAR(w.s5[1], iupd > 0 ? 32.4 : 28.0, 1e-12);
        EXPECT_EQ(w.f12[9], iupd > 0 ? floc[9] : 0.0);
    }
}

}  // namespace
}  // namespace vyx
