// Tests of prtpar, moddmp, exndis and prtmod: participation factors and effective masses by
// hand and by the completeness identity, modal damping of proportional damping, slave
// values of rigid links, MPCs and node equalisation, the modal listing and result file.
#include <gtest/gtest.h>

#include <cstring>

#include "files/result_file.hpp"
#include "solver/eigen/eigen.hpp"
#include "solver/equations/equations.hpp"
#include "solver/modal/modal.hpp"
#include "solver/eigen_fixture.hpp"

using namespace vyx;
using namespace vyx::test;
using namespace vyx::eigtest;

namespace {

// M-orthonormal modes of a fixed-free chain of n equal masses m (closed form), by columns.
std::vector<double> chain_modes(int32_t n, double m)
{
    const double pi = std::acos(-1.0);
    std::vector<double> v(n * n);
    for (int32_t j = 1; j <= n; ++j) {
        double s = 0.0;
        for (int32_t i = 1; i <= n; ++i) {
            const double x = std::sin(i * (2 * j - 1) * pi / (2 * n + 1));
            v[(i - 1) + n * (j - 1)] = x;
            s += m * x * x;
        }
        for (int32_t i = 1; i <= n; ++i) v[(i - 1) + n * (j - 1)] /= std::sqrt(s);
    }
    return v;
}

}  // namespace

TEST(prtpar, FactorsByHandAndCompleteness)
{
    // By hand: 3 nodes, 5 equations, restrained and slave entries left out.
    {
        Listing lst;
        const int32_t neqns = 5, numnp = 3;
        int32_t nidw[18] = {1, 2, 6, 6, 6, 6,      // node 1: x, y free
                            3, 7, 4, 7, 7, 7,      // node 2: x, z free
                            -3, 5, 8, 8, 8, 8};    // node 3: x slave, y free
        std::vector<double> m = {1.5, 2.0, 0.5, 3.0, 4.0}, phi = {0.1, -0.2, 0.3, 0.4, -0.5};
        std::vector<double> pfac(6), w(neqns), tt(neqns), eig = {1.0};
        prtpar(VecR(pfac.data(), 6), VecR(m.data(), neqns), MatR(phi.data(), neqns, 1), VecR(eig.data(), 1),
               MatI(nidw, 6, numnp), VecI(), neqns, neqns, numnp, 1, 2, VecR(w.data(), neqns), VecR(tt.data(), neqns));
        EXPECT_NEAR(pfac[0], 1.5 * 0.1 + 0.5 * 0.3, 1e-15);
        EXPECT_NEAR(pfac[1], 2.0 * -0.2 + 4.0 * -0.5, 1e-15);
        EXPECT_NEAR(pfac[2], 3.0 * 0.4, 1e-15);
        for (int32_t d = 4; d <= 6; ++d) EXPECT_EQ(pfac[d - 1], 0.0);
    }
    // Complete set of a chain along x: the squared factors add up to the total mass, and
    // a mode with every x equation moving by c gives c times the total mass.
    {
        Listing lst;
        const int32_t n = 6;
        const double mm = 0.7;
        std::vector<double> m(n, mm), v = chain_modes(n, mm), pfac(6 * n), w(n), tt(n), eig(n, 1.0);
        std::vector<int32_t> nid(6 * n);
        for (int32_t k = 1; k <= n; ++k)
            for (int32_t d = 1; d <= 6; ++d) nid[6 * (k - 1) + d - 1] = d == 1 ? k : n + 1;
        prtpar(VecR(pfac.data(), 6 * n), VecR(m.data(), n), MatR(v.data(), n, n), VecR(eig.data(), n),
               MatI(nid.data(), 6, n), VecI(), n, n, n, n, n, VecR(w.data(), n), VecR(tt.data(), n));
        double s = 0.0;
        for (int32_t l = 1; l <= n; ++l) s += pfac[6 * (l - 1)] * pfac[6 * (l - 1)];
        EXPECT_NEAR_REL(s, n * mm, 1e-13);
        std::vector<double> c(n, 0.25);
        prtpar(VecR(pfac.data(), 6), VecR(m.data(), n), MatR(c.data(), n, 1), VecR(eig.data(), 1),
               MatI(nid.data(), 6, n), VecI(), n, n, n, 1, 2, VecR(w.data(), n), VecR(tt.data(), n));
        EXPECT_NEAR_REL(pfac[0], 0.25 * n * mm, 1e-14);
    }
}

