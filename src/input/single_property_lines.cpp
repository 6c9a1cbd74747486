// single_property_lines.cpp: rdds2, read_property_line22, read_property_line21: readers
// of single property lines with an optional orientation line.
#include <vector>

#include "io/record_io.hpp"
#include "input/property_cards.hpp"
#include "input/property_rules.hpp"

namespace vyx {

namespace {

// ds2 (the last stiffness ratio of the support laws) must not be positive.
void check_ds2(double ds2, int32_t lout, int32_t& nerr)
{
    if (ds2 > 0.0) {
        ++nerr;
        write_fmt(lout, "('** error ds2 must be negative or zero but ds2=',e12.4)", ds2);
    }
}

// Reads id, k2, nr reals and a flag with fmt; false at the end of the deck copy.
bool read_line_fields(int32_t nin, const char* fmt, int32_t& id, int32_t& k2, double* r, int32_t nr,
                      int32_t& flag)
{
    std::vector<FmtRef> refs = {detail::make_ref(id), detail::make_ref(k2)};
    for (int32_t j = 0; j < nr; ++j) refs.push_back(detail::make_ref(r[j]));
    refs.push_back(detail::make_ref(flag));
    return read_fmt_refs(nin, fmt, refs, true) == 0;
}

// The orientation line of property p when flag is not 0: vvec from its first three values.
bool read_vector(const PropTables& t, int32_t p, int32_t flag, int32_t nin, const char* fmt)
{
    if (flag == 0) return true;
    double vb[3] {};
    VecR v(vb, 3, "v");
    if (!read_values(nin, fmt, vb, 3)) return false;
    for (int32_t i = 1; i <= 3; ++i) t.vvec(i, p) = v(i);
    return true;
}

}  // namespace

void rdds2(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
           int32_t& nprop, int32_t nin, int32_t lout, int32_t& nerr)
{
    const PropTables t = prop_tables(idpr, rpr, vvec, prval, ipr, nipw, nrpw);
    int32_t id = 0, k2 = 0, flag = 0;
    double rb[6] {};
    VecR r(rb, 6, "r");
    if (!read_line_fields(nin, "(2i5,6e10.0,i5)", id, k2, rb, 6, flag)) return;
    const int32_t p = append_property(t, nprop, id);
    t.ipr(1, p) = k2;
    t.ipr(ipr_ptype, p) = 20;
    for (int32_t s = 1; s <= 6; ++s) t.rpr(s, p) = r(s);
    check_ds2(r(6), lout, nerr);
    read_vector(t, p, flag, nin, "(7e10.0)");
}

void read_property_line22(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw,
                          int32_t nrpw, int32_t& nprop, int32_t nin, int32_t lout, int32_t& nerr)
{
    const PropTables t = prop_tables(idpr, rpr, vvec, prval, ipr, nipw, nrpw);
    int32_t id = 0, k2 = 0, flag = 0;
    double rb[7] {};
    VecR r(rb, 7, "r");
    if (!read_line_fields(nin, "(2i5,7e10.0,i5)", id, k2, rb, 7, flag)) return;
    const int32_t p = append_property(t, nprop, id);
    t.ipr(1, p) = k2;
    t.ipr(ipr_ptype, p) = 22;
    t.rpr(1, p) = r(1);
    t.rpr(2, p) = r(2);
    t.rpr(3, p) = r(2);
    for (int32_t s = 4; s <= 8; ++s) t.rpr(s, p) = r(s - 1);   // r3 .. r7
    check_ds2(r(7), lout, nerr);
    read_vector(t, p, flag, nin, "(6e10.0)");
}

void read_property_line21(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw,
                          int32_t nrpw, int32_t& nprop, int32_t nin)
{
    const PropTables t = prop_tables(idpr, rpr, vvec, prval, ipr, nipw, nrpw);
    int32_t id = 0, k2 = 0, flag = 0;
    double rb[4] {};
    VecR r(rb, 4, "r");
    if (!read_line_fields(nin, "(2i5,4e10.0,tr20,i5)", id, k2, rb, 4, flag)) return;
    const int32_t p = append_property(t, nprop, id);
    t.ipr(1, p) = k2;
    t.ipr(ipr_ptype, p) = 21;
    t.rpr(1, p) = r(1);
    t.rpr(2, p) = r(1);
    for (int32_t s = 3; s <= 5; ++s) t.rpr(s, p) = r(s - 1);   // r2 .. r4
    read_vector(t, p, flag, nin, "(3e10.0)");
}

}  // namespace vyx
