// small_matrices.hpp: products, copies, two-sided transformations and the inverse of small
// dense matrices.
//   small_matrices.cpp  matvec, matvrw, mxv3, mv33, cpy33, pkmult, trip66, pk12b, mat6pr,
//                       gjinv
// All matrices are stored column by column.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// matvec: y = A x for an n x n matrix A stored column by column (y cleared first, then
// column j adds A(:,j) x(j)); nothing for n < 1.
void matvec(VecR y, MatR a, VecR x, int32_t n);

// matvrw: y = A x row by row (y(i) = sum over j of A(i, j) x(j)); A n x n. x in, y out.
void matvrw(VecR x, MatR a, int32_t n, VecR y);

// mxv3: (x, y, z) = M^T (x, y, z): three dot products with the columns of M (3 x 3).
void mxv3(MatR m, double& x, double& y, double& z);

// mv33: (x, y, z) = M (x, y, z), M 3 x 3.
void mv33(MatR m, double& x, double& y, double& z);

// cpy33: B = A (3 x 3).
void cpy33(MatR a, MatR b);

// pkmult: y = A x for a symmetric n x n matrix A held as a packed upper triangle row by
// row (n (n + 1) / 2 terms): the upper triangle row by row, then the lower part by
// symmetry. y out (n), x in (n); nothing for n < 1.
void pkmult(VecR y, VecR a, int32_t n, VecR x);

// trip66: two-sided product in place, A = T A T^T (A, T 6 x 6; the rule of trnblk for one
// block: local to global components with T from axisbm / trnsf); v (out, 6) receives the
// last column of the result.
void trip66(MatR a, MatR t, VecR v);

// pk12b: A = M A in place for A 6 x 13 (each of the 13 columns premultiplied by the 6 x 6
// M); v (out, 12) receives the last two columns of the result (column 12, then 13).
void pk12b(MatR a, MatR m, VecR v);

// mat6pr: in place K = T K T^T for K 12 x 12 and T = diag(Q, S) (Q, S 6 x 6): the block
// of rows and columns 1..6 becomes Q K11 Q^T, rows and columns 7..12 S K22 S^T, rows 7..12
// x columns 1..6 S K21 Q^T; rows 1..6 x columns 7..12 keep their values.
//   w  work  18 reals (not needed by this build: the products use local storage).
void mat6pr(MatR k, MatR q, MatR s, VecR w);

// gjinv: in-place inverse of A (n x n) by Gauss-Jordan elimination, row pivoting on the
// largest magnitude of the column (first of equals); the pivot rows are recorded in ipiv
// (n) and the columns are swapped back at the end in reverse order.
//   ierr  out  0; -1 when a column has no non-zero pivot candidate (A is then partly
//              reduced and not the inverse).
void gjinv(int32_t n, MatR a, VecI ipiv, int32_t& ierr);

}  // namespace vyx
