// Output editing cross-checked against printf: for many E, D, F, G and I formats and many
// values (random doubles over the whole exponent range, subnormals, rounding boundaries,
// zeros of both signs, large integers) each record written through the format interpreter
// is compared with a field formed independently from printf's "%.*E", "%#.*f" and
// "%*.*lld" texts. Cases where printf gives no direct reference (scale factors with F,
// non-finite values, very long exponents) are hand-worked.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "io/record_io.hpp"

using vyx::FmtList;
using vyx::format_fmt_list;
using vyx::format_one;

namespace {

std::string printf_text(const char* f, int p, double x)
{
    char buf[700];
    std::snprintf(buf, sizeof buf, f, p, x);
    return buf;
}

// s right-justified in w columns, or w asterisks when it is longer.
std::string right(const std::string& s, int w)
{
    return static_cast<int>(s.size()) > w ? std::string(w, '*') : std::string(w - s.size(), ' ') + s;
}

// Ew.d / Ew.dEe / Dw.d under kP from printf: nd significant digits of "%.*E" (nd = d + 1
// for k > 0, d + k otherwise), laid out as .0..0ddd (k <= 0) or d..d.ddd (k > 0), the
// exponent raised by one less k; a 0 before a leading point when it fits.
std::string ref_e(double x, int w, int d, int e, int k, char letter)
{
    if (k <= -d || k >= d + 2) return std::string(w, '*');
    const int nd = k > 0 ? d + 1 : d + k;
    const std::string t = printf_text("%.*E", nd - 1, std::fabs(x));
    std::string digits;
    for (char c : t.substr(0, t.find('E')))
        if (c != '.') digits += c;
    int expo = std::atoi(t.c_str() + t.find('E') + 1) + 1 - k;
    if (x == 0.0) expo = 0;
    const std::string mant = k <= 0 ? "." + std::string(-k, '0') + digits : digits.substr(0, k) + "." + digits.substr(k);
    const std::string sign = expo < 0 ? "-" : "+", mag = std::to_string(std::abs(expo));
    std::string ex;
    if (e < 0 && std::abs(expo) <= 99) ex = letter + sign + std::string(2 - mag.size(), '0') + mag;
    else if (e < 0 && std::abs(expo) <= 999) ex = sign + std::string(3 - mag.size(), '0') + mag;
    else if (e >= static_cast<int>(mag.size())) ex = letter + sign + std::string(e - mag.size(), '0') + mag;
    else return std::string(w, '*');
    const std::string neg = std::signbit(x) ? "-" : "";
    if (k <= 0 && static_cast<int>(neg.size() + 1 + mant.size() + ex.size()) <= w) return right(neg + "0" + mant + ex, w);
    return right(neg + mant + ex, w);
}

// Fw.d (no scale factor) from printf "%#.*f" (a point also for d = 0); the 0 before the
// point is dropped when the field is one column short; w = 0: the text as it stands.
std::string ref_f(double x, int w, int d)
{
    std::string t = printf_text("%#.*f", d, std::fabs(x));
    if (std::signbit(x)) t = "-" + t;
    if (w == 0) return t;
    if (static_cast<int>(t.size()) == w + 1) {
        if (t.rfind("0.", 0) == 0) t.erase(0, 1);
        else if (t.rfind("-0.", 0) == 0) t.erase(1, 1);
    }
    return right(t, w);
}

// Gw.d / Gw.dEe: the exponent p of |x| rounded to d digits ("%.*E") decides; p in
// [-1, d-1] (0.1 <= rounded |x| < 10**d; zero counts as p = 0): F with d - 1 - p
// decimals in w - n columns and n blanks (n = 4, or e + 2); otherwise E editing with the
// scale factor.
std::string ref_g(double x, int w, int d, int e, int k)
{
    const int n = e < 0 ? 4 : e + 2;
    const std::string t = printf_text("%.*E", d - 1, std::fabs(x));
    const int p = x == 0.0 ? 0 : std::atoi(t.c_str() + t.find('E') + 1);
    if (p >= -1 && p <= d - 1) return ref_f(x, w - n, d - 1 - p) + std::string(n, ' ');
    return ref_e(x, w, d, e, k, 'E');
}

// Iw / Iw.m from printf "%*.*lld" (precision m: at least m digits, none for a zero at m = 0).
std::string ref_i(long long v, int w, int m)
{
    char buf[64];
    if (m < 0) std::snprintf(buf, sizeof buf, "%lld", v);
    else std::snprintf(buf, sizeof buf, "%.*lld", m, v);
    return right(buf, w);
}

template <class... Args>
std::string fmt_text(const char* f, Args... args)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, f, args...);
    return buf;
}

