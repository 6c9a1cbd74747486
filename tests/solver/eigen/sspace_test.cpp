// Tests of sspace and eigerr: spring-mass chains against their closed-form eigenvalues,
// repeated eigenvalues, no convergence, the start failures, the starting-vector tie rules,
// and a simply supported 3-D beam under several node numberings with its Sturm check.
#include <gtest/gtest.h>

#include <cfloat>
#include <numeric>
#include <random>

#include "solver/eigen/eigen.hpp"
#include "solver/eigen_fixture.hpp"

using namespace vyx;
using namespace vyx::test;
using namespace vyx::eigtest;

namespace {

struct EigRun {
    int32_t neqns = 0, nc = 0, nroot = 0;
    std::vector<double> eig, vec, sstol;   // vec: neqns x nc
    int32_t ierr = 0, nsch = -1;
    std::string listing, screen;
    double phi(int32_t i, int32_t j) const { return vec[(i - 1) + static_cast<size_t>(j - 1) * neqns]; }
};

// The mass store: a diagonal of neqns terms, or the same diagonal in skyline store with
// one (zero) term above each diagonal from column 2 on, so that nwm > neqns.
Sky mass_store(const std::vector<double>& m, bool diagonal)
{
    const int32_t n = static_cast<int32_t>(m.size());
    Dense d(n);
    for (int32_t i = 1; i <= n; ++i) d(i, i) = m[i - 1];
    std::vector<int32_t> top(n);
    for (int32_t j = 1; j <= n; ++j) top[j - 1] = diagonal ? j : std::max(1, j - 1);
    return to_skyline(d, top);
}

// sspace on K and the diagonal mass m, then (with_check) eigerr on the restored K.
EigRun run(const Dense& k, const std::vector<double>& m, int32_t nroot, bool diag_mass,
           bool with_check = false, int32_t idb = 0)
{
    Listing lst;
    runctl.idebug(1) = idb;
    EigRun r;
    r.neqns = k.n;
    r.nroot = nroot;
    r.nc = std::min(2 * nroot, nroot + 8);
    const int32_t n = std::max(k.n, 1), nc = r.nc;
    Sky ks = to_skyline(k);
    if (k.n == 0) ks.maxa = {1, 1};
    const Sky kcopy = ks;
    Sky ms = mass_store(m, diag_mass);
    if (k.n == 0) ms.maxa = {1, 1};
    const int32_t nwm = diag_mass ? k.n : ms.nterms();
    r.vec.assign(static_cast<size_t>(n) * nc, 0.0);
    r.eig.assign(nc, 0.0);
    r.sstol.assign(nc, 0.0);
    std::vector<double> tt(n), w6(n), ar(nc * (nc + 1) / 2), br(ar.size()), red(nc * nc), ssd(nc);
    std::vector<double> r1(nc), r2(nc), rw(nc);
    double toler = 0.0;
    testing::internal::CaptureStdout();
    sspace(ks.a_v(), ms.a_v(), ks.maxa_v(), ms.maxa_v(), MatR(r.vec.data(), n, nc),
           VecR(r.eig.data(), nc), VecR(tt.data(), n), VecR(w6.data(), n),
           VecR(ar.data(), static_cast<int32_t>(ar.size())), VecR(br.data(), static_cast<int32_t>(br.size())),
           toler, MatR(red.data(), nc, nc), VecR(ssd.data(), nc), VecR(r.sstol.data(), nc), k.n,
           ks.nterms(), nwm, nroot, nc, r.nsch, r.ierr);
    if (with_check && r.ierr == 0) {
        ks = kcopy;
        eigerr(ks.a_v(), ms.a_v(), ks.maxa_v(), ms.maxa_v(), MatR(r.vec.data(), n, nc),
               VecR(r.eig.data(), nc), VecR(tt.data(), n), VecR(w6.data(), n), VecR(ssd.data(), nc),
               VecR(r.sstol.data(), nc), VecR(r1.data(), nc), VecR(r2.data(), nc), VecR(rw.data(), nc),
               k.n, ks.nterms(), nwm, nroot, toler, nc, r.nsch, runctl.lout, r.ierr);
    }
    r.screen = testing::internal::GetCapturedStdout();
    r.listing = lst.text();
    EXPECT_EQ(toler, 1e-5);
    return r;
}

// ‖K·φ - λ·M·φ‖₁ / (‖K‖₁·‖φ‖₁) of mode j.
double residual(const Dense& k, const std::vector<double>& m, const EigRun& r, int32_t j)
{
    std::vector<double> x(k.n);
    for (int32_t i = 1; i <= k.n; ++i) x[i - 1] = r.phi(i, j);
    std::vector<double> y = matvec(k, x);
    for (int32_t i = 0; i < k.n; ++i) y[i] -= r.eig[j - 1] * m[i] * x[i];
    return norm1(y) / (norm1(k) * norm1(x));
}

// ΦᵀMΦ = I over the first nroot vectors.
void expect_m_orthonormal(const std::vector<double>& m, const EigRun& r, double tol)
{
    for (int32_t a = 1; a <= r.nroot; ++a)
        for (int32_t b = 1; b <= r.nroot; ++b) {
            double s = 0.0;
            for (int32_t i = 1; i <= r.neqns; ++i) s += r.phi(i, a) * m[i - 1] * r.phi(i, b);
            EXPECT_NEAR(s, a == b ? 1.0 : 0.0, tol) << a << "," << b;
        }
}

}  // namespace

