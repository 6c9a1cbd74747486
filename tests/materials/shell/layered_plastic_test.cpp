// s3mns, s3vec, s3tang, s12mns, s12tang, s13mns, s13tang, matmlt, vecpt: the plastic layer
// materials of the layered shell against the worked example, the yield conditions after
// the return, closed forms, and their tangents against finite differences of the updates.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "common/commons.hpp"
#include "materials/shell/layer_plastic_util.hpp"
#include "materials/shell/layered_materials.hpp"
#include "support/listing_capture.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

using Mat5 = std::array<double, 25>;   // 5 x 5 by columns, components 1, 2, 4, 5, 6
using Vec5 = std::array<double, 5>;
constexpr int32_t comp5[5] = {1, 2, 4, 5, 6};
constexpr double kappa = 5.0 / 6.0;

// Material records.
std::vector<double> mises(double e, double g, double beta, double y0, double et)
{
    std::vector<double> r(23, 0.0);
    r[0] = e; r[1] = g; r[4] = beta; r[10] = y0; r[11] = et;
    return r;
}
std::vector<double> dp(double e, double g, double k, double alpha, double a2)
{
    std::vector<double> r(23, 0.0);
    r[0] = e; r[1] = g; r[10] = k; r[11] = alpha; r[12] = a2;
    return r;
}

// The block storage of one layer point as hlshll holds it; slot 1 unless stated.
struct Point {
    SlotSet<6> sig, st, deps, hist;   // hist: axx, ayy, epbar, axy, ayz, azx
    Slot16 plflg, rplas, relas, bkzz;
    double kap = kappa;   // shear correction factor of the property
    double delas[36] = {};
    double dmat[36 * 16] = {};
    SlotSet<9> rh, q, wk;
    Point()
    {
        for (int32_t s = 1; s <= 16; ++s)
            for (int32_t k : {1, 5, 9}) {
                rh(k)(s) = 1.0;
                q(k)(s) = 1.0;
            }
    }
    void set_deps(const Vec5& d, int32_t s = 1)
    {
        for (int32_t k = 0; k < 5; ++k) deps(comp5[k])(s) = d[k];
    }
    double d6(int32_t i, int32_t j, int32_t s = 1) const { return dmat[36 * (s - 1) + 6 * (j - 1) + i - 1]; }
};

enum class Law { mises, cone, rounded };

void update(Law law, std::vector<double>& m, Point& p, int32_t first = 1, int32_t last = 1,
            int32_t iphase = 2)
{
    double rp[24] = {p.kap};
    VecR cm(m.data(), 23), pr(rp, 24);
    if (law == Law::mises)
        s3mns(cm, pr, first, last, iphase, p.plflg, p.rplas, p.relas, p.delas, p.st, p.sig, p.hist,
              p.bkzz, p.deps, p.rh, p.q, p.wk);
    else if (law == Law::cone)
        s12mns(cm, pr, first, last, p.plflg, p.rplas, p.delas, p.st, p.sig, p.hist(3), p.deps);
    else
        s13mns(cm, pr, first, last, p.plflg, p.rplas, p.delas, p.st, p.sig, p.hist(3), p.deps);
}

void tangent(Law law, std::vector<double>& m, Point& p, int32_t kpltan, int32_t first = 1,
             int32_t last = 1)
{
    VecR cm(m.data(), 23);
    if (law == Law::mises)
        s3tang(cm, first, last, kpltan, p.dmat, p.delas, p.sig, p.hist, p.q, p.plflg, p.rplas,
               p.relas, p.wk);
    else if (law == Law::cone)
        s12tang(cm, first, last, kpltan, p.dmat, p.delas, p.sig, p.plflg, p.rplas);
    else
        s13tang(cm, first, last, kpltan, p.dmat, p.delas, p.sig, p.plflg, p.rplas);
}

// The 6 x 6 of slot s condensed to zero through-thickness stress (Schur complement on 3).
Mat5 condensed(const Point& p, int32_t s = 1)
{
    Mat5 c {};
    for (int32_t a = 0; a < 5; ++a)
        for (int32_t b = 0; b < 5; ++b)
            c[5 * b + a] = p.d6(comp5[a], comp5[b], s) -
                           p.d6(comp5[a], 3, s) * p.d6(3, comp5[b], s) / p.d6(3, 3, s);
    return c;
}

// In-plane stresses after one update of a copy of the start state with the increment d.
Vec5 stress_after(Law law, std::vector<double> m, const Point& start, const Vec5& d)
{
    Point p = start;
    p.set_deps(d);
    update(law, m, p);
    Vec5 r;
    for (int32_t k = 0; k < 5; ++k) r[k] = p.sig(comp5[k])(1);
    return r;
}

// Largest |a - b| of two 5 x 5 matrices relative to the largest |b|.
double rel_diff(const Mat5& a, const Mat5& b)
{
    double d = 0.0, m = 0.0;
    for (int32_t k = 0; k < 25; ++k) {
        d = std::fmax(d, std::fabs(a[k] - b[k]));
        m = std::fmax(m, std::fabs(b[k]));
    }
    return d / m;
}

// Central differences of the update around the increment d0: column j of the condensed
// tangent from the increments d0 +- h e_j.
Mat5 central_fd(Law law, const std::vector<double>& m, const Point& start, const Vec5& d0, double h)
{
    Mat5 c {};
    for (int32_t j = 0; j < 5; ++j) {
        Vec5 up = d0, dn = d0;
        up[j] += h;
        dn[j] -= h;
        const Vec5 su = stress_after(law, m, start, up), sd = stress_after(law, m, start, dn);
        for (int32_t i = 0; i < 5; ++i) c[5 * j + i] = (su[i] - sd[i]) / (2.0 * h);
    }
    return c;
}

// Yield functions at a stress (zz = 0) and back stress.
double mises_q(const Point& p, int32_t s = 1)
{
    const double x1 = p.sig(1)(s) - p.hist(1)(s), x2 = p.sig(2)(s) - p.hist(2)(s),
                 x3 = p.hist(1)(s) + p.hist(2)(s);
    const double m = (x1 + x2 + x3) / 3.0;
    const double d1 = x1 - m, d2 = x2 - m, d3 = x3 - m;
    const double t4 = p.sig(4)(s) - p.hist(4)(s), t5 = p.sig(5)(s) - p.hist(5)(s),
                 t6 = p.sig(6)(s) - p.hist(6)(s);
    return std::sqrt(1.5 * (d1 * d1 + d2 * d2 + d3 * d3) + 3.0 * (t4 * t4 + t5 * t5 + t6 * t6));
}
double dp_f(const Point& p, double k, double alpha, double a2, int32_t s = 1)
{
    const double s1 = p.sig(1)(s), s2 = p.sig(2)(s);
    const double j = 0.5 * ((s1 - s2) * (s1 - s2) + s2 * s2 + s1 * s1) +
                     3.0 * (p.sig(4)(s) * p.sig(4)(s) + p.sig(5)(s) * p.sig(5)(s) +
                            p.sig(6)(s) * p.sig(6)(s));
    return std::sqrt(j + a2) - k + alpha * (s1 + s2);
}

// ------------------------------------------------------------------------ small kernels ---

TEST(matmlt, AgainstThePlainProduct)
{
    // n = 3 with distinct values; the identity leaves A; n = 1 multiplies two numbers.
    double a[9] = {1.5, -2.0, 0.3, 4.0, 0.7, -1.1, 2.2, 3.3, -0.4};
    double b[9] = {0.9, 1.7, -2.6, -0.8, 2.4, 1.3, 3.1, -0.2, 0.6};
    double want[9];
    for (int32_t j = 0; j < 3; ++j)
        for (int32_t i = 0; i < 3; ++i) {
            want[3 * j + i] = 0.0;
            for (int32_t k = 0; k < 3; ++k) want[3 * j + i] += a[3 * k + i] * b[3 * j + k];
        }
    double w[3];
    matmlt(MatR(a, 3, 3), MatR(b, 3, 3), 3, VecR(w, 3));
    for (int32_t k = 0; k < 9; ++k) EXPECT_NEAR(a[k], want[k], 1e-14);
    for (int32_t j = 0; j < 3; ++j) EXPECT_EQ(w[j], a[3 * j + 2]);   // the last row
    double id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, keep[9];
    for (int32_t k = 0; k < 9; ++k) keep[k] = a[k];
    matmlt(MatR(a, 3, 3), MatR(id, 3, 3), 3, VecR(w, 3));
    for (int32_t k = 0; k < 9; ++k) EXPECT_EQ(a[k], keep[k]);
    double x = 1.25, y = -3.0, w1 = 0.0;
    matmlt(MatR(&x, 1, 1), MatR(&y, 1, 1), 1, VecR(&w1, 1));
    EXPECT_EQ(x, -3.75);
    matmlt(MatR(&x, 1, 1), MatR(&y, 1, 1), 0, VecR(&w1, 1));
    EXPECT_EQ(x, -3.75);
}

TEST(vecpt, FourCrossProductsInPlace)
{
    SlotSet<12> a, b;
    Slot16 w1, w2;
    for (int32_t k = 1; k <= 12; ++k)
        for (int32_t s = 1; s <= 16; ++s) {
            a(k)(s) = 0.1 * k + s;
            b(k)(s) = 1.0 - 0.05 * k * s;
        }
    b(4)(3) = 2.0 * a(4)(3); b(5)(3) = 2.0 * a(5)(3); b(6)(3) = 2.0 * a(6)(3);   // parallel
    const SlotSet<12> a0 = a;
    w1(1) = 7.0;
    vecpt(2, 3, a, b, w1, w2);
    for (int32_t s = 1; s <= 16; ++s)
        for (int32_t g = 0; g < 4; ++g) {
            const int32_t x = 3 * g + 1;
            const double ax = a0(x)(s), ay = a0(x + 1)(s), az = a0(x + 2)(s);
            const double bx = b(x)(s), by = b(x + 1)(s), bz = b(x + 2)(s);
            const bool in = s == 2 || s == 3;
            EXPECT_NEAR(a(x)(s), in ? by * az - bz * ay : ax, 1e-13);
            EXPECT_NEAR(a(x + 1)(s), in ? bz * ax - bx * az : ay, 1e-13);
            EXPECT_NEAR(a(x + 2)(s), in ? bx * ay - by * ax : az, 1e-13);
        }
    for (int32_t k = 4; k <= 6; ++k) EXPECT_NEAR(a(k)(3), 0.0, 1e-13);
    EXPECT_EQ(w1(2), a(10)(2));
    EXPECT_EQ(w2(3), a(11)(3));
    EXPECT_EQ(w1(1), 7.0);
}

