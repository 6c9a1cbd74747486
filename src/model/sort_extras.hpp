// sort_extras.hpp: key sorts of the ordering module kept beside isortk (not used by a run).
//   sort_extras.cpp  shell_sort_perm, select_sort_r3
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// shell_sort_perm: sort key(1..n) ascending by Shell's method with the gaps n/2, n/4, ..., 1;
// at each gap a term is exchanged with the one gap places before it while that one is
// greater or equal (equal keys are exchanged as well), so the sort is not stable.
//   key   in/out  n integer keys.
//   perm  out     n: set to 1..n, then carried along with the keys (perm(i) = the original
//                 position of the key now at i).
//   n     in      count; n < 2 only sets perm.
//   ierr  out     0 (cleared; no failure is possible).
void shell_sort_perm(VecI key, VecI perm, int32_t n, int32_t& ierr);

// select_sort_r3: sort key(1..n) ascending by selection; each entry carries the three reals
// r(1..3, i). For position i the smallest key of i..n is chosen; among equal smallest keys
// the last one found is taken; it is exchanged with position i (keys and reals).
//   key  in/out  n integers.    r  in/out  3 x n reals.    n  in  count (n < 2: nothing).
void select_sort_r3(VecI key, MatR r, int32_t n);

}  // namespace vyx
