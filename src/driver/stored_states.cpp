// stored_states.cpp: check_stored_states: the words of a check-point file that the modal
// run reads, element by element, before any matrix is formed.
//
// What the steps of the run read from the tables of the file (the stiffness phase with
// iiter = 1 and no displacement increment, the damping phase, the mass, the mode
// expansion), per element type, in the order the phases read them:
//   springs, dampers, gaps, supports, bearings, type-111 trusses (eldloc): els6b(1-3), the
//     reference of the frame; then the state insst(1) (igapsv for a gap) and the reals
//     of the law:
//       "nspr"      nss2, nss1 (any flag)
//       bearing     state -3, -2, 0 to 3; nss2, nss3, past state 0 nss1, nss5(1-2)
//       "pcca"      state 0 to 3; past state 0 nss2, nss5(1) (state 0 sets them anew)
//       "pivo"      state -3, -2, 0 to 3; past state 0 nss2, nss5(1-2)
//       "oons"      state 0 to 3; in state 3 nss5(3-4)
//       "take"      state 0 to 11 (kind 2), 0 to 5 (other kinds); nss2, nss3
//       support 30  state -5, -4, -1 to 1, 3; nss2, nss3, nss5(2-5)
//       support 31  state -5, -3, -1 to 3, 5; nss3, nss5(4-5)
//       support 32  state -5 to -3, -1 to 1, 3 to 5; nss2, nss3, nss5(4-5)
//       and a support's first step from these words with its flags insst(2-3) (a trial
//       of the model, hsup_trial) must not stop: the flags its state needs (30 in state
//       0, 31 in every state but the first, 32 for states +-3 to +-5), the tangent it
//       needs (30 in -4, 31 in 0), a displacement on the side of the plateau end or the
//       contact position its branch allows (30 in -4 and -5, 32 in +-1), a force not
//       above 0 (30 in -4 and -5)
//       gap         igapsv 0 or 1
//       "dans" (first iteration), "idum", codes without stiffness: no state word;
//     a type-111 truss trs3b(1) when it has an axial material;
//   type-11 trusses (eldtru): els6b(1-3), (4-6) and their sum as the reference; trs3b(1);
//   elastic beams with E > 0 (eldrot, trnsf, stifk0): els6a(1-3), (4-6), els6b(1-3),
//     (4-6), the frame of els6a(1-3) and els6b(1-3); rodst(1-6) when kanal > 1;
//   fiber beams (eldfib, fibbm, cellms): the four axes, the reference els6b(1-3) + (4-6);
//     cls3a of their cells (cls3b, cls4 and iclst only in later iterations);
//   3-node elements (fibstf, cellms): the six directors of qbs9a and qbs9b; cls3a of both
//     stations of their cells;
//   shells: the four corner normals of shs12 and shs4(1-4) (the mass); with a material
//     E > 0 the point histories: type 20 words 1 to 24 n of shhis1..3 (n points of its
//     rule), the others words 24(k-1)+1 to +6 of shhis1 and shhis2, k = 1 to the points
//     of rule ipr(2);
//   nodes: coor(1-3) of the nodes of 3-node elements, of shells (damping phase), of types
//     0, 10 and 11 when kanal != 0, of the damped elements of gldamp, of rigid-link
//     slaves and their masters (rigtrn, exndis); ndv1(1-3) of shell corners.
// Not read: elf12, qbf18, ndv2, gapsv, itrst, trs12, trs3a, and the words above outside
// the states named.
#include "driver/stored_states.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/table_layouts.hpp"
#include "io/record_io.hpp"
#include "materials/spring_laws/spring_laws.hpp"
#include "model/line_axes.hpp"
#include "tables/stchk.hpp"
#include "tables/workarea.hpp"

