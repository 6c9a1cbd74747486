// Whole runs from check-point files ("init" card) whose words the run reads are checked
// before any matrix is formed. Per deck (springs, supports, bearings and gaps; beams,
// trusses, fiber and 3-node elements; shells; a rigid floor): the file of the starting
// states gives the eigenvalues of the run without it; a file with one word the run reads
// and cannot start from (not finite, a state its law never writes, an axis of no length,
// a thickness of 0) ends with code -2, naming the element (or node) and the word, without
// a result file; files whose odd words the run does not read, and states at the edges of
// their laws' sets, run.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "e2e/run_helper.hpp"
#include "support/test_util.hpp"

namespace {

using vyx::e2e::deck_file;
using vyx::e2e::model_nodes;
using vyx::e2e::Node;
using vyx::e2e::record;
using vyx::e2e::result_values;
using vyx::e2e::run_deck;
using vyx::e2e::RunOptions;
using vyx::e2e::RunResult;
using vyx::e2e::text_lines;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The tables of a check-point file, written record by record in the file's layout: the
// header of 13 integers (2 free words, numnp, numel, numqb, numels, numspc, numcel,
// numgap, numns, numrod, nrlink, numndeq), then idnp, coor, ndv2, ndv1; with cells cls4,
// cls3b, cls3a, iclst; with line elements elf12, els6a + els6b; with 3-node elements
// qbf18, qbs9a + qbs9b; with gaps igapsv, gapsv; with springs insst, nss1 + nss2 + nss3 +
// nss5; with beams rodst; with trusses trs12, trs3a, trs3b, itrst; with shells shs4,
// shs12, shhis2, shhis1, shhis3. Tables are held column by column, word w of item k at
// (w, k).
struct Ckp {
    int32_t numnp, numel, numqb, numels, numspc, numcel, numgap, numns, numrod, numtrs, nipmx;
    int32_t nrlink = 0;
    std::vector<int32_t> idnp, iclst, igapsv, insst, itrst;
    std::vector<double> coor, ndv2, ndv1, cls4, cls3b, cls3a, elf12, els6a, els6b, qbf18, qbs9a,
        qbs9b, gapsv, nss1, nss2, nss3, nss5, rodst, trs12, trs3a, trs3b, shs4, shs12, shhis2,
        shhis1, shhis3;

    Ckp(const std::vector<Node>& nodes, int32_t nel, int32_t nqb, int32_t nels, int32_t nspc,
        int32_t ncel, int32_t ngap, int32_t nns, int32_t nrod, int32_t ntrs, int32_t nip)
        : numnp(static_cast<int32_t>(nodes.size())), numel(nel), numqb(nqb), numels(nels),
          numspc(nspc), numcel(ncel), numgap(ngap), numns(nns), numrod(nrod), numtrs(ntrs),
          nipmx(nip)
    {
        for (const Node& n : nodes) {
            idnp.push_back(n.id);
            coor.insert(coor.end(), n.x, n.x + 3);
        }
        ndv2.assign(6 * numnp, 0.0);
        ndv1.assign(6 * numnp, 0.0);
        cls4.assign(4 * numcel, 0.0);
        cls3b.assign(3 * numcel, 0.0);
        cls3a.assign(3 * numcel, 0.0);
        iclst.assign(numcel, 0);
        elf12.assign(12 * numel, 0.0);
        qbf18.assign(18 * numqb, 0.0);
        igapsv.assign(numgap, 0);
        gapsv.assign(numgap, 0.0);
        insst.assign(3 * numns, 0);
        for (auto* v : {&nss1, &nss2, &nss3}) v->assign(numns, 0.0);
        nss5.assign(5 * numns, 0.0);
        rodst.assign(6 * numrod, 0.0);
        trs12.assign(12 * numtrs, 0.0);
        trs3a.assign(3 * numtrs, 0.0);
        trs3b.assign(3 * numtrs, 0.0);
        itrst.assign(3 * numtrs, 0);
        for (auto* v : {&shhis1, &shhis2, &shhis3}) v->assign(nipmx * numels, 0.0);
        // Line elements and 3-node elements along x with the vector z: local y = (0, 1, 0),
        // local z = (0, 0, 1) at every end and node; shells in the x-y plane: normals z.
        for (int32_t e = 0; e < 2 * numel; ++e) {
            els6a.insert(els6a.end(), {0.0, 1.0, 0.0});
            els6b.insert(els6b.end(), {0.0, 0.0, 1.0});
        }
        for (int32_t e = 0; e < 3 * numqb; ++e) {
            qbs9a.insert(qbs9a.end(), {0.0, 1.0, 0.0});
            qbs9b.insert(qbs9b.end(), {0.0, 0.0, 1.0});
        }
        for (int32_t c = 0; c < 4 * numels; ++c) shs12.insert(shs12.end(), {0.0, 0.0, 1.0});
        shs4.assign(4 * numels, 0.0);
    }

