// chkeig: the Rayleigh quotient of each eigenvector beside its eigenvalue.
#include <gtest/gtest.h>

#include "support/listing_capture.hpp"
#include "solver/modal/modal.hpp"
#include "support/test_util.hpp"

using namespace vyx;
using vyx::test::ListingCapture;

TEST(chkeig, RayleighQuotientBesideEigenvalue)
{
    ListingCapture lst;
    // K = [[2, -1], [-1, 2]]: eigenpairs 1 with (1, 1)/sqrt2 and 3 with (1, -1)/sqrt2.
    int32_t maxa[3] = {1, 2, 4};
    double k[3] = {2.0, 2.0, -1.0};
    const double h = 1.0 / std::sqrt(2.0);
    double phi[4] = {h, h, h, -h}, eig[2] = {1.0, 3.0}, tt[2];
    chkeig(2, VecR(k, 3), VecI(maxa, 3), MatR(phi, 2, 2), VecR(eig, 2), 2, VecR(tt, 2));
    const auto& l = lst.lines();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0], "check eig=  0.1000E+01 eigen value=  0.1000E+01");
    EXPECT_EQ(l[1], "check eig=  0.3000E+01 eigen value=  0.3000E+01");
}
