// spring_patterns.cpp: axadd, sprk1, sprk2, slipk, scalk: stiffness terms of the simple
// spring kinds of the line-element stiffness phase.
#include "common/table_layouts.hpp"
#include "elements/line/line_phases.hpp"
#include "elements/line/spring_terms.hpp"
#include "materials/spring_laws/spring_laws.hpp"

namespace vyx {

void axadd(MatR ek, VecR r, int32_t iflag)
{
    if (iflag == 0) return;
    const double k = r(2);
    ek(1, 1) += k;
    ek(7, 7) += k;
    ek(1, 7) += -k;
    ek(7, 1) += -k;
}

void sprk1(MatR ek, int32_t /*nipw*/, VecI ip, VecR r, VecI ist, int32_t iiter)
{
    const int32_t d = ip(ipr_mat);
    const double k0 = r(2) / r(1);                  // initial slope F1/d1
    const double k1 = (r(4) - r(2)) / (r(3) - r(1)); // second slope
    double k;
    // 1. First iteration: the second slope.  2. Otherwise by the state word 3.
    if (iiter <= 1) {
        k = k1;
    } else {
        const int32_t s = ist(3);
        if (s == 0)
            k = k0;
        else if (s == 1 || s == 4)
            k = k1;
        else if (s == 2)
            k = r(5);
        else if (s == 3)
            k = ist(1) == 2 ? k1 : k0;
        else
            k = 0.0;
    }
    spring_pattern(ek, d, k);
}

void sprk2(MatR ek, int32_t /*nipw*/, int32_t /*nrpw*/, VecI ip, VecR r, double s2, double s3,
           VecI ist, VecR v, int32_t g)
{
    const int32_t d = ip(ipr_mat);
    const double du = v(d + 6) - v(d);
    const int32_t kind = static_cast<int32_t>(r(6));   // truncated toward zero
    // Copies: the law's updates of u, F and the state are dropped (sprlaw writes sprhis).
    // sprlaw keeps the tangent it is handed for a zero step in states 4, 6, 8 and 9: it gets
    // the slope of the stored state's branch.
    double u = s2, f = s3;
    int32_t state = ist(1);
    double kt = kind == 2 ? sprlaw_slope(state, g) : 0.0;
    if (kind == 2)
        sprlaw(r(1), r(2), r(3), r(4), r(5), du, kt, u, f, state, g);
    else
        bilhys(r(1), r(2), r(3), r(4), r(5), du, kt, u, f, state);
    spring_pattern(ek, d, kt);
}

void slipk(MatR ek, int32_t /*nipw*/, VecI ip, VecR r, double s2, double s3, VecI ist, VecR s5,
           VecR v)
{
    const int32_t d = ip(ipr_mat);
    const double du = v(d + 6) - v(d);
    double f = s3, disp = s2, dp = s5(1), dn = s5(2), kt = 0.0;
    int32_t state = ist(1);
    slipbl(r(1), r(2), r(3), r(4), du, kt, f, state, disp, dp, dn);
    spring_pattern(ek, d, kt);
}

void scalk(MatR ek, VecR r)
{
    for (int32_t j = 1; j <= 12; ++j)
        for (int32_t i = 1; i <= 12; ++i) ek(i, j) = 0.0;
    for (int32_t i = 1; i <= 6; ++i) spring_pattern(ek, i, r(i));
    // Couplings: krz of dofs 2 and 6, kry of dofs 3 and 5.
    const double krz = r(7), kry = r(8);
    ek(2, 6) = ek(6, 2) = ek(8, 12) = ek(12, 8) = -krz;
    ek(2, 12) = ek(12, 2) = ek(6, 8) = ek(8, 6) = krz;
    ek(3, 5) = ek(5, 3) = ek(9, 11) = ek(11, 9) = kry;
    ek(3, 11) = ek(11, 3) = ek(5, 9) = ek(9, 5) = -kry;
}

}  // namespace vyx
