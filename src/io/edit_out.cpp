#include "io/edit_out.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vyx::fmt {

namespace {

std::string stars(int32_t w) { return std::string(w > 0 ? w : 0, '*'); }

std::string fit(const std::string& s, int32_t w)
{
    if (static_cast<int32_t>(s.size()) > w) return stars(w);
    return std::string(w - s.size(), ' ') + s;
}

// Decimal digits of |x| rounded to nd significant digits: digits (nd characters) and the
// exponent p of the first digit (|x| ~ d1.d2d3... * 10**p). x must be finite, nonzero.
void sig_digits(double x, int32_t nd, std::string& digits, int32_t& p)
{
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*e", nd - 1, std::fabs(x));
    digits.clear();
    const char* c = buf;
    for (; *c && *c != 'e'; ++c)
        if (*c != '.') digits += *c;
    p = std::atoi(c + 1);
}

// Non-finite values: Inf / NaN right-justified, asterisks when too narrow.
bool non_finite(double x, int32_t w, std::string& out)
{
    if (std::isfinite(x)) return false;
    std::string s = std::isnan(x) ? "NaN" : (x < 0 ? "-Infinity" : "Infinity");
    if (std::isinf(x) && static_cast<int32_t>(s.size()) > w) s = x < 0 ? "-Inf" : "Inf";
    out = fit(s, w);
    return true;
}

}  // namespace

std::string edit_i(int64_t v, int32_t w, int32_t m)
{
    if (m == 0 && v == 0) return std::string(w, ' ');
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (m > 0 && static_cast<int32_t>(digits.size()) < m) digits = std::string(m - digits.size(), '0') + digits;
    if (v < 0) digits = "-" + digits;
    return fit(digits, w);
}

std::string edit_f(double x, int32_t w, int32_t d, int32_t k)
{
    std::string out;
    if (non_finite(x, w, out)) return out;
    // Round at d + k decimals, then move the point k places to the right.
    char buf[512];
    std::string s;
    if (d + k >= 0 && std::fabs(x) < 1e300) {
        std::snprintf(buf, sizeof buf, "%.*f", d + k, std::fabs(x));
        s = buf;
        std::string ip, fp;
        size_t dot = s.find('.');
        ip = dot == std::string::npos ? s : s.substr(0, dot);
        fp = dot == std::string::npos ? "" : s.substr(dot + 1);
        std::string all = ip + fp;                       // digits, point after ip.size()
        int32_t point = static_cast<int32_t>(ip.size()) + k;
        while (point <= 0) { all = "0" + all; ++point; }
        while (point > static_cast<int32_t>(all.size())) all += "0";
        ip = all.substr(0, point);
        fp = all.substr(point);
        size_t nz = ip.find_first_not_of('0');
        ip = nz == std::string::npos ? "" : ip.substr(nz);
        s = ip + "." + fp.substr(0, d);
    } else {
        std::snprintf(buf, sizeof buf, "%.*f", d, std::fabs(x) * std::pow(10.0, k));
        s = buf;
        if (s.rfind("0.", 0) == 0) s = s.substr(1);
        if (d == 0 && s.find('.') == std::string::npos) s += ".";
    }
    bool neg = std::signbit(x);
    std::string body = (neg ? "-" : "") + s;
    if (s[0] == '.') {   // a zero before the point when the width leaves room
        std::string with0 = (neg ? "-0" : "0") + s;
        if (static_cast<int32_t>(with0.size()) <= w || w == 0) body = with0;
    }
    if (w == 0) return body;
    return fit(body, w);
}

std::string edit_e(double x, int32_t w, int32_t d, int32_t e, int32_t k, char letter)
{
    std::string out;
    if (non_finite(x, w, out)) return out;
    if (k <= -d || k >= d + 2) return stars(w);
    const int32_t nd = k > 0 ? d + 1 : d + k;   // significant digits shown
    std::string digits;
    int32_t p = 0;
    if (x == 0.0) {
        digits.assign(nd, '0');
        p = -1 + k;   // exponent 0 after adjustment below
    } else {
        sig_digits(x, nd, digits, p);
    }
    int32_t expo = (x == 0.0) ? 0 : p + 1 - k;
    std::string mant;
    if (k <= 0) mant = "." + std::string(-k, '0') + digits;
    else mant = digits.substr(0, k) + "." + digits.substr(k);
    // Exponent field.
    std::string ex;
    int32_t ae = std::abs(expo);
    char sign = expo < 0 ? '-' : '+';
    if (e < 0) {
        if (ae <= 99) { char b[8]; std::snprintf(b, sizeof b, "%c%c%02d", letter, sign, ae); ex = b; }
        else if (ae <= 999) { char b[8]; std::snprintf(b, sizeof b, "%c%03d", sign, ae); ex = b; }
        else return stars(w);
    } else {
        std::string ds = std::to_string(ae);
        if (static_cast<int32_t>(ds.size()) > e) return stars(w);
        ex = std::string(1, letter) + sign + std::string(e - ds.size(), '0') + ds;
    }
    bool neg = std::signbit(x);
    std::string body = (neg ? "-" : "") + mant + ex;
    if (k <= 0) {
        std::string with0 = (neg ? "-0" : "0") + mant + ex;
        if (static_cast<int32_t>(with0.size()) <= w) body = with0;
    }
    return fit(body, w);
}

std::string edit_g(double x, int32_t w, int32_t d, int32_t e, int32_t k)
{
    std::string out;
    if (non_finite(x, w, out)) return out;
    const int32_t n = e < 0 ? 4 : e + 2;   // blanks after an F-edited value
    if (d == 0) return edit_e(x, w, 0, e, k, 'E');
    if (x == 0.0) return edit_f(x, w - n, d - 1, 0) + std::string(n, ' ');
    std::string digits;
    int32_t p = 0;
    sig_digits(x, d, digits, p);
    const int32_t s = p + 1;   // rounded |x| = 0.d1d2... * 10**s
    if (s >= 0 && s <= d) return edit_f(x, w - n, d - s, 0) + std::string(n, ' ');
    return edit_e(x, w, d, e, k, 'E');
}

std::string edit_a(std::string_view s, int32_t w)
{
    if (w < 0) return std::string(s);
    if (static_cast<int32_t>(s.size()) >= w) return std::string(s.substr(0, w));
    return std::string(w - s.size(), ' ') + std::string(s);
}

std::string edit_l(bool v, int32_t w)
{
    if (w < 1) w = 1;
    return std::string(w - 1, ' ') + (v ? "T" : "F");
}

}  // namespace vyx::fmt