    std::string bytes() const
    {
        auto cat = [](std::vector<double> a, const std::vector<double>& b) {
            a.insert(a.end(), b.begin(), b.end());
            return a;
        };
        std::string f = record(std::vector<int32_t>{7, 7, numnp, numel, numqb, numels, numspc, numcel,
                                                    numgap, numns, numrod, nrlink, 0});
        f += record(idnp) + record(coor) + record(ndv2) + record(ndv1);
        if (numcel > 0) f += record(cls4) + record(cls3b) + record(cls3a) + record(iclst);
        if (numel > 0) f += record(elf12) + record(cat(els6a, els6b));
        if (numqb > 0) f += record(qbf18) + record(cat(qbs9a, qbs9b));
        if (numgap > 0) f += record(igapsv) + record(gapsv);
        if (numns > 0) f += record(insst) + record(cat(cat(cat(nss1, nss2), nss3), nss5));
        if (numrod > 0) f += record(rodst);
        if (numtrs > 0) f += record(trs12) + record(trs3a) + record(trs3b) + record(itrst);
        if (numels > 0) f += record(shs4) + record(shs12) + record(shhis2) + record(shhis1) + record(shhis3);
        return f;
    }
};

// Change a, then change b.
std::function<void(Ckp&)> both(std::function<void(Ckp&)> a, std::function<void(Ckp&)> b)
{
    return [a, b](Ckp& f) { a(f); b(f); };
}

// Word w of item k of a table of the given width.
template <class T>
T& at(std::vector<T>& v, int32_t width, int32_t w, int32_t k)
{
    return v.at(static_cast<size_t>(width) * (k - 1) + (w - 1));
}

// The internal index of the node of id id.
int32_t node_index(const std::vector<Node>& nodes, int32_t id)
{
    for (size_t n = 0; n < nodes.size(); ++n)
        if (nodes[n].id == id) return static_cast<int32_t>(n) + 1;
    ADD_FAILURE() << "no node " << id;
    return 1;
}

// One file of a deck: a change to the file of the starting states, and what the run does
// with it: the line naming the element (or node) and the word, or for a sound file its
// eigenvalues (empty: those of the run without the file); a file that changes only words
// the run does not read gives the result file of the starting states word for word.
struct Case {
    std::string what;
    std::function<void(Ckp&)> change;
    std::string line;                  // the fault line; "" for a sound file
    std::vector<double> lambda = {};   // a sound file: the lowest eigenvalues
    bool unread = false;               // only words the run does not read changed
};

bool has_line(const std::string& text, const std::string& s)
{
    for (const std::string& l : text_lines(text))
        if (l == s) return true;
    return false;
}

int32_t lines_starting(const std::string& text, const std::string& s)
{
    int32_t n = 0;
    for (const std::string& l : text_lines(text)) n += l.rfind(s, 0) == 0 ? 1 : 0;
    return n;
}

const std::string stopped = " ** run stopped: check point file state.ckp holds words the run cannot start from **";

// The runs of the cases that make_cases gives for the nodes of the run of deck without a
// file; the file of the starting states made by start from those nodes.
void run_cases(const std::string& deck, const std::function<Ckp(const std::vector<Node>&)>& start,
               const std::function<std::vector<Case>(const std::vector<Node>&)>& make_cases)
{
    const RunResult r0 = run_deck(deck);
    ASSERT_EQ(r0.status, 0) << r0.screen << r0.listing;
    const std::vector<float> v0 = result_values(r0);
    const std::vector<Node> nodes = model_nodes(r0);
    std::vector<float> vstart;   // the result file from the starting states
    for (const Case& c : make_cases(nodes)) {
        SCOPED_TRACE(c.what);
        Ckp f = start(nodes);
        if (c.change) c.change(f);
        RunOptions opt;
        opt.extra_files.push_back({"state.ckp", f.bytes()});
        const RunResult r = run_deck(deck + "/init\n          state.ckp\n", opt);
        EXPECT_TRUE(has_line(r.listing, " ** All files were completely read ")) << r.listing;
        if (c.line.empty()) {
            ASSERT_EQ(r.status, 0) << r.screen << r.listing;
            EXPECT_EQ(lines_starting(r.listing, " ** check point "), 0);
            const std::vector<float> v = result_values(r);
            if (!c.change) vstart = v;
            if (c.unread) {
                EXPECT_TRUE(v == vstart) << "the result file differs from that of the starting states";
            }
            const size_t n = c.lambda.empty() ? 3 : c.lambda.size();
            ASSERT_GE(v.size(), n);
            for (size_t j = 0; j < n; ++j)
                EXPECT_NEAR_REL(v[j], c.lambda.empty() ? v0[j] : c.lambda[j], 1e-6) << "mode " << j + 1;
            continue;
        }
        // One element (node) named, on the listing and the screen; code -2, no results.
        EXPECT_EQ(r.status, 1) << r.screen;
        for (const std::string& l : {c.line, stopped, std::string(" Error termination ** error code=    -2")}) {
            EXPECT_TRUE(has_line(r.listing, l)) << l << "\n" << r.listing;
            EXPECT_NE(r.screen.find(l + "\n"), std::string::npos) << l << "\n" << r.screen;
        }
        EXPECT_EQ(lines_starting(r.listing, " ** check point "), 1) << r.listing;
        EXPECT_FALSE(std::filesystem::exists(r.file("frame.ind.md")));
        EXPECT_FALSE(std::filesystem::exists(r.file("for50")));
    }
}

// The line of a word that is not finite, of a state outside its law's set, of an axis.
std::string not_finite(const char* what, int32_t id, const std::string& word, const char* value)
{
    char b[200];
    std::snprintf(b, sizeof b, " ** check point %s=%10d word %s=%12s: not a finite number", what, id,
                  word.c_str(), value);
    return b;
}
std::string bad_state(int32_t id, const std::string& word, int64_t s, const char* set)
{
    char b[200];
    std::snprintf(b, sizeof b, " ** check point element=%10d word %s=%11lld: not a state of its law (%s)",
                  id, word.c_str(), static_cast<long long>(s), set);
    return b;
}
// The line of a support word its model stops on (value: the word as the listing gives it).
std::string law_stops(int32_t id, const std::string& word, const std::string& value, int32_t from,
                      const std::string& stop)
{
    char b[300];
    std::snprintf(b, sizeof b, " ** check point element=%10d word %s=%s: its law stops on it from state%3d (%s)",
                  id, word.c_str(), value.c_str(), from, stop.c_str());
    return b;
}
// The stops of a lifted-off support 30 (Shift-JIS): above xb, above zero force.
const std::string lifted_x = "iy\x82\xaa-5\x82\xc8\x82\xcc\x82\xc9\x91\x8a\x91\xce\x95\xcf\x88\xca\x82\xaa"
                             "0\x82\xe6\x82\xe8\x91\xe5\x82\xab\x82\xad\x82\xc8\x82\xc1\x82\xc4\x82\xa2\x82\xe9";
const std::string lifted_f = "iy\x82\xaa-5\x82\xcc\x82\xc9\x95\x9c\x8c\xb3\x97\xcd\x82\xaa"
                             "0.0\x82\xe6\x82\xe8\x91\xe5\x82\xab\x82\xa2";
std::string int11(int32_t v)
{
    char b[20];
    std::snprintf(b, sizeof b, "%11d", v);
    return b;
}

std::string short_axis(int32_t id, const std::string& words)
{
    return " ** check point element=" + std::string(10 - std::to_string(id).size(), ' ') +
           std::to_string(id) + " words " + words + ": an axis of length  0.0000E+00";
}

// ---- Springs, supports, bearings and gaps ------------------------------------------------
// stored_words_springs.txt: elements 101 to 115 (index e = id - 100); spring entries g = 1
// to 12 for elements 102 to 113; the gap entry 1 for element 114.
constexpr int32_t g_take2 = 1, g_take1 = 2, g_pcca = 3, g_pivo = 4, g_oons = 5, g_nspr = 6,
                  g_brg = 7, g_s30 = 8, g_s31 = 9, g_s32 = 10, g_dans = 11, g_idum = 12;

// hsupco's starting words of the supports: 30 (s5 1, r7 = 0.1, 0, -, 0; states 0, -1,
// -1), 31 (1, -, -, 0, r1 = 700; 2, -1, -1), 32 (1, 0, -, -, r1 = 800; 0, -1, -1).
Ckp spring_start(const std::vector<Node>& nodes)
{
    Ckp f(nodes, 15, 0, 0, 1, 0, 1, 12, 0, 0, 0);
    f.igapsv = {1};
    f.gapsv = {1.0};
    auto support = [&](int32_t g, std::vector<int32_t> ist, std::vector<double> s5) {
        for (int32_t w = 1; w <= 3; ++w) at(f.insst, 3, w, g) = ist[w - 1];
        for (int32_t w = 1; w <= 5; ++w) at(f.nss5, 5, w, g) = s5[w - 1];
    };
    support(g_s30, {0, -1, -1}, {1.0, 0.1, 0.0, 0.0, 0.0});
    support(g_s31, {2, -1, -1}, {1.0, 0.0, 0.0, 0.0, 700.0});
    support(g_s32, {0, -1, -1}, {1.0, 0.0, 0.0, 0.0, 800.0});
    return f;
}

// The lowest eigenvalues of the deck by the tangents at rest (x: bearing k = G A / t with
// G1 = 12.746 single); with the bearing on its third branch G3 = 0.318 at amplitude 0.
const double k_brg1 = double(12.746f) * 10.0 / 0.5, k_brg3 = double(0.318f) * 10.0 / 0.5;
const std::vector<double> rest = {2400.0 + k_brg1, 2900.0, 3700.05};

// The words of support g: its state and flags, nss5, force and displacement.
void support_state(Ckp& f, int32_t g, std::vector<int32_t> ist, std::vector<double> s5, double force, double x)
{
    for (int32_t w = 1; w <= 3; ++w) at(f.insst, 3, w, g) = ist[w - 1];
    for (int32_t w = 1; w <= 5; ++w) at(f.nss5, 5, w, g) = s5[w - 1];
    f.nss3[g - 1] = force;
    f.nss2[g - 1] = x;
}

TEST(stored_words_runs, SpringSupportBearingAndGapWords)
{
    auto support = [](int32_t g, std::vector<int32_t> ist, std::vector<double> s5, double force, double x) {
        return [=](Ckp& f) { support_state(f, g, ist, s5, force, x); };
    };
    auto state = [](int32_t g, int32_t s) { return [g, s](Ckp& f) { at(f.insst, 3, 1, g) = s; }; };
    auto nss5 = [](int32_t g, int32_t w, double x) { return [g, w, x](Ckp& f) { at(f.nss5, 5, w, g) = x; }; };
    const int32_t imax = std::numeric_limits<int32_t>::max();
    const std::vector<Case> cases = {
        {"the starting states", nullptr, "", rest},
        // Words the run does not read: els6a and the second end's z axis of the springs,
        // elf12, ndv1, ndv2, gapsv, coor (no phase reads the nodes of these elements), the
        // "dans" spring in the first iteration, the "idum" element, the words a law's state
        // 0 sets anew or its state does not use.
        {"unread words", [](Ckp& f) {
             for (int32_t e = 1; e <= 15; ++e)
                 for (int32_t w = 1; w <= 6; ++w) {
                     at(f.els6a, 6, w, e) = 0.0;
                     if (w > 3) at(f.els6b, 6, w, e) = nan;
                 }
             for (auto* v : {&f.elf12, &f.ndv1, &f.ndv2, &f.gapsv, &f.coor}) v->assign(v->size(), nan);
             for (int32_t g : {g_dans, g_idum}) {
                 at(f.insst, 3, 1, g) = 99;
                 f.nss1[g - 1] = f.nss2[g - 1] = f.nss3[g - 1] = nan;
                 for (int32_t w = 1; w <= 5; ++w) at(f.nss5, 5, w, g) = nan;
             }
             // State 0 of pcca, pivo and the bearing sets these anew; oons in state 0 has no
             // secant; the supports do not read them.
             f.nss2[g_pcca - 1] = f.nss2[g_pivo - 1] = nan;
             at(f.nss5, 5, 1, g_pcca) = at(f.nss5, 5, 1, g_pivo) = at(f.nss5, 5, 2, g_pivo) = nan;
             f.nss1[g_brg - 1] = at(f.nss5, 5, 1, g_brg) = at(f.nss5, 5, 2, g_brg) = nan;
             at(f.nss5, 5, 3, g_oons) = at(f.nss5, 5, 4, g_oons) = nan;
             at(f.nss5, 5, 1, g_s30) = nan;
             f.nss2[g_s31 - 1] = at(f.nss5, 5, 1, g_s31) = at(f.nss5, 5, 2, g_s31) = nan;
             at(f.nss5, 5, 3, g_s31) = nan;
             for (int32_t w = 1; w <= 3; ++w) at(f.nss5, 5, w, g_s32) = nan;
             for (int32_t g : {g_take1, g_take2, g_nspr}) {
                 for (int32_t w = 1; w <= 5; ++w) at(f.nss5, 5, w, g) = nan;
                 at(f.insst, 3, 2, g) = at(f.insst, 3, 3, g) = 77;
             }
             f.nss1[g_take2 - 1] = f.nss1[g_take1 - 1] = f.nss3[g_nspr - 1] = nan;
         }, "", rest, true},
        // The upper edges of the laws' sets, where the tangent is the one at rest: take
        // kind 1 unloading (k), pcca and pivo yielding (k2 = 0), oons on its secant
        // 300/1, the supports with the stored tangent (32 on its unloading line between
        // Fr = 5 and the reversal force 8, its positive side failed); the bearing on G3.
        // The scal's reference axis of length 1e-7 gives the same frame.
        {"upper edges of the states", [](Ckp& f) {
             at(f.els6b, 6, 3, 1) = 1e-7;
             at(f.insst, 3, 1, g_take1) = 5;
             at(f.insst, 3, 1, g_pcca) = 3;
             at(f.insst, 3, 1, g_pivo) = 3;
             at(f.insst, 3, 1, g_oons) = 3;
             at(f.nss5, 5, 3, g_oons) = 1.0;
             at(f.nss5, 5, 4, g_oons) = 300.0;
             at(f.insst, 3, 1, g_s30) = 3;
             at(f.insst, 3, 1, g_s31) = 5;
             at(f.insst, 3, 1, g_s32) = 5;
             at(f.insst, 3, 2, g_s32) = 0;
             f.nss3[g_s32 - 1] = 6.0;
             at(f.nss5, 5, 4, g_s32) = 8.0;
             at(f.insst, 3, 1, g_brg) = 3;
         }, "", {2400.0 + k_brg3, 2900.0, 3700.05}},
        // The lower edges: pivo on its negative yield line, support 30 lifted off between
        // r3 = -0.3 and xb = -0.1, 31 and 32 mirrored, the bearing on G3.
        {"lower edges of the states", [](Ckp& f) {
             at(f.insst, 3, 1, g_pivo) = -3;
             at(f.insst, 3, 1, g_s30) = -5;
             f.nss2[g_s30 - 1] = -0.2;
             at(f.nss5, 5, 3, g_s30) = -0.3;
             at(f.insst, 3, 1, g_s31) = -5;
             at(f.insst, 3, 1, g_s32) = -5;
             at(f.insst, 3, 3, g_s32) = 0;
             f.nss3[g_s32 - 1] = -6.0;
             at(f.nss5, 5, 4, g_s32) = -8.0;
             at(f.insst, 3, 1, g_brg) = -3;
         }, "", {2400.0 + k_brg3, 2900.0, 3700.05}},
        // The supports in states their histories write, with the flags of those states:
        // 30 in contact (f+ false) with its stored tangent 700 (y), 31 sliding after a
        // positive breakaway (tangent 0 for 700, z), 32 on the descending branch of its
        // failed positive side with its stored -k2 (x).
        {"supports on the positive side", [](Ckp& f) {
             support_state(f, g_s30, {3, 0, -1}, {1.0, 0.1, 0.0, 0.0, 700.0}, 10.0, 0.15);
             support_state(f, g_s31, {1, 0, -1}, {1.0, 0.0, 0.0, 8.0, 0.0}, 6.0, 0.0);
             support_state(f, g_s32, {4, 0, -1}, {1.0, 0.0, 0.0, 0.0, -50.0}, 12.0, 1.0);
         }, "", {1550.0 + k_brg1, 3000.05, 3600.0}},
        // Mirrored: 30 in negative contact (km1 50), 31 sliding back, 32 descending on its
        // failed negative side (tangent 0 there).
        {"supports on the negative side", [](Ckp& f) {
             support_state(f, g_s30, {-1, -1, 0}, {1.0, 0.1, 0.0, 0.0, 50.0}, -2.0, -0.14);
             support_state(f, g_s31, {-1, -1, 0}, {1.0, 0.0, 0.0, -8.0, 0.0}, -6.0, 0.0);
             support_state(f, g_s32, {-4, -1, 0}, {1.0, 0.0, 0.0, 0.0, -50.0}, -12.0, -1.0);
         }, "", {1600.0 + k_brg1, 2950.0, 3000.05}},
        // 30 at its force limit with a stored tangent of 700: a step of zero holds the
        // limit with the tangent 0.
        {"support 30 at its force limit", [](Ckp& f) {
             support_state(f, g_s30, {1, 0, -1}, {1.0, 0.1, 0.0, 0.0, 700.0}, 20.0, 0.2);
         }, "", rest},
        // A closed gap stored open: the 500 along x is gone.
        {"gap open", [](Ckp& f) { f.igapsv = {0}; }, "", {1900.0 + k_brg1, 2900.0, 3700.05}},

        // Faults, one element each.
        {"take kind 2, state 0, u NaN", [](Ckp& f) { f.nss2[g_take2 - 1] = nan; },
         not_finite("element", 102, "nss2(1)", "NaN")},
        {"take kind 2, state 99", state(g_take2, 99), bad_state(102, "insst(1,1)", 99, "0 to 11")},
        {"take kind 2, state -1", state(g_take2, -1), bad_state(102, "insst(1,1)", -1, "0 to 11")},
        {"take kind 2, state 12", state(g_take2, 12), bad_state(102, "insst(1,1)", 12, "0 to 11")},
        {"take kind 2, state 2147483647", state(g_take2, imax), bad_state(102, "insst(1,1)", imax, "0 to 11")},
        {"take kind 1, F infinite", [](Ckp& f) { f.nss3[g_take1 - 1] = inf; },
         not_finite("element", 103, "nss3(2)", "Infinity")},
        {"take kind 1, state 6", state(g_take1, 6), bad_state(103, "insst(1,2)", 6, "0 to 5")},
        {"pcca, state 4", state(g_pcca, 4), bad_state(104, "insst(1,3)", 4, "0 to 3")},
        {"pcca, state 1 and dy NaN", both(state(g_pcca, 1), nss5(g_pcca, 1, nan)),
         not_finite("element", 104, "nss5(1,3)", "NaN")},
        {"pivo, state -1", state(g_pivo, -1), bad_state(105, "insst(1,4)", -1, "-3, -2, 0 to 3")},
        {"pivo, state -4", state(g_pivo, -4), bad_state(105, "insst(1,4)", -4, "-3, -2, 0 to 3")},
        {"pivo, state 4", state(g_pivo, 4), bad_state(105, "insst(1,4)", 4, "-3, -2, 0 to 3")},
        {"pivo, state 2 and u NaN", both(state(g_pivo, 2), [](Ckp& f) { f.nss2[g_pivo - 1] = nan; }),
         not_finite("element", 105, "nss2(4)", "NaN")},
        {"oons, state 4", state(g_oons, 4), bad_state(106, "insst(1,5)", 4, "0 to 3")},
        {"oons, state 3 and the reversal NaN", both(state(g_oons, 3), nss5(g_oons, 4, nan)),
         not_finite("element", 106, "nss5(4,5)", "NaN")},
        {"nspr, amplitude infinite", [](Ckp& f) { f.nss1[g_nspr - 1] = inf; },
         not_finite("element", 107, "nss1(6)", "Infinity")},
        {"bearing, state -1", state(g_brg, -1), bad_state(108, "insst(1,7)", -1, "-3, -2, 0 to 3")},
        {"bearing, state 4", state(g_brg, 4), bad_state(108, "insst(1,7)", 4, "-3, -2, 0 to 3")},
        {"bearing, state 0 and F NaN", [](Ckp& f) { f.nss3[g_brg - 1] = nan; },
         not_finite("element", 108, "nss3(7)", "NaN")},
        {"bearing, state 1 and xb NaN", both(state(g_brg, 1), nss5(g_brg, 2, nan)),
         not_finite("element", 108, "nss5(2,7)", "NaN")},
        {"support 30, state 2", state(g_s30, 2), bad_state(109, "insst(1,8)", 2, "-5, -4, -1 to 1, 3")},
        {"support 30, state 4", state(g_s30, 4), bad_state(109, "insst(1,8)", 4, "-5, -4, -1 to 1, 3")},
        {"support 30, state -6", state(g_s30, -6), bad_state(109, "insst(1,8)", -6, "-5, -4, -1 to 1, 3")},
        {"support 30, tangent NaN", nss5(g_s30, 5, nan), not_finite("element", 109, "nss5(5,8)", "NaN")},
        {"support 31, state 4", state(g_s31, 4), bad_state(110, "insst(1,9)", 4, "-5, -3, -1 to 3, 5")},
        {"support 31, state 6", state(g_s31, 6), bad_state(110, "insst(1,9)", 6, "-5, -3, -1 to 3, 5")},
        {"support 31, state -6", state(g_s31, -6), bad_state(110, "insst(1,9)", -6, "-5, -3, -1 to 3, 5")},
        {"support 31, reference force -infinite", nss5(g_s31, 4, -inf),
         not_finite("element", 110, "nss5(4,9)", "-Infinity")},
        {"support 32, state 2", state(g_s32, 2), bad_state(111, "insst(1,10)", 2, "-5 to -3, -1 to 1, 3 to 5")},
        {"support 32, state 6", state(g_s32, 6), bad_state(111, "insst(1,10)", 6, "-5 to -3, -1 to 1, 3 to 5")},
        {"support 32, state -6", state(g_s32, -6), bad_state(111, "insst(1,10)", -6, "-5 to -3, -1 to 1, 3 to 5")},
        {"support 32, u NaN", [](Ckp& f) { f.nss2[g_s32 - 1] = nan; }, not_finite("element", 111, "nss2(10)", "NaN")},
        // Words whose model stops in a step of zero from them (support 30 with
        // km4 = 300, r4 = -5, xa = 0.1, xb = -0.1; 31 with k0 = 50; 32 with d1 = 0.3,
        // ds2 = -0.3, Fr = 5).
        {"support 30, open with f+ false", support(g_s30, {0, 0, -1}, {1.0, 0.1, 0.0, 0.0, 0.0}, 0.0, 0.0),
         law_stops(109, "insst(2,8)", int11(0), 0, "error at tscon2-iy=1")},
        {"support 30, open with f- even", support(g_s30, {0, -1, 2}, {1.0, 0.1, 0.0, 0.0, 0.0}, 0.0, 0.0),
         law_stops(109, "insst(3,8)", int11(2), 0, "error at tscon2-iy=2")},
        {"support 30, reloading with a tangent other than km4",
         support(g_s30, {-4, -1, 0}, {1.0, 0.1, 0.0, -5.0, 50.0}, -2.0, -0.12),
         law_stops(109, "nss5(5,8)", "  5.0000E+01", -4, "error at usrmdlt -4-01")},
        {"support 30, reloading above xb", support(g_s30, {-4, -1, 0}, {1.0, 0.1, 0.0, -5.0, 300.0}, -2.0, -0.05),
         law_stops(109, "nss2(8)", " -5.0000E-02", -4, "error at usrmdlt -4-02")},
        {"support 30, reloading above zero force", support(g_s30, {-4, -1, 0}, {1.0, 0.1, 0.0, -5.0, 300.0}, 1.0, -0.12),
         law_stops(109, "nss3(8)", "  1.0000E+00", -4, "error at usrmdlt -4-03")},
        {"support 30, lifted off above xb", support(g_s30, {-5, -1, 0}, {1.0, 0.1, -0.3, -5.0, 0.0}, 0.0, -0.09),
         law_stops(109, "nss2(8)", " -9.0000E-02", -5, lifted_x)},
        {"support 30, lifted off above zero force", support(g_s30, {-5, -1, 0}, {1.0, 0.1, -0.3, -5.0, 0.0}, 0.5, -0.2),
         law_stops(109, "nss3(8)", "  5.0000E-01", -5, lifted_f)},
        {"support 30, lifted off below r3 above xb", support(g_s30, {-5, -1, 0}, {1.0, 0.1, 0.0, -5.0, 0.0}, 0.0, -0.2),
         law_stops(109, "nss5(3,8)", "  0.0000E+00", -5, "error at usrmdlt -4-02")},
        {"support 30, lifted off to xb with f+ false", support(g_s30, {-5, 0, 0}, {1.0, 0.1, -0.3, -5.0, 0.0}, 0.0, -0.1),
         law_stops(109, "insst(2,8)", int11(0), -5, "error at tscon2-iy=1")},
        {"support 31, at the start with f+ false", support(g_s31, {2, 0, -1}, {1.0, 0.0, 0.0, 0.0, 700.0}, 0.0, 0.0),
         law_stops(110, "insst(1,9)", int11(2), 2, "error not return fsupport")},
        {"support 31, both flags even", support(g_s31, {1, 0, 0}, {1.0, 0.0, 0.0, 8.0, 0.0}, 6.0, 0.0),
         law_stops(110, "insst(2,9)", int11(0), 1, "error at fsupport unbilivable case")},
        {"support 31, sticking with a tangent other than k0", support(g_s31, {0, 0, -1}, {1.0, 0.0, 0.0, 8.0, 700.0}, 2.0, 0.0),
         law_stops(110, "nss5(5,9)", "  7.0000E+02", 0, "error at fsupport 2-0")},
        {"support 31, sticking after a negative breakaway with a tangent other than k0",
         support(g_s31, {0, -1, 0}, {1.0, 0.0, 0.0, -8.0, 700.0}, -2.0, 0.0),
         law_stops(110, "nss5(5,9)", "  7.0000E+02", 0, "error at fsupport 3-1")},
        {"support 32, descending with both sides intact", support(g_s32, {4, -1, -1}, {1.0, 0.0, 0.0, 0.0, -50.0}, 12.0, 1.0),
         law_stops(111, "insst(1,10)", int11(4), 4, "error at msupport 2-1")},
        {"support 32, hardening on its failed negative side", support(g_s32, {-3, -1, 0}, {1.0, 0.0, 0.0, 0.0, 50.0}, -12.0, -0.4),
         law_stops(111, "insst(1,10)", int11(-3), -3, "error not return msupport")},
        {"support 32, positive plateau below ds2", support(g_s32, {1, -1, -1}, {1.0, 0.0, 0.0, 0.0, 0.0}, 10.0, -0.4),
         law_stops(111, "nss2(10)", " -4.0000E-01", 1, "error at msupport 1-2")},
        {"support 32, positive plateau below ds2, its positive side failed",
         support(g_s32, {1, 0, -1}, {1.0, 0.0, 0.0, 0.0, 0.0}, 5.0, -0.35),
         law_stops(111, "nss2(10)", " -3.5000E-01", 1, "error at msupport 2-3")},
        {"support 32, negative plateau beyond d1", support(g_s32, {-1, -1, -1}, {1.0, 0.0, 0.0, 0.0, 0.0}, -10.0, 0.4),
         law_stops(111, "nss2(10)", "  4.0000E-01", -1, "error at msupport 1-1")},
        {"support 32, negative plateau beyond d1, its negative side failed",
         support(g_s32, {-1, -1, 0}, {1.0, 0.0, 0.0, 0.0, 0.0}, -5.0, 0.45),
         law_stops(111, "nss2(10)", "  4.5000E-01", -1, "error at msupport 3-3")},
        {"gap, state 2", [](Ckp& f) { f.igapsv = {2}; }, bad_state(114, "igapsv(1)", 2, "0, 1")},
        {"gap, state -1", [](Ckp& f) { f.igapsv = {-1}; }, bad_state(114, "igapsv(1)", -1, "0, 1")},
        {"scal, z axis zero", [](Ckp& f) { for (int32_t w = 1; w <= 3; ++w) at(f.els6b, 6, w, 1) = 0.0; },
         short_axis(101, "els6b(1-3,1)")},
        {"scal, z axis of length 1e-9", [](Ckp& f) { at(f.els6b, 6, 3, 1) = 1e-9; },
         " ** check point element=       101 words els6b(1-3,1): an axis of length  1.0000E-09"},
        {"take, z axis along the member", [](Ckp& f) {
             at(f.els6b, 6, 1, 2) = 1.0;
             at(f.els6b, 6, 3, 2) = 0.0;
         }, " ** check point element=       102 words els6b(1-3,2): no local frame with the member"},
        {"damper, z axis NaN", [](Ckp& f) { at(f.els6b, 6, 2, 15) = nan; },
         not_finite("element", 115, "els6b(2,15)", "NaN")},
    };
    run_cases(deck_file("stored_words_springs.txt"), spring_start,
              [&](const std::vector<Node>&) { return cases; });
}

// All axes zero: every element that forms a frame is named ("idum" forms none), and the
// run ends before the solver meets a zero pivot.
TEST(stored_words_runs, AllAxesZeroNameEveryElementThatTakesThem)
{
    const std::string deck = deck_file("stored_words_springs.txt");
    const RunResult r0 = run_deck(deck);
    ASSERT_EQ(r0.status, 0) << r0.screen;
    Ckp f = spring_start(model_nodes(r0));
    f.els6a.assign(f.els6a.size(), 0.0);
    f.els6b.assign(f.els6b.size(), 0.0);
    RunOptions opt;
    opt.extra_files.push_back({"state.ckp", f.bytes()});
    const RunResult r = run_deck(deck + "/init\n          state.ckp\n", opt);
    EXPECT_EQ(r.status, 1);
    for (int32_t e = 1; e <= 15; ++e) {
        const std::string l = short_axis(100 + e, "els6b(1-3," + std::to_string(e) + ")");
        EXPECT_EQ(has_line(r.listing, l), e != 13) << l << "\n" << r.listing;
    }
    EXPECT_EQ(lines_starting(r.listing, " ** check point "), 14);
    EXPECT_TRUE(has_line(r.listing, stopped));
    EXPECT_EQ(r.listing.find("equals zero"), std::string::npos);
    EXPECT_TRUE(has_line(r.listing, " Error termination ** error code=    -2"));
    EXPECT_FALSE(std::filesystem::exists(r.file("frame.ind.md")));
}

// A take spring of kind 2 in state 11: a state of its law, but its tangent needs the
// history the file does not hold (the check of the take springs).
TEST(stored_words_runs, TakeSpringAtTheLastStateNeedsItsHistory)
{
    const std::string deck = deck_file("stored_words_springs.txt");
    const RunResult r0 = run_deck(deck);
    ASSERT_EQ(r0.status, 0) << r0.screen;
    Ckp f = spring_start(model_nodes(r0));
    at(f.insst, 3, 1, g_take2) = 11;
    f.nss2[g_take2 - 1] = -0.1;
    f.nss3[g_take2 - 1] = -3.0;
    RunOptions opt;
    opt.extra_files.push_back({"state.ckp", f.bytes()});
    const RunResult r = run_deck(deck + "/init\n          state.ckp\n", opt);
    EXPECT_EQ(r.status, 1);
    for (const std::string l :
         {" ** take spring element=       102 stored in state 11: its history is not in the check-point file",
          " ** run stopped: the tangent of these springs needs the history they had **",
          " Error termination ** error code=    -2"}) {
        EXPECT_TRUE(has_line(r.listing, l)) << l << "\n" << r.listing;
        EXPECT_NE(r.screen.find(l), std::string::npos);
    }
    EXPECT_EQ(lines_starting(r.listing, " ** check point "), 0);
    EXPECT_FALSE(has_line(r.listing, stopped));
}

// ---- Beams, trusses, fiber and 3-node elements -------------------------------------------
// stored_words_members.txt: line elements 201 beam (rod entry 1), 202 truss (truss entry
// 1), 203 truss with the geometric term (entry 2), 204 fiber beam (cells 1, 2), 206 beam to
// node 4 (rod entry 2), 207 damped truss to node 5 (entry 3), 208 beam without modulus
// (rod entry 3), then the 3-node element 205 (cell states 3 to 6).
Ckp member_start(const std::vector<Node>& nodes)
{
    Ckp f(nodes, 7, 1, 0, 5, 6, 0, 0, 3, 3, 0);
    for (int32_t end = 0; end <= 3; end += 3) {
        at(f.els6a, 6, end + 1, 5) = -1.0;   // 206 along y: local y = -x
        at(f.els6a, 6, end + 2, 5) = 0.0;
        at(f.els6a, 6, end + 1, 6) = 1.0;    // 207 along -y: local y = x
        at(f.els6a, 6, end + 2, 6) = 0.0;
    }
    return f;
}

// The cases of the analysis kind kanal (0, 1 or 2: the rod forces are read with 2, the
// coordinates of the ends of types 0, 10 and 11 with 1 and 2); kanal 1 runs the cases of
// these two rules only.
std::vector<Case> member_cases(const std::vector<Node>& nodes, int32_t kanal)
{
    const int32_t n3 = node_index(nodes, 3), n4 = node_index(nodes, 4), n5 = node_index(nodes, 5);
    auto coor = [](int32_t n, int32_t w, double x) { return [n, w, x](Ckp& f) { at(f.coor, 3, w, n) = x; }; };
    std::vector<Case> cases = {
        {"the starting states", nullptr, "", {}},
        // Not read: the rod forces (kanal 0, 1), trs12, trs3a, itrst, the second end's z
        // axis of the truss 203 (its frame takes the first), cls3b, cls4, iclst, qbf18,
        // elf12, ndv1 and ndv2, the words of the beam 208 without modulus, and with kanal 0
        // the coordinates of node 4 (of the beam 206 alone, whose damping is stiffness-
        // proportional).
        {"unread words", [kanal, n4](Ckp& f) {
             if (kanal < 2) f.rodst.assign(f.rodst.size(), nan);
             for (int32_t w = 1; w <= 6; ++w) {
                 at(f.rodst, 6, w, 3) = at(f.els6a, 6, w, 7) = nan;
                 at(f.els6b, 6, w, 7) = 0.0;
             }
             if (kanal == 0) at(f.coor, 3, 1, n4) = nan;
             for (auto* v : {&f.trs12, &f.trs3a, &f.cls3b, &f.cls4, &f.qbf18, &f.elf12, &f.ndv1, &f.ndv2})
                 v->assign(v->size(), nan);
             f.itrst.assign(f.itrst.size(), 99);
             f.iclst.assign(f.iclst.size(), -99);
             for (int32_t k = 1; k <= 3; ++k)
                 for (int32_t w = 2; w <= 3; ++w) at(f.trs3b, 3, w, k) = nan;
             for (int32_t w = 4; w <= 6; ++w) at(f.els6b, 6, w, 3) = 0.0;
         }, "", {}, true},
        {"beam, y axis of end 1 zero", [](Ckp& f) { for (int32_t w = 1; w <= 3; ++w) at(f.els6a, 6, w, 1) = 0.0; },
         short_axis(201, "els6a(1-3,1)")},
        {"beam, y axis of end 2 NaN", [](Ckp& f) { at(f.els6a, 6, 5, 1) = nan; },
         not_finite("element", 201, "els6a(5,1)", "NaN")},
        {"beam, y along z", [](Ckp& f) {
             at(f.els6a, 6, 2, 1) = 0.0;
             at(f.els6a, 6, 3, 1) = 1.0;
         }, " ** check point element=       201 words els6a(1-3,1),els6b(1-3,1): no local frame with the member"},
        {"truss, z axes summing to zero", [](Ckp& f) { at(f.els6b, 6, 6, 2) = -1.0; },
         short_axis(202, "els6b(1-3,2)+els6b(4-6,2)")},
        {"truss, stress NaN", [](Ckp& f) { at(f.trs3b, 3, 1, 1) = nan; },
         not_finite("element", 202, "trs3b(1,1)", "NaN")},
        {"geometric truss, stress infinite", [](Ckp& f) { at(f.trs3b, 3, 1, 2) = inf; },
         not_finite("element", 203, "trs3b(1,2)", "Infinity")},
        {"fiber beam, y axis of end 2 zero", [](Ckp& f) { for (int32_t w = 4; w <= 6; ++w) at(f.els6a, 6, w, 4) = 0.0; },
         short_axis(204, "els6a(4-6,4)")},
        {"fiber beam, stress of its last cell NaN", [](Ckp& f) { at(f.cls3a, 3, 2, 2) = nan; },
         not_finite("element", 204, "cls3a(2,2)", "NaN")},
        {"3-node element, z director of node 3 of length 1e-9", [](Ckp& f) {
             at(f.qbs9b, 9, 9, 1) = 1e-9;
         }, " ** check point element=       205 words qbs9b(7-9,1): an axis of length  1.0000E-09"},
        {"3-node element, y director NaN", [](Ckp& f) { at(f.qbs9a, 9, 4, 1) = nan; },
         not_finite("element", 205, "qbs9a(4,1)", "NaN")},
        {"3-node element, first cell stress NaN", [](Ckp& f) { at(f.cls3a, 3, 1, 3) = nan; },
         not_finite("element", 205, "cls3a(1,3)", "NaN")},
        {"3-node element, last cell stress NaN", [](Ckp& f) { at(f.cls3a, 3, 3, 6) = nan; },
         not_finite("element", 205, "cls3a(3,6)", "NaN")},
        {"middle node coordinate NaN", coor(n3, 2, nan), not_finite("node", 3, "coor(2," + std::to_string(n3) + ")", "NaN")},
        {"damped truss end coordinate NaN", coor(n5, 3, nan), not_finite("node", 5, "coor(3," + std::to_string(n5) + ")", "NaN")},
    };
    if (kanal == 1) cases.resize(2);
    if (kanal != 0)
        cases.push_back({"beam end coordinate NaN", coor(n4, 1, nan),
                         not_finite("node", 4, "coor(1," + std::to_string(n4) + ")", "NaN")});
    if (kanal == 2)
        cases.push_back({"beam, rod force NaN", [](Ckp& f) { at(f.rodst, 6, 3, 2) = nan; },
                         not_finite("element", 206, "rodst(3,2)", "NaN")});
    return cases;
}

TEST(stored_words_runs, BeamTrussFiberAndThreeNodeWords)
{
    for (const int32_t kanal : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "kanal " << kanal);
        std::string deck = deck_file("stored_words_members.txt");
        deck.replace(deck.find("/eige\n         3         0"), 25, "/eige\n         3         " + std::to_string(kanal));
        run_cases(deck, member_start,
                  [kanal](const std::vector<Node>& nodes) { return member_cases(nodes, kanal); });
    }
}

