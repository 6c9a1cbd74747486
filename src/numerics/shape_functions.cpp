// shape_functions.cpp: shpq3: shape functions of the 3-node line.
#include "numerics/shape_functions.hpp"

namespace vyx {

void shpq3(VecR n, VecR dn, double x)
{
    n(1) = x * (x - 1.0) / 2.0;
    n(2) = x * (x + 1.0) / 2.0;
    n(3) = 1.0 - x * x;
    dn(1) = x - 0.5;
    dn(2) = x + 0.5;
    dn(3) = -2.0 * x;
}

}  // namespace vyx
