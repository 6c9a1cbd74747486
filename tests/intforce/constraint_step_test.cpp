// Tests of cpedsp and zero36: the rigid-link transfer against gmatrl, extension blocks,
// rigid-link and constraint slaves, and the checked assembly.
#include <gtest/gtest.h>

#include "intforce/intforce.hpp"
#include "solver/equations/equations.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

TEST(zero36, IsTheTransposeOfTheDisplacementTransfer)
{
    double c[6] = {0.3, -1.2, 2.5, 1.7, 0.4, -0.9};
    double r[36], g[36];
    zero36(VecR(r, 36, "r"), VecR(c, 6, "c"));
    gmatrl(VecR(g, 36, "g"), c[0], c[1], c[2], c[3], c[4], c[5]);
    for (int32_t i = 0; i < 6; ++i)
        for (int32_t j = 0; j < 6; ++j) EXPECT_EQ(r[i + 6 * j], g[j + 6 * i]) << i << "," << j;
}

}  // namespace
}  // namespace vyx
