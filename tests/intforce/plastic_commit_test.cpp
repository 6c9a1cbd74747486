// The shell pass commits the states of plastic layers: both history tables, the stresses
// and the back stress with the equivalent plastic strain, for the layered shell (type 20)
// and the block shell (type 21) of the von Mises material 11 with mixed hardening.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/commons.hpp"
#include "intforce/deck_model.hpp"
#include "intforce/decks.hpp"
#include "intforce/intforce.hpp"
#include "tables/workarea.hpp"

namespace vyx {
namespace {

using test::DeckModel;
using test::fields;

// Material 11: E 2.0e5, Poisson's ratio 0.3, sigy0 250, Et 20000, beta 0.4.
constexpr double young = 2.0e5, y0 = 250.0, et = 20000.0, beta = 0.4;

// A plate of 2 x 1 cells of 1.0 x 0.8 in the x-y plane, thickness 0.05, node 1 held, of
// "cqua" quadrilaterals (layered, formulation 0) or "ctri" triangles (block, formulation 1).
std::string plate(bool layered)
{
    std::string d = "/titl\nplastic plate\n/node\n";
    for (int j = 0; j <= 1; ++j)
        for (int i = 0; i <= 2; ++i) d += test::node(3 * j + i + 1, 1.0 * i, 0.8 * j, 0.0);
    d += "/supp\n" + test::supp(1, "111111") + "/mate\n" +
         fields({"1", "11", "0.3", "77.0", "0.0", "2.0e5"}) + "\n" +
         fields({"250.", "20000.", "0.4"}) + "\n/pshe\n" +
         fields({"1", "1", "0.0", "3", "0", layered ? "0" : "1"}) + "\n" +
         fields({"0.05", "0.05", "0.05", "0.05", "0.0"}) + "\n";
    auto s = [](int v) { return std::to_string(v); };
    if (layered) {
        d += "/cqua\n";
        for (int i = 0; i < 2; ++i)
            d += fields({s(i + 1), "0", "0", "1", s(i + 1), s(i + 2), s(i + 5), s(i + 4)}) + "\n";
    } else {
        d += "/ctri\n";
        for (int i = 0; i < 2; ++i) {
            d += fields({s(2 * i + 1), "0", "0", "1", s(i + 1), s(i + 2), s(i + 5)}) + "\n";
            d += fields({s(2 * i + 2), "0", "0", "1", s(i + 1), s(i + 5), s(i + 4)}) + "\n";
        }
    }
    return d + "/eige\n" + fields({"2", "0"}) + "\n";
}

// Von Mises measure of the symmetric tensor (xx, yy, zz, xy, yz, zx).
double q_of(const double t[6])
{
    const double m = (t[0] + t[1] + t[2]) / 3.0;
    return std::sqrt(1.5 * ((t[0] - m) * (t[0] - m) + (t[1] - m) * (t[1] - m) + (t[2] - m) * (t[2] - m)) +
                     3.0 * (t[3] * t[3] + t[4] * t[4] + t[5] * t[5]));
}

// A membrane stretch u = 4e-3 x, v = -1e-3 y (about three times the yield strain) in one
// step with iupd = 1: every point of every shell yields, and each committed group of six
// words holds a stress and a back stress with q(sigma - alpha) = sigy0 + beta H epbar and
// q(alpha) = (1 - beta) H epbar (one step from the virgin state, back stress zz -(axx + ayy)).
// With iupd = 0 nothing is stored.
TEST(iforsh, CommitsBothHistoriesOfPlasticLayers)
{
    const double h = young * et / (young - et);
    for (const bool layered : {true, false}) {
        SCOPED_TRACE(layered ? "layered" : "block");
        reset_commons();
        DeckModel m(plate(layered));
        ASSERT_EQ(m.status(), 0) << m.listing();
        const int32_t numnp = m.counts().numnp, numels = m.shell_counts().numels;
        const int32_t nipmx = m.shell_counts().nipmx;
        ASSERT_EQ(numels, layered ? 2 : 4);
        MatR xyz(&a[m.tables().xyz], 3, numnp, "xyz");
        std::vector<double> u0(6 * numnp, 0.0), du(6 * numnp, 0.0), fint(6 * numnp, 0.0);
        for (int32_t n = 1; n <= numnp; ++n) {
            du[6 * (n - 1)] = 4e-3 * xyz(1, n);
            du[6 * (n - 1) + 1] = -1e-3 * xyz(2, n);
        }
        MatR h1(&a[m.tables().shhis1], nipmx, numels, "shhis1");
        MatR h2(&a[m.tables().shhis2], nipmx, numels, "shhis2");
        auto pass = [&](int32_t iupd) {
            iforsh(VecR(fint.data(), 6 * numnp, "fint"), m.tables(), m.shell_counts(),
                   m.shell_rules(), xyz, MatR(u0.data(), 6, numnp, "u0"),
                   MatR(du.data(), 6, numnp, "du"), 6 * numnp, 0, iupd, 0);
        };
        pass(0);
        for (int32_t e = 1; e <= numels; ++e)
            for (int32_t w = 1; w <= nipmx; ++w) ASSERT_EQ(h2(w, e), 0.0);
        pass(1);
        // Groups of six words: 3 through-thickness points, 4 groups each.
        int32_t groups = 0;
        for (int32_t e = 1; e <= numels; ++e)
            for (int32_t g = 0; g < 12; ++g) {
                SCOPED_TRACE(testing::Message() << "shell " << e << " group " << g);
                const int32_t o = 6 * g;
                const double ep = h2(o + 3, e);
                ASSERT_GT(ep, 0.0);
                const double al[6] = {h2(o + 1, e), h2(o + 2, e), -(h2(o + 1, e) + h2(o + 2, e)),
                                      h2(o + 4, e), h2(o + 5, e), h2(o + 6, e)};
                double rel[6];
                for (int32_t c = 0; c < 6; ++c) rel[c] = h1(o + c + 1, e) - al[c];
                EXPECT_NEAR(q_of(rel), y0 + beta * h * ep, 1e-6 * y0);
                EXPECT_NEAR(q_of(al), (1.0 - beta) * h * ep, 1e-6 * y0);
                ++groups;
            }
        EXPECT_EQ(groups, 12 * numels);
    }
}

}  // namespace
}  // namespace vyx