// ---- Shells --------------------------------------------------------------------------------
// stored_words_shells.txt: triangles 1 to 18 (shells 1 to 18), quadrilaterals 1001 to 1009
// (shells 19 to 27), nipmx = 72; the spring 5000 is line element 1.
Ckp shell_start(const std::vector<Node>& nodes)
{
    Ckp f(nodes, 1, 0, 27, 32, 0, 0, 0, 0, 0, 72);
    f.shs4.assign(4 * 27, 0.01);
    return f;
}

TEST(stored_words_runs, ShellWords)
{
    auto his = [](std::vector<double> Ckp::*tab, int32_t w, int32_t k, double x) {
        return [tab, w, k, x](Ckp& f) { at(f.*tab, 72, w, k) = x; };
    };
    run_cases(deck_file("stored_words_shells.txt"), shell_start, [&](const std::vector<Node>& nodes) {
    const int32_t n106 = node_index(nodes, 106), n7 = node_index(nodes, 7);
    const int32_t quad = 23, tri = 5;   // shells 1005 and 5
    return std::vector<Case>{
        {"the starting states", nullptr, "", {}},
        // Not read: the triangles' history groups 2 to 4 and their strains (shhis3), the
        // quadrilaterals' words beyond their 2 points, the nodal rotations of ndv1.
        {"unread words", [quad](Ckp& f) {
             for (int32_t k = 1; k <= 18; ++k)
                 for (int32_t w = 1; w <= 72; ++w) {
                     const bool group1 = (w - 1) % 24 < 6;
                     if (!group1) at(f.shhis1, 72, w, k) = at(f.shhis2, 72, w, k) = nan;
                     at(f.shhis3, 72, w, k) = nan;
                 }
             for (int32_t w = 49; w <= 72; ++w)
                 at(f.shhis1, 72, w, quad) = at(f.shhis2, 72, w, quad) = at(f.shhis3, 72, w, quad) = nan;
             for (int32_t n = 1; n <= 32; ++n)
                 for (int32_t w = 4; w <= 6; ++w) at(f.ndv1, 6, w, n) = nan;
         }, "", {}, true},
        {"quad normal zero", [quad](Ckp& f) { for (int32_t w = 7; w <= 9; ++w) at(f.shs12, 12, w, quad) = 0.0; },
         short_axis(1005, "shs12(7-9,23)")},
        {"triangle normal NaN", [tri](Ckp& f) { at(f.shs12, 12, 11, tri) = nan; },
         not_finite("element", 5, "shs12(11,5)", "NaN")},
        {"quad thickness 0", [quad](Ckp& f) { at(f.shs4, 4, 2, quad) = 0.0; },
         " ** check point element=      1005 word shs4(2,23)=  0.0000E+00: not a thickness above 0"},
        {"triangle thickness negative", [tri](Ckp& f) { at(f.shs4, 4, 4, tri) = -0.01; },
         " ** check point element=         5 word shs4(4,5)= -1.0000E-02: not a thickness above 0"},
        {"triangle stress of point 1 NaN", his(&Ckp::shhis1, 1, tri, nan), not_finite("element", 5, "shhis1(1,5)", "NaN")},
        {"triangle history of point 3 NaN", his(&Ckp::shhis2, 54, tri, nan), not_finite("element", 5, "shhis2(54,5)", "NaN")},
        {"quad strain of point 2 NaN", his(&Ckp::shhis3, 48, quad, nan), not_finite("element", 1005, "shhis3(48,23)", "NaN")},
        {"quad history infinite", his(&Ckp::shhis2, 30, quad, inf), not_finite("element", 1005, "shhis2(30,23)", "Infinity")},
        {"corner displacement NaN", [n106](Ckp& f) { at(f.ndv1, 6, 3, n106) = nan; },
         not_finite("node", 106, "ndv1(3," + std::to_string(n106) + ")", "NaN")},
        {"corner coordinate NaN", [n7](Ckp& f) { at(f.coor, 3, 1, n7) = nan; },
         not_finite("node", 7, "coor(1," + std::to_string(n7) + ")", "NaN")},
    };
    });
}

