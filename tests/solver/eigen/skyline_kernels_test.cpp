// Tests of the inner-product kernels: every path (baseline, processor-specific, four sums
// at once) gives the same bits for every length, and the sums are right.
#include <gtest/gtest.h>

#include <algorithm>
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
#if defined(VYX_EIG_AVX2)
        // Every processor-specific path this processor runs, not only the one chosen.
        if (use_avx2()) {
            EXPECT_TRUE(same_bits(dot_fixed_avx2(x.data(), y.data(), n), b));
            dot_fixed4_avx2(x.data(), yy, len, s);
            for (int32_t k = 0; k < 4; ++k)
                EXPECT_TRUE(same_bits(s[k], dot_fixed_base(x.data(), yy[k], len[k]))) << k;
        }
        if (use_avx512()) {
            EXPECT_TRUE(same_bits(dot_fixed_avx512(x.data(), y.data(), n), b));
            dot_fixed4_avx512(x.data(), yy, len, s);
            for (int32_t k = 0; k < 4; ++k)
                EXPECT_TRUE(same_bits(s[k], dot_fixed_base(x.data(), yy[k], len[k]))) << k;
        }
#endif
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
        for (int32_t l = 0; l < 40; ++l)
            EXPECT_EQ(z[39 - l], l < n ? y[39 - l] - x[l] * 2.0 : y[39 - l]) << n << " " << l;
    }
}

TEST(dot_fixed_rev_multi, EveryVectorCountAndPathAgreesBitForBit)
{
    // Eight vectors of 60 terms with values of mixed sign and size; sums and updates over
    // the last n terms of each, n = 0..60, for 1..8 vectors a call.
    constexpr int32_t len = 60, nv = max_multi;
    std::vector<double> x(len), y(nv * len);
    for (int32_t i = 0; i < len; ++i) x[i] = std::sin(0.37 * i + 0.2) * (1.0 + 0.01 * i);
    for (int32_t i = 0; i < nv * len; ++i) y[i] = std::cos(0.91 * i) * (i % 3 == 0 ? 1e3 : 1e-2);
    const double c[nv] = {2.0, -0.75, 1e-3, 3.5, -1.25, 0.0, 7.0, -0.5};
    for (int32_t n = 0; n <= len; ++n) {
        for (int32_t m = 1; m <= nv; ++m) {
            SCOPED_TRACE(testing::Message() << "n=" << n << " m=" << m);
            const double* ye[nv];   // ye[k]: last term of vector k
            for (int32_t k = 0; k < nv; ++k) ye[k] = y.data() + k * len + (len - 1);
            double s[nv];
            dot_fixed_rev_multi(x.data(), ye, m, n, s);
            for (int32_t k = 0; k < m; ++k) EXPECT_TRUE(same_bits(s[k], dot_fixed_rev_base(x.data(), ye[k], n))) << k;
            std::vector<double> z = y, zb = y;
            double* ze[nv];
            for (int32_t k = 0; k < nv; ++k) ze[k] = z.data() + k * len + (len - 1);
            axpy_rev_multi(x.data(), c, ze, m, n);
            for (int32_t k = 0; k < m; ++k) axpy_rev_base(x.data(), c[k], zb.data() + k * len + (len - 1), n);
            EXPECT_EQ(z, zb);
            const std::vector<double> z1 = z;   // after the one-column update
            // two columns' updates in one sweep: as the first column's, then the second's
            const double c2[nv] = {-3.0, 0.5, 1e5, -2.25, 0.125, 9.0, 0.0, -1.0};
            axpy2_rev_multi(x.data(), c, y.data(), c2, ze, m, n);
            for (int32_t k = 0; k < m; ++k) {
                axpy_rev_base(x.data(), c[k], zb.data() + k * len + (len - 1), n);
                axpy_rev_base(y.data(), c2[k], zb.data() + k * len + (len - 1), n);
            }
            EXPECT_EQ(z, zb);
#if defined(VYX_EIG_AVX2)
            if (use_avx2() && m <= 4) {   // the AVX2 path beside the AVX-512 one
                double s2[4];
                std::vector<double> z2 = y;
                double* z2e[4];
                for (int32_t k = 0; k < 4; ++k) z2e[k] = z2.data() + k * len + (len - 1);
                switch (m) {
                case 1: dot_fixed_rev_m_avx2<1>(x.data(), ye, n, s2); axpy_rev_m_avx2<1>(x.data(), c, z2e, n); break;
                case 2: dot_fixed_rev_m_avx2<2>(x.data(), ye, n, s2); axpy_rev_m_avx2<2>(x.data(), c, z2e, n); break;
                case 3: dot_fixed_rev_m_avx2<3>(x.data(), ye, n, s2); axpy_rev_m_avx2<3>(x.data(), c, z2e, n); break;
                default: dot_fixed_rev_m_avx2<4>(x.data(), ye, n, s2); axpy_rev_m_avx2<4>(x.data(), c, z2e, n); break;
                }
                for (int32_t k = 0; k < m; ++k) EXPECT_TRUE(same_bits(s2[k], s[k])) << k;
                EXPECT_EQ(z2, z1);
            }
#endif
        }
    }
}