TEST(sspace, SpringMassChainsGiveTheClosedFormEigenvalues)
{
    struct Case { int32_t n, nroot; bool fixed_fixed, diag_mass; };
    const Case cases[] = {{6, 3, false, true}, {6, 3, false, false}, {40, 4, false, true},
                          {40, 4, true, false}, {25, 1, true, true}};
    const double kk = 7.3, mm = 0.45;
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message() << "n=" << c.n << " nroot=" << c.nroot << " ff=" << c.fixed_fixed
                                        << " diag=" << c.diag_mass);
        const Dense k = spring_chain(c.n, kk, c.fixed_fixed);
        const std::vector<double> m(c.n, mm);
        const EigRun r = run(k, m, c.nroot, c.diag_mass, true);
        ASSERT_EQ(r.ierr, 0) << r.listing;
        EXPECT_EQ(r.nsch, 1);
        for (int32_t j = 1; j <= c.nroot; ++j) {
            EXPECT_NEAR_REL(r.eig[j - 1], chain_eigenvalue(c.n, kk, mm, j, c.fixed_fixed), 1e-7);
            // With nc = neqns the subspace is the whole space: exact up to the Jacobi
            // tolerance (1e-10); otherwise up to the convergence of the iteration.
            EXPECT_LT(residual(k, m, r, j), r.nc == c.n ? 1e-9 : 1e-4);
        }
        expect_m_orthonormal(m, r, 1e-10);
        EXPECT_EQ(count_of(r.listing, " convergence reached for toler   1.0000D-05"), 1);
        EXPECT_EQ(count_of(r.screen, " convergence reached for toler   1.0000D-05"), 1);
        EXPECT_EQ(count_of(r.screen, " *Eigen value extraction by Subspace method"), 1);
        EXPECT_EQ(count_of(r.listing, " we found the lowest"), 1) << r.listing;
        EXPECT_EQ(count_of(r.listing, "eigenvalues missing"), 0);
    }
}

TEST(sspace, PassCountAndDebugLines)
{
    const Dense k = spring_chain(12, 2.0, false);
    const std::vector<double> m(12, 1.0);
    // idebug(1) = 2: one heading per pass; converged in pass p, p + 1 passes in all, the
    // relative changes listed in the p testing passes only.
    const EigRun r = run(k, m, 2, true, false, 2);
    ASSERT_EQ(r.ierr, 0);
    const size_t at = r.screen.find("    total iterations=");
    ASSERT_NE(at, std::string::npos);
    const int32_t total = std::stoi(r.screen.substr(at + 21, 6));
    EXPECT_GE(total, 2);
    EXPECT_EQ(count_of(r.listing, "i t e r a t i o n   n u m b e r "), total);
    EXPECT_EQ(count_of(r.listing, " relative tolerance reached on eigenvalues"), total - 1);
    EXPECT_GE(count_of(r.listing, " sweep number in *jacobi* ="), total);
    EXPECT_EQ(count_of(r.listing, " ** (sspace)global stiffness matrix ***"), 1);
    // idebug(1) = 1: none of it.
    const EigRun r1 = run(k, m, 2, true, false, 1);
    EXPECT_EQ(count_of(r1.listing, "i t e r a t i o n"), 0);
    EXPECT_EQ(count_of(r1.listing, "sweep number"), 0);
    EXPECT_EQ(count_of(r1.listing, "global stiffness matrix"), 0);
    EXPECT_EQ(count_of(r1.listing, "relative tolerance reached"), 0);
    EXPECT_EQ(count_of(r1.screen, "    total iterations=" + format_one("(i6)", total)), 1);
}