// ---- Rigid floor ---------------------------------------------------------------------------
// rigid_floor.txt: springs 1 to 4 from the ground nodes 1 to 4 to the floor corners 5 to 8
// along z with the vector x (local y = -y, local z = x); the corners are slaves of node 9:
// their coordinates and the master's are read (constraints, mode shapes), the ground
// nodes' are not.
TEST(stored_words_runs, RigidLinkSlavesAndMasterCoordinates)
{
    auto start = [](const std::vector<Node>& nodes) {
        Ckp f(nodes, 6, 0, 0, 5, 0, 0, 0, 0, 0, 0);
        f.nrlink = 2;
        // Springs 1 to 4; the links 11 and 12 form no frame (their words stay zero).
        for (int32_t e = 1; e <= 6; ++e)
            for (int32_t w = 1; w <= 6; ++w) {
                at(f.els6a, 6, w, e) = e <= 4 && (w == 2 || w == 5) ? -1.0 : 0.0;
                at(f.els6b, 6, w, e) = e <= 4 && (w == 1 || w == 4) ? 1.0 : 0.0;
            }
        return f;
    };
    // The deck's eigenvalues 4 kx, 4 ky, 4 (kx b^2 + ky a^2) + 4 krz.
    const std::vector<double> floor = {400.0, 600.0, 3340.0};
    run_cases(deck_file("rigid_floor.txt"), start, [&](const std::vector<Node>& nodes) {
        const int32_t n1 = node_index(nodes, 1), n6 = node_index(nodes, 6), n9 = node_index(nodes, 9);
        return std::vector<Case>{
            {"the starting states", nullptr, "", floor},
            {"ground node coordinates NaN", [n1](Ckp& f) { at(f.coor, 3, 3, n1) = nan; }, "", floor, true},
            {"slave coordinate NaN", [n6](Ckp& f) { at(f.coor, 3, 3, n6) = nan; },
             not_finite("node", 6, "coor(3," + std::to_string(n6) + ")", "NaN")},
            {"master coordinate infinite", [n9](Ckp& f) { at(f.coor, 3, 1, n9) = inf; },
             not_finite("node", 9, "coor(1," + std::to_string(n9) + ")", "Infinity")},
        };
    });
}


