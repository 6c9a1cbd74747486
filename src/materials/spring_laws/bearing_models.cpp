// bearing_models.cpp: rbpoly, brgkg, rbhys2: the bearing laws of the other bearing models
// (polynomial characteristics by class, bilinear envelope), none of them called by the
// analysis.
#include "materials/spring_laws/spring_laws.hpp"

#include <algorithm>
#include <cmath>

namespace vyx {

namespace {

// Quartic characteristics by class (rows p1, p2, p3; constant term first).
constexpr double poly[3][3][5] = {
    {{13.606, -14.281, 8.7294, -2.1797, 0.20376},
     {1.5104, -1.5458, 0.96921, -0.24207, 0.02264},
     {2.3686, -2.7376, 1.7359, -0.47343, 0.048822}},
    {{17.373, -18.491, 11.387, -2.8785, 0.27479},
     {1.9295, -2.0548, 1.266, -0.32021, 0.030587},
     {2.9607, -3.422, 2.1699, -0.59179, 0.061028}},
    {{21.202, -22.842, 14.156, -3.6142, 0.35088},
     {2.3548, -2.5389, 1.5744, -0.40224, 0.039077},
     {3.5528, -4.1064, 2.6039, -0.71015, 0.073234}},
};

double quartic(const double* c, double x)
{
    return c[0] + x * (c[1] + x * (c[2] + x * (c[3] + x * c[4])));
}

// One step of a bilinear law with elastic stiffness k1 inside the band [lo, up] and
// stiffness k2 on its bounds: s 1 on the upper bound, -1 on the lower one, 0 inside.
void bilinear_band(double du, double k1, double k2, double up, double lo, double& k,
                   int32_t& s, double& f)
{
    if ((s == 1 && du >= 0.0) || (s == -1 && du <= 0.0)) {
        // Going on along the bound.
        f = s == 1 ? up : lo;
        k = k2;
        return;
    }
    const double ft = f + k1 * du;
    if (ft >= up) {
        s = 1; f = up; k = k2;
    } else if (ft <= lo) {
        s = -1; f = lo; k = k2;
    } else {
        s = 0; f = ft; k = k1;
    }
}

}  // namespace

void rbpoly(double& p1, double& p2, double& p3, double& q, double x, int32_t c)
{
    const int32_t r = (c >= 1 && c <= 3) ? c - 1 : 2;
    p1 = quartic(poly[r][0], x);
    p2 = quartic(poly[r][1], x);
    p3 = quartic(poly[r][2], x);
    q = x * (p3 - p2) * p1 / (p1 - p2);
}

void brgkg(int32_t kg, double du, double& k, int32_t& s, double& d, double& f, double& amp)
{
    const int32_t c = kg == 8 ? 1 : (kg == 10 ? 2 : 3);
    const double dn = d + du;
    amp = std::max({amp, std::fabs(dn), 1e-5});
    double p1, p2, p3, q;
    rbpoly(p1, p2, p3, q, amp, c);
    // Envelope f = +-q + p2 d' around an elastic band of slope p1.
    bilinear_band(du, p1, p2, q + p2 * dn, -q + p2 * dn, k, s, f);
    d = dn;
}

void rbhys2(double t, double area, double du, double& k, int32_t& s, double& d, double& f,
            double& dmax, double& fu)
{
    const double dn = d + du;
    const double g = std::max(std::fabs(dn), dmax) / t;
    // Characteristic stresses q1, q2 at the strain amplitude.
    double q1, q2;
    if (g <= 0.35) {
        q1 = 23.82 * g;
        q2 = 29.7 * g;
    } else if (g <= 0.5) {
        q1 = 8.337;
        q2 = 10.395;
    } else {
        q1 = 8.337;
        q2 = g <= 2.0 ? (2.7752 * g - 12.5604) * g + 15.9814
                      : static_cast<double>(1.9614f);
    }
    const double qd = q1 * area;   // characteristic force
    const double k2 = g > 0.0 ? (q2 - q1) * area / (g * t) : (29.7 - 23.82) * area / t;
    const double k1 = 6.5 * k2;
    const double fy = k1 * qd / (k1 - k2);
    if (s == 0 && fu == 0.0) fu = fy;   // never loaded: the band -fy .. fy
    if (s == 1 || s == -1) {
        if (du * s >= 0.0) {
            // Going on along the bound: second stiffness; the bound follows the force.
            k = k2;
            f = f + k2 * du;
            fu = s == 1 ? f : f + 2.0 * fy;
        } else {
            // Reversal: elastic.
            s = 0;
            k = k1;
            f = f + k1 * du;
        }
    } else {
        const double ft = f + k1 * du;
        if (ft >= fu) {
            s = 1; k = k2; f = fu;
        } else if (ft <= fu - 2.0 * fy) {
            s = -1; k = k2; f = fu - 2.0 * fy;
        } else {
            s = 0; k = k1; f = ft;
        }
    }
    dmax = std::max(dmax, std::fabs(dn));
    d = dn;
}

}  // namespace vyx
