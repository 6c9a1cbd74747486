// cell_forces.cpp: celfor, iforfb: internal forces of the fiber-section elements, cell by
// cell: strain increment B0 d, stress (elastic increment or the cell law), forces
// w B0^T sigma, optional commit of the cell state and the ultimate-strain checks.
#include "common/commons.hpp"
#include "common/table_layouts.hpp"
#include "elements/fiber/fiber_beam.hpp"
#include "elements/fiber/fiber_kernels.hpp"
#include "intforce/intforce.hpp"
#include "io/record_io.hpp"
#include "model/line_axes.hpp"

namespace vyx {

namespace {

// Stress of one cell: the elastic increment (imatnl = 0; state and history kept) or
// celstr. sig out 3, his out 4, kst out the new state.
void cell_stress(VecR sig, VecR his, int32_t& kst, int32_t ic, VecR de, VecR rm, int32_t mt,
                 MatR cls3a, MatR cls3b, VecI iclst, MatR cls4, int32_t imatnl, int32_t& ierr)
{
    kst = iclst(ic);
    if (imatnl == 0) {
        sig(1) = cls3a(1, ic) + rm(rmat_e) * de(1);
        sig(2) = cls3a(2, ic) + rm(rmat_g) * de(2);
        sig(3) = cls3a(3, ic) + rm(rmat_g) * de(3);
        for (int32_t w = 1; w <= 4; ++w) his(w) = cls4(w, ic);
        return;
    }
    celstr(sig, his, kst, iclst(ic), cls4.col(ic), cls3a.col(ic), cls3b.col(ic), de, rm,
           rm.size(), mt, ierr);
}

// The four lines of a cell's stress update (debug listing).
void list_cell(int32_t j, VecR de, double eps0, int32_t kold, VecR sig, int32_t knew,
               double sig0)
{
    const int32_t lout = runctl.lout;
    write_fmt(lout, "(/,a,a,i4,a)", "** incremental strain(1-3) &  epsi", " icel=", j,
              " strain at last step(intfor)");
    write_fmt(lout, "(6g12.4)", de, eps0);
    write_fmt(lout, "(a,i5,a,i5,a)", " **current  sig(1-3) pstat=", kold, " icel=", j,
              " normal stress at last step");
    write_fmt(lout, "(1p,3d12.4,tr7,' cstat=',i3,1p,d12.4)", sig, knew, sig0);
}

// The B0 matrix of a cell (ndof columns), its three rows in the format fmt (debug listing).
void list_cell_b0(MatR b0, int32_t ndof, const char* fmt)
{
    const int32_t lout = runctl.lout;
    write_list(lout, " ** B0  matrix *** ");
    for (int32_t r = 1; r <= 3; ++r) {
        FmtList row;
        for (int32_t d = 1; d <= ndof; ++d) row.add(b0(r, d));
        write_fmt(lout, fmt, r, row);
    }
}

// Commit (iupd > 0) and the ultimate strains of materials of type 1, 2, 3 (on the
// committed strain).
void cell_commit(int32_t ic, VecR sig, VecR de, VecR his, int32_t kst, MatR cls3a, MatR cls3b,
                 VecI iclst, MatR cls4, int32_t iupd, VecR rm, int32_t mt, int32_t elid,
                 int32_t& ierr)
{
    const int32_t lout = runctl.lout;
    if (iupd > 0) {
        for (int32_t i = 1; i <= 3; ++i) {
            cls3a(i, ic) = sig(i);
            cls3b(i, ic) += de(i);
        }
        iclst(ic) = kst;
        for (int32_t w = 1; w <= 4; ++w) cls4(w, ic) = his(w);
    }
    if (mt < 1 || mt > 3) return;
    const double eps = cls3b(1, ic);
    if (eps < -rm(6)) {
        write_list(lout, "**error * ultimate strain(compress) over **", " elem=", elid);
        write_list(lout, "epsi=", eps, " epsu=", -rm(6));
        ierr = cell_compress_over;
    } else if (eps > rm(7)) {
        write_list(lout, "**error  ultimate strain(tension) over **", " elem=", elid);
        write_list(lout, "epsi=", eps, " epsut=", rm(7));
        ierr = cell_tension_over;
    }
}

}  // namespace

void celfor(VecR floc, int32_t c0, VecR eldisp, VecR xmid, VecI iprec, MatR rmat, VecI mtype,
            VecR rprec, MatI isec, MatR cell, VecR ovec1, VecR ovec2, MatR cls3a, MatR cls3b,
            VecI iclst, MatR cls4, int32_t imatnl, int32_t iupd, int32_t elid, int32_t& ierr)
{
    const int32_t lout = runctl.lout;
    const int32_t idb = runctl.idebug(1);
    double jb[9] {}, pb[18] {}, svb[18] {}, swb[18] {}, vwb[6] {}, b0b[36] {};
    double sgb[3] {}, deb[3] {}, hb[4] {};
    MatR jinv(jb, 3, 3, "jinv");     // inverse Jacobian of the cell
    VecR p(pb, 18, "p");             // gradients of both nodes (jacinv)
    VecR sv(svb, 18, "sv"), sw(swb, 18, "sw");   // director matrices of both ends
    VecR vw(vwb, 6, "vw");           // y x z director per end (warping terms)
    MatR b0(b0b, 3, 12, "b0");       // strain-displacement matrix of the cell
    VecR sig(sgb, 3, "sig"), de(deb, 3, "de"), his(hb, 4, "his");
    const double hy = rprec(rpr_hy), hz = rprec(rpr_hz);

    // 1. Forces cleared; cross products and director matrices of both ends.
    for (int32_t i = 1; i <= 12; ++i) floc(i) = 0.0;
    cross3(vw, 2, ovec1, ovec2);
    celpos(ovec1, ovec2, sv, sw, 2);

    // 2. Every part with a material of non-zero E.
    const int32_t nparts = iprec(ipr_nblk) + iprec(ipr_ndeck);
    for (int32_t k = 1; k <= nparts; ++k) {
        const int32_t kp = iprec(ipr_secoff) + k;
        const int32_t w1 = isec(isec_na, kp), w2 = isec(isec_nb, kp), w3 = isec(isec_celoff, kp);
        const int32_t m = isec(isec_kblk, kp) % kblk_unit;
        if (rmat(rmat_e, m) == 0.0 || w1 * w2 <= 0) continue;
        VecR rm = rmat.col(m);
        // 3. Every cell of the part.
        for (int32_t j = 1; j <= w1 * w2; ++j) {
            const int32_t c = iprec(ipr_celoff) + w3 + j;
            const int32_t ic = c0 + w3 + j;
            // 3.1 Jacobian; a singular cell adds no force and commits nothing.
            double det = 0.0;
            int32_t jstat = 0;
            jacinv(jinv, det, p, xmid, ovec1, ovec2, cell(cell_y, c), cell(cell_z, c), hy, hz, jstat);
            if (jstat != 0) {
                ierr = fiber_singular;
                continue;
            }
            cell_b0(b0, p, sv, sw, jinv, iprec, rprec, cell(cell_wy, c), cell(cell_wz, c), xmid,
                    vw);
            // 3.2 Listing.
            if (idb >= 3) {
                write_list(lout, " icel=", j);
                list_cell_b0(b0, 12, "(i2,'=>',6g12.4,/,tr3,6g12.4)");
            }
            // 3.3 Strain increment.  3.4 Stress.
            cell_strain(de, b0, eldisp, 12);
            int32_t kst = 0;
            cell_stress(sig, his, kst, ic, de, rm, mtype(m), cls3a, cls3b, iclst, cls4, imatnl, ierr);
            if (imatnl != 0) {
                if (idb >= 2 && j % 50 == 1 && (k == 1 || k == iprec(ipr_nblk) + 1))
                    list_cell(j, de, cls3b(1, ic), iclst(ic), sig, kst, cls3a(1, ic));
                if (ierr != 0) {
                    write_fmt(lout, "(' elem_id=',i8,' block+deck no=',i6)", elid, k);
                    return;
                }
            }
            // 3.5 Forces.
            const double wgt = 8.0 * cell(cell_area, c) * det / (hy * hz);
            cell_forces_add(floc, b0, sig, wgt, 12);
            // 3.6 Commit.  3.7 Ultimate strains.
            cell_commit(ic, sig, de, his, kst, cls3a, cls3b, iclst, cls4, iupd, rm, mtype(m), elid, ierr);
        }
    }
}

void iforfb(VecR f18, int32_t c0, VecI iprec, MatR rmat, VecI mtype, VecR rprec, MatI isec,
            MatR cell, VecR xn1, VecR xn2, VecR d18, VecR dir1, VecR dir2, MatR cls3a,
            MatR cls3b, VecI iclst, MatR cls4, int32_t imatnl, int32_t iupd, int32_t elid,
            int32_t& ierr)
{
    const int32_t lout = runctl.lout;
    const int32_t idb = runctl.idebug(1);
    double tb[36] {}, nb[3] {}, sb[27] {}, ulb[18] {}, xlb[9] {}, v1b[9] {}, v2b[9] {};
    double cb[9] {}, sab[27] {}, sbb[27] {}, jb[9] {}, dnb[27] {}, b0b[54] {}, wb[9] {};
    double fb[18] {}, sgb[3] {}, deb[3] {}, hb[4] {};
    MatR t(tb, 6, 6, "t");                              // frame of the station
    VecR n(nb, 3, "n");
    MatR s(sb, 3, 9, "s");                              // natural derivative record
    VecR ul(ulb, 18, "ul"), xl(xlb, 9, "xl");           // local increments, coordinates
    VecR v1l(v1b, 9, "v1l"), v2l(v2b, 9, "v2l"), c(cb, 9, "c");   // local directors, V1 x V2
    VecR sa(sab, 27, "sa"), sbm(sbb, 27, "sb");         // director matrices
    MatR jinv(jb, 3, 3, "jinv");
    VecR dn(dnb, 27, "dn");                             // local derivative record
    MatR b0(b0b, 3, 18, "b0");
    VecR w(wb, 9, "w");                                 // warping vectors of fbbmat
    VecR f(fb, 18, "f");                                // forces of the station, local
    VecR sig(sgb, 3, "sig"), de(deb, 3, "de"), his(hb, 4, "his");
    const double s1 = rprec(rpr_hy), s2 = rprec(rpr_hz);
    const double eta0 = rprec(rpr_eta0), zeta0 = rprec(rpr_zeta0);
    MatR xg = gaucom.x(), wg = gaucom.w();
    int32_t nsing = 0;   // singular cells met so far (celjac's count)

    for (int32_t i = 1; i <= 18; ++i) f18(i) = 0.0;
    for (int32_t ip = 1; ip <= 2; ++ip) {
        const double xi = xg(ip, 2), wip = wg(ip, 2);
        // 1. Frame of the station; local increments, coordinates, directors.
        trbeam(t, n, s, xn1, xi, eta0, zeta0, eta0, zeta0, dir1, dir2, s1, s2);
        station_locals(t, d18, xn2, dir1, dir2, ul, xl, v1l, v2l);
        cross3(c, 3, v1l, v2l);
        celpos(v1l, v2l, sa, sbm, 3);
        for (int32_t i = 1; i <= 18; ++i) f(i) = 0.0;

        // 2. Every cell of every part with a material of non-zero E.
        const int32_t nparts = iprec(ipr_nblk) + iprec(ipr_ndeck);
        for (int32_t k = 1; k <= nparts; ++k) {
            const int32_t kp = iprec(ipr_secoff) + k;
            const int32_t w1 = isec(isec_na, kp), w2 = isec(isec_nb, kp), w3 = isec(isec_celoff, kp);
            const int32_t m = isec(isec_kblk, kp) % kblk_unit;
            if (rmat(rmat_e, m) == 0.0 || w1 * w2 <= 0) continue;
            VecR rm = rmat.col(m);
            for (int32_t j = 1; j <= w1 * w2; ++j) {
                const int32_t cr = iprec(ipr_celoff) + w3 + j;
                const int32_t ic = c0 + 2 * w3 + 2 * (j - 1) + ip;
                // 2.1 Natural point, weight, shape functions, Jacobian; a failed cell and
                //     every later one add nothing.
                double det = 0.0;
                const double w4 = cell_point3(n, s, jinv, det, dn, cell, cr, xi, s1, s2, eta0,
                                              zeta0, xl, v1l, v2l, nsing);
                if (nsing > 0) {
                    if (ierr >= 0) ierr = nsing;
                    continue;
                }
                // 2.2 B0, warping terms, shear factors.
                double r = 0.0;
                cell_b0_3n(b0, w, c, r, jinv, xi, dn, sa, sbm, iprec, rprec, cell(cell_wn, cr),
                           cell(cell_wy, cr), cell(cell_wz, cr), xl);
                if (idb >= 3) {
                    write_fmt(lout, "(a,i5,a,1p,e12.4)", " icel=", j, " det=", det);
                    list_cell_b0(b0, 18, "(i2,'=>',6g12.4,/,1(tr3,6g12.4))");
                }
                // 2.3 Strain increment.  2.4 Stress.
                cell_strain(de, b0, ul, 18);
                int32_t kst = 0;
                cell_stress(sig, his, kst, ic, de, rm, mtype(m), cls3a, cls3b, iclst, cls4, imatnl, ierr);
                if (imatnl != 0) {
                    if (idb > 0 && j % 50 == 1 && (k == 1 || k == iprec(ipr_nblk) + 1)) {
                        write_fmt(lout, "(' integ pt no.=',i3)", ip);
                        list_cell(j, de, cls3b(1, ic), iclst(ic), sig, kst, cls3a(1, ic));
                    }
                    if (ierr != 0) return;
                }
                // 2.5 Forces.  2.6 Commit.  2.7 Ultimate strains.
                const double wgt = w4 * wip * det;
                cell_forces_add(f, b0, sig, wgt, 18);
                cell_commit(ic, sig, de, his, kst, cls3a, cls3b, iclst, cls4, iupd, rm, mtype(m), elid, ierr);
            }
        }
        // 3. The station's forces to global axes.
        if (idb >= 2) {
            write_list(lout, "** current force(local)** ipp=", ip);
            write_fmt(lout, "(6g12.4,/,tr3,6g12.4,/,tr6,6g12.4)", f);
        }
        for (int32_t nd = 0; nd < 3; ++nd)
            for (int32_t i = 1; i <= 6; ++i) {
                double sum = 0.0;
                for (int32_t m = 1; m <= 6; ++m) sum += t(i, m) * f(6 * nd + m);
                f18(6 * nd + i) += sum;
            }
    }
}

}  // namespace vyx
