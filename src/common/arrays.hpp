// 1-based views over tables stored column by column.
//
// Vec<T>  v(i)     element i, 1 <= i <= n, v(1) at the pointer.
// Mat<T>  m(i, j)  element (i, j) of a matrix with leading dimension ld, column j
//                  starting at ptr + (j-1)*ld; m(1, 1) at the pointer.
// Fixed1<T, N>     a small owned array indexed 1..N (common-area fields).
//
// With VYX_CHECK_BOUNDS (the test build) every index is checked against the view's
// extent; a bad index names the view and the valid range and aborts the process.
// Views never own or allocate storage.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace vyx {

[[noreturn]] inline void bounds_fail(const char* name, int32_t i, int32_t n, int32_t j = 0,
                                     int32_t m = 0)
{
    if (m > 0)
        std::fprintf(stderr, "bounds: %s(%d, %d) outside (1..%d, 1..%d)\n", name, i, j, n, m);
    else
        std::fprintf(stderr, "bounds: %s(%d) outside 1..%d\n", name, i, n);
    std::abort();
}

template <class T>
class Vec {
public:
    Vec() = default;
    Vec(T* p, int32_t n, const char* name = "vec") : p_(p), n_(n), name_(name) {}

    T& operator()(int32_t i) const
    {
#ifdef VYX_CHECK_BOUNDS
        if (i < 1 || i > n_) bounds_fail(name_, i, n_);
#endif
        return p_[i - 1];
    }
    T* data() const { return p_; }
    int32_t size() const { return n_; }
    // View of n elements starting at element i of this view (n < 0: to the end).
    Vec from(int32_t i, int32_t n = -1) const
    {
        if (n < 0) n = n_ - i + 1;
#ifdef VYX_CHECK_BOUNDS
        if (i < 1 || n < 0 || i - 1 + n > n_) bounds_fail(name_, i + n - 1, n_);
#endif
        return Vec(p_ + (i - 1), n, name_);
    }
    operator Vec<const T>() const { return Vec<const T>(p_, n_, name_); }

private:
    T* p_ = nullptr;
    int32_t n_ = 0;
    const char* name_ = "vec";
};

template <class T>
class Mat {
public:
    Mat() = default;
    Mat(T* p, int32_t ld, int32_t ncol, const char* name = "mat")
        : p_(p), ld_(ld), nc_(ncol), name_(name) {}

    T& operator()(int32_t i, int32_t j) const
    {
#ifdef VYX_CHECK_BOUNDS
        if (i < 1 || i > ld_ || j < 1 || j > nc_) bounds_fail(name_, i, ld_, j, nc_);
#endif
        return p_[(i - 1) + static_cast<int64_t>(j - 1) * ld_];
    }
    // Column j as a vector view of ld elements.
    Vec<T> col(int32_t j) const
    {
#ifdef VYX_CHECK_BOUNDS
        if (j < 1 || j > nc_) bounds_fail(name_, 1, ld_, j, nc_);
#endif
        return Vec<T>(p_ + static_cast<int64_t>(j - 1) * ld_, ld_, name_);
    }
    T* data() const { return p_; }
    int32_t ld() const { return ld_; }
    int32_t ncol() const { return nc_; }

private:
    T* p_ = nullptr;
    int32_t ld_ = 0;
    int32_t nc_ = 0;
    const char* name_ = "mat";
};

template <class T, int32_t N>
struct Fixed1 {
    T w[N] {};
    T& operator()(int32_t i)
    {
#ifdef VYX_CHECK_BOUNDS
        if (i < 1 || i > N) bounds_fail("fixed", i, N);
#endif
        return w[i - 1];
    }
    const T& operator()(int32_t i) const { return const_cast<Fixed1&>(*this)(i); }
    T* data() { return w; }
    Vec<T> view(const char* name = "fixed") { return Vec<T>(w, N, name); }
    static constexpr int32_t size() { return N; }
};

using VecR = Vec<double>;
using VecF = Vec<float>;
using VecI = Vec<int32_t>;
using MatR = Mat<double>;
using MatF = Mat<float>;
using MatI = Mat<int32_t>;

}  // namespace vyx
