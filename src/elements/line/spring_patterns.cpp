// spring_patterns.cpp: axadd, sprk1, sprk2, slipk, scalk: stiffness terms of the simple
// spring kinds of the line-element stiffness phase.
#include "common/table_layouts.hpp"
#include "elements/line/line_phases.hpp"
#include "elements/line/spring_terms.hpp"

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
    (void)ek; (void)s2; (void)s3; (void)ist; (void)du; (void)g;
    // TAKE-SPRING LAWS NOT YET BUILT: on copies of r(1..5), du, s2, s3 and ist(1):
    //   kind 2: sprlaw(r1, r2, r3, r4, r5, du, k, s2, s3, ist1, g)
    //   other:  bilhys(r1, r2, r3, r4, r5, du, k, s2, s3, ist1)
    // then spring_pattern(ek, d, k). They join with the take-spring work.
    pending_element(pt_take, kind == 2 ? "sprlaw" : "bilhys");
}

void slipk(MatR ek, int32_t /*nipw*/, VecI ip, VecR r, double s2, double s3, VecI ist, VecR s5,
           VecR v)
{
    const int32_t d = ip(ipr_mat);
    const double du = v(d + 6) - v(d);
    (void)ek; (void)r; (void)s2; (void)s3; (void)ist; (void)s5; (void)du;
    // SLIP-BILINEAR LAW NOT YET BUILT: on copies,
    //   slipbl(r(1), r(2), r(3), r(4), du, k, s3, ist(1), s2, s5(1), s5(2))
    // then spring_pattern(ek, d, k). It joins with the slip-spring work.
    pending_element(pt_pivo, "slipbl");
}

void scalk(MatR ek, VecR r)
{
    for (int32_t j = 1; j <= 12; ++j)
        for (int32_t i = 1; i <= 12; ++i) ek(i, j) = 0.0;
    for (int32_t i = 1; i <= 6; ++i) spring_pattern(ek, i, r(i));
}

}  // namespace vyx
