// first_not_finite: the first NaN or infinite value of a vector.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "numerics/finite_check.hpp"

using namespace vyx;

TEST(first_not_finite, PositionOfTheFirstNaNOrInfinity)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double big = std::numeric_limits<double>::max();
    struct Case { std::vector<double> v; int32_t want; };
    const Case cases[] = {
        {{1.0, -big, big, 0.0}, 0},        // large but finite
        {{nan, 1.0, 2.0}, 1},              // first
        {{1.0, inf, nan}, 2},              // middle, the first of two
        {{1.0, 2.0, -inf}, 3},             // last
        {{5e-324, -0.0}, 0},               // denormal and negative zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "want=" << c.want);
        std::vector<double> v = c.v;
        EXPECT_EQ(first_not_finite(VecR(v.data(), static_cast<int32_t>(v.size())), static_cast<int32_t>(v.size())),
                  c.want);
    }
    EXPECT_EQ(first_not_finite(VecR(), 0), 0);   // n = 0
    // Longer vectors, tested eight terms at a time: the first bad term past several chunks,
    // in the short last chunk, and none.
    std::vector<double> w(21, 1.5);
    EXPECT_EQ(first_not_finite(VecR(w.data(), 21), 21), 0);
    w[20] = -inf;
    EXPECT_EQ(first_not_finite(VecR(w.data(), 21), 21), 21);
    w[16] = nan;
    w[11] = inf;
    EXPECT_EQ(first_not_finite(VecR(w.data(), 21), 21), 12);
    EXPECT_EQ(first_not_finite(VecR(w.data(), 21), 11), 0);   // n stops before the bad terms
}
