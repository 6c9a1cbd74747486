// Parsed form of a Fortran-style format, shared by the formatted reader and writer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vyx::fmt {

struct Item {
    enum Kind { I, F, E, D, G, A, L, X, T, TL, TR, P, BZ, BN, SLASH, COLON, LIT, GROUP, SIGN };
    Kind kind;
    explicit Item(Kind k) : kind(k) {}
    int32_t rep = 1;   // repeat count (data descriptors, groups, slashes)
    int32_t w = -1;    // field width (-1: not given)
    int32_t d = -1;    // digits after the point / minimum digits (Iw.m)
    int32_t e = -1;    // exponent digits (Ew.dEe, Gw.dEe)
    int32_t n = 0;     // X/T/TL/TR count, P scale factor
    std::string lit;   // literal text
    std::vector<Item> sub;   // group contents
    bool is_data() const { return kind <= L; }
};

struct Format {
    std::vector<Item> items;
    size_t revert = 0;      // index of the item where format reversion starts
    bool has_data = false;  // the format holds a data edit descriptor
};

// Parses "(...)" once and caches it; a malformed format stops the run with a message.
const Format& parse_format(std::string_view text);

}  // namespace vyx::fmt
