// Tests of decomp, redbak and skymul on hand-built skyline matrices: residual ratios against
// the dense matrix, round trips, zero pivots first / in the middle / last, the listing lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>

#include "solver/eigen/eigen.hpp"
#include "solver/eigen_fixture.hpp"
#include "solver/eigen/parallel.hpp"
#include "solver/eigen/skyline_kernels.hpp"

using namespace vyx;
using namespace vyx::test;
using namespace vyx::eigtest;

namespace {

// Random symmetric, diagonally dominant (so positive definite) matrix with a random
// skyline profile, columns up to hmax rows above their diagonals; fixed seed.
Dense random_spd(int32_t n, uint32_t seed, int32_t hmax = 12)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::uniform_int_distribution<int32_t> h(0, hmax);
    Dense k(n);
    for (int32_t j = 1; j <= n; ++j) {
        const int32_t top = std::max(1, j - h(gen));
        for (int32_t i = top; i < j; ++i) k(i, j) = k(j, i) = u(gen);
        if (top < j) k(top, j) = k(j, top) = (k(top, j) == 0.0 ? 0.5 : k(top, j));
    }
    for (int32_t i = 1; i <= n; ++i) {
        double s = 0.0;
        for (int32_t j = 1; j <= n; ++j)
            if (j != i) s += std::fabs(k(i, j));
        k(i, i) = s + 1.0 + 0.5 * u(gen);
    }
    return k;
}

// Dense L·D·Lᵀ from the factors of decomp.
Dense rebuild(const Sky& f)
{
    const int32_t n = f.n;
    Dense l(n), r(n);
    std::vector<double> d(n + 1);
    for (int32_t j = 1; j <= n; ++j) {
        l(j, j) = 1.0;
        d[j] = f.a[f.maxa[j - 1] - 1];
        const int32_t h = f.maxa[j] - f.maxa[j - 1];
        for (int32_t k = 1; k < h; ++k) l(j - k, j) = f.a[f.maxa[j - 1] - 1 + k];   // Lᵀ(i,j)
    }
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t j = 1; j <= n; ++j) {
            double s = 0.0;
            for (int32_t k = 1; k <= std::min(i, j); ++k) s += l(k, i) * d[k] * l(k, j);
            r(i, j) = s;
        }
    return r;
}

// Dense solution by Gaussian elimination with partial pivoting (the reference).
std::vector<double> dense_solve(Dense a, std::vector<double> b)
{
    const int32_t n = a.n;
    for (int32_t c = 1; c <= n; ++c) {
        int32_t p = c;
        for (int32_t i = c + 1; i <= n; ++i)
            if (std::fabs(a(i, c)) > std::fabs(a(p, c))) p = i;
        for (int32_t j = 1; j <= n; ++j) std::swap(a(c, j), a(p, j));
        std::swap(b[c - 1], b[p - 1]);
        for (int32_t i = c + 1; i <= n; ++i) {
            const double f = a(i, c) / a(c, c);
            for (int32_t j = c; j <= n; ++j) a(i, j) -= f * a(c, j);
            b[i - 1] -= f * b[c - 1];
        }
    }
    std::vector<double> x(n);
    for (int32_t i = n; i >= 1; --i) {
        double s = b[i - 1];
        for (int32_t j = i + 1; j <= n; ++j) s -= a(i, j) * x[j - 1];
        x[i - 1] = s / a(i, i);
    }
    return x;
}

// The textbook factorisation, column by column, with the same inner product; with iauto = 1
// a pivot of |d| <= 1e-20 (or NaN) becomes 1.
void column_by_column(Sky& f, int32_t iauto)
{
    VecR a = f.a_v();
    VecI maxa = f.maxa_v();
    for (int32_t j = 1; j <= f.n; ++j) {
        const int32_t topj = eig::sky_top(maxa, j);
        for (int32_t i = topj + 1; i < j; ++i) {
            const int32_t len = std::min(maxa(i + 1) - maxa(i) - 1, i - topj);
            const int32_t p = maxa(j) + (j - i);
            if (len > 0) a(p) -= eig::dot_fixed(&a(maxa(i) + 1), &a(p + 1), len);
        }
        double b = 0.0;
        for (int32_t i = j - 1; i >= topj; --i) {
            const int32_t p = maxa(j) + (j - i);
            const double c = a(p) / a(maxa(i));
            b += c * a(p);
            a(p) = c;
        }
        if (topj < j) a(maxa(j)) -= b;
        if (iauto == 1 && !(std::fabs(a(maxa(j))) > 1e-20)) a(maxa(j)) = 1.0;
    }
}

}  // namespace

