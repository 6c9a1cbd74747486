// shaxes.cpp: shaxes, the mid-step and end-of-step frames of the block shell.
#include <cmath>

#include "elements/shell_block/block_shell.hpp"

namespace vyx {

namespace {

// One frame (t11..t33) with its edge vectors from the corners (x1..z3), guard eps.
void frame(int32_t first, int32_t last, double eps, Slot16& x1, Slot16& y1, Slot16& z1,
           Slot16& x2, Slot16& y2, Slot16& z2, Slot16& x3, Slot16& y3, Slot16& z3,
           Slot16& x21, Slot16& y21, Slot16& z21, Slot16& x31, Slot16& y31, Slot16& z31,
           Slot16& x32, Slot16& y32, Slot16& z32, Slot16& t11, Slot16& t12, Slot16& t13,
           Slot16& t21, Slot16& t22, Slot16& t23, Slot16& t31, Slot16& t32, Slot16& t33)
{
    for (int32_t s = first; s <= last; ++s) {
        // 1. Edge vectors d12, d13, d23.
        x21(s) = x2(s) - x1(s);  y21(s) = y2(s) - y1(s);  z21(s) = z2(s) - z1(s);
        x31(s) = x3(s) - x1(s);  y31(s) = y3(s) - y1(s);  z31(s) = z3(s) - z1(s);
        x32(s) = x3(s) - x2(s);  y32(s) = y3(s) - y2(s);  z32(s) = z3(s) - z2(s);
        // 2. e1 along the first edge.
        const double r = 1.0 / std::sqrt(x21(s) * x21(s) + y21(s) * y21(s) + z21(s) * z21(s));
        t11(s) = r * x21(s);
        t21(s) = r * y21(s);
        t31(s) = r * z21(s);
        // 3. Normal n = d13 x d23; 4. e3 = n / (|n| + eps).
        const double nx = y31(s) * z32(s) - z31(s) * y32(s);
        const double ny = z31(s) * x32(s) - x31(s) * z32(s);
        const double nz = x31(s) * y32(s) - y31(s) * x32(s);
        const double sc = 1.0 / (std::sqrt(nx * nx + ny * ny + nz * nz) + eps);
        t13(s) = sc * nx;
        t23(s) = sc * ny;
        t33(s) = sc * nz;
        // 5. e2 = e3 x e1.
        t12(s) = t23(s) * t31(s) - t33(s) * t21(s);
        t22(s) = t33(s) * t11(s) - t13(s) * t31(s);
        t32(s) = t13(s) * t21(s) - t23(s) * t11(s);
    }
}

}  // namespace

void shaxes(ShWork& w, int32_t first, int32_t last)
{
    frame(first, last, 1.0e-10, w.xm1, w.ym1, w.zm1, w.xm2, w.ym2, w.zm2, w.xm3, w.ym3, w.zm3,
          w.xm21, w.ym21, w.zm21, w.xm31, w.ym31, w.zm31, w.xm32, w.ym32, w.zm32, w.tm11,
          w.tm12, w.tm13, w.tm21, w.tm22, w.tm23, w.tm31, w.tm32, w.tm33);
    frame(first, last, 1.0e-20, w.xc1, w.yc1, w.zc1, w.xc2, w.yc2, w.zc2, w.xc3, w.yc3, w.zc3,
          w.xc21, w.yc21, w.zc21, w.xc31, w.yc31, w.zc31, w.xc32, w.yc32, w.zc32, w.tc11,
          w.tc12, w.tc13, w.tc21, w.tc22, w.tc23, w.tc31, w.tc32, w.tc33);
}

}  // namespace vyx
