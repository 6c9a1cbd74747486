// reference_kernels.hpp: dot_fixed, dot_fixed_rev, axpy_rev and their two- and four-sum
// forms as they were before the multi-vector and threaded rework: the benchmark's yardstick.
//
// dot_fixed sums in eight partial sums, s[q] = sum of x[l]·y[l] over l = q mod 8 in increasing
// l (a last short chunk padded with zero products), combined as
// ((s0+s1)+(s2+s3))+((s4+s5)+(s6+s7)). dot_fixed_rev runs the same partial sums over the
// whole chunks, then adds the last terms in order. The baseline (SSE2 or scalar) and the
// AVX2 paths do the same operations in the same order: results are identical everywhere.
#pragma once

#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace vyx::ref {

// dot_fixed_base: the baseline dot_fixed.
inline double dot_fixed_base(const double* x, const double* y, int32_t n)
{
    const int32_t c = n / 8 * 8;
    alignas(16) double t[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    int32_t l = 0;
#if defined(__SSE2__)
    __m128d a0 = _mm_setzero_pd(), a1 = a0, a2 = a0, a3 = a0;
    for (; l < c; l += 8) {
        a0 = _mm_add_pd(a0, _mm_mul_pd(_mm_loadu_pd(x + l), _mm_loadu_pd(y + l)));
        a1 = _mm_add_pd(a1, _mm_mul_pd(_mm_loadu_pd(x + l + 2), _mm_loadu_pd(y + l + 2)));
        a2 = _mm_add_pd(a2, _mm_mul_pd(_mm_loadu_pd(x + l + 4), _mm_loadu_pd(y + l + 4)));
        a3 = _mm_add_pd(a3, _mm_mul_pd(_mm_loadu_pd(x + l + 6), _mm_loadu_pd(y + l + 6)));
    }
    // lanes: a0 = (s0, s1), a1 = (s2, s3), a2 = (s4, s5), a3 = (s6, s7)
    _mm_store_pd(t, a0); _mm_store_pd(t + 2, a1); _mm_store_pd(t + 4, a2); _mm_store_pd(t + 6, a3);
#else
    for (; l < c; l += 8)
        for (int32_t m = 0; m < 8; ++m) t[m] += x[l + m] * y[l + m];
#endif
    for (int32_t m = 0; c + m < n; ++m) t[m] += x[c + m] * y[c + m];   // last short chunk
    return ((t[0] + t[1]) + (t[2] + t[3])) + ((t[4] + t[5]) + (t[6] + t[7]));
}

#if defined(__x86_64__) && defined(__GNUC__)
#define VYX_REF_AVX2 1

// Pair of 4-lane registers holding the partial sums s0..s3 and s4..s7 of one dot product.
struct Acc8 {
    __m256d lo, hi;
};

// Adds the last short chunk (k = n - c < 8 terms at x, y) to the partial sums of its lanes
// and returns the combined sum.
__attribute__((target("avx2"))) inline double finish_acc8(Acc8 a, const double* x, const double* y, int32_t k)
{
    alignas(32) double t[8];
    _mm256_store_pd(t, a.lo);
    _mm256_store_pd(t + 4, a.hi);
    for (int32_t m = 0; m < k; ++m) t[m] += x[m] * y[m];
    return ((t[0] + t[1]) + (t[2] + t[3])) + ((t[4] + t[5]) + (t[6] + t[7]));
}

// acc8_chunks: the chunks of eight from l (in, out: raised to end, a multiple of 8) to end,
// each load of x adding its products with the m columns y[0..m-1] to the partial sums acc[0..m-1].
template <int32_t m>
__attribute__((target("avx2"))) inline void acc8_chunks(const double* x, const double* const* y, Acc8* acc,
                                                        int32_t& l, int32_t end)
{
    for (; l < end; l += 8) {
        const __m256d x0 = _mm256_loadu_pd(x + l), x1 = _mm256_loadu_pd(x + l + 4);
#pragma GCC unroll 4
        for (int32_t j = 0; j < m; ++j) {
            acc[j].lo = _mm256_add_pd(acc[j].lo, _mm256_mul_pd(x0, _mm256_loadu_pd(y[j] + l)));
            acc[j].hi = _mm256_add_pd(acc[j].hi, _mm256_mul_pd(x1, _mm256_loadu_pd(y[j] + l + 4)));
        }
    }
}

// AVX2 twin of dot_fixed_base (no fused multiply-add: the same products and sums).
__attribute__((target("avx2"))) inline double dot_fixed_avx2(const double* x, const double* y, int32_t n)
{
    const int32_t c = n / 8 * 8;
    Acc8 a{_mm256_setzero_pd(), _mm256_setzero_pd()};
    int32_t l = 0;
    acc8_chunks<1>(x, &y, &a, l, c);
    return finish_acc8(a, x + c, y + c, n - c);
}

// dot_fixed4_avx2: s[k] = dot_fixed(x, y[k], n[k]) for k = 0..3, each load of x serving
// every sum that still runs. The columns are taken longest first, so that the chunks of
// eight run in phases of 4, 3, 2 and 1 active sums without tests inside the loops.
__attribute__((target("avx2"))) inline void dot_fixed4_avx2(const double* x, const double* const y[4],
                                                             const int32_t n[4], double s[4])
{
    // o[r]: column of rank r by decreasing length, from a sorting network on (length, column)
    uint64_t k0 = (static_cast<uint64_t>(n[0]) << 2) | 0u, k1 = (static_cast<uint64_t>(n[1]) << 2) | 1u;
    uint64_t k2 = (static_cast<uint64_t>(n[2]) << 2) | 2u, k3 = (static_cast<uint64_t>(n[3]) << 2) | 3u;
    auto cx = [](uint64_t& p, uint64_t& q) {
        const uint64_t hi = p > q ? p : q, lo = p > q ? q : p;
        p = hi;
        q = lo;
    };
    cx(k0, k1); cx(k2, k3); cx(k0, k2); cx(k1, k3); cx(k1, k2);
    const int32_t o[4] = {static_cast<int32_t>(k0 & 3u), static_cast<int32_t>(k1 & 3u),
                          static_cast<int32_t>(k2 & 3u), static_cast<int32_t>(k3 & 3u)};
    const double* const ys[4] = {y[o[0]], y[o[1]], y[o[2]], y[o[3]]};
    const int32_t c[4] = {n[o[0]] / 8 * 8, n[o[1]] / 8 * 8, n[o[2]] / 8 * 8, n[o[3]] / 8 * 8};
    Acc8 acc[4];
    for (Acc8& a : acc) a = {_mm256_setzero_pd(), _mm256_setzero_pd()};
    int32_t l = 0;
    acc8_chunks<4>(x, ys, acc, l, c[3]);
    acc8_chunks<3>(x, ys, acc, l, c[2]);
    acc8_chunks<2>(x, ys, acc, l, c[1]);
    acc8_chunks<1>(x, ys, acc, l, c[0]);
    for (int32_t r = 0; r < 4; ++r) s[o[r]] = finish_acc8(acc[r], x + c[r], ys[r] + c[r], n[o[r]] - c[r]);
}

// Whether the processor runs the AVX2 twins (asked once).
inline bool use_avx2()
{
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}
#endif

// dot_fixed: sum over l = 0..n-1 of x[l]·y[l] (eight partial sums, fixed order).
inline double dot_fixed(const double* x, const double* y, int32_t n)
{
#if defined(VYX_REF_AVX2)
    if (use_avx2()) return dot_fixed_avx2(x, y, n);
#endif
    return dot_fixed_base(x, y, n);
}

// dot_fixed4: s[k] = dot_fixed(x, y[k], n[k]) for k = 0..3 (n[k] = 0 gives 0), sharing the
// loads of x where the processor allows.
inline void dot_fixed4(const double* x, const double* const y[4], const int32_t n[4], double s[4])
{
#if defined(VYX_REF_AVX2)
    if (use_avx2()) { dot_fixed4_avx2(x, y, n, s); return; }
#endif
    for (int32_t k = 0; k < 4; ++k) s[k] = dot_fixed_base(x, y[k], n[k]);
}

// dot_fixed_rev_base: the baseline dot_fixed_rev.
inline double dot_fixed_rev_base(const double* x, const double* y, int32_t n)
{
    int32_t l = 0;
    double s;
#if defined(__SSE2__)
    __m128d a0 = _mm_setzero_pd(), a1 = a0, a2 = a0, a3 = a0;
    for (; l + 8 <= n; l += 8) {
        // (y[-l], y[-l-1]) is the pair loaded at y-l-1, lanes swapped
        __m128d y0 = _mm_shuffle_pd(_mm_loadu_pd(y - l - 1), _mm_loadu_pd(y - l - 1), 1);
        __m128d y1 = _mm_shuffle_pd(_mm_loadu_pd(y - l - 3), _mm_loadu_pd(y - l - 3), 1);
        __m128d y2 = _mm_shuffle_pd(_mm_loadu_pd(y - l - 5), _mm_loadu_pd(y - l - 5), 1);
        __m128d y3 = _mm_shuffle_pd(_mm_loadu_pd(y - l - 7), _mm_loadu_pd(y - l - 7), 1);
        a0 = _mm_add_pd(a0, _mm_mul_pd(_mm_loadu_pd(x + l), y0));
        a1 = _mm_add_pd(a1, _mm_mul_pd(_mm_loadu_pd(x + l + 2), y1));
        a2 = _mm_add_pd(a2, _mm_mul_pd(_mm_loadu_pd(x + l + 4), y2));
        a3 = _mm_add_pd(a3, _mm_mul_pd(_mm_loadu_pd(x + l + 6), y3));
    }
    alignas(16) double t[8];
    _mm_store_pd(t, a0); _mm_store_pd(t + 2, a1); _mm_store_pd(t + 4, a2); _mm_store_pd(t + 6, a3);
    s = ((t[0] + t[1]) + (t[2] + t[3])) + ((t[4] + t[5]) + (t[6] + t[7]));
#else
    double t[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    for (; l + 8 <= n; l += 8)
        for (int32_t m = 0; m < 8; ++m) t[m] += x[l + m] * y[-(l + m)];
    s = ((t[0] + t[1]) + (t[2] + t[3])) + ((t[4] + t[5]) + (t[6] + t[7]));
#endif
    for (; l < n; ++l) s += x[l] * y[-l];
    return s;
}

// axpy_rev_base: the baseline axpy_rev.
inline void axpy_rev_base(const double* x, double c, double* y, int32_t n)
{
    int32_t l = 0;
#if defined(__SSE2__)
    const __m128d cc = _mm_set1_pd(c);
    for (; l + 2 <= n; l += 2) {
        __m128d xv = _mm_shuffle_pd(_mm_loadu_pd(x + l), _mm_loadu_pd(x + l), 1);  // (x[l+1], x[l])
        __m128d yv = _mm_loadu_pd(y - l - 1);                                      // (y[-l-1], y[-l])
        _mm_storeu_pd(y - l - 1, _mm_sub_pd(yv, _mm_mul_pd(xv, cc)));
    }
#endif
    for (; l < n; ++l) y[-l] -= x[l] * c;
}

#if defined(VYX_REF_AVX2)
// AVX2 twins of the reversed kernels: the same partial sums (s0..s3, s4..s7 in two registers,
// y reversed within each group of four) and the same element updates.
__attribute__((target("avx2"))) inline double dot_fixed_rev_avx2(const double* x, const double* y, int32_t n)
{
    int32_t l = 0;
    __m256d a0 = _mm256_setzero_pd(), a1 = a0;
    for (; l + 8 <= n; l += 8) {
        // (y[-l], y[-l-1], y[-l-2], y[-l-3]): the four loaded at y-l-3, order reversed
        const __m256d y0 = _mm256_permute4x64_pd(_mm256_loadu_pd(y - l - 3), 0x1B);
        const __m256d y1 = _mm256_permute4x64_pd(_mm256_loadu_pd(y - l - 7), 0x1B);
        a0 = _mm256_add_pd(a0, _mm256_mul_pd(_mm256_loadu_pd(x + l), y0));
        a1 = _mm256_add_pd(a1, _mm256_mul_pd(_mm256_loadu_pd(x + l + 4), y1));
    }
    alignas(32) double t[8];
    _mm256_store_pd(t, a0);
    _mm256_store_pd(t + 4, a1);
    double s = ((t[0] + t[1]) + (t[2] + t[3])) + ((t[4] + t[5]) + (t[6] + t[7]));
    for (; l < n; ++l) s += x[l] * y[-l];
    return s;
}

__attribute__((target("avx2"))) inline void axpy_rev_avx2(const double* x, double c, double* y, int32_t n)
{
    int32_t l = 0;
    const __m256d cc = _mm256_set1_pd(c);
    for (; l + 4 <= n; l += 4) {
        const __m256d xv = _mm256_permute4x64_pd(_mm256_loadu_pd(x + l), 0x1B);   // x[l+3] .. x[l]
        const __m256d yv = _mm256_loadu_pd(y - l - 3);                            // y[-l-3] .. y[-l]
        _mm256_storeu_pd(y - l - 3, _mm256_sub_pd(yv, _mm256_mul_pd(xv, cc)));
    }
    for (; l < n; ++l) y[-l] -= x[l] * c;
}
#endif

#if defined(VYX_REF_AVX2)
// Two reversed sums with shared loads of x: each the same operations as dot_fixed_rev_avx2.
__attribute__((target("avx2"))) inline void dot_fixed_rev2_avx2(const double* x, const double* y1,
                                                                 const double* y2, int32_t n, double& s1,
                                                                 double& s2)
{
    int32_t l = 0;
    __m256d a0 = _mm256_setzero_pd(), a1 = a0, b0 = a0, b1 = a0;
    for (; l + 8 <= n; l += 8) {
        const __m256d x0 = _mm256_loadu_pd(x + l), x1 = _mm256_loadu_pd(x + l + 4);
        a0 = _mm256_add_pd(a0, _mm256_mul_pd(x0, _mm256_permute4x64_pd(_mm256_loadu_pd(y1 - l - 3), 0x1B)));
        a1 = _mm256_add_pd(a1, _mm256_mul_pd(x1, _mm256_permute4x64_pd(_mm256_loadu_pd(y1 - l - 7), 0x1B)));
        b0 = _mm256_add_pd(b0, _mm256_mul_pd(x0, _mm256_permute4x64_pd(_mm256_loadu_pd(y2 - l - 3), 0x1B)));
        b1 = _mm256_add_pd(b1, _mm256_mul_pd(x1, _mm256_permute4x64_pd(_mm256_loadu_pd(y2 - l - 7), 0x1B)));
    }
    alignas(32) double t[8], u[8];
    _mm256_store_pd(t, a0); _mm256_store_pd(t + 4, a1);
    _mm256_store_pd(u, b0); _mm256_store_pd(u + 4, b1);
    double r1 = ((t[0] + t[1]) + (t[2] + t[3])) + ((t[4] + t[5]) + (t[6] + t[7]));
    double r2 = ((u[0] + u[1]) + (u[2] + u[3])) + ((u[4] + u[5]) + (u[6] + u[7]));
    for (int32_t m = l; m < n; ++m) r1 += x[m] * y1[-m];
    for (int32_t m = l; m < n; ++m) r2 += x[m] * y2[-m];
    s1 = r1;
    s2 = r2;
}

// Two reversed updates with shared loads of x.
__attribute__((target("avx2"))) inline void axpy_rev2_avx2(const double* x, double c1, double* y1, double c2,
                                                            double* y2, int32_t n)
{
    int32_t l = 0;
    const __m256d k1 = _mm256_set1_pd(c1), k2 = _mm256_set1_pd(c2);
    for (; l + 4 <= n; l += 4) {
        const __m256d xv = _mm256_permute4x64_pd(_mm256_loadu_pd(x + l), 0x1B);
        _mm256_storeu_pd(y1 - l - 3, _mm256_sub_pd(_mm256_loadu_pd(y1 - l - 3), _mm256_mul_pd(xv, k1)));
        _mm256_storeu_pd(y2 - l - 3, _mm256_sub_pd(_mm256_loadu_pd(y2 - l - 3), _mm256_mul_pd(xv, k2)));
    }
    for (; l < n; ++l) {
        y1[-l] -= x[l] * c1;
        y2[-l] -= x[l] * c2;
    }
}
#endif

// dot_fixed_rev2: s1 = dot_fixed_rev(x, y1, n), s2 = dot_fixed_rev(x, y2, n).
inline void dot_fixed_rev2(const double* x, const double* y1, const double* y2, int32_t n, double& s1, double& s2)
{
#if defined(VYX_REF_AVX2)
    if (use_avx2()) { dot_fixed_rev2_avx2(x, y1, y2, n, s1, s2); return; }
#endif
    s1 = dot_fixed_rev_base(x, y1, n);
    s2 = dot_fixed_rev_base(x, y2, n);
}

// axpy_rev2: axpy_rev(x, c1, y1, n) and axpy_rev(x, c2, y2, n).
inline void axpy_rev2(const double* x, double c1, double* y1, double c2, double* y2, int32_t n)
{
#if defined(VYX_REF_AVX2)
    if (use_avx2()) { axpy_rev2_avx2(x, c1, y1, c2, y2, n); return; }
#endif
    axpy_rev_base(x, c1, y1, n);
    axpy_rev_base(x, c2, y2, n);
}

// dot_fixed_rev: sum over l = 0..n-1 of x[l]·y[-l] (y runs backwards from its last term).
inline double dot_fixed_rev(const double* x, const double* y, int32_t n)
{
#if defined(VYX_REF_AVX2)
    if (use_avx2()) return dot_fixed_rev_avx2(x, y, n);
#endif
    return dot_fixed_rev_base(x, y, n);
}

// axpy_rev: y[-l] = y[-l] - x[l]·c for l = 0..n-1 (each term on its own; no sum).
inline void axpy_rev(const double* x, double c, double* y, int32_t n)
{
#if defined(VYX_REF_AVX2)
    if (use_avx2()) { axpy_rev_avx2(x, c, y, n); return; }
#endif
    axpy_rev_base(x, c, y, n);
}

}  // namespace vyx::ref
