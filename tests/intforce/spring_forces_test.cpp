// Tests of the spring, bearing, support and gap routines of the internal-force pass:
// floc = K du against the stiffness-phase matrix of the same spring, hand-worked histories
// of spfor and gapst2, the stored words of each routine, and the branches of the pass
// (a trial step leaves the last call's states that the stiffness phase reads, and the
// committed state of the "nspr" spring).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/commons.hpp"
#include "common/sprhis.hpp"
#include "elements/line/line_phases.hpp"
#include "elements/line/line_views.hpp"
#include "elements/line/spring_terms.hpp"
#include "intforce/deck_model.hpp"
#include "intforce/decks.hpp"
#include "intforce/intforce.hpp"
#include "intforce/spring_forces.hpp"
#include "io/record_io.hpp"
#include "materials/spring_laws/spring_laws.hpp"
#include "support/test_util.hpp"
#include "tables/workarea.hpp"

namespace vyx {
namespace {

// One spring element: its property records, its state words (a SpringCopy) and the end
// increments. The listing goes to a temporary file (several laws list their steps).
class SpringElement : public testing::Test {
public:   // the case tables below reach the fixture through lambdas
    int32_t ip[8] {};
    double r[24] {};
    SpringCopy w;
    double gap = 0.0;      // gap element: gapsv, igapsv
    int32_t igap = 0;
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
    // A spring of property type ptype with reals 1..6 in dof k, increment dk in it alone.
    void six_reals_spring(const std::array<double, 6>& rr, int32_t k, int32_t ptype, double dk)
    {
        for (int32_t i = 0; i < 6; ++i) r[i] = rr[i];
        ip[0] = k;
        ip[4] = ptype;
        for (double& x : v) x = 0.0;
        v[k + 5] = dk;
    }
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
         [](SpringElement& t) { gapst2(t.flocv(), t.w.elf12(), t.rv(), t.vv(), t.gap, t.igap, 0, 1); },
         5000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w = SpringCopy {};
        gap = 0.0;
        igap = 0;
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

TEST_F(SpringElement, sprhysWritesTheCallsStateAndReversalPointEveryCall)
{
    // "oons" on the third branch at (0.07, 40) with an old reversal point (0.02, 30);
    // d = -0.0175 reverses there: the unloading line through the origin gives
    // 40 (0.07 - 0.0175) / 0.07 = 30, state 3, reversal point (0.07, 40).
    six_reals_spring({0.02, 30.0, 0.05, 39.0, 0.15, 44.0}, 3, 9, -0.0175);
    for (const int32_t iupd : {0, 1}) {
        SCOPED_TRACE(iupd);
        w = SpringCopy {};
        w.ist[0] = 2;
        w.ist[1] = 2;
        w.s5[0] = 0.07;
        w.s5[1] = 40.0;
        w.s5[2] = 0.02;
        w.s5[3] = 30.0;
        sprhys(flocv(), w.elf12(), w.insst(), w.nss5(), 8, ipv(), rv(), vv(), iupd);
        EXPECT_NEAR(floc[8], 30.0, 1e-12);
        EXPECT_NEAR(floc[2], -30.0, 1e-12);
        // Every call: the state of the call and the reversal point.
        EXPECT_EQ(w.ist[1], 3);
        EXPECT_EQ(w.s5[2], 0.07);
        EXPECT_EQ(w.s5[3], 40.0);
        // The committed words only when iupd > 0.
        EXPECT_EQ(w.ist[0], iupd > 0 ? 3 : 2);
        EXPECT_NEAR(w.s5[0], iupd > 0 ? 0.0525 : 0.07, 1e-15);
        EXPECT_NEAR(w.s5[1], iupd > 0 ? 30.0 : 40.0, 1e-12);
        EXPECT_EQ(w.f12[8], iupd > 0 ? floc[8] : 0.0);
    }
}

// Node 1 fixed, node 2 at x = 1, four elements 1-2 along x: an "nspr" spring in dof 1
// (F0 = 10, k2 = 100, k1 = 1000, curve values 1), an "oons" spring in dof 2 (skeleton
// (0.01, 10), (0.03, 14), (0.1, 16)), a "dans" spring in dof 3 (d1 = 0.01, F1 = 10,
// d2 = 0.03, F2 = 14, k3 = 20, Fs = 12) and a gap element of length 1 (kg = 500): the gap
// starts closed (igapsv = 1) at the node distance 1.
std::string branch_deck()
{
    using test::elem;
    using test::fields;
    return "/titl\nspring branches\n/node\n" + test::node(1, 0.0, 0.0, 0.0) +
           test::node(2, 1.0, 0.0, 0.0) + "/supp\n" + test::supp(1, "111111") + "/nspr\n" +
           fields({"1", "1", "10.0", "100.0", "10.0", "2"}) + "\n" +
           fields({"0.0", "1.0", "1.0", "10.0", "1.0", "1.0"}) + "\n/oons\n" +
           fields({"2", "2", "10.0", "0.01", "14.0", "0.03", "16.0", "0.1"}) + "\n/dans\n" +
           fields({"3", "3", "10.0", "0.01", "14.0", "0.03", "20.0", "12.0"}) + "\n/gap \n" +
           fields({"4", "1.0", "500.0", "0.0", "0.0", "1.0"}) + fields({"0"}, 5) + "\n/elem\n" +
           elem(1, 1, 1, 2) + elem(2, 2, 1, 2) + elem(3, 3, 1, 2) + elem(4, 4, 1, 2) +
           "/eige\n" + fields({"2", "0"}) + "\n";
}

TEST(intfor, TrialStepsLeaveTheLastCallsStatesForTheStiffnessPhase)
{
    test::DeckModel m(branch_deck());
    ASSERT_EQ(m.status(), 0) << m.listing();
    const LineViews lv(m.tables(), m.counts());
    const int32_t numnp = m.counts().numnp;
    ASSERT_EQ(m.counts().numns, 3);
    ASSERT_EQ(m.counts().numgap, 1);
    ASSERT_EQ(lv.igapsv(1), 1);
    // Node 2 (internal numbering may put it first): x, y, z of the step.
    const int32_t n2 = lv.idnp(1) == 2 ? 1 : 2;
    auto pass = [&](double dx, double dy, double dz, int32_t iupd) {
        std::vector<double> du(6 * numnp, 0.0), fint(6 * numnp, 0.0);
        du[6 * (n2 - 1)] = dx;
        du[6 * (n2 - 1) + 1] = dy;
        du[6 * (n2 - 1) + 2] = dz;
        std::vector<double> xcur(&a[m.tables().xyz], &a[m.tables().xyz] + 3 * numnp);
        int32_t ierr = 99;
        intfor(VecR(fint.data(), 6 * numnp, "fint"), m.tables(), m.counts(),
               MatR(xcur.data(), 3, numnp, "xcur"), MatR(du.data(), 6, numnp, "du"), iupd, 0, 0,
               ierr);
        EXPECT_EQ(ierr, 0);
    };
    // 1. A trial step: the "nspr" spring onto its upper line (T = 1000 * 0.02 above
    //    Fu = 10 + 10 * 100/900), "oons" and "dans" onto their second branches (0.02 past
    //    d1), the gap open (1.02 > 1).
    pass(0.02, 0.02, 0.02, 0);
    EXPECT_EQ(lv.insst(2, 2), 1);    // oons: the state of the call
    EXPECT_EQ(lv.insst(3, 3), 1);    // dans: the state of the call
    EXPECT_EQ(lv.igapsv(1), 0);      // gap: the status of the call
    EXPECT_EQ(lv.insst(1, 1), 0);    // nspr: its branch stays beside the committed force
    for (const int32_t g : {1, 2, 3}) {
        EXPECT_EQ(lv.insst(1, g), 0) << g;
        EXPECT_EQ(lv.nss2(g), 0.0) << g;
        EXPECT_EQ(lv.nss3(g), 0.0) << g;
        for (int32_t i = 1; i <= 2; ++i) EXPECT_EQ(lv.nss5(i, g), 0.0) << g;
    }
    EXPECT_EQ(lv.gapsv(1), 1.0);
    const MatR elf12(&a[m.tables().elf12], 12, m.counts().numel, "elf12");
    for (int32_t e = 1; e <= 4; ++e)
        for (int32_t i = 1; i <= 12; ++i) EXPECT_EQ(elf12(i, e), 0.0);
    // 2. The step taken: 0.001 in x only. The "nspr" spring is elastic from the committed
    //    state, F = 1000 * 0.001 (on the upper line it would be Fu + 100 * 0.001 = 11.2);
    //    the gap stays open; the other two take a zero step from rest (state 0).
    pass(0.001, 0.0, 0.0, 1);
    EXPECT_EQ(lv.insst(1, 1), 0);
    EXPECT_NEAR(lv.nss3(1), 1.0, 1e-12);
    EXPECT_EQ(lv.nss2(1), 0.001);
    EXPECT_EQ(lv.nss1(1), 0.001);   // the largest amplitude, read by the curve next
    EXPECT_NEAR(elf12(1, 1), -1.0, 1e-12);
    EXPECT_NEAR(elf12(7, 1), 1.0, 1e-12);
    EXPECT_EQ(lv.insst(2, 2), 0);
    EXPECT_EQ(lv.insst(3, 3), 0);
    EXPECT_EQ(lv.igapsv(1), 0);
    EXPECT_NEAR(lv.gapsv(1), 1.001, 1e-15);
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

// The words a committing call stores, worked by hand, for the routines whose stored
// displacement, force, limits or flags sit side by side: each is read by the next step and
// by the stiffness phase, so a word stored in its neighbour's place would leave this step's
// forces right and the next one wrong.
TEST_F(SpringElement, CommittingCallStoresEveryStateWord)
{
    struct Words { int32_t ist[3]; double s1, s2, s3; double s5[5]; };
    struct Case {
        const char* what;
        int32_t ptype, k;
        std::vector<double> rv;
        Words before;
        double du;
        Words after;   // s3 is also the end force of the step
    };
    // Bearing: kind 1, grade 12, unit 1, t = 0.2, A = 0.5; a first step to the amplitude
    // |du| goes onto the third branch with the secant TMAX/g (g = |du|/t) and puts the
    // marker of its side at GAMA3 t (coefficients in single precision).
    auto bearing = [](double du) {
        const double g = std::fabs(du) / 0.2;
        const double tmax = double(1.65f) * g - double(0.428f) * g * g + double(0.111f) * g * g * g;
        const double f = tmax / g * 0.5 / 0.2 * du, m = double(0.65f) * g * 0.2;
        return Words {{du > 0.0 ? 3 : -3, 0, 0}, std::fabs(du), du, f,
                      {du > 0.0 ? m : 0.0, du > 0.0 ? 0.0 : -m, 0.0, 0.0, 0.0}};
    };
    const std::vector<double> hsup32 = {100.0, 10.0, 0.0, 10.0, 15.0, 5.0, 0.3, -0.25};
    const std::vector<double> hsup31 = {700.0, 0.0, 300.0, 10.0, 6.0, 0.0, 0.0, 0.0};
    const std::vector<double> hsup30 = {700.0, 50.0, 300.0, 0.0, 0.0, 5.0, 0.2, -0.3};
    const double k2 = 9.999999747378752e-06 * 100.0;   // bilinear take: 1e-5 (single) k
    const std::vector<Case> cases = {
        {"nsp2 bearing, positive", 4, 2, {0.5, 0.2, 1.0, 12.0, 1.0}, {}, 0.1, bearing(0.1)},
        {"nsp2 bearing, negative", 4, 2, {0.5, 0.2, 1.0, 12.0, 1.0}, {}, -0.05, bearing(-0.05)},
        // Slip range 0.1, k1 100, k2 5, Fy 10: unloading from (0.3, 10.5) on the positive
        // yield line moves dp to the reversal 0.3 and leaves dn.
        {"pivo, unloading from yield", 7, 3, {0.1, 100.0, 5.0, 10.0},
         {{3, 0, 0}, 0.0, 0.3, 10.5, {0.2, -0.2, 0.0, 0.0, 0.0}}, -0.01,
         {{2, 0, 0}, 0.0, 0.29, 9.5, {0.3, -0.2, 0.0, 0.0, 0.0}}},
        // msupport: the plateau from x = 0.2 past d1 = 0.3, hardening 10 + 10 * 0.1.
        {"hsup 32, plateau past d1", 32, 2, hsup32,
         {{1, -1, -1}, 0.0, 0.2, 10.0, {1.0, 0.0, 0.0, 0.0, 0.0}}, 0.2,
         {{3, -1, -1}, 0.0, 0.4, 11.0, {1.0, 0.0, 0.0, 0.0, 10.0}}},
        // From rest past Fy (0.1), the plateau (0.3), Fu (0.8): the positive side fails, the
        // rest 0.2 down the descending branch, 15 - 2 with the tangent -k2.
        {"hsup 32, positive side fails", 32, 2, hsup32,
         {{0, -1, -1}, 0.0, 0.0, 0.0, {1.0, 0.0, 0.0, 0.0, 100.0}}, 1.0,
         {{4, 0, -1}, 0.0, 1.0, 13.0, {1.0, 0.0, 0.0, 0.0, -10.0}}},
        // fsupport: the falling branch at 8 reversed: reference force 8, elastic k1,
        // 8 - 700 * 0.001 (the model takes no displacement; the pass adds it up).
        {"hsup 31, falling branch reversed", 31, 2, hsup31,
         {{3, 0, -1}, 0.0, 0.05, 8.0, {1.0, 0.0, 0.0, 0.0, 0.0}}, -0.001,
         {{5, 0, -1}, 0.0, 0.049, 7.3, {1.0, 0.0, 0.0, 8.0, 700.0}}},
        // usrmdlt: reloading on the negative side below r4 = -20: -10 + 300 * 0.01.
        {"hsup 30, negative reloading", 30, 2, hsup30,
         {{-4, -1, 0}, 0.0, -0.35, -10.0, {1.0, 0.2, 0.0, -20.0, 300.0}}, 0.01,
         {{-4, -1, 0}, 0.0, -0.34, -7.0, {1.0, 0.2, 0.0, -20.0, 300.0}}},
        // Take, bilinear (Fy 10, dy 0.1): a first step beyond dy onto the yield line.
        {"take, bilinear, onto the yield line", 33, 1, {10.0, 0.1, 0.0, 0.0, 0.0, 1.0}, {}, 0.2,
         {{2, 0, 0}, 0.0, 0.2, 10.0 + 0.1 * k2, {0.0, 0.0, 0.0, 0.0, 0.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (double& x : r) x = 0.0;
        for (size_t i = 0; i < c.rv.size(); ++i) r[i] = c.rv[i];
        ip[0] = c.k;
        ip[4] = c.ptype;
        for (double& x : v) x = 0.0;
        v[c.k + 5] = c.du;
        w = SpringCopy {};
        for (int32_t i = 0; i < 3; ++i) w.ist[i] = c.before.ist[i];
        for (int32_t i = 0; i < 5; ++i) w.s5[i] = c.before.s5[i];
        w.s1 = c.before.s1;
        w.s2 = c.before.s2;
        w.s3 = c.before.s3;
        switch (c.ptype) {
        case 4: rbfor(flocv(), w.elf12(), w.s1, w.insst(), w.s2, w.s3, w.nss5(), 8, ipv(), rv(), vv(), 1); break;
        case 7: slipkb(flocv(), w.elf12(), w.insst(), w.s2, w.s3, w.nss5(), 8, ipv(), rv(), vv(), 1); break;
        case 33: ifspr(flocv(), w.elf12(), w.insst(), w.s2, w.s3, 8, ipv(), rv(), vv(), 1, 1); break;
        default:
            spr30(flocv(), w.elf12(), c.k, w.s3, w.s2, c.du, ipv(), rv(), 8, 24, w.insst(), w.nss5(), 1);
            break;
        }
        for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(w.ist[i], c.after.ist[i]) << "insst(" << i + 1 << ")";
        EXPECT_NEAR(w.s1, c.after.s1, 1e-15) << "nss1";
        EXPECT_NEAR(w.s2, c.after.s2, 1e-15) << "nss2";
        EXPECT_NEAR(w.s3, c.after.s3, 1e-12) << "nss3";
        for (int32_t i = 0; i < 5; ++i) EXPECT_NEAR(w.s5[i], c.after.s5[i], 1e-12) << "nss5(" << i + 1 << ")";
        EXPECT_NEAR(floc[c.k + 5], c.after.s3, 1e-12);
        EXPECT_EQ(w.f12[c.k + 5], floc[c.k + 5]);
        EXPECT_EQ(w.f12[c.k - 1], -floc[c.k + 5]);
        // A hysteretic support's next tangent, from the stored words (the stiffness phase):
        // for no step the branch's own.
        if (c.ptype >= 30 && c.ptype <= 32) {
            double kt = -1.0;
            hsupmd(kt, w.s3, w.s2, 0.0, ipv(), rv(), 8, 24, w.insst(), w.nss5());
            EXPECT_EQ(kt, c.after.s5[4]);
        }
    }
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
        {"no step on the upper line: stays on it", 0.0, 1, 12.0},
        {"unloading elastically: F + k1 d", -0.01, 0, 2.0},
        // From (0.01, 2) down to the lower line at x = -0.02: -10 + 100 (-0.02).
        {"onto the lower line", -0.03, -1, -12.0},
        {"along the lower line", -0.01, -1, -13.0},
        {"no step on the lower line: stays on it", 0.0, -1, -13.0},
        {"reloading", 0.002, 0, -11.0},
        {"no step between the lines", 0.0, 0, -11.0},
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
        for (const double dd : {0.01, -0.01, 0.0}) {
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
        gap = c.s;
        igap = 7;
        w.f12[0] = c.f1;
        gapst2(flocv(), w.elf12(), rv(), vv(), gap, igap, 0, 11);
        EXPECT_EQ(igap, c.status);   // every call
        EXPECT_EQ(gap, c.s);         // iupd = 0: kept
        EXPECT_NEAR(floc[0], c.f, 1e-9);
        EXPECT_EQ(floc[6], -floc[0]);
        for (int32_t i : {2, 3, 4, 5, 6, 8, 9, 10, 11, 12}) EXPECT_EQ(floc[i - 1], 0.0);
        runctl.idebug(1) = 1;
        listing();
        gapst2(flocv(), w.elf12(), rv(), vv(), gap, igap, 1, 11);
        runctl.idebug(1) = 0;
        EXPECT_NEAR(gap, c.s + c.d, 1e-15);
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
    six_reals_spring({0.01, 20.0, 0.04, 32.0, 40.0, 8.0}, 4, 8, 0.02);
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