namespace vyx {

namespace {

// Shortest stored axis or normal: the bound below which axisbm forms no frame.
constexpr double axis_min = 1e-8;

// Node marks: the node's coordinates are read; its ndv1 translations are read.
constexpr int32_t mark_coor = 1, mark_ndv1 = 2;

// The states a law writes, in ascending order.
struct StateSet {
    const int32_t* v;
    int32_t n;
    bool has(int32_t s) const
    {
        for (int32_t k = 0; k < n; ++k)
            if (v[k] == s) return true;
        return false;
    }
};

constexpr int32_t st_sprlaw[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};   // sprlaw
constexpr int32_t st_bilhys[] = {0, 1, 2, 3, 4, 5};                        // bilhys
constexpr int32_t st_gapst[] = {0, 1, 2, 3};                               // gapst ("pcca")
constexpr int32_t st_sprhys[] = {0, 1, 2, 3};                              // "oons"
constexpr int32_t st_slipbl[] = {-3, -2, 0, 1, 2, 3};                      // slipbl ("pivo")
constexpr int32_t st_rbmodl[] = {-3, -2, 0, 1, 2, 3};                      // rbmodl (bearing)
constexpr int32_t st_usrmdlt[] = {-5, -4, -1, 0, 1, 3};                    // support 30
constexpr int32_t st_fsupport[] = {-5, -3, -1, 0, 1, 2, 3, 5};             // support 31
constexpr int32_t st_msupport[] = {-5, -4, -3, -1, 0, 1, 3, 4, 5};         // support 32
constexpr int32_t st_gap[] = {0, 1};                                       // igapsv

template <int32_t N>
constexpr StateSet states(const int32_t (&v)[N]) { return {v, N}; }

// The states of a set as a text: runs of three or more as "a to b".
std::string set_text(const StateSet& set)
{
    std::string s;
    for (int32_t k = 0; k < set.n;) {
        int32_t e = k;
        while (e + 1 < set.n && set.v[e + 1] == set.v[e] + 1) ++e;
        if (!s.empty()) s += ", ";
        if (e - k >= 2) {
            s += std::to_string(set.v[k]) + " to " + std::to_string(set.v[e]);
            k = e + 1;
        } else {
            s += std::to_string(set.v[k]);
            ++k;
        }
    }
    return s;
}

// A table word as named on the listing: tab(k) of a table of one word an item, tab(w,k)
// otherwise; tab(w-w+2,k) for three words read as one axis.
std::string word_name(const char* tab, int32_t w, int32_t k)
{
    return std::string(tab) + "(" + (w > 0 ? std::to_string(w) + "," : "") + std::to_string(k) + ")";
}
std::string axis_name(const char* tab, int32_t w, int32_t k)
{
    return std::string(tab) + "(" + std::to_string(w) + "-" + std::to_string(w + 2) + "," +
           std::to_string(k) + ")";
}

// The first fault in the words of one element or node.
struct Fault {
    enum Kind { none, not_finite, state, axis, no_frame, thickness, law_int, law_real } kind = none;
    std::string word;   // the table word(s)
    double value = 0;   // the value, or the axis length
    int32_t s = 0;      // the stored state (law_int: the stored word)
    StateSet set{};     // the states of its law
    int32_t from = 0;   // law_*: the stored state the law stops from
    std::string stop{}; // law_*: the law's stop line

    explicit operator bool() const { return kind != none; }

