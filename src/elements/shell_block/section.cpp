// section.cpp: shkpt and shlvec1, the through-thickness sums of one point of the block shell.
#include "elements/shell_block/block_shell.hpp"

namespace vyx {

void shkpt(ShWork& w, int32_t first, int32_t last)
{
    MatR dma(w.dma.data(), 9, nbdim, "dma"), dmb(w.dmb.data(), 9, nbdim, "dmb");
    MatR dmd(w.dmd.data(), 9, nbdim, "dmd"), d3(w.pt.d3.data(), 9, nbdim, "d3");
    for (int32_t s = first; s <= last; ++s) {
        // 1. Weights W, W z, W z^2.
        w.wt0(s) = w.wpt(s);
        w.wt1(s) = w.wpt(s) * w.zpt(s);
        w.wt2(s) = w.zpt(s) * (w.wpt(s) * w.zpt(s));
        // 2. Membrane, coupling and bending sums; 3. shear.
        for (int32_t j = 1; j <= 9; ++j) {
            dma(j, s) = w.wt0(s) * d3(j, s) + dma(j, s);
            dmb(j, s) = w.wt1(s) * d3(j, s) + dmb(j, s);
            dmd(j, s) = d3(j, s) * w.wt2(s) + dmd(j, s);
        }
        w.dms(s) = w.pt.kg(s) * w.wpt(s) + w.dms(s);
    }
}

void shlvec1(ShWork& w, int32_t first, int32_t last)
{
    const ShPoint& p = w.pt;
    for (int32_t s = first; s <= last; ++s) {
        const double wp = w.wpt(s);
        w.wt0(s) = wp * w.zpt(s);
        w.smx(s) = p.sx(s) * w.wt0(s) + w.smx(s);
        w.smy(s) = p.sy(s) * w.wt0(s) + w.smy(s);
        w.smxy(s) = w.wt0(s) * p.txy(s) + w.smxy(s);
        w.snx(s) = p.sx(s) * wp + w.snx(s);
        w.sny(s) = p.sy(s) * wp + w.sny(s);
        w.snxy(s) = wp * p.txy(s) + w.snxy(s);
        w.sqx(s) = w.sqx(s) + p.txz(s) * wp;
        w.sqy(s) = w.sqy(s) + wp * p.tyz(s);
    }
}

}  // namespace vyx
