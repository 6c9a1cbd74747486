// The elastic beam's initial-stress matrix from its 3 x 3 blocks (pk12a), and the 6 x 6
// two-sided product trip66 against the block transformation.
#include <gtest/gtest.h>

#include <cmath>

#include "common/commons.hpp"
#include "elements/line/elastic_beam.hpp"
#include "numerics/small_matrices.hpp"
#include "model/line_axes.hpp"
#include "solver/equations/equations.hpp"
#include "support/test_util.hpp"

using namespace vyx;

namespace {

// 6 x 6 frame of a skew member from axisbm.
void skew_frame(double t[36])
{
    double r[3] = {0.2, -0.3, 1.0};
    int32_t code = -1;
    axisbm(MatR(t, 6, 6), 0.0, 0.0, 0.0, 1.5, 0.7, -0.4, VecR(r, 3), code);
    ASSERT_EQ(code, 0);
}

// Skew matrix S(v) (S w = v x w), 3 x 3 by columns.
void skew(double s[9], const double v[3])
{
    const double m[9] = {0, v[2], -v[1], -v[2], 0, v[0], v[1], -v[0], 0};
    for (int32_t i = 0; i < 9; ++i) s[i] = m[i];
}

}  // namespace

TEST(trip66, AgreesWithTheBlockTransformation)
{
    double t[36], a[36], b[36], v[6], w[6];
    skew_frame(t);
    for (int32_t i = 0; i < 36; ++i) a[i] = b[i] = std::cos(0.3 * i) * 5.0;
    trip66(MatR(a, 6, 6), MatR(t, 6, 6), VecR(v, 6));
    trnblk(MatR(b, 6, 6), MatR(t, 6, 6), VecR(w, 6), 1);
    for (int32_t i = 0; i < 36; ++i) EXPECT_NEAR(a[i], b[i], 1e-13);
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(v[i], a[30 + i]);
}

TEST(pk12a, PackedInitialStressMatrixOfTheElasticBeam)
{
    reset_commons();
    // stifk0 with kanal = 2, d = 0 and a stored state eps0: ks holds the section forces
    // s = D eps0, (n, m) = T s. pk12a(S(n), S(m), S(p), S(n)) must give ks packed.
    const double e = 210.0, g = 81.0;
    double p[24] = {3.0, 0.02, -0.03, 0.7, 0.9, 0.05, 0.4, 0.85, 0.8};
    double xe[6] = {0.0, 0.0, 0.0, 1.5, 0.7, -0.4}, d[12] = {};
    double eps0[6] = {1e-3, 2e-4, -3e-4, 5e-4, -2e-3, 1.5e-3};
    double t[36], k0[144] = {}, ks[144] = {};
    skew_frame(t);
    stifk0(MatR(k0, 12, 12), MatR(ks, 12, 12), e, g, VecR(p, 24), VecR(d, 12), VecR(xe, 6),
           VecR(eps0, 6), MatR(t, 6, 6), 2, 1);
    // Section forces by hand from the rigidity of trmat6.
    double dm[36] = {};
    trmat6(MatR(dm, 6, 6), e, g, VecR(p, 24));
    double s[6] = {}, nm[6] = {};
    for (int32_t i = 0; i < 6; ++i)
        for (int32_t j = 0; j < 6; ++j) s[i] += dm[i + 6 * j] * eps0[j];
    for (int32_t i = 0; i < 6; ++i)
        for (int32_t j = 0; j < 6; ++j) nm[i] += t[i + 6 * j] * s[j];
    const double hp[3] = {0.75, 0.35, -0.2};   // half chord
    double sn[9], sm[9], sp[9];
    skew(sn, nm);
    skew(sm, nm + 3);
    skew(sp, hp);
    double pk[78];
    pk12a(VecR(pk, 78), MatR(sn, 3, 3), MatR(sm, 3, 3), MatR(sp, 3, 3), MatR(sn, 3, 3));
    double scale = 0.0;
    for (double x : ks) scale = std::fmax(scale, std::fabs(x));
    ASSERT_GT(scale, 0.0);
    for (int32_t i = 1; i <= 12; ++i)
        for (int32_t j = i; j <= 12; ++j) {
            SCOPED_TRACE(testing::Message() << "(" << i << "," << j << ")");
            EXPECT_NEAR(pk[packed_pos(12, i, j) - 1], ks[(i - 1) + 12 * (j - 1)], 1e-13 * scale);
        }
}
