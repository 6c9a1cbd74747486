// strain_tables.cpp: bmat1, bmat2, grav2: strain-displacement terms of a line element and
// the share of a distributed load through them.
#include "numerics/strain_tables.hpp"

namespace vyx {

void bmat1(double xl, double x, double y, double z, MatR b)
{
    for (int32_t c = 1; c <= 12; ++c)
        for (int32_t r = 1; r <= 3; ++r) b(r, c) = 0.0;
    const double n[2] = {0.5 * (1.0 - x), 0.5 * (1.0 + x)};   // end weights
    for (int32_t e = 0; e <= 1; ++e) {
        const int32_t o = 6 * e;                 // dof offset of the end
        const double sg = e == 0 ? -1.0 : 1.0;   // d/ds of the end's value: -1/xl, 1/xl
        const double dl = sg / xl;
        // Axial: u, ry (z offset), rz (y offset).
        b(1, o + 1) = dl;
        b(1, o + 5) = z * dl;
        b(1, o + 6) = -y * dl;
        // Shear y: v, rx (z offset), rz (interpolated).
        b(2, o + 2) = dl;
        b(2, o + 4) = -z * dl;
        b(2, o + 6) = -n[e];
        // Shear z: w, rx (y offset), ry (interpolated).
        b(3, o + 3) = dl;
        b(3, o + 4) = y * dl;
        b(3, o + 5) = n[e];
    }
}

void bmat2(double xl, double x, double y, double z, MatR bt)
{
    static double w[36];
    MatR b(w, 3, 12, "b");
    bmat1(xl, x, y, z, b);
    for (int32_t c = 1; c <= 12; ++c)
        for (int32_t r = 1; r <= 3; ++r) bt(c, r) = b(r, c);
}

void grav2(VecR fe, MatR bt, VecR e, double w)
{
    for (int32_t i = 1; i <= 12; ++i)
        fe(i) = fe(i) + (bt(i, 1) * e(1) + bt(i, 2) * e(2) + bt(i, 3) * e(3)) * w;
}

}  // namespace vyx
