// skyline_kernels.hpp: dot_fixed, dot_fixed4, dot_fixed_rev, axpy_rev and their forms over
// several vectors: the inner loops of the skyline factorisation, reduction, products and
// subspace projections.
//
// dot_fixed sums in eight partial sums, s[q] = sum of x[l]·y[l] over l = q mod 8 in increasing
// l (a last short chunk padded with zero products), combined as
// ((s0+s1)+(s2+s3))+((s4+s5)+(s6+s7)). dot_fixed_rev runs the same partial sums over the
// whole chunks, then adds the last terms in order. The baseline (SSE2 or scalar) and the
// AVX2 and AVX-512 paths (chosen at run time) do the same operations in the same order: results
// are identical everywhere. In the AVX-512 paths one register holds all eight partial sums.
#pragma once

#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace vyx::eig {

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
#define VYX_EIG_AVX2 1

// Columns of y ranked by decreasing length n (ties by column): o[r] is the column of rank r.
inline void rank_by_length4(const int32_t n[4], int32_t o[4])
{
    uint64_t k0 = (static_cast<uint64_t>(n[0]) << 2) | 0u, k1 = (static_cast<uint64_t>(n[1]) << 2) | 1u;
    uint64_t k2 = (static_cast<uint64_t>(n[2]) << 2) | 2u, k3 = (static_cast<uint64_t>(n[3]) << 2) | 3u;
    auto cx = [](uint64_t& p, uint64_t& q) {
        const uint64_t hi = p > q ? p : q, lo = p > q ? q : p;
        p = hi;
        q = lo;
    };
    cx(k0, k1); cx(k2, k3); cx(k0, k2); cx(k1, k3); cx(k1, k2);
    o[0] = static_cast<int32_t>(k0 & 3u); o[1] = static_cast<int32_t>(k1 & 3u);
    o[2] = static_cast<int32_t>(k2 & 3u); o[3] = static_cast<int32_t>(k3 & 3u);
}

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
    int32_t o[4];   // o[r]: column of rank r by decreasing length
    rank_by_length4(n, o);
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

// Whether the processor runs the AVX-512 twins (asked once).
inline bool use_avx512()
{
    static const bool yes = __builtin_cpu_supports("avx512f");
    return yes;
}

// ((t0+t1)+(t2+t3))+((t4+t5)+(t6+t7)) of the eight lanes t of acc, formed in the register;
// the same sum for lanes in reverse order (each addition is exact to commute).
__attribute__((target("avx512f"))) inline double sum_tree8(__m512d acc)
{
    const __m512d a = _mm512_add_pd(acc, _mm512_maskz_permute_pd(0xFF, acc, 0x55));   // lane 2p: t2p + t2p+1
    const __m512d b = _mm512_add_pd(a, _mm512_maskz_permutex_pd(0xFF, a, 0x4E));       // lanes 0, 4: sums of four
    return _mm512_cvtsd_f64(b) + _mm512_cvtsd_f64(_mm512_maskz_shuffle_f64x2(0xFF, b, b, 0x02));
}

// Combined sum of the eight partial sums in acc after adding the last k < 8 terms at x, y
// (the lanes from k on get zero products, which leave them as they are).
__attribute__((target("avx512f"))) inline double finish_acc8z(__m512d acc, const double* x, const double* y,
                                                               int32_t k)
{
    const __mmask8 mk = static_cast<__mmask8>((1u << k) - 1u);
    acc = _mm512_add_pd(acc, _mm512_mul_pd(_mm512_maskz_loadu_pd(mk, x), _mm512_maskz_loadu_pd(mk, y)));
    return sum_tree8(acc);
}

// acc8z_chunks: acc8_chunks with the eight partial sums of a dot product in one register.
template <int32_t m>
__attribute__((target("avx512f"))) inline void acc8z_chunks(const double* x, const double* const* y, __m512d* acc,
                                                             int32_t& l, int32_t end)
{
    for (; l < end; l += 8) {
        const __m512d xv = _mm512_loadu_pd(x + l);
#pragma GCC unroll 8
        for (int32_t j = 0; j < m; ++j) acc[j] = _mm512_add_pd(acc[j], _mm512_mul_pd(xv, _mm512_loadu_pd(y[j] + l)));
    }
}

// AVX-512 twin of dot_fixed_base.
__attribute__((target("avx512f"))) inline double dot_fixed_avx512(const double* x, const double* y, int32_t n)
{
    const int32_t c = n / 8 * 8;
    __m512d acc = _mm512_setzero_pd();
    int32_t l = 0;
    acc8z_chunks<1>(x, &y, &acc, l, c);
    return finish_acc8z(acc, x + c, y + c, n - c);
}

// AVX-512 twin of dot_fixed4_avx2.
__attribute__((target("avx512f"))) inline void dot_fixed4_avx512(const double* x, const double* const y[4],
                                                                  const int32_t n[4], double s[4])
{
    int32_t o[4];
    rank_by_length4(n, o);
    const double* const ys[4] = {y[o[0]], y[o[1]], y[o[2]], y[o[3]]};
    const int32_t c[4] = {n[o[0]] / 8 * 8, n[o[1]] / 8 * 8, n[o[2]] / 8 * 8, n[o[3]] / 8 * 8};
    __m512d acc[4] = {_mm512_setzero_pd(), _mm512_setzero_pd(), _mm512_setzero_pd(), _mm512_setzero_pd()};
    int32_t l = 0;
    acc8z_chunks<4>(x, ys, acc, l, c[3]);
    acc8z_chunks<3>(x, ys, acc, l, c[2]);
    acc8z_chunks<2>(x, ys, acc, l, c[1]);
    acc8z_chunks<1>(x, ys, acc, l, c[0]);
    for (int32_t r = 0; r < 4; ++r) s[o[r]] = finish_acc8z(acc[r], x + c[r], ys[r] + c[r], n[o[r]] - c[r]);
}

