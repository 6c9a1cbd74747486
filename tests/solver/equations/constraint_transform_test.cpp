// The constraint transformation (gmatrl, gtkg, rigtrn) with the assembly (addstf), against
// the explicit product T^T K T formed densely from the constraint definitions.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "solver/eq_model.hpp"

namespace vyx::test {
namespace {

// Rigid-body transfer built from the cross product: u_s = u_m + theta x d, rotations equal.
std::vector<double> rigid_g(const double d[3])
{
    std::vector<double> g(36, 0.0);
    for (int32_t i = 0; i < 6; ++i) g[i + 6 * i] = 1.0;
    for (int32_t b = 0; b < 3; ++b) {
        double th[3] = {0, 0, 0};
        th[b] = 1.0;
        const double c[3] = {th[1] * d[2] - th[2] * d[1], th[2] * d[0] - th[0] * d[2],
                             th[0] * d[1] - th[1] * d[0]};
        for (int32_t a = 0; a < 3; ++a) g[a + 6 * (3 + b)] = c[a];
    }
    return g;
}

TEST(gmatrl, OffsetTermsOfTheRigidLink)
{
    std::vector<double> g(36, -1.0);
    gmatrl(vr(g), 1.0, 2.0, 3.0, 1.5, 1.0, 5.0);   // d = (0.5, -1, 2)
    const double d[3] = {0.5, -1.0, 2.0};
    EXPECT_EQ(g, rigid_g(d));
    EXPECT_EQ(g[0 + 6 * 4], 2.0);   // G(1,5) = dz
}

TEST(gtkg, BlockCongruenceAgainstDenseProduct)
{
    const int32_t n = 18;
    std::vector<double> k = random_sym(n, 5), g(36), work(36);
    std::mt19937 gen(9);
    std::uniform_real_distribution<double> u(-2.0, 2.0);
    for (double& x : g) x = u(gen);
    for (int32_t p = 1; p <= 3; ++p) {
        SCOPED_TRACE(testing::Message() << "block " << p);
        std::vector<double> pk = pack(k, n);
        gtkg(vr(pk), vr(g), p, 3, vr(work));
        // T: identity with g in block p.
        std::vector<double> t(n * n, 0.0);
        for (int32_t i = 0; i < n; ++i) t[i + n * i] = 1.0;
        for (int32_t b = 0; b < 6; ++b)
            for (int32_t a = 0; a < 6; ++a) t[6 * (p - 1) + a + n * (6 * (p - 1) + b)] = g[a + 6 * b];
        for (int32_t i = 0; i < n; ++i)
            for (int32_t j = i; j < n; ++j) {
                double s = 0.0;
                for (int32_t r = 0; r < n; ++r)
                    for (int32_t c = 0; c < n; ++c) s += t[r + n * i] * k[r + n * c] * t[c + n * j];
                EXPECT_NEAR(pk[packed_pos(n, i + 1, j + 1) - 1], s, 1e-12 * 200);
            }
    }
}

struct Out {
    std::vector<double> pk = std::vector<double>(1176, -9.0);
    std::vector<int32_t> loc = std::vector<int32_t>(48, -9);
    int32_t nout = 0;
};

Out transform(std::vector<double> pk, std::vector<int32_t> leq, std::vector<int32_t> nodes,
              int32_t flag, EqModel& m)
{
    Out o;
    rigtrn(vr(o.pk), vi(o.loc), o.nout, flag, vi(leq), vr(pk), vi(nodes), vi(m.mstnod),
           vr(m.xyz), static_cast<int32_t>(leq.size()), m.numnp, vr(m.cmpc), m.nummpc);
    return o;
}

TEST(rigtrn, ElementWithoutSlavesComesOutUnchanged)
{
    EqModel m;
    m.node(0, 0, 0);
    m.node(1, 0, 0);
    const std::vector<double> pk = pack(random_sym(12, 3), 12);
    const std::vector<int32_t> leq = {1, 2, 3, 4, 5, 6, -7, 8, 9, 10, 11, 12};
    Out o = transform(pk, leq, {1, 2}, 0, m);
    EXPECT_EQ(o.nout, 12);
    EXPECT_EQ(std::vector<double>(o.pk.begin(), o.pk.begin() + 78), pk);
    EXPECT_EQ(std::vector<int32_t>(o.loc.begin(), o.loc.begin() + 12), leq);
}

TEST(rigtrn, RigidLinkWithoutOffsetLeavesTheMatrix)
{
    EqModel m;
    m.node(0, 0, 0);
    m.node(2, 1, 1);
    m.node(2, 1, 1);
    m.mstnod[2] = 2;   // node 3 at its master's position
    const std::vector<double> pk = pack(random_sym(12, 4), 12);
    const std::vector<int32_t> leq = {1, 2, 3, 4, 5, 6, -7, -8, -9, -10, -11, -12};
    Out o = transform(pk, leq, {1, 3}, 0, m);
    EXPECT_EQ(o.nout, 12);
    for (int32_t i = 0; i < 78; ++i) EXPECT_DOUBLE_EQ(o.pk[i], pk[i]);
    EXPECT_EQ(std::vector<int32_t>(o.loc.begin(), o.loc.begin() + 12), leq);
}

TEST(rigtrn, RigidOffsetMovesTranslationalStiffnessToTheMaster)
{
    const double h = 2.5;
    EqModel m;
    m.node(0, 0, 0);
    m.node(0, 0, h);
    m.mstnod[1] = 1;
    std::vector<double> pk(21, 0.0);
    pk[0] = 1.0;   // unit stiffness along x at the slave
    Out o = transform(pk, {-1, -2, -3, -4, -5, -6}, {2}, 0, m);
    ASSERT_EQ(o.nout, 6);
    for (int32_t i = 1; i <= 6; ++i)
        for (int32_t j = i; j <= 6; ++j) {
            const double want = (i == 1 && j == 1) ? 1.0 : (i == 1 && j == 5) ? h
                                : (i == 5 && j == 5) ? h * h : 0.0;
            EXPECT_DOUBLE_EQ(o.pk[packed_pos(6, i, j) - 1], want) << i << "," << j;
        }
}

// Second node an MPC slave of its translations (identity block) with own rotations 4..6,
// flag 21: order 18, block 3 repeats node 2's numbers and carries only its columns 4..6.
TEST(rigtrn, MpcSlaveWithOwnRotationsGrowsAnExtensionBlock)
{
    Listing lst;
    EqModel m;
    m.node(0, 0, 0);
    m.node(1, 0, 0);
    m.node(3, 0, 0);
    std::vector<double> g(36, 0.0);
    for (int32_t a = 0; a < 3; ++a) g[a + 6 * a] = 1.0;
    m.mpc(3, 2, 123, g);
    m.nid.assign(18, 0);
    for (int32_t i = 0; i < 18; ++i) m.nid[i] = i + 1;   // node n, dof d: 6(n-1)+d
    eqncom.nid = vi(m.nid);
    eqncom.impc = vi(m.impc);
    const std::vector<double> k = random_sym(12, 8);
    const std::vector<int32_t> leq = {1, 2, 3, 4, 5, 6, -13, -14, -15, 10, 11, 12};
    Out o = transform(pack(k, 12), leq, {1, 2}, 21, m);
    ASSERT_EQ(o.nout, 18);
    EXPECT_EQ(std::vector<int32_t>(o.loc.begin(), o.loc.begin() + 18),
              (std::vector<int32_t>{1, 2, 3, 4, 5, 6, -13, -14, -15, 10, 11, 12,
                                    -13, -14, -15, 10, 11, 12}));
    auto term = [&](int32_t i, int32_t j) { return o.pk[packed_pos(18, i, j) - 1]; };
    auto kk = [&](int32_t i, int32_t j) { return k[(i - 1) + 12 * (j - 1)]; };
    for (int32_t i = 1; i <= 18; ++i)
        for (int32_t j = i; j <= 18; ++j) {
            // Output dof -> input dof of the element (0: none).
            auto src = [](int32_t q) {
                if (q <= 6) return q;
                if (q <= 9) return q;          // slave translations = master's
                if (q <= 12) return 0;         // master rotations: block column zero
                if (q <= 15) return 0;         // own translations: not own
                return q - 6;                  // own rotations 16..18 -> 10..12
            };
            const int32_t si = src(i), sj = src(j);
            const double want = (si && sj) ? kk(si, sj) : 0.0;
            EXPECT_NEAR(term(i, j), want, 1e-14) << i << "," << j;
        }
}

// The model of the constraint proof: a four-node element whose node 1 is independent,
// node 2 a rigid-link slave at an offset, node 3 an MPC slave with a full coefficient
// block reaching master dofs it does not carry (own dofs 2, 4, 5, 6), node 4 an
// equalisation slave; supports restrain some master dofs.
TEST(rigtrn, ConstraintTransformationEqualsDenseTransposeKT)
{
    Listing lst;
    EqModel m;
    m.node(0, 0, 0);
    m.node(1, 0, 0);
    m.node(1, 1, 0);
    m.node(0, 1, 0);
    m.node(1.2, 0.3, -0.4);   // rigid-link master of node 2
    m.node(2, 1, 0.5);        // MPC master of node 3
    const int32_t rigid = m.prop(99), beam = m.prop(10), sh = m.prop(20);
    m.line(5, 2, rigid);
    m.line(6, 1, beam);
    m.shell(1, 2, 3, 4, sh);
    m.mstnod[1] = 5;
    std::vector<double> w(36, 0.0);   // W(a, b) at a - 1 + 6(b - 1)
    w[0 + 6 * 1] = 0.7;
    w[0 + 6 * 4] = 1.3;
    w[2 + 6 * 2] = 0.9;
    w[2 + 6 * 3] = -0.6;
    m.mpc(6, 3, 13, w);
    m.equal(1, 4, 12);
    m.support(6, 1000);   // master dof 3 of the MPC restrained
    m.support(5, 100);    // master rotation x of the rigid link restrained
    m.support(1, 1);      // rotation z of node 1
    m.number();
    m.layout();
    ASSERT_EQ(m.jsinf.back(), 41);   // node 3 needs an extension block
    const int32_t neq = m.neqns;

    const std::vector<double> k = random_sym(24, 11);
    std::vector<int32_t> leq(24);
    for (int32_t c = 1; c <= 4; ++c)
        for (int32_t d = 1; d <= 6; ++d) leq[6 * (c - 1) + d - 1] = m.eq(d, c);
    Out o = transform(pack(k, 24), leq, {1, 2, 3, 4}, m.jsinf.back(), m);
    EXPECT_EQ(o.nout, 30);
    std::vector<double> stf(m.nwktl, 0.0);
    addstf(vr(stf), vi(m.maxa), vr(o.pk), vi(o.loc), m.nwktl, o.nout, neq);

    // T (24 x neq): element dof -> equations, from the constraint definitions.
    std::vector<double> t(24 * neq, 0.0);
    auto add = [&](int32_t row, int32_t e, double v) {
        if (e >= 1 && e <= neq) t[(row - 1) + 24 * (e - 1)] += v;
    };
    const double d[3] = {1 - 1.2, 0 - 0.3, 0 + 0.4};
    const std::vector<double> g = rigid_g(d);
    for (int32_t a = 1; a <= 6; ++a) {
        add(a, m.eq(a, 1), 1.0);                                   // node 1
        for (int32_t b = 1; b <= 6; ++b) {
            add(6 + a, m.eq(b, 5), g[(a - 1) + 6 * (b - 1)]);       // node 2 = G v5
            if (a == 1 || a == 3) add(12 + a, m.eq(b, 6), w[(a - 1) + 6 * (b - 1)]);
        }
        if (a != 1 && a != 3) add(12 + a, m.eq(a, 3), 1.0);        // node 3 own dofs
        add(18 + a, (a <= 2) ? m.eq(a, 1) : m.eq(a, 4), 1.0);      // node 4
    }
    const std::vector<double> got = skyline_dense(stf, m.maxa, neq);
    double scale = 0.0;
    for (double x : k) scale = std::fmax(scale, std::fabs(x));
    for (int32_t i = 1; i <= neq; ++i)
        for (int32_t j = 1; j <= neq; ++j) {
            double s = 0.0;
            for (int32_t r = 0; r < 24; ++r)
                for (int32_t c = 0; c < 24; ++c)
                    s += t[r + 24 * (i - 1)] * k[r + 24 * c] * t[c + 24 * (j - 1)];
            EXPECT_NEAR(got[(i - 1) * neq + j - 1], s, 1e-13 * 24 * 24 * scale)
                << "(" << i << ", " << j << ")";
        }
}

}  // namespace
}  // namespace vyx::test