TEST(decomp, FactorsReproduceTheMatrixAndRedbakSolves)
{
    const double eps = DBL_EPSILON;
    for (const int32_t n : {2, 3, 17, 60}) {
        for (const uint32_t seed : {11u, 12u}) {
            SCOPED_TRACE(testing::Message() << "n=" << n << " seed=" << seed);
            Listing lst;
            const Dense k = random_spd(n, seed);
            Sky s = to_skyline(k);
            int32_t ierr = -1;
            decomp(s.a_v(), s.maxa_v(), n, 0, ierr);
            EXPECT_EQ(ierr, 0);
            // ‖L·D·Lᵀ - K‖₁ / (n ‖K‖₁ ε)
            const Dense r = rebuild(s);
            Dense diff(n);
            for (size_t i = 0; i < diff.v.size(); ++i) diff.v[i] = r.v[i] - k.v[i];
            EXPECT_LT(norm1(diff) / (n * norm1(k) * eps), 30.0);
            // redbak(decomp(K), K·x) gives x back; agrees with the dense solve.
            std::mt19937 gen(seed + 100);
            std::uniform_real_distribution<double> u(-1.0, 1.0);
            std::vector<double> x(n);
            for (double& v : x) v = u(gen);
            std::vector<double> b = matvec(k, x);
            std::vector<double> xs = b;
            redbak(s.a_v(), VecR(xs.data(), n), s.maxa_v(), n);
            std::vector<double> res = matvec(k, xs);
            for (int32_t i = 0; i < n; ++i) res[i] -= b[i];
            EXPECT_LT(norm1(res) / (n * norm1(k) * norm1(xs) * eps), 30.0);
            const std::vector<double> xd = dense_solve(k, b);
            for (int32_t i = 0; i < n; ++i) EXPECT_NEAR(xs[i], xd[i], 1e-12 * norm1(xd));
        }
    }
}

TEST(decomp, BlockedColumnsEqualColumnByColumnBitForBit)
{
    // Enough columns for several blocks on several threads; short columns, and columns of up
    // to 600 terms (several strips of rows in a block, sums of many whole lines).
    struct Case {
        int32_t n, hmax;
    };
    for (const Case cs : {Case{420, 45}, Case{900, 600}}) {
        SCOPED_TRACE(cs.n);
        Listing lst;
        const Sky s = to_skyline(random_spd(cs.n, 29, cs.hmax));
        Sky r = s;
        column_by_column(r, 0);
        // The same bits with every thread count.
        for (const int32_t nt : {1, 2, 3, 8}) {
            SCOPED_TRACE(nt);
            eig::set_solver_threads(nt);
            Sky f = s;
            int32_t ierr = 0;
            decomp(f.a_v(), f.maxa_v(), cs.n, 0, ierr);
            ASSERT_EQ(ierr, 0);
            EXPECT_EQ(f.a, r.a);
        }
        eig::set_solver_threads(0);
    }
}

TEST(decomp, TermsNotFiniteAsColumnByColumn)
{
    // A term of K that is infinite or NaN makes factor terms that are not finite, and zero
    // pivots that iauto = 1 replaces: every term still as column by column, NaN and
    // infinity in the same places, on one thread and on several.
    for (const double bad : {HUGE_VAL, std::nan("")}) {
        SCOPED_TRACE(bad);
        Listing lst;
        const int32_t n = 420;
        Dense k = random_spd(n, 29, 45);
        int32_t i = 200;
        while (k(i - 1, i) == 0.0) ++i;
        k(i - 1, i) = k(i, i - 1) = bad;
        const Sky s = to_skyline(k);
        Sky r = s;
        column_by_column(r, 1);
        for (const int32_t nt : {1, 3}) {
            SCOPED_TRACE(nt);
            eig::set_solver_threads(nt);
            Sky f = s;
            int32_t ierr = 0;
            decomp(f.a_v(), f.maxa_v(), n, 1, ierr);
            ASSERT_EQ(ierr, 0);
            ASSERT_EQ(f.a.size(), r.a.size());
            EXPECT_EQ(std::memcmp(f.a.data(), r.a.data(), 8 * f.a.size()), 0);
        }
        eig::set_solver_threads(0);
    }
}