    void finite(const char* tab, int32_t w, int32_t k, double x)
    {
        if (kind == none && !std::isfinite(x)) *this = {not_finite, word_name(tab, w, k), x};
    }
    // Words w..w+n-1 of item k of the table m.
    void finite(const char* tab, MatR m, int32_t w, int32_t n, int32_t k)
    {
        for (int32_t i = w; i < w + n; ++i) finite(tab, i, k, m(i, k));
    }
    void in_set(const char* tab, int32_t w, int32_t k, int32_t st, StateSet law)
    {
        if (kind == none && !law.has(st)) *this = {state, word_name(tab, w, k), 0.0, st, law};
    }
    // Words w..w+2 of item k of m as one axis: finite, longer than axis_min.
    void axis3(const char* tab, MatR m, int32_t w, int32_t k)
    {
        finite(tab, m, w, 3, k);
        if (kind != none) return;
        const double x = m(w, k), y = m(w + 1, k), z = m(w + 2, k);
        const double len = std::sqrt(x * x + y * y + z * z);
        if (len <= axis_min) *this = {axis, axis_name(tab, w, k), len};
    }
    // The reference r (named name) from which the member p1-p2 forms its frame (axisbm):
    // of length up to axis_min (code 2), or along the member (code 3).
    void frame(const std::string& name, VecR p1, VecR p2, const double r_[3])
    {
        if (kind != none) return;
        double tb[36], rb[3] = {r_[0], r_[1], r_[2]};
        int32_t code = 0;
        axisbm(MatR(tb, 6, 6, "t"), p1(1), p1(2), p1(3), p2(1), p2(2), p2(3), VecR(rb, 3, "r"), code);
        // Code 1 (no length) is the model's: the model checks refuse such members.
        if (code == 2) *this = {axis, name, std::sqrt(rb[0] * rb[0] + rb[1] * rb[1] + rb[2] * rb[2])};
        if (code == 3) *this = {no_frame, name};
    }
    void thick(const char* tab, int32_t w, int32_t k, double x)
    {
        finite(tab, w, k, x);
        if (kind == none && !(x > 0.0)) *this = {thickness, word_name(tab, w, k), x};
    }
};

// Writes the line of a fault of element (or node) id to the listing and the screen.
void name_fault(const char* what, int32_t id, const Fault& f, int32_t lout)
{
    const std::string head = std::string(" ** check point ") + what + "=";
    for (const int32_t u : {lout, screen_unit}) {
        switch (f.kind) {
        case Fault::not_finite:
            write_fmt(u, "(a,i10,a,a,a,1p,e12.4,a)", head, id, " word ", f.word, "=", f.value,
                      ": not a finite number");
            break;
        case Fault::state:
            write_fmt(u, "(a,i10,a,a,a,i11,a,a,a)", head, id, " word ", f.word, "=", f.s,
                      ": not a state of its law (", set_text(f.set), ")");
            break;
        case Fault::axis:
            write_fmt(u, "(a,i10,a,a,a,1p,e12.4)", head, id, " words ", f.word,
                      ": an axis of length", f.value);
            break;
        case Fault::no_frame:
            write_fmt(u, "(a,i10,a,a,a)", head, id, " words ", f.word,
                      ": no local frame with the member");
            break;
        case Fault::law_int:
            write_fmt(u, "(a,i10,a,a,a,i11,a,i3,a,a,a)", head, id, " word ", f.word, "=", f.s,
                      ": its law stops on it from state", f.from, " (", f.stop, ")");
            break;
        case Fault::law_real:
            write_fmt(u, "(a,i10,a,a,a,1p,e12.4,a,i3,a,a,a)", head, id, " word ", f.word, "=",
                      f.value, ": its law stops on it from state", f.from, " (", f.stop, ")");
            break;
        case Fault::thickness:
            write_fmt(u, "(a,i10,a,a,a,1p,e12.4,a)", head, id, " word ", f.word, "=", f.value,
                      ": not a thickness above 0");
            break;
        case Fault::none:
            break;
        }
    }
}

// The tables of the check.
struct Stored {
    MatR coor, xyz, ndv1, els6a, els6b, qbs9a, qbs9b, cls3a, rodst, trs3b, nss5, shs12, shs4;
    MatR shhis1, shhis2, shhis3, rpr, rmat;
    VecR nss1, nss2, nss3, prval;
    MatI ielpr, ielnd, iqbnd, ishpr, ishnd, ipr, isec, insst;
    VecI igapsv, idel, idnp, mstnod, marks;
};

Stored stored_views(const Tables& t, const Modcnt& mc, const AnaInput& in)
{
    const int32_t numnp = mc.numnp, numel = mc.numel, numqb = mc.numqb, numels = mc.numels;
    const int32_t nall = numel + numqb + numels;
    const int32_t numns = in.numns;
    Stored s;
    s.coor = MatR(&a[t.coor], 3, numnp, "coor");
    s.xyz = MatR(&a[t.xyz], 3, numnp, "xyz");
    s.ndv1 = MatR(&a[t.ndv1], 6, numnp, "ndv1");
    s.els6a = MatR(&a[t.els6a], 6, numel, "els6a");
    s.els6b = MatR(&a[t.els6b], 6, numel, "els6b");
    s.qbs9a = MatR(&a[t.qbs9a], 9, numqb, "qbs9a");
    s.qbs9b = MatR(&a[t.qbs9b], 9, numqb, "qbs9b");
    s.cls3a = MatR(&a[t.cls3a], 3, in.numcel, "cls3a");
    s.rodst = MatR(&a[t.rodst], 6, in.numrod, "rodst");
    s.trs3b = MatR(&a[t.trs3b], 3, in.numtrs, "trs3b");
    s.nss5 = MatR(&a[t.nss5], 5, numns, "nss5");
    s.shs12 = MatR(&a[t.shs12], 12, numels, "shs12");
    s.shs4 = MatR(&a[t.shs4], 4, numels, "shs4");
    s.shhis1 = MatR(&a[t.shhis1], mc.nipmx, numels, "shhis1");
    s.shhis2 = MatR(&a[t.shhis2], mc.nipmx, numels, "shhis2");
    s.shhis3 = MatR(&a[t.shhis3], mc.nipmx, numels, "shhis3");
    s.rpr = MatR(&a[t.rpr], mc.nrpw, mc.nptab, "rpr");
    s.rmat = MatR(&a[t.rmat], mc.nmatw, mc.nmtab, "rmat");
    s.nss1 = VecR(&a[t.nss1], numns, "nss1");
    s.nss2 = VecR(&a[t.nss2], numns, "nss2");
    s.nss3 = VecR(&a[t.nss3], numns, "nss3");
    s.prval = VecR(&a[t.prval], mc.nptab, "prval");
    s.ielpr = MatI(&ia[t.ielpr], ielpr_width, nall, "ielpr");
    s.ielnd = MatI(&ia[t.ielnd], ielnd_width, numel, "ielnd");
    s.iqbnd = MatI(&ia[t.iqbnd], iqbnd_width, numqb, "iqbnd");
    s.ishpr = MatI(&ia[t.ishpr], ielpr_width, numels, "ishpr");
    s.ishnd = MatI(&ia[t.ishnd], ishnd_width, numels, "ishnd");
    s.ipr = MatI(&ia[t.ipr], mc.nipw, mc.nptab, "ipr");
    s.isec = MatI(&ia[t.isec], isec_width, mc.numsec, "isec");
    s.insst = MatI(&ia[t.insst], 3, numns, "insst");
    s.igapsv = VecI(&ia[t.igapsv], in.numgap, "igapsv");
    s.idel = VecI(&ia[t.idel], nall, "idel");
    s.idnp = VecI(&ia[t.idnp], numnp, "idnp");
    s.mstnod = VecI(&ia[t.mstnod], numnp, "mstnod");
    s.marks = VecI(&ia[t.i2], numnp, "marks");
    return s;
}

// The stored word a support of type pt (30, 31, 32) in state st stops on, by the line of
// the law's stop: the flag, tangent, displacement, force or lift-off position its branch
// tests; the state where the model knows no such state for its flags.
void support_stop(const Stored& s, int32_t pt, int32_t g, int32_t st, const std::string& line,
                  Fault& f)
{
    auto flag = [&](int32_t w) {
        f = {Fault::law_int, word_name("insst", w, g), 0.0, s.insst(w, g)};
    };
    auto real = [&](const char* tab, int32_t w, double x) {
        f = {Fault::law_real, word_name(tab, w, g), x};
    };
    auto is = [&](const char* text) { return line == text; };
    if (pt == 30 && is("error at tscon2-iy=1")) flag(2);
    else if (pt == 30 && is("error at tscon2-iy=2")) flag(3);
    else if (pt == 30 && is("error at usrmdlt -4-01")) real("nss5", 5, s.nss5(5, g));
    else if (pt == 30 && is("error at usrmdlt -4-02") && st == -5) real("nss5", 3, s.nss5(3, g));
    else if (pt == 30 && (is("error at usrmdlt -4-02") || is(usrmdlt_lifted_disp)))
        real("nss2", 0, s.nss2(g));
    else if (pt == 30 && (is("error at usrmdlt -4-03") || is(usrmdlt_lifted_force)))
        real("nss3", 0, s.nss3(g));
    else if (pt == 31 && (is("error at fsupport 2-0") || is("error at fsupport 3-1")))
        real("nss5", 5, s.nss5(5, g));
    else if (pt == 31 && is("error at fsupport unbilivable case")) flag(2);
    else if (pt == 32 && (is("error at msupport 1-1") || is("error at msupport 1-2") ||
                          is("error at msupport 2-3") || is("error at msupport 3-3")))
        real("nss2", 0, s.nss2(g));
    else flag(1);
    f.from = st;
    f.stop = line;
}

// The state word insst(1, g) of the spring (or support) of type pt, property p, group
// entry g, and the reals its law reads in that state.
void spring_words(const Stored& s, int32_t pt, int32_t p, int32_t g, Fault& f)
{
    // The stored state when it is one of the law's (f is set otherwise).
    auto state = [&](StateSet law) {
        f.in_set("insst", 1, g, s.insst(1, g), law);
        return s.insst(1, g);
    };
    auto real = [&](const VecR& v, const char* tab) { f.finite(tab, 0, g, v(g)); };
    auto word5 = [&](int32_t w0, int32_t w1) { f.finite("nss5", s.nss5, w0, w1 - w0 + 1, g); };
    switch (pt) {
    case pt_nspr:                                  // nsprk: offset and largest amplitude
        real(s.nss2, "nss2");
        real(s.nss1, "nss1");
        break;
    case pt_bearing: {                             // rbmodl: state 0 sets dmax, xa, xb anew
        const int32_t st = state(states(st_rbmodl));
        real(s.nss2, "nss2");
        real(s.nss3, "nss3");
        if (st != 0) {
            real(s.nss1, "nss1");
            word5(1, 2);
        }
        break;
    }
    case pt_pcca:                                  // gapst: state 0 sets u and dy anew
        if (state(states(st_gapst)) != 0) {
            real(s.nss2, "nss2");
            word5(1, 1);
        }
        break;
    case pt_pivo:                                  // slipbl: state 0 sets d, dp, dn anew
        if (state(states(st_slipbl)) != 0) {
            real(s.nss2, "nss2");
            word5(1, 2);
        }
        break;
    case pt_oons:                                  // hngstf: the secant of state 3
        if (state(states(st_sprhys)) == 3) word5(3, 4);
        break;
    case pt_take:                                  // sprlaw (kind 2), bilhys: u and F
        state(static_cast<int32_t>(s.rpr(6, p)) == 2 ? states(st_sprlaw) : states(st_bilhys));
        real(s.nss2, "nss2");
        real(s.nss3, "nss3");
        break;
    case 30:                                       // usrmdlt
    case 31:                                       // fsupport: no displacement
    case 32: {                                     // msupport
        const int32_t st = state(pt == 30   ? states(st_usrmdlt)
                                 : pt == 31 ? states(st_fsupport)
                                            : states(st_msupport));
        if (pt != 31) real(s.nss2, "nss2");
        real(s.nss3, "nss3");
        word5(pt == 30 ? 2 : 4, 5);
        if (f) break;
        // The model's first step from the stored words, with the flags.
        const std::string line = hsup_trial(s.nss3(g), s.nss2(g), s.ipr.col(p), s.rpr.col(p),
                                            s.insst.col(g), s.nss5.col(g));
        if (!line.empty()) support_stop(s, pt, g, st, line, f);
        break;
    }
    default:
        break;   // "dans" in the first iteration, "idum", scal: no stored word
    }
}

// cls3a of the cells of the section property p, the element's cell states from first on:
// one a cell for a fiber beam (stations = 1: state first + j of cell j of the section),
// two for a 3-node element (stations = 2: first + 2 (j - 1) + st, station st).
void cell_words(const Stored& s, int32_t p, int32_t first, int32_t stations, Fault& f)
{
    const int32_t kp0 = s.ipr(ipr_secoff, p);
    const int32_t nparts = s.ipr(ipr_nblk, p) + s.ipr(ipr_ndeck, p);
    for (int32_t kp = kp0 + 1; kp <= kp0 + nparts && !f; ++kp) {
        const int32_t ncell = s.isec(isec_na, kp) * s.isec(isec_nb, kp);
        for (int32_t c = 1; c <= ncell && !f; ++c) {
            const int32_t j = s.isec(isec_celoff, kp) + c;
            for (int32_t st = 1; st <= stations; ++st) {
                const int32_t ic = stations == 1 ? first + j : first + 2 * (j - 1) + st;
                if (ic >= 1 && ic <= s.cls3a.ncol()) f.finite("cls3a", s.cls3a, 1, 3, ic);
            }
        }
    }
}

// Whether the elements of property p take a mass-proportional damping term (gldamp): the
// run's alpha, plus |prval| where prval is negative.
bool mass_damped(const Stored& s, int32_t p, double alpha)
{
    return (s.prval(p) < 0.0 ? alpha + std::fabs(s.prval(p)) : alpha) != 0.0;
}

// Line element e: its words (f) and its node marks.
void line_words(const Stored& s, const AnaInput& in, double alpha, int32_t e, Fault& f)
{
    const int32_t p = s.ielpr(ielpr_prop, e), g = s.ielpr(ielpr_grp, e);
    const int32_t pt = s.ipr(ipr_ptype, p);
    const int32_t i = s.ielnd(1, e), j = s.ielnd(2, e);
    if (pt == pt_rigid || pt < 0 || pt > pt_max) return;
    auto sum_z = [&](double r[3]) {
        for (int32_t k = 1; k <= 3; ++k) r[k - 1] = s.els6b(k, e) + s.els6b(k + 3, e);
    };
    const std::string zsum = axis_name("els6b", 1, e) + "+" + axis_name("els6b", 4, e);
    auto mark_ends = [&]() {
        s.marks(i) |= mark_coor;
        s.marks(j) |= mark_coor;
    };
    const bool moved = in.kanal != 0;   // end coordinates from coor
    switch (pt) {
    case pt_beam: {
        const int32_t m = s.ipr(ipr_mat, p);
        if (!(s.rmat(rmat_e, m) > 0.0)) break;   // no matrix is formed
        f.axis3("els6a", s.els6a, 1, e);
        f.axis3("els6a", s.els6a, 4, e);
        f.axis3("els6b", s.els6b, 1, e);
        f.axis3("els6b", s.els6b, 4, e);
        if (!f) {
            // trnsf: the frame (y x z, y, z) of the first end's axes.
            const double y[3] = {s.els6a(1, e), s.els6a(2, e), s.els6a(3, e)};
            const double z[3] = {s.els6b(1, e), s.els6b(2, e), s.els6b(3, e)};
            const double c[3] = {y[1] * z[2] - y[2] * z[1], y[2] * z[0] - y[0] * z[2],
                                 y[0] * z[1] - y[1] * z[0]};
            if (std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]) <= axis_min)
                f = {Fault::no_frame, axis_name("els6a", 1, e) + "," + axis_name("els6b", 1, e)};
        }
        if (in.kanal > 1) f.finite("rodst", s.rodst, 1, 6, g);
        if (moved) mark_ends();
        break;
    }
    case pt_truss: {
        f.axis3("els6b", s.els6b, 1, e);
        f.axis3("els6b", s.els6b, 4, e);
        double r[3];
        sum_z(r);
        f.frame(zsum, moved ? s.coor.col(i) : s.xyz.col(i), moved ? s.coor.col(j) : s.xyz.col(j), r);
        if (s.ipr(1, p) > 0) f.finite("trs3b", 1, g, s.trs3b(1, g));
        if (moved) mark_ends();
        break;
    }
    case pt_fiber: {
        f.axis3("els6a", s.els6a, 1, e);
        f.axis3("els6a", s.els6a, 4, e);
        f.axis3("els6b", s.els6b, 1, e);
        f.axis3("els6b", s.els6b, 4, e);
        double r[3];
        sum_z(r);
        // With kanal != 0 the ends are coor plus half the increment, which is zero here.
        f.frame(zsum, moved ? s.coor.col(i) : s.xyz.col(i), moved ? s.coor.col(j) : s.xyz.col(j), r);
        cell_words(s, p, g, 1, f);
        if (moved) mark_ends();
        break;
    }
    default: {
        // eldloc: the first end's z axis is the reference; then the law's words.
        const bool eldloc_type =
            pt == pt_scal || pt == pt_visc || pt == pt_nspr || pt == pt_bearing || pt == pt_pcca ||
            pt == pt_gap || pt == pt_pivo || pt == pt_dans || pt == pt_oons || pt == pt_take ||
            pt == pt_trussg || (pt >= pt_hsup1 && pt <= pt_hsup3);
        if (!eldloc_type) break;
        f.axis3("els6b", s.els6b, 1, e);
        const double r[3] = {s.els6b(1, e), s.els6b(2, e), s.els6b(3, e)};
        f.frame(axis_name("els6b", 1, e), s.xyz.col(i), s.xyz.col(j), r);
        if (pt == pt_gap)
            f.in_set("igapsv", 0, g, s.igapsv(g), states(st_gap));
        else if (pt == pt_trussg && s.ipr(1, p) > 0)
            f.finite("trs3b", 1, g, s.trs3b(1, g));
        else if (pt != pt_trussg)
            spring_words(s, pt, p, g, f);
        break;
    }
    }
    // gldamp: the nodal masses of a damped member from coor.
    if ((pt == pt_fiber || pt == pt_beam || pt == pt_truss) && mass_damped(s, p, alpha)) mark_ends();
}

