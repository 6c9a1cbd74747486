// nlel20.cpp: nlel20, nsnle: the bilinear elastic laws of codes 20 (symmetric) and 21
// (non-symmetric); their tangents are chosen by unitan.
#include <cmath>

#include "materials/uniaxial/uniaxial.hpp"

namespace vyx {

namespace {

// Bilinear elastic step with break points (a, sa) above and (b, sb) below, slopes ka above
// a and kb below b, E between; state ua above, ub below, 0 between.
void bilinear_elastic(double& sig, double deps, int32_t& cstat, int32_t pstat, double psig,
                      double peps, double e, double a, double sa, double b, double sb,
                      double ka, double kb, int32_t ua, int32_t ub)
{
    const double r = deps;
    const double x = peps;
    if (std::fabs(r) <= sp_1em10) {
        sig = psig;
        cstat = pstat;
        return;
    }
    if (x > a) {
        if (x + r < a) {   // back inside: share f of the step on the upper branch
            const double f = (a - x) / r;
            sig = psig + r * (e * (1.0 - f) + ka * f);
            cstat = 0;
        } else {
            sig = psig + ka * r;
            cstat = ua;
        }
    } else if (x < b) {
        if (x + r > b) {
            const double f = (b - x) / r;
            sig = psig + r * (e * (1.0 - f) + kb * f);
            cstat = 0;
        } else {
            sig = psig + kb * r;
            cstat = ub;
        }
    } else if (x + r > a) {   // from inside past the upper break point
        const double f = (a - x) / r;
        sig = sa + (1.0 - f) * ka * r;
        cstat = ua;
    } else if (x + r < b) {
        const double f = (b - x) / r;
        sig = sb + (1.0 - f) * kb * r;
        cstat = ub;
    } else {
        sig = psig + e * r;
        cstat = 0;
    }
}

}  // namespace

void nlel20(double& sig, double deps, int32_t& cstat, int32_t pstat, int32_t /*nmatw*/,
            double psig, double peps, VecRc rmat)
{
    const double e1 = rmat(10), s1 = rmat(11);
    const double e2 = (rmat(13) - s1) / (rmat(12) - e1);
    bilinear_elastic(sig, deps, cstat, pstat, psig, peps, rmat(1), e1, s1, -e1, -s1, e2, e2, 1, 1);
}

void nsnle(double& sig, double deps, int32_t& cstat, int32_t pstat, int32_t /*nmatw*/,
           double psig, double peps, VecRc rmat)
{
    bilinear_elastic(sig, deps, cstat, pstat, psig, peps, rmat(1), rmat(10), rmat(11), rmat(12),
                     rmat(13), rmat(14), rmat(15), -1, 1);
}

}  // namespace vyx
