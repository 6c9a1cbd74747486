// Tests of jacobi on small packed pairs with known eigenpairs, its failures and its
// single-precision sweep thresholds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>

#include "solver/eigen/eigen.hpp"
#include "solver/eigen_fixture.hpp"

using namespace vyx;
using namespace vyx::test;
using namespace vyx::eigtest;

namespace {

// Packed upper triangle of a dense symmetric matrix.
std::vector<double> packed(const Dense& a)
{
    // Rows one after another, each from its diagonal to column n, so n = 2 gives a(1,1), a(1,2),
    // a(2,2), which is n(n+1)/2 terms; a is read as symmetric.
    std::vector<double> p;
    for (int32_t i = 1; i <= a.n; ++i)
        for (int32_t j = i; j <= a.n; ++j) p.push_back(a(i, j));
    return p;
}

// Output of one jacobi call: eigv holds n eigenvalues, x holds n·n terms with vector k at x[k·n …
// k·n+n-1], ierr is the status, and listing is the text gathered during the call.
struct Result {
    std::vector<double> eigv, x;
    int32_t ierr = 0;
    std::string listing;
};

// Packs both matrices and calls jacobi with tolerance 1e-10; nsmax caps the sweeps and ifpr sets
// the printing, which the sweep counts below depend on; d is scratch of n terms.
Result run_jacobi(const Dense& a, const Dense& b, int32_t nsmax = 12, int32_t ifpr = 2)
{
    Listing lst;
    const int32_t n = a.n;
    std::vector<double> ap = packed(a), bp = packed(b), d(n);
    Result r;
    r.eigv.assign(n, 0.0);
    r.x.assign(n * n, 0.0);
    jacobi(VecR(ap.data(), static_cast<int32_t>(ap.size())), VecR(bp.data(), static_cast<int32_t>(bp.size())),
           MatR(r.x.data(), n, n), VecR(r.eigv.data(), n), VecR(d.data(), n), n, 1e-10, nsmax, ifpr,
           runctl.lout, r.ierr);
    // Read while lst is still alive, so the text of this call is captured.
    r.listing = lst.text();
    return r;
}

}  // namespace

// With A = [[2,-1],[-1,2]] and B = I, A·(1,-1) = 3·(1,-1) and A·(1,1) = 1·(1,1); the eigenvalues
// come back unsorted, 3 first, with unit vectors of length 1/√2.
TEST(jacobi, TwoByTwoWithKnownEigenpairs)
{
    Dense a(2), b(2);
    a(1, 1) = 2.0; a(1, 2) = a(2, 1) = -1.0; a(2, 2) = 2.0;
    b(1, 1) = b(2, 2) = 1.0;
    const Result r = run_jacobi(a, b);
    EXPECT_EQ(r.ierr, 0);
    EXPECT_NEAR_REL(r.eigv[0], 3.0, 1e-14);
    EXPECT_NEAR_REL(r.eigv[1], 1.0, 1e-14);
    const double h = 1.0 / std::sqrt(2.0);
    // Column 0 is (h, -h), the vector for λ = 3.
    EXPECT_NEAR(r.x[0], h, 1e-15);
    EXPECT_NEAR(r.x[1], -h, 1e-15);
    EXPECT_NEAR(r.x[2], h, 1e-15);
    EXPECT_NEAR(r.x[3], h, 1e-15);
    EXPECT_EQ(count_of(r.listing, " sweep number in *jacobi* ="), 2);   // returns after two sweeps
}