TEST(sspace, RepeatedEigenvalueIsFoundTwice)
{
    // Two equal uncoupled fixed-free chains of 7 masses: every eigenvalue twice.
    const int32_t n1 = 7;
    const Dense c = spring_chain(n1, 3.0, false);
    Dense k(2 * n1);
    for (int32_t j = 1; j <= n1; ++j)
        for (int32_t i = 1; i <= n1; ++i) k(i, j) = k(n1 + i, n1 + j) = c(i, j);
    const std::vector<double> m(2 * n1, 1.5);
    const EigRun r = run(k, m, 4, true, true);
    ASSERT_EQ(r.ierr, 0);
    for (int32_t j = 1; j <= 4; ++j)
        EXPECT_NEAR_REL(r.eig[j - 1], chain_eigenvalue(n1, 3.0, 1.5, (j + 1) / 2, false), 1e-7);
    expect_m_orthonormal(m, r, 1e-10);
    EXPECT_EQ(count_of(r.listing, " we found the lowest   4 eigenvalues"), 1) << r.listing;
}

TEST(sspace, NoConvergenceIn30PassesAcceptsTheValues)
{
    // Diagonal K with a close cluster above the lowest eigenvalue: the estimates keep
    // changing by more than 1e-5 per pass.
    const int32_t n = 30;
    Dense k(n);
    for (int32_t i = 1; i <= n; ++i) k(i, i) = i <= 6 ? 1.0 + 0.02 * (i - 1) : 50.0 + i;
    const std::vector<double> m(n, 1.0);
    const EigRun r = run(k, m, 1, true, true);
    EXPECT_EQ(r.ierr, 0);
    EXPECT_EQ(r.nsch, 0);
    EXPECT_EQ(count_of(r.listing, "*** no convergence in maximum number of iterations permitted"), 1);
    EXPECT_EQ(count_of(r.screen, " the sturm sequence check is not performed"), 1);
    EXPECT_EQ(count_of(r.listing, "**  torelance **"), 1);
    EXPECT_EQ(count_of(r.screen, "    total iterations=    31"), 1) << r.screen;
    EXPECT_EQ(count_of(r.listing, " error norms on the eigenvalues"), 1);
    EXPECT_EQ(count_of(r.listing, "check applied at shift"), 0);   // eigerr stops after the norms
    EXPECT_GT(r.eig[0], 1.0);
    EXPECT_LT(r.eig[0], 1.1);
}

