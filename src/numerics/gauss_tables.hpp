// gauss_tables.hpp: the Gauss-Legendre rules of gaucom and the shell integration tables.
//   gauss_tables.cpp  gauss, gausin
#pragma once

#include <cstdint>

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

}  // namespace vyx
