// The spring state words between the force pass and the stiffness phase. The pass hands
// each spring law its displacement and force words in the order the law takes them; the
// stiffness phase (and the check-point file) read the same tables in their own order. A
// pair of words handed over crosswise in a branch gives the same forces step after step,
// so here every spring, gap, bearing, support and take branch of intfor is taken by
// committed steps into a state beyond yield (displacement and force non-zero and
// different), and then:
//   - the displacement, the force and the other words stand in their own tables (hand
//     values of the law's rules);
//   - the stiffness phase, run on those tables with probe increments in ndv3, forms the
//     tangent that the law gives at that state for that increment (worked by hand); the
//     probes are chosen so that a displacement read as the force, or the reverse, gives
//     another tangent.
// Each model has a linear spring between two fixed nodes as element 1, so that the
// spring's index in its group is not its element number.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/commons.hpp"
#include "common/sprhis.hpp"
#include "common/stop.hpp"
#include "elements/line/line_phases.hpp"
#include "elements/line/line_views.hpp"
#include "intforce/deck_model.hpp"
#include "intforce/decks.hpp"
#include "intforce/intforce.hpp"
#include "intforce/listing.hpp"
#include "support/bearing_backbone.hpp"
#include "tables/workarea.hpp"

namespace vyx {
namespace {

using test::DeckModel;
using test::fields;

// Node 1 fixed at the origin, node 2 free at x = 1, node 3 fixed; element 1 a linear
// spring between the fixed nodes (no free equation), element 2 the spring of property 1
// from node 1 to node 2 (along x: its local axes are the global ones).
std::string one_spring_deck(const std::string& card)
{
    return "/titl\nspring state words\n/node\n" + test::node(1, 0.0, 0.0, 0.0) +
           test::node(2, 1.0, 0.0, 0.0) + test::node(3, 0.0, 1.0, 0.0) + "/supp\n" +
           test::supp(1, "111111") + test::supp(3, "111111") + "/scal\n" +
           fields({"9", "0", "1000.0", "0.0", "0.0", "0.0", "0.0", "0.0"}) + "\n" + card +
           "/elem\n" + test::elem(1, 9, 1, 3) + test::elem(2, 1, 1, 2) + "/eige\n" +
           fields({"1", "0"}) + "\n";
}

using test::Backbone;

// Where a branch keeps its displacement and force: nss2 and nss3; nss5 words 1 and 2
// ("dans", "oons"); the gap element's gapsv and its end force elf12(1).
enum class Words { nss23, nss5_12, gap };

struct Probe {
    double du;      // increment of the spring's dof in ndv3
    int32_t iiter;  // the phase's iteration counter
    double kt;      // the law's tangent at the stored state for du
};

struct Case {
    const char* what;
    std::string card;   // property 1
    int32_t ptype, k;   // type code, the spring's dof (the gap: axial, 1)
    std::vector<double> steps;   // committed increments of node 2 in dof k
    Words words;
    double u, f;        // the stored displacement and force
    int32_t s;          // insst(1); the gap: igapsv
    std::vector<std::pair<int32_t, double>> more;   // (0: nss1, i: nss5(i)), value
    std::vector<Probe> probes;
    double trial = 0.0;   // a last increment not committed (iupd = 0) before the probes
};

// The cases, worked by hand from the laws' rules.
std::vector<Case> cases()
{
    std::vector<Case> c;
    // "nspr": F0 = 10, k2 = 100, k1 = 1000 (curve values 1 up to the amplitude 1, 0
    // beyond). 0.02 onto the upper line (F = 12), back 0.01 elastically (F = 2, off the
    // line), then -0.03 onto the lower line: -10 + 100 (-0.02) = -12, largest amplitude
    // 0.02. The phase: the line's slope k2 at the amplitude max(|u + du|, 0.02) while it
    // stays within the curve (a force read as the displacement is beyond it: 0).
    c.push_back({"nspr", "/nspr\n" + fields({"1", "1", "10.0", "100.0", "10.0", "2"}) + "\n" +
                             fields({"0.0", "1.0", "1.0", "1.0", "1.0", "1.0"}) + "\n",
                 3, 1, {0.02, -0.01, -0.03}, Words::nss23, -0.02, -12.0, -1, {{0, 0.02}},
                 {{0.0, 1, 100.0}, {0.99, 1, 100.0}, {1.03, 1, 0.0}}});

    // "nsp2" bearing, kind 1, grade 12, unit 1, A = 50, t = 0.2 (A/t = 250). 0.1 from rest:
    // a new amplitude (strain 0.5), branch 3 with the secant TMAX/0.5, xa = GAMA3 t. Back
    // 0.02: the reversal point r = d - ((2 T2 + (d - xa)(G3 - G2)/t)/(G1 - G2)) t lies
    // above 0.08, so the step ends on branch -2 with the modulus G1 down to r and G2
    // beyond, markers (xa, xb) = (-GAMA3 t, r). The phase at no step: G2 A/t.
    {
        const Backbone b = test::kind1_backbone(0.5);
        const double t = 0.2, at = 50.0 / 0.2, d1 = 0.1, d2 = 0.08, du = d2 - d1;
        const double f1 = b.tmax / 0.5 * at * d1;
        const double xa = b.gama3 * t;
        const double r = d1 - ((2.0 * b.t2 + (d1 - xa) * (b.g3 - b.g2) / t) / (b.g1 - b.g2)) * t;
        const double gm = ((r - d1) * b.g1 + (d2 - r) * b.g2) / du;
        EXPECT_GT(r, d2);   // the reversal past the G1 range
        c.push_back({"nsp2 bearing", "/nsp2\n" + fields({"1", "2", "1", "12", "1", "50.0", "0.2"}) + "\n",
                     4, 2, {d1, du}, Words::nss23, d2, f1 + gm * at * du, -2,
                     {{0, d1}, {1, -xa}, {2, r}}, {{0.0, 1, b.g2 * at}}});
    }

    // "pcca": g0 = 0.01, k1 = 1000, k2 = 100, Fy = 50 (dy = 0.06). 0.1 from rest: yielding,
    // F = 50 + 100 (0.1 - 0.06) = 54; back 0.01: the yield point moves to 0.1, zero force
    // at ds = 0.1 - 0.054 = 0.046, elastic F = 54 - 10 = 44. The phase: k1 for no step,
    // 0 below ds (open), k2 beyond dy = 0.1.
    c.push_back({"pcca", "/pcca\n" + fields({"1", "3", "0.01", "1000.0", "100.0", "50.0"}) + "\n",
                 5, 3, {0.1, -0.01}, Words::nss23, 0.09, 44.0, 2, {{1, 0.1}},
                 {{0.0, 1, 1000.0}, {-0.05, 1, 0.0}, {0.02, 1, 100.0}}});

    // Gap element of length 0.99 (kg = 500) between nodes 1 apart: opened by 0.05, closed
    // by -0.08 past the length ((0.99 - 0.97) 500 = 10), pressed on by 0.01 (10 + 5). The
    // phase adds kg while the gap is closed.
    c.push_back({"gap element", "/gap \n" + fields({"1", "0.99", "500.0", "0.0", "0.0", "1.0"}) +
                                    fields({"0"}, 5) + "\n",
                 6, 1, {0.05, -0.08, -0.01}, Words::gap, 0.96, 15.0, 1, {}, {{0.0, 1, 500.0}}});

    // "pivo": d0 = 0.1, k1 = 100, k2 = 5, Fy = 10 (dy = 0.2). 0.3 from rest: yielded,
    // F = 10 + 5 (0.3 - 0.2) = 10.5; back 0.01: elastic from the reversal, dp = 0.3,
    // F = 10.5 - 1 = 9.5. The phase: k1 for no step, 0 when the probe reaches the slip
    // range (a = 0.3 - 10.5/100 = 0.195 down to b = -0.1), k2 past dp.
    c.push_back({"pivo", "/pivo\n" + fields({"1", "4", "0.1", "100.0", "5.0", "10.0"}) + "\n",
                 7, 4, {0.3, -0.01}, Words::nss23, 0.29, 9.5, 2, {{1, 0.3}, {2, -0.2}},
                 {{0.0, 1, 100.0}, {-0.2, 1, 0.0}, {0.02, 1, 5.0}}});

    // "dans": d1 = 0.01, F1 = 10, d2 = 0.03, F2 = 14, k3 = 20, Fs = 12. 0.05 from rest
    // through both break points: 14 + 20 0.02 = 14.4 on the third branch; back 0.01 along
    // it (still beyond d2): 14.2. The phase: the second slope 200 in the first iteration,
    // then the third branch's k3 by the state of the last call.
    c.push_back({"dans",
                 "/dans\n" + fields({"1", "5", "10.0", "0.01", "14.0", "0.03", "20.0", "12.0"}) + "\n",
                 8, 5, {0.05, -0.01}, Words::nss5_12, 0.04, 14.2, 2, {},
                 {{0.0, 1, 200.0}, {0.0, 2, 20.0}}});

    // "oons": skeleton (0.01, 10), (0.03, 14), (0.1, 16), k3 = 2/0.07. 0.05 from rest:
    // C = 14 + 0.02 k3 on the third branch; back 0.02 on the unloading line through the
    // origin: 0.6 C at 0.03, reversal point (B, C) = (0.05, C). The phase: its secant C/B.
    // A trial of 0.03 after it reloads past (B, C) onto the third branch: the state of
    // the last call (2, read after the first iteration) differs from the committed one.
    {
        const double cc = 14.0 + 0.02 * (2.0 / 0.07);
        const std::string card =
            "/oons\n" + fields({"1", "6", "10.0", "0.01", "14.0", "0.03", "16.0", "0.1"}) + "\n";
        c.push_back({"oons", card, 9, 6, {0.05, -0.02}, Words::nss5_12, 0.03, 0.6 * cc, 3,
                     {{3, 0.05}, {4, cc}}, {{0.0, 1, cc / 0.05}, {0.0, 2, cc / 0.05}}});
        c.push_back({"oons, then a trial step", card, 9, 6, {0.05, -0.02}, Words::nss5_12, 0.03,
                     0.6 * cc, 3, {{3, 0.05}, {4, cc}}, {{0.0, 1, cc / 0.05}, {0.0, 2, 2.0 / 0.07}},
                     0.03});
    }

    // "hsup" 30 (usrmdlt): k3 = 700, Fmax = 5, contact at xa = 0.2. 0.203 then 0.002: in
    // contact 0.005 deep, F = 3.5. The phase: k3 for no step, 0 when the probe reaches
    // Fmax.
    c.push_back({"hsup 30", "/hsup\n" + fields({"1", "3", "0", "700.0", "50.0", "300.0", "0.0", "0.0",
                                                 "5.0", "0.2", "-0.3"}) + "\n",
                 30, 3, {0.203, 0.002}, Words::nss23, 0.205, 3.5, 3, {{2, 0.2}, {5, 700.0}},
                 {{0.0, 1, 700.0}, {0.003, 1, 0.0}}});

    // "hsup" 31 (fsupport): k1 = 700, k0 = 300, Fy0 = 10, Fs = 6. 0.018 breaks away at
    // 10 and falls: 10 - 700 (0.018 - 10/700) = 7.4; back 0.001: elastic below Fr = 7.4,
    // F = 6.7. The phase: k1 for no step, 0 past Fr (falling branch), k0 below Fs.
    c.push_back({"hsup 31", "/hsup\n" + fields({"1", "2", "2", "700.0", "0.0", "300.0", "10.0", "6.0",
                                                 "0.0", "0.0", "0.0"}) + "\n",
                 31, 2, {0.018, -0.001}, Words::nss23, 0.017, 6.7, 5, {{4, 7.4}, {5, 700.0}},
                 {{0.0, 1, 700.0}, {0.002, 1, 0.0}, {-0.002, 1, 300.0}}});

    // "hsup" 32 (msupport): k1 = 100, k2 = 10, Fy = 10, Fu = 15, d1 = 0.3. 0.2 onto the
    // plateau at 10, 0.2 more past d1 = 0.3: hardening 10 + 10 0.1 = 11. The phase: k2
    // for no step, k1 when the probe unloads below Fy.
    c.push_back({"hsup 32", "/hsup\n" + fields({"1", "1", "1", "100.0", "10.0", "0.0", "10.0", "15.0",
                                                 "5.0", "0.3", "-0.25"}) + "\n",
                 32, 1, {0.2, 0.2}, Words::nss23, 0.4, 11.0, 3, {{5, 10.0}},
                 {{0.0, 1, 10.0}, {-0.2, 1, 100.0}}});

    // "take", bilinear (kind 1): Fy = 20, dy = 0.05, k = 400, k2 = 1e-5 (single) k. 0.1
    // onto the yield line, 20 + 0.05 k2; back 0.02 elastically: 12 + 0.05 k2. The phase:
    // k for no step, k2 when the probe reaches the yield line again.
    const double k2 = 400.0 * 9.999999747378752e-06;
    c.push_back({"take, bilinear",
                 "/take\n" + fields({"1", "4", "1", "20.0", "0.05", "0.0", "0.0", "0.0", "0.0"}) + "\n",
                 33, 4, {0.1, -0.02}, Words::nss23, 0.08, 12.0 + 0.05 * k2, 3, {},
                 {{0.0, 1, 400.0}, {0.03, 1, k2}}});

    // "take", peak-oriented (kind 2), alpha = 0.5: the same 0.1 onto the yield line, back
    // 0.02 with the degraded slope kp = k |dy/0.1|^0.5. The phase: kp for no step, k2 when
    // the probe reaches the yield line again.
    const double kp = 400.0 * std::sqrt(0.5);
    c.push_back({"take, peak-oriented",
                 "/take\n" + fields({"1", "5", "2", "20.0", "0.05", "0.0", "0.0", "0.5", "0.0"}) + "\n",
                 33, 5, {0.1, -0.02}, Words::nss23, 0.08, 20.0 + 0.05 * k2 - 0.02 * kp, 3, {},
                 {{0.0, 1, kp}, {0.06, 1, k2}}});

    // "take", three lines (kind 3): P1 = (0.25, 30), P2 = (0.75, 42), N1 = (-0.5, -30),
    // N2 = (-1, -36). 0.5 and back 0.1: on P1-P2, 30 + 24 0.15 = 33.6, state 2. The phase
    // takes every kind but 2 by the bilinear law (Fy = 30, dy = 0.25: k = 120): on its
    // positive yield line there, its k2 = 1e-5 (single) k for no step, k when unloading.
    const double k2b = 120.0 * 9.999999747378752e-06;
    c.push_back({"take, three lines",
                 "/take\n" + fields({"1", "6", "3", "30.0", "0.25", "42.0", "0.75", "0.0", "0.0"}) +
                     fields({"1"}, 5) + "\n" + std::string(30, ' ') +
                     fields({"-30.0", "-0.5", "-36.0", "-1.0", "0.0", "0.0"}) + fields({"0"}, 5) + "\n",
                 33, 6, {0.5, -0.1}, Words::nss23, 0.4, 33.6, 2, {},
                 {{0.0, 1, k2b}, {-0.1, 1, 120.0}}});
    return c;
}

// The internal number of the node of external id n.
int32_t internal_node(const DeckModel& m, int32_t n)
{
    const int32_t numnp = m.counts().numnp;
    VecI idnp(&ia[m.tables().idnp], numnp, "idnp");
    for (int32_t i = 1; i <= numnp; ++i)
        if (idnp(i) == n) return i;
    return 0;
}

// One pass of the line elements with the increment du in dof k of node n (internal).
void pass(const DeckModel& m, int32_t n, int32_t k, double du, int32_t iupd)
{
    const int32_t numnp = m.counts().numnp;
    std::vector<double> d(6 * numnp, 0.0), fint(6 * numnp, 0.0);
    d[6 * (n - 1) + k - 1] = du;
    std::vector<double> xcur(&a[m.tables().xyz], &a[m.tables().xyz] + 3 * numnp);
    int32_t ierr = 99;
    intfor(VecR(fint.data(), 6 * numnp, "fint"), m.tables(), m.counts(),
           MatR(xcur.data(), 3, numnp, "xcur"), MatR(d.data(), 6, numnp, "du"), iupd, 0, 0, ierr);
    EXPECT_EQ(ierr, 0);
}

// The stiffness phase on the state tables with the increment du in dof k of node n
// (ndv3): the diagonal term of that dof, the only stiffness there (NaN, and a failure,
// when a law stops the phase). The history record of the take springs, which the
// peak-oriented law writes in the phase as well, is put back afterwards.
double phase_tangent(const DeckModel& m, int32_t n, int32_t k, double du, int32_t iiter)
{
    const Tables& t = m.tables();
    const LineCounts& c = m.counts();
    const SprhisEntry saved = save_sprhis(1);
    VecR ndv3(&a[t.ndv3], 6 * c.numnp, "ndv3");
    VecR stf(&a[t.stf], c.nwktl, "stf");
    for (int32_t i = 1; i <= 6 * c.numnp; ++i) ndv3(i) = 0.0;
    for (int32_t i = 1; i <= c.nwktl; ++i) stf(i) = 0.0;
    ndv3(6 * (n - 1) + k) = du;
    int32_t ierr = 99;
    double kt = std::nan("");
    try {
        stifbm(t, c, 0, iiter, ierr);
        EXPECT_EQ(ierr, 0);
    } catch (const RunStop& s) {
        ADD_FAILURE() << "the stiffness phase stopped: " << s.text;   // a state the law cannot hold
        ierr = -1;
    }
    ndv3(6 * (n - 1) + k) = 0.0;
    restore_sprhis(1, saved);
    const int32_t q = ia[t.nid + 6 * (n - 1) + k - 1];
    EXPECT_GE(q, 1);
    EXPECT_LE(q, c.neqns);
    if (ierr == 0) kt = stf(ia[t.maxa + q - 1]);
    return kt;
}

TEST(intfor, CommittedSpringStatesAreWhereTheStiffnessPhaseReadsThem)
{
    for (const Case& cs : cases()) {
        SCOPED_TRACE(cs.what);
        reset_sprhis();
        DeckModel m(one_spring_deck(cs.card));
        ASSERT_EQ(m.status(), 0) << m.listing();
        test::Listing lst;   // the gap and bearing laws list their steps
        const LineViews v(m.tables(), m.counts());
        ASSERT_EQ(v.ipr(ipr_ptype, v.ielpr(ielpr_prop, 2)), cs.ptype);
        const int32_t g = v.ielpr(ielpr_grp, 2);
        ASSERT_EQ(g, 1);
        const int32_t n2 = internal_node(m, 2);
        ASSERT_GE(n2, 1);
        for (const double du : cs.steps) pass(m, n2, cs.k, du, 1);
        if (cs.trial != 0.0) pass(m, n2, cs.k, cs.trial, 0);

        // 1. The words in their tables.
        const MatR elf12(&a[m.tables().elf12], 12, m.counts().numel, "elf12");
        auto near = [](double x, double want) {
            return std::fabs(x - want) <= 1e-12 * std::fmax(1.0, std::fabs(want));
        };
        double u = 0.0, f = 0.0;
        int32_t s = 0;
        switch (cs.words) {
        case Words::nss23: u = v.nss2(g); f = v.nss3(g); s = v.insst(1, g); break;
        case Words::nss5_12: u = v.nss5(1, g); f = v.nss5(2, g); s = v.insst(1, g); break;
        case Words::gap: u = v.gapsv(g); f = elf12(1, 2); s = v.igapsv(g); break;
        }
        EXPECT_TRUE(near(u, cs.u)) << "displacement " << u << ", by hand " << cs.u;
        EXPECT_TRUE(near(f, cs.f)) << "force " << f << ", by hand " << cs.f;
        EXPECT_EQ(s, cs.s);
        for (const auto& [w, want] : cs.more) {
            const double x = w == 0 ? v.nss1(g) : v.nss5(w, g);
            EXPECT_TRUE(near(x, want)) << (w == 0 ? "nss1" : "nss5(" + std::to_string(w) + ")") << " "
                                       << x << ", by hand " << want;
        }
        // The committed end forces: -F, +F in the spring's dof (the gap: +F, -F axially).
        const double sg = cs.words == Words::gap ? -1.0 : 1.0;
        EXPECT_TRUE(near(elf12(cs.k, 2), -sg * cs.f)) << elf12(cs.k, 2);
        EXPECT_TRUE(near(elf12(cs.k + 6, 2), sg * cs.f)) << elf12(cs.k + 6, 2);

        // 2. The phase's tangent from the stored words, probe by probe.
        for (const Probe& p : cs.probes) {
            const double kt = phase_tangent(m, n2, cs.k, p.du, p.iiter);
            EXPECT_NEAR(kt, p.kt, 1e-12 * std::fmax(1.0, std::fabs(p.kt)))
                << "probe " << p.du << ", iiter " << p.iiter;
        }
    }
}

}  // namespace
}  // namespace vyx
