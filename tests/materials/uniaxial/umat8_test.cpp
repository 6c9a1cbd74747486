// Tests of the cyclic steel law of code 8 (umat8, tan08) and its curve functions.
#include <gtest/gtest.h>

#include <cmath>

#include "materials/uniaxial/material_point.hpp"
#include "materials/uniaxial/uniaxial.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

using test::MaterialPoint;

TEST(umat8, CurveFunctions)
{
    // logint(x, 2000, 25, 0.01) = 25 ln(1 + 100 x) - 500 x
    EXPECT_NEAR_REL(logint(0.001, 2000.0, 25.0, 0.01), 25.0 * std::log(1.1) - 0.5);
    // hypfn = 2000 + 25/(x + 0.01) - 2500 on 0 < x <= 1e-4 * 2000/5 = 0.04, else 0
    EXPECT_NEAR_REL(hypfn(0.001, 2000.0, 25.0, 0.01), 2000.0 + 25.0 / 0.011 - 2500.0);
    EXPECT_EQ(hypfn(0.0, 2000.0, 25.0, 0.01), 0.0);
    EXPECT_EQ(hypfn(0.041, 2000.0, 25.0, 0.01), 0.0);
    // expfn(x, 0, 1, 2) = 1/(2 + 100 x) - 1, and 2 for x <= 0
    EXPECT_NEAR_REL(expfn(0.001, 0.0, 1.0, 2.0), 1.0 / 2.1 - 1.0);
    EXPECT_EQ(expfn(0.0, 0.0, 1.0, 2.0), 2.0);
    // pwfun rises from 0 to b on [0, x0] and is 0 beyond
    EXPECT_NEAR_REL(pwfun(0.001, 1000.0, 0.002, 150.0, -0.5),
                    1.0 - 148.0 * std::sqrt(0.5) * (0.5 * std::log(0.5) - 1.0));
    EXPECT_NEAR_REL(pwfun(0.002, 1000.0, 0.002, 150.0, -0.5), 150.0);
    EXPECT_EQ(pwfun(0.0, 1000.0, 0.002, 150.0, -0.5), 0.0);
    EXPECT_EQ(pwfun(0.003, 1000.0, 0.002, 150.0, -0.5), 0.0);
    EXPECT_NEAR_REL(matpwl(0.001, 1000.0, -0.5, 150.0, 0.002),
                    1000.0 + 0.25 * (1000.0 - 75000.0) * std::sqrt(0.5) * std::log(0.5));
    EXPECT_EQ(matpwl(0.003, 1000.0, -0.5, 150.0, 0.002), 1000.0);
    EXPECT_NEAR_REL(m8aux(0.0035, 0.2, 0.1), 0.005 * std::sqrt(0.75 * 0.35));
    EXPECT_NEAR_REL(mpfun(0.0035, 0.5, 1.0), 0.5 + 0.5 / 1.35);
    EXPECT_EQ(mpfun(0.0, 0.3, 2.7), 1.0);
}

// ey = 0.001, fy = 200 (E = 200000), plateau 0.002, hardening constants (2000, 25, 0.01),
// w = 0.5, Bauschinger constants (0.2, 0.1), shape constants (1, 0), R = 1, c0 = 2.
MaterialPoint cyclic_steel()
{
    return MaterialPoint(8, {{1, 200000.0}, {10, 0.001}, {11, 200.0}, {12, 0.002}, {13, 2000.0},
                             {14, 25.0}, {15, 0.01}, {16, 0.5}, {17, 0.2}, {18, 0.1}, {19, 1.0},
                             {20, 0.0}, {21, 1.0}, {22, 2.0}});
}

TEST(umat8, PlateauHardeningBauschingerCurveAndSkeleton)
{
    struct Step { double de, sig; int32_t stat; double ep, ea; };
    MaterialPoint p = cyclic_steel();
    int32_t k = 0;
    for (const Step s : {
             // plastic share 0.001 on the plateau
             Step{0.002, 200.0, 1, 0.001, 0.001},
             // plateau ends at ea = 0.002; the excess 0.001 hardens with H(0) = 0:
             // 200 + 25 ln(1.1) - 0.5
             Step{0.002, 201.88275449510812, 2, 0.003, 0.003},
             // H(0.001) = 1772.73: dep = 100/(E + H)
             Step{0.0005, 202.73669343369062, 2, 0.0034956071187204328, 0.0034956071187204328},
             // unloading inside the elastic range (lower bound -145.46)
             Step{-0.0005, 102.73669343369062, 20, 0.0034956071187204328, 0.0034956071187204328},
             // below the bound: a Bauschinger curve of length m8aux(ea) = 0.0025594
             Step{-0.002, -190.54468133373567, 21, 0.0029619207327198777, 0.0034956071187204328},
             // reversal inside the elastic range
             Step{0.0002, -150.54468133373567, -40, 0.0029619207327198777, 0.0034956071187204328},
             // back to the interrupted curve at -190.54, then along it
             Step{-0.0004, -192.86720035133968, 21, 0.002813498508390784, 0.0034956071187204328},
             // past the end of the curve: joins the hardening skeleton in compression
             Step{-0.01, -211.94725586169864, -2, -0.007070111197403673, 0.011501945744209974},
             // reloading inside the range (upper bound D - ssk = 81.07)
             Step{0.001, -11.947255861698636, -20, -0.007070111197403673, 0.011501945744209974},
             // above the bound: an upward curve of length m8aux(0.0115) = 0.0066765
             Step{0.003, 199.8696945500547, -21, -0.005129076878585961, 0.011501945744209974},
         }) {
        SCOPED_TRACE(testing::Message() << "step " << ++k << " de=" << s.de);
        p.step(s.de);
        EXPECT_NEAR_REL(p.sig, s.sig, 1e-10);
        EXPECT_EQ(p.stat, s.stat);
        EXPECT_NEAR_REL(p.his[0], s.ep, 1e-10);
        EXPECT_NEAR_REL(p.his[2], s.ea, 1e-10);
        if (k == 5) {
            // curve length and start
            EXPECT_NEAR_REL(p.his[1], 0.0025593796906345635, 1e-12);
            EXPECT_NEAR_REL(p.his[3], 0.0034956071187204328, 1e-12);
            // strain split on the curve: d = dep + (sig - lo)/E to the accuracy of the
            // five fixed-point rounds (d = -0.000759, lo = -145.46)
            EXPECT_NEAR(-0.0007590181447910932,
                        (p.his[0] - p.prev[0]) + (p.sig + 145.45967760809077) / 200000.0, 2e-7);
        }
    }
}

