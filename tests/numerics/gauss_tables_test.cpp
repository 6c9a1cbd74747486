// Gauss tables against closed-form points and weights and exact polynomial integrals.
#include <gtest/gtest.h>

#include <cmath>

#include "common/commons.hpp"
#include "numerics/gauss_tables.hpp"
#include "support/test_util.hpp"

using namespace vyx;

TEST(gauss, PointsAndWeightsOfTheThreeRules)
{
    // Clearing the shared tables first means the zero checks below see only what gauss writes, not
    // values left in gaucom by another test.
    reset_commons();
    gauss();
    // Both tables are indexed (point, rule): column n holds the n-point rule, so w(1, 1) = 2 is
    // the whole length of [-1, 1].
    MatR w = gaucom.w(), x = gaucom.x();
    EXPECT_EQ(w(1, 1), 2.0);
    EXPECT_EQ(x(1, 1), 0.0);
    EXPECT_EQ(w(1, 2), 1.0);
    EXPECT_EQ(w(2, 2), 1.0);
    // The 2-point abscissa is held to 13 digits: 1/sqrt(3) within 1e-13.
    EXPECT_NEAR(x(1, 2), -1.0 / std::sqrt(3.0), 1e-13);
    EXPECT_NEAR(x(2, 2), 1.0 / std::sqrt(3.0), 1e-13);
    // Exact equality: the stored abscissa is this 13-digit literal itself, not a computed
    // 1/sqrt(3).
    EXPECT_EQ(x(1, 2), -0.5773502691896);
    // The three 3-point weights sum to 2. The zero abscissa is stored third, after the pair
    // -sqrt(0.6), +sqrt(0.6).
    EXPECT_NEAR_REL(w(1, 3), 5.0 / 9.0, 1e-15);
    EXPECT_NEAR_REL(w(2, 3), 5.0 / 9.0, 1e-15);
    EXPECT_NEAR_REL(w(3, 3), 8.0 / 9.0, 1e-15);
    EXPECT_NEAR(x(1, 3), -std::sqrt(0.6), 1e-14);
    EXPECT_NEAR(x(2, 3), std::sqrt(0.6), 1e-14);
    EXPECT_EQ(x(3, 3), 0.0);
    // Entries beyond each rule's points are never written.
    for (auto [i, n] : {std::pair{2, 1}, std::pair{3, 1}, std::pair{3, 2}}) {
        EXPECT_EQ(w(i, n), 0.0);
        EXPECT_EQ(x(i, n), 0.0);
    }
}

TEST(gausin, InPlanePoints)
{
    double xw[4], yw[4], zw[121], ww[121];
    int32_t nw[11];
    VecR xg4(xw, 4), yg4(yw, 4);
    gausin(xg4, yg4, MatR(zw, 11, 11), MatR(ww, 11, 11), VecI(nw, 11));
    const double g = 1.0 / std::sqrt(3.0);
    const double sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(xg4(i), sx[i - 1] * g, 1e-15);
        EXPECT_NEAR(yg4(i), sy[i - 1] * g, 1e-15);
    }
}

TEST(gausin, EveryRuleIntegratesItsPolynomialsExactly)
{
    double xw[4], yw[4], zw[121], ww[121];
    int32_t nw[11];
    MatR zgp(zw, 11, 11), wgp(ww, 11, 11);
    VecI ngp(nw, 11);
    gausin(VecR(xw, 4), VecR(yw, 4), zgp, wgp, ngp);
    // Rule r has npts[r - 1] points, and rules 4 and 6 are flagged as Lobatto. So rule 4 (3
    // points) must be exact to degree 3, while rule 3, also with 3 points, must be exact to degree
    // 5.
    const int32_t npts[11] = {1, 2, 3, 3, 4, 5, 7, 8, 9, 10, 11};
    const bool lobatto[11] = {false, false, false, true, false, true, false, false, false, false, false};
    for (int r = 1; r <= 11; ++r) {
        SCOPED_TRACE(testing::Message() << "rule " << r);
        const int n = npts[r - 1];
        EXPECT_EQ(ngp(r), n);
        // Exact degree: 2n - 1 (Legendre), 2n - 3 (Lobatto). The constants carry 14 to 15
        // digits (the 5-point Lobatto interior point 10).
        const int deg = lobatto[r - 1] ? 2 * n - 3 : 2 * n - 1;
        // Rule 6, the 5-point Lobatto rule, gets the looser 1e-9; every other rule must match the
        // exact moments within 1e-12.
        const double tol = (r == 6) ? 1e-9 : 1e-12;
        for (int k = 0; k <= deg; ++k) {
            double s = 0.0;
            for (int i = 1; i <= n; ++i) s += wgp(i, r) * std::pow(zgp(i, r), k);
            // The exact moment over [-1, 1] is 2/(k + 1) for even k and 0 for odd k; for example,
            // x^2 gives 2/3.
            const double exact = (k % 2 == 0) ? 2.0 / (k + 1) : 0.0;
            EXPECT_NEAR(s, exact, tol) << "x^" << k;
        }
        for (int i = 2; i <= n; ++i) EXPECT_LT(zgp(i - 1, r), zgp(i, r));   // ascending
        // Rows n + 1 to 11 of each rule's column must stay zero in both tables.
        for (int i = n + 1; i <= 11; ++i) {
            EXPECT_EQ(zgp(i, r), 0.0);
            EXPECT_EQ(wgp(i, r), 0.0);
        }
    }
    // Rule 4: 1 + x + x^2 + x^3 gives 8/3.
    double s = 0.0;
    for (int i = 1; i <= 3; ++i) {
        const double x = zgp(i, 4);
        s += wgp(i, 4) * (1 + x + x * x + x * x * x);
    }
    EXPECT_NEAR(s, 8.0 / 3.0, 1e-15);
    EXPECT_EQ(zgp(1, 4), -1.0);
    EXPECT_EQ(zgp(3, 4), 1.0);
}