TEST(axpyn_rev_multi, ColumnsInOneSweepAsOneAfterAnother)
{
    // 1..4 columns of 60 terms applied to 1..4 vectors over their last n terms, n = 0..60:
    // the same bits as the one-column updates in column order.
    constexpr int32_t len = 60;
    std::vector<double> x(max_cols * len), y(4 * len);
    for (int32_t i = 0; i < max_cols * len; ++i) x[i] = std::sin(0.53 * i + 0.3) * (i % 4 == 0 ? 50.0 : 0.02);
    for (int32_t i = 0; i < 4 * len; ++i) y[i] = std::cos(0.77 * i) * (i % 3 == 0 ? 1e3 : 1e-2);
    double c[max_cols * max_multi];
    for (int32_t i = 0; i < max_cols * max_multi; ++i) c[i] = (i % 5 == 2) ? 0.0 : std::tan(0.4 * i + 0.1);
    const double* xs[max_cols];
    for (int32_t t = 0; t < max_cols; ++t) xs[t] = x.data() + t * len;
    for (int32_t n = 0; n <= len; ++n)
        for (int32_t m = 1; m <= 4; ++m)
            for (int32_t nc = 1; nc <= max_cols; ++nc) {
                SCOPED_TRACE(testing::Message() << "n=" << n << " m=" << m << " nc=" << nc);
                std::vector<double> z = y, zb = y;
                double* ze[4];
                for (int32_t k = 0; k < 4; ++k) ze[k] = z.data() + k * len + (len - 1);
                axpyn_rev_multi(xs, c, ze, m, nc, n);
                for (int32_t t = 0; t < nc; ++t)
                    for (int32_t k = 0; k < m; ++k)
                        axpy_rev_base(xs[t], c[t * max_multi + k], zb.data() + k * len + (len - 1), n);
                EXPECT_EQ(z, zb);
            }
}

TEST(dot_fixed4_lines, EveryPlaceInTheLineAgreesBitForBit)
{
    // x and four y of one place at every place of their 64-byte lines, lengths 0..70 in
    // every order: the sums of dot_fixed_base, bit for bit.
    constexpr int32_t pad = 16, len = 70, stride = 112;   // the y at one place of their lines
    alignas(64) static double buf[5 * stride];
    for (int32_t i = 0; i < 5 * stride; ++i) buf[i] = std::sin(0.61 * i + 0.4) * (i % 5 == 0 ? 1e4 : 0.3);
    for (int32_t ex = 0; ex < 8; ++ex)
        for (int32_t dy = 0; dy < 8; ++dy)
            for (int32_t n = 0; n <= len; n += (n < 20 ? 1 : 7)) {
                SCOPED_TRACE(testing::Message() << "x at " << ex << ", y at " << dy << ", n=" << n);
                const double* x = buf + pad + ex;
                const double* yy[4];
                for (int32_t k = 0; k < 4; ++k) yy[k] = buf + (k + 1) * stride + pad + dy;
                // Lengths that differ, and four equal ones.
                for (const bool equal : {false, true}) {
                    const int32_t lens[4] = {n, equal ? n : (n * 3) % (len + 1), equal ? n : n / 2,
                                             equal ? n : (n * 7 + 5) % (len + 1)};
                    double sl[4];
                    dot_fixed4_lines(x, yy, lens, sl);
                    for (int32_t k = 0; k < 4; ++k)
                        EXPECT_TRUE(same_bits(sl[k], dot_fixed_base(x, yy[k], lens[k]))) << k << " " << equal;
                }
            }
}