// sum_tree8x4: lane q holds sum_tree8 of the eight partial sums of acc[q], partial sum m in
// lane (m + d) mod 8: the four trees side by side, each with the same additions.
__attribute__((target("avx512f"))) inline __m256d sum_tree8x4(const __m512d* acc, int32_t d)
{
    // Lanes 2k, 2k+1 of a pair: partial sums 2k and 2k+1 of the first sum (lane 2k) and of the
    // second (lane 2k+1); the index of a term of the second sum is 8 more.
    const __m512i dv = _mm512_set1_epi64(d), seven = _mm512_set1_epi64(7);
    const __m512i ev = _mm512_set_epi64(6, 6, 4, 4, 2, 2, 0, 0), od = _mm512_set_epi64(7, 7, 5, 5, 3, 3, 1, 1);
    const __m512i second = _mm512_set_epi64(8, 0, 8, 0, 8, 0, 8, 0);
    const __m512i ie = _mm512_or_si512(_mm512_and_si512(_mm512_add_epi64(ev, dv), seven), second);
    const __m512i io = _mm512_or_si512(_mm512_and_si512(_mm512_add_epi64(od, dv), seven), second);
    // [A01 B01 A23 B23 A45 B45 A67 B67], the same for C, D.
    const __m512d ab = _mm512_add_pd(_mm512_permutex2var_pd(acc[0], ie, acc[1]), _mm512_permutex2var_pd(acc[0], io, acc[1]));
    const __m512d cd = _mm512_add_pd(_mm512_permutex2var_pd(acc[2], ie, acc[3]), _mm512_permutex2var_pd(acc[2], io, acc[3]));
    // [A0123 B0123 A4567 B4567 C0123 D0123 C4567 D4567]
    const __m512d h = _mm512_add_pd(_mm512_maskz_shuffle_f64x2(0xFF, ab, cd, 0x88), _mm512_maskz_shuffle_f64x2(0xFF, ab, cd, 0xDD));
    // [A B C D]
    const __m512d g = _mm512_maskz_permutexvar_pd(0xFF, _mm512_set_epi64(7, 6, 3, 2, 5, 4, 1, 0), h);
    return _mm256_add_pd(_mm512_maskz_extractf64x4_pd(0xF, g, 0), _mm512_maskz_extractf64x4_pd(0xF, g, 1));
}

// lines_chunks: acc8z_chunks over lines k (in, out: raised to end) of the m sums, the y at
// ys[j] + 8k whole lines, x at x + 8k anywhere.
template <int32_t m>
__attribute__((target("avx512f"))) inline void lines_chunks(const double* x, const double* const* ys, __m512d* acc,
                                                             int32_t& k, int32_t end)
{
    for (; k < end; ++k) {
        const __m512d xv = _mm512_loadu_pd(x + 8 * k);
#pragma GCC unroll 8
        for (int32_t j = 0; j < m; ++j)
            acc[j] = _mm512_add_pd(acc[j], _mm512_mul_pd(xv, _mm512_loadu_pd(ys[j] + 8 * k)));
    }
}

// dot_equal4_lines_avx512: dot_fixed4_lines_avx512 for four sums of one length nl > 0: one
// row of lines for all four, with no ranking by length.
__attribute__((target("avx512f"))) inline void dot_equal4_lines_avx512(const double* x, const double* const y[4],
                                                                        int32_t nl, double s[4])
{
    const int32_t d = static_cast<int32_t>((reinterpret_cast<uintptr_t>(y[0]) >> 3) & 7u);
    const double* const ys[4] = {y[0] - d, y[1] - d, y[2] - d, y[3] - d};
    const int32_t full = (nl + d) / 8;
    __m512d acc[4] = {_mm512_setzero_pd(), _mm512_setzero_pd(), _mm512_setzero_pd(), _mm512_setzero_pd()};
    int32_t k = 0;
    if (d > 0) {
        k = 1;
        const int32_t hi = nl + d < 8 ? nl + d : 8;
        const __mmask8 mk = static_cast<__mmask8>(((1u << hi) - 1u) & ~((1u << d) - 1u));
        const __m512d xv = _mm512_maskz_loadu_pd(mk, x - d);
        for (int32_t q = 0; q < 4; ++q)
            acc[q] = _mm512_add_pd(acc[q], _mm512_maskz_mul_pd(mk, xv, _mm512_maskz_loadu_pd(mk, ys[q])));
    }
    lines_chunks<4>(x - d, ys, acc, k, full);
    const int32_t rest = nl + d - 8 * full;
    if (rest > 0 && (full > 0 || d == 0)) {
        const __mmask8 mk = static_cast<__mmask8>((1u << rest) - 1u);
        const __m512d xv = _mm512_maskz_loadu_pd(mk, x + 8 * full - d);
        for (int32_t q = 0; q < 4; ++q)
            acc[q] = _mm512_add_pd(acc[q], _mm512_maskz_mul_pd(mk, xv, _mm512_maskz_loadu_pd(mk, ys[q] + 8 * full)));
    }
    _mm256_storeu_pd(s, sum_tree8x4(acc, d));
}

