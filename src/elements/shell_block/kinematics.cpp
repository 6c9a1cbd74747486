// kinematics.cpp: shblk2 and shkin2, the kinematics of the block shell triangle.
#include "elements/shell_block/block_shell.hpp"

namespace vyx {

namespace {

// Added to the area before it is inverted, so a zero area gives a finite rarea of about 1e20
// instead of a division by zero.
constexpr double guard = 9.999999682655225e-21;   // single-precision 1e-20

// Local geometry of slot s from x2, x3, y3: area (given), hc1..hc5, gc1..gc11, rarea and
// the shape-function derivatives.
void geometry(ShWork& w, int32_t s, double x2, double x3, double y3, double area)
{
    w.xl2(s) = x2;
    w.xl3(s) = x3;
    w.yl3(s) = y3;
    w.area(s) = area;
    // The hc terms are halved coordinate differences; times rarea they become the shape-function
    // derivatives. For example, with x2 = 2, x3 = 1 and y3 = 2, the area is 2, n1x = -0.5 = -1/x2,
    // n1y = -0.25, n2y = -0.25 and n3y = 0.5, and the y derivatives sum to zero.
    w.hc1(s) = -y3 / 2.0;
    w.hc2(s) = -(x2 - x3) / 2.0;
    w.hc3(s) = y3 / 2.0;
    w.hc4(s) = -x3 / 2.0;
    w.hc5(s) = x2 / 2.0;
    // gc1..gc11 are the coefficients of the relative rotations in gxz and gyz (step 6 of shblk2);
    // shkin2 rebuilds the same values, times rarea, in bs.
    const double t = y3 / 12.0;
    w.gc7(s) = -(y3 * t);
    w.gc8(s) = (x3 + 2.0 * x2) * t;
    w.gc10(s) = (3.0 * x2 - x3) * t;
    w.gc11(s) = x2 * t;
    w.gc1(s) = (x3 - 2.0 * x2) * t;
    w.gc3(s) = -(t * (x2 + x3));
    w.gc5(s) = -3.0 * w.gc11(s);
    w.gc9(s) = -w.gc7(s);
    w.gc2(s) = (x2 * x2 - x3 * x3) / 12.0;
    w.gc4(s) = x3 * (x3 - 2.0 * x2) / 12.0;
    w.gc6(s) = x2 * (2.0 * x3 - x2) / 12.0;
    w.rarea(s) = 1.0 / (area + guard);
    w.n1x(s) = w.hc1(s) * w.rarea(s);
    w.n1y(s) = w.hc2(s) * w.rarea(s);
    w.n2y(s) = w.hc4(s) * w.rarea(s);
    w.n3y(s) = w.rarea(s) * w.hc5(s);
}

}  // namespace

void shblk2(ShWork& w, int32_t first, int32_t last)
{
    for (int32_t s = first; s <= last; ++s) {
        // e1, e2 and e3 are the columns of the mid-step frame; a dot product with a column gives a
        // global vector's local component.
        const double e1[3] = {w.tm11(s), w.tm21(s), w.tm31(s)};
        const double e2[3] = {w.tm12(s), w.tm22(s), w.tm32(s)};
        const double e3[3] = {w.tm13(s), w.tm23(s), w.tm33(s)};
        auto dot = [](const double* e, double a, double b, double c) {
            return e[0] * a + e[1] * b + e[2] * c;
        };
        // 1. Local translation increments.
        w.dul1(s) = dot(e1, w.du1(s), w.dv1(s), w.dw1(s));
        w.dvl1(s) = dot(e2, w.du1(s), w.dv1(s), w.dw1(s));
        w.dwl1(s) = dot(e3, w.du1(s), w.dv1(s), w.dw1(s));
        w.dul2(s) = dot(e1, w.du2(s), w.dv2(s), w.dw2(s));
        w.dvl2(s) = dot(e2, w.du2(s), w.dv2(s), w.dw2(s));
        w.dwl2(s) = dot(e3, w.du2(s), w.dv2(s), w.dw2(s));
        w.dul3(s) = dot(e1, w.du3(s), w.dv3(s), w.dw3(s));
        w.dvl3(s) = dot(e2, w.du3(s), w.dv3(s), w.dw3(s));
        w.dwl3(s) = dot(e3, w.du3(s), w.dv3(s), w.dw3(s));
        // 2. Local coordinates.
        const double x2 = dot(e1, w.xm21(s), w.ym21(s), w.zm21(s));
        const double x3 = dot(e1, w.xm31(s), w.ym31(s), w.zm31(s));
        const double y3 = dot(e2, w.xm31(s), w.ym31(s), w.zm31(s));
        // 3. Slopes of the normal increments: a = x slope, b = minus the y slope.
        const double a = (w.dwl2(s) - w.dwl1(s)) / x2;
        const double b = -((w.dwl3(s) - w.dwl1(s)) * x2 - x3 * (w.dwl2(s) - w.dwl1(s))) / (x2 * y3);
        // 4. Relative rotation increments.
        w.dtxl1(s) = dot(e1, w.dtx1(s), w.dty1(s), w.dtz1(s)) + b;
        w.dtyl1(s) = dot(e2, w.dtx1(s), w.dty1(s), w.dtz1(s)) + a;
        w.dtxl2(s) = dot(e1, w.dtx2(s), w.dty2(s), w.dtz2(s)) + b;
        w.dtyl2(s) = dot(e2, w.dtx2(s), w.dty2(s), w.dtz2(s)) + a;
        w.dtxl3(s) = dot(e1, w.dtx3(s), w.dty3(s), w.dtz3(s)) + b;
        w.dtyl3(s) = dot(e2, w.dtx3(s), w.dty3(s), w.dtz3(s)) + a;
        // 5. Geometry.
        geometry(w, s, x2, x3, y3, x2 * y3 / 2.0);
        // 6. Transverse shear.
        w.gxz(s) = (w.gc1(s) * w.dtxl1(s) + w.gc2(s) * w.dtyl1(s) + w.gc3(s) * w.dtxl2(s) +
                    w.gc4(s) * w.dtyl2(s) + w.gc5(s) * w.dtxl3(s) + w.gc6(s) * w.dtyl3(s)) *
                   w.rarea(s);
        // gyz has no dtxl3 term because its rx3 coefficient is zero, matching the zero bs(12) of
        // shkin2.
        w.gyz(s) = (w.gc7(s) * w.dtxl1(s) + w.gc8(s) * w.dtyl1(s) + w.gc9(s) * w.dtxl2(s) +
                    w.gc10(s) * w.dtyl2(s) + w.gc11(s) * w.dtyl3(s)) *
                   w.rarea(s);
        // 7. Gradients; 8. shear and twist.
        w.exm(s) = (w.dul1(s) - w.dul2(s)) * w.n1x(s);
        w.dvdx(s) = (w.dvl1(s) - w.dvl2(s)) * w.n1x(s);
        w.dtxdx(s) = (w.dtxl1(s) - w.dtxl2(s)) * w.n1x(s);
        w.dtydx(s) = (w.dtyl1(s) - w.dtyl2(s)) * w.n1x(s);
        w.eym(s) = w.n1y(s) * w.dvl1(s) + w.n2y(s) * w.dvl2(s) + w.n3y(s) * w.dvl3(s);
        w.dudy(s) = w.n1y(s) * w.dul1(s) + w.n2y(s) * w.dul2(s) + w.n3y(s) * w.dul3(s);
        w.dtydy(s) = w.n1y(s) * w.dtyl1(s) + w.n2y(s) * w.dtyl2(s) + w.n3y(s) * w.dtyl3(s);
        w.dtxdy(s) = w.n1y(s) * w.dtxl1(s) + w.n2y(s) * w.dtxl2(s) + w.n3y(s) * w.dtxl3(s);
        w.gxym(s) = w.dudy(s) + w.dvdx(s);
        // The sign pairing here matches the third row of bb in shkin2: -n1x and n1x on rx, and
        // n1y..n3y on ry.
        w.kxy(s) = w.dtydy(s) - w.dtxdx(s);
    }
}

// Builds bm, bb and bs for the end-of-step frame (tc), which shlvec4 multiplies with the section
// sums; shblk2 uses the mid-step frame (tm) instead.
void shkin2(ShWork& w, int32_t first, int32_t last)
{
    MatR bm(w.bm.data(), 18, nbdim, "bm");   // bm(r + 3 (c - 1), s)
    MatR bb(w.bb.data(), 27, nbdim, "bb");   // bb(r + 3 (c - 1), s)
    MatR bs(w.bs.data(), 18, nbdim, "bs");   // bs(r + 2 (c - 1), s)
    MatR tw(w.tw.data(), 18, nbdim, "tw");   // tw(m + 6 (c - 1), s)
    for (int32_t s = first; s <= last; ++s) {
        // 1. Local coordinates of the end-of-step corners; 2. geometry.
        const double y3 = w.tc12(s) * w.xc31(s) + w.tc22(s) * w.yc31(s) + w.tc32(s) * w.zc31(s);
        const double x3 = w.tc11(s) * w.xc31(s) + w.tc21(s) * w.yc31(s) + w.tc31(s) * w.zc31(s);
        const double x2 = w.tc11(s) * w.xc21(s) + w.tc21(s) * w.yc21(s) + w.tc31(s) * w.zc21(s);
        geometry(w, s, x2, x3, y3, (x2 / 2.0) * y3);
        const double n1x = w.n1x(s), n1y = w.n1y(s), n2y = w.n2y(s), n3y = w.n3y(s);
        auto m3 = [&](MatR m, int32_t r, int32_t c) -> double& { return m(r + 3 * (c - 1), s); };
        auto m2 = [&](MatR m, int32_t r, int32_t c) -> double& { return m(r + 2 * (c - 1), s); };
        // 3. bm: rows x, y, xy; columns u1 u2 u3 v1 v2 v3.
        const double bmb[3][6] = {{n1x, -n1x, 0.0, 0.0, 0.0, 0.0},
                                  {0.0, 0.0, 0.0, n1y, n2y, n3y},
                                  {n1y, n2y, n3y, n1x, -n1x, 0.0}};
        // bmb is stored row by row, so a view with leading size 6 gives bmr(c, r) = bmb[r - 1][c -
        // 1].
        const Mat<const double> bmr(&bmb[0][0], 6, 3, "bmr");   // bmr(c, r): row r, column c
        for (int32_t r = 1; r <= 3; ++r)
            for (int32_t c = 1; c <= 6; ++c) m3(bm, r, c) = bmr(c, r);
        // 4. bb, columns rx1 rx2 rx3 ry1 ry2 ry3.
        const double bbb[3][6] = {{0.0, 0.0, 0.0, n1x, -n1x, 0.0},
                                  {-n1y, -n2y, -n3y, 0.0, 0.0, 0.0},
                                  {-n1x, n1x, 0.0, n1y, n2y, n3y}};
        const Mat<const double> bbr(&bbb[0][0], 6, 3, "bbr");   // bbr(c - 3, r): row r, column c
        for (int32_t r = 1; r <= 3; ++r)
            for (int32_t c = 4; c <= 9; ++c) m3(bb, r, c) = bbr(c - 3, r);
        // 5. tw: relative rotations against w1, w2, w3.
        const double cc = y3 * x2;
        for (int32_t m = 1; m <= 3; ++m) {
            // tw is the derivative of each relative rotation of shblk2 with respect to w1, w2 and
            // w3. From b it is (x2 - x3)/cc, x3/cc and -x2/cc for rx; from a it is -1/x2, 1/x2 and
            // 0 for ry; it is the same for every corner m.
            tw(m, s) = (x2 - x3) / cc;
            tw(m + 6, s) = x3 / cc;
            tw(m + 12, s) = -(x2 / cc);
            tw(m + 3, s) = -1.0 / x2;
            tw(m + 9, s) = 1.0 / x2;
            tw(m + 15, s) = 0.0;
        }
        // 6. bs, columns rx1 rx2 rx3 ry1 ry2 ry3.
        const double ra = w.rarea(s);
        // Because t carries rarea, these rows equal gc1..gc11 times rarea, so bs times the
        // rotations reproduces gxz and gyz.
        const double t = (y3 / 12.0) * ra;
        const double bsb[2][6] = {
            {(x3 - 2.0 * x2) * t, -(t * (x2 + x3)), -3.0 * x2 * t,
             ((x2 * x2 - x3 * x3) / 12.0) * ra, ((x3 - 2.0 * x2) * x3 / 12.0) * ra,
             ((x2 * (2.0 * x3 - x2)) / 12.0) * ra},
            {-(y3 * t), y3 * t, 0.0, (x3 + 2.0 * x2) * t, (3.0 * x2 - x3) * t, x2 * t}};
        const Mat<const double> bsr(&bsb[0][0], 6, 2, "bsr");   // bsr(c - 3, r): row r, column c
        for (int32_t r = 1; r <= 2; ++r)
            for (int32_t c = 4; c <= 9; ++c) m2(bs, r, c) = bsr(c - 3, r);
        // 7. Columns w1, w2, w3 through the relative rotations.
        for (int32_t c = 1; c <= 3; ++c) {
            for (int32_t r = 1; r <= 3; ++r) {
                double sum = 0.0;
                for (int32_t m = 1; m <= 6; ++m) sum += m3(bb, r, 3 + m) * tw(m + 6 * (c - 1), s);
                m3(bb, r, c) = sum;
            }
            for (int32_t r = 1; r <= 2; ++r) {
                double sum = 0.0;
                for (int32_t m = 1; m <= 6; ++m) sum += m2(bs, r, 3 + m) * tw(m + 6 * (c - 1), s);
                m2(bs, r, c) = sum;
            }
        }
    }
}

}  // namespace vyx
