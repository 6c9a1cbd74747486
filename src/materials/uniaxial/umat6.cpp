// umat6.cpp: umat6, mat10, tblint, etang, etan10: the multilinear bound-curve laws of
// codes 6 (5-point table) and 10 (3-point table), their table walk and tangents.
#include <algorithm>
#include <cmath>

#include "materials/uniaxial/uniaxial.hpp"

namespace vyx {

namespace {

// Ordinate of segment s (points s and s+1) of the table at abscissa x; a segment of zero
// length gives the ordinate of its end.
double table_value(VecRc t, int32_t s, double x)
{
    const double xa = t(2 * s - 1), ya = t(2 * s);
    const double xb = t(2 * s + 1), yb = t(2 * s + 2);
    if (xb == xa) return yb;
    return ya + (yb - ya) * (x - xa) / (xb - xa);
}

// One step of the multilinear law with a table of npts points from rmat(10).
void table_law(int32_t npts, double& sig, VecR chis, int32_t& cstat, int32_t pstat, VecRc phis,
               double psig, double deps, VecRc rmat)
{
    if (std::fabs(deps) < no_step) {
        sig = psig;
        chis(1) = phis(1);
        chis(2) = phis(2);
        chis(3) = phis(3);
        cstat = pstat;
        return;
    }
    const VecRc table = rmat.from(10, 2 * npts);
    const double c = rmat(5);
    const double ey = rmat(10), fy = rmat(11);
    const double e = fy / ey;
    double ea = std::max(phis(1), ey);              // accumulated strain
    double sp = (phis(2) == 0.0) ? fy : phis(2);    // upper bound
    double sm = (phis(3) == 0.0) ? -fy : phis(3);   // lower bound
    const double trial = psig + e * deps;

    // 4. Yielding up / down by the plastic part dx along the table.
    auto up = [&](double dx) {
        double dy = 0.0;
        int32_t k = 0;
        tblint(table, npts, ea, dx, dy, k);
        sp += dy;
        cstat = -k;
        sm = std::max(sm, sp - 2.0 * (fy + c * (sp - fy)));
        sig = sp;
    };
    auto down = [&](double dx) {
        double dy = 0.0;
        int32_t k = 0;
        tblint(table, npts, ea, dx, dy, k);
        sm -= dy;
        cstat = k;
        sp = std::min(sp, sm + 2.0 * (fy + c * (std::fabs(sm) - fy)));
        sig = sm;
    };
    auto elastic = [&] {
        cstat = 0;
        sig = trial;
    };
    auto part = [&](double bound) {   // plastic part of the step beyond a bound
        return std::fabs(deps) * std::fabs(trial - bound) / std::fabs(e * deps);
    };

    if (pstat == 0) {
        // 1. Elastic state.
        if (trial > sp)
            up(part(sp));
        else if (trial >= sm)
            elastic();
        else
            down(part(sm));
    } else if (pstat < 0) {
        // 2. Last yielding upward.
        if (deps > 0.0)
            up(std::fabs(deps));
        else if (trial >= sm)
            elastic();
        else
            down(part(sm));
    } else {
        // 3. Last yielding downward.
        if (deps >= 0.0) {
            if (trial > sp)
                up(part(sp));
            else
                elastic();
        } else {
            down(std::fabs(deps));
        }
    }
    chis(1) = ea;
    chis(2) = sp;
    chis(3) = sm;
}

// Tangent of a table law: E0 in state 0, else the slope of segment |state|, at least
// 0.001 E0.
double table_tangent(VecRc rmat, int32_t cstat)
{
    const double ez = rmat(11) / rmat(10);
    if (cstat == 0) return ez;
    const int32_t k = std::abs(cstat);
    const double slope =
        (rmat(11 + 2 * k) - rmat(9 + 2 * k)) / (rmat(10 + 2 * k) - rmat(8 + 2 * k));
    return std::max(0.001 * ez, slope);
}

}  // namespace

void tblint(VecRc table, int32_t n, double& x, double dx, double& dy, int32_t& k)
{
    // Segment holding x: before the first point whose abscissa exceeds x.
    int32_t i = 1;
    while (i <= n && !(table(2 * i - 1) > x)) ++i;
    int32_t s = (i > n) ? n - 1 : std::max(i - 1, 1);
    const double y0 = table_value(table, s, x);
    const double xn = x + dx;
    while (s <= n - 1 && xn > table(2 * s + 1)) ++s;
    if (s >= n) {
        // Past the last point: the abscissa stops there.
        x = table(2 * n - 1);
        dy = table(2 * n) - y0;
        k = n;
    } else {
        dy = table_value(table, s, xn) - y0;
        x = xn;
        k = s;
    }
}

void umat6(double& sig, VecR chis, int32_t& cstat, int32_t pstat, VecRc phis, double psig,
           double deps, int32_t /*nmatw*/, VecRc rmat)
{
    table_law(5, sig, chis, cstat, pstat, phis, psig, deps, rmat);
}

void mat10(double& sig, VecR chis, int32_t& cstat, int32_t pstat, VecRc phis, double psig,
           double deps, int32_t /*nmatw*/, VecRc rmat)
{
    table_law(3, sig, chis, cstat, pstat, phis, psig, deps, rmat);
}

void etang(double& et, VecRc rmat, int32_t cstat, int32_t /*nmatw*/)
{
    et = table_tangent(rmat, cstat);
}

void etan10(double& et, VecRc rmat, int32_t cstat, int32_t /*nmatw*/)
{
    et = table_tangent(rmat, cstat);
}

}  // namespace vyx
