// eigen.hpp: the eigen solution on the skyline store.
//
//   decomp, redbak, redbak_multi, skymul, skymul_multi, skyline_product(_multi)
//                             L·D·Lᵀ factorisation, solution and products (skyline_factor.cpp,
//                             skyline_product.cpp); threads: parallel.hpp
//   sspace                    subspace iteration for the lowest modes (subspace_iteration.cpp)
//   jacobi                    generalised Jacobi solution of the projected problem (jacobi.cpp)
//   eigerr, scheck            error norms, eigenvalue clusters and Sturm count (sturm_check.cpp)
//
// Skyline store: column j of a symmetric matrix occupies a(maxa(j)) .. a(maxa(j+1)-1): the
// diagonal first, then the terms of rows j-1, j-2, ... up to the top of the column.
// Packed triangle: the upper triangle of an n x n matrix row by row, (i, j) at
// packed_pos(n, i, j).
#pragma once

#include <cstdint>

#include "common/arrays.hpp"
#include "numerics/packed_triangle.hpp"

namespace vyx {

namespace eig {

// Top row of skyline column j: the column holds rows sky_top(maxa, j) .. j.
inline int32_t sky_top(const VecI& maxa, int32_t j) { return j - (maxa(j + 1) - maxa(j) - 1); }

// Position of (i, j), i <= j, in a packed upper triangle of order n stored row by row.
using vyx::packed_pos;

// Status codes of the eigen solution beside the equation number of a zero pivot.
inline constexpr int32_t ierr_no_start = 3001;        // iteration cannot start
inline constexpr int32_t ierr_not_posdef = 3002;      // projected matrices not positive definite
inline constexpr int32_t ierr_indefinite = 3003;      // stiffness has negative pivots

inline constexpr double two_pi = 6.2831853;           // divisor of the frequencies f = sqrt(λ)/2π

}  // namespace eig

// decomp: factorise a symmetric skyline matrix in place as L·D·Lᵀ, column by column.
//   a      in/out  skyline terms (maxa(n+1)-1 words); in: the matrix; out: d(j) on each
//                  diagonal, l(i,j) in place of the term of row i of column j.
//   maxa   in      n+1 diagonal addresses, maxa(1) = 1.
//   n      in      number of equations; n <= 1 returns at once with ierr = 0 (no lines).
//   iauto  in      0: a pivot with |d| <= 1e-20 (or NaN) ends the factorisation with its
//                  message on the screen and the listing; otherwise the pivot is replaced
//                  by 1.0 (" automatical constrains **" lines) and the factorisation goes on.
//   ierr   out     0, or the equation whose pivot failed (iauto = 0 only).
// Listing at the end: largest and smallest pivot, count of negative pivots.
void decomp(VecR a, VecI maxa, int32_t n, int32_t iauto, int32_t& ierr);

// redbak: solve (L·D·Lᵀ) x = v with the factors of decomp.
//   a     in      factors from decomp (no zero pivot).
//   v     in/out  n terms: the right-hand side in, the solution out.
//   maxa  in      n+1 diagonal addresses.   n  in  number of equations.
void redbak(VecR a, VecR v, VecI maxa, int32_t n);

// redbak_multi: redbak of the m right-hand sides v(:, 1..m) in one pass over the factors, the
// vectors shared among the solver's threads; each vector gets exactly the operations of
// redbak, so the results do not depend on m or on the number of threads.
//   v     in/out  n x m (leading dimension v.ld() >= n).   m: number of vectors (0: none).
void redbak_multi(VecR a, MatR v, VecI maxa, int32_t n, int32_t m);

// skymul: tt = B·rr for a symmetric B in skyline store, or in diagonal store when n >= nwm.
//   tt    out  n terms.     b  in  nwm terms.     rr  in  n terms (not changed).
//   maxa  in   diagonal addresses of b (not read for a diagonal store).
//   n     in   order.       nwm  in  number of terms of b.
void skymul(VecR tt, VecR b, VecR rr, VecI maxa, int32_t n, int32_t nwm);

// skyline_product: tt = B·rr for a symmetric B in skyline store, whatever its term count.
void skyline_product(VecR tt, VecR b, VecR rr, VecI maxa, int32_t n);

// skymul_multi: tt(:, k) = B·rr(:, k) for k = 1..m as skymul does, a skyline B read once for
// all vectors, the vectors shared among the solver's threads; each vector gets exactly the
// operations of skymul.   tt: out, n x m.   rr: in, n x m.
void skymul_multi(MatR tt, VecR b, MatR rr, VecI maxa, int32_t n, int32_t nwm, int32_t m);

// skyline_product_multi: tt(:, k) = B·rr(:, k) for k = 1..m as skyline_product does, B in
// skyline store whatever its term count, read once for all vectors.
void skyline_product_multi(MatR tt, VecR b, MatR rr, VecI maxa, int32_t n, int32_t m);

// vector_group: vectors sspace and eigerr take in one pass over the factors or the stiffness:
// all m when a work block of n x m words stays within a tenth of the nterms stiffness terms,
// else as many as fit, at least 2 (at most m).
int32_t vector_group(int32_t n, int64_t nterms, int32_t m);

// sspace: lowest nroot eigenpairs of K·φ = λ·M·φ by subspace iteration with nc vectors.
//   stf     in/out  K in skyline store (maxa); out: the factors of decomp.
//   smass   in      M: skyline store (maxm) or, when neqns >= nwm, a diagonal of neqns terms.
//   ssvec   out     neqns x nc: the eigenvectors, M-orthonormal, column j for sseig(j).
//   sseig   out     nc eigenvalue estimates, ascending; the first nroot are the results.
//   sstt, ssw6      work vectors of neqns terms at least.
//   ssar, ssbr      work: nc(nc+1)/2 packed projected K and M.   ssred: work, nc x nc.
//   toler   out     the convergence tolerance, 1e-5.
//   ssd, sstol      nc terms: previous estimates (work) and the last relative changes (out).
//   nwktl           not used.   nwm: mass term count.   nc: 2 <= nc <= neqns.
//   nsch    out     1 when the iteration converged, 0 when it stopped after 30 passes.
//   ierr    out     0; 3001 no start (zero stiffness diagonal, nc > neqns, fewer positive
//                   masses than nc); the equation of a zero pivot; 3002 from jacobi;
//                   3003 K has negative pivots.
void sspace(VecR stf, VecR smass, VecI maxa, VecI maxm, MatR ssvec, VecR sseig, VecR sstt,
            VecR ssw6, VecR ssar, VecR ssbr, double& toler, MatR ssred, VecR ssd, VecR sstol,
            int32_t neqns, int32_t nwktl, int32_t nwm, int32_t nroot, int32_t nc,
            int32_t& nsch, int32_t& ierr);

// jacobi: all eigenpairs of A·x = λ·B·x by generalised Jacobi rotations.
//   a, b    in/out  packed upper triangles of order n; out: diagonalised.
//   x       out     n x n eigenvectors, column i for eigv(i), scaled so that xᵀ·B·x = I.
//   eigv    out     n eigenvalues in diagonal order (not sorted).   d: work, n terms.
//   rtol    in      convergence tolerance.   nsmax: sweep limit (no failure when reached).
//   ifpr    in      2 or more: sweep lines to the listing iout.
//   ierr    out     3002 when a diagonal term is not positive or a rotation fails;
//                   otherwise not touched.
void jacobi(VecR a, VecR b, MatR x, VecR eigv, VecR d, int32_t n, double rtol, int32_t nsmax,
            int32_t ifpr, int32_t iout, int32_t& ierr);

// jacobi_threshold: coupling threshold of sweep k, (0.01^k)² formed in single precision with
// a result below the smallest normal single-precision number flushed to zero, widened to
// double: about 1e-4 in sweep 1, 1e-36 in sweep 9, exactly 0 from sweep 10 on.
double jacobi_threshold(int32_t k);

// scheck: clusters of the accepted eigenvalues and the shift of the Sturm check.
//   eigv, rtolv  in   nc eigenvalues (ascending) and their relative changes.
//   upb, lowb    out  nc upper and lower bounds (λ·1.01, λ·0.99 with single-precision 0.01).
//   upbc, neiv   out  cluster upper bounds and cumulative cluster counts (reals).
//   nei          out  number of eigenvalues below the shift.   rtol: tolerance.
//   shift        out  the bound of the chosen cluster.         iout: listing unit.
// Stops the program (" no eigenvalues found.") when no relative change is below rtol.
void scheck(VecR eigv, VecR rtolv, VecR upb, VecR lowb, VecR upbc, VecR neiv, int32_t nc,
            int32_t& nei, double rtol, double& shift, int32_t iout);

// eigerr: error norms of the nroot eigenpairs and, when nsch = 1, the Sturm check.
//   stf     in/out  K on entry (maxa, nwktl terms); factors of K - shift·M on return when
//                   the check runs.
//   smass, maxm, nwm  the mass store as in sspace.   ssvec, sseig, sstol: from sspace.
//   sstt            not used.   ssw6: work, neqns terms.
//   ssd             work, nc terms (norms, then cluster counts).
//   ssr1, ssr2, ssw work, nc terms (bounds).   toler, nc, nsch: from sspace.   lout: listing.
//   ierr    out     0, or 3004 when an error norm is not finite (message on the listing and
//                   the screen after the norms; the Sturm check is not run).
void eigerr(VecR stf, VecR smass, VecI maxa, VecI maxm, MatR ssvec, VecR sseig, VecR sstt,
            VecR ssw6, VecR ssd, VecR sstol, VecR ssr1, VecR ssr2, VecR ssw, int32_t neqns,
            int32_t nwktl, int32_t nwm, int32_t nroot, double toler, int32_t nc,
            int32_t nsch, int32_t lout, int32_t& ierr);

}  // namespace vyx
