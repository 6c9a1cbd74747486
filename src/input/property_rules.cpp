// property_rules.cpp: prop_tables, append_property, damping_rule, pack_releases, check_releases,
// zero_divisor, negative_root, negative_count, parse_text, ratio_by_ptype: rules shared by
// the material, property and section readers.
#include "input/property_rules.hpp"

#include "common/commons.hpp"
#include "common/stop.hpp"

namespace vyx {

PropTables prop_tables(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw,
                       int32_t nrpw)
{
    // The property count nptab comes from idpr's length, so ipr, rpr and vvec must hold nipw, nrpw
    // and 3 values for each of those properties.
    const int32_t nptab = idpr.size();
    return PropTables{idpr, MatI(ipr.data(), nipw, nptab, "ipr"), MatR(rpr.data(), nrpw, nptab, "rpr"),
                      MatR(vvec.data(), 3, nptab, "vvec"), prval};
}

int32_t append_property(const PropTables& t, int32_t& nprop, int32_t id)
{
    // nprop is raised before any write, so p is 1-based and the caller's count already includes
    // the new property when this returns.
    const int32_t p = ++nprop;
    t.idpr(p) = id;
    // Both loops run to the view's leading dimension (nipw, nrpw), clearing the whole record so
    // nothing from an earlier use of the slot remains.
    for (int32_t w = 1; w <= t.ipr.ld(); ++w) t.ipr(w, p) = 0;
    for (int32_t s = 1; s <= t.rpr.ld(); ++s) t.rpr(s, p) = 0.0;
    t.vvec(1, p) = 0.0;
    t.vvec(2, p) = 0.0;
    t.vvec(3, p) = 1.0;
    t.prval(p) = 0.0;
    return p;
}

double damping_rule(int32_t rule, double h, double f)
{
    // A missing or negative frequency is taken as 1.0; for example rule 0 with h = 0.05 and f = 0
    // gives 0.05 / 3.1415927, about 0.0159.
    if (f <= 0.0) f = 1.0;
    switch (rule) {
    case 0: return h / (3.1415927 * f);
    case 1: return -(12.5663708 * h * f);
    case 2: return h;
    default: return 0.0;
    }
}

int32_t pack_releases(const int32_t flags_[12])
{
    const Vec<const int32_t> flags(flags_, 12, "flags");
    int32_t p = 0;
    // Flag k weighs 2^(12-k); for example, flags 1 at k = 1 and k = 12 only give 2048 + 1 = 2049.
    for (int32_t k = 1; k <= 12; ++k) p += flags(k) * (1 << (12 - k));
    return p;
}

void check_releases(int32_t p, int32_t pid, int32_t& nerr)
{
    // A packed value of zero or below passes with no count and no message.
    if (p <= 0) return;
    ++nerr;
    write_fmt(runctl.lout,
              "('**error>> Now section data can not use pin release condition',' sid=',i10)",
              pid);
}

void zero_divisor(std::string_view card, int32_t id, std::string_view what, int32_t& nerr)
{
    ++nerr;
    write_fmt(runctl.lout, "(' ** error ',a,' id=',i10,1x,a,' gives a zero divisor')", card, id,
              what);
}

void negative_root(std::string_view card, int32_t id, std::string_view what, int32_t& nerr)
{
    ++nerr;
    write_fmt(runctl.lout, "(' ** error ',a,' id=',i10,1x,a,' gives the root of a negative value')", card,
              id, what);
}

void negative_count(std::string_view card, int32_t id, std::string_view what, int32_t n,
                    int32_t& nerr)
{
    ++nerr;
    write_fmt(runctl.lout, "(' ** error ',a,' id=',i10,1x,a,'=',i10,' is a negative count')", card,
              id, what, n);
}

void parse_text_refs(int32_t nin, std::string_view text, std::string_view fmt,
                     const std::vector<FmtRef>& refs, int32_t col1)
{
    FieldFault bad;
    // A return of 0 means every field was converted, so the text is not touched.
    if (read_str_refs(text, fmt, refs, &bad) == 0) return;
    std::string line(text);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::string note;
    if (bad.control()) {
        bad.shift(col1 - 1);   // columns of the deck line
        note = field_note(bad) + ": ";
    }
    stop_run("** a field of a deck line cannot be read with " + std::string(fmt) + " at " +
             record_place(nin) + ": " + note + shown_bytes(line, true));
}

double ratio_by_ptype(double a, double b, int32_t ptype)
{
    const bool listed = ptype <= 0 || ptype == 4 || ptype == 5 || ptype == 6 || ptype == 8 ||
                        ptype == 51;
    // For example, a = 3 and b = 2 give 1.5 for type 4 but 0 for type 7; b = 0 gives 0 for every
    // type instead of dividing.
    if (!listed || b == 0.0) return 0.0;
    return a / b;
}

}  // namespace vyx