TEST(moddmp, ProportionalDampingGivesItsCoefficient)
{
    const int32_t n = 7;
    const double kk = 3.1, mm = 0.6, alpha = 0.35, beta = 0.02;
    const Dense k = spring_chain(n, kk, false);
    std::vector<double> v = chain_modes(n, mm), eig(n), dmod(n), w(n);
    for (int32_t j = 1; j <= n; ++j) eig[j - 1] = chain_eigenvalue(n, kk, mm, j, false);
    // C = alpha·M in the stiffness layout: dmod = alpha/λ.  C = beta·K: dmod = beta.
    for (const bool mass_prop : {true, false}) {
        SCOPED_TRACE(mass_prop ? "alpha M" : "beta K");
        Sky c = to_skyline(k);
        for (int32_t j = 1; j <= n; ++j) {
            const int32_t h = c.maxa[j] - c.maxa[j - 1];
            for (int32_t t = 0; t < h; ++t) {
                double& x = c.a[c.maxa[j - 1] - 1 + t];
                x = mass_prop ? (t == 0 ? alpha * mm : 0.0) : beta * x;
            }
        }
        moddmp(VecR(dmod.data(), n), n, c.a_v(), c.maxa_v(), MatR(v.data(), n, n), VecR(eig.data(), n), n, 0, 0,
               0, VecR(w.data(), n));
        for (int32_t j = 1; j <= n; ++j)
            EXPECT_NEAR_REL(dmod[j - 1], mass_prop ? alpha / eig[j - 1] : beta, 1e-13) << j;
    }
}

TEST(exndis, SlaveValuesFromRigidLinkMpcAndEqualisation)
{
    // Node 1 master (equations 1..6); node 2 rigid-link slave of node 1; node 3 MPC slave
    // (entry 1, master node 1) in x, y, z with own rotations 7..9; node 4 equalisation
    // slave of node 1 in x, y restrained, z and rx, ry own (10..12), rz restrained.
    const int32_t numnp = 4, neqns = 12, nroot = 2, nummpc = 1;
    int32_t nidw[24] = {1, 2, 3, 4, 5, 6,  -1, -2, -3, -4, -5, -6,  -1, -2, -3, 7, 8, 9,  -1, 13, 10, 11, 12, 13};
    int32_t mst[4] = {0, 1, -1, -2};
    double coor[12] = {1.0, 2.0, 3.0,  1.5, 1.7, 5.0,  0.0, 0.0, 0.0,  9.0, 9.0, 9.0};
    double g[36];
    for (int32_t i = 0; i < 36; ++i) g[i] = 0.1 * ((i * 7) % 11) - 0.4;   // any 6 x 6 matrix
    std::vector<double> phi(neqns * nroot), phi6(6 * numnp * nroot, -7.0);
    for (int32_t i = 0; i < neqns * nroot; ++i) phi[i] = std::cos(0.3 + 1.1 * i);
    int32_t impc[3] = {1, 3, 123};   // master, slave, dof code of the MPC entry
    const Eqncom saved = eqncom;
    eqncom.impc = VecI(impc, 3, "impc");
    exndis(VecR(phi6.data(), static_cast<int32_t>(phi6.size())), MatR(phi.data(), neqns, nroot),
           MatR(coor, 3, numnp), VecI(mst, numnp), MatI(nidw, 6, numnp), numnp, neqns, nroot, VecR(g, 36), nummpc);
    for (int32_t l = 1; l <= nroot; ++l) {
        SCOPED_TRACE(testing::Message() << "mode " << l);
        auto ph = [&](int32_t d, int32_t k) { return phi6[6 * numnp * (l - 1) + 6 * (k - 1) + d - 1]; };
        auto e = [&](int32_t q) { return phi[(q - 1) + neqns * (l - 1)]; };
        for (int32_t d = 1; d <= 6; ++d) EXPECT_EQ(ph(d, 1), e(d));
        // Rigid link: translation + rotation × (x_slave - x_master); rotations equal.
        const double dx = 0.5, dy = -0.3, dz = 2.0;
        EXPECT_NEAR(ph(1, 2), e(1) + e(5) * dz - e(6) * dy, 1e-15);
        EXPECT_NEAR(ph(2, 2), e(2) + e(6) * dx - e(4) * dz, 1e-15);
        EXPECT_NEAR(ph(3, 2), e(3) + e(4) * dy - e(5) * dx, 1e-15);
        for (int32_t d = 4; d <= 6; ++d) EXPECT_EQ(ph(d, 2), e(d));
        // MPC: u = G·v with v the master's six values, as the assembly transforms the
        // slave (its own rotations 7..9 are not what G's columns 4..6 act on).
        const double v[6] = {e(1), e(2), e(3), e(4), e(5), e(6)};
        for (int32_t a = 1; a <= 3; ++a) {
            double s = 0.0;
            for (int32_t b = 1; b <= 6; ++b) s += g[(a - 1) + 6 * (b - 1)] * v[b - 1];
            EXPECT_NEAR(ph(a, 3), s, 1e-15);
        }
        for (int32_t d = 4; d <= 6; ++d) EXPECT_EQ(ph(d, 3), e(d + 3));
        // Equalisation: the master's x; restrained y and rz print 0.
        EXPECT_EQ(ph(1, 4), e(1));
        EXPECT_EQ(ph(2, 4), 0.0);
        EXPECT_EQ(ph(3, 4), e(10));
        EXPECT_EQ(ph(4, 4), e(11));
        EXPECT_EQ(ph(5, 4), e(12));
        EXPECT_EQ(ph(6, 4), 0.0);
    }
    eqncom = saved;
}