// A rotation about the axis (1, 2, 2)/3 by the angle th, column by column into r.
void rotation(double th, SlotSet<9>& r, int32_t s = 1)
{
    const double n[3] = {1.0 / 3, 2.0 / 3, 2.0 / 3}, c = std::cos(th), sn = std::sin(th);
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j) {
            double v = (1 - c) * n[i] * n[j] + (i == j ? c : 0.0);
            const int32_t k = 3 - i - j;
            if (i != j) v += (((j - i + 3) % 3 == 1) ? -1.0 : 1.0) * sn * n[k];
            r(3 * j + i + 1)(s) = v;
        }
}

TEST(s3vec, TurnsTheDeviatoricBackStress)
{
    SlotSet<9> r, w;
    rotation(0.7, r);
    Slot16 axx, ayy, axy, ayz, azx;
    axx(1) = 3.0; ayy(1) = -1.0; axy(1) = 0.5; ayz(1) = -0.8; azx(1) = 1.2;
    const double t[3][3] = {{3.0, 0.5, 1.2}, {0.5, -1.0, -0.8}, {1.2, -0.8, -2.0}};
    double want[3][3] = {};
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j)
            for (int32_t k = 0; k < 3; ++k)
                for (int32_t l = 0; l < 3; ++l)
                    want[i][j] += r(3 * k + i + 1)(1) * t[k][l] * r(3 * l + j + 1)(1);
    s3vec(1, 1, axx, ayy, axy, ayz, azx, r, w);
    EXPECT_NEAR(axx(1), want[0][0], 1e-14);
    EXPECT_NEAR(ayy(1), want[1][1], 1e-14);
    EXPECT_NEAR(axy(1), want[0][1], 1e-14);
    EXPECT_NEAR(ayz(1), want[1][2], 1e-14);
    EXPECT_NEAR(azx(1), want[0][2], 1e-14);
    EXPECT_NEAR(-(axx(1) + ayy(1)), want[2][2], 1e-14);   // still deviatoric
    s3vec(2, 1, axx, ayy, axy, ayz, azx, r, w);             // empty run
    EXPECT_NEAR(axx(1), want[0][0], 1e-14);
}

// ------------------------------------------------------------------------- material 13 ---

// One slot, E = 30000, G = 12500, dpk = 20, alpha = 0.2, a = 0.5, Kappa = 5/6, zero start,
// shear increments (1e-4, 2e-4, -1e-4).
TEST(s13mns, WorkedExampleElasticAndYielding)
{
    std::vector<double> m = dp(30000.0, 12500.0, 20.0, 0.2, 0.25);
    {
        Point p;
        p.set_deps({1e-5, 2e-5, 1e-4, 2e-4, -1e-4});
        update(Law::rounded, m, p);
        EXPECT_NEAR(p.sig(1)(1), 0.4375000056, 5e-11);
        EXPECT_NEAR(p.sig(2)(1), 0.6875000056, 5e-11);
        EXPECT_EQ(p.sig(3)(1), 0.0);
        EXPECT_NEAR(p.sig(4)(1), 1.25, 5e-11);
        EXPECT_NEAR(p.sig(5)(1), 2.083333333, 5e-10);
        EXPECT_NEAR(p.sig(6)(1), -1.041666667, 5e-10);
        EXPECT_NEAR(p.deps(3)(1), -7.5e-6, 5e-16);
        EXPECT_EQ(p.plflg(1), 0.0);
        EXPECT_EQ(p.hist(3)(1), 0.0);
    }
    Point p;
    p.set_deps({1e-3, -2e-4, 1e-4, 2e-4, -1e-4});
    update(Law::rounded, m, p);
    EXPECT_NEAR(p.sig(1)(1), 16.61159496, 5e-9);
    EXPECT_NEAR(p.sig(2)(1), 0.4352928648, 5e-11);
    EXPECT_NEAR(p.sig(4)(1), 0.6740125871, 5e-11);
    EXPECT_NEAR(p.sig(5)(1), 1.123354312, 5e-10);
    EXPECT_NEAR(p.sig(6)(1), -0.5616771559, 5e-11);
    EXPECT_NEAR(p.deps(3)(1), -2.322911525e-4, 5e-14);
    EXPECT_NEAR(p.rplas(1), 3.779518456e-4, 5e-14);
    EXPECT_NEAR(p.hist(3)(1), 3.779518456e-4, 5e-14);
    EXPECT_EQ(p.plflg(1), 1.0);
    EXPECT_NEAR(dp_f(p, 20.0, 0.2, 0.25), 0.0, 1e-7);
    for (int32_t k = 1; k <= 6; ++k) EXPECT_EQ(p.st(k)(1), p.sig(k)(1));
}

// ----------------------------------------------------------------- material 12 and 11 ---

// Material 12 with alpha = 0 is von Mises perfect plasticity of yield stress dpk: a
// uniaxial strain path in x ends on q = dpk; with alpha the cone q + alpha I1 = dpk holds.
// An elastic step follows the plane-stress law E/(1 - nu^2).
TEST(s12mns, ReturnLandsOnTheConeAndElasticStepIsPlaneStress)
{
    for (const double alpha : {0.0, 0.15}) {
        SCOPED_TRACE(alpha);
        std::vector<double> m = dp(30000.0, 12500.0, 20.0, alpha, 0.0);
        Point p;
        p.set_deps({2e-3, -3e-4, 2e-4, 1e-4, -5e-5});
        update(Law::cone, m, p);
        EXPECT_EQ(p.plflg(1), 1.0);
        EXPECT_GT(p.rplas(1), 0.0);
        EXPECT_NEAR(dp_f(p, 20.0, alpha, 0.0), 0.0, 1e-6 * 20.0);
        EXPECT_EQ(p.hist(3)(1), p.rplas(1));
    }
    std::vector<double> m = dp(30000.0, 12500.0, 20.0, 0.1, 0.0);   // nu = 0.2
    Point p;
    p.set_deps({1e-5, 2e-5, 1e-4, 2e-4, -1e-4});
    update(Law::cone, m, p);
    EXPECT_EQ(p.plflg(1), 0.0);
    EXPECT_NEAR(p.sig(1)(1), 31250.0 * (1e-5 + 0.2 * 2e-5), 1e-7);
    EXPECT_NEAR(p.sig(2)(1), 31250.0 * (2e-5 + 0.2 * 1e-5), 1e-7);
    EXPECT_NEAR(p.sig(5)(1), kappa * 12500.0 * 2e-4, 1e-12);
    EXPECT_NEAR(p.deps(3)(1), -0.25 * 3e-5, 1e-15);   // -nu/(1-nu) (e1 + e2)
}

// Material 11, isotropic and kinematic hardening: after the return the relative stress
// has q = sigy0 + beta H epbar with H = E Et / (E - Et); the back stress moved by
// (1 - beta) H dep along the relative stress. Fraction: a step from zero beyond first
// yield has rplas = 1 - (first yield) / (whole step) along a straight stress path.
TEST(s3mns, ConsistencyAfterTheReturnAndPlasticFraction)
{
    const double e = 200000.0, g = 76923.07692307692, y0 = 250.0, et = 20000.0;
    const double h = e * et / (e - et);
    for (const double beta : {1.0, 0.4, 0.0}) {
        SCOPED_TRACE(beta);
        std::vector<double> m = mises(e, g, beta, y0, et);
        Point p;
        p.set_deps({3e-3, -1e-3, 1e-3, 4e-4, -2e-4});
        update(Law::mises, m, p);
        ASSERT_EQ(p.plflg(1), 1.0);
        const double ep = p.hist(3)(1);
        EXPECT_GT(ep, 0.0);
        EXPECT_NEAR(mises_q(p), y0 + beta * h * ep, 1e-6 * y0);
        // The back stress is (1 - beta) H ep times the unit flow direction: its q is
        // (1 - beta) H ep (deviatoric, starting from zero).
        Point a = p;
        for (int32_t k = 1; k <= 6; ++k) a.sig(k)(1) = 0.0;
        EXPECT_NEAR(mises_q(a), (1.0 - beta) * h * ep, 1e-6 * y0);
        EXPECT_EQ(p.sig(3)(1), 0.0);
        EXPECT_NEAR(p.relas(1), 1.0 - p.rplas(1), 1e-15);
    }
    // Plastic fraction along a radial path (in-plane shear, which leaves the thickness
    // strain alone): the trial q = sqrt(3) G gamma, first yield at y0 / q of the step.
    std::vector<double> m = mises(e, g, 1.0, y0, et);
    Point p;
    p.set_deps({0.0, 0.0, 2e-3, 0.0, 0.0});
    update(Law::mises, m, p);
    ASSERT_EQ(p.plflg(1), 1.0);
    EXPECT_NEAR(p.rplas(1), 1.0 - y0 / (std::sqrt(3.0) * g * 2e-3), 1e-12);
}

