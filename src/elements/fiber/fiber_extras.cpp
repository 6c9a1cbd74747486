// fiber_extras.cpp: bmbxi, kvx12: routines of the fiber-beam family that no phase calls.
#include "elements/fiber/fiber_beam.hpp"

namespace vyx {

void bmbxi(double len, double xi, double y, double z, VecR d, MatR m, MatR res)
{
    // Strains from the end differences; rotations interpolated at xi.
    const double du = d(7) - d(1), dv = d(8) - d(2), dw = d(9) - d(3);
    const double dtx = d(10) - d(4), dty = d(11) - d(5), dtz = d(12) - d(6);
    // The three strains use only end differences divided by len, so they are constant along the
    // element; only the rotations depend on xi.
    const double ex = (du - y * dtz + z * dty) / len;
    const double gxy = (dv - z * dtx) / len;
    const double gxz = (dw + y * dtx) / len;
    // Linear interpolation of rotation component i: xi = -1 gives d(3+i) (end 1), xi = 1 gives
    // d(9+i) (end 2), xi = 0 their mean.
    auto rot = [&](int32_t i) { return ((1.0 - xi) * d(3 + i) + (1.0 + xi) * d(9 + i)) / 2.0; };
    // Zero-initialised: only 11 of the 21 entries of A are set below, and the other 10 must stay
    // 0.
    double ab[21] {};
    MatR a(ab, 3, 7, "a");
    a(1, 1) = ex;
    a(2, 1) = -rot(3);
    a(3, 1) = rot(2);
    a(1, 2) = gxy;
    a(3, 2) = -rot(1);
    a(1, 3) = gxz;
    a(2, 3) = rot(1);
    a(2, 4) = ex;
    a(2, 5) = gxz;
    a(3, 6) = ex;
    a(3, 7) = gxy;
    // Every entry of res is assigned, so the caller need not clear it.
    for (int32_t j = 1; j <= 12; ++j)
        for (int32_t i = 1; i <= 3; ++i) {
            double s = 0.0;
            for (int32_t l = 1; l <= 7; ++l) s += a(i, l) * m(l, j);
            res(i, j) = s;
        }
}

void kvx12(MatR k, MatR t, VecR last)
{
    // T^(i, j) = t(j, i): rows 7..12, then columns 7..12 of k are turned.
    double wb[12];
    // Each column's new rows 7..12 depend on all six old ones, so they are gathered in wb before
    // being written back.
    for (int32_t c = 1; c <= 12; ++c) {
        for (int32_t i = 1; i <= 6; ++i) {
            double s = 0.0;
            for (int32_t j = 1; j <= 6; ++j) s += t(j, i) * k(6 + j, c);
            wb[i - 1] = s;
        }
        for (int32_t i = 1; i <= 6; ++i) k(6 + i, c) = wb[i - 1];
    }
    // Second pass turns columns 7..12 of every row; the 6 x 6 block of rows and columns 1..6 is
    // never changed.
    for (int32_t r = 1; r <= 12; ++r) {
        for (int32_t i = 1; i <= 6; ++i) {
            double s = 0.0;
            for (int32_t j = 1; j <= 6; ++j) s += k(r, 6 + j) * t(j, i);
            wb[i - 1] = s;
        }
        for (int32_t i = 1; i <= 6; ++i) k(r, 6 + i) = wb[i - 1];
    }
    for (int32_t r = 1; r <= 12; ++r) last(r) = k(r, 12);
}

}  // namespace vyx
