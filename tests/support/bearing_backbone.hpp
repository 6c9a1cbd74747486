// bearing_backbone.hpp: the backbone of a rubber bearing of kind 1, grade 12, worked by
// hand from the kind's coefficient row (single-precision coefficients), for the bearing
// law's tests and the force pass's.
#pragma once

namespace vyx::test {

struct Backbone {
    double g1, g2, g3, tmax, t1, t2, t3, gama1, gama3;
};

// The backbone at the shear strain amplitude g.
inline Backbone kind1_backbone(double g)
{
    auto cubic = [g](float c1, float c2, float c3) {
        return double(c1) * g - double(c2) * g * g + double(c3) * g * g * g;
    };
    Backbone b {};
    b.tmax = cubic(1.65f, 0.428f, 0.111f);
    b.t3 = cubic(1.54f, 0.565f, 0.0754f);
    b.t2 = cubic(0.8f, 0.349f, 0.05f);
    b.gama1 = double(0.888f) * g;
    b.gama3 = double(0.65f) * g;
    b.g2 = (b.t3 - b.t2) / b.gama3;
    b.t1 = b.gama1 * b.g2 - b.t2;
    b.g3 = (b.tmax - b.t3) / (g - b.gama3);
    b.g1 = (b.tmax - b.t1) / (g - b.gama1);
    return b;
}

}  // namespace vyx::test
