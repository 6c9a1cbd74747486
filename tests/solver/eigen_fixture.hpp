// eigen_fixture.hpp: helpers of the eigen-solution tests: dense and skyline matrices, a
// reference dense eigen solver, spring-mass chains, a 3-D beam model and a captured listing.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/arrays.hpp"
#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "support/listing_capture.hpp"
#include "support/test_util.hpp"

namespace vyx::eigtest {

using vyx::test::TempDir;
using vyx::test::read_file;

// Dense n x n matrix, 1-based, column-major.
struct Dense {
    int32_t n = 0;
    std::vector<double> v;
    explicit Dense(int32_t n_ = 0) : n(n_), v(static_cast<size_t>(n_) * n_, 0.0) {}
    double& operator()(int32_t i, int32_t j) { return v[(i - 1) + static_cast<size_t>(j - 1) * n]; }
    double operator()(int32_t i, int32_t j) const { return v[(i - 1) + static_cast<size_t>(j - 1) * n]; }
};

// One-norm (largest column sum) of a dense matrix.
inline double norm1(const Dense& a)
{
    double m = 0.0;
    for (int32_t j = 1; j <= a.n; ++j) {
        double s = 0.0;
        for (int32_t i = 1; i <= a.n; ++i) s += std::fabs(a(i, j));
        m = std::max(m, s);
    }
    return m;
}
inline double norm1(const std::vector<double>& x)
{
    double s = 0.0;
    for (double v : x) s += std::fabs(v);
    return s;
}
inline std::vector<double> matvec(const Dense& a, const std::vector<double>& x)
{
    std::vector<double> y(a.n, 0.0);
    for (int32_t j = 1; j <= a.n; ++j)
        for (int32_t i = 1; i <= a.n; ++i) y[i - 1] += a(i, j) * x[j - 1];
    return y;
}

// Symmetric matrix in skyline store (owned), with views for the routines.
struct Sky {
    int32_t n = 0;
    std::vector<int32_t> maxa;   // n+1 addresses
    std::vector<double> a;       // maxa(n+1)-1 terms
    VecI maxa_v() { return VecI(maxa.data(), static_cast<int32_t>(maxa.size()), "maxa"); }
    VecR a_v() { return VecR(a.data(), static_cast<int32_t>(a.size()), "sky"); }
    int32_t nterms() const { return static_cast<int32_t>(a.size()); }
};

// Skyline of a symmetric dense matrix: each column from its first non-zero row (or from
// top[j-1] when given and higher) down to the diagonal.
inline Sky to_skyline(const Dense& k, const std::vector<int32_t>& top = {})
{
    Sky s;
    s.n = k.n;
    s.maxa.assign(k.n + 1, 1);
    for (int32_t j = 1; j <= k.n; ++j) {
        int32_t t = j;
        for (int32_t i = 1; i < j; ++i)
            if (k(i, j) != 0.0) { t = i; break; }
        if (!top.empty()) t = std::min(t, top[j - 1]);
        s.maxa[j] = s.maxa[j - 1] + (j - t + 1);
        for (int32_t i = j; i >= t; --i) s.a.push_back(k(i, j));
    }
    return s;
}

// Dense matrix of a skyline store.
inline Dense from_skyline(const Sky& s)
{
    Dense d(s.n);
    for (int32_t j = 1; j <= s.n; ++j) {
        const int32_t h = s.maxa[j] - s.maxa[j - 1];
        for (int32_t k = 0; k < h; ++k) {
            d(j - k, j) = s.a[s.maxa[j - 1] - 1 + k];
            d(j, j - k) = d(j - k, j);
        }
    }
    return d;
}

// Reference eigen solution of a dense symmetric matrix by cyclic Jacobi rotations:
// eigenvalues ascending, vectors by columns.
inline void dense_symmetric_eigen(Dense a, std::vector<double>& lam, Dense& vec)
{
    const int32_t n = a.n;
    vec = Dense(n);
    for (int32_t i = 1; i <= n; ++i) vec(i, i) = 1.0;
    for (int32_t sweep = 0; sweep < 100; ++sweep) {
        double off = 0.0, tot = 0.0;
        for (int32_t j = 1; j <= n; ++j)
            for (int32_t i = 1; i <= n; ++i) (i == j ? tot : off) += a(i, j) * a(i, j);
        if (off <= 1e-30 * (tot + off)) break;
        for (int32_t p = 1; p < n; ++p)
            for (int32_t q = p + 1; q <= n; ++q) {
                if (a(p, q) == 0.0) continue;
                const double theta = (a(q, q) - a(p, p)) / (2.0 * a(p, q));
                const double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
                for (int32_t k = 1; k <= n; ++k) {
                    const double akp = a(k, p), akq = a(k, q);
                    a(k, p) = c * akp - s * akq;
                    a(k, q) = s * akp + c * akq;
                }
                for (int32_t k = 1; k <= n; ++k) {
                    const double apk = a(p, k), aqk = a(q, k);
                    a(p, k) = c * apk - s * aqk;
                    a(q, k) = s * apk + c * aqk;
                }
                for (int32_t k = 1; k <= n; ++k) {
                    const double vkp = vec(k, p), vkq = vec(k, q);
                    vec(k, p) = c * vkp - s * vkq;
                    vec(k, q) = s * vkp + c * vkq;
                }
            }
    }
    std::vector<int32_t> idx(n);
    for (int32_t i = 0; i < n; ++i) idx[i] = i + 1;
    std::sort(idx.begin(), idx.end(), [&](int32_t x, int32_t y) { return a(x, x) < a(y, y); });
    lam.resize(n);
    Dense v2(n);
    for (int32_t c = 1; c <= n; ++c) {
        lam[c - 1] = a(idx[c - 1], idx[c - 1]);
        for (int32_t i = 1; i <= n; ++i) v2(i, c) = vec(i, idx[c - 1]);
    }
    vec = v2;
}

// Eigenvalues of K·φ = λ·M·φ for a positive diagonal M (via M^-1/2·K·M^-1/2).
inline std::vector<double> dense_general_eigenvalues(const Dense& k, const std::vector<double>& m)
{
    Dense s(k.n);
    for (int32_t j = 1; j <= k.n; ++j)
        for (int32_t i = 1; i <= k.n; ++i) s(i, j) = k(i, j) / std::sqrt(m[i - 1] * m[j - 1]);
    std::vector<double> lam;
    Dense v;
    dense_symmetric_eigen(s, lam, v);
    return lam;
}

// Spring chain of n equal springs kk (spring 1 to ground); fixed_fixed adds a spring from
// the last mass to ground. Eigenvalues with equal masses m:
//   fixed-free  λ_j = 4 kk/m sin²((2j-1)π / (2(2n+1)))
//   fixed-fixed λ_j = 4 kk/m sin²(jπ / (2(n+1)))
inline Dense spring_chain(int32_t n, double kk, bool fixed_fixed)
{
    Dense k(n);
    for (int32_t i = 1; i <= n; ++i) {
        k(i, i) = (i < n || fixed_fixed) ? 2.0 * kk : kk;
        if (i > 1) k(i, i - 1) = k(i - 1, i) = -kk;
    }
    return k;
}
inline double chain_eigenvalue(int32_t n, double kk, double m, int32_t j, bool fixed_fixed)
{
    const double pi = std::acos(-1.0);
    const double s = fixed_fixed ? std::sin(j * pi / (2.0 * (n + 1)))
                                 : std::sin((2 * j - 1) * pi / (2.0 * (2 * n + 1)));
    return 4.0 * kk / m * s * s;
}

// Uniform 3-D beam along x of nel elements of length le, simply supported: ux, uy, uz, rx
// fixed at the first node, uy, uz fixed at the last (both bending planes, torsion and the
// axial family free otherwise). perm[k-1] is the position of node k in the numbering;
// equations follow the numbering node by node. Lumped mass mt per node on the
// translations and mr on the rotations (diagonal).
struct BeamModel {
    Dense k;
    std::vector<double> m;
};
inline BeamModel ss_beam(int32_t nel, const std::vector<int32_t>& perm)
{
    const int32_t nn = nel + 1;
    const double e = 210.0, g = 81.0, ar = 3.0, iy = 0.7, iz = 0.7, aj = 1.4, le = 1.3;
    const double mt = 0.9, mr = 0.02;
    // Element stiffness 12 x 12 (local = global, member along x).
    double ke[12][12] = {};
    auto put = [&](int32_t i, int32_t j, double v) { ke[i - 1][j - 1] = v; ke[j - 1][i - 1] = v; };
    const double l2 = le * le, l3 = l2 * le;
    put(1, 1, e * ar / le); put(7, 7, e * ar / le); put(1, 7, -e * ar / le);
    put(4, 4, g * aj / le); put(10, 10, g * aj / le); put(4, 10, -g * aj / le);
    // bending in x-y (uy, rz): dofs 2, 6, 8, 12 with iz
    put(2, 2, 12 * e * iz / l3); put(8, 8, 12 * e * iz / l3); put(2, 8, -12 * e * iz / l3);
    put(2, 6, 6 * e * iz / l2); put(2, 12, 6 * e * iz / l2); put(6, 8, -6 * e * iz / l2); put(8, 12, -6 * e * iz / l2);
    put(6, 6, 4 * e * iz / le); put(12, 12, 4 * e * iz / le); put(6, 12, 2 * e * iz / le);
    // bending in x-z (uz, ry): dofs 3, 5, 9, 11 with iy
    put(3, 3, 12 * e * iy / l3); put(9, 9, 12 * e * iy / l3); put(3, 9, -12 * e * iy / l3);
    put(3, 5, -6 * e * iy / l2); put(3, 11, -6 * e * iy / l2); put(5, 9, 6 * e * iy / l2); put(9, 11, 6 * e * iy / l2);
    put(5, 5, 4 * e * iy / le); put(11, 11, 4 * e * iy / le); put(5, 11, 2 * e * iy / le);
    // Equation numbers: node at position p carries dofs 6(p-1)+d, restrained ones dropped.
    std::vector<int32_t> eq(6 * nn + 1, 0);
    std::vector<int32_t> nodeat(nn + 1);
    for (int32_t k = 1; k <= nn; ++k) nodeat[perm[k - 1]] = k;
    auto fixed = [&](int32_t node, int32_t d) {
        if (node == 1) return d <= 4;
        if (node == nn) return d == 2 || d == 3;
        return false;
    };
    int32_t neq = 0;
    for (int32_t p = 1; p <= nn; ++p)
        for (int32_t d = 1; d <= 6; ++d)
            if (!fixed(nodeat[p], d)) eq[6 * (nodeat[p] - 1) + d] = ++neq;
    BeamModel bm{Dense(neq), std::vector<double>(neq, 0.0)};
    for (int32_t el = 1; el <= nel; ++el)
        for (int32_t i = 0; i < 12; ++i)
            for (int32_t j = 0; j < 12; ++j) {
                const int32_t ei = eq[6 * (el - 1) + i + 1], ej = eq[6 * (el - 1) + j + 1];
                if (ei > 0 && ej > 0) bm.k(ei, ej) += ke[i][j];
            }
    for (int32_t node = 1; node <= nn; ++node)
        for (int32_t d = 1; d <= 6; ++d) {
            const int32_t ei = eq[6 * (node - 1) + d];
            if (ei > 0) bm.m[ei - 1] = d <= 3 ? mt : mr;
        }
    return bm;
}

// The listing unit opened on a fresh file for one test; text() closes it and returns its
// contents.
using Listing = vyx::test::ListingCapture;

// Occurrences of a text.
inline int32_t count_of(const std::string& s, const std::string& what)
{
    int32_t c = 0;
    for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++c;
    return c;
}

}  // namespace vyx::eigtest
