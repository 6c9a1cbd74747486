// Tests of stifk0 and trmat6: hand-worked terms of a member along x, symmetry, rigid-body
// modes, rotation of the member, and the initial-stress matrix of a normal force.
#include <gtest/gtest.h>

#include <cmath>

#include "common/commons.hpp"
#include "elements/line/elastic_beam.hpp"
#include "model/line_axes.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

// Distinct, non-round section values: AX, GY, GZ, IY, IZ, IYZ, AJ, AKY, AKZ.
struct Section {
    double p[24] = {3.1, 0.0, 0.0, 0.53, 0.71, 0.0, 0.93, 0.83, 0.67};
    VecR v() { return VecR(p, 24, "rpr"); }
};

struct Beam {
    double k0[144] = {}, ks[144] = {}, t[36] = {}, d[12] = {}, xe[6] = {}, eps0[6] = {};
    MatR k0v() { return MatR(k0, 12, 12, "k0"); }
    MatR ksv() { return MatR(ks, 12, 12, "ks"); }
    MatR tv() { return MatR(t, 6, 6, "t"); }
    // Frame of the member from xe with the reference vector r (axisbm).
    void frame(const double r[3])
    {
        double rv[3] = {r[0], r[1], r[2]};
        int32_t code = -1;
        axisbm(tv(), xe[0], xe[1], xe[2], xe[3], xe[4], xe[5], VecR(rv, 3, "r"), code);
        ASSERT_EQ(code, 0);
    }
    void run(Section& s, double e, double g, int32_t kanal)
    {
        stifk0(k0v(), ksv(), e, g, s.v(), VecR(d, 12, "d"), VecR(xe, 6, "xe"),
               VecR(eps0, 6, "eps0"), tv(), kanal, 1);
    }
};

const double e = 210.0, g = 81.0, len = 2.3;

TEST(stifk0, AxialBendingTorsionTermsOfMemberAlongX)
{
    reset_commons();
    Section s;
    Beam b;
    b.xe[3] = len;
    const double r[3] = {0.0, 0.0, 1.0};
    b.frame(r);
    b.run(s, e, g, 0);
    MatR k = b.k0v();
    const double ax = s.p[0], iy = s.p[3], iz = s.p[4], aj = s.p[6], aky = s.p[7], akz = s.p[8];
    EXPECT_NEAR_REL(k(1, 1), e * ax / len, 1e-14);
    EXPECT_NEAR_REL(k(1, 7), -e * ax / len, 1e-14);
    EXPECT_NEAR_REL(k(2, 2), g * ax * aky / len, 1e-14);
    EXPECT_NEAR_REL(k(3, 3), g * ax * akz / len, 1e-14);
    EXPECT_NEAR_REL(k(2, 6), g * ax * aky / 2, 1e-14);    // (v1, rz1)
    EXPECT_NEAR_REL(k(3, 5), -g * ax * akz / 2, 1e-14);   // (w1, ry1)
    EXPECT_NEAR_REL(k(4, 4), g * aj / len, 1e-14);
    EXPECT_NEAR_REL(k(4, 10), -g * aj / len, 1e-14);
    EXPECT_NEAR_REL(k(5, 5), e * iy / len + g * ax * akz * len / 4, 1e-14);
    EXPECT_NEAR_REL(k(6, 6), e * iz / len + g * ax * aky * len / 4, 1e-14);
    EXPECT_NEAR_REL(k(6, 12), -e * iz / len + g * ax * aky * len / 4, 1e-14);
    // No coupling of axial force and bending without GY, GZ, IYZ.
    for (const int32_t j : {2, 3, 4, 5, 6, 8, 9, 10, 11, 12}) EXPECT_EQ(k(1, j), 0.0);
    EXPECT_EQ(b.ks[0], 0.0);
}

TEST(stifk0, FirstMomentsCoupleAxialForceAndBending)
{
    reset_commons();
    Section s;
    s.p[1] = 0.37;   // GY
    s.p[2] = 0.29;   // GZ
    s.p[5] = 0.11;   // IYZ
    Beam b;
    b.xe[3] = len;
    const double r[3] = {0.0, 0.0, 1.0};
    b.frame(r);
    b.run(s, e, g, 0);
    MatR k = b.k0v();
    // B(1,1) = -1/2, B(5,5) = B(6,6) = -1/2: K(i,j) = (2/a) (1/4) D(., .) = D / L.
    EXPECT_NEAR_REL(k(1, 5), e * 0.37 / len, 1e-14);
    EXPECT_NEAR_REL(k(1, 6), -e * 0.29 / len, 1e-14);
    EXPECT_NEAR_REL(k(5, 6), -e * 0.11 / len, 1e-14);
    EXPECT_NEAR_REL(k(1, 11), -e * 0.37 / len, 1e-14);
}