// In a run of three slots only the middle one yields: the others end as in an elastic run
// and keep their epbar; the internal-force phase leaves rplas and relas alone.
TEST(s3mns, ElasticSlotsBesideAYieldingOneAndTheForcePhase)
{
    std::vector<double> m = mises(200000.0, 76923.07692307692, 0.5, 250.0, 20000.0);
    Point p;
    for (int32_t s = 1; s <= 3; ++s) {
        p.deps(1)(s) = s == 2 ? 3e-3 : 2e-4;
        p.deps(2)(s) = 1e-4;
        p.hist(3)(s) = 0.01 * s;
        p.rplas(s) = 9.0;
        p.relas(s) = 9.0;
    }
    Point lone = p;
    update(Law::mises, m, p, 1, 3, 3);
    update(Law::mises, m, lone, 1, 1, 3);
    for (int32_t k = 1; k <= 6; ++k) EXPECT_EQ(p.sig(k)(1), lone.sig(k)(1));
    EXPECT_EQ(p.plflg(1), 0.0);
    EXPECT_EQ(p.plflg(2), 1.0);
    EXPECT_EQ(p.hist(3)(1), 0.01);
    EXPECT_EQ(p.hist(3)(3), 0.03);
    EXPECT_GT(p.hist(3)(2), 0.02);
    for (int32_t s = 1; s <= 3; ++s) {
        EXPECT_EQ(p.rplas(s), 9.0);
        EXPECT_EQ(p.relas(s), 9.0);
    }
}

// The back stress enters in global axes, is turned by the half rotation into the point
// axes and back again after the step: an elastic step turns it by the whole rotation R R.
TEST(s3mns, BackStressTurnsByTheWholeRotationOfTheStep)
{
    std::vector<double> m = mises(200000.0, 76923.07692307692, 0.0, 250.0, 20000.0);
    Point p;
    rotation(0.3, p.rh);
    rotation(-1.1, p.q);   // point axes, any orthonormal frame
    const double a0[6] = {20.0, -5.0, 0.0, 7.0, -3.0, 4.0};
    for (int32_t k : {1, 2, 4, 5, 6}) p.hist(k)(1) = a0[k - 1];
    p.set_deps({1e-5, 0.0, 0.0, 0.0, 0.0});
    SlotSet<9> rr;
    rotation(0.6, rr);
    Slot16 axx, ayy, axy, ayz, azx;
    axx(1) = a0[0]; ayy(1) = a0[1]; axy(1) = a0[3]; ayz(1) = a0[4]; azx(1) = a0[5];
    SlotSet<9> w;
    s3vec(1, 1, axx, ayy, axy, ayz, azx, rr, w);
    update(Law::mises, m, p);
    ASSERT_EQ(p.plflg(1), 0.0);
    EXPECT_NEAR(p.hist(1)(1), axx(1), 1e-12);
    EXPECT_NEAR(p.hist(2)(1), ayy(1), 1e-12);
    EXPECT_NEAR(p.hist(4)(1), axy(1), 1e-12);
    EXPECT_NEAR(p.hist(5)(1), ayz(1), 1e-12);
    EXPECT_NEAR(p.hist(6)(1), azx(1), 1e-12);
}

// Worked on E = 2.5 G (nu = 0.25): the elastic matrix of every law, for an empty run too.
TEST(s3mns, ElasticMatrixOfEveryLawAlsoForAnEmptyRun)
{
    const double g = 80.0, e = 2.5 * g;   // lambda = G, D11 = 3G
    struct Case { Law law; std::vector<double> m; };
    for (Case c : {Case{Law::mises, mises(e, g, 1.0, 1.0, 1.0)}, Case{Law::cone, dp(e, g, 1.0, 0.1, 0.0)},
                   Case{Law::rounded, dp(e, g, 1.0, 0.1, 0.01)}}) {
        Point p;
        update(c.law, c.m, p, 1, 0);
        const double want[6] = {3 * g, g, g, g, kappa * g, kappa * g};
        for (int32_t j = 1; j <= 6; ++j)
            for (int32_t i = 1; i <= 6; ++i) {
                double v = 0.0;
                if (i <= 3 && j <= 3) v = i == j ? want[0] : g;
                if (i == j && i >= 4) v = want[i - 1];
                EXPECT_NEAR(p.delas[6 * (j - 1) + i - 1], v, 1e-12) << i << "," << j;
            }
        EXPECT_EQ(p.st(1)(1), 0.0);   // no slot touched
    }
}

// Points where the return formulas would divide by zero: a zero-yield virgin point of
// material 11, a purely hydrostatic yielding trial of materials 12 and 13 (negative dpk at
// a zero stress). The updates return to the apex with finite values; the tangents at a zero
// relative stress take the elastic matrix.
TEST(s3mns, ApexAndZeroDenominatorCasesStayFinite)
{
    struct Case { const char* name; Law law; std::vector<double> m; };
    const Case cases[] = {
        {"11 zero yield", Law::mises, mises(200.0, 80.0, 1.0, 0.0, 0.0)},
        {"12 apex", Law::cone, dp(200.0, 80.0, -1.0, 0.2, 0.0)},
        {"13 apex", Law::rounded, dp(200.0, 80.0, -1.0, 0.2, 0.0)},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        test::ListingCapture lst;   // the search may not end (see the warnings below)
        Point p;
        update(c.law, c.m, p);
        EXPECT_EQ(p.plflg(1), 1.0);
        for (int32_t k = 1; k <= 6; ++k) EXPECT_TRUE(std::isfinite(p.sig(k)(1))) << k;
        EXPECT_TRUE(std::isfinite(p.deps(3)(1)));
        EXPECT_TRUE(std::isfinite(p.rplas(1)));
        // Tangent at a zero stress (relative stress zero, J = 0, q2 = 0): elastic.
        Point t;
        t.plflg(1) = 1.0;
        t.rplas(1) = c.law == Law::mises ? 1.0 : 0.01;
        t.relas(1) = 0.0;
        for (int32_t k = 0; k < 36; ++k) t.delas[k] = p.delas[k];
        tangent(c.law, c.m, t, 1);
        for (int32_t k = 0; k < 36; ++k) EXPECT_EQ(t.dmat[k], p.delas[k]) << k;
    }
}

// ------------------------------------------------------- zero through-thickness stress ---

// Von Mises perfect plasticity of yield stress k in plane stress, worked independently:
// the trial of the start stress s0 and the strain increment (d1, d2, x, g4, g5, g6) (exact
// thirds, shears G g), returned radially onto q = k; x sought by bisection so that the
// through-thickness stress after the return vanishes. Gives the stress (zz = 0).
std::array<double, 6> mises_plane_stress(double e, double g, double k, const double s0[6],
                                         const double d[6])
{
    const double lam = g * (e - 2.0 * g) / (3.0 * g - e);
    auto stress = [&](double x, std::array<double, 6>& out) {
        const double ev = d[0] + d[1] + x;
        double t[6] = {s0[0] + lam * ev + 2.0 * g * d[0], s0[1] + lam * ev + 2.0 * g * d[1],
                       s0[2] + lam * ev + 2.0 * g * x, s0[3] + g * d[3], s0[4] + g * d[4],
                       s0[5] + g * d[5]};
        const double p = (t[0] + t[1] + t[2]) / 3.0;
        const double q = std::sqrt(1.5 * ((t[0] - p) * (t[0] - p) + (t[1] - p) * (t[1] - p) +
                                          (t[2] - p) * (t[2] - p)) +
                                   3.0 * (t[3] * t[3] + t[4] * t[4] + t[5] * t[5]));
        const double r = q > k ? k / q : 1.0;
        for (int32_t i = 0; i < 3; ++i) out[i] = p + r * (t[i] - p);
        for (int32_t i = 3; i < 6; ++i) out[i] = r * t[i];
        return out[2];
    };
    std::array<double, 6> out {};
    double lo = -1.0, hi = 1.0;   // the zz stress after the return rises with x
    for (int32_t it = 0; it < 200; ++it) {
        const double mid = 0.5 * (lo + hi);
        (stress(mid, out) > 0.0 ? hi : lo) = mid;
    }
    stress(0.5 * (lo + hi), out);
    out[2] = 0.0;
    return out;
}

// States outside the yield surface with a zero (or almost zero) increment, as a check-point
// state past yield meets the first step: the through-thickness strain of the elastic
// estimate and of the second start value coincide (or nearly). Every law, reduced to von
// Mises perfect plasticity of yield stress 20 (material 11 with Et = 0, materials 12 and 13
// with alpha = 0 and no rounding), ends on the plane-stress point worked independently,
// with zero through-thickness stress; from (32, 0, 0) that is not the radial return at a
// zero thickness strain, (24, 4, 4), with its zz stress dropped.
TEST(s3mns, ZeroIncrementFromOutsideEndsOnTheYieldSurface)
{
    const double e = 30000.0, g = 12500.0, k = 20.0;
    struct Start { double s[6]; double d[6]; };
    const Start starts[] = {
        {{32.0, 0.0, 0.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0}},
        {{26.0, -9.0, 0.0, 6.0, 2.0, -1.0}, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0}},
        {{-30.0, -12.0, 0.0, 4.0, 0.0, 0.0}, {1e-7, -2e-7, 0.0, 1e-7, 0.0, 0.0}},
    };
    struct Law3 { const char* name; Law law; std::vector<double> m; };
    const Law3 laws[] = {{"11", Law::mises, mises(e, g, 1.0, k, 0.0)},
                         {"12", Law::cone, dp(e, g, k, 0.0, 0.0)},
                         {"13", Law::rounded, dp(e, g, k, 0.0, 0.0)}};
    for (const Start& st : starts) {
        const std::array<double, 6> want = mises_plane_stress(e, g, k, st.s, st.d);
        for (Law3 l : laws) {
            SCOPED_TRACE(testing::Message() << l.name << " from " << st.s[0] << ", " << st.s[1]);
            test::ListingCapture lst;
            Point p;
            p.kap = 1.0;
            for (int32_t c = 1; c <= 6; ++c) p.sig(c)(1) = st.s[c - 1];
            p.set_deps({st.d[0], st.d[1], st.d[3], st.d[4], st.d[5]});
            testing::internal::CaptureStdout();
            update(l.law, l.m, p);
            EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
            EXPECT_TRUE(lst.lines().empty());
            EXPECT_EQ(p.plflg(1), 1.0);
            EXPECT_EQ(p.sig(3)(1), 0.0);
            for (int32_t c : {1, 2, 4, 5, 6}) EXPECT_NEAR(p.sig(c)(1), want[c - 1], 1e-6 * k) << c;
            EXPECT_NEAR(l.law == Law::mises ? mises_q(p) - k : dp_f(p, k, 0.0, 0.0), 0.0, 1e-6 * k);
        }
    }
}