TEST(prtmod, ListingLinesAndResultFileBlocks)
{
    Listing lst;
    const int32_t numnp = 2, nroot = 1;
    double eig[1] = {39.478};   // f = 1.0000 Hz
    double pfac[6] = {2.0, 0.0, 0.0, 0.5, 0.0, 0.0};
    double totm[6] = {4.0, 4.0, 4.0, 0.0, 0.0, 0.0};   // no rotational mass: divisor 1.0
    double dmod[1] = {0.0125};
    double phi6[12] = {0.5, 0.0, 0.0, 0.0, 0.0, 0.0,   // internal node 1
                       -0.25, 0.0, 1e-40, 0.0, 0.0, 0.0};   // internal node 2
    int32_t idnp[2] = {101, 205}, newnod[2] = {2, 1};
    const std::string name = lst.dir().file("frame.ind.md");
    ASSERT_EQ(open_unit(10, name, FileStatus::unknown, FileForm::unformatted, 40952), 0);
    int32_t kresbf = 0;
    testing::internal::CaptureStdout();
    prtmod(VecR(eig, 1), 2, nroot, numnp, 6, VecR(phi6, 12), VecR(pfac, 6), VecR(dmod, 1), VecR(totm, 6),
           runctl.lout, VecI(idnp, 2), VecI(newnod, 2), 10, kresbf, lresbf_words, result_buffer());
    const std::string scr = testing::internal::GetCapturedStdout();
    wrfill(10, kresbf, lresbf_words, result_buffer());
    const std::string txt = lst.text();
    const std::string z = "   0.0000E+00";
    // participation factors and effective mass ratios (x: 2²/4, rx: 0.5²/1)
    EXPECT_EQ(count_of(txt, "  1   9.9999E-01   2.0000E+00" + z + z + "   5.0000E-01" + z + z + "\r\n"), 1) << txt;
    EXPECT_EQ(count_of(txt, "  1   9.9999E-01   1.0000E+00" + z + z + "   2.5000E-01" + z + z + "\r\n"), 1);
    EXPECT_EQ(count_of(scr, " Total mass "), 1);
    EXPECT_EQ(count_of(txt, "  0.4000E+01  0.4000E+01  0.4000E+01  0.0000E+00  0.0000E+00  0.0000E+00") +
                  count_of(txt, "  4.0000E+00  4.0000E+00  4.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00"), 1);
    EXPECT_EQ(count_of(txt, " modal damping **\r\n  0.1250E-01\r\n"), 1);
    EXPECT_EQ(count_of(txt, "       1          " "      6.28          " "      1.00\r\n"), 1);
    // mode shapes in input order: input node 1 is internal node 2 (id 205)
    EXPECT_EQ(count_of(txt, "     205 -0.2500E+00  0.0000E+00  0.1000E-39  0.0000E+00  0.0000E+00  0.0000E+00\r\n"
                            "     101  0.5000E+00"), 1) << txt;
    // result file: 1 + 12 + 6 + 1 values, then 99999
    const std::string bytes = read_file(name);
    ASSERT_EQ(bytes.size(), 40960u);
    std::vector<float> f(21);
    std::memcpy(f.data(), bytes.data() + 4, 4 * 21);
    EXPECT_EQ(f[0], 39.478f);
    EXPECT_EQ(f[1], 0.5f);
    EXPECT_EQ(f[7], -0.25f);
    EXPECT_EQ(f[9], 0.0f);   // 1e-40 flushed
    EXPECT_EQ(f[13], 2.0f);
    EXPECT_EQ(f[16], 0.5f);
    EXPECT_EQ(f[19], 0.0125f);
    int32_t fill;
    std::memcpy(&fill, bytes.data() + 4 + 4 * 20, 4);
    EXPECT_EQ(fill, 99999);
}
