// jacobi.cpp: jacobi: all eigenpairs of the projected problem A·x = λ·B·x by generalised
// Jacobi rotations on packed upper triangles.
#include <cfloat>
#include <cmath>

#include "io/record_io.hpp"
#include "solver/eigen/eigen.hpp"

namespace vyx {

namespace {

// Single-precision power with an integer exponent (square and multiply).
float powi_single(float x, int32_t m)
{
    // The exponent's magnitude drives the squaring loop, and a negative m is inverted at the end.
    // For example, x = 0.01 and m = 3 give n = 3 and y = x; then n = 1 squares x and gives y =
    // x·x² = x³.
    uint32_t n = m < 0 ? static_cast<uint32_t>(-m) : static_cast<uint32_t>(m);
    float y = (n % 2) ? x : 1.0f;
    while (n >>= 1) {
        x = x * x;
        if (n % 2) y = y * x;
    }
    return m < 0 ? 1.0f / y : y;
}

}  // namespace

// Threshold of sweep k, (0.01^k)² = 10^(-4k) in single precision: sweep 1 gives 1e-4 and sweep 2
// gives 1e-8. From sweep 10 on it is exactly zero, since 1e-40 is below FLT_MIN, so every pair
// with a nonzero coupling is then rotated.
double jacobi_threshold(int32_t k)
{
    float t = powi_single(0.01f, k);
    // Results below FLT_MIN (subnormals included) become zero, so the threshold reaches an exact
    // zero and does not decay through subnormal values.
    if (std::fabs(t) < FLT_MIN) t = 0.0f;
    t = t * t;
    if (std::fabs(t) < FLT_MIN) t = 0.0f;
    return static_cast<double>(t);
}

namespace {

const char* const fmt_notpd = "('0*** error  solution stop',/,tr5,' matrices not positive definite',/)";

// Diagonal check: every a(ii) and b(ii) > 0; else the two error lines and false.
bool diagonals_positive(VecR a, VecR b, int32_t n, int32_t iout)
{
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t ii = eig::packed_pos(n, i, i);
        // The test is negated so that a NaN diagonal also counts as a failure.
        if (!(a(ii) > 0.0 && b(ii) > 0.0)) {
            write_fmt(iout, fmt_notpd);
            // ii printed here is the packed position of the diagonal, not the equation number i.
            write_fmt(iout, "(tr5,' ii=',i4,tr3,'a(ii)=',e17.10,tr3,'b(ii)=',e17.10)", ii, a(ii), b(ii));
            return false;
        }
    }
    return true;
}

}  // namespace

