// shifor.cpp: shifor and shmatd, the element routine and the formulation driver of the
// block shell.
#include <string>

#include "common/commons.hpp"
#include "common/stop.hpp"
#include "elements/shell_block/block_shell.hpp"
#include "io/record_io.hpp"

namespace vyx {

namespace {

ShWork work;   // static work arrays of the formulation
const bool work_reset = register_reset([] { zero_fill(work); });

}  // namespace

void shifor(int32_t ioff, int32_t first, int32_t last, VecR ak, int32_t iphase, int32_t iref,
            int32_t iupd, MatR xyz, MatR ndv1, MatR ndv3, MatR shs12, MatR shs4, MatR shhis1,
            MatR shhis2, MatR shhis3, VecR rmatm, int32_t mtyp, VecR rprop, VecI iprop,
            MatR zgp, MatR wgp, VecI ngp, int32_t ielas, ShForces& fe)
{
    if (last < first) return;
    ShWork& w = work;
    // 1. Corner data: increments, end-of-step and mid-step coordinates.
    Slot16* xcb[3][3] = {{&w.xc1, &w.yc1, &w.zc1}, {&w.xc2, &w.yc2, &w.zc2}, {&w.xc3, &w.yc3, &w.zc3}};
    Slot16* xmb[3][3] = {{&w.xm1, &w.ym1, &w.zm1}, {&w.xm2, &w.ym2, &w.zm2}, {&w.xm3, &w.ym3, &w.zm3}};
    Slot16* dub[3][3] = {{&w.du1, &w.dv1, &w.dw1}, {&w.du2, &w.dv2, &w.dw2}, {&w.du3, &w.dv3, &w.dw3}};
    Slot16* dtb[3][3] = {{&w.dtx1, &w.dty1, &w.dtz1}, {&w.dtx2, &w.dty2, &w.dtz2},
                         {&w.dtx3, &w.dty3, &w.dtz3}};
    // xc(i, j): component i of corner j (likewise xm, du, dt).
    Mat<Slot16*> xc(&xcb[0][0], 3, 3, "xc"), xm(&xmb[0][0], 3, 3, "xm");
    Mat<Slot16*> du(&dub[0][0], 3, 3, "du"), dt(&dtb[0][0], 3, 3, "dt");
    for (int32_t s = first; s <= last; ++s) {
        const int32_t nodesb[3] = {shbnd.nb1(s), shbnd.nb2(s), shbnd.nb3(s)};
        const Vec<const int32_t> nodes(nodesb, 3, "nodes");
        for (int32_t j = 1; j <= 3; ++j) {
            const int32_t n = nodes(j);
            for (int32_t i = 1; i <= 3; ++i) {
                (*du(i, j))(s) = ndv3(i, n);
                (*dt(i, j))(s) = ndv3(i + 3, n);
                (*xc(i, j))(s) = xyz(i, n) + (ndv1(i, n) + ndv3(i, n));
                (*xm(i, j))(s) = (*xc(i, j))(s) - 0.5 * ndv3(i, n);
            }
        }
    }
    // 2. The formulation, with the state tables from element ioff + 1 on.
    const int32_t nipmx = shhis1.ld();
    MatR h1(&shhis1(1, ioff + 1), nipmx, last, "shhis1");
    MatR h2(&shhis2(1, ioff + 1), nipmx, last, "shhis2");
    MatR h3(&shhis3(1, ioff + 1), nipmx, last, "shhis3");
    MatR t4(&shs4(1, ioff + 1), 4, last, "shs4");
    shmatd(w, ielas, rprop, zgp, wgp, ngp, rmatm, mtyp, iprop, h1, h2, h3, t4, iphase, iupd,
           ak, fe, first, last, 300);
    // 3. End-of-step normal into shs12 (force pass with write-back).
    if (iupd > 0 && iphase > 2)
        for (int32_t s = first; s <= last; ++s)
            for (int32_t c = 0; c <= 3; ++c) {
                shs12(3 * c + 1, ioff + s) = w.tc13(s);
                shs12(3 * c + 2, ioff + s) = w.tc23(s);
                shs12(3 * c + 3, ioff + s) = w.tc33(s);
            }
    // 4. Debug lines.
    if (runctl.idebug(1) > 0) {
        const int32_t lout = runctl.lout;
        write_list(lout, "element internal force**");
        write_fmt(lout, "(a,2i4)", "iphase,iref=", iphase, iref);
        const char* fmts[3] = {"('id rx1,rx2,rx3=',1(t15,i3,1p,3e12.4))",
                               "('id rz1,rz2,rz3=',1(t15,i3,1p,3e12.4))",
                               "('id ry5,ry6,ry7=',1(t15,i3,1p,3e12.4))"};
        const int32_t comp[3][3] = {{1, 4, 7}, {3, 6, 9}, {14, 17, 20}};
        for (int32_t r = 0; r < 3; ++r) {
            FmtList vals;
            for (int32_t s = first; s <= last; ++s)
                vals.add(s).add(fe(comp[r][0], s)).add(fe(comp[r][1], s)).add(fe(comp[r][2], s));
            write_fmt_list(lout, fmts[r], vals);
        }
    }
}

void shmatd(ShWork& w, int32_t ielas, VecR rprop, MatR zgp, MatR wgp, VecI ngp, VecR rmatm,
            int32_t mtyp, VecI iprop, MatR shhis1, MatR shhis2, MatR shhis3, MatR shs4,
            int32_t iphase, int32_t iupd, VecR ak, ShForces& fe, int32_t first, int32_t last,
            int32_t nak)
{
    ShPoint& p = w.pt;
    MatR dma(w.dma.data(), 9, nbdim, "dma"), dmb(w.dmb.data(), 9, nbdim, "dmb");
    MatR dmd(w.dmd.data(), 9, nbdim, "dmd"), d3(p.d3.data(), 9, nbdim, "d3");
    MatR sk(w.sk18.data(), 324, nbdim, "sk18");
    // 1. Clear the resultants and the section sums.
    for (int32_t s = first; s <= last; ++s) {
        w.smx(s) = w.smy(s) = w.smxy(s) = w.snx(s) = w.sny(s) = w.snxy(s) = 0.0;
        w.sqx(s) = w.sqy(s) = w.dms(s) = 0.0;
        for (int32_t j = 1; j <= 9; ++j) dma(j, s) = dmb(j, s) = dmd(j, s) = 0.0;
    }
    // 2. Frames and kinematics.
    shaxes(w, first, last);
    shblk2(w, first, last);
    shkin2(w, first, last);
    // 3. Through-thickness integration. The card readers admit rules 1 to 11 only and the
    //    counting pass sizes the history records for them.
    const int32_t r = iprop(2);
    if (r < 1 || r > 11 || 24 * ngp(r) > shhis1.ld())
        stop_run(" ** block shell: integration rule " + std::to_string(r) +
                 " outside the rules or the history record **");
    const int32_t npt = ngp(r);
    for (int32_t k = 1; k <= npt; ++k) {
        shblk1(w, first, last, shs4, zgp(k, r), wgp(k, r));
        shupd1(w, first, last);
        // Point state of group 1 of point k.
        const int32_t k0 = 24 * (k - 1);
        for (int32_t s = first; s <= last; ++s) {
            p.sx(s) = shhis1(k0 + 1, s);  p.sy(s) = shhis1(k0 + 2, s);
            p.sz(s) = shhis1(k0 + 3, s);  p.txy(s) = shhis1(k0 + 4, s);
            p.txz(s) = shhis1(k0 + 5, s); p.tyz(s) = shhis1(k0 + 6, s);
            p.ax(s) = shhis2(k0 + 1, s);  p.ay(s) = shhis2(k0 + 2, s);
            p.epbar(s) = shhis2(k0 + 3, s); p.axy(s) = shhis2(k0 + 4, s);
            p.axz(s) = shhis2(k0 + 5, s); p.ayz(s) = shhis2(k0 + 6, s);
        }
        // Material update by the code.
        if (mtyp == -1) {
            shelas(first, last, rmatm, rprop, p);
        } else if (mtyp == 11) {
            shpl11(first, last, rmatm, rprop, p, iphase);
        } else {
            write_fmt(screen_unit, "(/,/,tr5,'Material type',i5,' is not currently implemented',"
                      "/,tr5,'  for this shell element formulation',/,/)", mtyp);
            // No tangent of an earlier run may stand in for the missing one.
            for (int32_t s = first; s <= last; ++s) {
                for (int32_t j = 1; j <= 9; ++j) d3(j, s) = 0.0;
                p.kg(s) = 0.0;
            }
        }
        // Tangent and section sums (stiffness and damping phases).
        if (iphase < 3) {
            if (mtyp == 11) s11tng(first, last, rmatm, rprop, p, ielas);
            shkpt(w, first, last);
        }
        // Write-back of the point state (force pass with write-back).
        if (iupd > 0 && iphase > 2)
            for (int32_t s = first; s <= last; ++s)
                for (int32_t g = 0; g <= 3; ++g) {
                    const int32_t o = k0 + 6 * g;
                    shhis2(o + 1, s) = p.ax(s);  shhis2(o + 2, s) = p.ay(s);
                    shhis2(o + 3, s) = p.epbar(s); shhis2(o + 4, s) = p.axy(s);
                    shhis2(o + 5, s) = p.axz(s); shhis2(o + 6, s) = p.ayz(s);
                    shhis1(o + 1, s) = p.sx(s);  shhis1(o + 2, s) = p.sy(s);
                    shhis1(o + 3, s) = p.sz(s);  shhis1(o + 4, s) = p.txy(s);
                    shhis1(o + 5, s) = p.txz(s); shhis1(o + 6, s) = p.tyz(s);
                    shhis3(o + 1, s) += p.dex(s);  shhis3(o + 2, s) += p.dey(s);
                    shhis3(o + 3, s) += p.dez(s);  shhis3(o + 4, s) += p.dgxy(s);
                    shhis3(o + 5, s) += p.dgxz(s); shhis3(o + 6, s) += p.dgyz(s);
                }
        shlvec1(w, first, last);
    }
    // 4. Internal forces (force pass).
    if (iphase > 2) {
        shfrc2(w, first, last);
        shfint(w, first, last, fe);
    }
    // 5. Element matrix, packed in global axes, with the drilling terms.
    if (iphase < 3) {
        for (int32_t s = first; s <= last; ++s)
            for (int32_t k = 1; k <= 324; ++k) sk(k, s) = 0.0;
        shlvec4(w, first, last);
        shlvec3(w, first, last, ak, nak);
        drill3(first, last, ak, nak, w.tc13.view("tc13"), w.tc23.view("tc23"), w.tc33.view("tc33"));
    }
}

}  // namespace vyx
