// block_elastic.cpp: shelas, the linear elastic point update of the block shell.
#include "materials/shell/shell_materials.hpp"

namespace vyx {

void shelas(int32_t first, int32_t last, VecR rmatm, VecR rprop, ShPoint& p)
{
    const double e = rmatm(1), g = rmatm(2);
    const double nu = e / (2.0 * g) - 1.0;
    const double alam = e * nu / ((1.0 + nu) * (1.0 - 2.0 * nu));
    const double q11 = e / (1.0 - nu * nu);
    const double q12 = nu * q11;
    const double akg = rprop(1) * g;
    MatR d3(p.d3.data(), 9, nbdim, "d3");   // d3(k, s): term k (by columns) of slot s
    for (int32_t s = first; s <= last; ++s) {
        // 1. Thickness strain of zero normal stress.
        p.dez(s) = ((p.dex(s) + p.dey(s)) * alam) / (-(2.0 * g + alam));
        // 2. Plane-stress matrix, by columns; 3. transverse shear stiffness.
        d3(1, s) = q11;  d3(2, s) = q12;  d3(3, s) = 0.0;
        d3(4, s) = q12;  d3(5, s) = q11;  d3(6, s) = 0.0;
        d3(7, s) = 0.0;  d3(8, s) = 0.0;  d3(9, s) = g;
        p.kg(s) = akg;
        // 4. Stresses.
        p.sx(s) = (q11 * p.dex(s) + p.sx(s)) + q12 * p.dey(s);
        p.sy(s) = (q12 * p.dex(s) + p.sy(s)) + q11 * p.dey(s);
        p.sz(s) = 0.0;
        p.txy(s) = g * p.dgxy(s) + p.txy(s);
        p.txz(s) = akg * p.dgxz(s) + p.txz(s);
        p.tyz(s) = akg * p.dgyz(s) + p.tyz(s);
    }
}

}  // namespace vyx