// Three-node element e (index numel + e of the element tables).
void three_node_words(const Stored& s, int32_t numel, int32_t e, Fault& f)
{
    const int32_t p = s.ielpr(ielpr_prop, numel + e), g = s.ielpr(ielpr_grp, numel + e);
    for (int32_t w = 1; w <= 7; w += 3) f.axis3("qbs9a", s.qbs9a, w, e);
    for (int32_t w = 1; w <= 7; w += 3) f.axis3("qbs9b", s.qbs9b, w, e);
    cell_words(s, p, g, 2, f);
    // Every phase takes the element's nodes from coor.
    for (int32_t k = 1; k <= 3; ++k) s.marks(s.iqbnd(k, e)) |= mark_coor;
}

// Shell k.
void shell_words(const Stored& s, const Modcnt& mc, VecI ngp, double alpha, int32_t k, Fault& f)
{
    const int32_t p = s.ishpr(ielpr_prop, k);
    // The mass: corner normals and thicknesses of every shell.
    for (int32_t w = 1; w <= 10; w += 3) f.axis3("shs12", s.shs12, w, k);
    for (int32_t w = 1; w <= 4; ++w) f.thick("shs4", w, k, s.shs4(w, k));
    const bool damped = mass_damped(s, p, alpha);
    const int32_t m = s.ipr(ipr_mat, p);
    const bool formed = s.rmat(rmat_e, m) > 0.0;   // the phases form no matrix otherwise
    for (int32_t c = 1; c <= ishnd_width; ++c) {
        const int32_t n = s.ishnd(c, k);
        if (formed) s.marks(n) |= mark_coor | mark_ndv1;
        if (damped) s.marks(n) |= mark_coor;
    }
    if (!formed) return;
    // The point histories.
    const int32_t nipmx = mc.nipmx;
    if (s.ipr(ipr_ptype, p) == pt_shell4) {
        const int32_t np = s.ipr(ipr_npts, p), sw = s.ipr(ipr_rswitch, p);
        if (sw == 0 && (np < 1 || np > 11)) return;
        const int32_t n = std::min(24 * (sw == 0 ? ngp(np) : np), nipmx);
        for (int32_t w = 1; w <= n && !f; ++w) {
            f.finite("shhis1", w, k, s.shhis1(w, k));
            f.finite("shhis2", w, k, s.shhis2(w, k));
            f.finite("shhis3", w, k, s.shhis3(w, k));
        }
        return;
    }
    const int32_t r = s.ipr(ipr_npts, p);
    if (r < 1 || r > 11 || 24 * ngp(r) > nipmx) return;
    for (int32_t q = 1; q <= ngp(r) && !f; ++q)
        for (int32_t w = 24 * (q - 1) + 1; w <= 24 * (q - 1) + 6; ++w) {
            f.finite("shhis1", w, k, s.shhis1(w, k));
            f.finite("shhis2", w, k, s.shhis2(w, k));
        }
}

}  // namespace

