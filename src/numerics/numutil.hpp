// numutil.hpp: Gauss tables and the small vector and matrix helpers shared by several
// parts of the program (gauss_tables.cpp, vector_utils.cpp).
#pragma once

#include <cstdint>
#include <string_view>

#include "common/arrays.hpp"

namespace vyx {

// gauss: fill gaucom with the 1-, 2- and 3-point Gauss-Legendre rules; column n of
// wgau(3,3) and xgau(3,3) is the n-point rule, row i its point i. Entries below a rule's
// point count are not written (they stay 0).
void gauss();

// gausin: tables of the shell integration.
//   xg4, yg4  out  4 terms each: the 2 x 2 in-plane points (-g,-g), (+g,-g), (+g,+g),
//                  (-g,+g), g = 0.5773502691896257.
//   zgp, wgp  out  11 x 11, column r = through-thickness rule r, row i = point i
//                  (ascending); rows beyond the rule's point count are 0.
//   ngp       out  11: the point count of each rule (1, 2, 3, 3, 4, 5, 7, 8, 9, 10, 11).
// Rules 4 and 6 are Gauss-Lobatto (3 and 5 points), the others Gauss-Legendre.
void gausin(VecR xg4, VecR yg4, MatR zgp, MatR wgp, VecI ngp);

// lenchr: position of the last non-blank character of the first len characters of s;
// 0 when len < 1 or all are blank. len beyond s.size() is cut to s.size().
void lenchr(std::string_view s, int32_t len, int32_t& result);

// dzero: clear x(1..n); nothing for n < 1.
void dzero(VecR x, int32_t n);

// matvec: y = A x for an n x n matrix A stored column by column (y cleared first, then
// column j adds A(:,j) x(j)); nothing for n < 1.
void matvec(VecR y, MatR a, VecR x, int32_t n);

// shpq3: shape functions of the 3-node line at the natural coordinate x:
//   n  out  (x(x-1)/2, x(x+1)/2, 1-x^2): node 1 at x = -1, node 2 at +1, node 3 at 0.
//   dn out  their derivatives (x-1/2, x+1/2, -2x).
void shpq3(VecR n, VecR dn, double x);

// ucross: c = a x b / |a x b|, flag 0; when |a x b| is exactly 0, c = a x b (zero) and
// flag 1. a, b, c: 3 reals.
void ucross(VecR a, VecR b, VecR c, int32_t& flag);

// unitvc: d = a + b for mode 2, d = a - b otherwise; c = d / |d|, flag 0; when |d| is
// exactly 0, c = d and flag 1. a, b, c: 3 reals.
void unitvc(VecR a, VecR b, VecR c, int32_t mode, int32_t& flag);

// vdot: the dot product of x(1..n) and y(1..n); 0 for n < 1.
double vdot(VecR x, VecR y, int32_t n);

}  // namespace vyx