TEST(jacobi, ThreeByThreePairsSatisfyTheEigenproblem)
{
    struct Case { const char* name; double a[9]; double bdiag[3]; };
    const Case cases[] = {
        // A = tridiag(-1, 2, -1), B = I: λ = 2 - √2, 2, 2 + √2.
        {"chain", {2, -1, 0, -1, 2, -1, 0, -1, 2}, {1, 1, 1}},
        {"general", {5.3, -1.7, 0.4, -1.7, 3.9, -0.8, 0.4, -0.8, 2.2}, {1.3, 0.7, 2.9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dense a(3), b(3);
        for (int32_t j = 1; j <= 3; ++j)
            for (int32_t i = 1; i <= 3; ++i) a(i, j) = c.a[(i - 1) + 3 * (j - 1)];
        std::vector<double> bd(c.bdiag, c.bdiag + 3);
        for (int32_t i = 1; i <= 3; ++i) b(i, i) = bd[i - 1];
        // Off-diagonal B term to make the pair general (kept positive definite).
        if (std::string(c.name) == "general") b(1, 2) = b(2, 1) = 0.3;
        const Result r = run_jacobi(a, b);
        EXPECT_EQ(r.ierr, 0);
        // A·x = λ·B·x and xᵀ·B·x = I.
        for (int32_t k = 0; k < 3; ++k) {
            std::vector<double> x(r.x.begin() + 3 * k, r.x.begin() + 3 * k + 3);
            std::vector<double> ax = matvec(a, x), bx = matvec(b, x);
            for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(ax[i], r.eigv[k] * bx[i], 1e-12 * norm1(a));
            for (int32_t m = 0; m < 3; ++m) {
                std::vector<double> y(r.x.begin() + 3 * m, r.x.begin() + 3 * m + 3);
                double s = 0.0;
                for (int32_t i = 0; i < 3; ++i) s += y[i] * bx[i];
                EXPECT_NEAR(s, m == k ? 1.0 : 0.0, 1e-12);
            }
        }
        // Sorted first because the order jacobi returns is not fixed.
        if (std::string(c.name) == "chain") {
            std::vector<double> e = r.eigv;
            std::sort(e.begin(), e.end());
            EXPECT_NEAR_REL(e[0], 2.0 - std::sqrt(2.0), 1e-12);
            EXPECT_NEAR_REL(e[1], 2.0, 1e-12);
            EXPECT_NEAR_REL(e[2], 2.0 + std::sqrt(2.0), 1e-12);
        }
    }
}

// A diagonal pair needs a single sweep; λ_i = a_ii/b_ii, for example 9/0.25 = 36, and x_i =
// e_i/√b_ii, for example 1/√0.25 = 2.
TEST(jacobi, DiagonalPairAndOneByOne)
{
    Dense a(3), b(3);
    const double ad[3] = {4.0, 9.0, 1.5}, bd[3] = {4.0, 0.25, 2.25};
    for (int32_t i = 1; i <= 3; ++i) { a(i, i) = ad[i - 1]; b(i, i) = bd[i - 1]; }
    const Result r = run_jacobi(a, b);
    EXPECT_EQ(r.ierr, 0);
    EXPECT_EQ(count_of(r.listing, " sweep number in *jacobi* ="), 1);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_NEAR_REL(r.eigv[i], ad[i] / bd[i]);
        for (int32_t j = 0; j < 3; ++j)
            EXPECT_NEAR_REL(r.x[i + 3 * j], i == j ? 1.0 / std::sqrt(bd[i]) : 0.0);
    }
    // For n = 1, λ = 6/4 = 1.5, while the vector stays 1.0 rather than 1/√4.
    Dense a1(1), b1(1);
    a1(1, 1) = 6.0;
    b1(1, 1) = 4.0;
    const Result r1 = run_jacobi(a1, b1);
    EXPECT_EQ(r1.eigv[0], 1.5);
    EXPECT_EQ(r1.x[0], 1.0);   // no scaling for n = 1
}

TEST(jacobi, NonPositiveDiagonalFailsWith3002)
{
    // ii is the packed index of the bad diagonal: 1 for row 1, n+1 = 4 for row 2, and n(n+1)/2 = 6
    // for row 3.
    struct Case { int32_t row; double bval; int32_t ii; };   // diagonal position 1, n + 1, last
    for (const Case c : {Case{1, 0.0, 1}, Case{2, -1.0, 4}, Case{3, 0.0, 6}}) {
        SCOPED_TRACE(testing::Message() << "row=" << c.row);
        Dense a = spring_chain(3, 1.0, true), b(3);
        for (int32_t i = 1; i <= 3; ++i) b(i, i) = 1.0;
        b(c.row, c.row) = c.bval;
        const Result r = run_jacobi(a, b);
        EXPECT_EQ(r.ierr, 3002);
        EXPECT_EQ(count_of(r.listing, " matrices not positive definite"), 1);
        EXPECT_EQ(count_of(r.listing, " ii=" + format_one("(i4)", c.ii)), 1) << r.listing;
    }
}

TEST(jacobi, SweepLimitReturnsScaledVectorsWithoutStatus)
{
    Dense a(3), b(3);
    const double av[9] = {5.3, -1.7, 0.4, -1.7, 3.9, -0.8, 0.4, -0.8, 2.2};
    for (int32_t j = 1; j <= 3; ++j)
        for (int32_t i = 1; i <= 3; ++i) a(i, j) = av[(i - 1) + 3 * (j - 1)];
    for (int32_t i = 1; i <= 3; ++i) b(i, i) = 2.0;
    // nsmax = 1 stops after one sweep with status 0, even though the general pair has not
    // converged.
    const Result r = run_jacobi(a, b, 1);
    EXPECT_EQ(r.ierr, 0);
    EXPECT_EQ(count_of(r.listing, " sweep number in *jacobi* ="), 1);
    // Scaled to B after the only sweep: xᵀ·B·x has a unit diagonal.
    for (int32_t k = 0; k < 3; ++k) {
        double s = 0.0;
        // B = 2I, so the unit diagonal of xᵀ·B·x means 2·Σx_i² = 1.
        for (int32_t i = 0; i < 3; ++i) s += 2.0 * r.x[i + 3 * k] * r.x[i + 3 * k];
        EXPECT_NEAR(s, 1.0, 1e-14);
    }
}

// The threshold for sweep k is 0.01^k formed in single precision: 1e-4 for k = 1, and 1e-36 for k
// = 9, still above FLT_MIN.
TEST(jacobi, SinglePrecisionSweepThresholds)
{
    EXPECT_EQ(jacobi_threshold(1), static_cast<double>(0.01f * 0.01f));
    EXPECT_NEAR_REL(jacobi_threshold(1), 1e-4, 1e-6);
    EXPECT_NEAR_REL(jacobi_threshold(2), 1e-8, 1e-6);
    EXPECT_NEAR_REL(jacobi_threshold(9), 1e-36, 1e-5);   // still a normal single
    EXPECT_GE(jacobi_threshold(9), static_cast<double>(FLT_MIN));
    // 1e-40 and smaller fall below FLT_MIN, and the test expects exactly 0.0 there.
    for (const int32_t k : {10, 11, 12}) EXPECT_EQ(jacobi_threshold(k), 0.0) << k;   // flushed
}
