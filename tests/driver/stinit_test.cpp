// Tests of stinit: cell starting values by material type, gap distance, cleared states.
#include <gtest/gtest.h>

#include "common/commons.hpp"
#include "driver/stinit.hpp"
#include "tables/workarea.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

// Tables at fixed places of a and ia (each table its own run of words).
struct States {
    Tables t;
    Modcnt mc;
    int64_t ra = 7001, ri = 7001;
    int64_t real(int64_t n, double fill = -9.0) { const int64_t s = ra; ra += n; for (int64_t k = s; k < ra; ++k) a[k] = fill; return s; }
    int64_t ints(int64_t n, int32_t fill = -9) { const int64_t s = ri; ri += n; for (int64_t k = s; k < ri; ++k) ia[k] = fill; return s; }
};

TEST(stinit, FiberCellsGapsBeamsAndClearedStates)
{
    reset_commons();
    States s;
    Modcnt& mc = s.mc;
    mc.numnp = 3; mc.numel = 3; mc.nptab = 3; mc.nmtab = 2; mc.numsec = 2;
    mc.numels = 1; mc.nipmx = 0;
    const int32_t numcel = 20, numns = 1, numgap = 1, numrod = 1, numtrs = 1;
    Tables& t = s.t;
    t.cls3a = s.real(3 * numcel); t.cls3b = s.real(3 * numcel); t.cls4 = s.real(4 * numcel);
    t.trs3a = s.real(3); t.trs3b = s.real(3); t.trs12 = s.real(12);
    t.nss1 = s.real(1); t.nss2 = s.real(1); t.nss3 = s.real(1); t.nss5 = s.real(5);
    t.gapsv = s.real(1); t.rodst = s.real(6);
    t.elf12 = s.real(12 * 3); t.qbf18 = t.elf12 + 36;
    t.ndv2 = s.real(18);
    t.shhis1 = s.real(4); t.shhis2 = s.real(4); t.shhis3 = s.real(4);
    t.rmat = s.real(23 * 2, 0.0); t.xyz = s.real(9, 0.0);
    t.iclst = s.ints(numcel); t.itrst = s.ints(3); t.insst = s.ints(3); t.igapsv = s.ints(1);
    t.ielpr = s.ints(6); t.ielnd = s.ints(6); t.ipr = s.ints(24, 0); t.mtype = s.ints(2);
    t.isec = s.ints(8);
    // Element 1: fiber beam (property 1, cell offset 10) with two parts: 2 x 3 cells of
    // material 1 (type 5) at offset 0, 1 x 4 cells of material 2 (type 30) at offset 6.
    // Element 2: gap between (0,0,0) and (3,4,0). Element 3: elastic beam, group 1.
    const int32_t ielpr[6] = {1, 10, 2, 1, 3, 1}, ielnd[6] = {1, 2, 1, 3, 2, 3};
    for (int32_t i = 0; i < 6; ++i) { ia[t.ielpr + i] = ielpr[i]; ia[t.ielnd + i] = ielnd[i]; }
    MatI ipr(&ia[t.ipr], 8, 3);
    ipr(1, 1) = 1; ipr(2, 1) = 1; ipr(4, 1) = 0; ipr(5, 1) = 0;
    ipr(5, 2) = 6;
    ipr(5, 3) = 10;
    const int32_t isec[8] = {2, 3, 0, 1000001, 1, 4, 6, 2000002};
    for (int32_t i = 0; i < 8; ++i) ia[t.isec + i] = isec[i];
    ia[t.mtype] = 5;
    ia[t.mtype + 1] = 30;
    MatR rmat(&a[t.rmat], 23, 2);
    rmat(10, 1) = 0.002; rmat(11, 1) = 400.0; rmat(8, 1) = 7.0;
    rmat(10, 2) = 0.003; rmat(12, 2) = 250.0; rmat(8, 2) = 5.0;
    MatR xyz(&a[t.xyz], 3, 3);
    xyz(1, 3) = 3.0; xyz(2, 3) = 4.0;

    stinit(t, mc, numcel, numns, numgap, numrod, numtrs);

    MatR cls4(&a[t.cls4], 4, numcel);
    for (int32_t k = 1; k <= numcel; ++k) {
        SCOPED_TRACE(testing::Message() << "cell " << k);
        double w[4] = {0.0, 0.0, 0.0, 0.0};
        if (k >= 11 && k <= 16) { w[0] = 0.002; w[1] = 400.0; w[2] = -400.0; }
        if (k >= 17 && k <= 20) { w[0] = 0.003; w[1] = 250.0; }
        for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(cls4(i, k), w[i - 1]);
        EXPECT_EQ(ia[t.iclst + k - 1], 0);
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(a[t.cls3a + 3 * (k - 1) + i], 0.0);
            EXPECT_EQ(a[t.cls3b + 3 * (k - 1) + i], 0.0);
        }
    }
    EXPECT_EQ(a[t.gapsv], 5.0);
    EXPECT_EQ(ia[t.igapsv], 1);
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(a[t.rodst + i], 0.0);
    for (int32_t i = 0; i < 36; ++i) EXPECT_EQ(a[t.elf12 + i], 0.0);
    for (int32_t i = 0; i < 18; ++i) EXPECT_EQ(a[t.ndv2 + i], 0.0);
    for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(a[t.trs12 + i], 0.0);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(ia[t.itrst + i], 0);
        EXPECT_EQ(ia[t.insst + i], 0);
    }
    EXPECT_EQ(a[t.nss1], 0.0);
    // nipmx = 0: the shell histories are left as they are.
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(a[t.shhis1 + i], -9.0);
}

}  // namespace
}  // namespace vyx