// The values: zeros of both signs, rounding boundaries (a 9 that carries, halves), powers
// of ten, the ends of the range and subnormals, large integers, then random doubles with
// exponents over the whole range and random decimal values near boundaries.
std::vector<double> test_values()
{
    std::vector<double> v = {0.0, -0.0, 1.0, -1.0, 0.5, 0.125, 0.25, 2.5, 9.5, 0.95, 9.99995, 9.999951,
                             0.0999949, 0.099995, 0.0999951, 99999.5, 999.5, 0.9999996, 1e-5, 1e22, 1e23,
                             1e99, 9.99995e99, 1e100, 1e-99, 9.99995e-100, 1e300, -1e300, 1e307,
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(), -1e-310, 3e-320, 123456789012345.0,
                             -9007199254740993.0, 4294967296.0, 0.1, 0.01, 1.0 / 3.0, -2.0 / 3.0};
    std::mt19937_64 rng(20240611);
    for (int i = 0; i < 180; ++i) {   // any bit pattern that is a finite double
        uint64_t b = rng();
        double x;
        std::memcpy(&x, &b, sizeof x);
        if (std::isfinite(x)) v.push_back(x);
    }
    for (int i = 0; i < 180; ++i) {   // mantissa in [0.5, 1), binary exponent -1100..1000
        const double m = 0.5 + static_cast<double>(rng() >> 12) / 9007199254740992.0;
        v.push_back((rng() & 1 ? -1 : 1) * std::ldexp(m, static_cast<int>(rng() % 2100) - 1100));
    }
    for (int i = 0; i < 120; ++i) {   // dddddd5 * 10**p: ties and near-ties at the last digit
        const double m = static_cast<double>(rng() % 1000000) * 10 + 5;
        v.push_back((rng() & 1 ? -1 : 1) * m * std::pow(10.0, static_cast<int>(rng() % 30) - 20));
    }
    return v;
}

// Writes all values with one format (one record each by reversion) and compares each
// record with ref(x).
template <class Ref>
void check_format(const std::string& format, const std::vector<double>& xs, Ref ref)
{
    FmtList l;
    for (double x : xs) l.add(x);
    const std::vector<std::string> r = format_fmt_list(format, l);
    ASSERT_EQ(r.size(), xs.size()) << format;
    int failures = 0;
    for (size_t k = 0; k < xs.size() && failures < 5; ++k) {
        const std::string want = ref(xs[k]);
        if (r[k] != want) {
            ++failures;
            ADD_FAILURE() << format << " of " << printf_text("%.*g", 17, xs[k]) << ": [" << r[k] << "], printf gives ["
                          << want << "]";
        }
    }
}

TEST(edit_e, MatchesPrintfOverWidthsDigitsExponentsAndScaleFactors)
{
    const std::vector<double> xs = test_values();
    for (int w : {6, 9, 12, 13, 24})
        for (int d : {0, 1, 4, 7, 15})
            for (int e : {-1, 1, 2, 3})
                for (int k : {-2, -1, 0, 1, 2, 3}) {
                    const char letter = (w + d + k) % 3 == 0 ? 'D' : 'E';
                    const std::string f = e < 0 ? fmt_text("(%dp,%c%d.%d)", k, letter, w, d)
                                                : fmt_text("(%dp,%c%d.%de%d)", k, letter, w, d, e);
                    check_format(f, xs, [&](double x) { return ref_e(x, w, d, e, k, letter); });
                }
}

