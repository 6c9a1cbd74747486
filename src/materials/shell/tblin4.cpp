// tblin4.cpp: tblin4, value and slope of a piecewise-linear curve of up to four points.
#include "materials/shell/shell_materials.hpp"

namespace vyx {

void tblin4(VecR x, VecR y, double xv, double& value, double& slope)
{
    // 1. Point count: the third abscissa is tested first.
    int32_t n = 4;
    if (x(3) == 0.0)
        n = 2;
    else if (x(4) == 0.0)
        n = 3;
    // 2. The segment j - 1 .. j holding xv; the first and last segments extend outwards.
    int32_t j = n;
    if (xv <= x(2)) {
        j = 2;
    } else {
        for (int32_t k = 3; k <= n; ++k)
            if (xv <= x(k)) {
                j = k;
                break;
            }
    }
    slope = (y(j) - y(j - 1)) / (x(j) - x(j - 1));
    if (xv > x(n))
        value = y(n) + slope * (xv - x(n));
    else
        value = y(j - 1) + slope * (xv - x(j - 1));
}

}  // namespace vyx