// Material 11 with mixed hardening from a state outside the surface, zero increment: the
// relative stress ends on q = sigy0 + beta H epbar, the back stress moves by (1 - beta) H
// dep along it, and the through-thickness stress is zero.
TEST(s3mns, MixedHardeningFromOutsideEndsOnTheHardenedSurface)
{
    const double e = 200000.0, g = 76923.07692307692, y0 = 250.0, et = 20000.0, beta = 0.4;
    const double h = e * et / (e - et);
    std::vector<double> m = mises(e, g, beta, y0, et);
    Point p;
    const double s0[6] = {330.0, 40.0, 0.0, 60.0, -20.0, 10.0}, a0[6] = {30.0, -20.0, 0.0, 8.0, 0.0, -4.0};
    for (int32_t c = 1; c <= 6; ++c) {
        p.sig(c)(1) = s0[c - 1];
        if (c != 3) p.hist(c)(1) = a0[c - 1];
    }
    p.hist(3)(1) = 2e-3;
    testing::internal::CaptureStdout();
    update(Law::mises, m, p);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(p.plflg(1), 1.0);
    const double dep = p.hist(3)(1) - 2e-3;
    EXPECT_GT(dep, 0.0);
    EXPECT_EQ(p.sig(3)(1), 0.0);
    EXPECT_NEAR(mises_q(p), y0 + beta * h * p.hist(3)(1), 1e-7 * y0);
    // The back stress moved along the relative stress by (1 - beta) H dep.
    Point da = p;
    for (int32_t c = 1; c <= 6; ++c) {
        da.sig(c)(1) = 0.0;
        da.hist(c)(1) = c == 3 ? 0.0 : a0[c - 1] - p.hist(c)(1);
    }
    EXPECT_NEAR(mises_q(da), (1.0 - beta) * h * dep, 1e-7 * y0);
}

// Material 13 from a state outside the rounded cone with a small in-plane shear increment
// (the two start values of the search coincide) ends on it.
TEST(s13mns, SmallIncrementFromOutsideEndsOnTheCone)
{
    const double k = 20.0, alpha = 0.2, a2 = 0.25;
    std::vector<double> m = dp(30000.0, 12500.0, k, alpha, a2);
    Point p;
    const double s0[6] = {28.0, 6.0, 0.0, 3.0, 0.0, 0.0};
    for (int32_t c = 1; c <= 6; ++c) p.sig(c)(1) = s0[c - 1];
    ASSERT_GT(dp_f(p, k, alpha, a2), 5.0);
    p.set_deps({0.0, 0.0, 1e-7, 0.0, 0.0});
    test::ListingCapture lst;
    update(Law::rounded, m, p);
    EXPECT_TRUE(lst.lines().empty());
    EXPECT_EQ(p.plflg(1), 1.0);
    EXPECT_EQ(p.sig(3)(1), 0.0);
    EXPECT_NEAR(dp_f(p, k, alpha, a2), 0.0, 1e-6 * k);
}

// Material 12 beyond the apex of the cone: an equibiaxial tensile increment. The search for
// zero through-thickness stress passes trial states beyond the apex, which return to it;
// the step ends on the plane-stress apex, sigma_xx = sigma_yy = dpk / (1 + 2 alpha), zz 0.
TEST(s12mns, BeyondTheApexReturnsToTheApex)
{
    for (const double alpha : {0.7, 0.3}) {
        SCOPED_TRACE(alpha);
        const double k = 20.0;
        std::vector<double> m = dp(30000.0, 12500.0, k, alpha, 0.0);
        Point p;
        p.set_deps({2e-3, 2e-3, 0.0, 0.0, 0.0});
        test::ListingCapture lst;
        update(Law::cone, m, p);
        EXPECT_TRUE(lst.lines().empty());
        EXPECT_EQ(p.plflg(1), 1.0);
        EXPECT_NEAR(p.sig(1)(1), k / (1.0 + 2.0 * alpha), 1e-6 * k);
        EXPECT_NEAR(p.sig(2)(1), k / (1.0 + 2.0 * alpha), 1e-6 * k);
        EXPECT_EQ(p.sig(3)(1), 0.0);
        EXPECT_NEAR(dp_f(p, k, alpha, 0.0), 0.0, 1e-6 * k);
        EXPECT_GT(p.rplas(1), 0.0);
    }
}

// ------------------------------------------------------------- plane-stress returns ---

// The in-plane stress (xx, yy, xy) after one step, the plastic multiplier and the
// plane-stress elastic trial, worked independently of the laws' search on the thickness
// strain: the return of associated plasticity in the plane-stress subspace, where the
// plane-stress elastic matrix and the matrix P of q^2 = s^T P s share their eigenvectors.
// With A = sxx + syy, B = sxx - syy, T = sxy (plane-stress moduli Ea = E / (1 - nu) for A,
// 2G for B, G for T; P: 1/4, 3/4, 3), a multiplier c and the final q:
//   A = (A* - 2 alpha Ea c) q / (q + Ea c / 2),   B = B* q / (q + 3 G c),   T = T* q / (q + 3 G c).
struct PlaneReturn { double s[3]; double dlam; double trial_f; };

double ps_q(double a, double b, double t) { return std::sqrt(0.25 * a * a + 0.75 * b * b + 3.0 * t * t); }

// The root of f, which falls from f(0) >= 0: bracketed by doubling from 1e-9, then 90
// bisections; f is evaluated at the root last. Fills r with the multiplier and the stress
// (a, b, t) that the last evaluation left.
template <class F>
void falling_root(F f, const double& a, const double& b, const double& t, PlaneReturn& r)
{
    double lo = 0.0, hi = 1e-9;
    while (f(hi) > 0.0) hi *= 2.0;
    for (int32_t i = 0; i < 90; ++i) (f(0.5 * (lo + hi)) > 0.0 ? lo : hi) = 0.5 * (lo + hi);
    r.dlam = 0.5 * (lo + hi);
    f(r.dlam);
    r.s[0] = 0.5 * (a + b);
    r.s[1] = 0.5 * (a - b);
    r.s[2] = t;
}

// Drucker-Prager cone q + alpha I1 = k from the stress s0 with the strain increment d
// (exx, eyy, gxy): for a multiplier c, q solves A(c)^2 / (4 (q + Ea c/2)^2) + D^2 / (q +
// 3 G c)^2 = 1 (D^2 = 3 B*^2/4 + 3 T*^2; the left side falls with q: bisection), and
// F(c) = q + alpha A falls with c: bisection on c for F = k.
PlaneReturn cone_plane_stress(double e, double g, double k, double alpha, const double s0[3],
                              const double d[3])
{
    const double nu = e / (2.0 * g) - 1.0, ea = e / (1.0 - nu);
    const double a0 = s0[0] + s0[1] + ea * (d[0] + d[1]);
    const double b0 = s0[0] - s0[1] + 2.0 * g * (d[0] - d[1]), t0 = s0[2] + g * d[2];
    PlaneReturn r {{0.5 * (a0 + b0), 0.5 * (a0 - b0), t0}, 0.0, ps_q(a0, b0, t0) + alpha * a0 - k};
    if (r.trial_f < 0.0) return r;
    const double dd = 0.75 * b0 * b0 + 3.0 * t0 * t0;
    double a = 0.0, b = 0.0, t = 0.0;
    auto f_of = [&](double c) {
        const double at = a0 - 2.0 * alpha * ea * c, ha = 0.5 * ea * c, hb = 3.0 * g * c;
        auto rest = [&](double q) { return at * at / (4.0 * (q + ha) * (q + ha)) + dd / ((q + hb) * (q + hb)) - 1.0; };
        double q = 0.0;
        if (rest(0.0) > 0.0) {
            double lo = 0.0, hi = std::sqrt(0.25 * at * at + dd);
            for (int32_t i = 0; i < 90; ++i) (rest(0.5 * (lo + hi)) > 0.0 ? lo : hi) = 0.5 * (lo + hi);
            q = 0.5 * (lo + hi);
        }
        a = q > 0.0 ? at * q / (q + ha) : 0.0;
        b = q > 0.0 ? b0 * q / (q + hb) : 0.0;
        t = q > 0.0 ? t0 * q / (q + hb) : 0.0;
        return ps_q(a, b, t) + alpha * a - k;
    };
    falling_root(f_of, a, b, t, r);
    return r;
}

// Von Mises with linear mixed hardening from a virgin point (no back stress, epbar 0): the
// back stress grows along the relative stress, so after one step q(sigma) = sigy0 + H dl
// (its isotropic share beta H dl, its kinematic (1 - beta) H dl), and the step is the
// plane-stress return onto that circle: for a multiplier dl, c = dl / (sigy0 + H dl) in the
// formulas above (alpha = 0), and q(sigma) - sigy0 - H dl falls with dl: bisection.
PlaneReturn mises_plane_stress_virgin(double e, double g, double y0, double h, const double d[3])
{
    const double nu = e / (2.0 * g) - 1.0, ea = e / (1.0 - nu);
    const double a0 = ea * (d[0] + d[1]), b0 = 2.0 * g * (d[0] - d[1]), t0 = g * d[2];
    PlaneReturn r {{0.5 * (a0 + b0), 0.5 * (a0 - b0), t0}, 0.0, ps_q(a0, b0, t0) - y0};
    if (r.trial_f < 0.0) return r;
    double a = 0.0, b = 0.0, t = 0.0;
    auto f_of = [&](double dl) {
        const double qf = y0 + h * dl, c = dl / qf;
        a = a0 / (1.0 + 0.5 * ea * c);
        b = b0 / (1.0 + 3.0 * g * c);
        t = t0 / (1.0 + 3.0 * g * c);
        return ps_q(a, b, t) - qf;
    };
    falling_root(f_of, a, b, t, r);
    return r;
}

