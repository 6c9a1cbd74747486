// vectors.hpp: clearing, dot products, unit 3-vectors, copies, and the gathers and scatters
// of 6-word records.
//   vectors.cpp  dzero, vdot, ucross, unitvc, cpcord, d2sngl, pack6f, gath4, scnorm, dummy
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// dzero: clear x(1..n); nothing for n < 1.
void dzero(VecR x, int32_t n);

// vdot: the dot product of x(1..n) and y(1..n); 0 for n < 1.
double vdot(VecR x, VecR y, int32_t n);

// ucross: c = a x b / |a x b|, flag 0; when |a x b| is exactly 0, c = a x b (zero) and
// flag 1. a, b, c: 3 reals.
void ucross(VecR a, VecR b, VecR c, int32_t& flag);

// unitvc: d = a + b for mode 2, d = a - b otherwise; c = d / |d|, flag 0; when |d| is
// exactly 0, c = d and flag 1. a, b, c: 3 reals.
void unitvc(VecR a, VecR b, VecR c, int32_t mode, int32_t& flag);

// cpcord: a = sa and b = sb (3 reals each) when count > 0; c = sc (6) and d = sd (12)
// always.
void cpcord(VecR a, VecR b, VecR c, VecR d, VecR sd, VecR sa, VecR sb, VecR sc, int32_t count);

// d2sngl: y(i) = x(i) rounded to single precision, i = 1..n.
void d2sngl(VecR x, VecF y, int32_t n);

// dummy: returns at once (a routine to call where a call is wanted and nothing is to be done).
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

}  // namespace vyx
