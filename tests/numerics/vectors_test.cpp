// Vectors: dzero, ucross, unitvc, cpcord, d2sngl, pack6f, gath4, scnorm.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "numerics/vectors.hpp"
#include "support/test_util.hpp"

using namespace vyx;

TEST(dzero, ClearsOnlyN)
{
    double v[4] = {1, 2, 3, 4};
    // Only the first n = 3 words are cleared; v[3] keeps 4.
    dzero(VecR(v, 4), 3);
    EXPECT_EQ(v[0] + v[1] + v[2], 0.0);
    EXPECT_EQ(v[3], 4.0);
    dzero(VecR(v, 4), 0);
    EXPECT_EQ(v[3], 4.0);
}

TEST(ucross, UnitCrossProductAndParallelCase)
{
    double a[3] = {2, 0, 0}, b[3] = {0, 3, 0}, c[3];
    int32_t flag = -1;
    // The cross product (0, 0, 6) is scaled to length 1; flag 0 marks success.
    ucross(VecR(a, 3), VecR(b, 3), VecR(c, 3), flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(c[0], 0.0);
    EXPECT_EQ(c[1], 0.0);
    EXPECT_EQ(c[2], 1.0);
    double p[3] = {1, 2, 3}, q[3] = {-2, -4, -6};
    // q = -2p is parallel to p, so the cross product vanishes: flag 1 and c is all zero.
    ucross(VecR(p, 3), VecR(q, 3), VecR(c, 3), flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(c[0] * c[0] + c[1] * c[1] + c[2] * c[2], 0.0);
}

TEST(unitvc, DifferenceAndSum)
{
    double a[3] = {1, 2, 3}, b[3] = {1, 2, 1}, c[3];
    int32_t flag = -1;
    // Mode 1 takes a - b = (0, 0, 2), which has unit direction (0, 0, 1).
    unitvc(VecR(a, 3), VecR(b, 3), VecR(c, 3), 1, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(c[0], 0.0);
    EXPECT_EQ(c[1], 0.0);
    EXPECT_EQ(c[2], 1.0);
    // Mode 2 takes a + b = (2, 4, 4), whose length is sqrt(36) = 6.
    unitvc(VecR(a, 3), VecR(b, 3), VecR(c, 3), 2, flag);   // (2, 4, 4) / 6
    EXPECT_EQ(flag, 0);
    EXPECT_DOUBLE_EQ(c[0], 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(c[1], 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(c[2], 2.0 / 3.0);
    // Equal inputs give a zero difference, so flag is 1.
    unitvc(VecR(a, 3), VecR(a, 3), VecR(c, 3), 1, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(c[0], 0.0);
}

TEST(cpcord, ThreeVectorsOnlyForPositiveCount)
{
    double sa[3] = {1, 2, 3}, sb[3] = {4, 5, 6}, sc[6] = {7, 8, 9, 10, 11, 12}, sd[12];
    for (int32_t i = 0; i < 12; ++i) sd[i] = 20 + i;
    for (const int32_t count : {0, 1}) {
        SCOPED_TRACE(count);
        double a[3] = {}, b[3] = {}, c[6] = {}, d[12] = {};
        // Each target gets its source: a from sa, b from sb, c from sc, d from sd. With count 0, a
        // and b stay zero, while c and d are copied either way.
        cpcord(VecR(a, 3), VecR(b, 3), VecR(c, 6), VecR(d, 12), VecR(sd, 12), VecR(sa, 3),
               VecR(sb, 3), VecR(sc, 6), count);
        EXPECT_EQ(a[2], count > 0 ? 3.0 : 0.0);
        EXPECT_EQ(b[0], count > 0 ? 4.0 : 0.0);
        EXPECT_EQ(c[5], 12.0);
        EXPECT_EQ(d[11], 31.0);
    }
}

TEST(d2sngl, RoundsToSingle)
{
    double x[3] = {1.0 / 3.0, 0.1, -2.5};
    float y[3] = {};
    // Each term becomes the float nearest its double, so 1/3 and 0.1 must equal the float literals
    // exactly.
    d2sngl(VecR(x, 3), VecF(y, 3), 3);
    EXPECT_EQ(y[0], 1.0f / 3.0f);
    EXPECT_EQ(y[1], 0.1f);
    EXPECT_EQ(y[2], -2.5f);
}

TEST(pack6f, ListedEntriesAsSingles)
{
    double src[18];
    for (int32_t i = 0; i < 18; ++i) src[i] = 0.5 + i;   // entry k word j: 0.5 + 6(k-1) + j-1
    int32_t list[2] = {3, 1};
    float tgt[12] = {};
    // The list names entry 3, then entry 1. Target words 1 to 6 take entry 3 (12.5 to 17.5) and
    // words 7 to 12 take entry 1.
    pack6f(VecR(src, 18), VecF(tgt, 12), VecI(list, 2), 2);
    for (int32_t j = 0; j < 6; ++j) {
        EXPECT_EQ(tgt[j], 12.5f + j);
        EXPECT_EQ(tgt[6 + j], 0.5f + j);
    }
}

TEST(gath4, WordsNineToTwelve)
{
    double rec[24];
    for (int32_t i = 0; i < 24; ++i) rec[i] = i + 1;   // record k word w: 12(k-1) + w
    int32_t pairs[4] = {2, 0, 1, 0};
    double tgt[8] = {};
    // Read column by column, the first word of each column names a record, 2 and then 1. Words 9
    // to 12 of record 2 are 21 to 24.
    gath4(VecR(tgt, 8), MatR(rec, 12, 2), MatI(pairs, 2, 2), 2);
    const double expect[8] = {21, 22, 23, 24, 9, 10, 11, 12};
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(tgt[i], expect[i]);
}

TEST(scnorm, ScatterAndSumOfMagnitudes)
{
    double v[4] = {9, 9, 9, 9};   // v(0..3)
    double val[6] = {1, -2, 3, 4, 5, -6};
    int32_t idx[6] = {1, 0, 3, 5, -1, 2};   // 5 and -1 have no equation (n = 3)
    // Indices 1 to 3 receive 1, -6 and 3. Index 0 ends at 0, not -2, and indices 5 and -1 are
    // dropped. s = |1| + |-6| + |3| = 10.
    const double s = scnorm(VecR(v, 4), 3, 1, VecR(val, 6), VecI(idx, 6));
    EXPECT_EQ(v[0], 0.0);
    EXPECT_EQ(v[1], 1.0);
    EXPECT_EQ(v[2], -6.0);
    EXPECT_EQ(v[3], 3.0);
    EXPECT_EQ(s, 10.0);
}
