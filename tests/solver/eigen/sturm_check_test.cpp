// Tests of scheck (clusters, shift, stop) and eigerr (error norms, Sturm count with a
// deliberately missing eigenvalue).
#include <gtest/gtest.h>

#include "common/stop.hpp"
#include "solver/eigen/eigen.hpp"
#include "solver/eigen_fixture.hpp"

using namespace vyx;
using namespace vyx::test;
using namespace vyx::eigtest;

namespace {

struct Clusters {
    std::vector<double> upbc, neiv;
    int32_t nei = 0;
    double shift = 0.0;
    std::string listing;
};

Clusters run_scheck(std::vector<double> eig, std::vector<double> rtolv)
{
    Listing lst;
    const int32_t nc = static_cast<int32_t>(eig.size());
    std::vector<double> upb(nc), lowb(nc);
    Clusters c;
    c.upbc.assign(nc, 0.0);
    c.neiv.assign(nc, 0.0);
    scheck(VecR(eig.data(), nc), VecR(rtolv.data(), nc), VecR(upb.data(), nc), VecR(lowb.data(), nc),
           VecR(c.upbc.data(), nc), VecR(c.neiv.data(), nc), nc, c.nei, 1e-5, c.shift, runctl.lout);
    c.listing = lst.text();
    return c;
}

const double up = 1.0 + static_cast<double>(0.01f);   // 1.0099999997764826

}  // namespace

TEST(scheck, ClustersCountsAndShift)
{
    // Well separated 10, 20, 40 accepted, the rest unconverged and far away.
    {
        const Clusters c = run_scheck({10, 20, 40, 1000, 2000, 3000}, {0, 0, 0, 1, 1, 1});
        EXPECT_EQ(c.upbc[0], 10 * up);
        EXPECT_EQ(c.upbc[1], 20 * up);
        EXPECT_EQ(c.upbc[2], 40 * up);
        EXPECT_EQ(c.neiv[0], 1.0);
        EXPECT_EQ(c.neiv[1], 2.0);
        EXPECT_EQ(c.neiv[2], 3.0);
        EXPECT_EQ(c.shift, 40 * up);
        EXPECT_EQ(c.nei, 3);
        EXPECT_EQ(count_of(c.listing, "0                  1.                  1.                  1.\r\n"), 1) << c.listing;
        EXPECT_EQ(count_of(c.listing, "0                  1.                  2.                  3.\r\n"), 1);
    }
    // 100 and 101.5 overlap (0.99·101.5 < 1.01·100): one cluster of two.
    {
        const Clusters c = run_scheck({100, 101.5, 500, 900}, {0, 0, 1, 1});
        EXPECT_EQ(c.neiv[0], 2.0);
        EXPECT_NEAR_REL(c.shift, 102.515, 1e-8);
        EXPECT_EQ(c.nei, 2);
    }
    // An unconverged estimate overlapping the last accepted one joins its cluster and moves
    // the shift above it; the next one, far away, does not.
    {
        const Clusters c = run_scheck({10, 20, 20.1, 40}, {0, 0, 1e-3, 1});
        EXPECT_EQ(c.neiv[1], 3.0);   // cumulative: 1 + 2
        EXPECT_EQ(c.shift, 20.1 * up);
        EXPECT_EQ(c.nei, 3);
    }
    // The accepted count is a count, not a prefix: two accepted give the first two.
    {
        const Clusters c = run_scheck({10, 20, 40, 80}, {0, 1, 0, 1});
        EXPECT_EQ(c.shift, 20 * up);
        EXPECT_EQ(c.nei, 2);
    }
}

TEST(scheck, NothingAcceptedStops)
{
    Listing lst;
    std::vector<double> eig = {1, 2}, rt = {1e-5, 1.0}, b1(2), b2(2), b3(2), b4(2);
    int32_t nei = 0;
    double shift = 0.0;
    EXPECT_THROW(scheck(VecR(eig.data(), 2), VecR(rt.data(), 2), VecR(b1.data(), 2), VecR(b2.data(), 2),
                        VecR(b3.data(), 2), VecR(b4.data(), 2), 2, nei, 1e-5, shift, runctl.lout),
                 RunStop);
    const std::string txt = lst.text();
    EXPECT_EQ(count_of(txt, "0***error   solution stop in *scheck*\r\n            no eigenvalues found.\r\n"), 1)
        << txt;
}

TEST(eigerr, ErrorNormsAndAMissingEigenvalue)
{
    // Fixed-fixed chain of 8 unit masses and unit springs; the exact modes 1, 3 and 4 are
    // handed over as if found, mode 2 left out.
    const int32_t n = 8, nc = 3;
    const double pi = std::acos(-1.0);
    const Dense k = spring_chain(n, 1.0, true);
    std::vector<double> m(n, 1.0);
    const int32_t modes[3] = {1, 3, 4};
    for (const int32_t nsch : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "nsch=" << nsch);
        Listing lst;
        Sky ks = to_skyline(k);
        std::vector<double> vec(n * nc), eig(nc), tol(nc, 0.0);
        for (int32_t c = 0; c < nc; ++c) {
            eig[c] = chain_eigenvalue(n, 1.0, 1.0, modes[c], true);
            for (int32_t i = 1; i <= n; ++i)
                vec[(i - 1) + n * c] = std::sqrt(2.0 / (n + 1)) * std::sin(i * modes[c] * pi / (n + 1));
        }
        // Third pair: the vector of mode 2 with the eigenvalue of mode 4 (a wrong pair).
        if (nsch == 0)
            for (int32_t i = 1; i <= n; ++i) vec[(i - 1) + n * 2] = std::sqrt(2.0 / (n + 1)) * std::sin(i * 2 * pi / (n + 1));
        std::vector<double> tt(n), w(n), ssd(nc), r1(nc), r2(nc), rw(nc);
        int32_t ierr = -1;
        eigerr(ks.a_v(), VecR(m.data(), n), ks.maxa_v(), VecI(), MatR(vec.data(), n, nc), VecR(eig.data(), nc),
               VecR(tt.data(), n), VecR(w.data(), n), VecR(ssd.data(), nc), VecR(tol.data(), nc),
               VecR(r1.data(), nc), VecR(r2.data(), nc), VecR(rw.data(), nc), n, ks.nterms(), n, 3, 1e-5, nc,
               nsch, runctl.lout, ierr);
        EXPECT_EQ(ierr, 0);
        const std::string txt = lst.text();
        EXPECT_EQ(count_of(txt, " error norms on the eigenvalues"), 1);
        if (nsch == 0) {
            EXPECT_LT(ssd[0], 1e-14);
            EXPECT_LT(ssd[1], 1e-14);
            EXPECT_GT(ssd[2], 0.1);   // wrong pair: of order one
            EXPECT_EQ(count_of(txt, "check applied at shift"), 0);
        } else {
            EXPECT_EQ(count_of(txt, "check applied at shift"), 1);
            EXPECT_EQ(count_of(txt, " there are   1 eigenvalues missing "), 1) << txt;
        }
    }
}
