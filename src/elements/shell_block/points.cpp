// points.cpp: shblk1, shupd1, drill3 and shblkf: through-thickness point, point strain
// increments, drilling stiffness and corner acceleration forces of the block shell.
#include <algorithm>

#include "elements/shell_block/block_shell.hpp"
#include "solver/equations/equations.hpp"

namespace vyx {

void shblk1(ShWork& w, int32_t first, int32_t last, MatR shs4, double zeta, double wz)
{
    for (int32_t s = first; s <= last; ++s) {
        w.tpt(s) = shs4(1, s);
        w.wpt(s) = w.tpt(s) * (0.5 * wz) * w.area(s);
        w.zpt(s) = w.tpt(s) * (-0.5 * ((1.0 - zeta) * 0.5) + (1.0 + zeta) * 0.25);
    }
}

void shupd1(ShWork& w, int32_t first, int32_t last)
{
    ShPoint& p = w.pt;
    for (int32_t s = first; s <= last; ++s) {
        const double z = w.zpt(s);
        p.dex(s) = w.exm(s) + z * w.dtydx(s);
        p.dey(s) = w.eym(s) - z * w.dtxdy(s);
        p.dez(s) = 0.0;
        p.dgxy(s) = w.gxym(s) + z * w.kxy(s);
        p.dgxz(s) = w.gxz(s);
        p.dgyz(s) = w.gyz(s);
    }
}

void drill3(int32_t first, int32_t last, VecR ak_, int32_t nak, VecR tc13, VecR tc23,
            VecR tc33)
{
    MatR ak(ak_.data(), nak, nbdim, "ak");   // ak(k, s): packed term k of slot s
    constexpr double fac = 0.0010000000474974513;   // single-precision 0.001
    for (int32_t s = first; s <= last; ++s) {
        const double nb[3] = {tc13(s), tc23(s), tc33(s)};
        const Vec<const double> n(nb, 3, "n");
        // 1. Factors of the three corners; 2. kept in shblkb.
        double db[3];
        VecR d(db, 3, "d");   // factor of each corner
        for (int32_t j = 1; j <= 3; ++j) {
            const int32_t r = 6 * j - 2;   // row of the corner's rx
            d(j) = fac * std::max(ak(packed_pos(18, r, r), s),
                                  std::max(ak(packed_pos(18, r + 1, r + 1), s),
                                           ak(packed_pos(18, r + 2, r + 2), s)));
            shblkb.arr(j)(s) = d(j);
        }
        // 3. d n nT on each corner's rotational block (upper triangle).
        for (int32_t j = 1; j <= 3; ++j) {
            const int32_t r = 6 * j - 2;
            for (int32_t a = 1; a <= 3; ++a)
                for (int32_t b = a; b <= 3; ++b)
                    ak(packed_pos(18, r + a - 1, r + b - 1), s) += d(j) * n(a) * n(b);
        }
    }
}

void shblkf(int32_t first, int32_t last, VecR fval, MatR fmass, MatR x, MatR y, MatR z,
            MatR fx, MatR fy, MatR fz, VecI isw, VecR fac)
{
    // 1. Nothing without a switch.
    int32_t sum = 0;
    for (int32_t i = 1; i <= 6; ++i) sum += isw(i);
    if (sum == 0) return;
    // 2., 3. The switches in the order 2, 3, 1, 4, 5, 6.
    const int32_t order[6] = {2, 3, 1, 4, 5, 6};
    for (int32_t i : order) {
        if (isw(i) == 0) continue;
        const double a = fval(isw(i)) * fac(i);
        const double a2 = a * a;
        for (int32_t j = 1; j <= 4; ++j)
            for (int32_t s = first; s <= last; ++s) {
                const double m = fmass(j, s);
                switch (i) {
                case 1: fx(s, j) += m * a; break;
                case 2: fy(s, j) += m * a; break;
                case 3: fz(s, j) += m * a; break;
                case 4:
                    fy(s, j) -= y(s, j) * a2 * m;
                    fz(s, j) -= z(s, j) * a2 * m;
                    break;
                case 5:
                    fx(s, j) -= x(s, j) * a2 * m;
                    fz(s, j) -= z(s, j) * a2 * m;
                    break;
                default:
                    fx(s, j) -= x(s, j) * a2 * m;
                    fy(s, j) -= y(s, j) * a2 * m;
                    break;
                }
            }
    }
}

}  // namespace vyx