TEST(sspace, StartFailuresEndWith3001)
{
    struct Case { const char* name; int32_t n, nroot, zero_k, npos; bool diag; const char* line; };
    const Case cases[] = {
        {"no equations", 0, 1, 0, 0, true, " stop, nc is larger than the number of equations (neqns)"},
        {"nc > neqns", 3, 2, 0, 3, true, " stop, nc is larger than the number of equations (neqns)"},
        {"zero k first", 6, 1, 1, 6, true, "stop, diagonal element (     1) of stifness matrix equals zero"},
        {"zero k last", 6, 1, 6, 6, false, "stop, diagonal element (     6) of stifness matrix equals zero"},
        {"few masses, diagonal", 6, 1, 0, 1, true, " stop, nc is larger than the number of mass degreesof freedom"},
        {"few masses, skyline", 6, 1, 0, 1, false, " stop, nc is larger than the number of mass degreesof freedom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dense k = spring_chain(c.n, 2.0, true);
        if (c.zero_k > 0) k(c.zero_k, c.zero_k) = 0.0;
        std::vector<double> m(c.n, 0.0);
        for (int32_t i = 0; i < c.npos; ++i) m[i] = 1.0;
        const EigRun r = run(k, m, c.nroot, c.diag);
        EXPECT_EQ(r.ierr, 3001);
        EXPECT_EQ(count_of(r.listing, c.line), 1) << r.listing;
    }
}

TEST(sspace, SingularAndIndefiniteStiffness)
{
    // Singular: a free pair of equal masses joined by a spring (no support): zero pivot 2.
    {
        Dense k(2);
        k(1, 1) = k(2, 2) = 1.0;
        k(1, 2) = k(2, 1) = -1.0;
        const EigRun r = run(k, {1.0, 1.0}, 1, true);
        EXPECT_EQ(r.ierr, 2);
        EXPECT_EQ(count_of(r.screen, " nonpositive pivot for equation          2"), 1);
    }
    // Indefinite: a chain with a negative spring to ground: status 3003 and the count.
    {
        Dense k = spring_chain(6, 1.0, true);
        k(4, 4) -= 5.0;
        const EigRun r = run(k, std::vector<double>(6, 1.0), 1, true);
        EXPECT_EQ(r.ierr, 3003);
        EXPECT_EQ(count_of(r.listing, " number of negative pivots =         1"), 1) << r.listing;
        EXPECT_EQ(count_of(r.screen, " stop - stiffness matrix not positive definite"), 1);
    }
}

TEST(sspace, UnitStartingVectorTieRules)
{
    // nroot = 1, nc = 2, neqns = 4: nd = 2, first range 1..2, second range 2..4.
    struct Case { double w[4]; const char* chosen; };
    const Case cases[] = {
        {{5, 5, 1, 1}, "        2."},   // equal in the first range: the later one
        {{1, 1, 5, 5}, "        3."},   // equal in the second range: the first one found
        {{1, 2, 3, 4}, "        4."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        Dense k(4);
        for (int32_t i = 1; i <= 4; ++i) k(i, i) = 1.0;
        const std::vector<double> m(c.w, c.w + 4);   // ratio mass / stiffness = w
        const EigRun r = run(k, m, 1, true, false, 2);
        EXPECT_EQ(r.ierr, 0);
        EXPECT_EQ(count_of(r.listing, " degrees of freedom excited by unit starting iteration vecters\r\n\r\n     " +
                                          std::string(c.chosen) + "\r\n"), 1) << r.listing;
    }
}

TEST(sspace, StartWithOnlyNegativeRatiosIsDefined)
{
    // Negative stiffness diagonals: no ratio is >= 0, the search falls back on the first
    // equation not yet chosen; the indefinite stiffness then ends the solution with 3003.
    Dense k(4);
    for (int32_t i = 1; i <= 4; ++i) k(i, i) = -2.0;
    const EigRun r = run(k, std::vector<double>(4, 1.0), 1, true, false, 2);
    EXPECT_EQ(r.ierr, 3003);
    EXPECT_EQ(count_of(r.listing, " degrees of freedom excited by unit starting iteration vecters\r\n\r\n"
                                  "             1.\r\n"), 1) << r.listing;
    EXPECT_EQ(count_of(r.listing, " number of negative pivots =         4"), 1);
}

// Simply supported 3-D beam with equal bending stiffness in both planes (repeated pairs):
// every requested mode found under several node numberings, and a clean Sturm line also
// when the requested modes end inside a repeated pair.
TEST(sspace, SymmetricBeamFindsTheLowestModesUnderEveryNumbering)
{
    const int32_t nel = 8, nn = nel + 1;
    std::vector<std::vector<int32_t>> perms;
    std::vector<int32_t> p(nn);
    std::iota(p.begin(), p.end(), 1);
    perms.push_back(p);                                   // along the beam
    perms.push_back(std::vector<int32_t>(p.rbegin(), p.rend()));   // reversed
    for (const uint32_t seed : {3u, 5u, 8u, 13u, 21u}) {   // shuffled
        std::mt19937 gen(seed);
        std::vector<int32_t> q = p;
        std::shuffle(q.begin(), q.end(), gen);
        perms.push_back(q);
    }
    for (const int32_t nroot : {5, 4, 6}) {
        for (size_t ip = 0; ip < perms.size(); ++ip) {
            SCOPED_TRACE(testing::Message() << "nroot=" << nroot << " numbering " << ip);
            const BeamModel bm = ss_beam(nel, perms[ip]);
            const std::vector<double> lam = dense_general_eigenvalues(bm.k, bm.m);
            // with 4 and 6 the requested modes end inside a repeated pair
            if (nroot != 5) {
                ASSERT_TRUE(near_rel(lam[nroot - 1], lam[nroot], 1e-9)) << lam[nroot - 1] << " " << lam[nroot];
            }
            const EigRun r = run(bm.k, bm.m, nroot, true, true);
            ASSERT_EQ(r.ierr, 0);
            for (int32_t j = 1; j <= nroot; ++j) EXPECT_NEAR_REL(r.eig[j - 1], lam[j - 1], 1e-8) << j;
            EXPECT_EQ(count_of(r.listing, "eigenvalues missing"), 0) << r.listing;
            EXPECT_EQ(count_of(r.listing, " we found the lowest"), 1);
        }
    }
}
