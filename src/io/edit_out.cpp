// edit_out.cpp: edit_i, edit_f, edit_e, edit_g, edit_a, edit_l: one value edited onto the
// end of a record. The decimal digits of reals come from std::to_chars with a precision
// (the characters of printf "%.*e" / "%.*f"); fields are written in place at the end of
// the record, with scratch digits on the stack unless a width or precision is very large.
#include "io/edit_out.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace vyx::fmt {

namespace {

// Scratch characters: on the stack for the usual sizes, on the heap beyond.
class Scratch {
public:
    explicit Scratch(size_t n) : p_(n <= sizeof small_ ? small_ : (big_.resize(n), big_.data())) {}
    char* data() { return p_; }

private:
    char small_[352];   // F: 300 integer digits and some decimals
    std::string big_;
    char* p_;
};

// w asterisks (none for w < 0).
void stars(std::string& out, int32_t w)
{
    if (w > 0) out.append(static_cast<size_t>(w), '*');
}

// n more characters at the end of out; returns the first of them.
char* grow(std::string& out, int64_t n)
{
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(n));
    return out.data() + at;
}

// s (len characters) right-justified in w columns; w asterisks when it is longer.
void fit(std::string& out, const char* s, int64_t len, int32_t w)
{
    if (len > w) {
        stars(out, w);
        return;
    }
    char* f = grow(out, w);
    std::memset(f, ' ', static_cast<size_t>(w - len));
    std::memcpy(f + (w - len), s, static_cast<size_t>(len));
}

// Decimal digits of ax > 0 rounded to nd >= 1 significant digits: the digits go to
// buf[0..nd) (buf holds nd + 8 characters); returns the exponent p of the first digit
// (ax ~ d1.d2d3... * 10**p).
int32_t sig_digits(double ax, int32_t nd, char* buf)
{
    // buf: d[.dd...]e<sign><two or three digits>
    const char* end = std::to_chars(buf, buf + nd + 8, ax, std::chars_format::scientific, nd - 1).ptr;
    const char* c = buf + nd + (nd > 1 ? 2 : 1);   // the exponent's sign
    if (nd > 1) std::memmove(buf + 1, buf + 2, static_cast<size_t>(nd - 1));
    int32_t p = 0;
    for (const char* q = c + 1; q < end; ++q) p = p * 10 + (*q - '0');
    return *c == '-' ? -p : p;
}

// Non-finite values: Inf / NaN right-justified, asterisks when too narrow.
bool non_finite(std::string& out, double x, int32_t w)
{
    if (std::isfinite(x)) return false;
    std::string_view s = std::isnan(x) ? "NaN" : (x < 0 ? "-Infinity" : "Infinity");
    if (std::isinf(x) && static_cast<int32_t>(s.size()) > w) s = x < 0 ? "-Inf" : "Inf";
    fit(out, s.data(), static_cast<int64_t>(s.size()), w);
    return true;
}

// The F field of s (slen characters, the value's digits and point without sign): a minus
// sign for neg, a 0 before a leading point when the width leaves room (always for w = 0),
// right-justified in w columns; w = 0: as many columns as the text needs.
void put_f(std::string& out, bool neg, const char* s, int64_t slen, int32_t w)
{
    const bool lead0 = s[0] == '.' && (neg + 1 + slen <= w || w == 0);
    const int64_t len = neg + lead0 + slen;
    if (w != 0 && len > w) {
        stars(out, w);
        return;
    }
    const int64_t pad = w == 0 ? 0 : w - len;
    char* f = grow(out, pad + len);
    std::memset(f, ' ', static_cast<size_t>(pad));
    f += pad;
    if (neg) *f++ = '-';
    if (lead0) *f++ = '0';
    std::memcpy(f, s, static_cast<size_t>(slen));
}

}  // namespace

void edit_i(std::string& out, int64_t v, int32_t w, int32_t m)
{
    if (m == 0 && v == 0) {
        if (w > 0) out.append(static_cast<size_t>(w), ' ');
        return;
    }
    char dig[24];
    const uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    const int32_t nd = static_cast<int32_t>(std::to_chars(dig, dig + sizeof dig, mag).ptr - dig);
    const int32_t nz = m > nd ? m - nd : 0;   // zeros in front up to m digits
    const int64_t len = int64_t{v < 0} + nz + nd;
    if (len > w) {
        stars(out, w);
        return;
    }
    char* f = grow(out, w);
    std::memset(f, ' ', static_cast<size_t>(w - len));
    f += w - len;
    if (v < 0) *f++ = '-';
    std::memset(f, '0', static_cast<size_t>(nz));
    std::memcpy(f + nz, dig, static_cast<size_t>(nd));
}

