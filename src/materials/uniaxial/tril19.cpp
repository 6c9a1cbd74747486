// tril19.cpp: tril19, tan19: trilinear law with memory of code 19 and its tangent.
#include <algorithm>
#include <cmath>

#include "materials/uniaxial/uniaxial.hpp"

namespace vyx {

void tril19(double& sig, VecR chis, int32_t& cstat, int32_t pstat, VecRc phis, double psig,
            double deps, int32_t /*nmatw*/, VecRc rmat)
{
    if (std::fabs(deps) < no_step) {
        sig = psig;
        for (int32_t w = 1; w <= 4; ++w) chis(w) = phis(w);
        cstat = pstat;
        return;
    }
    const double e1 = rmat(10), s1 = rmat(11);
    const double e2 = rmat(12), s2 = rmat(13);
    const double e3 = rmat(14), s3 = rmat(15);
    const double k1 = s1 / e1;                  // elastic slope
    const double k2 = (s2 - s1) / (e2 - e1);    // second branch
    const double k3 = (s3 - s2) / (e3 - e2);    // third branch
    // Yield levels: upper first, upper second, lower first, lower second (0 = initial).
    double p1 = (phis(1) == 0.0) ? s1 : phis(1);
    double p2 = (phis(2) == 0.0) ? s2 : phis(2);
    double p3 = (phis(3) == 0.0) ? -s1 : phis(3);
    double p4 = (phis(4) == 0.0) ? -s2 : phis(4);

    double s = psig;   // running base stress
    double r = deps;   // running increment
    const double t = s + k1 * r;

    // Where the step goes on after the elastic entry: a branch, or the end.
    enum Branch { tension2, tension3, compression2, compression3, done };
    Branch b = done;
    // The part of the increment beyond level p (elastic trial t).
    auto beyond = [&](double p) {
        r = r * std::fabs(t - p) / std::fabs(k1 * r);
        s = p;
    };

    switch (pstat) {
    case 0:
        if (t > p1) { beyond(p1); b = tension2; }
        else if (t < p3) { beyond(p3); b = compression2; }
        else { sig = t; cstat = 0; }
        break;
    case 20:
        if (t > p1) { beyond(p1); b = tension2; }
        else if (t < p4) { beyond(p4); b = compression3; }
        else { sig = t; cstat = 20; }
        break;
    case -20:
        if (t > p2) { beyond(p2); b = tension3; }
        else if (t < p3) { beyond(p3); b = compression2; }
        else { sig = t; cstat = -20; }
        break;
    case -1: b = tension2; break;
    case -2: b = tension3; break;
    case 1: b = compression2; break;
    case 2: b = compression3; break;
    default: sig = t; break;   // unknown state: elastic trial, state word not written
    }

    // Branches in tension and compression; a branch may hand over to the third one.
    if (b == tension2) {
        if (r < 0.0) {
            sig = s + k1 * r;
            cstat = 0;
            p1 = s;
            p3 = s - 2.0 * s1;
            b = done;
        } else if (s + k2 * r > p2) {
            r = r * std::fabs(s + k2 * r - p2) / std::fabs(k2 * r);
            s = p2;
            b = tension3;
        } else {
            sig = s + k2 * r;
            cstat = -1;
            b = done;
        }
    } else if (b == compression2) {
        if (r > 0.0) {
            sig = s + k1 * r;
            cstat = 0;
            p3 = s;
            p1 = s + 2.0 * s1;
            b = done;
        } else if (s + k2 * r < p4) {
            r = r * std::fabs(s + k2 * r - p4) / std::fabs(k2 * r);
            s = p4;
            b = compression3;
        } else {
            sig = s + k2 * r;
            cstat = 1;
            b = done;
        }
    }
    if (b == tension3) {
        if (r < 0.0) {
            sig = s + k1 * r;
            cstat = -20;
            p2 = s;
            p3 = s - 2.0 * s1;
            p4 = s - 2.0 * s2;
        } else {
            sig = s + k3 * r;
            cstat = -2;
        }
    } else if (b == compression3) {
        if (r > 0.0) {
            sig = s + k1 * r;
            cstat = 20;
            p4 = s;
            p1 = s + 2.0 * s1;
            p2 = s + 2.0 * s2;
        } else {
            sig = s + k3 * r;
            cstat = 2;
        }
    }
    chis(1) = p1;
    chis(2) = p2;
    chis(3) = p3;
    chis(4) = p4;
}

void tan19(double& et, VecRc rmat, int32_t cstat, int32_t /*nmatw*/)
{
    const double k1 = rmat(11) / rmat(10);
    switch (cstat) {
    case 1:
    case -1: et = (rmat(13) - rmat(11)) / (rmat(12) - rmat(10)); break;
    case 2:
    case -2: et = std::max((rmat(15) - rmat(13)) / (rmat(14) - rmat(12)), 0.001 * k1); break;
    default: et = k1; break;
    }
}

}  // namespace vyx