// ---- Words read past the first states, frames from their own ends, bounds ------------------

// Changes of one spring entry's words, for the cases below.
std::function<void(Ckp&)> law_words(int32_t g, std::vector<int32_t> ist, std::vector<std::pair<int32_t, double>> reals)
{
    // reals: (w, x) with w = 1, 2, 3 for nss1, nss2, nss3 and 5w for nss5(w), w = 1 to 5.
    return [g, ist, reals](Ckp& f) {
        for (size_t w = 1; w <= ist.size(); ++w) at(f.insst, 3, static_cast<int32_t>(w), g) = ist[w - 1];
        for (const auto& [w, x] : reals) {
            if (w == 1) f.nss1[g - 1] = x;
            if (w == 2) f.nss2[g - 1] = x;
            if (w == 3) f.nss3[g - 1] = x;
            if (w >= 51 && w <= 55) at(f.nss5, 5, w - 50, g) = x;
        }
    };
}

// Each word a law reads, in a state past its first ones (the words the first iteration,
// a zero step, takes in that state): a word that is not finite names the element. The
// supports in states a real history writes (30 unloading below its reversal force with
// the unloading slope 300, 31 between its sliding and reference forces with k1 700 after
// its positive side broke away, 32 hardening with k2 50) run with the tangents they store.
// The "nspr" amplitude at the curve's last abscissa takes the last value (kt = c2 = 0.5
// with the flag 1), just past it none.
TEST(stored_words_runs, LawWordsReadPastTheFirstStates)
{
    using W = std::vector<std::pair<int32_t, double>>;
    const auto s30_unloading = law_words(g_s30, {-4, -1, 0}, {{2, -0.2}, {3, -5.0}, {54, -10.0}, {55, 300.0}});
    const auto s31_between = law_words(g_s31, {5, 0, -1}, {{3, 8.0}, {54, 9.0}, {55, 700.0}});
    const auto s32_hardening = law_words(g_s32, {3, -1, -1}, {{2, 0.4}, {3, 12.0}, {55, 50.0}});
    const std::vector<Case> cases = {
        {"the starting states", nullptr, "", rest},
        {"supports past their first states", both(both(s30_unloading, s31_between), s32_hardening), "",
         {1000.0 + 100.0 + k_brg1 + 50.0 + 500.0, 2900.0 + 300.0, 3700.05}},
        {"nspr, amplitude at the last abscissa", law_words(g_nspr, {1}, {{1, 1.0}}), "",
         {2400.0 + k_brg1, 2900.0, 3700.5}},
        {"nspr, amplitude past the last abscissa", law_words(g_nspr, {1}, {{1, 1.000001}}), "",
         {2400.0 + k_brg1, 2900.0, 3700.0}},
        {"nspr, flag 7, offset NaN", law_words(g_nspr, {7}, W{{2, nan}}),
         not_finite("element", 107, "nss2(6)", "NaN")},
        {"bearing, state 2, amplitude NaN", law_words(g_brg, {2}, W{{1, nan}}),
         not_finite("element", 108, "nss1(7)", "NaN")},
        {"bearing, state -3, u NaN", law_words(g_brg, {-3}, W{{2, nan}}),
         not_finite("element", 108, "nss2(7)", "NaN")},
        // Past state 0 the bearing reads its amplitude and both markers on either side of
        // zero, and its force in every state.
        {"bearing, state -3, amplitude NaN", law_words(g_brg, {-3}, W{{1, nan}}),
         not_finite("element", 108, "nss1(7)", "NaN")},
        {"bearing, state -2, xa NaN", law_words(g_brg, {-2}, W{{51, nan}}),
         not_finite("element", 108, "nss5(1,7)", "NaN")},
        {"bearing, state 3, xa infinite", law_words(g_brg, {3}, W{{51, inf}}),
         not_finite("element", 108, "nss5(1,7)", "Infinity")},
        {"bearing, state -3, xb -infinite", law_words(g_brg, {-3}, W{{52, -inf}}),
         not_finite("element", 108, "nss5(2,7)", "-Infinity")},
        {"bearing, state 1, F NaN", law_words(g_brg, {1}, W{{3, nan}}),
         not_finite("element", 108, "nss3(7)", "NaN")},
        {"pcca, state 2, u NaN", law_words(g_pcca, {2}, W{{2, nan}}),
         not_finite("element", 104, "nss2(3)", "NaN")},
        {"pcca, state 3, dy infinite", law_words(g_pcca, {3}, W{{51, inf}}),
         not_finite("element", 104, "nss5(1,3)", "Infinity")},
        {"pivo, state 3, dp NaN", law_words(g_pivo, {3}, W{{51, nan}}),
         not_finite("element", 105, "nss5(1,4)", "NaN")},
        {"pivo, state -2, dn NaN", law_words(g_pivo, {-2}, W{{52, nan}}),
         not_finite("element", 105, "nss5(2,4)", "NaN")},
        {"oons, state 3, displacement of the secant NaN", law_words(g_oons, {3}, W{{53, nan}, {54, 300.0}}),
         not_finite("element", 106, "nss5(3,5)", "NaN")},
        {"take kind 1, state 2, u NaN", law_words(g_take1, {2}, W{{2, nan}, {3, 20.0}}),
         not_finite("element", 103, "nss2(2)", "NaN")},
        {"take kind 2, state 3, F NaN", law_words(g_take2, {3}, W{{3, nan}}),
         not_finite("element", 102, "nss3(1)", "NaN")},
        {"support 30, state -4, reversal force NaN", both(s30_unloading, law_words(g_s30, {}, W{{54, nan}})),
         not_finite("element", 109, "nss5(4,8)", "NaN")},
        {"support 30, state -5, lift-off point NaN",
         law_words(g_s30, {-5, -1, 0}, W{{2, -0.2}, {53, nan}}), not_finite("element", 109, "nss5(3,8)", "NaN")},
        {"support 30, state -5, u NaN", law_words(g_s30, {-5, -1, 0}, W{{2, nan}, {53, -0.3}}),
         not_finite("element", 109, "nss2(8)", "NaN")},
        {"support 30, state 3, F NaN", law_words(g_s30, {3, 0, -1}, W{{3, nan}, {55, 700.0}}),
         not_finite("element", 109, "nss3(8)", "NaN")},
        {"support 30, state 0, xa NaN", law_words(g_s30, {}, W{{52, nan}}),
         not_finite("element", 109, "nss5(2,8)", "NaN")},
        {"support 31, state 5, F NaN", both(s31_between, law_words(g_s31, {}, W{{3, nan}})),
         not_finite("element", 110, "nss3(9)", "NaN")},
        {"support 31, state -3, tangent NaN", law_words(g_s31, {-3, -1, 0}, W{{3, -8.0}, {55, nan}}),
         not_finite("element", 110, "nss5(5,9)", "NaN")},
        {"support 32, state 4, F NaN", law_words(g_s32, {4, 0, -1}, W{{3, nan}, {55, -50.0}}),
         not_finite("element", 111, "nss3(10)", "NaN")},
        {"support 32, state -5, reversal force NaN",
         law_words(g_s32, {-5, -1, 0}, W{{3, -6.0}, {54, nan}, {55, 50.0}}),
         not_finite("element", 111, "nss5(4,10)", "NaN")},
        {"support 32, state 3, tangent infinite", both(s32_hardening, law_words(g_s32, {}, W{{55, inf}})),
         not_finite("element", 111, "nss5(5,10)", "Infinity")},
        // An axis of length 1e-8 is one the frame cannot be formed from; here the frame's own
        // bound names it the same way.
        {"scal, z axis of length 1e-8", [](Ckp& f) { at(f.els6b, 6, 3, 1) = 1e-8; },
         " ** check point element=       101 words els6b(1-3,1): an axis of length  1.0000E-08"},
    };
    run_cases(deck_file("stored_words_springs.txt"), spring_start,
              [&](const std::vector<Node>&) { return cases; });
}

