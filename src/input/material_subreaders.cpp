// material_subreaders.cpp: rdmt10, rdmt20, rdmtrl, rdctns, rdconc, rdmat2: the
// continuation lines of the material types with a reader of their own. All but rdmt10
// read their values into single-precision reals and compute in single precision; the
// record keeps the widened values.
#include <algorithm>

#include "io/record_io.hpp"
#include "input/material_cards.hpp"
#include "input/property_rules.hpp"

namespace vyx {

namespace {

// The tension line of the concrete laws, read as (8e10.0): ultimate compression strain eu,
// tension strains et0 and et1, ultimate tension strain eut; et1 = 0.0005 and eut = 0.1
// where not positive.
struct TensionLine {
    float eu = 0.0f, et0 = 0.0f, et1 = 0.0f, eut = 0.0f;
};

// read_tension_line: false at the end of input.
bool read_tension_line(int32_t nin, TensionLine& tl)
{
    float q[4] {};
    if (!read_values(nin, "(8e10.0)", q, 4)) return false;
    tl = {q[0], q[1], q[2], q[3]};
    if (tl.et1 <= 0.0f) tl.et1 = 0.0005f;
    if (tl.eut <= 0.0f) tl.eut = 0.1f;
    return true;
}

// concrete_tail: the slots every concrete law fills last (slot 10, the peak strain, set
// before): 14 and 15 zero, 16 = r16, 6 = eu, 8 = et0 (0.0001 times slot 10 where et0 is
// not positive), 9 = et1, 7 = eut; then the check of the tension strains.
void concrete_tail(VecR rm, double r16, float eu, const TensionLine& tl, int32_t lout, int32_t& nerr)
{
    rm(14) = 0.0;
    rm(15) = 0.0;
    rm(16) = r16;
    rm(6) = eu;
    rm(8) = tl.et0 > 0.0f ? static_cast<double>(tl.et0) : 0.0001 * rm(10);
    rm(9) = tl.et1;
    rm(7) = tl.eut;
    tension_check(tl.et0, tl.et1, lout, nerr);
}

}  // namespace

bool rdmt10(VecR rm, int32_t nin, int32_t mid, int32_t lout, int32_t& nerr)
{
    (void)lout;
    double v[7] {};
    int32_t unused = 0;
    if (!read_fmt(nin, "(7e10.0,i10)", v[0], v[1], v[2], v[3], v[4], v[5], v[6], unused))
        return false;
    const double s1 = v[0], s2 = v[2], s3 = v[4], p7 = v[6];
    double e1 = v[1], e2 = v[3], e3 = v[5];
    const double f101 = static_cast<double>(1.01f);
    if (e1 > e2) e2 = f101 * e1;
    if (e2 > e3) e3 = f101 * e2;
    rm(10) = e1; rm(11) = s1; rm(12) = e2; rm(13) = s2; rm(14) = e3; rm(15) = s3;
    // Slot 2: the shear modulus s1 / e1; the tangent of the law divides by the strains
    // and by the strain differences of the curve.
    if (e1 == 0.0)
        zero_divisor("mate", mid, "strain 1 (0)", nerr);
    else
        rm(2) = s1 / e1;
    if (e2 == e1) zero_divisor("mate", mid, "strain 2 = strain 1", nerr);
    if (e3 == e2) zero_divisor("mate", mid, "strain 3 = strain 2", nerr);
    rm(5) = p7;
    rm(6) = e3;
    rm(7) = e3;
    rm(9) = 0.0;
    return true;
}

bool rdmt20(VecR rm, int32_t nin, int32_t mid, int32_t lout, int32_t& nerr)
{
    float v[4] {};
    if (!read_values(nin, "(8e10.0)", v, 4)) return false;
    const float s1 = v[0], e1 = v[1], e2 = v[3];
    float s2 = v[2];
    if (s1 >= s2) s2 = 1.001f * s1;
    rm(10) = e1; rm(11) = s1; rm(12) = e2; rm(13) = s2;
    if (strain_check(e1, mid, lout, nerr)) rm(1) = s1 / e1;
    return true;
}

bool rdmtrl(VecR rm, int32_t nin, int32_t mid, int32_t lout, bool law, int32_t& nerr)
{
    (void)lout;
    float v[7] {};
    if (!read_values(nin, "(8e10.0)", v, 7)) return false;
    const float sp = v[0], ep = v[1], sn = v[2], en = v[3], kp = v[4], kn = v[5];
    float eu = v[6];
    if (eu <= 0.0f) eu = 0.1f;
    rm(10) = ep; rm(11) = sp; rm(12) = -en; rm(13) = -sn;
    rm(14) = std::max(0.0f, kp);
    rm(15) = std::max(0.0f, kn);
    rm(6) = eu; rm(7) = eu; rm(9) = 0.0;
    if (ep + en == 0.0f) {
        if (law) zero_divisor("mate", mid, "strains of the tension and compression points (sum 0)", nerr);
    } else {
        rm(1) = (sp + sn) / (ep + en);
    }
    return true;
}

bool rdctns(VecR rm, int32_t nin, int32_t mid, int32_t lout, bool law, int32_t& nerr)
{
    float p[3] {};
    TensionLine tl;
    if (!read_values(nin, "(3e10.0)", p, 3)) return false;
    if (!read_tension_line(nin, tl)) return false;
    const float fc = p[0], ec = p[1], ed = p[2];
    rm(10) = ec;
    rm(11) = fc;
    // Slot 12, the initial modulus 2 fc / ec.
    if (ec == 0.0f) {
        if (law) zero_divisor("mate", mid, "strain at peak (0)", nerr);
    } else {
        rm(12) = 2.0f * fc / ec;
    }
    rm(13) = ed;
    concrete_tail(rm, 0.8, tl.eu, tl, lout, nerr);
    return true;
}

bool rdconc(VecR rm, int32_t nin, int32_t mid, int32_t lout, bool law, int32_t& nerr)
{
    float p[8] {};
    int32_t n = 0;
    if (!read_fmt(nin, "(8e10.0,i10)", p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], n))
        return false;
    TensionLine tl;
    if (!read_tension_line(nin, tl)) return false;
    const float e0 = p[0], fc = p[1], fyh = p[2], ah = p[3], s = p[4], d = p[5];
    float alpha = p[6], beta = p[7];
    float eu = tl.eu;
    if (alpha <= 0.0f) alpha = 0.2f;
    if (beta <= 0.0f) beta = 0.4f;
    // Hoop ratio, confined strength and strain, descending slope (single precision);
    // each divisor is checked first.
    float ecc = 0.0f, fcc = 0.0f, edes = 0.0f;
    bool ok = true;
    if (s * d == 0.0f) {
        if (law) zero_divisor("mate", mid, "hoop spacing or core size (0)", nerr);
        ok = false;
    }
    if (fc == 0.0f) {
        if (law) zero_divisor("mate", mid, "strength (0)", nerr);
        ok = false;
    }
    if (ok) {
        const float rho = std::min(0.018f, 4.0f * ah / (s * d));
        if (rho * fyh == 0.0f) {
            if (law) zero_divisor("mate", mid, "hoop area or hoop strength (0)", nerr);
            ok = false;
        } else {
            fcc = fc + 3.8f * alpha * rho * fyh;
            ecc = 0.002f + 0.033f * beta * rho * fyh / fc;
            edes = 11.2f * (fc * fc) / (rho * fyh);
            if (eu <= 0.0f) eu = n <= 1 ? ecc : ecc + 0.2f * fcc / edes;
        }
    }
    rm(1) = e0;
    rm(10) = ecc;
    rm(11) = fcc;
    rm(12) = e0;
    rm(13) = edes;
    concrete_tail(rm, 0.2, eu, tl, lout, nerr);
    return true;
}

bool rdmat2(VecR rm, int32_t nin)
{
    float v[3] {};
    if (!read_values(nin, "(8e10.0)", v, 3)) return false;
    const float gmax = v[0];
    rm(10) = gmax;
    rm(11) = static_cast<float>(rm(2)) * gmax;   // tau-max from G as typed
    rm(12) = v[1];
    rm(13) = v[2];
    return true;
}

}  // namespace vyx