// Six rigid-body modes of the member (x1, x2): translations and small rotations.
void rigid_modes(const double* xe, double modes[6][12])
{
    for (int32_t m = 0; m < 6; ++m)
        for (int32_t i = 0; i < 12; ++i) modes[m][i] = 0.0;
    for (int32_t m = 0; m < 3; ++m) {
        modes[m][m] = 1.0;
        modes[m][m + 6] = 1.0;
    }
    for (int32_t m = 0; m < 3; ++m) {
        double th[3] = {0.0, 0.0, 0.0};
        th[m] = 1.0;
        for (int32_t n = 0; n < 2; ++n) {
            const double* x = xe + 3 * n;
            modes[3 + m][6 * n + 0] = th[1] * x[2] - th[2] * x[1];
            modes[3 + m][6 * n + 1] = th[2] * x[0] - th[0] * x[2];
            modes[3 + m][6 * n + 2] = th[0] * x[1] - th[1] * x[0];
            for (int32_t i = 0; i < 3; ++i) modes[3 + m][6 * n + 3 + i] = th[i];
        }
    }
}

TEST(stifk0, SymmetricAndFreeOfForceUnderRigidBodyMotion)
{
    reset_commons();
    Section s;
    s.p[1] = 0.37;
    s.p[2] = 0.29;
    s.p[5] = 0.11;
    Beam b;
    const double xe[6] = {0.3, -1.2, 0.7, 1.9, 0.4, 2.2};
    for (int32_t i = 0; i < 6; ++i) b.xe[i] = xe[i];
    const double r[3] = {0.2, 1.0, 0.4};
    b.frame(r);
    b.run(s, e, g, 0);
    MatR k = b.k0v();
    double kmax = 0.0;
    for (int32_t i = 0; i < 144; ++i) kmax = std::fmax(kmax, std::fabs(b.k0[i]));
    for (int32_t j = 1; j <= 12; ++j)
        for (int32_t i = 1; i <= 12; ++i) EXPECT_NEAR(k(i, j), k(j, i), 1e-14 * kmax);
    double modes[6][12];
    rigid_modes(xe, modes);
    for (int32_t m = 0; m < 6; ++m) {
        SCOPED_TRACE(testing::Message() << "mode " << m + 1);
        for (int32_t i = 1; i <= 12; ++i) {
            double f = 0.0;
            for (int32_t j = 1; j <= 12; ++j) f += k(i, j) * modes[m][j - 1];
            EXPECT_NEAR(f, 0.0, 1e-13 * kmax * 4.0);
        }
    }
}

TEST(stifk0, RotatedMemberIsTheCongruentOfTheMemberAlongX)
{
    // K_rot = R K_x R^T with R = diag(Q, Q, Q, Q), Q the frame of the rotated member.
    reset_commons();
    Section s;
    s.p[1] = 0.37;
    s.p[2] = 0.29;
    s.p[5] = 0.11;
    Beam bx;
    bx.xe[3] = len;
    const double rz[3] = {0.0, 0.0, 1.0};
    bx.frame(rz);
    bx.run(s, e, g, 0);

    Beam br;
    const double dir[3] = {0.48, -0.6, 0.64};   // unit vector
    for (int32_t i = 0; i < 3; ++i) {
        br.xe[i] = 1.0 + i;
        br.xe[3 + i] = br.xe[i] + len * dir[i];
    }
    const double r[3] = {0.3, 0.1, 1.0};
    br.frame(r);
    br.run(s, e, g, 0);

    MatR q = br.tv();
    double rbig[144] = {};
    MatR rb(rbig, 12, 12, "R");
    for (int32_t blk = 0; blk < 4; ++blk)
        for (int32_t i = 1; i <= 3; ++i)
            for (int32_t j = 1; j <= 3; ++j) rb(3 * blk + i, 3 * blk + j) = q(i, j);
    MatR kx = bx.k0v(), kr = br.k0v();
    double kmax = 0.0;
    for (int32_t i = 0; i < 144; ++i) kmax = std::fmax(kmax, std::fabs(bx.k0[i]));
    for (int32_t i = 1; i <= 12; ++i)
        for (int32_t j = 1; j <= 12; ++j) {
            double sum = 0.0;
            for (int32_t m = 1; m <= 12; ++m)
                for (int32_t n = 1; n <= 12; ++n) sum += rb(i, m) * kx(m, n) * rb(j, n);
            EXPECT_NEAR(kr(i, j), sum, 1e-13 * kmax);
        }
}

