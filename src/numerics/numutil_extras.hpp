// numutil_extras.hpp: vector and matrix helpers of the numerical utilities that a run does
// not use.
//   numutil_extras.cpp  cpcord, mxv3, mv33, pkmult, matvrw, d2sngl, dummy, pack6f, gath4,
//                       scnorm, cpy33
//   matrix_extras.cpp   fixdia, chkeig, idtab0, mat6pr, gjinv
// All matrices are stored column by column.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// fixdia: every skyline diagonal term a(maxa(i)), i = 1..n, whose magnitude is at most
// 1e-12 becomes 1.0.  a in/out; maxa in (n + 1 addresses); unused not read.
void fixdia(VecR a, VecI maxa, int32_t unused, int32_t n);

// chkeig: for each of the nc vectors phi (column j of ssvec, neqns terms): K phi with the
// skyline stiffness stf (diagonal addresses maxa), then phi . K phi, written to the
// listing beside the eigenvalue sseig(j) as "('check eig=',e12.4,' eigen value=',e12.4)".
//   tt  work  neqns terms (K phi).
void chkeig(int32_t nc, VecR stf, VecI maxa, MatR ssvec, VecR sseig, int32_t neqns, VecR tt);

// idtab0: older dof table: id (6 x numnp, out) is cleared; for each support record
// (node, code) of ispc (2 x nspc) the six decimal digits of the code go to id(1..6, node),
// the leftmost (hundred-thousands) digit to direction 1; then direction d of every node
// becomes 1 when isets(d) is not 0. A record whose node is outside 1..numnp is passed over.
void idtab0(MatI id, int32_t numnp, int32_t nspc, VecI isets, MatI ispc);

// cpcord: a = sa and b = sb (3 reals each) when count > 0; c = sc (6) and d = sd (12)
// always.
void cpcord(VecR a, VecR b, VecR c, VecR d, VecR sd, VecR sa, VecR sb, VecR sc, int32_t count);

// mxv3: (x, y, z) = M^T (x, y, z): three dot products with the columns of M (3 x 3).
void mxv3(MatR m, double& x, double& y, double& z);

// mv33: (x, y, z) = M (x, y, z), M 3 x 3.
void mv33(MatR m, double& x, double& y, double& z);

// pkmult: y = A x for a symmetric n x n matrix A held as a packed upper triangle row by
// row (n (n + 1) / 2 terms): the upper triangle row by row, then the lower part by
// symmetry. y out (n), x in (n); nothing for n < 1.
void pkmult(VecR y, VecR a, int32_t n, VecR x);

// matvrw: y = A x row by row (y(i) = sum over j of A(i, j) x(j)); A n x n. x in, y out.
void matvrw(VecR x, MatR a, int32_t n, VecR y);

// d2sngl: y(i) = x(i) rounded to single precision, i = 1..n.
void d2sngl(VecR x, VecF y, int32_t n);

// dummy: returns at once.
void dummy();

// pack6f: for the i-th listed entry k = list(i), i = 1..n, its six reals src(6(k-1)+1..6k)
// become six single-precision reals tgt(6(i-1)+1..6i).
void pack6f(VecR src, VecF tgt, VecI list, int32_t n);

// gath4: for item i = 1..n with k = pairs(1, i), words 9 to 12 of record k of rec
// (lrec x nrec, lrec >= 12) go to tgt(4(i-1)+1..4i).
void gath4(VecR tgt, MatR rec, MatI pairs, int32_t n);

// scnorm: scatter 6 values per item into v(0:n) and return the sum of |v(1..n)|.
//   v     in/out  n + 1 words: v(0) at the first word; item i puts val(6(i-1)+j) at
//                 v(e), e = idx(6(i-1)+j) (j = 1..6); e = 0, and any e outside 0..n,
//                 takes a value that has no equation. v(0) is then set to 0.
//   count in      number of items.
// Other words of v keep their values.
double scnorm(VecR v, int32_t n, int32_t count, VecR val, VecI idx);

// cpy33: B = A (3 x 3).
void cpy33(MatR a, MatR b);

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