TEST(decomp, ZeroPivotReportsItsEquation)
{
    struct Case { int32_t n, izero; };   // zero row/column first, middle, last
    for (const Case c : {Case{5, 1}, Case{5, 3}, Case{5, 5}}) {
        SCOPED_TRACE(testing::Message() << "n=" << c.n << " izero=" << c.izero);
        Dense k = spring_chain(c.n, 2.5, true);
        for (int32_t i = 1; i <= c.n; ++i) k(i, c.izero) = k(c.izero, i) = 0.0;
        // iauto = 0: status = equation, the message on the screen and the listing, no extremes.
        {
            Listing lst;
            Sky s = to_skyline(k, {1, 1, 2, 3, 4});
            int32_t ierr = 0;
            testing::internal::CaptureStdout();
            decomp(s.a_v(), s.maxa_v(), c.n, 0, ierr);
            const std::string scr = testing::internal::GetCapturedStdout();
            const std::string txt = lst.text();
            EXPECT_EQ(ierr, c.izero);
            const std::string line = " nonpositive pivot for equation " + format_one("(i10)", c.izero);
            EXPECT_EQ(count_of(scr, line), 1);
            EXPECT_EQ(count_of(txt, line), 1);
            EXPECT_EQ(count_of(txt, " Probably support conditions are insuficient **"), 1);
            EXPECT_EQ(count_of(txt, "max diagonal term"), 0);
        }
        // iauto = 1: the pivot becomes 1.0, lines for it, extremes and count at the end.
        {
            Listing lst;
            Sky s = to_skyline(k, {1, 1, 2, 3, 4});
            int32_t ierr = -5;
            decomp(s.a_v(), s.maxa_v(), c.n, 1, ierr);
            const std::string txt = lst.text();
            EXPECT_EQ(ierr, 0);
            EXPECT_EQ(s.a[s.maxa[c.izero - 1] - 1], 1.0);
            EXPECT_EQ(count_of(txt, " automatical constrains **"), 1);
            EXPECT_EQ(count_of(txt, " pivot for eqation " + format_one("(i10)", c.izero)), 1);
            EXPECT_EQ(count_of(txt, " number of negative diagnal terms=    0"), 1);
        }
    }
}

TEST(decomp, PivotThresholdTiesAndNegativeCount)
{
    // |d| = 1e-20 fails, 1.0000001e-20 passes.
    for (const double p : {1e-20, 1.0000001e-20}) {
        Listing lst;
        Dense k(2);
        k(1, 1) = 1.0;
        k(2, 2) = p;
        Sky s = to_skyline(k);
        int32_t ierr = 0;
        testing::internal::CaptureStdout();
        decomp(s.a_v(), s.maxa_v(), 2, 0, ierr);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(ierr, p == 1e-20 ? 2 : 0) << p;
    }
    // Two equal largest pivots report the lower equation; the smallest likewise.
    {
        Listing lst;
        Dense k(5);
        const double d[5] = {3.0, 5.0, 5.0, 1.0, 1.0};
        for (int32_t i = 1; i <= 5; ++i) k(i, i) = d[i - 1];
        Sky s = to_skyline(k);
        int32_t ierr = 0;
        decomp(s.a_v(), s.maxa_v(), 5, 0, ierr);
        const std::string txt = lst.text();
        EXPECT_EQ(count_of(txt, "max diagonal term of stiffness (after decomp)\r\n"
                                " dof no=         2 max diagnal term=  5.0000D+00\r\n"
                                " dof no=         4 min diagnal term=  1.0000D+00\r\n"
                                " number of negative diagnal terms=    0\r\n"), 1)
            << txt;
    }
    // A shifted chain with three eigenvalues below the shift: three negative pivots.
    {
        Listing lst;
        const int32_t n = 8;
        Dense k = spring_chain(n, 1.0, true);
        const double shift = 0.5 * (chain_eigenvalue(n, 1.0, 1.0, 3, true) + chain_eigenvalue(n, 1.0, 1.0, 4, true));
        for (int32_t i = 1; i <= n; ++i) k(i, i) -= shift;
        Sky s = to_skyline(k);
        int32_t ierr = 0;
        decomp(s.a_v(), s.maxa_v(), n, 1, ierr);
        EXPECT_EQ(count_of(lst.text(), " number of negative diagnal terms=    3"), 1);
    }
}