// dot_fixed4_lines_avx512: dot_fixed4_avx512 for four y at one place in their 64-byte lines,
// each y read in whole lines (a load across two lines costs twice; the results do not depend
// on the places, only the time). With d the place of the first y in its line, line k of y holds the terms l = 8k-d .. 8k-d+7 of the sum, lane m the term of
// partial sum (m-d) mod 8: each partial sum gets its terms in the same order as in chunks of
// eight from l = 0, the lines at the ends add zero products to the lanes outside the sum, and
// the partial sums are turned back to their lanes before they are combined.
__attribute__((target("avx512f"))) inline void dot_fixed4_lines_avx512(const double* x, const double* const y[4],
                                                                        const int32_t n[4], double s[4])
{
    if (n[0] == n[1] && n[0] == n[2] && n[0] == n[3] && n[0] > 0) {
        dot_equal4_lines_avx512(x, y, n[0], s);
        return;
    }
    int32_t o[4];   // o[q]: sum of rank q by decreasing length
    rank_by_length4(n, o);
    if (n[o[0]] == 0) {
        for (int32_t q = 0; q < 4; ++q) s[q] = 0.0;
        return;
    }
    const int32_t d = static_cast<int32_t>((reinterpret_cast<uintptr_t>(y[o[0]]) >> 3) & 7u);
    const double* ys[4];      // ys[q] + 8k: line k of the sum of rank q
    int32_t nl[4], full[4];   // length; the lines wholly inside the sum end before line full
    __m512d acc[4];
    for (int32_t q = 0; q < 4; ++q) {
        nl[q] = n[o[q]];
        ys[q] = (nl[q] > 0 ? y[o[q]] : y[o[0]]) - d;
        full[q] = (nl[q] + d) / 8;
        acc[q] = _mm512_setzero_pd();
    }
    // Line 0 when y is not at the start of its line: lanes d .. hold l = 0 ..
    int32_t k = 0;
    if (d > 0) {
        k = 1;
        for (int32_t q = 0; q < 4; ++q) {
            const int32_t hi = nl[q] + d < 8 ? nl[q] + d : 8;
            const __mmask8 mk = static_cast<__mmask8>(((1u << hi) - 1u) & ~((1u << d) - 1u));
            if (mk == 0) continue;
            acc[q] = _mm512_add_pd(acc[q], _mm512_maskz_mul_pd(mk, _mm512_maskz_loadu_pd(mk, x - d),
                                                                _mm512_maskz_loadu_pd(mk, ys[q])));
        }
    }
    // Whole lines, in phases of 4, 3, 2 and 1 sums.
    lines_chunks<4>(x - d, ys, acc, k, full[3]);
    lines_chunks<3>(x - d, ys, acc, k, full[2]);
    lines_chunks<2>(x - d, ys, acc, k, full[1]);
    lines_chunks<1>(x - d, ys, acc, k, full[0]);
    // The last line partly inside each sum; then the lanes back in place.
    for (int32_t q = 0; q < 4; ++q) {
        const int32_t kl = full[q], rest = nl[q] + d - 8 * kl;
        if (rest > 0 && (kl > 0 || d == 0)) {
            const __mmask8 mk = static_cast<__mmask8>((1u << rest) - 1u);
            acc[q] = _mm512_add_pd(acc[q], _mm512_maskz_mul_pd(mk, _mm512_maskz_loadu_pd(mk, x + 8 * kl - d),
                                                                _mm512_maskz_loadu_pd(mk, ys[q] + 8 * kl)));
        }
    }
    double r[4];
    _mm256_storeu_pd(r, sum_tree8x4(acc, d));
    for (int32_t q = 0; q < 4; ++q) s[o[q]] = r[q];
}
#endif

// dot_fixed: sum over l = 0..n-1 of x[l]·y[l] (eight partial sums, fixed order).
inline double dot_fixed(const double* x, const double* y, int32_t n)
{
#if defined(VYX_EIG_AVX2)
    if (use_avx512()) return dot_fixed_avx512(x, y, n);
    if (use_avx2()) return dot_fixed_avx2(x, y, n);
#endif
    return dot_fixed_base(x, y, n);
}

// dot_fixed4: s[k] = dot_fixed(x, y[k], n[k]) for k = 0..3 (n[k] = 0 gives 0), sharing the
// loads of x where the processor allows.
inline void dot_fixed4(const double* x, const double* const y[4], const int32_t n[4], double s[4])
{
#if defined(VYX_EIG_AVX2)
    if (use_avx512()) { dot_fixed4_avx512(x, y, n, s); return; }
    if (use_avx2()) { dot_fixed4_avx2(x, y, n, s); return; }
#endif
    for (int32_t k = 0; k < 4; ++k) s[k] = dot_fixed_base(x, y[k], n[k]);
}

// dot_fixed4_lines: dot_fixed4, each y read in whole 64-byte lines where the processor allows
// (fastest when the y with n[k] > 0 are at one place in their lines).
inline void dot_fixed4_lines(const double* x, const double* const y[4], const int32_t n[4], double s[4])
{
#if defined(VYX_EIG_AVX2)
    if (use_avx512()) { dot_fixed4_lines_avx512(x, y, n, s); return; }
#endif
    dot_fixed4(x, y, n, s);
}

// Four columns of the factorisation's step 1 over a run of rows: for each row i = i0 .. i1
// (r = i - i0) and each column q with top[q] < i, the term at t[q] - r (row i of the column,
// whose rows i-1, i-2, ... follow it) loses dot_fixed4_lines of x[r] (the terms of rows i-1,
// i-2, ... of the factor column i, nd[r] of them) and those rows of the column, over the rows
// both hold. The rows go in order, so each row's sum sees the terms of the rows before it
// already reduced.
struct RowsOfFour {
    const double* const* x;   // x[r]: rows i-1, i-2, ... of factor column i
    const int32_t* nd;        // nd[r]: their number
    int32_t i0, i1;
};

