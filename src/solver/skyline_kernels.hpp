// skyline_kernels.hpp: dot_fixed, dot_fixed_rev, axpy_rev: the inner loops of the skyline
// factorisation, reduction and subspace projections.
//
// The sums run in eight partial sums s[l mod 8] combined as ((s0+s1)+(s2+s3))+((s4+s5)+(s6+s7)),
// then the tail terms in order. The SSE2 path (baseline x86-64) and the scalar path do the
// same operations in the same order, so results are identical on every build.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vyx::eig {

// dot_fixed: sum over l = 0..n-1 of x[l]·y[l].
inline double dot_fixed(const double* x, const double* y, int32_t n)
{
    int32_t l = 0;
    double s;
#if defined(__SSE2__)
    __m128d a0 = _mm_setzero_pd(), a1 = a0, a2 = a0, a3 = a0;
    for (; l + 8 <= n; l += 8) {
        a0 = _mm_add_pd(a0, _mm_mul_pd(_mm_loadu_pd(x + l), _mm_loadu_pd(y + l)));
        a1 = _mm_add_pd(a1, _mm_mul_pd(_mm_loadu_pd(x + l + 2), _mm_loadu_pd(y + l + 2)));
        a2 = _mm_add_pd(a2, _mm_mul_pd(_mm_loadu_pd(x + l + 4), _mm_loadu_pd(y + l + 4)));
        a3 = _mm_add_pd(a3, _mm_mul_pd(_mm_loadu_pd(x + l + 6), _mm_loadu_pd(y + l + 6)));
    }
    // lanes: a0 = (s0, s1), a1 = (s2, s3), a2 = (s4, s5), a3 = (s6, s7)
    alignas(16) double t[8];
    _mm_store_pd(t, a0); _mm_store_pd(t + 2, a1); _mm_store_pd(t + 4, a2); _mm_store_pd(t + 6, a3);
    s = ((t[0] + t[1]) + (t[2] + t[3])) + ((t[4] + t[5]) + (t[6] + t[7]));
#else
    double t[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    for (; l + 8 <= n; l += 8)
        for (int32_t m = 0; m < 8; ++m) t[m] += x[l + m] * y[l + m];
    s = ((t[0] + t[1]) + (t[2] + t[3])) + ((t[4] + t[5]) + (t[6] + t[7]));
#endif
    for (; l < n; ++l) s += x[l] * y[l];
    return s;
}

// dot_fixed_rev: sum over l = 0..n-1 of x[l]·y[-l] (y runs backwards from its last term).
inline double dot_fixed_rev(const double* x, const double* y, int32_t n)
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

// axpy_rev: y[-l] = y[-l] - x[l]·c for l = 0..n-1 (each term on its own; no sum).
inline void axpy_rev(const double* x, double c, double* y, int32_t n)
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

}  // namespace vyx::eig