TEST(decomp, OneEquationReturnsAtOnce)
{
    Listing lst;
    double a1[1] = {0.0};
    int32_t m1[2] = {1, 2};
    int32_t ierr = -1;
    decomp(VecR(a1, 1), VecI(m1, 2), 1, 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(a1[0], 0.0);
    EXPECT_EQ(lst.text(), "");
}

TEST(redbak_multi, EveryVectorAsRedbakWithAnyThreadCount)
{
    Listing lst;
    const int32_t n = 57, mmax = 13;   // more vectors than one kernel call takes
    const Dense k = random_spd(n, 31);
    Sky s = to_skyline(k);
    int32_t ierr = 0;
    decomp(s.a_v(), s.maxa_v(), n, 0, ierr);
    std::vector<double> v0(static_cast<size_t>(n) * mmax);
    for (size_t i = 0; i < v0.size(); ++i) v0[i] = std::sin(0.3 * i) + (i % 5 == 0 ? -2.0 : 0.1);
    std::vector<double> r = v0;   // each vector by redbak
    for (int32_t j = 0; j < mmax; ++j) redbak(s.a_v(), VecR(&r[static_cast<size_t>(j) * n], n), s.maxa_v(), n);
    // and the solutions are right: K·x gives the right-hand side back
    const std::vector<double> x(r.begin(), r.begin() + n), b(v0.begin(), v0.begin() + n);
    const std::vector<double> kx = matvec(k, x);
    for (int32_t i = 0; i < n; ++i) EXPECT_NEAR(kx[i], b[i], 1e-12 * norm1(k) * norm1(x));
    for (const int32_t m : {1, 2, 9, 13})
        for (const int32_t nt : {1, 3, 8}) {
            SCOPED_TRACE(testing::Message() << "m=" << m << " threads=" << nt);
            eig::set_solver_threads(nt);
            std::vector<double> v = v0;
            redbak_multi(s.a_v(), MatR(v.data(), n, m), s.maxa_v(), n, m);
            EXPECT_TRUE(std::equal(v.begin(), v.begin() + static_cast<size_t>(n) * m, r.begin()));
            EXPECT_TRUE(std::equal(v.begin() + static_cast<size_t>(n) * m, v.end(), v0.begin() + static_cast<size_t>(n) * m));
        }
    eig::set_solver_threads(0);
}

TEST(redbak_multi, LongProfileAsTheTextbookSolution)
{
    // A banded factor of 4,000 equations (heights 0 to 60, some columns empty) large enough
    // for several panels of columns: every vector gets the bits of the textbook forward
    // reduction and back substitution, column by column, with any vector and thread count.
    const int32_t n = 4000, mmax = 11;
    std::mt19937 gen(7);
    std::uniform_int_distribution<int32_t> h(0, 60);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<int32_t> maxa(n + 1, 1);
    for (int32_t j = 1; j <= n; ++j) {
        const int32_t hj = (j % 97 == 0) ? 0 : std::min(h(gen), j - 1);
        maxa[j] = maxa[j - 1] + hj + 1;
    }
    std::vector<double> a(maxa[n] - 1);
    for (int32_t j = 1; j <= n; ++j) {
        a[maxa[j - 1] - 1] = 2.0 + u(gen);                     // pivot
        for (int32_t k = maxa[j - 1]; k < maxa[j] - 1; ++k) a[k] = 0.2 * u(gen);
    }
    VecR av(a.data(), static_cast<int32_t>(a.size()));
    VecI mx(maxa.data(), n + 1);
    std::vector<double> v0(static_cast<size_t>(n) * mmax);
    for (size_t i = 0; i < v0.size(); ++i) v0[i] = std::cos(0.11 * i) * (i % 7 == 0 ? 100.0 : 1.0);
    std::vector<double> r = v0;
    for (int32_t k = 0; k < mmax; ++k) {
        double* v = r.data() + static_cast<size_t>(k) * n - 1;   // v[i] = v(i)
        for (int32_t j = 2; j <= n; ++j) {
            const int32_t len = mx(j + 1) - mx(j) - 1;
            if (len > 0) v[j] -= eig::dot_fixed_rev(&av(mx(j) + 1), &v[j - 1], len);
        }
        for (int32_t j = 1; j <= n; ++j) v[j] /= av(mx(j));
        for (int32_t j = n; j >= 2; --j) {
            const int32_t len = mx(j + 1) - mx(j) - 1;
            if (len > 0) eig::axpy_rev(&av(mx(j) + 1), v[j], &v[j - 1], len);
        }
    }
    for (const int32_t m : {1, 5, 11})
        for (const int32_t nt : {1, 2, 8}) {
            SCOPED_TRACE(testing::Message() << "m=" << m << " threads=" << nt);
            eig::set_solver_threads(nt);
            std::vector<double> v = v0;
            redbak_multi(av, MatR(v.data(), n, m), mx, n, m);
            EXPECT_TRUE(std::equal(v.begin(), v.begin() + static_cast<size_t>(n) * m, r.begin()));
        }
    eig::set_solver_threads(0);
}

TEST(redbak, OneEquationDividesByThePivot)
{
    double a1[1] = {4.0}, v[1] = {3.0};
    int32_t m1[2] = {1, 2};
    redbak(VecR(a1, 1), VecR(v, 1), VecI(m1, 2), 1);
    EXPECT_EQ(v[0], 0.75);
}

TEST(skymul, SkylineAndDiagonalStores)
{
    // Skyline: equals the dense product of the full symmetric matrix.
    const int32_t n = 23;
    const Dense k = random_spd(n, 7);
    Sky s = to_skyline(k);
    std::vector<double> x(n), t(n);
    for (int32_t i = 0; i < n; ++i) x[i] = std::sin(1.0 + i);
    skymul(VecR(t.data(), n), s.a_v(), VecR(x.data(), n), s.maxa_v(), n, s.nterms());
    const std::vector<double> y = matvec(k, x);
    for (int32_t i = 0; i < n; ++i) EXPECT_NEAR(t[i], y[i], 1e-13 * norm1(y));
    // nwm = n: term by term, maxa never read (an empty view would fail its bounds check).
    std::vector<double> b = {2.0, -1.0, 0.5};
    std::vector<double> r = {3.0, 4.0, 5.0}, tt(3);
    skymul(VecR(tt.data(), 3), VecR(b.data(), 3), VecR(r.data(), 3), VecI(), 3, 3);
    EXPECT_EQ(tt, (std::vector<double>{6.0, -4.0, 2.5}));
    // nwm = n + 1: the same array as a skyline store (column 3 holds the term (2,3)).
    std::vector<double> b4 = {2.0, -1.0, 0.5, 0.25};
    std::vector<int32_t> m4 = {1, 2, 3, 5};
    skymul(VecR(tt.data(), 3), VecR(b4.data(), 4), VecR(r.data(), 3), VecI(m4.data(), 4), 3, 4);
    EXPECT_EQ(tt, (std::vector<double>{6.0, -4.0 + 0.25 * 5.0, 0.5 * 5.0 + 0.25 * 4.0}));
}

TEST(skymul_multi, EveryVectorAsSkymulWithAnyThreadCount)
{
    const int32_t n = 41, mmax = 11;
    const Dense k = random_spd(n, 17);
    Sky s = to_skyline(k);
    std::vector<double> x(static_cast<size_t>(n) * mmax), r(x.size());
    for (size_t i = 0; i < x.size(); ++i) x[i] = std::cos(0.7 * i) * (i % 4 == 0 ? 10.0 : 1.0);
    for (int32_t j = 0; j < mmax; ++j)
        skymul(VecR(&r[static_cast<size_t>(j) * n], n), s.a_v(), VecR(&x[static_cast<size_t>(j) * n], n), s.maxa_v(), n,
               s.nterms());
    // Skyline store with 1, 9 and 11 vectors on 1, 2 and 8 threads; a diagonal store (nwm = n).
    for (const int32_t m : {1, 9, 11})
        for (const int32_t nt : {1, 2, 8}) {
            SCOPED_TRACE(testing::Message() << "m=" << m << " threads=" << nt);
            eig::set_solver_threads(nt);
            std::vector<double> t(x.size(), -7.0);
            skymul_multi(MatR(t.data(), n, m), s.a_v(), MatR(x.data(), n, m), s.maxa_v(), n, s.nterms(), m);
            EXPECT_TRUE(std::equal(t.begin(), t.begin() + static_cast<size_t>(n) * m, r.begin()));
            EXPECT_TRUE(std::all_of(t.begin() + static_cast<size_t>(n) * m, t.end(), [](double v) { return v == -7.0; }));
        }
    eig::set_solver_threads(0);
    std::vector<double> d(n), t(2 * n);
    for (int32_t i = 0; i < n; ++i) d[i] = 1.5 + i;
    skymul_multi(MatR(t.data(), n, 2), VecR(d.data(), n), MatR(x.data(), n, 2), VecI(), n, n, 2);
    for (int32_t i = 0; i < 2 * n; ++i) EXPECT_EQ(t[i], d[i % n] * x[i]);
}

// Products with a tall, mostly zero profile (as a frame's stiffness before its factorisation):
// the same bits as the dense kernels term by term (dot_fixed_rev and axpy_rev over every
// stored term), with signed zeros in B and in the vectors, on any thread count; and with an
// infinity or NaN in a vector, the dense result (zero times infinity is NaN).
TEST(skymul_multi, MostlyZeroColumnsGiveTheDenseBits)
{
    const int32_t n = 120, mmax = 11;
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<int32_t> maxa(n + 1);
    maxa[0] = 1;
    for (int32_t j = 1; j <= n; ++j) maxa[j] = maxa[j - 1] + std::min(j, 40 + (j * 7) % 61);
    std::vector<double> b(static_cast<size_t>(maxa[n] - 1));
    for (int32_t j = 1; j <= n; ++j) {
        const int32_t h = maxa[j] - maxa[j - 1];
        double* col = &b[maxa[j - 1] - 1];
        col[0] = 4.0 + u(gen);
        for (int32_t o = 1; o < h; ++o) {
            const double r = u(gen);
            col[o] = j % 9 == 0 ? r : (r > 0.98 ? r : (r < -0.97 ? -0.0 : 0.0));   // every 9th column dense
        }
        if (h > 9) col[h - 1] = 0.5;   // the top term, in the last short chunk or a whole one
    }
    std::vector<double> x(static_cast<size_t>(n) * mmax);
    for (size_t i = 0; i < x.size(); ++i) x[i] = i % 13 == 0 ? (i % 2 ? -0.0 : 0.0) : 10.0 * u(gen);
    // The dense products, one vector at a time.
    auto dense = [&](const std::vector<double>& xv, int32_t m) {
        std::vector<double> t(static_cast<size_t>(n) * m, 0.0);
        for (int32_t k = 0; k < m; ++k) {
            double* tk = &t[static_cast<size_t>(k) * n];
            const double* xk = &xv[static_cast<size_t>(k) * n];
            for (int32_t i = 1; i <= n; ++i)
                eig::axpy_rev_base(&b[maxa[i - 1] - 1], -xk[i - 1], tk + (i - 1), maxa[i] - maxa[i - 1]);
            for (int32_t i = 2; i <= n; ++i)
                tk[i - 1] += eig::dot_fixed_rev_base(&b[maxa[i - 1]], xk + (i - 2), maxa[i] - maxa[i - 1] - 1);
        }
        return t;
    };
    const VecR bv(b.data(), static_cast<int32_t>(b.size()));
    const VecI mv(maxa.data(), n + 1);
    auto same_bits = [](const std::vector<double>& p, const std::vector<double>& q) {
        return p.size() == q.size() && std::memcmp(p.data(), q.data(), 8 * p.size()) == 0;
    };
    for (const int32_t m : {1, 5, 11})
        for (const int32_t nt : {1, 3}) {
            SCOPED_TRACE(testing::Message() << "m=" << m << " threads=" << nt);
            eig::set_solver_threads(nt);
            std::vector<double> t(static_cast<size_t>(n) * m, -7.0);
            skymul_multi(MatR(t.data(), n, m), bv, MatR(x.data(), n, m), mv, n, static_cast<int32_t>(b.size()), m);
            EXPECT_TRUE(same_bits(t, dense(x, m)));
        }
    eig::set_solver_threads(0);
    std::vector<double> t1(n, -7.0);
    skymul(VecR(t1.data(), n), bv, VecR(x.data(), n), mv, n, static_cast<int32_t>(b.size()));
    EXPECT_TRUE(same_bits(t1, dense(x, 1)));
    // A vector with an infinity (and one with a NaN): zero terms of B give NaN as in the dense run.
    for (const double bad : {HUGE_VAL, std::nan("")}) {
        std::vector<double> xb = x;
        xb[static_cast<size_t>(n) + 40] = bad;
        std::vector<double> t(static_cast<size_t>(n) * 3, -7.0);
        skymul_multi(MatR(t.data(), n, 3), bv, MatR(xb.data(), n, 3), mv, n, static_cast<int32_t>(b.size()), 3);
        const std::vector<double> d = dense(xb, 3);
        EXPECT_TRUE(same_bits(t, d));
        // the zero terms of column 41 times the infinity or NaN
        EXPECT_TRUE(std::any_of(d.begin() + n, d.begin() + 2 * n, [](double v) { return std::isnan(v); }));
    }
}
