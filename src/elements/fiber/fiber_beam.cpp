// fiber_beam.cpp: eldfib, fibbm, jacinv, bmhlp, gmatbm, bmbxi, kvx12: end data and stiffness
// of the 2-node fiber-section beam.
#include "elements/fiber/fiber_beam.hpp"

#include <cmath>

#include "common/commons.hpp"
#include "common/table_layouts.hpp"
#include "elements/fiber/fiber_kernels.hpp"
#include "elements/line_common/end_displacements.hpp"
#include "io/record_io.hpp"
#include "materials/uniaxial/uniaxial.hpp"
#include "model/line_axes.hpp"

namespace vyx {

namespace {

// y = t^T x for the 3-vector x (t: 6 x 6 frame, its upper-left block).
void to_local3(MatR t, VecR y, int32_t oy, VecR x, int32_t ox)
{
    for (int32_t i = 1; i <= 3; ++i)
        y(oy + i) = t(1, i) * x(ox + 1) + t(2, i) * x(ox + 2) + t(3, i) * x(ox + 3);
}

}  // namespace

void fiber_element_error(int32_t elid, const char* why)
{
    write_fmt(runctl.lout, "(' *** error fiber-section element',i10,' : ',a)", elid, why);
}

void eldfib(MatR t, double& xl, VecR xe, VecR eldisp, VecR vy, VecR vz, VecR th, VecR c1,
            VecR c2, VecR x1, VecR x2, VecR u1, VecR u2, VecR s6a, VecR s6b, int32_t kanal,
            int32_t id1, int32_t id2, int32_t elid, int32_t& code)
{
    // 1. End positions: xyz, or coor plus half the translations (mid-step).
    double pb[6];
    VecR p(pb, 6, "xend");   // p(1..3) end 1, p(4..6) end 2
    for (int32_t i = 1; i <= 3; ++i) {
        p(i) = kanal == 0 ? x1(i) : c1(i) + 0.5 * u1(i);
        p(i + 3) = kanal == 0 ? x2(i) : c2(i) + 0.5 * u2(i);
    }
    // 2. Reference vector (in vz as work space) and length.
    for (int32_t i = 1; i <= 3; ++i) vz(i) = s6b(i) + s6b(i + 3);
    const double dx = p(4) - p(1), dy = p(5) - p(2), dz = p(6) - p(3);
    xl = std::sqrt(dx * dx + dy * dy + dz * dz);
    // 3. Frame.
    axisbm(t, p(1), p(2), p(3), p(4), p(5), p(6), vz.from(1, 3), code);
    if (code != 0) return;
    // 4. Local end coordinates, end displacements and directors; global end rotations.
    for (int32_t k = 1; k <= 2; ++k) {
        const int32_t o = 3 * (k - 1);
        VecR u = k == 1 ? u1 : u2;
        to_local3(t, xe, o, p, o);
        to_local3(t, eldisp, 6 * (k - 1), u, 0);
        to_local3(t, eldisp, 6 * (k - 1) + 3, u, 3);
        to_local3(t, vy, o, s6a, o);
        to_local3(t, vz, o, s6b, o);
        for (int32_t i = 1; i <= 3; ++i) th(o + i) = u(3 + i);
    }
    // 5. Listing.
    print_eldisp(eldisp, id1, id2, elid);
}

void jacinv(MatR jinv, double& det, VecR p, VecR xe, VecR v, VecR w, double y, double z,
            double hy, double hz, int32_t& status)
{
    double jb[9];
    MatR jac(jb, 3, 3, "jac");   // jac(r, m): dX_m / d(xi, eta, zeta)_r
    for (int32_t m = 1; m <= 3; ++m) {
        jac(1, m) = (xe(3 + m) - xe(m)) / 2 + y * (v(3 + m) - v(m)) / 2 + z * (w(3 + m) - w(m)) / 2;
        jac(2, m) = (v(m) + v(3 + m)) * hy / 4;
        jac(3, m) = (w(m) + w(3 + m)) * hz / 4;
    }
    if (!cell_inverse(jinv, det, jac)) {
        write_fmt(runctl.lout, "(' **determinant is too small to calculate the reverse **',tr2,'det=',e12.4)",
                  det);
        status = fiber_singular;
        return;
    }
    // grad N_a, grad(N_a y), grad(N_a z) of both nodes.
    for (int32_t a = 1; a <= 2; ++a) {
        const double dn = a == 1 ? -0.5 : 0.5;
        const double tb[3][3] = {{dn, 0.0, 0.0}, {y * dn, hy / 4, 0.0}, {z * dn, 0.0, hz / 4}};
        const Mat<const double> t(&tb[0][0], 3, 3, "t");   // t(j, f): component j of gradient f
        for (int32_t f = 1; f <= 3; ++f)
            for (int32_t i = 1; i <= 3; ++i)
                p(9 * (a - 1) + 3 * (f - 1) + i) =
                    jinv(i, 1) * t(1, f) + jinv(i, 2) * t(2, f) + jinv(i, 3) * t(3, f);
    }
}

void bmhlp(MatR b0, VecR p, VecR sv, VecR sw) { b0mat(b0, 2, 2.0, 2.0, p, sv, sw); }

void cell_b0(MatR b0, VecR p, VecR sv, VecR sw, MatR jinv, VecI ipr, VecR rpr, double wy,
             double wz, VecR xe, VecR vw)
{
    for (int32_t j = 1; j <= 12; ++j)
        for (int32_t i = 1; i <= 3; ++i) b0(i, j) = 0.0;
    bmhlp(b0, p, sv, sw);
    if (ipr(ipr_xstrain) > 0) fbbmt2(b0, jinv, rpr(rpr_hy), rpr(rpr_hz), wy, wz, xe, vw, 2);
    celscl(b0, rpr(rpr_sfac1), rpr(rpr_sfac2), rpr(rpr_sfac3), 2);
}

void gmatbm(MatR g, VecR p, VecR sv, VecR sw)
{
    fill_gradients(g, 2, 1.0, 1.0, p, sv, sw);
    list_gradients(g, 12);
}

void fibbm(MatR k, MatR kg, int32_t off, VecR eldisp, VecR xe, VecI pi, VecR rmat_, VecI mtype,
           VecR pr, VecI isec_, VecR cell_, int32_t nipw, int32_t nmatw, int32_t nmtab,
           int32_t nrpw, int32_t numsec, int32_t numcel, int32_t mxcels, VecR vy, VecR vz,
           VecR cls3a_, VecR cls3b_, VecI iclst, VecR cls4_, int32_t iiter, int32_t kanal,
           int32_t elid, int32_t& status)
{
    (void)nipw;
    (void)nrpw;
    const int32_t lout = runctl.lout;
    const int32_t idb = runctl.idebug(1);
    MatR rmat(rmat_.data(), nmatw, nmtab, "rmat");
    MatI isec(isec_.data(), 4, numsec, "isec");    // nt, nw, first cell, kblk
    MatR cell(cell_.data(), 6, mxcels, "cell");
    MatR cls3a(cls3a_.data(), 3, numcel, "cls3a");   // committed stresses
    MatR cls3b(cls3b_.data(), 3, numcel, "cls3b");   // committed strains
    MatR cls4(cls4_.data(), 4, numcel, "cls4");      // committed histories
    static double jb[9], pb[18], svb[18], swb[18], vwb[6], b0b[36], gb[108];
    static double sgb[3], eb[3], tb[4];
    MatR jinv(jb, 3, 3, "jinv");     // inverse Jacobian of the cell
    VecR p(pb, 18, "p");             // grad N, grad(N y), grad(N z) of both nodes
    VecR sv(svb, 18, "sv"), sw(swb, 18, "sw");   // th -> th x V, th -> th x W per end
    VecR vw(vwb, 6, "vw");           // V x W per end (warping terms)
    MatR b0(b0b, 3, 12, "b0");       // strain-displacement matrix of the cell
    MatR g(gb, 9, 12, "g");          // displacement gradients of the cell (kanal = 2)
    VecR sig(sgb, 3, "sig"), e(eb, 3, "e"), t(tb, 4, "t");
    const double hy = pr(rpr_hy), hz = pr(rpr_hz);
    status = 0;

    // 1. End cross products and director matrices.
    cross3(vw, 2, vy, vz);
    for (int32_t i = 1; i <= 18; ++i) sv(i) = sw(i) = 0.0;
    celpos(vy, vz, sv, sw, 2);

    // 2. Every cell of every part.
    const int32_t nparts = pi(ipr_nblk) + pi(ipr_ndeck);
    for (int32_t kp = pi(ipr_secoff) + 1; kp <= pi(ipr_secoff) + nparts; ++kp) {
        const int32_t nt = isec(isec_na, kp), nw = isec(isec_nb, kp);
        if (nt * nw <= 0) continue;
        const int32_t m = isec(isec_kblk, kp) % kblk_unit;
        const double em = rmat(rmat_e, m), gm = rmat(rmat_g, m);
        for (int32_t j = 1; j <= nt * nw; ++j) {
            const int32_t c = pi(ipr_celoff) + isec(isec_celoff, kp) + j;      // cell record
            const int32_t icel = off + isec(isec_celoff, kp) + j;     // cell state
            const double y = cell(cell_y, c), z = cell(cell_z, c);
            // 3. Jacobian; a singular cell is left out.
            double det = 0.0;
            int32_t jstat = 0;
            jacinv(jinv, det, p, xe, vy, vz, y, z, hy, hz, jstat);
            if (jstat != 0) {
                status = jstat;
                continue;
            }
            // 4. B0.  5. Warping terms.  6. Shear factors.
            cell_b0(b0, p, sv, sw, jinv, pi, pr, cell(cell_wy, c), cell(cell_wz, c), xe, vw);
            // 7. Listing.
            if (idb >= 3) {
                write_list(lout, " nt=", nt, " nw=", nw, " det=", det);
                write_list(lout, " ** B0 matrix *** ", " icel=", j, " elid=", elid);
                write_fmt(lout, "(' wy,wz=',2g12.4,' y,z=',2g12.4)", cell(cell_wy, c), cell(cell_wz, c), y, z);
                list_b0(lout, b0);
            }
            // 8. Cell strain; G for the initial-stress term.
            cell_strain(e, b0, eldisp, 12);
            if (kanal == 2) gmatbm(g, p, sv, sw);
            // 9. Stresses and moduli.
            double dm[3];
            if (iiter <= 1) {
                sig(1) = em * e(1) + cls3a(1, icel);
                sig(2) = gm * e(2) + cls3a(2, icel);
                sig(3) = gm * e(3) + cls3a(3, icel);
                dm[0] = em;
                dm[1] = dm[2] = gm;
            } else {
                int32_t kst = 0, kerr = 0;   // the laws' status is not used here
                VecR rm = rmat.col(m);
                celstr(sig, t, kst, iclst(icel), cls4.col(icel), cls3a.col(icel), cls3b.col(icel),
                       e, rm, nmatw, mtype(m), kerr);
                double et = em;
                if (mtype(m) == mt_panel) {
                    etan10(et, rm, kst, nmatw);
                    dm[0] = em;
                    dm[1] = gm;
                    dm[2] = et;
                } else {
                    unitan(et, mtype(m), rm, kst, t, cls4.col(icel), nmatw);
                    dm[0] = et;
                    dm[1] = dm[2] = gm;
                }
            }
            // 10. w B0^T D B0, upper triangle.
            const double wgt = cell(cell_area, c) * 8.0 * det / (hy * hz);
            for (int32_t i = 1; i <= 12; ++i)
                for (int32_t jj = 1; jj <= i; ++jj)
                    k(jj, i) += wgt * (dm[0] * b0(1, i) * b0(1, jj) + dm[1] * b0(2, i) * b0(2, jj) +
                                       dm[2] * b0(3, i) * b0(3, jj));
            // 11. Initial-stress terms.
            if (kanal == 2) {
                trnbm3(kg, MatR(&p(1), 3, 3, "p1"), MatR(&p(10), 3, 3, "p2"), sig, vy, vz, wgt);
                addbdb(kg, g, sig, wgt, 2);
            }
        }
    }
    // After all cells: add the upper triangle of kg, then mirror.
    for (int32_t i = 1; i <= 12; ++i)
        for (int32_t jj = 1; jj <= i; ++jj) {
            k(jj, i) += kg(jj, i);
            k(i, jj) = k(jj, i);
        }
}

void bmbxi(double len, double xi, double y, double z, VecR d, MatR m, MatR res)
{
    // Strains from the end differences; rotations interpolated at xi.
    const double du = d(7) - d(1), dv = d(8) - d(2), dw = d(9) - d(3);
    const double dtx = d(10) - d(4), dty = d(11) - d(5), dtz = d(12) - d(6);
    const double ex = (du - y * dtz + z * dty) / len;
    const double gxy = (dv - z * dtx) / len;
    const double gxz = (dw + y * dtx) / len;
    auto rot = [&](int32_t i) { return ((1.0 - xi) * d(3 + i) + (1.0 + xi) * d(9 + i)) / 2.0; };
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
    double wbuf[6];
    VecR wb(wbuf, 6, "wb");   // one turned row or column
    for (int32_t c = 1; c <= 12; ++c) {
        for (int32_t i = 1; i <= 6; ++i) {
            double s = 0.0;
            for (int32_t j = 1; j <= 6; ++j) s += t(j, i) * k(6 + j, c);
            wb(i) = s;
        }
        for (int32_t i = 1; i <= 6; ++i) k(6 + i, c) = wb(i);
    }
    for (int32_t r = 1; r <= 12; ++r) {
        for (int32_t i = 1; i <= 6; ++i) {
            double s = 0.0;
            for (int32_t j = 1; j <= 6; ++j) s += k(r, 6 + j) * t(j, i);
            wb(i) = s;
        }
        for (int32_t i = 1; i <= 6; ++i) k(r, 6 + i) = wb(i);
    }
    for (int32_t r = 1; r <= 12; ++r) last(r) = k(r, 12);
}

}  // namespace vyx