// Steps in the plane: 31 strain sizes from 1e-3 to 1 (ten to a decade), four directions
// (equibiaxial, 1 : 0.7, uniaxial strain, and 1 : 0.4 with the shear 0.6), tension and
// compression: 248 steps from a virgin point.
template <class F>
void for_each_plane_step(F f)
{
    const double dirs[4][3] = {{1.0, 1.0, 0.0}, {1.0, 0.7, 0.0}, {1.0, 0.0, 0.0}, {1.0, 0.4, 0.6}};
    for (const auto& dir : dirs)
        for (const double sg : {1.0, -1.0})
            for (int32_t k = 0; k <= 30; ++k) {
                const double size = sg * std::pow(10.0, -3.0 + 0.1 * k);
                const double d[3] = {size * dir[0], size * dir[1], size * dir[2]};
                SCOPED_TRACE(testing::Message() << "strain " << d[0] << ", " << d[1] << ", " << d[2]);
                f(d);
            }
}

// Material 12, E 30000, G 12500 (nu = 0.2), dpk 3, one step from a virgin point over the
// plane steps of for_each_plane_step and alpha from 0.05 to 0.9: 1,736 returns. Each ends
// on the plane-stress return worked above, with zero through-thickness stress and without
// a warning: elastic where the trial lies inside the cone, else on it, within 1e-3 of the
// yield scale: dpk, or the equivalent stress dpk - alpha I1 the cone allows at the
// pressure where that is larger. The single-precision 1/3 of the law's mean stress leaves
// about 3e-8 of the trial stress: up to 8.6e-4 dpk in tension (alpha 0.9, strain 1), and
// in compression with alpha = 0.5, where the steps end at stresses up to 1e4 dpk, up to
// 1.1e-2 dpk, 2e-6 of that stress.
TEST(s12mns, StepsOfAnySizeEndOnThePlaneStressReturn)
{
    const double e = 30000.0, g = 12500.0, k = 3.0, zero[3] = {0.0, 0.0, 0.0};
    int32_t plastic = 0;
    for (const double alpha : {0.05, 0.1, 0.2, 0.3, 0.5, 0.7, 0.9}) {
        SCOPED_TRACE(testing::Message() << "alpha " << alpha);
        std::vector<double> m = dp(e, g, k, alpha, 0.0);
        for_each_plane_step([&](const double d[3]) {
            const PlaneReturn want = cone_plane_stress(e, g, k, alpha, zero, d);
            test::ListingCapture lst;
            Point p;
            p.set_deps({d[0], d[1], d[2], 0.0, 0.0});
            update(Law::cone, m, p);
            EXPECT_TRUE(lst.lines().empty());
            EXPECT_EQ(p.plflg(1), want.trial_f >= 0.0 ? 1.0 : 0.0);
            EXPECT_EQ(p.sig(3)(1), 0.0);
            const double i1 = p.sig(1)(1) + p.sig(2)(1);
            const double scale = std::fmax(k, k - alpha * i1), f = dp_f(p, k, alpha, 0.0);
            if (p.plflg(1) == 1.0) {
                ++plastic;
                EXPECT_NEAR(f, 0.0, 1e-3 * scale);
                EXPECT_NEAR(p.rplas(1), want.dlam, 1e-2 * want.dlam);
            } else {
                EXPECT_LE(f, 0.0);
            }
            for (int32_t c = 0; c < 3; ++c) EXPECT_NEAR(p.sig(c < 2 ? c + 1 : 4)(1), want.s[c], 1e-3 * scale) << c;
        });
    }
    EXPECT_GT(plastic, 1400);
}

// Material 12 with a nearly incompressible elastic part, over the steps of the sweep above
// (E 30000, G from Poisson's ratio, dpk 3, alpha 0.05 to 0.9, strains 1e-3 to 1): the
// single-precision 1/3 of the law's mean stress leaves an error that grows with the bulk
// modulus, E / (1 - 2 nu), so the largest distance off the cone, relative to the yield scale
// (dpk, or dpk - alpha I1 where that is larger), times 1 - 2 nu is the same at every Poisson's
// ratio. The largest distances are those the README gives: 0.13 %, 0.52 % and 2.6 % at 0.3,
// 0.45 and 0.49 (alpha 0.9, equibiaxial tension of strain 1; ten times less at strain 0.1);
// with an exact 1/3 every return of the sweep ends within 1e-7 of the yield scale.
TEST(s12mns, NearlyIncompressibleReturnsEndOffTheConeByTheSinglePrecisionThird)
{
    const double e = 30000.0, k = 3.0;
    struct Case { double nu, readme; };
    const Case cases[] = {{0.3, 1.3e-3}, {0.45, 5.2e-3}, {0.49, 2.6e-2}};
    double scaled[3] = {};
    test::ListingCapture lst;
    for (int32_t i = 0; i < 3; ++i) {
        const Case c = cases[i];
        SCOPED_TRACE(testing::Message() << "nu " << c.nu);
        double worst = 0.0;
        for (const double alpha : {0.05, 0.1, 0.2, 0.3, 0.5, 0.7, 0.9}) {
            std::vector<double> m = dp(e, e / (2.0 * (1.0 + c.nu)), k, alpha, 0.0);
            for_each_plane_step([&](const double d[3]) {
                Point p;
                p.set_deps({d[0], d[1], d[2], 0.0, 0.0});
                update(Law::cone, m, p);
                EXPECT_EQ(p.sig(3)(1), 0.0);
                if (p.plflg(1) != 1.0) return;
                const double scale = std::fmax(k, k - alpha * (p.sig(1)(1) + p.sig(2)(1)));
                worst = std::fmax(worst, std::fabs(dp_f(p, k, alpha, 0.0)) / scale);
            });
        }
        EXPECT_LE(worst, c.readme);
        scaled[i] = worst * (1.0 - 2.0 * c.nu);
    }
    EXPECT_TRUE(lst.lines().empty());
    EXPECT_NEAR_REL(scaled[1], scaled[0], 0.02);
    EXPECT_NEAR_REL(scaled[2], scaled[0], 0.02);
}