TEST(reduce_rows4, RowsInOrderAsOneSumAtATimeOwnOrCommonTop)
{
    // Four columns of different tops (one beyond the rows, one reaching above every factor
    // column) over a run of rows whose factor columns have heights from 0 to past the run:
    // each term as the textbook loop leaves it, row after row, with dot_fixed_base, bit for
    // bit, the columns at one place of their 64-byte lines or at different places.
    constexpr int32_t i0 = 40, i1 = 75, hcol = 90;   // rows; terms of a column store
    std::vector<std::vector<double>> fx(i1 - i0 + 1);
    std::vector<const double*> xs(fx.size());
    std::vector<int32_t> nd(fx.size());
    for (int32_t r = 0; r <= i1 - i0; ++r) {
        nd[r] = (r * 13) % (i0 + r);   // 0 .. i-1 terms above the diagonal
        fx[r].resize(static_cast<size_t>(nd[r]) + 1);
        for (int32_t l = 0; l < nd[r]; ++l) fx[r][l] = std::sin(0.37 * (r * 100 + l) + 0.2);
        xs[r] = fx[r].data();
    }
    const RowsOfFour rw{xs.data(), nd.data(), i0, i1};
    const int32_t top[4] = {3, 38, 55, i1};
    // Each column at its own top; and the common top 3 with zero terms above a column's own
    // top (reduce_rows4_common), which must stay zero.
    for (const bool common : {false, true})
    for (const int32_t spread : {0, 3}) {
        SCOPED_TRACE(testing::Message() << "spread " << spread << " common " << common);
        alignas(64) static double store[3][4 * 128];   // expected; reduce_rows4; reduce_rows4_base
        double* t[3][4];
        for (int32_t v = 0; v < 3; ++v)
            for (int32_t q = 0; q < 4; ++q) {
                double* c = store[v] + q * 128 + 8 + q * spread;   // row i at c + (i1 - i)
                for (int32_t w = 0; w < hcol; ++w) c[w] = std::cos(0.71 * (q * 100 + w)) * (w % 7 == 0 ? 1e3 : 1.0);
                if (common)
                    for (int32_t w = i1 - top[q] + 1; w < hcol; ++w) c[w] = 0.0;
                t[v][q] = c + (i1 - i0);
            }
        const int32_t from = i0 + 2;
        for (int32_t i = from; i <= i1; ++i)
            for (int32_t q = 0; q < 4; ++q)
                if (i > top[q]) {
                    const int32_t r = i - i0, len = std::min(nd[r], i - top[q]);
                    if (len > 0) *(t[0][q] - r) -= dot_fixed_base(xs[r], t[0][q] - r + 1, len);
                }
        if (common) {
            reduce_rows4_common(rw, from, t[1], top[0]);
            reduce_rows4_common_base(rw, from, t[2], top[0]);
        } else {
            reduce_rows4(rw, from, t[1], top);
            reduce_rows4_base(rw, from, t[2], top);
        }
        for (int32_t w = 0; w < 4 * 128; ++w) {
            EXPECT_TRUE(same_bits(store[1][w], store[0][w])) << w;
            EXPECT_TRUE(same_bits(store[2][w], store[0][w])) << w;
        }
    }
}

TEST(dot_fixed_rev_lines, EveryPlaceInTheLineAgreesBitForBit)
{
    // x and one to four reversed y at every place of their 64-byte lines, lengths 0..70: the
    // sums of dot_fixed_rev_base, bit for bit.
    constexpr int32_t len = 70, stride = 96;
    alignas(64) static double buf[6 * stride];
    for (int32_t i = 0; i < 6 * stride; ++i) buf[i] = std::sin(0.61 * i + 0.4) * (i % 5 == 0 ? 1e4 : 0.3);
    for (int32_t ex = 0; ex < 8; ++ex)
        for (int32_t dy = 0; dy < 8; ++dy)
            for (int32_t n = 0; n <= len; n += (n < 20 ? 1 : 5))
                for (int32_t m = 1; m <= 4; ++m) {
                    SCOPED_TRACE(testing::Message() << "x at " << ex << ", y at " << dy << ", n=" << n << " m=" << m);
                    const double* x = buf + 8 + ex;
                    const double* yy[4];   // the last term of each
                    for (int32_t k = 0; k < 4; ++k) yy[k] = buf + (k + 2) * stride + len + dy;
                    double s[4];
                    dot_fixed_rev_lines(x, yy, m, n, s);
                    for (int32_t k = 0; k < m; ++k)
                        EXPECT_TRUE(same_bits(s[k], dot_fixed_rev_base(x, yy[k], n))) << k;
                }
}

TEST(row_by_rows, EverySumInTheOrderOfItsTermsForAnyWidth)
{
    // Widths around the register and the 32-column chunks; terms of very different sizes, so
    // that another order of the additions would show in the bits.
    for (const int32_t w : {1, 5, 8, 9, 18, 31, 32, 33, 40, 70}) {
        SCOPED_TRACE(testing::Message() << "w=" << w);
        std::vector<double> t(w), st(static_cast<size_t>(w) * w), r(w + 1, -7.0);
        for (int32_t k = 0; k < w; ++k) t[k] = std::sin(1.3 * k + 0.2) * (k % 3 == 0 ? 1e8 : 1.0);
        for (size_t i = 0; i < st.size(); ++i) st[i] = std::cos(0.37 * i) * (i % 7 == 0 ? 1e-6 : 3.0);
        std::vector<double> rb(w);
        row_by_rows(t.data(), st.data(), w, r.data());
        row_by_rows_base(t.data(), st.data(), w, rb.data());
        for (int32_t j = 0; j < w; ++j) {
            double want = 0.0;
            for (int32_t k = 0; k < w; ++k) want = want + t[k] * st[static_cast<size_t>(k) * w + j];
            EXPECT_TRUE(same_bits(r[j], want)) << j;
            EXPECT_TRUE(same_bits(rb[j], want)) << "base " << j;
        }
        EXPECT_EQ(r[w], -7.0);   // nothing written past the row
    }
}
