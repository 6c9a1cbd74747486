// shell_property_cards.cpp: rdhsup, rdpshe, rdptri: the support-model ("hsup") and
// shell ("pshe", "ptri") property cards.
#include <cmath>
#include <string>
#include <vector>

#include "io/record_io.hpp"
#include "input/counting_pass.hpp"
#include "input/property_cards.hpp"
#include "input/property_rules.hpp"

namespace vyx {

namespace {

constexpr double kappa_default = 5.0 / 6.0;   // 0.8333333333333334

// The three-node shell (type 21) integrates the rule whose number word 2 holds, with the
// thickness t1 at every point and the mid-surface through the nodes. A "pshe" entry of
// that type that gives a rule type (equally spaced points or a layer table), corner
// thicknesses t2..t4 other than t1, or an offset zbar gets a listing warning naming the
// words its stiffness does not use (rpr: the entry's real record, slots 9 to 13).
void shell21_unused(int32_t id, int32_t rtype, VecR rpr, int32_t lout)
{
    std::string words;
    auto add = [&words](const char* w) { words += (words.empty() ? "" : ", ") + std::string(w); };
    if (rtype >= 1) add("rule type");
    if (rtype >= 2) add("layer table");
    bool corners = false;
    for (int32_t k = 10; k <= 12; ++k) corners = corners || (rpr(k) != 0.0 && rpr(k) != rpr(9));
    if (corners) add("corner thicknesses t2..t4");
    if (rpr(13) != 0.0) add("offset zbar");
    if (words.empty()) return;
    write_fmt(lout, "(' ** warning pshe id=',i10,' type 21: the stiffness ignores ',a)", id, words);
}

}  // namespace

void rdhsup(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t nent, int32_t lout, int32_t& nerr)
{
    const PropTables t = prop_tables(idpr, rpr, vvec, prval, ipr, nipw, nrpw);
    for (int32_t n = 1; n <= nent; ++n) {
        int32_t id = 0, k2 = 0, sub = 0, flag = 0;
        double rb[8] {};
        VecR r(rb, 8, "r");
        std::vector<FmtRef> refs = {detail::make_ref(id), detail::make_ref(k2), detail::make_ref(sub)};
        for (double& x : rb) refs.push_back(detail::make_ref(x));
        refs.push_back(detail::make_ref(flag));
        if (read_fmt_refs(nin, "(3i10,8e10.0,i5)", refs, true) != 0) return;
        const int32_t p = append_property(t, nprop, id);
        const int32_t code = sub == 1 ? 32 : (sub == 2 ? 31 : 30);
        t.ipr(1, p) = k2;
        t.ipr(ipr_ptype, p) = code;
        for (int32_t k = 1; k <= 8; ++k) t.rpr(k, p) = r(k);
        if (r(8) > 0.0) {
            ++nerr;
            write_fmt(lout, "('** error ds2 must be negative or zero but ds2=',e12.4)", r(8));
        }
        // Stiffnesses the support models divide by at their break points.
        if (code == 30) {
            if (r(1) == 0.0) zero_divisor("hsup", id, "contact stiffness k3 (0)", nerr);
            if (r(3) == 0.0) zero_divisor("hsup", id, "unloading stiffness km4 (0)", nerr);
        } else if (code == 31) {
            if (r(1) == 0.0) zero_divisor("hsup", id, "initial stiffness k1 (0)", nerr);
        } else {
            if (r(1) == 0.0) zero_divisor("hsup", id, "initial stiffness k1 (0)", nerr);
            if (r(2) == 0.0) zero_divisor("hsup", id, "second stiffness k2 (0)", nerr);
        }
        if (flag != 0) {
            double vb[3] {};
            VecR v(vb, 3, "v");
            if (!read_values(nin, "(7e10.0)", vb, 3)) return;
            for (int32_t k = 1; k <= 3; ++k) t.vvec(k, p) = v(k);
        }
    }
}

void rdpshe(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, VecR ipt, int32_t nlay1, int32_t& nset, int32_t nin, int32_t nent,
            int32_t lout, int32_t& nerr)
{
    const PropTables t = prop_tables(idpr, rpr, vvec, prval, ipr, nipw, nrpw);
    const int32_t nusir =
        nlay1 > 0 ? static_cast<int32_t>(ipt.size() / (3 * static_cast<int64_t>(nlay1))) : 0;
    // lay(j, c + 3 (k - 1)): column c (1 zsi, 2 weight, 3 material) of row j of set k.
    MatR lay(ipt.data(), nlay1, 3 * nusir, "ipt");
    for (int32_t n = 1; n <= nent; ++n) {
        // 1. Line 1: id, material, Kappa, point count, rule type, formulation.
        int32_t id = 0, mid = 0, npnts = 0, rtype = 0, form = 0;
        double kappa = 0.0;
        if (!read_fmt(nin, "(2i10,e10.0,3i10)", id, mid, kappa, npnts, rtype, form)) return;
        const int32_t p = append_property(t, nprop, id);
        t.ipr(1, p) = mid;
        t.ipr(3, p) = rtype;
        t.ipr(ipr_ptype, p) = form == 0 ? 20 : 21;
        // 2. Line 2: slots 9 to 13; 14 to 16 copy slot 13.
        double vb[5] {};
        VecR v(vb, 5, "v");
        if (!read_values(nin, "(8e10.0)", vb, 5)) return;
        for (int32_t k = 1; k <= 5; ++k) t.rpr(8 + k, p) = v(k);
        for (int32_t s = 14; s <= 16; ++s) t.rpr(s, p) = t.rpr(13, p);
        // 3. Defaults.
        t.rpr(1, p) = kappa > 0.0 ? kappa : kappa_default;
        const int32_t nread = npnts;
        if (npnts == 0) npnts = 2;
        t.ipr(2, p) = npnts;
        // The block shell (21) and the table rule (rule type 0 or below) take word 2 as
        // the number of one of the eleven rules.
        const bool rule_number = form != 0 || rtype < 1;
        if (rule_number || (rtype == 1 && npnts < 1)) chkrul("pshe", id, npnts, lout, nerr);
        // Equally spaced points of the layered shell need two at least: one point would sit
        // on the bottom face with weight 1.
        if (form == 0 && rtype == 1 && npnts == 1) {
            ++nerr;
            write_fmt(lout, "(' ** error pshe id=',i10,' equally spaced points: point count=',"
                      "i10,' must be 2 or more')", id, npnts);
        }
        if (form != 0) shell21_unused(id, rtype, t.rpr.col(p), lout);
        // A point count beyond the shell history's 32-bit width has no layer room (the
        // counting pass reserved none): its point lines are read and not stored. Refused
        // here as a point count of the layered shell; a rule number was refused above.
        if (npnts > shell_points_max && (!rule_number || rtype >= 2)) {
            if (!rule_number) {
                ++nerr;
                write_fmt(lout, "(' ** error pshe id=',i10,' point count=',i10,' above',i10)",
                          id, npnts, shell_points_max);
            }
            t.ipr(4, p) = 0;
            for (int32_t j = 1; rtype == 3 && j <= nread; ++j) {
                std::string skip;
                if (!read_fmt(nin, "(a)", skip)) return;
            }
            continue;
        }
        // 4. Rule switch.
        if (rtype < 2) {
            t.ipr(4, p) = rtype == 1 ? 1 : 0;
            continue;
        }
        // 5. Layer set of its own.
        const int32_t k = ++nset;
        t.ipr(4, p) = -k;
        const int32_t c0 = 3 * (k - 1);
        if (nread < 1) {
            // The deck copy holds no point line for such an entry; reject it.
            ++nerr;
            write_fmt(lout, "(' ** error pshe id=',i10,' layer table with point count=',i10)", id, nread);
            continue;
        }
        if (rtype == 3) {
            for (int32_t j = 1; j <= npnts; ++j) {
                double zsi = 0.0, w = 0.0;
                int32_t m = 0;
                if (!read_fmt(nin, "(2e10.0,i10)", zsi, w, m)) return;
                if (zsi < -1.0 || zsi > 1.0) {
                    ++nerr;
                    write_fmt(lout, "(' ** error integral point invarid **',/,'-1<=',f10.7,'<=1  ?')", zsi);
                } else {
                    lay(j, c0 + 1) = zsi;
                    lay(j, c0 + 3) = m;
                }
                lay(j, c0 + 2) = w > 0.0 ? w : 1.0;
            }
        } else {
            const double dz = 2.0 / npnts;
            for (int32_t j = 1; j <= npnts; ++j) {
                lay(j, c0 + 1) = -1.0 + (j - 0.5) * dz;
                lay(j, c0 + 2) = dz;
                lay(j, c0 + 3) = mid;
            }
        }
        double sum = 0.0;
        for (int32_t j = 1; j <= npnts; ++j) sum += lay(j, c0 + 2);
        if (std::fabs(sum - 2.0) > 1e-5)
            for (int32_t j = 1; j <= npnts; ++j) lay(j, c0 + 2) = lay(j, c0 + 2) * (2.0 / sum);
    }
}

void chkrul(const char* card, int32_t id, int32_t rule, int32_t lout, int32_t& nerr)
{
    if (rule >= 1 && rule <= 11) return;
    ++nerr;
    write_fmt(lout, "(' ** error ',a,' id=',i10,' integration rule (point count)=',i10,"
              "' must be 1 to 11')", card, id, rule);
}

void rdptri(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t nent, int32_t lout, int32_t& nerr)
{
    const PropTables t = prop_tables(idpr, rpr, vvec, prval, ipr, nipw, nrpw);
    for (int32_t n = 1; n <= nent; ++n) {
        int32_t id = 0, mid = 0, npnts = 0;
        double kappa = 0.0;
        if (!read_fmt(nin, "(2i10,e10.0,i10)", id, mid, kappa, npnts)) return;
        double th = 0.0;
        if (!read_values(nin, "(8e10.0)", &th, 1)) return;
        const int32_t p = append_property(t, nprop, id);
        t.ipr(1, p) = mid;
        t.ipr(2, p) = npnts == 0 ? 2 : npnts;
        chkrul("ptri", id, t.ipr(2, p), lout, nerr);
        t.ipr(ipr_ptype, p) = 21;
        t.rpr(1, p) = kappa > 0.0 ? kappa : kappa_default;
        for (int32_t s = 9; s <= 12; ++s) t.rpr(s, p) = th;
        for (int32_t s = 14; s <= 16; ++s) t.rpr(s, p) = t.rpr(13, p);
    }
}

}  // namespace vyx