// The steps where the search on the thickness strain met a flat residual (trial states
// beyond the apex return to it whatever the thickness strain), with the plane-stress
// answers: E 30000, G 12500, dpk 3: alpha 0.2 and the equibiaxial strain 0.32 ends at
// dpk / (1 + 2 alpha) = 2.1429 (not (5, 5), the apex with its zz stress dropped); alpha 0.1
// and (0.13, 0.091) at (2.660, 2.309). E 20000, G 8000, dpk 20, alpha 0.2: equibiaxial
// strains 1, 2, 5 and 10 at 20 / 1.4 = 14.286. Then states outside the cone with no step,
// as a check-point state meets the first step of a run. Each ends on the thickness strain of
// its return: the elastic strain of the stress change and the plastic flow of the multiplier.
TEST(s12mns, LargeStepsOntoTheConeWhereTheResidualIsFlat)
{
    struct Case { double e, g, k, alpha; double s0[3]; double d[3]; double want[2]; };
    const Case cases[] = {
        {30000.0, 12500.0, 3.0, 0.2, {0.0, 0.0, 0.0}, {0.32, 0.32, 0.0}, {3.0 / 1.4, 3.0 / 1.4}},
        {30000.0, 12500.0, 3.0, 0.1, {0.0, 0.0, 0.0}, {0.13, 0.091, 0.0}, {2.660, 2.309}},
        {20000.0, 8000.0, 20.0, 0.2, {0.0, 0.0, 0.0}, {1.0, 1.0, 0.0}, {20.0 / 1.4, 20.0 / 1.4}},
        {20000.0, 8000.0, 20.0, 0.2, {0.0, 0.0, 0.0}, {2.0, 2.0, 0.0}, {20.0 / 1.4, 20.0 / 1.4}},
        {20000.0, 8000.0, 20.0, 0.2, {0.0, 0.0, 0.0}, {5.0, 5.0, 0.0}, {20.0 / 1.4, 20.0 / 1.4}},
        {20000.0, 8000.0, 20.0, 0.2, {0.0, 0.0, 0.0}, {10.0, 10.0, 0.0}, {20.0 / 1.4, 20.0 / 1.4}},
        {30000.0, 12500.0, 20.0, 0.3, {40.0, -10.0, 5.0}, {0.0, 0.0, 0.0}, {0.0, 0.0}},
        {30000.0, 12500.0, 20.0, 0.6, {300.0, 250.0, -40.0}, {0.0, 0.0, 0.0}, {0.0, 0.0}},
        {30000.0, 12500.0, 20.0, 0.2, {-400.0, -350.0, 30.0}, {0.0, 0.0, 0.0}, {0.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alpha " << c.alpha << " from " << c.s0[0] << ", " << c.s0[1]
                                        << " strain " << c.d[0] << ", " << c.d[1]);
        const PlaneReturn want = cone_plane_stress(c.e, c.g, c.k, c.alpha, c.s0, c.d);
        ASSERT_GT(want.trial_f, 0.0);
        std::vector<double> m = dp(c.e, c.g, c.k, c.alpha, 0.0);
        test::ListingCapture lst;
        Point p;
        p.sig(1)(1) = c.s0[0];
        p.sig(2)(1) = c.s0[1];
        p.sig(4)(1) = c.s0[2];
        p.set_deps({c.d[0], c.d[1], c.d[2], 0.0, 0.0});
        update(Law::cone, m, p);
        EXPECT_TRUE(lst.lines().empty());
        EXPECT_EQ(p.plflg(1), 1.0);
        EXPECT_EQ(p.sig(3)(1), 0.0);
        EXPECT_NEAR(dp_f(p, c.k, c.alpha, 0.0), 0.0, 1e-3 * c.k);
        EXPECT_NEAR(p.sig(1)(1), want.s[0], 1e-3 * c.k);
        EXPECT_NEAR(p.sig(2)(1), want.s[1], 1e-3 * c.k);
        EXPECT_NEAR(p.sig(4)(1), want.s[2], 1e-3 * c.k);
        EXPECT_NEAR_REL(p.rplas(1), want.dlam, 1e-4);
        // The thickness strain the step ends on: elastic -nu (dsxx + dsyy) / E and plastic
        // dlam (3 szz / (2 q) + alpha), szz = -(sxx + syy) / 3 the final deviator's.
        const double nu = c.e / (2.0 * c.g) - 1.0, a = want.s[0] + want.s[1];
        const double ezz = -nu * (a - c.s0[0] - c.s0[1]) / c.e +
                           want.dlam * (-0.5 * a / ps_q(a, want.s[0] - want.s[1], want.s[2]) + c.alpha);
        EXPECT_NEAR(p.deps(3)(1), ezz, 1e-6 * std::fabs(ezz));
        if (c.want[0] != 0.0) {
            EXPECT_NEAR(p.sig(1)(1), c.want[0], 5e-4 * c.want[0]);
            EXPECT_NEAR(p.sig(2)(1), c.want[1], 5e-4 * c.want[1]);
        }
    }
}

// Material 11, E 30000, G 12500, sigy0 3, over the plane steps of for_each_plane_step, from
// perfect plasticity to hardening moduli of 0.9 E, isotropic, kinematic and mixed: each
// step ends on the plane-stress return worked above, on the hardened yield surface, with
// zero through-thickness stress and no warning.
TEST(s3mns, StepsOfAnySizeEndOnThePlaneStressReturn)
{
    const double e = 30000.0, g = 12500.0, y0 = 3.0;
    struct Hard { double et, beta; };
    for (const Hard hd : {Hard{0.0, 1.0}, Hard{0.01 * e, 1.0}, Hard{0.05 * e, 0.0},
                          Hard{0.2 * e, 0.5}, Hard{0.9 * e, 1.0}}) {
        SCOPED_TRACE(testing::Message() << "Et " << hd.et << " beta " << hd.beta);
        const double h = e * hd.et / (e - hd.et);
        std::vector<double> m = mises(e, g, hd.beta, y0, hd.et);
        for_each_plane_step([&](const double d[3]) {
            const PlaneReturn want = mises_plane_stress_virgin(e, g, y0, h, d);
            Point p;
            p.set_deps({d[0], d[1], d[2], 0.0, 0.0});
            testing::internal::CaptureStdout();
            update(Law::mises, m, p);
            EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
            EXPECT_EQ(p.plflg(1), want.trial_f >= 0.0 ? 1.0 : 0.0);
            EXPECT_EQ(p.sig(3)(1), 0.0);
            const double sy = y0 + hd.beta * h * p.hist(3)(1);
            EXPECT_NEAR(p.hist(3)(1), want.dlam, 1e-6 * want.dlam + 1e-15);
            if (p.plflg(1) == 1.0) {
                EXPECT_NEAR(mises_q(p), sy, 1e-3 * sy);
            }
            for (int32_t c = 0; c < 3; ++c)
                EXPECT_NEAR(p.sig(c < 2 ? c + 1 : 4)(1), want.s[c], 1e-6 * std::fmax(y0 + h * want.dlam, 1.0)) << c;
        });
    }
}

// A search for zero through-thickness stress that cannot end on a small residual writes the
// warning of its law and goes on. Materials 12 and 13 with dpk below 0: no plane stress lies
// on the cone (q >= |I1| / 2 on the plane, so q + alpha I1 - dpk >= -dpk > 0 for alpha <= 1/2);
// two lines on the listing for every failing slot. Material 11 whose hardening modulus
// cancels 3G (H = E Et / (E - Et) = -3G): the multiplier is not finite; two lines on the
// screen once for the call, the second with the residual. The uncalled variant s3mnsb writes
// its two lines to the listing for every failing slot.
TEST(s3mns, SearchesThatDoNotEndWriteTheirWarnings)
{
    const std::string second = " zero normal stress not achieved in 20 iterations";
    struct Cone { Law law; std::vector<double> m; const char* head; };
    const Cone cones[] = {
        {Law::cone, dp(200.0, 80.0, -1.0, 0.2, 0.0), " ## in s12mns ## warning. in shell el-plastic main"},
        {Law::rounded, dp(200.0, 80.0, -1.0, 0.5, 0.0), " ## in s13mns ## warning. in shell el-plastic main"},
    };
    for (Cone c : cones) {
        SCOPED_TRACE(c.head);
        test::ListingCapture lst;
        Point p;
        p.deps(1)(2) = 1e-3;
        update(c.law, c.m, p, 1, 2);
        EXPECT_EQ(lst.lines(), (std::vector<std::string>{c.head, second, c.head, second}));
    }
    const double e = 200.0, g = 80.0, et = 3.0 * g * e / (3.0 * g - e);   // H = -3G
    std::vector<double> m = mises(e, g, 1.0, 1.0, et);
    Point p;
    p.deps(1)(1) = 0.05;
    p.deps(1)(2) = 0.05;
    {
        test::ListingCapture lst;
        testing::internal::CaptureStdout();
        update(Law::mises, m, p, 1, 2);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  " ## in s3mns ## warning. \n" + second + "           NaN\n");
        EXPECT_TRUE(lst.lines().empty());
    }
    test::ListingCapture lst;
    Point b;
    b.deps(1)(1) = 0.05;
    b.deps(1)(2) = 0.05;
    double rp[24] = {kappa};
    testing::internal::CaptureStdout();
    s3mnsb(VecR(m.data(), 23), VecR(rp, 24), 1, 2, 2, b.plflg, b.rplas, b.relas, b.delas, b.st,
           b.sig, b.hist, b.deps, b.rh, b.q, b.wk);
    testing::internal::GetCapturedStdout();
    const std::string head = " ## in s3mns ## warning. in shell el-plastic main";
    EXPECT_EQ(lst.lines(), (std::vector<std::string>{head, second, head, second}));
}

// A residual with no zero (flat at 1): the first search leaves its flat start after one
// evaluation and doubles its steps, x = 3 - 2^(n+1) after n of them, to the last of its 19
// evaluations; the second search runs away and does not count. The slot is given back as
// the first search left it: dez and glast, and the law's state evaluated once more there.
TEST(zz_search, ASearchWithoutAZeroGivesBackWhereTheFirstLeftOff)
{
    const layer::ZzSearch c{19, 1e-7, 1.0, 1.0e-20, 1.0e-14};
    // state: the strain at which the law's slot state was last formed (by either).
    double state = 0.0;
    bool proj_ran = false;
    auto eval = [&](double x) { state = x; return 1.0; };
    auto proj = [&](double x) { state = x; proj_ran = true; return 1.0; };
    double dez = 0.0, glast = 0.0;
    EXPECT_FALSE(layer::zz_search(0.0, 1.0, 1.0, c, false, eval, proj, dez, glast));
    const double left = 3.0 - std::ldexp(1.0, 19);   // after 18 doubling steps
    EXPECT_TRUE(proj_ran);
    EXPECT_EQ(dez, left);
    EXPECT_EQ(glast, 1.0);
    EXPECT_EQ(state, left);
}

// The second search's rounding guard. g(x) = (1 + kel x) - kel x is 1 wherever 1 stands above
// the rounding of kel x, and 0 or 2 once kel |x| reaches 2^53: it has no zero, the search
// runs away by doubling steps and ends on g = 0 at kel |x| >= 2^53, where tol = 0.1 lies below
// the rounding 16 eps kel |x| >= 32: that end does not count. A true zero, g = kel (x - 2) / 2
// (slope below kel), is found from x0 = 0 at x = 2 and counts.
TEST(zz_retry, AnEndOnRoundingDoesNotCountATrueZeroDoes)
{
    const double kel = 1.0e4;
    const layer::ZzSearch c{19, 0.1, kel, 1.0e-20, 1.0e-14};
    double dez = 0.0, glast = -1.0;
    auto lost = [&](double x) {
        const double y = kel * x;
        return (1.0 + y) - y;
    };
    EXPECT_FALSE(layer::zz_retry(0.0, c, lost, dez, glast));
    EXPECT_EQ(glast, 0.0);
    EXPECT_LT(dez, 0.0);
    EXPECT_GE(std::fabs(dez) * kel, std::ldexp(1.0, 53));
    auto line = [&](double x) { return 0.5 * kel * (x - 2.0); };
    EXPECT_TRUE(layer::zz_retry(0.0, c, line, dez, glast));
    EXPECT_NEAR(dez, 2.0, 1e-12);
    EXPECT_LE(std::fabs(glast), c.tol);
}

// ------------------------------------------------------------------------------ tangents ---