// Frames from the ends the phases take them from: the elastic beam from the y and z axes
// of its end 1 (end 2's are read, not used for the frame), the truss and the fiber beam
// from the sum of both ends' z axes. Axes of length exactly 1e-8 (the bound, included)
// where no frame check follows: the beam's end-2 y axis, a director of the 3-node element.
TEST(stored_words_runs, FramesFromTheirOwnEndsAndAxesAtTheBound)
{
    // The stored length: sqrt(0 + 0 + (1e-8)^2) is 1e-8 exactly.
    const double z = 1e-8;
    ASSERT_EQ(std::sqrt(0.0 * 0.0 + 0.0 * 0.0 + z * z), 1e-8);
    auto axis = [](std::vector<double> Ckp::*tab, int32_t width, int32_t w, int32_t k, std::vector<double> v) {
        return [=](Ckp& f) { for (int32_t i = 0; i < 3; ++i) at(f.*tab, width, w + i, k) = v[i]; };
    };
    const std::vector<Case> cases = {
        {"the starting states", nullptr, "", {}},
        {"beam, end 2's y along its z", axis(&Ckp::els6a, 6, 4, 1, {0.0, 0.0, 1.0}), "", {}, true},
        {"beam, end 1's z along its y", axis(&Ckp::els6b, 6, 1, 1, {0.0, 1.0, 0.0}),
         " ** check point element=       201 words els6a(1-3,1),els6b(1-3,1): no local frame with the member"},
        {"truss, end 1's z along the member, the sum across it", axis(&Ckp::els6b, 6, 1, 2, {1.0, 0.0, 0.0}),
         "", {}, true},
        {"truss, end 2's z along the member, the sum across it", axis(&Ckp::els6b, 6, 4, 2, {1.0, 0.0, 0.0}),
         "", {}, true},
        {"fiber beam, z axes summing to zero", axis(&Ckp::els6b, 6, 4, 4, {0.0, 0.0, -1.0}),
         short_axis(204, "els6b(1-3,4)+els6b(4-6,4)")},
        {"fiber beam, z axes along the member", [](Ckp& f) {
             at(f.els6b, 6, 1, 4) = at(f.els6b, 6, 4, 4) = 1.0;
             at(f.els6b, 6, 3, 4) = at(f.els6b, 6, 6, 4) = 0.0;
         }, " ** check point element=       204 words els6b(1-3,4)+els6b(4-6,4): no local frame with the member"},
        {"beam, y axis of end 2 of length 1e-8", axis(&Ckp::els6a, 6, 4, 1, {0.0, z, 0.0}),
         " ** check point element=       201 words els6a(4-6,1): an axis of length  1.0000E-08"},
        {"3-node element, z director of node 1 of length 1e-8", axis(&Ckp::qbs9b, 9, 1, 1, {0.0, 0.0, z}),
         " ** check point element=       205 words qbs9b(1-3,1): an axis of length  1.0000E-08"},
    };
    run_cases(deck_file("stored_words_members.txt"), member_start,
              [&](const std::vector<Node>&) { return cases; });
}

