// spring_property_cards.cpp: rdscal, rdnspr, rdgap, rdnsp2, rdpcca, rdpivo, rddans,
// rdoons, rdidum, rdtake: the spring, damper, gap and bearing property cards.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "input/property_cards.hpp"
#include "input/property_rules.hpp"

namespace vyx {

namespace {

// The optional vector line: its first three values become vvec of property p.
bool vector_line(const PropTables& t, int32_t p, int32_t nin, std::string_view fmt)
{
    double vb[3] {};
    VecR v(vb, 3, "v");
    if (!read_values(nin, fmt, vb, 3)) return false;
    for (int32_t k = 1; k <= 3; ++k) t.vvec(k, p) = v(k);
    return true;
}

// The first line common to "pcca" and "pivo" ("(2i10,4e10.0,i5)") and to "dans" and
// "oons" ("(2i10,6e10.0,i5)"): id, k2, nr reals, flag.
bool id_k2_reals_flag(int32_t nin, std::string_view fmt, int32_t& id, int32_t& k2, double* r,
                      int32_t nr, int32_t& flag)
{
    std::vector<FmtRef> refs = {detail::make_ref(id), detail::make_ref(k2)};
    for (int32_t k = 0; k < nr; ++k) refs.push_back(detail::make_ref(r[k]));
    refs.push_back(detail::make_ref(flag));
    return read_fmt_refs(nin, fmt, refs, true) == 0;
}

// One "id, k2, nr reals, flag" line read with fmt, as a new property of type ptype with
// ipr(1) = k2. Out: id, r (nr reals) and flag of the line. Returns the property's column
// p, or 0 at the end of input (nothing appended).
int32_t k2_property(const PropTables& t, int32_t& nprop, int32_t nin, std::string_view fmt,
                    int32_t ptype, int32_t& id, double* r, int32_t nr, int32_t& flag)
{
    int32_t k2 = 0;
    if (!id_k2_reals_flag(nin, fmt, id, k2, r, nr, flag)) return 0;
    const int32_t p = append_property(t, nprop, id);
    t.ipr(1, p) = k2;
    t.ipr(ipr_ptype, p) = ptype;
    return p;
}

// The vector line that follows when the card's flag is set. False at the end of input.
bool optional_vector_line(const PropTables& t, int32_t p, int32_t nin, int32_t flag)
{
    return flag == 0 || vector_line(t, p, nin, "(6e10.0)");
}

// The nent entries of a card of one "id, k2, nr reals, flag" line each (read with fmt,
// nr <= 6), each appended as a property of type ptype: store(p, id, r) puts the reals of
// the line into the record of p (and checks them), then the vector line follows when the
// flag is set. Ends at the end of input.
template <class Store>
void read_k2_card(const PropTables& t, int32_t& nprop, int32_t nin, int32_t nent,
                  std::string_view fmt, int32_t ptype, int32_t nr, Store&& store)
{
    for (int32_t n = 1; n <= nent; ++n) {
        int32_t id = 0, flag = 0;
        double rb[6] {};
        const int32_t p = k2_property(t, nprop, nin, fmt, ptype, id, rb, nr, flag);
        if (p == 0) return;
        store(p, id, VecR(rb, 6, "r"));
        if (!optional_vector_line(t, p, nin, flag)) return;
    }
}

// The skeleton displacements rpr(1), rpr(3), ... (npoints of them) of property p: the
// slopes divide by the first and by the difference of each with the one before.
void skeleton_displacements(const PropTables& t, int32_t p, std::string_view card, int32_t id,
                            int32_t npoints, int32_t& nerr)
{
    static constexpr const char* whichb[] = {"first", "second", "third"};
    const Vec<const char* const> which(whichb, 3, "which");   // which(j): the j-th, in words
    if (t.rpr(1, p) == 0.0) zero_divisor(card, id, "first displacement (0)", nerr);
    for (int32_t j = 2; j <= npoints; ++j)
        if (t.rpr(2 * j - 1, p) == t.rpr(2 * j - 3, p))
            zero_divisor(card, id, std::string(which(j)) + " displacement = " + which(j - 1) +
                                       " displacement", nerr);
}

// A bearing code the model does not know: counted, with card, id, value and the range.
void bearing_fault(int32_t id, std::string_view what, int32_t value, std::string_view range,
                   int32_t& nerr)
{
    ++nerr;
    write_fmt(runctl.lout, "(' ** error nsp2 id=',i10,1x,a,'=',i10,' must be ',a)", id, what,
              value, range);
}

}  // namespace

void rdscal(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t nent)
{
    const PropTables t = prop_tables(idpr, rpr, vvec, prval, ipr, nipw, nrpw);
    for (int32_t n = 1; n <= nent; ++n) {
        int32_t id = 0, kind = 0, flag = 0;
        double rb[6] {};
        VecR r(rb, 6, "r");
        if (!id_k2_reals_flag(nin, "(2i10,6e10.0,i5)", id, kind, rb, 6, flag)) return;
        const int32_t p = append_property(t, nprop, id);
        t.ipr(ipr_ptype, p) = kind == 0 ? 1 : (kind == 1 ? 2 : 22);
        for (int32_t k = 1; k <= 6; ++k) t.rpr(k, p) = r(k);
        t.prval(p) = kind == 1 ? 1.0 : 0.0;
        if (flag != 0) {
            double vb[5] {};
            VecR v(vb, 5, "v");
            if (!read_values(nin, "(5e10.0)", vb, 5)) return;
            for (int32_t k = 1; k <= 3; ++k) t.vvec(k, p) = v(k);
            t.rpr(7, p) = std::fabs(v(4));
            t.rpr(8, p) = std::fabs(v(5));
        }
    }
}

void rdnspr(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, VecR spcrv, int32_t nsppt, int32_t& nrow, int32_t& nerr)
{
    const PropTables t = prop_tables(idpr, rpr, vvec, prval, ipr, nipw, nrpw);
    MatR crv(spcrv.data(), nsppt, 3, "spcrv");   // crv(row, c): disp, yield coef., 2-grad coef.
    int32_t id = 0, k2 = 0, np = 0, flag = 0;
    double rb[3] {};
    VecR r(rb, 3, "r");
    if (!read_fmt(nin, "(2i10,3e10.0,i10,i5)", id, k2, r(1), r(2), r(3), np, flag)) return;
    if (np < 0) negative_count("nspr", id, "number of points", np, nerr);
    if (np <= 2) np = 2;
    const int32_t p = append_property(t, nprop, id);
    t.ipr(1, p) = k2;
    t.ipr(2, p) = np;
    t.ipr(4, p) = nrow;
    t.ipr(ipr_ptype, p) = 3;
    for (int32_t k = 1; k <= 3; ++k) t.rpr(k, p) = r(k);
    if (!optional_vector_line(t, p, nin, flag)) return;
    // Curve points, two a line: rows nrow + 1 .. nrow + np.
    const int32_t row0 = nrow;
    for (int32_t j = 1; j <= np; j += 2) {
        const int32_t npt = std::min<int32_t>(2, np - j + 1);
        std::vector<FmtRef> refs;
        for (int32_t q = 0; q < npt; ++q)
            for (int32_t c = 1; c <= 3; ++c) refs.push_back(detail::make_ref(crv(row0 + j + q, c)));
        if (read_fmt_refs(nin, "(6e10.0)", refs, true) != 0) return;
    }
    nrow = row0 + np;
    // The force pass divides by the ratio of the stiffnesses (real 3).
    if (r(3) == 0.0) zero_divisor("nspr", id, "stiffness ratio (0)", nerr);
    // The curve interpolation divides by the difference of consecutive abscissae.
    for (int32_t j = 2; j <= np; ++j)
        if (crv(row0 + j, 1) == crv(row0 + j - 1, 1))
            zero_divisor("nspr", id, "displacement of point " + std::to_string(j) + " = point " +
                                         std::to_string(j - 1), nerr);
}

void rdgap(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
           int32_t& nprop, int32_t nin)
{
    const PropTables t = prop_tables(idpr, rpr, vvec, prval, ipr, nipw, nrpw);
    int32_t id = 0, flag = 0;
    double rb[5] {};
    VecR r(rb, 5, "r");
    if (!read_fmt(nin, "(i10,5e10.0,i5)", id, r(1), r(2), r(3), r(4), r(5), flag)) return;
    const int32_t p = append_property(t, nprop, id);
    t.ipr(ipr_ptype, p) = 6;
    t.rpr(1, p) = r(1);
    t.rpr(2, p) = r(2);
    // The vector from line 1 (line 2 holds q1..q5; see the header).
    if (r(3) * r(3) + r(4) * r(4) + r(5) * r(5) > 1e-15) {
        for (int32_t k = 1; k <= 3; ++k) t.vvec(k, p) = r(k + 2);
    } else {
        t.vvec(1, p) = 1.0;
        t.vvec(2, p) = 0.0;
        t.vvec(3, p) = 1.0;
    }
    if (flag > 0) {
        double qb[5] {};
        VecR q(qb, 5, "q");
        if (!read_values(nin, "(6e10.0)", qb, 5)) return;
        for (int32_t k = 1; k <= 5; ++k) t.rpr(2 + k, p) = q(k);
    }
}

void rdnsp2(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t nent, int32_t& nerr)
{
    const PropTables t = prop_tables(idpr, rpr, vvec, prval, ipr, nipw, nrpw);
    for (int32_t n = 1; n <= nent; ++n) {
        int32_t id = 0, k2 = 0, k3 = 0, k4 = 0, k5 = 0, flag = 0;
        double r1 = 0.0, r2 = 0.0;
        if (!read_fmt(nin, "(2i10,3i10,2e10.0,i5)", id, k2, k3, k4, k5, r1, r2, flag)) return;
        const int32_t p = append_property(t, nprop, id);
        t.ipr(1, p) = k2;
        t.ipr(ipr_ptype, p) = 4;
        t.rpr(1, p) = r1;
        t.rpr(2, p) = r2;
        t.rpr(3, p) = k3;
        t.rpr(4, p) = k4;
        t.rpr(5, p) = k5;
        // The bearing model divides by the area and by the thickness.
        if (r1 == 0.0) zero_divisor("nsp2", id, "bearing area (0)", nerr);
        if (r2 == 0.0) zero_divisor("nsp2", id, "bearing thickness (0)", nerr);
        // Kind, grade and unit composition the bearing model knows (it stops otherwise).
        const bool grade_ok = k3 == 7 ? (k4 == 10 || k4 == 12) : (k4 == 8 || k4 == 10 || k4 == 12);
        if (k3 < 1 || k3 > 7) bearing_fault(id, "kind", k3, "1 to 7", nerr);
        else if (!grade_ok) bearing_fault(id, "grade", k4, k3 == 7 ? "10 or 12" : "8, 10 or 12", nerr);
        if (k5 < 1 || k5 > 4) bearing_fault(id, "unit composition", k5, "1 to 4", nerr);
        if (!optional_vector_line(t, p, nin, flag)) return;
    }
}

void rdpcca(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t nent, int32_t& nerr)
{
    const PropTables t = prop_tables(idpr, rpr, vvec, prval, ipr, nipw, nrpw);
    read_k2_card(t, nprop, nin, nent, "(2i10,4e10.0,i5)", pt_pcca, 4,
                 [&](int32_t p, int32_t id, VecR r) {
        for (int32_t k = 1; k <= 4; ++k) t.rpr(k, p) = r(k);
        // The gap law divides by the initial stiffness k1 (real 2).
        if (r(2) == 0.0) zero_divisor("pcca", id, "initial stiffness (0)", nerr);
    });
}

void rdpivo(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t nent, int32_t& nerr)
{
    const PropTables t = prop_tables(idpr, rpr, vvec, prval, ipr, nipw, nrpw);
    read_k2_card(t, nprop, nin, nent, "(2i10,4e10.0,i5)", pt_pivo, 4,
                 [&](int32_t p, int32_t id, VecR r) {
        t.rpr(1, p) = std::fabs(r(1));
        for (int32_t k = 2; k <= 4; ++k) t.rpr(k, p) = r(k);
        // The slip-bilinear law divides by the elastic stiffness k1 (real 2).
        if (r(2) == 0.0) zero_divisor("pivo", id, "elastic stiffness (0)", nerr);
    });
}

void rddans(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t nent, int32_t& nerr)
{
    const PropTables t = prop_tables(idpr, rpr, vvec, prval, ipr, nipw, nrpw);
    read_k2_card(t, nprop, nin, nent, "(2i10,6e10.0,i5)", pt_dans, 6,
                 [&](int32_t p, int32_t id, VecR r) {
        r(6) = std::max(r(1), r(6));
        if (r(2) <= 0.0) {
            r(2) = 0.2 * r(4);
            r(1) = 0.2 * r(3);
        }
        t.rpr(1, p) = r(2);
        t.rpr(2, p) = r(1);
        t.rpr(3, p) = r(4);
        t.rpr(4, p) = r(3);
        t.rpr(5, p) = r(5);
        t.rpr(6, p) = r(6);
        // The skeleton slopes F1 / d1 and (F2 - F1) / (d2 - d1) (reals 1 to 4 = d1, F1, d2, F2);
        // the slip displacement of the force pass divides by F2 - F1.
        skeleton_displacements(t, p, "dans", id, 2, nerr);
        if (t.rpr(4, p) == t.rpr(2, p))
            zero_divisor("dans", id, "second force = first force", nerr);
    });
}

void rdoons(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t nent, int32_t& nerr)
{
    const PropTables t = prop_tables(idpr, rpr, vvec, prval, ipr, nipw, nrpw);
    read_k2_card(t, nprop, nin, nent, "(2i10,6e10.0,i5)", pt_oons, 6,
                 [&](int32_t p, int32_t id, VecR r) {
        t.rpr(1, p) = r(2);
        t.rpr(2, p) = r(1);
        t.rpr(3, p) = r(4);
        t.rpr(4, p) = r(3);
        t.rpr(5, p) = r(6);
        t.rpr(6, p) = r(5);
        // The skeleton slopes divide by d1, d2 - d1 and d3 - d2 (reals 1, 3, 5).
        skeleton_displacements(t, p, "oons", id, 3, nerr);
    });
}

void rdidum(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t nent)
{
    const PropTables t = prop_tables(idpr, rpr, vvec, prval, ipr, nipw, nrpw);
    read_k2_card(t, nprop, nin, nent, "(2i10,5e10.0,tr10,i5)", pt_idum, 5,
                 [&](int32_t p, int32_t /*id*/, VecR r) {
        for (int32_t k = 1; k <= 5; ++k) t.rpr(k, p) = r(k);
    });
}

void rdtake(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t nent, int32_t& nerr)
{
    const PropTables t = prop_tables(idpr, rpr, vvec, prval, ipr, nipw, nrpw);
    for (int32_t n = 1; n <= nent; ++n) {
        int32_t id = 0, k2 = 0, k3 = 0, flag = 0;
        double rb[6] {};
        VecR r(rb, 6, "r");
        std::vector<FmtRef> refs = {detail::make_ref(id), detail::make_ref(k2), detail::make_ref(k3)};
        for (double& x : rb) refs.push_back(detail::make_ref(x));
        refs.push_back(detail::make_ref(flag));
        if (read_fmt_refs(nin, "(3i10,6e10.0,i5)", refs, true) != 0) return;
        if (r(5) == 0.0) r(5) = static_cast<double>(-0.4f);
        if (r(6) == 0.0) r(6) = 1.0;
        const int32_t p = append_property(t, nprop, id);
        t.ipr(1, p) = k2;
        t.ipr(ipr_ptype, p) = 33;
        for (int32_t k = 1; k <= 5; ++k) t.rpr(k, p) = r(k);
        t.rpr(6, p) = k3;
        t.rpr(7, p) = r(6);
        // Both laws divide the yield force by the yield displacement (real 2).
        if (r(2) == 0.0) zero_divisor("take", id, "yield displacement (0)", nerr);
        if (flag != 0) {
            double qb[6] {};
            VecR q(qb, 6, "q");
            std::vector<FmtRef> r2;
            for (double& x : qb) r2.push_back(detail::make_ref(x));
            r2.push_back(detail::make_ref(flag));
            if (read_fmt_refs(nin, "(tr30,6e10.0,i5)", r2, true) != 0) return;
            for (int32_t k = 1; k <= 6; ++k) t.rpr(7 + k, p) = q(k);
        }
        // Curve kind 3 takes the slopes of N1-P1, P1-P2 and N1-N2 (displacements: reals
        // 2 and 9, 4 and 2, 11 and 9).
        if (k3 == 3) {
            if (t.rpr(2, p) == t.rpr(9, p))
                zero_divisor("take", id, "displacement of P1 = displacement of N1", nerr);
            if (t.rpr(4, p) == t.rpr(2, p))
                zero_divisor("take", id, "displacement of P2 = displacement of P1", nerr);
            if (t.rpr(11, p) == t.rpr(9, p))
                zero_divisor("take", id, "displacement of N2 = displacement of N1", nerr);
        }
        if (flag != 0) {
            double v1 = 0.0, v2 = 0.0, v3 = 0.0, h = 0.0, f = 0.0;
            int32_t rule = 0;
            if (!read_fmt(nin, "(3e10.0,i10,2f10.0)", v1, v2, v3, rule, h, f)) return;
            t.vvec(1, p) = v1;
            t.vvec(2, p) = v2;
            t.vvec(3, p) = v3;
            t.prval(p) = damping_rule(rule, h, f);
        }
    }
}

}  // namespace vyx
