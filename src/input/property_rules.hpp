// property_rules: rules shared by the material, property and section readers.
//
//   damping_rule     element damping coefficient prval from a rule code, h and f
//   pack_releases    the 12 end-release digits packed into one number (word 7 of ipr)
//   check_releases   packed releases above 0: counted error with its listing line
//   zero_divisor     counted error for a card value that a later formula divides by
//   negative_root    counted error for a card value whose later square root is of a negative
//   negative_count   counted error for a count of items (lines, points) below 0
//   read_values      reads n reals of one record
//   parse_text       internal read of a line held as text; a field that cannot be
//                    converted ends the run with a message naming the line
//   ratio_by_ptype   a ratio taken only for some property types
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/arrays.hpp"
#include "common/table_layouts.hpp"
#include "io/record_io.hpp"

namespace vyx {


// The property tables seen as records (views over the flat tables of the partition):
//   idpr(p), ipr(w, p) w = 1..nipw, rpr(s, p) s = 1..nrpw, vvec(i, p) i = 1..3, prval(p).
struct PropTables {
    VecI idpr;
    MatI ipr;
    MatR rpr;
    MatR vvec;
    VecR prval;
};

// prop_tables: the record views of the flat property tables (nptab = idpr.size()).
PropTables prop_tables(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw,
                       int32_t nrpw);

// append_property: the next property p = nprop + 1 (nprop is raised): idpr(p) = id,
// ipr and rpr cleared, vvec = (0, 0, 1), prval = 0. Returns p.
int32_t append_property(const PropTables& t, int32_t& nprop, int32_t id);

// damping_rule: element damping coefficient of the line-element cards.
//   rule  in  0: h / (pi f), stiffness-proportional; 1: -(4 pi h f), mass-proportional;
//             2: h as given; any other code: 0.
//   h, f  in  damping ratio and frequency; f <= 0 is taken as 1.0.
// pi = 3.1415927 and 4 pi = 12.5663708 as written.
double damping_rule(int32_t rule, double h, double f);

// pack_releases: p = sum of flag(k) * 2^(12-k), k = 1..12 (flag 1 the most significant).
int32_t pack_releases(const int32_t flags[12]);

// check_releases: when p > 0, adds 1 to nerr and writes the release message with pid
// to the listing.
void check_releases(int32_t p, int32_t pid, int32_t& nerr);

// zero_divisor: adds 1 to nerr and writes
//   " ** error <card> id=<id> <what> gives a zero divisor"
// to the listing; <what> names the value(s) of the card that make the divisor zero.
void zero_divisor(std::string_view card, int32_t id, std::string_view what, int32_t& nerr);

// negative_root: the same for a value that makes a later formula take the square root
// of a negative number: " ** error <card> id=<id> <what> gives the root of a negative value".
void negative_root(std::string_view card, int32_t id, std::string_view what, int32_t& nerr);

// negative_count: adds 1 to nerr and writes
//   " ** error <card> id=<id> <what>=<n> is a negative count"
// to the listing (i10 fields); the reader then takes the count as 0 items, as the counting
// pass does, so that no table gets more entries than it reserved.
void negative_count(std::string_view card, int32_t id, std::string_view what, int32_t n,
                    int32_t& nerr);

// parse_text: reads the items of text, a record last read from unit nin, with fmt (internal
// read). A field that cannot be converted ends the run (stop) after a message naming the
// format, the record's place (record_place: the deck line for the scratch copy) and the
// text, and the field when a control byte makes it unreadable; col1 is the deck column of
// the text's first character.
void parse_text_refs(int32_t nin, std::string_view text, std::string_view fmt,
                     const std::vector<FmtRef>& refs, int32_t col1 = 1);
template <class... Args>
void parse_text(int32_t nin, std::string_view text, std::string_view fmt, Args&... refs)
{
    parse_text_refs(nin, text, fmt, {detail::make_ref(refs)...});
}

// read_values: reads n values (double or float) from the next record of unit nin with
// fmt; false at the end of the file (nothing stored). A field that cannot be converted
// ends the run through the record layer.
template <class T>
bool read_values(int32_t nin, std::string_view fmt, T* v, int32_t n)
{
    std::vector<FmtRef> refs;
    for (int32_t k = 0; k < n; ++k) refs.push_back(detail::make_ref(v[k]));
    return read_fmt_refs(nin, fmt, refs, true) == 0;
}

// ratio_by_ptype: a / b for a property type code ptype <= 0 or one of 4, 5, 6, 8 and 51;
// 0 for every other code, and 0 when b is 0.
double ratio_by_ptype(double a, double b, int32_t ptype);

}  // namespace vyx