TEST(umat8, NoStepCopiesTheCommittedPoint)
{
    MaterialPoint p = cyclic_steel();
    p.step(0.002);
    p.step(0.002);
    int32_t cs = 0;
    double ch[4] = {0.0, 0.0, 0.0, 0.0};
    EXPECT_EQ(p.trial(-9e-21, &cs, ch), p.sig);
    EXPECT_EQ(cs, 2);
    for (int32_t w = 0; w < 4; ++w) EXPECT_EQ(ch[w], p.his[w]);
}

TEST(umat8, NegativeYieldAndReloadingBound)
{
    MaterialPoint p = cyclic_steel();
    p.step(-0.0015);   // plastic part -0.0005 on the negative plateau
    EXPECT_EQ(p.sig, -200.0);
    EXPECT_EQ(p.stat, -1);
    EXPECT_NEAR_REL(p.his[0], -0.0005);
    EXPECT_NEAR_REL(p.his[2], 0.0005);
    // Reloading: bound D - ssk = 400 (0.5 + 0.5/1.05) - 200 = 190.476
    p.step(0.0019);
    EXPECT_EQ(p.stat, -10);
    EXPECT_NEAR_REL(p.sig, 180.0);
}

TEST(umat8, UnloadingFromThePlateauAndBackOntoIt)
{
    MaterialPoint p = cyclic_steel();
    p.step(0.002);   // plateau, ep = ea = 0.001
    // lower bound ssk - D = 200 - 400 (0.5 + 0.5/1.1) = -181.8: still elastic
    p.step(-0.0005);
    EXPECT_EQ(p.stat, 10);
    EXPECT_NEAR_REL(p.sig, 100.0);
    EXPECT_EQ(p.tangent(), 200000.0);
    // back past ssk = 200: the plastic share 0.001 - 100/E = 0.0005 goes on the plateau
    p.step(0.001);
    EXPECT_EQ(p.stat, 1);
    EXPECT_EQ(p.sig, 200.0);
    EXPECT_NEAR_REL(p.his[0], 0.0015);
    EXPECT_NEAR_REL(p.his[2], 0.0015);
    EXPECT_EQ(p.tangent(), 1000.0);
}

TEST(tan08, TangentByState)
{
    const MaterialPoint p = cyclic_steel();
    struct Case { int32_t stat; double h[4]; double et; };
    for (const Case c : {
             Case{0, {0.0, 0.0, 0.0, 0.0}, 200000.0},
             Case{-20, {0.003, 0.0, 0.003, 0.0}, 200000.0},
             Case{40, {0.003, 0.0, 0.003, 0.0}, 200000.0},
             // plateau: K = 0, the floor 0.005 E
             Case{1, {0.001, 0.0, 0.001, 0.0}, 1000.0},
             // hardening at eh = 0.0014956: K = hypfn, E K/(K + E)
             Case{2, {0.0035, 0.0, 0.0034956071187204328, 0.0}, 1660.8363960857855},
             // on the curve: K = matpwl(|er - ep|, H, c, S, B)
             Case{21, {0.0029619207327198777, 0.0025593796906345635, 0.0034956071187204328,
                       0.0034956071187204328}, 4937.3795049579585},
         }) {
        SCOPED_TRACE(testing::Message() << "state " << c.stat);
        double et = 0.0;
        tan08(et, p.record(), VecRc(c.h, 4), c.stat, 23);
        EXPECT_NEAR_REL(et, c.et, 1e-10);
    }
}

TEST(mpmat, SeriesModulusByState)
{
    const MaterialPoint p = cyclic_steel();
    const double h[4] = {0.0029619207327198777, 0.0025593796906345635, 0.0034956071187204328,
                         0.0034956071187204328};
    struct Case { int32_t stat, flag; double em; };
    for (const Case c : {Case{2, 1, 200000.0}, Case{0, 0, 200000.0}, Case{-30, 0, 200000.0},
                         // E H/(H + E) at eh = 0.0014956, without the floor of tan08
                         Case{2, 0, 1660.8363960857855},
                         // the curve slope of tan08 (the span is far above 1e-8)
                         Case{21, 0, 4937.3795049579585}}) {
        SCOPED_TRACE(testing::Message() << "state " << c.stat << " flag " << c.flag);
        double em = 0.0;
        mpmat(em, p.record(), VecRc(h, 4), c.stat, 23, c.flag);
        EXPECT_NEAR_REL(em, c.em, 1e-10);
    }
    // On the plateau the series modulus is 0 (tan08 would give its floor 0.005 E).
    const double h0[4] = {0.001, 0.0, 0.001, 0.0};
    double em = 1.0;
    mpmat(em, p.record(), VecRc(h0, 4), 1, 23, 0);
    EXPECT_EQ(em, 0.0);
}

}  // namespace
}  // namespace vyx