void jacobi(VecR a, VecR b, MatR x, VecR eigv, VecR d, int32_t n, double rtol, int32_t nsmax,
            int32_t ifpr, int32_t iout, int32_t& ierr)
{
    // 1. Start: positive diagonals, first estimates, X = I.
    if (!diagonals_positive(a, b, n, iout)) { ierr = eig::ierr_not_posdef; return; }
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t ii = eig::packed_pos(n, i, i);
        // d keeps the previous sweep's estimates; step 6 compares the new ones against it.
        d(i) = a(ii) / b(ii);
        eigv(i) = d(i);
    }
    for (int32_t j = 1; j <= n; ++j)
        for (int32_t i = 1; i <= n; ++i) x(i, j) = (i == j) ? 1.0 : 0.0;
    if (n <= 1) return;

    for (int32_t nsweep = 1;; ++nsweep) {
        // 2. Sweep nsweep with its threshold.
        if (ifpr >= 2) write_fmt(iout, "(/,tr4,' sweep number in *jacobi* =',i4)", nsweep);
        const double eps = jacobi_threshold(nsweep);
        // 3. Pairs (j, k) row by row.
        for (int32_t j = 1; j <= n - 1; ++j) {
            for (int32_t k = j + 1; k <= n; ++k) {
                const int32_t jj = eig::packed_pos(n, j, j), kk = eig::packed_pos(n, k, k);
                const int32_t jk = eig::packed_pos(n, j, k);
                // The coupling of pair (j, k) is the squared off-diagonal term over the product of
                // its two diagonals, for A and for B separately.
                const double eptola = (a(jk) * a(jk)) / (a(jj) * a(kk));
                const double eptolb = (b(jk) * b(jk)) / (b(jj) * b(kk));
                // A pair is skipped only when both its A and B couplings are below the sweep's
                // threshold.
                if (eptola < eps && eptolb < eps) continue;
                // 4. Rotation coefficients ca, cg of the pair.
                const double akk = a(kk) * b(jk) - b(kk) * a(jk);
                const double ajj = a(jj) * b(jk) - b(jj) * a(jk);
                const double ab = a(jj) * b(kk) - a(kk) * b(jj);
                // check = (ab/2)² + akk·ajj is the discriminant of the rotation's quadratic; a
                // negative value has no real rotation.
                const double check = (ab * ab + 4.0 * akk * ajj) / 4.0;
                if (check < 0.0) {
                    write_fmt(iout, fmt_notpd);
                    ierr = eig::ierr_not_posdef;
                    return;
                }
                const double sqch = std::sqrt(check);
                const double d1 = ab / 2.0 + sqch, d2 = ab / 2.0 - sqch;
                // Taking the root of larger magnitude as the divisor avoids cancellation between
                // ab/2 and sqch.
                const double den = (std::fabs(d2) > std::fabs(d1)) ? d2 : d1;
                double ca, cg;
                if (den == 0.0) {
                    ca = 0.0;
                    // With a zero divisor only the j side rotates; cg is chosen so that a(jk) +
                    // cg·a(kk) = 0.
                    cg = -a(jk) / a(kk);
                } else {
                    ca = akk / den;
                    cg = -ajj / den;
                }
                // Off-diagonal terms coupling j or k with a third index i.
                for (int32_t i = 1; i <= n; ++i) {
                    if (i == j || i == k) continue;
                    // Only the upper triangle is stored, so the packed position needs the smaller
                    // index first.
                    const int32_t ij = i < j ? eig::packed_pos(n, i, j) : eig::packed_pos(n, j, i);
                    const int32_t ik = i < k ? eig::packed_pos(n, i, k) : eig::packed_pos(n, k, i);
                    const double aj = a(ij), bj = b(ij), ak = a(ik), bk = b(ik);
                    // All four old terms are read before any write, so both updates use the values
                    // from before this rotation.
                    a(ij) = aj + cg * ak;
                    b(ij) = bj + cg * bk;
                    a(ik) = ak + ca * aj;
                    b(ik) = bk + ca * bj;
                }
                // Diagonals (old a(k,k), b(k,k) kept for the second pair of lines).
                const double akold = a(kk), bkold = b(kk);
                a(kk) = akold + 2.0 * ca * a(jk) + ca * ca * a(jj);
                b(kk) = bkold + 2.0 * ca * b(jk) + ca * ca * b(jj);
                a(jj) = a(jj) + 2.0 * cg * a(jk) + cg * cg * akold;
                b(jj) = b(jj) + 2.0 * cg * b(jk) + cg * cg * bkold;
                // The coupling is set to exactly zero, not to its rounded computed value.
                a(jk) = 0.0;
                b(jk) = 0.0;
                // Eigenvectors.
                for (int32_t i = 1; i <= n; ++i) {
                    const double xj = x(i, j), xk = x(i, k);
                    // Columns j and k of X take the same rotation as A and B, so X accumulates the
                    // product of all rotations.
                    x(i, j) = xj + cg * xk;
                    x(i, k) = xk + ca * xj;
                }
            }
        }
        // 5. Diagonal check and new estimates.
        if (!diagonals_positive(a, b, n, iout)) { ierr = eig::ierr_not_posdef; return; }
        for (int32_t i = 1; i <= n; ++i) {
            const int32_t ii = eig::packed_pos(n, i, i);
            eigv(i) = a(ii) / b(ii);
        }
        if (ifpr >= 2) {
            write_fmt(iout, "(/,tr4,' current eigenvalues in *jacobi* are')");
            write_fmt(iout, "(/,tr5,6e18.10)", eigv.from(1, n));
        }
        // 6. Convergence: estimates settled and every coupling below rtol².
        bool conv = true;
        for (int32_t i = 1; i <= n && conv; ++i)
            if (std::fabs(eigv(i) - d(i)) > rtol * d(i)) conv = false;
        const double eps2 = rtol * rtol;
        for (int32_t j = 1; j <= n - 1 && conv; ++j)
            for (int32_t k = j + 1; k <= n && conv; ++k) {
                const int32_t jj = eig::packed_pos(n, j, j), kk = eig::packed_pos(n, k, k);
                const int32_t jk = eig::packed_pos(n, j, k);
                const double eptola = (a(jk) * a(jk)) / (a(jj) * a(kk));
                const double eptolb = (b(jk) * b(jk)) / (b(jj) * b(kk));
                if (!(eptola < eps2 && eptolb < eps2)) conv = false;
            }
        // 7. Next sweep, or scale the eigenvectors to B and return.
        if (!conv) {
            // When the sweep limit is reached without convergence, control falls through to the
            // scaling and returns the last estimates; ierr is left unchanged.
            for (int32_t i = 1; i <= n; ++i) d(i) = eigv(i);
            if (nsweep < nsmax) continue;
        }
        for (int32_t j = 1; j <= n; ++j) {
            // b(jj) is xᵀ·B·x for column j after the rotations, so dividing by its square root
            // scales each eigenvector so that xᵀ·B·x equals 1.
            const double bb = std::sqrt(b(eig::packed_pos(n, j, j)));
            for (int32_t i = 1; i <= n; ++i) x(i, j) /= bb;
        }
        return;
    }
}

}  // namespace vyx
