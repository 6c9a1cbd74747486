// elastic_beam.cpp: stifk0, trmat6, pk12a: elastic beam stiffness K0 and initial-stress
// matrix ks, and ks packed from its 3 x 3 blocks.
#include "elements/line/elastic_beam.hpp"

#include <cmath>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "numerics/packed_triangle.hpp"

namespace vyx {

namespace {

// s = skew(v): s(i, k) with s w = v x w (3 x 3, diagonal zero).
void skew(MatR s, VecR v)
{
    s(1, 1) = 0.0;   s(1, 2) = -v(3); s(1, 3) = v(2);
    s(2, 1) = v(3);  s(2, 2) = 0.0;   s(2, 3) = -v(1);
    s(3, 1) = -v(2); s(3, 2) = v(1);  s(3, 3) = 0.0;
}

}  // namespace

void trmat6(MatR dm, double e, double g, VecR p)
{
    const double ax = p(1), gy = p(2), gz = p(3), iy = p(4), iz = p(5), iyz = p(6);
    const double aj = p(7), aky = p(8), akz = p(9);
    dm(1, 1) = e * ax;
    dm(2, 2) = g * ax * aky;
    dm(3, 3) = g * ax * akz;
    dm(4, 4) = g * aj;
    dm(5, 5) = e * iy;
    dm(6, 6) = e * iz;
    dm(1, 5) = e * gy;
    dm(5, 1) = dm(1, 5);
    dm(1, 6) = -e * gz;
    dm(6, 1) = dm(1, 6);
    dm(5, 6) = -e * iyz;
    dm(6, 5) = dm(5, 6);
}

void stifk0(MatR k0, MatR ks, double e, double g, VecR p, VecR d, VecR xe, VecR eps0, MatR t,
            int32_t kanal, int32_t elid)
{
    // 1.-2. Half length a and half chord hp, both from the end points xe as received:
    //    with kanal != 0 eldrot gives them at mid-step, where the axes t stand too (the
    //    chord is not moved by a further d/2).
    const double lx = xe(4) - xe(1), ly = xe(5) - xe(2), lz = xe(6) - xe(3);
    const double a = 0.5 * std::sqrt(lx * lx + ly * ly + lz * lz);
    if (!(a > 0.0)) return;   // coincident ends: no matrix (the model checks reject them)
    double hpb[3] = {0.5 * lx, 0.5 * ly, 0.5 * lz};
    VecR hp(hpb, 3, "hp");   // half chord

    // 3. D (local section rigidity) and Y = T D T^T (global).
    double dbuf[36] = {};
    MatR dm(dbuf, 6, 6, "D");
    trmat6(dm, e, g, p);
    double tdbuf[36], ybuf[36];
    MatR td(tdbuf, 6, 6, "TD"), y(ybuf, 6, 6, "Y");
    for (int32_t j = 1; j <= 6; ++j)
        for (int32_t i = 1; i <= 6; ++i) {
            double s = 0.0;
            for (int32_t m = 1; m <= 6; ++m) s += t(i, m) * dm(m, j);
            td(i, j) = s;
        }
    for (int32_t j = 1; j <= 6; ++j)
        for (int32_t i = 1; i <= 6; ++i) {
            double s = 0.0;
            for (int32_t m = 1; m <= 6; ++m) s += td(i, m) * t(j, m);
            y(i, j) = s;
        }

    // 4. B (6 x 12): rows 1-3 [-I/2, S(hp)/2, I/2, S(hp)/2], rows 4-6 [0, -I/2, 0, I/2].
    double spb[9];
    MatR sp(spb, 3, 3, "S(hp)");
    skew(sp, hp);
    double bbuf[72] = {};
    MatR b(bbuf, 6, 12, "B");
    for (int32_t i = 1; i <= 3; ++i) {
        b(i, i) = -0.5;
        b(i, i + 6) = 0.5;
        b(i + 3, i + 3) = -0.5;
        b(i + 3, i + 9) = 0.5;
        for (int32_t k = 1; k <= 3; ++k) {
            b(i, k + 3) = 0.5 * sp(i, k);
            b(i, k + 9) = 0.5 * sp(i, k);
        }
    }

    // 5. K0 = (2/a) B^T Y B, column by column: add, divide by a, multiply by 2.
    double ybbuf[72];
    MatR yb(ybbuf, 6, 12, "YB");
    for (int32_t j = 1; j <= 12; ++j)
        for (int32_t i = 1; i <= 6; ++i) {
            double s = 0.0;
            for (int32_t m = 1; m <= 6; ++m) s += y(i, m) * b(m, j);
            yb(i, j) = s;
        }
    for (int32_t j = 1; j <= 12; ++j)
        for (int32_t i = 1; i <= 12; ++i) {
            double s = 0.0;
            for (int32_t m = 1; m <= 6; ++m) s += b(m, i) * yb(m, j);
            k0(i, j) = (k0(i, j) + s) / a * 2.0;
        }

    // 6. Without the initial-stress matrix the element is complete.
    if (kanal <= 1) return;

    // 7.1 w = B d; local generalised strains eps = T^T w / a + eps0.
    double wb[6], epsb[6], svb[6], nmb[6];
    VecR w(wb, 6, "w"), eps(epsb, 6, "eps"), sv(svb, 6, "s"), nm(nmb, 6, "nm");
    for (int32_t i = 1; i <= 6; ++i) {
        double s = 0.0;
        for (int32_t m = 1; m <= 12; ++m) s += b(i, m) * d(m);
        w(i) = s;
    }
    for (int32_t i = 1; i <= 6; ++i) {
        double s = 0.0;
        for (int32_t m = 1; m <= 6; ++m) s += t(m, i) * w(m);
        eps(i) = s / a + eps0(i);
    }
    // 7.2 Local section forces s = D eps; global (n, m) = T s.
    for (int32_t i = 1; i <= 6; ++i) {
        double s = 0.0;
        for (int32_t m = 1; m <= 6; ++m) s += dm(i, m) * eps(m);
        sv(i) = s;
    }
    for (int32_t i = 1; i <= 6; ++i) {
        double s = 0.0;
        for (int32_t m = 1; m <= 6; ++m) s += t(i, m) * sv(m);
        nm(i) = s;
    }
    // 7.3 SN = S(n), SM = S(m), Q = S(hp) SN.
    double snb[9], smb[9], qb[9];
    MatR sn(snb, 3, 3, "SN"), sm(smb, 3, 3, "SM"), q(qb, 3, 3, "Q");
    skew(sn, nm);
    skew(sm, nm.from(4, 3));
    for (int32_t i = 1; i <= 3; ++i)
        for (int32_t k = 1; k <= 3; ++k) {
            double s = 0.0;
            for (int32_t m = 1; m <= 3; ++m) s += sp(i, m) * sn(m, k);
            q(i, k) = s;
        }
    // 7.4 Translation-rotation blocks (row block offsets: u1 0, r1 3, u2 6, r2 9).
    for (int32_t i = 1; i <= 3; ++i)
        for (int32_t k = 1; k <= 3; ++k) {
            const double h = 0.5 * sn(i, k);
            ks(i, k + 3) += h;        // (u1, r1)
            ks(i, k + 9) += h;        // (u1, r2)
            ks(i + 3, k) += -h;       // (r1, u1)
            ks(i + 9, k) += -h;       // (r2, u1)
            ks(i + 3, k + 6) += h;    // (r1, u2)
            ks(i + 9, k + 6) += h;    // (r2, u2)
            ks(i + 6, k + 3) += -h;   // (u2, r1)
            ks(i + 6, k + 9) += -h;   // (u2, r2)
        }
    // 7.5 Rotation-rotation blocks: ks += (G + G^T)/2 with G(r1, .) = (Q + SM)/2 and
    //     G(r2, .) = (Q - SM)/2 in both rotation columns.
    double gbuf[144] = {};
    MatR gw(gbuf, 12, 12, "G");
    for (int32_t i = 1; i <= 3; ++i)
        for (int32_t k = 1; k <= 3; ++k) {
            const double gp = 0.5 * (q(i, k) + sm(i, k));
            const double gm = 0.5 * (q(i, k) - sm(i, k));
            gw(i + 3, k + 3) = gp;
            gw(i + 3, k + 9) = gp;
            gw(i + 9, k + 3) = gm;
            gw(i + 9, k + 9) = gm;
        }
    for (int32_t j = 1; j <= 12; ++j)
        for (int32_t i = 1; i <= 12; ++i) ks(i, j) += 0.5 * (gw(i, j) + gw(j, i));

    // 7.6 Debug listing: K0 before ks, then ks.
    if (runctl.idebug(1) >= 3) {
        const int32_t lout = runctl.lout;
        write_list(lout, " ** local element stiffness (K0)**");
        write_list(lout, " ** elid=", elid);
        for (int32_t i = 1; i <= 12; ++i)
            write_fmt(lout, "(i2,'=>',6g12.4,/,tr3,6g12.4)", i, k0.col(i).from(1, i));
        write_list(lout, " ** local initial stress matrix(ks) **");
        for (int32_t i = 1; i <= 12; ++i) {
            FmtList row;
            for (int32_t j = 1; j <= 12; ++j) row.add(ks(i, j));
            write_fmt(lout, "(i8,1(t10,6e12.4))", i, row);
        }
    }
    // 7.7 K0 = K0 + ks.
    for (int32_t j = 1; j <= 12; ++j)
        for (int32_t i = 1; i <= 12; ++i) k0(i, j) += ks(i, j);
}

void pk12a(VecR pk, MatR sn, MatR sm, MatR sp, MatR sq)
{
    double f[144] = {};   // the full 12 x 12 matrix; only its upper triangle is packed
    MatR k(f, 12, 12, "k");
    double qv[9];         // Q = sp sq
    MatR q(qv, 3, 3, "q");
    for (int32_t j = 1; j <= 3; ++j)
        for (int32_t i = 1; i <= 3; ++i)
            q(i, j) = sp(i, 1) * sq(1, j) + sp(i, 2) * sq(2, j) + sp(i, 3) * sq(3, j);
    // Group offsets: u1 0, r1 3, u2 6, r2 9.
    for (int32_t j = 1; j <= 3; ++j)
        for (int32_t i = 1; i <= 3; ++i) {
            const double hn = 0.5 * sn(i, j);
            const double qs = 0.25 * (q(i, j) + q(j, i));
            k(i, 3 + j) = hn;                       // (u1, r1)
            k(i, 9 + j) = hn;                       // (u1, r2)
            k(3 + i, 6 + j) = hn;                   // (r1, u2)
            k(6 + i, 9 + j) = -hn;                  // (u2, r2)
            k(3 + i, 3 + j) = qs;                   // (r1, r1)
            k(9 + i, 9 + j) = qs;                   // (r2, r2)
            k(3 + i, 9 + j) = qs + 0.5 * sm(i, j);  // (r1, r2)
        }
    for (int32_t i = 1; i <= 12; ++i)
        for (int32_t j = i; j <= 12; ++j) pk(packed_pos(12, i, j)) = k(i, j);
}

}  // namespace vyx
