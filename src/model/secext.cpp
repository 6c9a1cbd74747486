// secext.cpp: secext: integrated section values, torsion and warping constants and the
// bounding box of one section property.
#include <algorithm>
#include <cmath>

#include "model/secdat.hpp"

namespace vyx {

namespace {
constexpr int32_t kblk_unit = 1000000;
}

void section_box(MatI is, MatR rs, int32_t nb, double& ymin, double& ymax, double& zmin,
                 double& zmax)
{
    ymin = zmin = 1e50;
    ymax = zmax = -1e50;
    auto take = [&](double y, double z) {
        ymin = std::min(ymin, y);
        ymax = std::max(ymax, y);
        zmin = std::min(zmin, z);
        zmax = std::max(zmax, z);
    };
    for (int32_t k = 1; k <= nb; ++k) {
        if (is(4, k) / kblk_unit == 0) {
            // Straight: the four corners P1 +- (t2/2) n, P2 +- (t2/2) n.
            const double y1 = rs(1, k), z1 = rs(2, k), y2 = rs(3, k), z2 = rs(4, k);
            const double h = rs(6, k) / 2;
            const double len = std::sqrt((y2 - y1) * (y2 - y1) + (z2 - z1) * (z2 - z1));
            const double ny = -(z2 - z1) / len, nz = (y2 - y1) / len;
            take(y1 + h * ny, z1 + h * nz);
            take(y1 - h * ny, z1 - h * nz);
            take(y2 + h * ny, z2 + h * nz);
            take(y2 - h * ny, z2 - h * nz);
        } else {
            // Circular: nt + 1 points of the outer edge.
            const double a1 = rs(2, k), r2 = rs(3, k), a2 = rs(4, k);
            const double yc = rs(5, k), zc = rs(6, k);
            const int32_t nt = is(2, k);
            for (int32_t i = 0; i <= nt; ++i) {
                const double phi = a1 + i * (a2 - a1) / nt;
                take(yc + r2 * std::cos(phi), zc + r2 * std::sin(phi));
            }
        }
    }
}

void secext(VecR rprp, int32_t nb, int32_t nd, int32_t nrpw, VecI isecb, VecR rsecb,
            VecR cel, int32_t mxcels, int32_t kind, VecR rmat, int32_t nmatw, int32_t nmtab)
{
    (void)nrpw;
    (void)mxcels;
    MatR c(cel.data(), 6, cel.size() / 6, "cell");
    MatI is(isecb.data(), 4, nb + nd, "isec");
    MatR rs(rsecb.data(), 6, nb + nd, "rsec");
    MatR rm(rmat.data(), nmatw, nmtab, "rmat");   // rm(1, m) = E, rm(2, m) = G
    VecR r = rprp;                                 // r(s): slot s of the property
    const bool thin = kind == 1 || kind == 2;
    const bool plain = kind == 0;

    // 1. Section values, relative to the first part's material.
    if (nb + nd > 0) {
        const int32_t m0 = is(4, 1) % kblk_unit;
        const double e0 = rm(1, m0), g0 = rm(2, m0);
        if (e0 > 0.0) {
            double ax = 0, gy = 0, gz = 0, iy = 0, iz = 0, iyz = 0, aj = 0, cw = 0;
            for (int32_t k = 1; k <= nb + nd; ++k) {
                const int32_t m = is(4, k) % kblk_unit;
                const double e = rm(1, m), g = rm(2, m);
                const int32_t ncell = is(1, k) * is(2, k);
                for (int32_t j = is(3, k) + 1; j <= is(3, k) + ncell; ++j) {
                    const double y = c(1, j), z = c(2, j), ea = e * c(3, j);
                    ax += ea;
                    gy += ea * z;
                    gz += ea * y;
                    iy += ea * z * z;
                    iz += ea * y * y;
                    iyz += ea * y * z;
                    if (k > nb) continue;   // torsion and warping over block cells only
                    const double ga = g * c(3, j);
                    if (plain) {
                        aj += ga * (y * y + z * z);
                    } else if (thin) {
                        const double sy = c(4, j) - z, sz = c(5, j) + y;
                        aj += ga * (sy * sy + sz * sz);
                        cw += e * c(6, j) * c(6, j) * c(3, j);
                    }
                }
            }
            r(1) = ax / e0;
            r(2) = gy / e0;
            r(3) = gz / e0;
            r(4) = iy / e0;
            r(5) = iz / e0;
            r(6) = iyz / e0;
            if (plain || thin) {
                r(7) = (g0 > 1e-6) ? aj / g0 : aj;
                r(15) = thin ? cw / e0 : 0.0;
            }
        } else {
            for (int32_t s = 1; s <= 7; ++s) r(s) = 0.0;
            r(15) = 0.0;
        }
    }

    // 2. Bounding box over the blocks.
    double ymin, ymax, zmin, zmax;
    section_box(is, rs, nb, ymin, ymax, zmin, zmax);
    const double wy = ymax - ymin, wz = zmax - zmin;
    r(11) = wy;
    r(12) = wz;
    // A box without width (a block of zero thickness) maps nothing: 0 instead of 1/0.
    r(13) = (wy != 0.0) ? -2 * ymin / wy - 1 : 0.0;
    r(14) = (wz != 0.0) ? -2 * zmin / wz - 1 : 0.0;
}

}  // namespace vyx
