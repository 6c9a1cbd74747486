// shape_functions.hpp: shape functions of the 3-node line.
//   shape_functions.cpp  shpq3
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// shpq3: shape functions of the 3-node line at the natural coordinate x:
//   n  out  (x(x-1)/2, x(x+1)/2, 1-x^2): node 1 at x = -1, node 2 at +1, node 3 at 0.
//   dn out  their derivatives (x-1/2, x+1/2, -2x).
void shpq3(VecR n, VecR dn, double x);

}  // namespace vyx