// The lengths and places of row i's four sums; false when none runs.
inline bool rows_of_four_row(const RowsOfFour& rw, int32_t i, double* const t[4], const int32_t top[4],
                             const double* y[4], int32_t len[4], double* tr[4])
{
    const int32_t r = i - rw.i0;
    bool any = false;
    for (int32_t q = 0; q < 4; ++q) {
        const int32_t l = i > top[q] ? (rw.nd[r] < i - top[q] ? rw.nd[r] : i - top[q]) : 0;
        len[q] = l;
        tr[q] = l > 0 ? t[q] - r : nullptr;
        y[q] = l > 0 ? tr[q] + 1 : nullptr;
        any = any || l > 0;
    }
    return any;
}

// Fetches the first lines of a factor column into the first-level cache.
inline void fetch_row_start(const double* x)
{
    const char* p = reinterpret_cast<const char*>(x);
    for (int32_t u = 0; u < 8; ++u) __builtin_prefetch(p + 64 * u, 0, 3);
}

// The rows from .. i1 of rw, each row's four sums by sums(x, y, len, s), the first lines of the
// next row's factor column fetched meanwhile.
template <typename Sums>
inline void reduce_rows4_by(const RowsOfFour& rw, int32_t from, double* const t[4], const int32_t top[4], Sums sums)
{
    for (int32_t i = from; i <= rw.i1; ++i) {
        const double* y[4];
        double* tr[4];
        int32_t len[4];
        if (i < rw.i1) fetch_row_start(rw.x[i + 1 - rw.i0]);
        if (!rows_of_four_row(rw, i, t, top, y, len, tr)) continue;
        double sum[4];
        sums(rw.x[i - rw.i0], y, len, sum);
        for (int32_t q = 0; q < 4; ++q)
            if (len[q] > 0) *tr[q] -= sum[q];
    }
}

// reduce_rows4_base: reduce_rows4 with dot_fixed4 for each row.
inline void reduce_rows4_base(const RowsOfFour& rw, int32_t from, double* const t[4], const int32_t top[4])
{
    reduce_rows4_by(rw, from, t, top, dot_fixed4);
}

// reduce_rows4: the rows from .. i1 of rw for the four columns whose row i0 terms are at t
// (t[q] unused when top[q] >= i1: the column takes no row), each row by dot_fixed4_lines.
inline void reduce_rows4(const RowsOfFour& rw, int32_t from, double* const t[4], const int32_t top[4])
{
    reduce_rows4_by(rw, from, t, top, dot_fixed4_lines);
}

// reduce_rows4_common: reduce_rows4 for four columns of one top row top, so that each row's
// four sums have one length (a loop of its own: without the lengths of each column it runs
// faster). A column whose own top row lies below row top is stored with zero terms above it
// up to row top: with a finite factor column their products are zeros, and zero products
// leave a sum as it is (its partial sums start at +0, and an addition gives -0 only from two
// -0), so each term comes out as with the column's own top, bit for bit. The zero terms in
// the rows above the column's own top stay zero.
#if defined(VYX_EIG_AVX2)
__attribute__((target("avx512f"))) inline void reduce_rows4_common_avx512(const RowsOfFour& rw, int32_t from,
                                                                           double* const t[4], int32_t top)
{
    for (int32_t i = from; i <= rw.i1; ++i) {
        const int32_t r = i - rw.i0;
        if (i < rw.i1) fetch_row_start(rw.x[r + 1]);
        const int32_t len = rw.nd[r] < i - top ? rw.nd[r] : i - top;
        if (len <= 0) continue;
        const double* const y[4] = {t[0] - r + 1, t[1] - r + 1, t[2] - r + 1, t[3] - r + 1};
        double sum[4];
        dot_equal4_lines_avx512(rw.x[r], y, len, sum);
        for (int32_t q = 0; q < 4; ++q) t[q][-r] -= sum[q];
    }
}
#endif

// reduce_rows4_common_base: reduce_rows4_common with dot_fixed4 for each row.
inline void reduce_rows4_common_base(const RowsOfFour& rw, int32_t from, double* const t[4], int32_t top)
{
    const int32_t tops[4] = {top, top, top, top};
    reduce_rows4_base(rw, from, t, tops);
}

