// Tests of the inner-product kernels: every path (baseline, processor-specific, four sums
// at once) gives the same bits for every length, and the sums are right.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "solver/eigen/skyline_kernels.hpp"

using namespace vyx::eig;

namespace {

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(dot_fixed, AllPathsAgreeBitForBit)
{
    std::vector<double> x(80), y(4 * 80);
    for (size_t i = 0; i < x.size(); ++i) x[i] = std::sin(0.7 * i + 0.1) * (1.0 + i * 1e-3);
    for (size_t i = 0; i < y.size(); ++i) y[i] = std::cos(1.3 * i) / 3.0;
    for (int32_t n = 0; n <= 70; ++n) {
        SCOPED_TRACE(n);
        const double b = dot_fixed_base(x.data(), y.data(), n);
        EXPECT_TRUE(same_bits(dot_fixed(x.data(), y.data(), n), b));
        double plain = 0.0;
        for (int32_t l = 0; l < n; ++l) plain += x[l] * y[l];
        EXPECT_NEAR(b, plain, 1e-14 * (1 + n));
        // Four sums of different lengths, in every order of lengths.
        const int32_t len[4] = {n, (n * 3) % 71, n / 2, (n * 7 + 5) % 71};
        const double* yy[4] = {y.data() + 80, y.data() + 160, y.data() + 240, y.data()};
        double s[4];
        dot_fixed4(x.data(), yy, len, s);
        for (int32_t k = 0; k < 4; ++k)
            EXPECT_TRUE(same_bits(s[k], dot_fixed_base(x.data(), yy[k], len[k]))) << k;
    }
}

TEST(dot_fixed_rev, ReversedSumsAndUpdate)
{
    std::vector<double> x(40), y(40);
    for (int32_t i = 0; i < 40; ++i) { x[i] = 0.5 + i; y[i] = 1.0 / (1 + i); }
    for (int32_t n = 0; n <= 40; ++n) {
        double plain = 0.0;
        for (int32_t l = 0; l < n; ++l) plain += x[l] * y[39 - l];
        EXPECT_NEAR(dot_fixed_rev(x.data(), y.data() + 39, n), plain, 1e-13 * (1 + n)) << n;
        EXPECT_TRUE(same_bits(dot_fixed_rev(x.data(), y.data() + 39, n), dot_fixed_rev_base(x.data(), y.data() + 39, n)));
        std::vector<double> z = y, zb = y;
        axpy_rev(x.data(), 2.0, z.data() + 39, n);
        axpy_rev_base(x.data(), 2.0, zb.data() + 39, n);
        EXPECT_EQ(z, zb);
        // two at once
        double s1 = 0.0, s2 = 0.0;
        std::vector<double> w = x;
        dot_fixed_rev2(x.data(), y.data() + 39, w.data() + 39, n, s1, s2);
        EXPECT_TRUE(same_bits(s1, dot_fixed_rev_base(x.data(), y.data() + 39, n)));
        EXPECT_TRUE(same_bits(s2, dot_fixed_rev_base(x.data(), w.data() + 39, n)));
        std::vector<double> z1 = y, z2 = w, w1 = y, w2 = w;
        axpy_rev2(x.data(), 2.0, z1.data() + 39, -0.75, z2.data() + 39, n);
        axpy_rev_base(x.data(), 2.0, w1.data() + 39, n);
        axpy_rev_base(x.data(), -0.75, w2.data() + 39, n);
        EXPECT_EQ(z1, w1);
        EXPECT_EQ(z2, w2);
        for (int32_t l = 0; l < 40; ++l)
            EXPECT_EQ(z[39 - l], l < n ? y[39 - l] - x[l] * 2.0 : y[39 - l]) << n << " " << l;
    }
}