TEST(stifk0, ChordOfTheEndPointsAsReceivedAndNoInitialStressBelowKanalTwo)
{
    reset_commons();
    Section s;
    Beam b0, b1, b2;
    for (Beam* b : {&b0, &b1, &b2}) {
        b->xe[0] = 0.4;
        b->xe[3] = 0.4 + len;
        const double r[3] = {0.0, 0.0, 1.0};
        b->frame(r);
    }
    b0.run(s, e, g, 0);
    b1.run(s, e, g, 1);
    b2.run(s, e, g, 2);   // d = 0 and eps0 = 0: ks = 0
    for (int32_t i = 0; i < 144; ++i) {
        EXPECT_EQ(b1.k0[i], b0.k0[i]);
        EXPECT_EQ(b2.k0[i], b0.k0[i]);
        EXPECT_EQ(b2.ks[i], 0.0);
        EXPECT_EQ(b1.ks[i], 0.0);
    }
    // xe comes from eldrot at mid-step when kanal is not 0: the half chord is that of xe
    // for every kind, so a transverse end translation d does not turn it again, while end
    // points with a y offset do (K0(1,6) through B(1,6) = S(hp)(1,3) / 2 = hp_y / 2).
    Beam c0, c1, c2;
    for (Beam* b : {&c0, &c1, &c2}) {
        b->xe[3] = len;
        b->d[7] = 0.3 * len;   // v2
        const double r[3] = {0.0, 0.0, 1.0};
        b->frame(r);
    }
    c2.xe[4] = 0.15 * len;     // end 2 of c2 at the mid-step point of that translation
    c0.run(s, e, g, 0);
    c1.run(s, e, g, 1);
    c2.run(s, e, g, 1);
    for (int32_t i = 0; i < 144; ++i) EXPECT_EQ(c1.k0[i], c0.k0[i]) << i;
    EXPECT_EQ(c0.k0v()(1, 6), 0.0);
    EXPECT_NE(c2.k0v()(1, 6), 0.0);
}

TEST(stifk0, NormalForceGivesTheInitialStressBlocks)
{
    reset_commons();
    runctl.lout = 6;
    Section s;
    const double nforce = 17.0;
    Beam b, bref;
    for (Beam* x : {&b, &bref}) {
        x->xe[3] = len;
        const double r[3] = {0.0, 0.0, 1.0};
        x->frame(r);
    }
    b.eps0[0] = nforce / (e * s.p[0]);   // s = D eps0 = (N, 0, 0, 0, 0, 0)
    b.run(s, e, g, 2);
    bref.run(s, e, g, 1);
    MatR ks = b.ksv();
    const double a = len / 2;
    // SN = S((N,0,0)); Q = S((a,0,0)) SN = diag(0, -aN, -aN).
    EXPECT_NEAR_REL(ks(2, 6), -nforce / 2, 1e-14);    // (u1, r1) = SN/2: SN(2,3) = -N
    EXPECT_NEAR_REL(ks(3, 5), nforce / 2, 1e-14);     // SN(3,2) = N
    EXPECT_NEAR_REL(ks(6, 2), -nforce / 2, 1e-14);    // (r1, u1) = -SN/2
    EXPECT_NEAR_REL(ks(8, 6), nforce / 2, 1e-14);     // (u2, r1) = -SN/2
    EXPECT_NEAR_REL(ks(5, 5), -a * nforce / 2, 1e-14);
    EXPECT_NEAR_REL(ks(6, 6), -a * nforce / 2, 1e-14);
    EXPECT_NEAR_REL(ks(5, 11), -a * nforce / 2, 1e-14);   // SM = 0
    EXPECT_EQ(ks(4, 4), 0.0);
    for (int32_t i = 1; i <= 3; ++i)
        for (int32_t j = 1; j <= 3; ++j) {
            EXPECT_EQ(ks(i, j), 0.0);       // translation blocks stay zero
            EXPECT_EQ(ks(i, j + 6), 0.0);
        }
    for (int32_t j = 1; j <= 12; ++j)
        for (int32_t i = 1; i <= 12; ++i) {
            EXPECT_NEAR(ks(i, j), ks(j, i), 1e-14 * nforce);
            EXPECT_NEAR(b.k0v()(i, j), bref.k0v()(i, j) + ks(i, j), 1e-12 * std::fabs(bref.k0[0]));
        }
}

TEST(trmat6, FillsTheListedTermsOnly)
{
    double p[24] = {2.0, 3.0, 5.0, 7.0, 11.0, 13.0, 17.0, 19.0, 23.0};
    double dm[36];
    for (double& x : dm) x = -1.0;
    trmat6(MatR(dm, 6, 6, "D"), 2.5, 1.5, VecR(p, 24, "p"));
    MatR d(dm, 6, 6, "D");
    EXPECT_EQ(d(1, 1), 5.0);
    EXPECT_EQ(d(2, 2), 1.5 * 2.0 * 19.0);
    EXPECT_EQ(d(3, 3), 1.5 * 2.0 * 23.0);
    EXPECT_EQ(d(4, 4), 1.5 * 17.0);
    EXPECT_EQ(d(5, 5), 2.5 * 7.0);
    EXPECT_EQ(d(6, 6), 2.5 * 11.0);
    EXPECT_EQ(d(1, 5), 7.5);
    EXPECT_EQ(d(5, 1), 7.5);
    EXPECT_EQ(d(1, 6), -12.5);
    EXPECT_EQ(d(6, 1), -12.5);
    EXPECT_EQ(d(5, 6), -32.5);
    EXPECT_EQ(d(6, 5), -32.5);
    EXPECT_EQ(d(2, 3), -1.0);   // untouched
    EXPECT_EQ(d(4, 1), -1.0);
}

}  // namespace
}  // namespace vyx