TEST(edit_f, MatchesPrintfOverWidthsAndDecimals)
{
    const std::vector<double> xs = test_values();
    for (int w : {1, 4, 6, 10, 25})
        for (int d : {0, 1, 3, 8}) check_format(fmt_text("(f%d.%d)", w, d), xs, [&](double x) { return ref_f(x, w, d); });
}

TEST(edit_g, MatchesPrintfBetweenFAndE)
{
    const std::vector<double> xs = test_values();
    for (int w : {10, 12, 15, 24})
        for (int d : {1, 4, 7, 15})
            for (int e : {-1, 2, 3})
                for (int k : {-1, 0, 1}) {
                    const std::string f = e < 0 ? fmt_text("(%dp,g%d.%d)", k, w, d) : fmt_text("(%dp,g%d.%de%d)", k, w, d, e);
                    check_format(f, xs, [&](double x) { return ref_g(x, w, d, e, k); });
                }
}

TEST(edit_i, MatchesPrintfOverWidthsAndMinimumDigits)
{
    std::vector<long long> vs = {0, 1, -1, 9, 10, -99, 12345, -123456, 2147483647, -2147483648LL,
                                 9223372036854775807LL, -9223372036854775807LL};
    std::mt19937_64 rng(7);
    for (int i = 0; i < 200; ++i) vs.push_back(static_cast<long long>(rng() >> (rng() % 64)) * (rng() & 1 ? -1 : 1));
    for (int w : {1, 3, 5, 8, 12, 20})
        for (int m : {-1, 0, 1, 4, 10}) {
            const std::string f = m < 0 ? fmt_text("(i%d)", w) : fmt_text("(i%d.%d)", w, m);
            FmtList l;
            for (long long v : vs) l.add(static_cast<int64_t>(v));
            const std::vector<std::string> r = format_fmt_list(f, l);
            ASSERT_EQ(r.size(), vs.size());
            for (size_t k = 0; k < vs.size(); ++k) ASSERT_EQ(r[k], ref_i(vs[k], w, m)) << f << " of " << vs[k];
        }
}

// Cases without a direct printf form, worked by hand.
TEST(edit_f, ScaleFactorsNonFiniteValuesAndLongExponents)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* fmt;
        double x;
        const char* want;
    };
    const Case cases[] = {
        {"(1p,f10.3)", 1.5, "    15.000"},     // value times 10
        {"(-1p,f10.3)", 123.456, "    12.346"},
        {"(2p,f8.2)", -0.001234, "   -0.12"},
        {"(-3p,f6.3)", 5.0, " 0.005"},
        {"(-5p,f6.2)", 12345.0, "  0.12"},     // more places than decimals
        {"(-5p,f3.2)", 12345.0, ".12"},
        {"(-2p,f5.0)", 12345.0, " 123."},
        {"(1p,e12.4)", 9.99996, "  1.0000E+01"},   // the carry raises the exponent
        {"(e12.4)", 0.999996, "  0.1000E+01"},
        {"(1p,g10.0)", 5.0, "    5.E+00"},
        {"(g10.0)", 5.0, "**********"},       // no digit to show under 0P
        {"(e12.4)", inf, "    Infinity"},
        {"(e6.2)", -inf, "  -Inf"},
        {"(e3.1)", -inf, "***"},
        {"(f5.1)", std::nan(""), "  NaN"},
        {"(g12.4)", -inf, "   -Infinity"},
        {"(e12.4e2)", 1e100, "************"},  // three exponent digits do not fit in two
        {"(1p,d14.4e4)", -1e-300, " -1.0000D-0300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fmt << " " << c.x);
        EXPECT_EQ(format_one(c.fmt, c.x), c.want);
    }
    // Exponents beyond 999 need Ee: 1e-320 (9.99988...e-321) under 690P shows its 690
    // significant digits before the point and the exponent -321 + 1 - 690 = -1010.
    EXPECT_EQ(format_one("(690p,e700.689)", 1e-320), std::string(700, '*'));
    const std::string r = format_one("(690p,e702.689e4)", 1e-320);
    std::string digits = printf_text("%.*e", 689, 1e-320);
    digits = digits.substr(0, 1) + digits.substr(2, 689);
    EXPECT_EQ(r, "     " + digits + ".E-1010");
}

}  // namespace
