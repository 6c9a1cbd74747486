// umat4.cpp: umat4, mptan: the Menegotto-Pinto steel law of code 4 and its tangent.
#include <algorithm>
#include <cmath>

#include "materials/uniaxial/uniaxial.hpp"

namespace vyx {

namespace {

// Menegotto-Pinto shape b x + (1 - b) x / (1 + |x|^R)^(1/R); for x < 0 (a step against the
// remembered direction) the odd extension of the curve.
double mp_shape(double x, double b, double r)
{
    return b * x + (1.0 - b) * x / std::pow(1.0 + std::pow(std::fabs(x), r), 1.0 / r);
}

}  // namespace

void umat4(double& sig, VecR chis, int32_t& cstat, int32_t pstat, VecRc phis, double psig,
           double peps, double deps, int32_t /*nmatw*/, VecRc rmat)
{
    const double ey = rmat(10), fy = rmat(11);
    const double e1 = (rmat(13) - rmat(11)) / (rmat(12) - rmat(10));   // hardening slope
    const double r0 = rmat(14), a1 = rmat(15), a2 = rmat(16);
    const double ez = fy / ey;
    const double b = e1 / ez;
    double er = phis(1), sr = phis(2), xi = phis(3);   // last reversal, excursion

    // Strain where the elastic line from (er, sr) meets the tensile / compressive asymptote.
    auto g_plus = [&] { return (fy - e1 * ey + ez * er - sr) / (ez - e1); };
    auto g_minus = [&] { return (-(sr + fy) + e1 * ey + ez * er) / (ez - e1); };

    // 1. No strain change.
    if (deps == 0.0) {
        sig = psig;
        chis(1) = er;
        chis(2) = sr;
        chis(3) = xi;
        chis(4) = peps;
        cstat = 0;
        return;
    }
    const double eps = peps + deps;
    if (deps < 0.0) {
        // 2. Heading for the compressive asymptote; a reversal after a rising run.
        if (pstat == 2) {
            xi = std::max(0.0, (peps - g_plus()) / ey);
            er = peps;
            sr = psig;
        }
        const double gm = g_minus();
        const double sm0 = e1 * (ey + gm) - fy;
        const double x = (eps - er) / (gm - er);
        const double r = r0 - a1 * xi / (a2 + xi);
        sig = sr + (sm0 - sr) * mp_shape(x, b, r);
        cstat = 1;
    } else {
        // 3. Heading for the tensile asymptote; a reversal after a falling run.
        if (pstat == 1) {
            xi = std::max(0.0, (g_minus() - peps) / ey);
            er = peps;
            sr = psig;
        }
        const double gp = g_plus();
        const double sp0 = fy + e1 * (gp - ey);
        const double x = (eps - er) / (gp - er);
        const double r = r0 - a1 * xi / (a2 + xi);
        sig = sr + (sp0 - sr) * mp_shape(x, b, r);
        cstat = 2;
    }
    chis(1) = er;
    chis(2) = sr;
    chis(3) = xi;
    chis(4) = eps;
}

void mptan(double& et, VecRc rmat, VecRc chis, int32_t cstat, int32_t /*nmatw*/)
{
    const double ez = rmat(11) / rmat(10);
    if (cstat == 0) {
        et = ez;
        return;
    }
    const double e2 = (rmat(13) - rmat(11)) / (rmat(12) - rmat(10));
    const double b = e2 / ez;
    const double h1 = chis(1), h2 = chis(2);
    double es = 0.0;   // strain where the elastic line from the reversal meets the asymptote
    if (cstat == 1)
        es = (ez * h1 - h2 + e2 * rmat(10) - rmat(11)) / (ez - e2);
    else if (cstat == 2)
        es = (ez * h1 - h2 + rmat(11) - e2 * rmat(10)) / (ez - e2);
    const double xi = chis(3);
    const double r = rmat(14) - rmat(15) * xi / (rmat(16) + xi);
    const double x = (chis(4) - h1) / (es - h1);
    et = ez * (b + (1.0 - b) / std::pow(1.0 + std::pow(std::fabs(x), r), 1.0 + 1.0 / r));
}

}  // namespace vyx
