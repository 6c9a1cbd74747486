// The elastic beam (stifk0) against the 2-node fiber beam (fibbm) of the same section sums:
// with one point along the element the fiber beam is the shear-flexible elastic beam.
#include <gtest/gtest.h>

#include <cmath>

#include "elements/fiber/fiber_beam.hpp"
#include "elements/fiber/fiber_cells.hpp"
#include "elements/line/elastic_beam.hpp"
#include "support/listing_capture.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

using test::Fiber;
using test::ListingCapture;
using test::rectangle;

const double e = Fiber::e, g = Fiber::g;

TEST(fibbm, ManyCellsMatchTheElasticBeamOfTheSameSums)
{
    ListingCapture lst;
    // Rectangle 0.3 x 0.5 in 4 x 6 cells. Midpoint sums by hand: A = b h, sum A y^2 =
    // A b^2/12 (1 - 1/16), sum A z^2 = A h^2/12 (1 - 1/36), J = both. One point along the
    // element makes the fiber beam the shear-flexible elastic beam (stifk0) with these
    // AX, IY, IZ, AJ and shear factors 1.
    const double b = 0.3, h = 0.5, len = 2.5, a = b * h;
    const double iz = a * b * b / 12 * (1 - 1.0 / 16), iy = a * h * h / 12 * (1 - 1.0 / 36);
    Fiber f(b, h, rectangle(b, h, 4, 6, 0, 0));
    f.run(len);
    ASSERT_EQ(f.status, 0);
    MatR k = f.k();
    EXPECT_NEAR_REL(k(1, 1), e * a / len, 1e-12);
    EXPECT_NEAR_REL(k(4, 4), g * (iy + iz) / len, 1e-12);
    EXPECT_NEAR_REL(k(5, 5), e * iy / len + g * a * len / 4, 1e-12);
    EXPECT_NEAR_REL(k(6, 6), e * iz / len + g * a * len / 4, 1e-12);
    EXPECT_NEAR_REL(k(3, 5), -g * a / 2, 1e-12);
    // The elastic beam along x (T = I): AX, GY, GZ, IY, IZ, IYZ, AJ, AKY, AKZ.
    double p[24] = {a, 0, 0, iy, iz, 0, iy + iz, 1.0, 1.0};
    double k0[144] = {}, ks[144] = {}, t[36] = {}, d[12] = {}, xe[6] = {0, 0, 0, len, 0, 0}, e0[6] = {};
    for (int32_t i = 0; i < 6; ++i) t[7 * i] = 1.0;
    stifk0(MatR(k0, 12, 12), MatR(ks, 12, 12), e, g, VecR(p, 24), VecR(d, 12), VecR(xe, 6),
           VecR(e0, 6), MatR(t, 6, 6), 0, 1);
    double kmax = 0;
    for (double x : k0) kmax = std::fmax(kmax, std::fabs(x));
    for (int32_t j = 1; j <= 12; ++j)
        for (int32_t i = 1; i <= 12; ++i) EXPECT_NEAR(k(i, j), k0[(i - 1) + 12 * (j - 1)], 1e-12 * kmax);
}

}  // namespace
}  // namespace vyx