inline void reduce_rows4_common(const RowsOfFour& rw, int32_t from, double* const t[4], int32_t top)
{
#if defined(VYX_EIG_AVX2)
    if (use_avx512()) {
        reduce_rows4_common_avx512(rw, from, t, top);
        return;
    }
#endif
    reduce_rows4_common_base(rw, from, t, top);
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

#if defined(VYX_EIG_AVX2)
// dot_fixed_rev_m_avx2: s[k] = dot_fixed_rev_base(x, y[k], n) for k < m (s0..s3 and s4..s7 in
// two registers, y reversed within each group of four), each load of x
// serving every sum.
template <int32_t m>
__attribute__((target("avx2"))) inline void dot_fixed_rev_m_avx2(const double* x, const double* const* y,
                                                                  int32_t n, double* s)
{
    int32_t l = 0;
    __m256d a0[m], a1[m];
    for (int32_t k = 0; k < m; ++k) a0[k] = a1[k] = _mm256_setzero_pd();
    for (; l + 8 <= n; l += 8) {
        const __m256d x0 = _mm256_loadu_pd(x + l), x1 = _mm256_loadu_pd(x + l + 4);
#pragma GCC unroll 4
        for (int32_t k = 0; k < m; ++k) {
            a0[k] = _mm256_add_pd(a0[k], _mm256_mul_pd(x0, _mm256_permute4x64_pd(_mm256_loadu_pd(y[k] - l - 3), 0x1B)));
            a1[k] = _mm256_add_pd(a1[k], _mm256_mul_pd(x1, _mm256_permute4x64_pd(_mm256_loadu_pd(y[k] - l - 7), 0x1B)));
        }
    }
    for (int32_t k = 0; k < m; ++k) {
        alignas(32) double t[8];
        _mm256_store_pd(t, a0[k]);
        _mm256_store_pd(t + 4, a1[k]);
        double r = ((t[0] + t[1]) + (t[2] + t[3])) + ((t[4] + t[5]) + (t[6] + t[7]));
        for (int32_t q = l; q < n; ++q) r += x[q] * y[k][-q];
        s[k] = r;
    }
}

// axpy_rev_m_avx2: axpy_rev_base(x, c[k], y[k], n) for k < m, each load of x serving every update.
template <int32_t m>
__attribute__((target("avx2"))) inline void axpy_rev_m_avx2(const double* x, const double* c, double* const* y,
                                                             int32_t n)
{
    int32_t l = 0;
    __m256d cc[m];
    double* yp[m];   // held here: the stores through y could otherwise be taken to change y
    for (int32_t k = 0; k < m; ++k) {
        cc[k] = _mm256_set1_pd(c[k]);
        yp[k] = y[k];
    }
    for (; l + 4 <= n; l += 4) {
        const __m256d xv = _mm256_permute4x64_pd(_mm256_loadu_pd(x + l), 0x1B);   // x[l+3] .. x[l]
#pragma GCC unroll 4
        for (int32_t k = 0; k < m; ++k)
            _mm256_storeu_pd(yp[k] - l - 3, _mm256_sub_pd(_mm256_loadu_pd(yp[k] - l - 3), _mm256_mul_pd(xv, cc[k])));
    }
    for (; l < n; ++l)
        for (int32_t k = 0; k < m; ++k) y[k][-l] -= x[l] * c[k];
}

// The eight terms at p - 7 .. p in reverse order: lane q holds p[-q].
__attribute__((target("avx512f"))) inline __m512d load_rev8(const double* p)
{
    return _mm512_maskz_permutexvar_pd(0xFF, _mm512_set_epi64(0, 1, 2, 3, 4, 5, 6, 7), _mm512_loadu_pd(p - 7));
}

// AVX-512 twin of dot_fixed_rev_m_avx2: x is reversed once for all the vectors, so each
// register holds the eight partial sums of a vector in reverse lane order.
template <int32_t m>
__attribute__((target("avx512f"))) inline void dot_fixed_rev_m_avx512(const double* x, const double* const* y,
                                                                       int32_t n, double* s)
{
    int32_t l = 0;
    __m512d acc[m];
    for (int32_t k = 0; k < m; ++k) acc[k] = _mm512_setzero_pd();
    for (; l + 8 <= n; l += 8) {
        const __m512d xv = load_rev8(x + l + 7);   // lane p: x[l+7-p]
#pragma GCC unroll 8
        for (int32_t k = 0; k < m; ++k)   // lane p: y[-(l+7-p)]
            acc[k] = _mm512_add_pd(acc[k], _mm512_mul_pd(xv, _mm512_loadu_pd(y[k] - l - 7)));
    }
    for (int32_t k = 0; k < m; ++k) {
        double r = sum_tree8(acc[k]);
        for (int32_t q = l; q < n; ++q) r += x[q] * y[k][-q];
        s[k] = r;
    }
}

// rev_line_masked: line t of dot_rev_lines_m_avx512 with the lanes of terms i < 0 or i >= c
// (lane p: term i = a + 8t - p) left out.
template <int32_t m>
__attribute__((target("avx512f"))) inline void rev_line_masked(const double* x, const double* const* y, __m512d* acc,
                                                                int32_t a, int32_t t, int32_t c)
{
    uint32_t lanes = 0, at = 0;   // valid lanes; the same terms of x by address (x + a + 8t - 7 ..)
    for (int32_t p = 0; p < 8; ++p) {
        const int32_t i = a + 8 * t - p;
        if (i >= 0 && i < c) {
            lanes |= 1u << p;
            at |= 1u << (7 - p);
        }
    }
    const __mmask8 k8 = static_cast<__mmask8>(lanes);
    const __m512d xv = _mm512_maskz_permutexvar_pd(0xFF, _mm512_set_epi64(0, 1, 2, 3, 4, 5, 6, 7),
                                                   _mm512_maskz_loadu_pd(static_cast<__mmask8>(at), x + a + 8 * t - 7));
    for (int32_t k = 0; k < m; ++k)
        acc[k] = _mm512_add_pd(acc[k], _mm512_maskz_mul_pd(k8, xv, _mm512_maskz_loadu_pd(k8, y[k] - a - 8 * t)));
}

// dot_rev_lines_m_avx512: dot_fixed_rev_m_avx512 with each y read in whole 64-byte lines (the
// results do not depend on the places of the y, only the time). With a the place of y[0] in
// its line, line t (at y[0] - a - 8t) holds the terms i = a+8t-p in lane p, of partial sum
// (a-p) mod 8: each partial sum gets its terms of the whole chunks in order, the lines at the
// ends add zero products to the lanes outside them, and the lanes are put back as
// dot_fixed_rev_m_avx512 holds them before they are combined; the last terms follow in order.
template <int32_t m>
__attribute__((target("avx512f"))) inline void dot_rev_lines_m_avx512(const double* x, const double* const* y,
                                                                       int32_t n, double* s)
{
    const int32_t c = n / 8 * 8;   // terms in whole chunks
    const int32_t a = static_cast<int32_t>((reinterpret_cast<uintptr_t>(y[0]) >> 3) & 7u);
    __m512d acc[m];
    for (int32_t k = 0; k < m; ++k) acc[k] = _mm512_setzero_pd();
    if (c > 0) {
        const int32_t t0 = a == 7 ? 0 : 1;            // first line wholly inside
        const int32_t t1 = (c - 1 - a) >= 0 ? (c - 1 - a) / 8 + 1 : 0;   // lines before t1 end inside
        const int32_t tl = (c - 1 - a + 7) / 8;       // last line with a term
        if (t0 > 0) rev_line_masked<m>(x, y, acc, a, 0, c);
        for (int32_t t = t0; t < t1; ++t) {
            const __m512d xv = load_rev8(x + a + 8 * t);   // lane p: x[a+8t-p]
#pragma GCC unroll 8
            for (int32_t k = 0; k < m; ++k)
                acc[k] = _mm512_add_pd(acc[k], _mm512_mul_pd(xv, _mm512_loadu_pd(y[k] - a - 8 * t)));
        }
        for (int32_t t = (t1 > t0 ? t1 : t0); t <= tl; ++t) rev_line_masked<m>(x, y, acc, a, t, c);
    }
    // lane p holds partial sum (a-p) mod 8; dot_fixed_rev_m_avx512 holds partial sum 7-p' in lane p'
    const __m512i back = _mm512_and_si512(_mm512_add_epi64(_mm512_set_epi64(7, 6, 5, 4, 3, 2, 1, 0),
                                                           _mm512_set1_epi64(a + 1)), _mm512_set1_epi64(7));
    for (int32_t k = 0; k < m; ++k) {
        double r = sum_tree8(_mm512_maskz_permutexvar_pd(0xFF, back, acc[k]));
        for (int32_t q = c; q < n; ++q) r += x[q] * y[k][-q];
        s[k] = r;
    }
}

// AVX-512 twin of axpy_rev_m_avx2.
template <int32_t m>
__attribute__((target("avx512f"))) inline void axpy_rev_m_avx512(const double* x, const double* c, double* const* y,
                                                                  int32_t n)
{
    int32_t l = 0;
    __m512d cc[m];
    double* yp[m];   // held here: the stores through y could otherwise be taken to change y
    for (int32_t k = 0; k < m; ++k) {
        cc[k] = _mm512_set1_pd(c[k]);
        yp[k] = y[k];
    }
    for (; l + 8 <= n; l += 8) {
        const __m512d xv = load_rev8(x + l + 7);   // x[l+7] .. x[l]
#pragma GCC unroll 8
        for (int32_t k = 0; k < m; ++k)
            _mm512_storeu_pd(yp[k] - l - 7, _mm512_sub_pd(_mm512_loadu_pd(yp[k] - l - 7), _mm512_mul_pd(xv, cc[k])));
    }
    for (; l < n; ++l)
        for (int32_t k = 0; k < m; ++k) y[k][-l] -= x[l] * c[k];
}

// axpy2_rev_m_avx512: y[k][-l] = (y[k][-l] - xa[l]·ca[k]) - xb[l]·cb[k] for k < m: the updates
// of two columns, each term as axpy_rev makes it, the first column's before the second's.
template <int32_t m>
__attribute__((target("avx512f"))) inline void axpy2_rev_m_avx512(const double* xa, const double* ca,
                                                                   const double* xb, const double* cb,
                                                                   double* const* y, int32_t n)
{
    int32_t l = 0;
    __m512d ka[m], kb[m];
    for (int32_t k = 0; k < m; ++k) {
        ka[k] = _mm512_set1_pd(ca[k]);
        kb[k] = _mm512_set1_pd(cb[k]);
    }
    for (; l + 8 <= n; l += 8) {
        const __m512d va = load_rev8(xa + l + 7), vb = load_rev8(xb + l + 7);
#pragma GCC unroll 8
        for (int32_t k = 0; k < m; ++k) {
            const __m512d t = _mm512_sub_pd(_mm512_loadu_pd(y[k] - l - 7), _mm512_mul_pd(va, ka[k]));
            _mm512_storeu_pd(y[k] - l - 7, _mm512_sub_pd(t, _mm512_mul_pd(vb, kb[k])));
        }
    }
    for (; l < n; ++l)
        for (int32_t k = 0; k < m; ++k) y[k][-l] = (y[k][-l] - xa[l] * ca[k]) - xb[l] * cb[k];
}
#endif

// Most vectors one call of the multi-vector kernels takes.
inline constexpr int32_t max_multi = 8;

// dot_fixed_rev_multi: s[k] = dot_fixed_rev(x, y[k], n) for k = 0..m-1, 1 <= m <= max_multi,
// each load of x serving every sum where the processor allows.
inline void dot_fixed_rev_multi(const double* x, const double* const* y, int32_t m, int32_t n, double* s)
{
#if defined(VYX_EIG_AVX2)
    if (use_avx512()) {
        switch (m) {
        case 1: dot_fixed_rev_m_avx512<1>(x, y, n, s); return;
        case 2: dot_fixed_rev_m_avx512<2>(x, y, n, s); return;
        case 3: dot_fixed_rev_m_avx512<3>(x, y, n, s); return;
        case 4: dot_fixed_rev_m_avx512<4>(x, y, n, s); return;
        case 5: dot_fixed_rev_m_avx512<5>(x, y, n, s); return;
        case 6: dot_fixed_rev_m_avx512<6>(x, y, n, s); return;
        case 7: dot_fixed_rev_m_avx512<7>(x, y, n, s); return;
        default: dot_fixed_rev_m_avx512<8>(x, y, n, s); return;
        }
    }
    if (use_avx2()) {
        for (int32_t k = 0; k < m; k += 4) {
            switch (m - k) {
            case 1: dot_fixed_rev_m_avx2<1>(x, y + k, n, s + k); break;
            case 2: dot_fixed_rev_m_avx2<2>(x, y + k, n, s + k); break;
            case 3: dot_fixed_rev_m_avx2<3>(x, y + k, n, s + k); break;
            default: dot_fixed_rev_m_avx2<4>(x, y + k, n, s + k); break;
            }
        }
        return;
    }
#endif
    for (int32_t k = 0; k < m; ++k) s[k] = dot_fixed_rev_base(x, y[k], n);
}

// dot_fixed_rev_lines: dot_fixed_rev_multi for 1 <= m <= 4 vectors, each y read in whole
// 64-byte lines where the processor allows (fastest when the y are at one place in their lines).
inline void dot_fixed_rev_lines(const double* x, const double* const* y, int32_t m, int32_t n, double* s)
{
#if defined(VYX_EIG_AVX2)
    if (use_avx512()) {
        switch (m) {
        case 1: dot_rev_lines_m_avx512<1>(x, y, n, s); return;
        case 2: dot_rev_lines_m_avx512<2>(x, y, n, s); return;
        case 3: dot_rev_lines_m_avx512<3>(x, y, n, s); return;
        default: dot_rev_lines_m_avx512<4>(x, y, n, s); return;
        }
    }
#endif
    dot_fixed_rev_multi(x, y, m, n, s);
}

// axpy_rev_multi: axpy_rev(x, c[k], y[k], n) for k = 0..m-1, 1 <= m <= max_multi.
inline void axpy_rev_multi(const double* x, const double* c, double* const* y, int32_t m, int32_t n)
{
#if defined(VYX_EIG_AVX2)
    if (use_avx512()) {
        switch (m) {
        case 1: axpy_rev_m_avx512<1>(x, c, y, n); return;
        case 2: axpy_rev_m_avx512<2>(x, c, y, n); return;
        case 3: axpy_rev_m_avx512<3>(x, c, y, n); return;
        case 4: axpy_rev_m_avx512<4>(x, c, y, n); return;
        case 5: axpy_rev_m_avx512<5>(x, c, y, n); return;
        case 6: axpy_rev_m_avx512<6>(x, c, y, n); return;
        case 7: axpy_rev_m_avx512<7>(x, c, y, n); return;
        default: axpy_rev_m_avx512<8>(x, c, y, n); return;
        }
    }
    if (use_avx2()) {
        for (int32_t k = 0; k < m; k += 4) {
            switch (m - k) {
            case 1: axpy_rev_m_avx2<1>(x, c + k, y + k, n); break;
            case 2: axpy_rev_m_avx2<2>(x, c + k, y + k, n); break;
            case 3: axpy_rev_m_avx2<3>(x, c + k, y + k, n); break;
            default: axpy_rev_m_avx2<4>(x, c + k, y + k, n); break;
            }
        }
        return;
    }
#endif
    for (int32_t k = 0; k < m; ++k) axpy_rev_base(x, c[k], y[k], n);
}

// axpy2_rev_multi: axpy_rev(xa, ca[k], y[k], n), then axpy_rev(xb, cb[k], y[k], n), for
// k = 0..m-1, 1 <= m <= max_multi, each term of y loaded and stored once where the processor
// allows.
inline void axpy2_rev_multi(const double* xa, const double* ca, const double* xb, const double* cb, double* const* y,
                            int32_t m, int32_t n)
{
#if defined(VYX_EIG_AVX2)
    if (use_avx512()) {
        switch (m) {
        case 1: axpy2_rev_m_avx512<1>(xa, ca, xb, cb, y, n); return;
        case 2: axpy2_rev_m_avx512<2>(xa, ca, xb, cb, y, n); return;
        case 3: axpy2_rev_m_avx512<3>(xa, ca, xb, cb, y, n); return;
        case 4: axpy2_rev_m_avx512<4>(xa, ca, xb, cb, y, n); return;
        case 5: axpy2_rev_m_avx512<5>(xa, ca, xb, cb, y, n); return;
        case 6: axpy2_rev_m_avx512<6>(xa, ca, xb, cb, y, n); return;
        case 7: axpy2_rev_m_avx512<7>(xa, ca, xb, cb, y, n); return;
        default: axpy2_rev_m_avx512<8>(xa, ca, xb, cb, y, n); return;
        }
    }
#endif
    axpy_rev_multi(xa, ca, y, m, n);
    axpy_rev_multi(xb, cb, y, m, n);
}

#if defined(VYX_EIG_AVX2)
// axpyn_rev_m_avx512: for each column t = 0..nc-1 in turn, y[k][-l] -= x[t][l]·c[t·max_multi + k]
// for k < m, l < n: the updates of nc columns, each term as axpy_rev makes it, column 0 first;
// each term of y is loaded and stored once.
template <int32_t m, int32_t nc>
__attribute__((target("avx512f"))) inline void axpyn_rev_m_avx512(const double* const* x, const double* c,
                                                                   double* const* y, int32_t n)
{
    int32_t l = 0;
    __m512d cc[nc][m];
    for (int32_t t = 0; t < nc; ++t)
        for (int32_t k = 0; k < m; ++k) cc[t][k] = _mm512_set1_pd(c[t * max_multi + k]);
    // The pointers held here: the stores through y could otherwise be taken to change them.
    const double* xp[nc];
    double* yp[m];
    for (int32_t t = 0; t < nc; ++t) xp[t] = x[t];
    for (int32_t k = 0; k < m; ++k) yp[k] = y[k];
    for (; l + 8 <= n; l += 8) {
        __m512d xv[nc];
#pragma GCC unroll 4
        for (int32_t t = 0; t < nc; ++t) xv[t] = load_rev8(xp[t] + l + 7);   // x[t][l+7] .. x[t][l]
#pragma GCC unroll 8
        for (int32_t k = 0; k < m; ++k) {
            __m512d yv = _mm512_loadu_pd(yp[k] - l - 7);
#pragma GCC unroll 4
            for (int32_t t = 0; t < nc; ++t) yv = _mm512_sub_pd(yv, _mm512_mul_pd(xv[t], cc[t][k]));
            _mm512_storeu_pd(yp[k] - l - 7, yv);
        }
    }
    for (; l < n; ++l)
        for (int32_t k = 0; k < m; ++k)
            for (int32_t t = 0; t < nc; ++t) y[k][-l] -= x[t][l] * c[t * max_multi + k];
}

template <int32_t m>
__attribute__((target("avx512f"))) inline void axpyn_rev_avx512(const double* const* x, const double* c,
                                                                 double* const* y, int32_t nc, int32_t n)
{
    switch (nc) {
    case 1: axpyn_rev_m_avx512<m, 1>(x, c, y, n); return;
    case 2: axpyn_rev_m_avx512<m, 2>(x, c, y, n); return;
    case 3: axpyn_rev_m_avx512<m, 3>(x, c, y, n); return;
    default: axpyn_rev_m_avx512<m, 4>(x, c, y, n); return;
    }
}
#endif

// Most columns one call of axpyn_rev_multi takes.
inline constexpr int32_t max_cols = 4;

// axpyn_rev_multi: axpy_rev(x[t], c[t·max_multi + k], y[k], n) for k = 0..m-1, for each column
// t = 0..nc-1 in turn (1 <= m <= 4, 1 <= nc <= max_cols): each term of y gets the updates of
// the columns in order, so the result is that of the calls one after another.
inline void axpyn_rev_multi(const double* const* x, const double* c, double* const* y, int32_t m, int32_t nc,
                            int32_t n)
{
#if defined(VYX_EIG_AVX2)
    if (use_avx512()) {
        switch (m) {
        case 1: axpyn_rev_avx512<1>(x, c, y, nc, n); return;
        case 2: axpyn_rev_avx512<2>(x, c, y, nc, n); return;
        case 3: axpyn_rev_avx512<3>(x, c, y, nc, n); return;
        default: axpyn_rev_avx512<4>(x, c, y, nc, n); return;
        }
    }
#endif
    for (int32_t t = 0; t < nc; ++t) axpy_rev_multi(x[t], c + t * max_multi, y, m, n);
}

// row_by_rows_base: the baseline row_by_rows.
inline void row_by_rows_base(const double* t, const double* st, int32_t w, double* r)
{
    for (int32_t j = 0; j < w; ++j) r[j] = 0.0;
    for (int32_t k = 0; k < w; ++k)
        for (int32_t j = 0; j < w; ++j) r[j] += t[k] * st[k * w + j];
}

#if defined(VYX_EIG_AVX2)
// AVX-512 twin of row_by_rows_base: the sums of up to 32 columns at a time in four registers,
// each lane adding its products in the order of k (no fused multiply-add).
__attribute__((target("avx512f"))) inline void row_by_rows_avx512(const double* t, const double* st, int32_t w,
                                                                   double* r)
{
    for (int32_t j0 = 0; j0 < w; j0 += 32) {
        __mmask8 mk[4];
        __m512d acc[4];
        for (int32_t q = 0; q < 4; ++q) {
            const int32_t left = w - j0 - 8 * q;
            mk[q] = static_cast<__mmask8>(left >= 8 ? 0xFFu : (left > 0 ? (1u << left) - 1u : 0u));
            acc[q] = _mm512_setzero_pd();
        }
        for (int32_t k = 0; k < w; ++k) {
            const __m512d tk = _mm512_set1_pd(t[k]);
            const double* sk = st + static_cast<int64_t>(k) * w + j0;
#pragma GCC unroll 4
            for (int32_t q = 0; q < 4; ++q)
                acc[q] = _mm512_add_pd(acc[q], _mm512_mul_pd(tk, _mm512_maskz_loadu_pd(mk[q], sk + 8 * q)));
        }
        for (int32_t q = 0; q < 4; ++q) _mm512_mask_storeu_pd(r + j0 + 8 * q, mk[q], acc[q]);
    }
}
#endif

// row_by_rows: r[j] = sum over k = 0..w-1 of t[k]·st[k·w + j] for j = 0..w-1, each sum from +0
// in the order of k (the row t times the w x w matrix held by rows in st).
inline void row_by_rows(const double* t, const double* st, int32_t w, double* r)
{
#if defined(VYX_EIG_AVX2)
    if (use_avx512()) { row_by_rows_avx512(t, st, w, r); return; }
#endif
    row_by_rows_base(t, st, w, r);
}

// dot_fixed_rev: sum over l = 0..n-1 of x[l]·y[-l] (y runs backwards from its last term).
inline double dot_fixed_rev(const double* x, const double* y, int32_t n)
{
    double s = 0.0;
    dot_fixed_rev_multi(x, &y, 1, n, &s);
    return s;
}

// axpy_rev: y[-l] = y[-l] - x[l]·c for l = 0..n-1 (each term on its own; no sum).
inline void axpy_rev(const double* x, double c, double* y, int32_t n) { axpy_rev_multi(x, &c, &y, 1, n); }

}  // namespace vyx::eig
