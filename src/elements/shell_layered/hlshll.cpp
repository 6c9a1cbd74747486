// hlshll.cpp: hlshll, hl20_npt, hl20_point: layer-by-layer integration of the type-20 shell.
#include <cmath>

#include "common/commons.hpp"
#include "common/stop.hpp"
#include "common/table_layouts.hpp"
#include "elements/shell_layered/layered_shell.hpp"
#include "io/record_io.hpp"

namespace vyx {

int32_t hl20_npt(const Hl20Args& a)
{
    const int32_t np = a.iprop(ipr_npts);
    return a.iprop(ipr_rswitch) == 0 ? a.ngp(np) : np;
}

void hl20_point(const Hl20Args& a, int32_t k, double& zeta, double& wt, int32_t& mid)
{
    const int32_t sw = a.iprop(ipr_rswitch), np = a.iprop(ipr_npts);
    mid = 0;
    if (sw == 0) {
        // Rule np of the eleven tables.
        zeta = a.zgp(k, np);
        wt = a.wgp(k, np);
    } else if (sw > 0) {
        // np equally spaced points; the spacing in single precision.
        const double dz = np < 2 ? 2.0 : static_cast<double>(2.0f / static_cast<float>(np - 1));
        zeta = -1.0 + (k - 1) * dz;
        wt = (k == 1 || k == np) ? dz / 2.0 : dz;
    } else {
        // Point k of the user layer set |sw|: (zsi, weight, material).
        const int32_t set = -sw;
        const Mat<const double> lay(a.ipt, a.nlay1, 3 * a.nsets, "ipt");
        zeta = lay(k, 3 * (set - 1) + 1);
        wt = lay(k, 3 * (set - 1) + 2);
        mid = static_cast<int32_t>(std::lround(lay(k, 3 * (set - 1) + 3)));
    }
}

void hlshll(Hl20Args& a, Corner20& c)
{
    // Work storage of the run (written before it is read).
    static Lamina20 l;        // centre quantities; l.q and l.degl also serve the in-plane points
    static Geom20 g;          // end-of-step levers and sides of the thickness point
    static Bmat20 b;          // strain-displacement matrix of the point
    static double dmat[36 * nslot16];
    static SlotSet<9> rstep, rhalf, wk;
    static SlotSet<3> gl, gv;
    static SlotSet<6> sig, hb, hc, deps, st;
    static SlotSet<5> sg;
    static Slot16 plflg, rplas, relas, bkzz;   // rplas holds dlam for the codes 12 and 13
    static double delas[36];
    static Slot16 dvol;
    static double cmat[64];
    const int32_t first = a.first, last = a.last;
    const int32_t lout = runctl.lout;
    const double zref[4] = {a.rprop(13), a.rprop(14), a.rprop(15), a.rprop(16)};
    VecR cm(cmat, a.nmatw, "cmat");
    const int32_t compb[5] = {1, 2, 4, 5, 6};
    Vec<const int32_t> comp(compb, 5, "comp");   // stress components kept by the shell

    // 1. Through-thickness rule: every point of it, however many the property gives.
    const int32_t npt = hl20_npt(a);
    // 2. Thickness points.
    for (int32_t k = 1; k <= npt; ++k) {
        // 2.1 Position, weight and material record of the point.
        double zk = 0.0, wk_t = 0.0;
        int32_t midk = 0;
        hl20_point(a, k, zk, wk_t, midk);
        int32_t mk = a.imat;
        if (a.iprop(ipr_rswitch) < 0 && midk > 0) mk = midk;
        vcopy(&a.rmat(1, mk), cmat, a.nmatw);
        const int32_t code = a.mtype(mk);
        if (code != mt_elastic && code != 11 && code != 12 && code != 13) {
            write_fmt(6, "('material model type ',i5,' not implemented for shells')", code);
            write_fmt(lout, "('material model type ',i5,' not implemented for shells')", code);
            stop_run();
        }
        // 2.2-2.5 Lamina, rotation, centre shears, geometry.
        shlipt(zk, zref, first, last, l, c);
        shtrns(l.dspin(3), l.dspin(2), l.dspin(1), first, last, rstep);
        shrotq(first, last, rstep, rhalf);
        hlslay(first, last, gl, l.degl, l.q, wk);
        shgeom(zk, zref, first, last, b, g, c, gv);
        // 2.6 In-plane points.
        for (int32_t i = 1; i <= 4; ++i) {
            const int32_t n = 4 * (k - 1) + i;
            // 1. Point state.
            for (int32_t w = 1; w <= 6; ++w)
                for (int32_t s = first; s <= last; ++s) {
                    hc(w)(s) = a.his3(6 * (n - 1) + w, s);
                    sig(w)(s) = a.his1(6 * (n - 1) + w, s);
                    hb(w)(s) = a.his2(6 * (n - 1) + w, s);
                }
            // 2.-4. Rotate, point frame and strain, to the layer frame.
            shkrn2(first, last, sig, rhalf, wk);
            shbmat(a.xg4(i), a.yg4(i), first, last, l.q, l.degl, c, l.hlev, l.edg);
            shlloc(first, last, sig, l.q, wk);
            shkrn1(first, last, deps(1), deps(2), l.degl, l.q, wk);
            // 5. Material update.
            for (int32_t m = 1; m <= 3; ++m)
                for (int32_t s = first; s <= last; ++s) deps(3 + m)(s) = gl(m)(s);
            switch (code) {
            case 11:
                s3mns(cm, a.rprop, first, last, a.iphase, plflg, rplas, relas, delas, st, sig,
                      hb, bkzz, deps, rhalf, l.q, wk);
                break;
            case 12:
                s12mns(cm, a.rprop, first, last, plflg, rplas, delas, st, sig, hb(3), deps);
                break;
            case 13:
                s13mns(cm, a.rprop, first, last, plflg, rplas, delas, st, sig, hb(3), deps);
                break;
            default:
                shelst(cm, a.rprop, first, last, dmat, st, sig, deps);
                break;
            }
            // 6. Strain history, back to global axes, second half rotation.
            hlsstr(first, last, hc, deps(1), deps(2), deps(3), gl, rhalf, l.q, wk);
            hlsres(first, last, sig, l.q, wk);
            shkrn2(first, last, sig, rhalf, wk);
            // 7. Store the state outside the stiffness and damping phases.
            if (a.kupd > 0 && a.iphase > 2)
                for (int32_t w = 1; w <= 6; ++w)
                    for (int32_t s = first; s <= last; ++s) {
                        a.his3(6 * (n - 1) + w, s) = hc(w)(s);
                        a.his1(6 * (n - 1) + w, s) = sig(w)(s);
                        a.his2(6 * (n - 1) + w, s) = hb(w)(s);
                    }
            // 8. End-of-step point kernel and the stress in its frame.
            hlskpt(a.xg4(i), a.yg4(i), wk_t, first, last, b, dvol, l.q, c, g, wk, gv);
            shlloc(first, last, sig, l.q, wk);
            if (a.iphase <= 2) {
                // 9. Tangent of the plastic layers (the elastic one wrote dmat), then the
                // stiffness with the layer-frame stress of the update.
                if (code == 11)
                    s3tang(cm, first, last, a.ktang, dmat, delas, sig, hb, l.q, plflg, rplas,
                           relas, wk);
                else if (code == 12)
                    s12tang(cm, first, last, a.ktang, dmat, delas, sig, plflg, rplas);
                else if (code == 13)
                    s13tang(cm, first, last, a.ktang, dmat, delas, sig, plflg, rplas);
                for (int32_t m = 1; m <= 5; ++m)
                    for (int32_t s = first; s <= last; ++s) sg(m)(s) = st(comp(m))(s);
                hlsstf(first, last, a.ldak, a.kanal, a.ak, b, dvol, dmat, sg);
            } else {
                // 10. Internal forces.
                for (int32_t m = 1; m <= 5; ++m)
                    for (int32_t s = first; s <= last; ++s) sg(m)(s) = sig(comp(m))(s);
                shfrc1(first, last, *a.fshl, b, dvol, sg);
            }
        }
    }
    const int32_t idb = runctl.idebug(1);
    if (a.iref == 0 && a.iphase < 3) {
        // 3. Drilling stiffness; the block's first slot to the listing.
        drill(first, last, a.ldak, a.ak, c.vdir);
        if (idb >= 2) {
            write_fmt(lout, "(a)", "** shell element stiffness **");
            for (int32_t r = 1; r <= 24; ++r) {
                FmtList row;
                row.add(r);
                const int32_t p0 = (r - 1) * 24 - (r - 1) * (r - 2) / 2;
                for (int32_t j = 1; j <= 25 - r; ++j) row.add(a.ak(p0 + j, 1));
                write_fmt(lout, "(i2,'=>',1p,6e12.4,/,tr3,1p,6e12.4,/,tr4,1p,6e12.4,/,tr5,1p,6e12.4)", row);
            }
        }
    } else if (idb >= 2) {
        // 4. Internal forces to the listing.
        SlotSet<24>& f = *a.fshl;
        write_list(lout, "element internal force**(hlshll)");
        write_fmt(lout, "(a,2i4)", "iphase,iref=", a.iphase, a.iref);
        for (int32_t s = first; s <= last; ++s)
            write_fmt(lout, "(i3,'  rx1,rx2,rx3,rx4=',1p,4e12.4)", s, f(1)(s), f(4)(s), f(7)(s), f(10)(s));
        for (int32_t s = first; s <= last; ++s)
            write_fmt(lout, "(i3,'  rz1,rz2,rz3,rz4=',1p,4e12.4)", s, f(3)(s), f(6)(s), f(9)(s), f(12)(s));
        for (int32_t s = first; s <= last; ++s)
            write_fmt(lout, "(i3,'  ry5,ry6,ry7,ry8=',1p,4e12.4)", s, f(14)(s), f(17)(s), f(20)(s), f(23)(s));
    }
}

}  // namespace vyx
