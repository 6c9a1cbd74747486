// rotations.cpp: shtrns, shrotq: Cayley rotation of a rotation vector and its half rotation.
#include <algorithm>
#include <cmath>

#include "elements/shell_layered/layered_shell.hpp"

namespace vyx {

// Builds per slot the Cayley rotation of w = (wx, wy, wz), stored column-major with r(3(j-1)+i) =
// R(i, j), and with tan(phi/2) = |w|/2. Example: w = (0,0,2) gives f = 0.25, R11 = R22 = 0, R33 =
// 1, R21 = 1 and R12 = -1, a 90-degree turn about z.
void shtrns(const Slot16& wx, const Slot16& wy, const Slot16& wz, int32_t first, int32_t last,
            SlotSet<9>& r)
{
    if (last < first) return;
    // These static arrays persist between calls. Each call rewrites slots first..last before
    // reading them.
    static Slot16 a11, a22, a33, a12, a13, a23, t1, t2, t3, f;   // squares, products, 2 a
    for (int32_t s = first; s <= last; ++s) {
        a11(s) = wx(s) * wx(s);
        a22(s) = wy(s) * wy(s);
        a33(s) = wz(s) * wz(s);
        a12(s) = wx(s) * wy(s);
        a13(s) = wx(s) * wz(s);
        a23(s) = wy(s) * wz(s);
        t1(s) = 2.0 * wx(s);
        t2(s) = 2.0 * wy(s);
        t3(s) = 2.0 * wz(s);
    }
    for (int32_t s = first; s <= last; ++s) {
        // The denominator is at least 4.
        f(s) = 2.0 / (4.0 + a11(s) + a22(s) + a33(s));
        r(1)(s) = 1.0 - f(s) * (a22(s) + a33(s));
        r(5)(s) = 1.0 - f(s) * (a33(s) + a11(s));
        r(9)(s) = 1.0 - f(s) * (a11(s) + a22(s));
    }
    for (int32_t s = first; s <= last; ++s) {
        r(2)(s) = f(s) * (a12(s) + t3(s));   // R21
        r(4)(s) = f(s) * (a12(s) - t3(s));   // R12
        r(3)(s) = f(s) * (a13(s) - t2(s));   // R31
        r(7)(s) = f(s) * (a13(s) + t2(s));   // R13
        r(6)(s) = f(s) * (a23(s) + t1(s));   // R32
        r(8)(s) = f(s) * (a23(s) - t1(s));   // R23
    }
}

// Derives from rotation R the half-angle rotation Q about the same axis, column-major like shtrns.
// Example: a 90-degree turn about z (trace 1) gives c = √2 and f = 0.5, so Q11 = Q22 ≈ 0.707, Q33
// = 1 and Q21 ≈ 0.707: a 45-degree turn.
void shrotq(int32_t first, int32_t last, SlotSet<9>& rstep, SlotSet<9>& rhalf)
{
    if (last < first) return;
    // R(i, j) = rstep(3(j-1)+i); Q likewise.
    auto R = [&](int32_t i, int32_t j) -> Slot16& { return rstep(3 * (j - 1) + i); };
    auto Q = [&](int32_t i, int32_t j) -> Slot16& { return rhalf(3 * (j - 1) + i); };
    const double tiny = 1.000000013351432e-10;   // single-precision 1e-10, widened
    for (int32_t s = first; s <= last; ++s) {
        const double tr = R(1, 1)(s) + R(2, 2)(s) + R(3, 3)(s);
        const double c = std::sqrt(std::max(tr, -1.0) + 1.0);   // 2 cos(phi/2)
        const double tm = 3.0 - tr;
        const double a = tiny - tm < 0.0 ? 0.0 : 1.0;           // near-identity flag
        const double d = (1.0 - a) * tm + a;
        const double f = 1.0 / d - a;
        const double sf = (2.0 - c) * 0.5 * f;
        const double u = (2.0 - c) * f;
        const double p = (1.0 - tr + c) * f + a;
        for (int32_t i = 1; i <= 3; ++i) Q(i, i)(s) = p + R(i, i)(s) * u;
        const double q = 0.5 / c;
        // Each pair sets both Q(i, j) and Q(j, i), so the three pairs cover all six off-diagonal
        // entries.
        const int32_t pr[3][2] = {{1, 2}, {1, 3}, {3, 2}};
        for (const auto& ij : pr) {
            const int32_t i = ij[0], j = ij[1];
            const double sym = (R(i, j)(s) + R(j, i)(s)) * sf;
            const double skw = (R(i, j)(s) - R(j, i)(s)) * q;
            Q(i, j)(s) = sym + skw;
            Q(j, i)(s) = sym - skw;
        }
    }
}

}  // namespace vyx