// Shell point histories under the through-thickness rules 4, 5 and 6, whose point counts
// (3, 4, 5) differ from the rule number: the triangles ("ptri", rule r) read words 1 to 6
// of each of the ngp(r) points of shhis1 and shhis2; the quadrilaterals ("pshe") words 1
// to 24 ngp(r) of shhis1..3 with the table rule (rule type 0), 1 to 24 r with r equally
// spaced points (rule type 1). nipmx = 24 r.
TEST(stored_words_runs, ShellHistoriesUnderRulesWhosePointCountIsNotTheirNumber)
{
    const std::string base = deck_file("stored_words_shells.txt");
    const std::string ptri = "/ptri\n         1         1        0.         3\n";
    const std::string pshe = "/pshe\n         2         2        0.         2         0         0\n";
    ASSERT_NE(base.find(ptri), std::string::npos);
    ASSERT_NE(base.find(pshe), std::string::npos);
    const int32_t ngp[7] = {0, 1, 2, 3, 3, 4, 5};   // points of the rules 1 to 6
    for (const int32_t r : {4, 5, 6})
        for (const int32_t rule_type : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "rule " << r << ", rule type " << rule_type);
            std::string deck = base;
            deck.replace(deck.find(ptri), ptri.size(), "/ptri\n         1         1        0.         " + std::to_string(r) + "\n");
            deck.replace(deck.find(pshe), pshe.size(),
                         "/pshe\n         2         2        0.         " + std::to_string(r) + "         " +
                             std::to_string(rule_type) + "         0\n");
            const int32_t nip = 24 * r, tri_pts = ngp[r], quad_pts = rule_type == 0 ? ngp[r] : r;
            auto start = [nip](const std::vector<Node>& nodes) {
                Ckp f(nodes, 1, 0, 27, 32, 0, 0, 0, 0, 0, nip);
                f.shs4.assign(4 * 27, 0.01);
                return f;
            };
            auto his = [nip](std::vector<double> Ckp::*tab, int32_t w, int32_t k, double x) {
                return [tab, w, k, x, nip](Ckp& f) { at(f.*tab, nip, w, k) = x; };
            };
            const int32_t quad = 23, tri = 5;   // shells 1005 and 5
            const std::string wt = std::to_string(24 * (tri_pts - 1) + 6), wq = std::to_string(24 * quad_pts);
            std::vector<Case> cases = {
                {"the starting states", nullptr, "", {}},
                // Not read: the words of the points past the rule's count.
                {"words past the rule's points", [=](Ckp& f) {
                     for (int32_t k = 1; k <= 27; ++k) {
                         const int32_t first = 24 * (k <= 18 ? tri_pts : quad_pts) + 1;
                         for (int32_t w = first; w <= nip; ++w)
                             at(f.shhis1, nip, w, k) = at(f.shhis2, nip, w, k) = at(f.shhis3, nip, w, k) = nan;
                     }
                 }, "", {}, true},
                {"triangle, last word read of its last point NaN", his(&Ckp::shhis2, 24 * (tri_pts - 1) + 6, tri, nan),
                 not_finite("element", 5, "shhis2(" + wt + ",5)", "NaN")},
                {"quad, last word of its last point NaN", his(&Ckp::shhis1, 24 * quad_pts, quad, nan),
                 not_finite("element", 1005, "shhis1(" + wq + ",23)", "NaN")},
            };
            if (r == 4 && rule_type == 0)
                cases.push_back({"quad normal of length 1e-8", [](Ckp& f) { at(f.shs12, 12, 9, 23) = 1e-8; },
                                 " ** check point element=      1005 words shs12(7-9,23): an axis of length  1.0000E-08"});
            run_cases(deck, start, [&](const std::vector<Node>&) { return cases; });
        }
}