// Each tangent, condensed to zero through-thickness stress, against central differences
// of its update: at an elastic point (the elastic matrix), at a plastic point and near the
// cut-off. Materials 12 and 13 have the consistent tangent of their return, so the
// differences are taken around a plastic increment; material 11 has the continuum tangent,
// which is the derivative of the update for a vanishing step from a state on the yield
// surface (one-sided differences there, in loading directions). Kappa = 1 in these
// checks: the returns scale every shear by the same factor (the shear modulus G), while the
// trial and the elastic matrix of the tangents give the transverse shears Kappa G, so with
// Kappa below 1 the tangents are the derivative of the update only up to that difference.
TEST(s12tang, ConsistentTangentsMatchDifferencesOfTheUpdate)
{
    struct Case { const char* name; Law law; std::vector<double> m; Vec5 d0; bool plastic; };
    std::vector<double> m12 = dp(30000.0, 12500.0, 20.0, 0.2, 0.0);
    std::vector<double> m13 = dp(30000.0, 12500.0, 20.0, 0.2, 0.25);
    std::vector<double> m13a0 = dp(30000.0, 12500.0, 20.0, 0.2, 0.0);
    std::vector<double> near = m13a0;
    const Case cases[] = {
        {"12 elastic", Law::cone, m12, {1e-5, 2e-5, 1e-4, 2e-4, -1e-4}, false},
        {"12 plastic", Law::cone, m12, {1e-3, -2e-4, 1e-4, 2e-4, -1e-4}, true},
        {"13 elastic", Law::rounded, m13, {1e-5, 2e-5, 1e-4, 2e-4, -1e-4}, false},
        {"13 plastic, a = 0", Law::rounded, m13a0, {1e-3, -2e-4, 1e-4, 2e-4, -1e-4}, true},
        {"13 plastic, biaxial, a = 0", Law::rounded, m13a0, {8e-4, 6e-4, -3e-4, 1e-4, 2e-4}, true},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        Point start;
        start.kap = 1.0;
        Point p = start;
        p.set_deps(c.d0);
        update(c.law, c.m, p);
        ASSERT_EQ(p.plflg(1), c.plastic ? 1.0 : 0.0);
        tangent(c.law, c.m, p, 1);
        const Mat5 d = condensed(p);
        const Mat5 fd = central_fd(c.law, c.m, start, c.d0, 1e-6);
        EXPECT_LT(rel_diff(d, fd), 2e-5);
        // Symmetric; with kpltan 0 the elastic matrix.
        for (int32_t i = 1; i <= 6; ++i)
            for (int32_t j = 1; j <= 6; ++j)
                EXPECT_NEAR(p.d6(i, j), p.d6(j, i), 1e-9 * std::fabs(p.d6(1, 1)));
        tangent(c.law, c.m, p, 0);
        for (int32_t k = 0; k < 36; ++k) EXPECT_EQ(p.dmat[k], p.delas[k]);
    }
    // With a rounded apex (a = 0.5) the return scales the deviator by 1 - 3G dlam / q0 with
    // the trial q0 = sqrt(3 J2 + a^2), the closest-point factor only for a = 0: the
    // consistent tangent then agrees with the update to the order a^2 / q^2 (here 1e-3).
    for (const Vec5 d0 : {Vec5{1e-3, -2e-4, 1e-4, 2e-4, -1e-4}, Vec5{8e-4, 6e-4, -3e-4, 1e-4, 2e-4}}) {
        Point start;
        start.kap = 1.0;
        Point p = start;
        p.set_deps(d0);
        update(Law::rounded, m13, p);
        tangent(Law::rounded, m13, p, 1);
        EXPECT_LT(rel_diff(condensed(p), central_fd(Law::rounded, m13, start, d0, 1e-6)), 1e-3);
    }
    // Near the cut-off of 3 J2 (material 13): just above the J of the plastic point the
    // tangent is still the derivative of the update; just below, the update zeroes the
    // stress.
    Point start;
    start.kap = 1.0;
    Point p = start;
    p.set_deps({1e-3, -2e-4, 1e-4, 2e-4, -1e-4});
    update(Law::rounded, near, p);
    const double s1 = p.sig(1)(1), s2 = p.sig(2)(1);
    const double j = 0.5 * ((s1 - s2) * (s1 - s2) + s2 * s2 + s1 * s1) +
                     3.0 * (p.sig(4)(1) * p.sig(4)(1) + p.sig(5)(1) * p.sig(5)(1) +
                            p.sig(6)(1) * p.sig(6)(1));
    near[22] = j * 1.001;
    Point q = start;
    q.set_deps({1e-3, -2e-4, 1e-4, 2e-4, -1e-4});
    update(Law::rounded, near, q);
    tangent(Law::rounded, near, q, 1);
    EXPECT_LT(rel_diff(condensed(q), central_fd(Law::rounded, near, start, {1e-3, -2e-4, 1e-4, 2e-4, -1e-4}, 1e-6)), 2e-5);
    near[22] = j * 0.999;
    Point z = start;
    z.set_deps({1e-3, -2e-4, 1e-4, 2e-4, -1e-4});
    update(Law::rounded, near, z);
    for (int32_t k = 1; k <= 6; ++k) EXPECT_EQ(z.sig(k)(1), 0.0);
}

// The gradient of the cone lies in the null space of the material-12 tangent (a = grad F).
TEST(s12tang, GradientOfTheConeIsInTheNullSpace)
{
    std::vector<double> m = dp(30000.0, 12500.0, 20.0, 0.2, 0.0);
    Point p;
    p.set_deps({1e-3, -2e-4, 1e-4, 2e-4, -1e-4});
    update(Law::cone, m, p);
    tangent(Law::cone, m, p, 1);
    const double s[6] = {p.sig(1)(1), p.sig(2)(1), p.sig(3)(1), p.sig(4)(1), p.sig(5)(1), p.sig(6)(1)};
    const double q = std::sqrt(0.5 * ((s[0] - s[1]) * (s[0] - s[1]) + (s[1] - s[2]) * (s[1] - s[2]) +
                                      (s[2] - s[0]) * (s[2] - s[0])) +
                               3.0 * (s[3] * s[3] + s[4] * s[4] + s[5] * s[5]));
    const double a[6] = {(2 * s[0] - s[1] - s[2]) / (2 * q) + 0.2, (2 * s[1] - s[0] - s[2]) / (2 * q) + 0.2,
                         (2 * s[2] - s[0] - s[1]) / (2 * q) + 0.2, 3 * s[3] / q, 3 * s[4] / q, 3 * s[5] / q};
    for (int32_t i = 1; i <= 6; ++i) {
        double da = 0.0;
        for (int32_t j = 1; j <= 6; ++j) da += p.d6(i, j) * a[j - 1];
        EXPECT_NEAR(da, 0.0, 1e-8 * p.d6(1, 1));
    }
}

// The material-11 tangent: elastic point, a point on the yield surface loaded further
// (isotropic, kinematic and mixed hardening), and the cut-off on the yield stress.
TEST(s3tang, ContinuumTangentIsTheDerivativeOfTheUpdateOnTheYieldSurface)
{
    const double e = 200000.0, g = 76923.07692307692, y0 = 250.0, et = 20000.0;
    const Vec5 path = {3e-3, -1e-3, 1e-3, 4e-4, -2e-4};
    for (const double beta : {1.0, 0.4, 0.0}) {
        SCOPED_TRACE(beta);
        std::vector<double> m = mises(e, g, beta, y0, et);
        // A virgin state on the yield surface: the stress (200, -50, 0, 60, 30, -20) scaled
        // to q = y0.
        Point on;
        on.kap = 1.0;
        const double sh[6] = {200.0, -50.0, 0.0, 60.0, 30.0, -20.0};
        for (int32_t k = 1; k <= 6; ++k) on.sig(k)(1) = sh[k - 1];
        const double sc = y0 / mises_q(on);
        for (int32_t k = 1; k <= 6; ++k) on.sig(k)(1) *= sc;
        // Loading directions around the path; one-sided differences of size h.
        const double h = 1e-7;
        Mat5 fd {}, d {};
        for (int32_t j = 0; j < 5; ++j) {
            Vec5 v = path;
            v[j] += 0.5 * std::fabs(path[0]);
            Vec5 dv;
            for (int32_t k = 0; k < 5; ++k) dv[k] = h * v[k];
            Point p = on;
            p.set_deps(dv);
            update(Law::mises, m, p);
            ASSERT_EQ(p.plflg(1), 1.0);
            tangent(Law::mises, m, p, 1);
            const Mat5 c = condensed(p);
            for (int32_t i = 0; i < 5; ++i) {
                fd[5 * j + i] = (p.sig(comp5[i])(1) - on.sig(comp5[i])(1)) / h;
                for (int32_t k = 0; k < 5; ++k) d[5 * j + i] += c[5 * k + i] * v[k];
            }
            for (int32_t a = 1; a <= 6; ++a)
                for (int32_t b = 1; b <= 6; ++b) EXPECT_NEAR(p.d6(a, b), p.d6(b, a), 1e-9 * e);
        }
        EXPECT_LT(rel_diff(d, fd), 1e-6);
    }
    // Elastic point: the condensed elastic matrix is the derivative of the update.
    std::vector<double> m = mises(e, g, 0.4, y0, et);
    Point p;
    p.set_deps({2e-4, -1e-4, 1e-4, 5e-5, -5e-5});
    update(Law::mises, m, p);
    ASSERT_EQ(p.plflg(1), 0.0);
    tangent(Law::mises, m, p, 1);
    EXPECT_LT(rel_diff(condensed(p), central_fd(Law::mises, m, Point(), {2e-4, -1e-4, 1e-4, 5e-5, -5e-5}, 1e-7)), 1e-7);
    for (int32_t k = 0; k < 36; ++k) EXPECT_EQ(p.dmat[k], p.delas[k]);
    // Cut-off: with sycut just above the yield stress of the plastic point the tangent is
    // plastic; just below it, 9.999999974752427e-7 De whatever kpltan, and the update
    // leaves no stress.
    std::vector<double> c = mises(e, g, 1.0, y0, et);
    Point on;
    on.set_deps(path);
    update(Law::mises, c, on);
    const double sy = y0 + (e * et / (e - et)) * on.hist(3)(1);
    for (const double f : {1.0001, 0.9999}) {
        c[22] = f * sy;
        Point t = on;
        t.set_deps({0.0, 0.0, 0.0, 0.0, 0.0});
        tangent(Law::mises, c, t, 1);
        const bool cut = f < 1.0;
        EXPECT_EQ(t.d6(1, 1) == 9.999999974752427e-07 * t.delas[0], cut);
        EXPECT_EQ(t.d6(1, 1) < t.delas[0], true);
        Point u = on;   // the cut-off compares the yield stress at the start of the step
        u.set_deps({1e-6, 0.0, 0.0, 0.0, 0.0});
        update(Law::mises, c, u);
        EXPECT_EQ(u.sig(1)(1) == 0.0, cut);
    }
}