void check_stored_states(const Tables& t, const Modcnt& mc, const AnaInput& in, VecI ngp,
                         int32_t lout, int32_t& ierr)
{
    ierr = 0;
    const int32_t numnp = mc.numnp, numel = mc.numel, numqb = mc.numqb, numels = mc.numels;
    // The node marks in ia behind the wkpar2 tables.
    if (t.i2 - 1 + static_cast<int64_t>(numnp) > lenia) {
        stchk(0, t.i2 - 1 + static_cast<int64_t>(numnp), lena, lenia, ierr);
        return;
    }
    const Stored s = stored_views(t, mc, in);
    for (int32_t n = 1; n <= numnp; ++n) s.marks(n) = 0;
    const double alpha = in.ralpha;
    int32_t nword = 0, nhist = 0;

    // 1. Line elements; the take springs of kind 2 whose point does not fix the tangent.
    for (int32_t e = 1; e <= numel; ++e) {
        Fault f;
        line_words(s, in, alpha, e, f);
        if (f) {
            ++nword;
            name_fault("element", s.idel(e), f, lout);
            continue;
        }
        const int32_t p = s.ielpr(ielpr_prop, e), g = s.ielpr(ielpr_grp, e);
        if (s.ipr(ipr_ptype, p) != pt_take || static_cast<int32_t>(s.rpr(6, p)) != 2) continue;
        if (sprlaw_restartable(s.rpr(1, p), s.rpr(2, p), s.nss2(g), s.nss3(g), s.insst(1, g)))
            continue;
        ++nhist;
        for (const int32_t unit : {lout, screen_unit})
            write_fmt(unit, "(a,i10,a,i3,a)", " ** take spring element=", s.idel(e),
                      " stored in state", s.insst(1, g),
                      ": its history is not in the check-point file");
    }
    // 2. Three-node elements.  3. Shells.
    for (int32_t e = 1; e <= numqb; ++e) {
        Fault f;
        three_node_words(s, numel, e, f);
        if (f) {
            ++nword;
            name_fault("element", s.idel(numel + e), f, lout);
        }
    }
    for (int32_t k = 1; k <= numels; ++k) {
        Fault f;
        shell_words(s, mc, ngp, alpha, k, f);
        if (f) {
            ++nword;
            name_fault("element", s.idel(numel + numqb + k), f, lout);
        }
    }
    // 4. Nodes: rigid-link slaves and their masters, then the marked words.
    for (int32_t n = 1; n <= numnp; ++n)
        if (s.mstnod(n) > 0) {
            s.marks(n) |= mark_coor;
            s.marks(s.mstnod(n)) |= mark_coor;
        }
    for (int32_t n = 1; n <= numnp; ++n) {
        Fault f;
        if (s.marks(n) & mark_coor) f.finite("coor", s.coor, 1, 3, n);
        if (s.marks(n) & mark_ndv1) f.finite("ndv1", s.ndv1, 1, 3, n);
        if (f) {
            ++nword;
            name_fault("node", s.idnp(n), f, lout);
        }
    }

    // 5. The closing lines.
    if (nword > 0)
        for (const int32_t unit : {lout, screen_unit})
            write_fmt(unit, "(a,a,a)", " ** run stopped: check point file ", trimr(in.finit),
                      " holds words the run cannot start from **");
    if (nhist > 0)
        for (const int32_t unit : {lout, screen_unit})
            write_fmt(unit, "(a)", " ** run stopped: the tangent of these springs needs the history they had **");
    if (nword > 0 || nhist > 0) ierr = -2;
    // The scratch words go back to zero, as the later steps found them before.
    for (int32_t n = 1; n <= numnp; ++n) s.marks(n) = 0;
}

}  // namespace vyx
