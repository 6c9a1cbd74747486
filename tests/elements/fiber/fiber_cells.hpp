// fiber_cells.hpp: a fiber beam of one section (Fiber) and rectangles of midpoint cells
// (rectangle), for the tests of fibbm and of the beams that are checked against it.
#pragma once

#include <cstdint>
#include <vector>

#include "common/arrays.hpp"
#include "elements/fiber/fiber_beam.hpp"

namespace vyx::test {

// One section of one part of n cells (y, z, area) of material 1 (E, G; mtype -1), with
// depths hy, hz; its element runs along local x from 0 to len.
struct Fiber {
    static constexpr double e = 200000.0, g = 80000.0;
    std::vector<double> cell, rmat = std::vector<double>(23, 0.0), pr = std::vector<double>(24, 0.0);
    std::vector<int32_t> isec, pi = std::vector<int32_t>(8, 0), mtype = {-1};
    std::vector<double> cls3a, cls3b, cls4;
    std::vector<int32_t> iclst;
    double kb[144] = {}, kgb[144] = {}, xe[6] = {}, ed[12] = {}, vy[6] = {0, 1, 0, 0, 1, 0},
           vz[6] = {0, 0, 1, 0, 0, 1};
    int32_t status = 99;

    Fiber(double hy, double hz, const std::vector<double>& yza)
    {
        const int32_t n = static_cast<int32_t>(yza.size() / 3);
        for (int32_t c = 0; c < n; ++c)
            cell.insert(cell.end(), {yza[3 * c], yza[3 * c + 1], yza[3 * c + 2], 0, 0, 0});
        isec = {n, 1, 0, 1};
        pi[0] = 1;   // one block, no deck, parts from 1, cells from 1
        rmat[0] = e;
        rmat[1] = g;
        pr[7] = pr[8] = pr[9] = 1.0;   // shear factors
        pr[10] = hy;
        pr[11] = hz;
        cls3a.assign(3 * n, 0.0);
        cls3b.assign(3 * n, 0.0);
        cls4.assign(4 * n, 0.0);
        iclst.assign(n, 0);
    }
    MatR k() { return MatR(kb, 12, 12, "k"); }
    void run(double len, int32_t kanal = 0)
    {
        xe[3] = len;
        const int32_t n = isec[0];
        fibbm(k(), MatR(kgb, 12, 12, "kg"), 0, VecR(ed, 12, "eldisp"), VecR(xe, 6, "xe"),
              VecI(pi.data(), 8), VecR(rmat.data(), 23), VecI(mtype.data(), 1), VecR(pr.data(), 24),
              VecI(isec.data(), 4), VecR(cell.data(), 6 * n), 8, 23, 1, 24, 1, n, n,
              VecR(vy, 6, "vy"), VecR(vz, 6, "vz"), VecR(cls3a.data(), 3 * n), VecR(cls3b.data(), 3 * n),
              VecI(iclst.data(), n), VecR(cls4.data(), 4 * n), 1, kanal, 77, status);
    }
};

// Cells of a b x h rectangle, ny x nz midpoint cells, centred at (y0, z0).
inline std::vector<double> rectangle(double b, double h, int32_t ny, int32_t nz, double y0, double z0)
{
    std::vector<double> c;
    for (int32_t i = 0; i < ny; ++i)
        for (int32_t j = 0; j < nz; ++j)
            c.insert(c.end(), {y0 - b / 2 + (i + 0.5) * b / ny, z0 - h / 2 + (j + 0.5) * h / nz,
                               b * h / (ny * nz)});
    return c;
}

}  // namespace vyx::test