// The damping phase of the shells forms beta K from the stored coordinates (coor), the
// stiffness phase from the model's (xyz): a check-point file that moves the free edge of
// shell_damping_moved.txt from x = 2 to x = 2 s leaves the eigenvalues and gives the
// uniform extension the damping value beta / s, by the hand rule E' t b / a of its
// stiffness; the deck's own coordinates in the file give beta for both modes.
TEST(stored_words_runs, ShellDampingFollowsTheStoredCoordinates)
{
    // The layered quadrilateral (type 20), and two block-shell triangles (1, 2, 3) and
    // (1, 3, 4) of an elastic material on the same rectangle (type 21): the uniform
    // extension is a mode of both, its strain held exactly by either element.
    const std::string quad = "/pshe\n         2         2        0.         2         0         0\n"
                             "  0.010000  0.010000  0.010000  0.010000       0.0\n/scal";
    const std::string cqua = "/cqua\n         1         1         1         2         1         2         3         4\n";
    for (const bool triangles : {false, true}) {
        SCOPED_TRACE(triangles ? "block-shell triangles" : "layered quadrilateral");
        std::string deck = deck_file("shell_damping_moved.txt");
        ASSERT_NE(deck.find(quad), std::string::npos);
        ASSERT_NE(deck.find(cqua), std::string::npos);
        if (triangles) {
            deck.replace(deck.find(quad), quad.size(),
                         "/ptri\n         2         1        0.         2\n      0.01\n/scal");
            deck.replace(deck.find(cqua), cqua.size(),
                         "/ctri\n         1         1         1         2         1         2         3\n"
                         "         2         2         1         2         1         3         4\n");
            deck.replace(deck.find("/mate\n"), 6, "/mate\n         1        -1       0.3       0.0       0.0    2.1e11\n");
        }
        const double beta = (1.0 * 0.01 - 2.0 * 0.02) / (1.0 - 4.0) / 3.1415926535;   // h at f: 0.01 at 1, 0.02 at 2
        const RunResult r0 = run_deck(deck);
        ASSERT_EQ(r0.status, 0) << r0.screen << r0.listing;
        const std::vector<Node> nodes = model_nodes(r0);
        ASSERT_EQ(nodes.size(), 8u);
        const int32_t numnp = 8, n2 = node_index(nodes, 2), n3 = node_index(nodes, 3);
        // Eigenvalues, mode shapes, participation factors, damping values of the result file.
        struct Modes {
            std::vector<float> v;
            float lambda(int32_t l) const { return v.at(l - 1); }
            float x(int32_t l, int32_t k) const { return v.at(2 + 6 * numnp * (l - 1) + 6 * (k - 1)); }
            float dmod(int32_t l) const { return v.at(2 + 12 * numnp + 12 + l - 1); }
        };
        const Modes m0{result_values(r0)};
        // The extension moves both free nodes alike, its twin against each other.
        int32_t ext = 0;
        for (int32_t l = 1; l <= 2; ++l) {
            EXPECT_NEAR_REL(m0.dmod(l), beta, 1e-6) << "mode " << l;
            if (std::fabs(m0.x(l, n2) - m0.x(l, n3)) <= 1e-5 * std::fabs(m0.x(l, n2))) ext = l;
        }
        ASSERT_NE(ext, 0) << "no mode of uniform extension";
        EXPECT_NEAR_REL(m0.x(3 - ext, n2), -m0.x(3 - ext, n3), 1e-5);
        for (const double s : {1.0, 1.25, 0.8}) {
            SCOPED_TRACE(testing::Message() << "free edge at x = 2 s, s = " << s);
            const int32_t nels = triangles ? 2 : 1;
            Ckp f(nodes, 2, 0, nels, 8, 0, 0, 0, 0, 0, 48);
            f.shs4.assign(4 * nels, 0.01);
            for (const int32_t n : {n2, n3}) at(f.coor, 3, 1, n) = 2.0 * s;
            RunOptions opt;
            opt.extra_files.push_back({"state.ckp", f.bytes()});
            const RunResult r = run_deck(deck + "/init\n          state.ckp\n", opt);
            ASSERT_EQ(r.status, 0) << r.screen << r.listing;
            const Modes m{result_values(r)};
            for (int32_t l = 1; l <= 2; ++l) EXPECT_NEAR_REL(m.lambda(l), m0.lambda(l), 1e-6) << "mode " << l;
            EXPECT_NEAR_REL(m.dmod(ext), beta / s, 1e-6);
            if (s == 1.0) {
                EXPECT_NEAR_REL(m.dmod(3 - ext), beta, 1e-6);
            }
        }
    }
}

}  // namespace