void edit_f(std::string& out, double x, int32_t w, int32_t d, int32_t k)
{
    if (non_finite(out, x, w)) return;
    if (d < 0) {   // only from a malformed format
        stars(out, w);
        return;
    }
    const bool neg = std::signbit(x);
    const double ax = std::fabs(x);
    const int32_t q = d + k;   // decimals rounded at
    if (q < 0 || !(ax < 1e300)) {
        // Round |x| * 10**k at d decimals; no 0 before the point, a point always.
        char buf[512];
        std::snprintf(buf, sizeof buf, "%.*f", d, ax * std::pow(10.0, k));
        const char* s = buf[0] == '0' && buf[1] == '.' ? buf + 1 : buf;
        size_t slen = std::strlen(s);
        if (d == 0 && std::strchr(s, '.') == nullptr) buf[(s - buf) + slen++] = '.';   // over the NUL
        put_f(out, neg, s, static_cast<int64_t>(slen), w);
        return;
    }
    // 1. Round at d + k decimals: raw = I[.F], ni integer digits and q decimals; then the
    //    digits I F side by side, the point after ni + k of them.
    Scratch raw(static_cast<size_t>(q) + 310);
    char* b = raw.data();
    const int32_t nraw =
        static_cast<int32_t>(std::to_chars(b, b + q + 310, ax, std::chars_format::fixed, q).ptr - b);
    const int32_t ni = q > 0 ? nraw - q - 1 : nraw;
    if (q > 0) std::memmove(b + ni, b + ni + 1, static_cast<size_t>(q));
    const int32_t nall = ni + q, point = ni + k;
    // 2. The text: the digits before the point without leading zeros, the point, -point
    //    zeros when the point lies in front of the digits, then the rest (d decimals in all).
    int32_t i0 = 0;
    const int32_t iend = point > 0 ? point : 0;
    while (i0 < iend && b[i0] == '0') ++i0;
    const int32_t nz = point < 0 ? -point : 0;
    Scratch text(static_cast<size_t>(iend - i0) + 1 + static_cast<size_t>(d));
    char* s = text.data();
    std::memcpy(s, b + i0, static_cast<size_t>(iend - i0));
    char* t = s + (iend - i0);
    *t++ = '.';
    std::memset(t, '0', static_cast<size_t>(nz));
    std::memcpy(t + nz, b + iend, static_cast<size_t>(nall - iend));
    put_f(out, neg, s, (iend - i0) + 1 + d, w);
}

void edit_e(std::string& out, double x, int32_t w, int32_t d, int32_t e, int32_t k, char letter)
{
    if (non_finite(out, x, w)) return;
    if (k <= -d || k >= d + 2) {
        stars(out, w);
        return;
    }
    // 1. nd significant digits (k > 0: k before the point) and the exponent shown.
    const int32_t nd = k > 0 ? d + 1 : d + k;
    Scratch dig(static_cast<size_t>(nd) + 8);
    int32_t expo = 0;
    if (x == 0.0) std::memset(dig.data(), '0', static_cast<size_t>(nd));
    else expo = sig_digits(std::fabs(x), nd, dig.data()) + 1 - k;
    // 2. Exponent field: letter, sign, two digits; beyond 99 sign and three digits; with
    //    Ee the letter, the sign and e digits.
    int64_t ae = expo < 0 ? -int64_t{expo} : expo;
    int32_t ned = 1;   // digits of ae
    for (int64_t r = ae; r >= 10; r /= 10) ++ned;
    bool with_letter = true;
    int32_t nexd = e;
    if (e < 0) {
        if (ae > 999) {
            stars(out, w);
            return;
        }
        with_letter = ae <= 99;
        nexd = with_letter ? 2 : 3;
    } else if (ned > e) {
        stars(out, w);
        return;
    }
    // 3. Sign, a 0 before the point when k <= 0 and the width leaves room, the mantissa
    //    (.0..0ddd for k <= 0, d..d.ddd for k > 0) and the exponent.
    const bool neg = std::signbit(x);
    int64_t len = int64_t{neg} + (k <= 0 ? 1 + int64_t{-k} + nd : int64_t{nd} + 1) + with_letter + 1 + nexd;
    const bool lead0 = k <= 0 && len + 1 <= w;
    len += lead0;
    if (len > w) {
        stars(out, w);
        return;
    }
    char* f = grow(out, w);
    const char* g = dig.data();
    std::memset(f, ' ', static_cast<size_t>(w - len));
    f += w - len;
    if (neg) *f++ = '-';
    if (lead0) *f++ = '0';
    if (k <= 0) {
        *f++ = '.';
        std::memset(f, '0', static_cast<size_t>(-k));
        std::memcpy(f - k, g, static_cast<size_t>(nd));
        f += nd - k;
    } else {
        std::memcpy(f, g, static_cast<size_t>(k));
        f[k] = '.';
        std::memcpy(f + k + 1, g + k, static_cast<size_t>(nd - k));
        f += nd + 1;
    }
    if (with_letter) *f++ = letter;
    *f++ = expo < 0 ? '-' : '+';
    for (int32_t j = nexd - 1; j >= 0; --j, ae /= 10) f[j] = static_cast<char>('0' + ae % 10);
}

void edit_g(std::string& out, double x, int32_t w, int32_t d, int32_t e, int32_t k)
{
    if (non_finite(out, x, w)) return;
    if (d < 0) {   // only from a malformed format
        stars(out, w);
        return;
    }
    const size_t n = e < 0 ? 4 : static_cast<size_t>(e) + 2;   // blanks after an F-edited value
    const int32_t wf = w - static_cast<int32_t>(n);
    if (d == 0) {
        edit_e(out, x, w, 0, e, k, 'E');
        return;
    }
    if (x == 0.0) {
        edit_f(out, x, wf, d - 1, 0);
        out.append(n, ' ');
        return;
    }
    Scratch dig(static_cast<size_t>(d) + 8);
    const int32_t s = sig_digits(std::fabs(x), d, dig.data()) + 1;   // rounded |x| = 0.d1d2... * 10**s
    if (s >= 0 && s <= d) {
        edit_f(out, x, wf, d - s, 0);
        out.append(n, ' ');
        return;
    }
    edit_e(out, x, w, d, e, k, 'E');
}

void edit_a(std::string& out, std::string_view s, int32_t w)
{
    if (w < 0) {
        out.append(s);
        return;
    }
    if (s.size() >= static_cast<size_t>(w)) {
        out.append(s.substr(0, static_cast<size_t>(w)));
        return;
    }
    out.append(static_cast<size_t>(w) - s.size(), ' ');
    out.append(s);
}

void edit_l(std::string& out, bool v, int32_t w)
{
    if (w > 1) out.append(static_cast<size_t>(w - 1), ' ');
    out += v ? 'T' : 'F';
}

}  // namespace vyx::fmt
