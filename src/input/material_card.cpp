// material_card.cpp: rdmate, chkgnu, chkdiv, strain_check, tension_check: the "mate" card
// reader and its checks.
#include <cmath>
#include <string>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "input/material_cards.hpp"
#include "input/property_rules.hpp"

namespace vyx {

namespace {

constexpr double one_tenth_f = static_cast<double>(0.1f);      // 0.10000000149011612
constexpr double et1_default_f = static_cast<double>(0.0005f); // 0.0005000000237487257
constexpr double f101 = static_cast<double>(1.01f);            // 1.0099999904632568
constexpr double f0999 = static_cast<double>(0.999f);          // 0.9990000128746033

constexpr int32_t ecol1 = 51;   // first column of the E field of the first line (a10)

bool is_blank(const std::string& s)
{
    return s.find_first_not_of(' ') == std::string::npos;
}

// Second line of the concrete codes 2, 3 and 9: eu, et0, et1, eut with their defaults,
// the tension check and slots 6, 7, 8, 9 (slot 10 already holds the strain at peak).
bool concrete_tension_line(VecR rm, int32_t nin, int32_t lout, int32_t& nerr)
{
    double qb[4] {};
    VecR q(qb, 4, "q");
    if (!read_values(nin, "(8e10.0)", qb, 4)) return false;
    double eu = q(1), et0 = q(2), et1 = q(3), eut = q(4);
    if (et1 <= 0.0) et1 = et1_default_f;
    if (eut <= 0.0) eut = one_tenth_f;
    if (eu <= 0.0) eu = one_tenth_f;
    tension_check(et0, et1, lout, nerr);
    rm(6) = eu;
    rm(8) = et0 > 0.0 ? et0 : 0.0001 * rm(10);
    rm(7) = eut;
    rm(9) = et1;
    return true;
}

// Equal consecutive strains e(k) = e(k+1) among the n strains at slots first,
// first + 2, ... of the record: a later law divides by their differences.
void equal_strains(VecR rm, int32_t first, int32_t n, int32_t mid, int32_t& nerr)
{
    for (int32_t k = 1; k < n; ++k)
        if (rm(first + 2 * k) == rm(first + 2 * (k - 1)))
            zero_divisor("mate", mid, "strain " + std::to_string(k + 1) + " = strain " +
                                          std::to_string(k), nerr);
}

}  // namespace

bool strain_check(double e1, int32_t mid, int32_t lout, int32_t& nerr)
{
    if (e1 > 0.0) return true;
    ++nerr;
    write_fmt(lout, "(' ** error mat id=',i8,'  starin ',e12.4,' must be >0')", mid, e1);
    return false;
}

void tension_check(double et0, double et1, int32_t lout, int32_t& nerr)
{
    if (et0 < et1) return;
    ++nerr;
    write_fmt(lout, "(' concrete tension data error **',/,' et0 < et1  but et0=',g12.4,' >= et1=',g12.4)",
              et0, et1);
}

void chkgnu(VecR rm, int32_t nmatw, int32_t mid, int32_t ktype, int32_t lout, int32_t& nerr)
{
    (void)nmatw;
    const double e = rm(1);
    const double g = rm(2);
    if (g < 0.5) {
        // g is Poisson's ratio.
        if (1.0 + g == 0.0) {
            zero_divisor("mate", mid, "Poisson ratio -1", nerr);
            return;
        }
        rm(2) = e / (2.0 * (1.0 + g));
        return;
    }
    const double nu = e / (2.0 * g) - 1.0;
    if (nu > 0.0 && nu < 0.5) return;
    ++nerr;
    // 0p before the ratio: the scale factor of G must not scale it.
    write_fmt(lout,
              "('**error=> invalid G modulas =>',1p,e12.5,' mid=',i8,' mtype=',i8,/,"
              "' because Poison Ratio must be 0 < pr <0.5 ',' pr=',0p,f8.2)",
              g, mid, ktype, nu);
}

void chkdiv(VecR rm, int32_t kode, int32_t mid, int32_t& nerr)
{
    switch (kode) {
    case 1:
    case 31:   // the exponent n = Ec e0 / (Ec e0 - fc) with Ec e0 = 2 fc
        if (rm(11) == 0.0) zero_divisor("mate", mid, "strength (0)", nerr);
        break;
    case 2:
    case 9:   // segment slopes of the trilinear curve
        equal_strains(rm, 10, 3, mid, nerr);
        break;
    case 4:   // E1 = (s2 - s1) / (e2 - e1) and the asymptote intersections over E0 - E1
        if (rm(12) == rm(10))
            zero_divisor("mate", mid, "strain 2 = strain 1", nerr);
        else if (rm(10) > 0.0 && rm(11) / rm(10) == (rm(13) - rm(11)) / (rm(12) - rm(10)))
            zero_divisor("mate", mid, "second slope = first slope", nerr);
        break;
    case 5:   // the hardening decay k = slot 15 / ey divides the hardening slope
        if (rm(15) == 0.0) zero_divisor("mate", mid, "value 5 (0)", nerr);
        break;
    case 6:   // segment slopes of the table
        equal_strains(rm, 10, 5, mid, nerr);
        break;
    case 7: {   // the exponent n = E0 ecc / (E0 ecc - fcc), in single precision
        const float e0 = static_cast<float>(rm(12)), ecc = static_cast<float>(rm(10));
        if (rm(11) != 0.0 && e0 * ecc - static_cast<float>(rm(11)) == 0.0f)
            zero_divisor("mate", mid, "E0 x epscc = sigcc", nerr);
        break;
    }
    case 8:   // the hardening curve divides by h3 (slot 15); the Bauschinger length
              // 0.01 (b2 / b1) sqrt((2 b1 + 100 a) 100 a) by b1 (slot 17)
        if (rm(15) == 0.0) zero_divisor("mate", mid, "value 6 of line 1 (0)", nerr);
        if (rm(17) == 0.0) zero_divisor("mate", mid, "value 1 of line 2 (0)", nerr);
        if (rm(17) < 0.0) negative_root("mate", mid, "value 1 of line 2 (below 0)", nerr);
        break;
    case 11:
    case 14:   // H = E Et / (E - Et) of the hardening, and the yield test f = q^2 - Y^2
               // of a virgin point, which with Y = 0 returns 0 / 0
        if (rm(12) >= rm(1)) {
            ++nerr;
            write_fmt(runctl.lout, "(' ** error mate id=',i10,' tangent modulus',1p,e12.4,"
                      "' must be below E=',e12.4)", mid, rm(12), rm(1));
        }
        if (rm(11) == 0.0) zero_divisor("mate", mid, "yield stress (0)", nerr);
        break;
    case 12:   // the return factor 1 - 3G dlam / q at a virgin point with dpk = 0
        if (rm(11) == 0.0) zero_divisor("mate", mid, "value 1 of line 2 (0)", nerr);
        [[fallthrough]];
    case 13:   // a cone with dpk below 0, or rounded by more than dpk, holds no plane
               // stress state: a zero-stress point already lies outside it
        if (rm(11) < 0.0) {
            ++nerr;
            write_fmt(runctl.lout, "(' ** error mate id=',i10,' yield constant dpk',1p,e12.4,"
                      "' must not be below 0')", mid, rm(11));
        } else if (kode == 13 && rm(13) > rm(11) * rm(11)) {
            ++nerr;
            write_fmt(runctl.lout, "(' ** error mate id=',i10,' apex rounding',1p,e12.4,"
                      "' must not exceed dpk=',e12.4)", mid, std::sqrt(rm(13)), rm(11));
        }
        break;
    case 20:   // the tangent after yield (s2 - s1) / (e2 - e1)
        equal_strains(rm, 10, 2, mid, nerr);
        break;
    case 30:   // the bound abscissae divide by E - E2+ and E - E2-
        if (rm(10) - rm(12) == 0.0) break;   // E not formed (reported by rdmtrl)
        if (rm(1) == rm(14)) zero_divisor("mate", mid, "E = second slope in tension", nerr);
        if (rm(1) == rm(15)) zero_divisor("mate", mid, "E = second slope in compression", nerr);
        break;
    default:
        break;
    }
}

void rdmate(VecI idmt, VecI mtype, VecR rmat, int32_t nmat, int32_t nmatw, int32_t nin,
            int32_t& nerr)
{
    const int32_t lout = runctl.lout;
    MatR rmt(rmat.data(), nmatw, nmat, "rmat");   // rmt(s, i): slot s of material i
    for (int32_t i = 1; i <= nmat; ++i) {
        // 1. First line: id, code, G, specific gravity, thermal expansion, E field.
        int32_t mid = 0, kode = 0;
        double g = 0.0, sg = 0.0, alpha = 0.0;
        std::string efield;
        if (!read_fmt(nin, "(2i10,3e10.0,a10)", mid, kode, g, sg, alpha, efield)) return;
        efield.resize(10, ' ');
        VecR rm = rmt.col(i);
        for (int32_t s = 1; s <= nmatw; ++s) rm(s) = 0.0;
        idmt(i) = mid;
        rm(2) = g;
        rm(3) = sg;
        rm(4) = alpha;
        rm(10) = 1.0;
        double efv = 0.0;
        if (!is_blank(efield)) parse_text_refs(nin, efield, "(e10.0)", {detail::make_ref(efv)}, ecol1);
        rm(1) = efv;

        // Whether the law of the code will use the record: not when step 3 below makes
        // the material linear elastic.
        const bool law = (kode >= 10 && kode <= 14) || is_blank(efield) || (kode >= 0 && efv <= 0.0);

        // 2. Continuation lines of the type.
        bool more = true;
        switch (kode) {
        case 0:
        case 19: {   // trilinear steel
            double vb[7] {};
            VecR v(vb, 7, "v");
            if (!(more = read_values(nin, "(8e10.0)", vb, 7))) break;
            double s1 = v(1), e1 = v(2), s2 = v(3), e2 = v(4), s3 = v(5), e3 = v(6), eu = v(7);
            if (s1 >= s2) s2 = 1.001 * s1;
            if (s2 >= s3) s3 = 1.001 * s2;
            if (e1 >= e2) e2 = 1.001 * e1;
            if (e2 >= e3) e3 = 1.001 * e2;
            if (eu <= 0.0) eu = one_tenth_f;
            rm(10) = e1; rm(11) = s1; rm(12) = e2; rm(13) = s2; rm(14) = e3; rm(15) = s3;
            rm(6) = eu; rm(7) = eu; rm(9) = 0.0;
            if (strain_check(e1, mid, lout, nerr)) rm(1) = s1 / e1;
            break;
        }
        case 2:
        case 9: {   // trilinear concrete
            double vb[6] {};
            VecR v(vb, 6, "v");
            if (!(more = read_values(nin, "(8e10.0)", vb, 6))) break;
            double s1 = v(1), e1 = v(2), s2 = v(3), e2 = v(4), s3 = v(5), e3 = v(6);
            if (s1 >= s2) s2 = 1.001 * s1;
            if (s2 >= s3) s3 = 1.001 * s2;
            rm(10) = e1; rm(11) = s1; rm(12) = e2; rm(13) = s2; rm(14) = e3; rm(15) = s3;
            if (!(more = concrete_tension_line(rm, nin, lout, nerr))) break;
            if (strain_check(e1, mid, lout, nerr)) rm(1) = s1 / e1;
            break;
        }
        case 3: {   // Okamura concrete
            double vb[4] {};
            VecR v(vb, 4, "v");
            if (!(more = read_values(nin, "(8e10.0)", vb, 4))) break;
            const double fc = v(1), ec = v(2);
            rm(10) = ec; rm(11) = fc; rm(12) = 2.0; rm(13) = 2.8571429;
            if (!(more = concrete_tension_line(rm, nin, lout, nerr))) break;
            if (strain_check(ec, mid, lout, nerr)) rm(1) = 2.0 * fc / ec;
            break;
        }
        case 1:
        case 31:   // concrete (single precision)
            if (!(more = rdctns(rm, nin, mid, lout, law, nerr))) break;
            if (rm(10) != 0.0) rm(1) = 2.0 * rm(11) / rm(10);
            break;
        case 4: {   // Menegotto-Pinto steel
            double vb[7] {};
            VecR v(vb, 7, "v");
            if (!(more = read_values(nin, "(8e10.0)", vb, 7))) break;
            double s1 = v(1), e1 = v(2), s2 = v(3), e2 = v(4), eu = v(7);
            if (s1 >= s2) s2 = 1.001 * s1;
            if (eu <= 0.0) eu = one_tenth_f;
            rm(10) = e1; rm(11) = s1; rm(12) = e2; rm(13) = s2;
            rm(14) = 20.0; rm(15) = 18.5; rm(16) = 0.15;
            rm(6) = eu; rm(7) = eu; rm(9) = 0.0;
            if (strain_check(e1, mid, lout, nerr)) rm(1) = s1 / e1;
            break;
        }
        case 5: {   // multilinear steel
            double vb[7] {};
            VecR v(vb, 7, "v");
            if (!(more = read_values(nin, "(8e10.0)", vb, 7))) break;
            double s1 = v(1), e1 = v(2), p3 = v(3), p4 = v(4), p5 = v(5), p6 = v(6), eu = v(7);
            if (eu <= 0.0) eu = one_tenth_f;
            if (p3 > 1.0) p3 = p3 * e1;
            rm(10) = e1; rm(11) = s1; rm(13) = p3;
            if (strain_check(e1, mid, lout, nerr)) rm(1) = s1 / e1;
            if (p4 == 0.0) {
                if (law) zero_divisor("mate", mid, "value 4 (0)", nerr);
            } else {
                rm(14) = rm(1) / p4;
            }
            rm(15) = p5; rm(5) = p6; rm(6) = eu; rm(7) = eu; rm(9) = 0.0;
            break;
        }
        case 6: {   // multilinear steel table
            double vb[7] {}, wb[4] {};
            VecR v(vb, 7, "v"), w(wb, 4, "w");   // the two lines of the table
            if (!(more = read_values(nin, "(8e10.0)", vb, 7))) break;
            if (!(more = read_values(nin, "(8e10.0)", wb, 4))) break;
            double eb[5] = {v(2), v(4), v(6), w(2), w(4)};
            const double sb[5] = {v(1), v(3), v(5), w(1), w(3)};
            VecR e(eb, 5, "e");                      // strains of the 5 points
            const Vec<const double> s(sb, 5, "s");   // their stresses
            for (int32_t k = 2; k <= 5; ++k)
                if (e(k - 1) > e(k)) e(k) = f101 * e(k - 1);
            for (int32_t k = 1; k <= 5; ++k) {
                rm(8 + 2 * k) = e(k);
                rm(9 + 2 * k) = s(k);
            }
            rm(20) = s(5); rm(21) = 10.0; rm(5) = v(7);
            if (strain_check(e(1), mid, lout, nerr)) rm(1) = s(1) / e(1);
            break;
        }
        case 7:   // confined concrete (single precision)
            more = rdconc(rm, nin, mid, lout, law, nerr);
            break;
        case 8: {
            double pb[8] {}, qb[5] {};
            VecR p(pb, 8, "p"), q(qb, 5, "q");   // the two lines of the law
            if (!(more = read_values(nin, "(8e10.0)", pb, 8))) break;
            if (!(more = read_values(nin, "(8e10.0)", qb, 5))) break;
            rm(10) = p(2); rm(11) = p(1);
            for (int32_t k = 3; k <= 7; ++k) rm(9 + k) = p(k);
            rm(21) = p(8);
            if (strain_check(p(2), mid, lout, nerr)) rm(1) = p(1) / p(2);
            for (int32_t k = 1; k <= 4; ++k) rm(16 + k) = q(k);
            rm(22) = q(5) > 0.0 ? q(5) : -0.01;
            break;
        }
        case 10:   // shear panel table
            more = rdmt10(rm, nin, mid, lout, nerr);
            break;
        case 11: {   // elasto-plastic
            chkgnu(rm, nmatw, mid, kode, lout, nerr);
            double vb[3] {};
            VecR v(vb, 3, "v");
            if (!(more = read_values(nin, "(8e10.0)", vb, 3))) break;
            rm(11) = v(1); rm(12) = v(2); rm(5) = v(3); rm(10) = 0.0;
            break;
        }
        case 12:
        case 13: {   // Drucker-Prager
            chkgnu(rm, nmatw, mid, kode, lout, nerr);
            double vb[3] {};
            VecR v(vb, 3, "v");
            if (!(more = read_values(nin, "(8e10.0)", vb, 3))) break;
            if (v(2) >= f0999) {
                ++nerr;
                write_fmt(lout, "(' **error Drucker Prager -- matrial invarid',/,'alpha=',f8.3,') must be less than 1')",
                          v(2));
                break;
            }
            rm(11) = v(1); rm(12) = v(2); rm(13) = v(3) * v(3); rm(5) = 0.0;
            break;
        }
        case 14: {   // hardening table, stored as code 11
            double vb[8] {};
            VecR v(vb, 8, "v");
            if (!(more = read_values(nin, "(8e10.0)", vb, 8))) break;
            for (int32_t j = 1; j <= 4; ++j) {
                rm(13 + j) = v(2 * j - 1);
                rm(17 + j) = v(2 * j);
            }
            rm(5) = 0.0;
            chkgnu(rm, nmatw, mid, kode, lout, nerr);
            rm(11) = v(2);
            rm(10) = 1.0;
            const double e = rm(1);
            if (v(3) == 0.0) {
                zero_divisor("mate", mid, "strain 2 (0)", nerr);
                break;
            }
            const double h = (v(4) - v(2)) / v(3);
            if (h + e == 0.0) {
                zero_divisor("mate", mid, "hardening slope = -E", nerr);
                break;
            }
            rm(12) = e * h / (h + e);
            break;
        }
        case 15:   // Ramberg-Osgood (single precision)
            more = rdmat2(rm, nin);
            break;
        case 20:   // bilinear (single precision)
            more = rdmt20(rm, nin, mid, lout, nerr);
            break;
        case 21:
        case 30:   // non-symmetric (single precision)
            more = rdmtrl(rm, nin, mid, lout, law, nerr);
            break;
        default:
            if (kode >= 0) {
                // A code that no law knows: the deck copy holds one continuation line
                // for it; consume it so that the next material is read from its own line.
                ++nerr;
                write_fmt(lout, "(' ** error mate id=',i10,' unknown material type=',i10)", mid, kode);
                std::string skipped;
                more = read_fmt(nin, "(a)", skipped);
            }
            break;
        }
        if (!more) {
            mtype(i) = kode == 14 ? 11 : kode;
            return;
        }

        // 3. The E field makes a material linear elastic (codes 10 to 14 excepted).
        if ((kode < 10 || kode > 14) && !is_blank(efield)) {
            double e = 0.0;
            parse_text_refs(nin, efield, "(e10.0)", {detail::make_ref(e)}, ecol1);
            if (kode < 0 || e > 0.0) {
                rm(1) = e;
                kode = -1;
                chkgnu(rm, nmatw, mid, kode, lout, nerr);
            } else {
                write_list(lout, " ** error Young modulus must not be 0 value");
            }
        }

        // Values the law of the material divides by (not for a linear elastic one).
        if (kode != -1) chkdiv(rm, kode, mid, nerr);

        // 4. The code; 14 is stored as 11.
        mtype(i) = kode == 14 ? 11 : kode;
    }
}

}  // namespace vyx