// The tangent of a step that crossed the yield surface part of the way blends the plastic
// and the elastic matrix by the fractions: rplas Dep + relas De, Dep the matrix of a step
// wholly beyond the surface (rplas = 1) at the same state.
TEST(s3tang, PartlyPlasticStepBlendsThePlasticAndTheElasticMatrix)
{
    const double e = 200000.0, g = 76923.07692307692, y0 = 250.0, et = 20000.0;
    std::vector<double> m = mises(e, g, 1.0, y0, et);
    Point p;
    p.kap = 1.0;
    p.set_deps({3e-3, -1e-3, 1e-3, 4e-4, -2e-4});
    update(Law::mises, m, p);
    ASSERT_EQ(p.plflg(1), 1.0);
    auto with = [&](double rp) {
        Point t = p;
        t.rplas(1) = rp;
        t.relas(1) = 1.0 - rp;
        tangent(Law::mises, m, t, 1);
        return t;
    };
    const Point full = with(1.0);
    for (const double rp : {0.0, 0.35, 0.8}) {
        SCOPED_TRACE(rp);
        const Point t = with(rp);
        for (int32_t k = 0; k < 36; ++k)
            EXPECT_NEAR(t.dmat[k], rp * full.dmat[k] + (1.0 - rp) * p.delas[k], 1e-9 * e) << k;
    }
    EXPECT_GT(std::fabs(full.d6(1, 1) - p.delas[0]), 0.1 * e);   // the plastic matrix differs
}

// Card type 14, the hardening curve: the yield stress and slope come from the curve at the
// epbar of the start of the step and the hardening is purely isotropic whatever word 5
// holds. A plastic step within one segment ends on the curve, q = sy(epbar), and the back
// stress stays as it was. Curve (epbar, sy): (0, 250), (0.002, 290), (0.01, 330).
TEST(s3mns, HardeningCurveStepEndsOnTheCurveWithoutBackStress)
{
    std::vector<double> m = mises(200000.0, 76923.07692307692, 0.4, 250.0, 0.0);
    m[9] = 1.0;
    const double ep[4] = {0.0, 0.002, 0.01, 0.0}, sy[4] = {250.0, 290.0, 330.0, 0.0};
    for (int32_t k = 0; k < 4; ++k) {
        m[13 + k] = ep[k];
        m[17 + k] = sy[k];
    }
    auto curve = [&](double x) { return x <= 0.002 ? 250.0 + 20000.0 * x : 290.0 + 5000.0 * (x - 0.002); };
    for (const double ep0 : {0.0005, 0.004}) {
        SCOPED_TRACE(ep0);
        Point p;
        p.hist(3)(1) = ep0;
        const double a0[6] = {12.0, -7.0, 0.0, 5.0, -2.0, 3.0};   // a back stress of earlier steps
        for (int32_t c : {1, 2, 4, 5, 6}) p.hist(c)(1) = a0[c - 1];
        p.set_deps({2.5e-3, -5e-4, 8e-4, 2e-4, -1e-4});
        update(Law::mises, m, p);
        ASSERT_EQ(p.plflg(1), 1.0);
        const double ep1 = p.hist(3)(1);
        EXPECT_GT(ep1, ep0);
        ASSERT_LT(ep1, ep0 < 0.002 ? 0.002 : 0.01);   // within the segment of the start
        EXPECT_NEAR(mises_q(p), curve(ep1), 1e-7 * 250.0);
        for (int32_t c : {1, 2, 4, 5, 6}) EXPECT_EQ(p.hist(c)(1), a0[c - 1]) << c;
        EXPECT_EQ(p.sig(3)(1), 0.0);
    }
}

// The back stress of the turn into the point axes: its zz term belongs to the global
// components (-(axx + ayy) of them), not to the zz value the update left from the point
// axes of the step. With point axes tilted out of the global x-y plane the two differ.
TEST(s3tang, BackStressTurnUsesItsOwnGlobalZzTerm)
{
    std::vector<double> m = mises(200000.0, 76923.07692307692, 0.0, 250.0, 20000.0);
    Point p;
    rotation(0.9, p.q);
    const double ag[3][3] = {{30.0, 8.0, -6.0}, {8.0, -12.0, 5.0}, {-6.0, 5.0, -18.0}};
    p.hist(1)(1) = ag[0][0]; p.hist(2)(1) = ag[1][1]; p.hist(4)(1) = ag[0][1];
    p.hist(5)(1) = ag[1][2]; p.hist(6)(1) = ag[0][2];
    p.bkzz(1) = 25.0;   // a zz value of other axes, as the update leaves it
    p.sig(1)(1) = 260.0; p.sig(2)(1) = 40.0; p.sig(4)(1) = 30.0; p.sig(5)(1) = -10.0; p.sig(6)(1) = 5.0;
    p.plflg(1) = 1.0;
    p.rplas(1) = 1.0;
    p.relas(1) = 0.0;
    p.hist(3)(1) = 0.002;
    {
        Point e;
        update(Law::mises, m, e, 1, 0);
        for (int32_t k = 0; k < 36; ++k) p.delas[k] = e.delas[k];
    }
    // Q^T A Q with the true tensor, worked here.
    double ap[3][3] = {};
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j)
            for (int32_t k = 0; k < 3; ++k)
                for (int32_t l = 0; l < 3; ++l)
                    ap[i][j] += p.q(3 * i + k + 1)(1) * ag[k][l] * p.q(3 * j + l + 1)(1);
    // A tensor whose diagonal mixes the global xx, yy with the zz value left from other axes
    // (25 instead of -18) turns into another one.
    double mixed = 0.0;
    for (int32_t k = 0; k < 3; ++k)
        for (int32_t l = 0; l < 3; ++l) {
            const double a = (k == 2 && l == 2) ? 25.0 : ag[k][l];
            mixed += p.q(k + 1)(1) * a * p.q(l + 1)(1);
        }
    EXPECT_GT(std::fabs(mixed - ap[0][0]), 1.0);
    tangent(Law::mises, m, p, 1);
    EXPECT_NEAR(p.hist(1)(1), ap[0][0], 1e-12);
    EXPECT_NEAR(p.hist(2)(1), ap[1][1], 1e-12);
    EXPECT_NEAR(p.hist(4)(1), ap[0][1], 1e-12);
    EXPECT_NEAR(p.hist(5)(1), ap[1][2], 1e-12);
    EXPECT_NEAR(p.hist(6)(1), ap[0][2], 1e-12);
    // The plastic matrix of the turned relative stress: De - (De n)(De n)^T / (n De n + 4/9 H Y^2).
    const double h = 200000.0 * 20000.0 / 180000.0, y = 250.0;
    const double s[3] = {260.0 - ap[0][0], 40.0 - ap[1][1], ap[0][0] + ap[1][1]};
    const double mm = -(260.0 + 40.0) / 3.0;
    const double n[6] = {s[0] + mm + 0.0, s[1] + mm, s[2] + mm + 0.0,
                         2 * (30.0 - ap[0][1]), 2 * (-10.0 - ap[1][2]), 2 * (5.0 - ap[0][2])};
    double a[6] = {}, den = h * y * y / 2.25;
    for (int32_t i = 0; i < 6; ++i) {
        for (int32_t j = 0; j < 6; ++j) a[i] += p.delas[6 * j + i] * n[j];
    }
    for (int32_t i = 0; i < 6; ++i) den += n[i] * a[i];
    for (int32_t i = 1; i <= 6; ++i)
        for (int32_t j = 1; j <= 6; ++j)
            EXPECT_NEAR(p.d6(i, j), p.delas[6 * (j - 1) + i - 1] - a[i - 1] * a[j - 1] / den,
                        1e-7 * p.delas[0]);
}

}  // namespace
}  // namespace vyx

namespace vyx {
namespace {

// The uncalled variant keeps the zz back stress itself and otherwise updates alike; it
// names a tangent modulus at or above E on the screen.
TEST(s3mnsb, SameUpdateAsS3mnsAndTheModulusMessage)
{
    std::vector<double> m = mises(200000.0, 76923.07692307692, 0.4, 250.0, 20000.0);
    double rp[24] = {kappa};
    Point a, b;
    rotation(0.2, a.rh);
    rotation(0.5, a.q);
    for (int32_t k : {1, 2, 4, 5, 6}) a.hist(k)(1) = 3.0 * k - 7.0;
    a.set_deps({3e-3, -1e-3, 1e-3, 4e-4, -2e-4});
    b = a;
    update(Law::mises, m, a);
    testing::internal::CaptureStdout();
    s3mnsb(VecR(m.data(), 23), VecR(rp, 24), 1, 1, 2, b.plflg, b.rplas, b.relas, b.delas, b.st,
           b.sig, b.hist, b.deps, b.rh, b.q, b.wk);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    for (int32_t k = 1; k <= 6; ++k) {
        EXPECT_EQ(a.sig(k)(1), b.sig(k)(1)) << k;
        EXPECT_EQ(a.hist(k)(1), b.hist(k)(1)) << k;
    }
    EXPECT_EQ(a.rplas(1), b.rplas(1));
    std::vector<double> bad = mises(200.0, 80.0, 0.4, 250.0, 200.0);
    testing::internal::CaptureStdout();
    s3mnsb(VecR(bad.data(), 23), VecR(rp, 24), 1, 0, 2, b.plflg, b.rplas, b.relas, b.delas, b.st,
           b.sig, b.hist, b.deps, b.rh, b.q, b.wk);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("E,H=  2.0000E+02  2.0000E+02"), std::string::npos) << out;
}

}  // namespace
}  // namespace vyx
