// end_displacements.cpp: eldloc, eldtru, eldrot, rotvec: end data of the 2-node line elements.
#include "elements/line_common/end_displacements.hpp"

#include <cmath>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "model/line_axes.hpp"

namespace vyx {

namespace {

// eldisp(6(k-1)+1..6k) = t^T u for end k.
void to_local(MatR t, VecR eldisp, int32_t k, VecR u)
{
    const int32_t o = 6 * (k - 1);
    for (int32_t i = 1; i <= 6; ++i) {
        double s = 0.0;
        for (int32_t m = 1; m <= 6; ++m) s += t(m, i) * u(m);
        eldisp(o + i) = s;
    }
}

double dist3(VecR p, VecR q)
{
    const double dx = q(1) - p(1), dy = q(2) - p(2), dz = q(3) - p(3);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

void print_eldisp(VecR eldisp, int32_t id1, int32_t id2, int32_t elid)
{
    if (runctl.idebug(1) < 2) return;
    write_fmt(runctl.lout, "(' ** eldisp ** ielem=',i3)", elid);
    write_fmt(runctl.lout, "(i3,'=>',6g11.4)", id1, eldisp.from(1, 6));
    write_fmt(runctl.lout, "(i3,'=>',6g11.4)", id2, eldisp.from(7, 6));
}

void eldloc(MatR t, double& xl, VecR eldisp, VecR x1, VecR x2, VecR u1, VecR u2, VecR z,
            int32_t id1, int32_t id2, int32_t elid)
{
    // 1. Length.  2. Frame with the end-1 z axis as reference.  3. Local end vectors.
    xl = dist3(x1, x2);
    int32_t code = 0;
    axisbm(t, x1(1), x1(2), x1(3), x2(1), x2(2), x2(3), z.from(1, 3), code);
    to_local(t, eldisp, 1, u1);
    to_local(t, eldisp, 2, u2);
    print_eldisp(eldisp, id1, id2, elid);
}

void eldtru(MatR t, double& xl, VecR eldisp, VecR c1, VecR c2, VecR x1, VecR x2, VecR u1,
            VecR u2, VecR z, int32_t kanal, int32_t id1, int32_t id2, int32_t elid)
{
    // End coordinates by the analysis kind; reference = sum of both ends' z axes.
    VecR p1 = kanal != 0 ? c1 : x1;
    VecR p2 = kanal != 0 ? c2 : x2;
    double rv[3] = {z(1) + z(4), z(2) + z(5), z(3) + z(6)};
    xl = dist3(p1, p2);
    int32_t code = 0;
    axisbm(t, p1(1), p1(2), p1(3), p2(1), p2(2), p2(3), VecR(rv, 3, "r"), code);
    to_local(t, eldisp, 1, u1);
    to_local(t, eldisp, 2, u2);
    print_eldisp(eldisp, id1, id2, elid);
}

void eldrot(MatR t, double& xl, VecR xe, VecR eldisp, VecR ya, VecR za, VecR th, VecR c1,
            VecR c2, VecR x1, VecR x2, VecR u1, VecR u2, VecR y, VecR z, int32_t kanal,
            int32_t id1, int32_t id2, int32_t elid)
{
    // 1. Base coordinates.
    VecR p1 = kanal != 0 ? c1 : x1;
    VecR p2 = kanal != 0 ? c2 : x2;
    // 2. End coordinates, shifted by half the nodal translations when kanal is not 0.
    for (int32_t i = 1; i <= 3; ++i) {
        xe(i) = kanal != 0 ? p1(i) + 0.5 * u1(i) : p1(i);
        xe(i + 3) = kanal != 0 ? p2(i) + 0.5 * u2(i) : p2(i);
    }
    // 3. Length and frame from the base coordinates.
    double rv[3] = {z(1) + z(4), z(2) + z(5), z(3) + z(6)};
    xl = dist3(p1, p2);
    int32_t code = 0;
    axisbm(t, p1(1), p1(2), p1(3), p2(1), p2(2), p2(3), VecR(rv, 3, "r"), code);
    // 4. End vector in global components.  5. Copies of the stored axes.
    for (int32_t i = 1; i <= 6; ++i) {
        eldisp(i) = u1(i);
        eldisp(i + 6) = u2(i);
        ya(i) = y(i);
        za(i) = z(i);
    }
    // 6. Rotate both ends' axes by half the mean end rotation.
    if (kanal > 0) {
        for (int32_t i = 1; i <= 3; ++i) {
            th(i) = (u1(i + 3) + u2(i + 3)) / 4.0;
            th(i + 3) = th(i);
        }
        rotvec(ya, za, th, 2);
    }
    print_eldisp(eldisp, id1, id2, elid);
}

void rotvec(VecR a, VecR b, VecR th, int32_t n)
{
    for (int32_t j = 1; j <= n; ++j) {
        const int32_t o = 3 * (j - 1);
        // 1. Squared angle.  2. Series factors.
        const double t1 = th(o + 1), t2 = th(o + 2), t3 = th(o + 3);
        const double t = t1 * t1 + t2 * t2 + t3 * t3;
        const double c1 = 1.0 - t / 6.0 + t * t / 120.0;
        const double c2 = 0.5 - t / 24.0 + t * t / 720.0;
        // 3. S = skew(theta), R = I + c1 S + c2 S^2 (column by column).
        double s[3][3] = {{0.0, -t3, t2}, {t3, 0.0, -t1}, {-t2, t1, 0.0}};   // s[i][k] = S(i+1,k+1)
        double r[3][3];
        for (int32_t i = 0; i < 3; ++i)
            for (int32_t k = 0; k < 3; ++k) {
                double s2 = 0.0;
                for (int32_t m = 0; m < 3; ++m) s2 += s[i][m] * s[m][k];
                r[i][k] = (i == k ? 1.0 : 0.0) + c1 * s[i][k] + c2 * s2;
            }
        // 4. a_j = R a_j, b_j = R b_j.
        double av[3], bv[3];
        for (int32_t i = 0; i < 3; ++i) {
            av[i] = r[i][0] * a(o + 1) + r[i][1] * a(o + 2) + r[i][2] * a(o + 3);
            bv[i] = r[i][0] * b(o + 1) + r[i][1] * b(o + 2) + r[i][2] * b(o + 3);
        }
        for (int32_t i = 0; i < 3; ++i) {
            a(o + 1 + i) = av[i];
            b(o + 1 + i) = bv[i];
        }
    }
}

}  // namespace vyx
