// Numerical helpers: fixdia, chkeig, idtab0, cpcord, mxv3, mv33, pkmult, matvrw, d2sngl,
// dummy, pack6f, gath4, scnorm, cpy33, mat6pr, gjinv.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/listing_capture.hpp"
#include "numerics/numutil_extras.hpp"
#include "support/test_util.hpp"

using namespace vyx;
using vyx::test::ListingCapture;

namespace {
// M = rows (1 2 3), (4 5 6), (7 8 10), column by column.
double mcol[9] = {1, 4, 7, 2, 5, 8, 3, 6, 10};
}  // namespace

TEST(fixdia, SmallDiagonalsBecomeOne)
{
    // Columns of heights 0, 1, 2: maxa = (1, 2, 4, 7).
    int32_t maxa[4] = {1, 2, 4, 7};
    // The diagonals sit at words maxa(1..3) = 1, 2 and 4, that is a[0], a[1] and a[3]. Words 3 and
    // 5 are off-diagonal, so a[2] = 1e-14 and a[4] = 0 stay as they are although small.
    double a[6] = {1e-13, -1e-12, 1e-14, 2e-12, 0.0, 0.0};
    fixdia(VecR(a, 6), VecI(maxa, 4), 0, 3);
    EXPECT_EQ(a[0], 1.0);     // |1e-13| <= 1e-12
    EXPECT_EQ(a[1], 1.0);     // exactly 1e-12 in magnitude
    EXPECT_EQ(a[2], 1e-14);   // off-diagonal: untouched
    EXPECT_EQ(a[3], 2e-12);   // diagonal above the bound
    EXPECT_EQ(a[4], 0.0);
}

TEST(chkeig, RayleighQuotientBesideEigenvalue)
{
    // Collects the listing lines that chkeig prints, so their text can be compared.
    ListingCapture lst;
    // K = [[2, -1], [-1, 2]]: eigenpairs 1 with (1, 1)/sqrt2 and 3 with (1, -1)/sqrt2.
    int32_t maxa[3] = {1, 2, 4};
    // Skyline words with maxa (1, 2, 4): K11 at word 1, K22 at word 2 and K12 above it at word 3.
    // The Rayleigh quotient of (1, 1)/sqrt2 is (2 - 1 - 1 + 2)/2 = 1, matching the given
    // eigenvalue.
    double k[3] = {2.0, 2.0, -1.0};
    const double h = 1.0 / std::sqrt(2.0);
    double phi[4] = {h, h, h, -h}, eig[2] = {1.0, 3.0}, tt[2];
    chkeig(2, VecR(k, 3), VecI(maxa, 3), MatR(phi, 2, 2), VecR(eig, 2), 2, VecR(tt, 2));
    const auto& l = lst.lines();
    ASSERT_EQ(l.size(), 2u);
    // Each mode gives one line: the computed check value, then the given eigenvalue, both in E
    // format with four mantissa digits.
    EXPECT_EQ(l[0], "check eig=  0.1000E+01 eigen value=  0.1000E+01");
    EXPECT_EQ(l[1], "check eig=  0.3000E+01 eigen value=  0.3000E+01");
}

TEST(idtab0, SupportDigitsThenGlobalFlags)
{
    int32_t id[18];
    // Every word starts at 7, so each expected 0 below shows that idtab0 wrote it.
    for (int32_t& w : id) w = 7;
    int32_t spc[6] = {2, 101010, 3, 1, 9, 111111};   // node 9 does not exist: passed over
    int32_t sets[6] = {0, 0, 1, 0, 0, 0};
    idtab0(MatI(id, 6, 3), 3, 3, VecI(sets, 6), MatI(spc, 2, 3));
    // Code 101010, read as six digits, gives node 2 the flags 1 0 1 0 1 0; code 1 is 000001. The
    // flag in sets then turns on word 3 of every node, so node 3 becomes 0 0 1 0 0 1.
    const int32_t expect[18] = {0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 1};
    for (int32_t i = 0; i < 18; ++i) EXPECT_EQ(id[i], expect[i]) << "word " << i + 1;
}

TEST(cpcord, ThreeVectorsOnlyForPositiveCount)
{
    double sa[3] = {1, 2, 3}, sb[3] = {4, 5, 6}, sc[6] = {7, 8, 9, 10, 11, 12}, sd[12];
    for (int32_t i = 0; i < 12; ++i) sd[i] = 20 + i;
    for (const int32_t count : {0, 1}) {
        SCOPED_TRACE(count);
        double a[3] = {}, b[3] = {}, c[6] = {}, d[12] = {};
        // a, b, c and d receive sa, sb, sc and sd. With count 0 only c and d are filled, so a[2]
        // and b[0] keep their zeros.
        cpcord(VecR(a, 3), VecR(b, 3), VecR(c, 6), VecR(d, 12), VecR(sd, 12), VecR(sa, 3),
               VecR(sb, 3), VecR(sc, 6), count);
        EXPECT_EQ(a[2], count > 0 ? 3.0 : 0.0);
        EXPECT_EQ(b[0], count > 0 ? 4.0 : 0.0);
        EXPECT_EQ(c[5], 12.0);
        EXPECT_EQ(d[11], 31.0);
    }
}

TEST(mxv3, TransposedAndPlainProducts)
{
    double x = 1, y = -1, z = 2;
    // mxv3 overwrites x, y, z with column dots, for example (1, 4, 7)·(1, -1, 2) = 11. mv33 below
    // uses rows instead: (1, 2, 3)·(1, -1, 2) = 5.
    mxv3(MatR(mcol, 3, 3), x, y, z);   // M^T (1, -1, 2)
    EXPECT_EQ(x, 11.0);
    EXPECT_EQ(y, 13.0);
    EXPECT_EQ(z, 17.0);
    x = 1, y = -1, z = 2;
    mv33(MatR(mcol, 3, 3), x, y, z);   // M (1, -1, 2)
    EXPECT_EQ(x, 5.0);
    EXPECT_EQ(y, 11.0);
    EXPECT_EQ(z, 19.0);
}

TEST(pkmult, PackedSymmetricProduct)
{
    // Packed row by row over the upper triangle (a11, a12, a13, a22, a23, a33). Row 2 gives 1·1 +
    // 5·2 + 3·3 = 20, and the 9s in y are overwritten, not added to.
    double a[6] = {4, 1, 2, 5, 3, 6};   // rows (4 1 2), (1 5 3), (2 3 6)
    double x[3] = {1, 2, 3}, y[3] = {9, 9, 9};
    pkmult(VecR(y, 3), VecR(a, 6), 3, VecR(x, 3));
    EXPECT_EQ(y[0], 12.0);
    EXPECT_EQ(y[1], 20.0);
    EXPECT_EQ(y[2], 26.0);
    double a1[1] = {3}, x1[1] = {2}, y1[1] = {0};
    pkmult(VecR(y1, 1), VecR(a1, 1), 1, VecR(x1, 1));
    EXPECT_EQ(y1[0], 6.0);
}

TEST(matvrw, RowByRowProduct)
{
    double x[3] = {1, -1, 2}, y[3] = {};
    // x comes first and y last; the result is the same M x as mv33 gives, (5, 11, 19).
    matvrw(VecR(x, 3), MatR(mcol, 3, 3), 3, VecR(y, 3));
    EXPECT_EQ(y[0], 5.0);
    EXPECT_EQ(y[1], 11.0);
    EXPECT_EQ(y[2], 19.0);
}

TEST(d2sngl, RoundsToSingle)
{
    double x[3] = {1.0 / 3.0, 0.1, -2.5};
    float y[3] = {};
    d2sngl(VecR(x, 3), VecF(y, 3), 3);
    EXPECT_EQ(y[0], 1.0f / 3.0f);
    EXPECT_EQ(y[1], 0.1f);
    EXPECT_EQ(y[2], -2.5f);
    dummy();
}

TEST(pack6f, ListedEntriesAsSingles)
{
    double src[18];
    for (int32_t i = 0; i < 18; ++i) src[i] = 0.5 + i;   // entry k word j: 0.5 + 6(k-1) + j-1
    // The list names entry 3, then entry 1. The first six singles come from entry 3 (0.5 + 12 + j)
    // and the next six from entry 1.
    int32_t list[2] = {3, 1};
    float tgt[12] = {};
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
    // Read column by column, the record numbers are 2 and then 1. The target takes words 9 to 12
    // of record 2 (12 + 9 = 21 to 24), then those of record 1.
    int32_t pairs[4] = {2, 0, 1, 0};
    double tgt[8] = {};
    gath4(VecR(tgt, 8), MatR(rec, 12, 2), MatI(pairs, 2, 2), 2);
    const double expect[8] = {21, 22, 23, 24, 9, 10, 11, 12};
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(tgt[i], expect[i]);
}

TEST(scnorm, ScatterAndSumOfMagnitudes)
{
    double v[4] = {9, 9, 9, 9};   // v(0..3)
    double val[6] = {1, -2, 3, 4, 5, -6};
    int32_t idx[6] = {1, 0, 3, 5, -1, 2};   // 5 and -1 have no equation (n = 3)
    // Only indices 1 to n = 3 are scattered: v(1) = 1, v(3) = 3, v(2) = -6. v(0) ends at 0, and s
    // = 1 + 3 + 6 = 10, so the values at indices 0, 5 and -1 count in neither.
    const double s = scnorm(VecR(v, 4), 3, 1, VecR(val, 6), VecI(idx, 6));
    EXPECT_EQ(v[0], 0.0);
    EXPECT_EQ(v[1], 1.0);
    EXPECT_EQ(v[2], -6.0);
    EXPECT_EQ(v[3], 3.0);
    EXPECT_EQ(s, 10.0);
}

TEST(cpy33, Copies)
{
    double b[9] = {};
    cpy33(MatR(mcol, 3, 3), MatR(b, 3, 3));
    for (int32_t i = 0; i < 9; ++i) EXPECT_EQ(b[i], mcol[i]);
}

TEST(mat6pr, BlocksOfTKTtransposed)
{
    // K: distinct terms; Q, S: rotations about z and x (with a scale) on both 3-blocks.
    double k[144], k0[144];
    // sin(1 + i) gives distinct terms of magnitude below 10, so a term taken from the wrong place
    // changes the result.
    for (int32_t i = 0; i < 144; ++i) k[i] = k0[i] = std::sin(1.0 + i) * 10.0;
    double q[36] = {}, s[36] = {};
    const double c = 0.6, sn = 0.8;
    for (int32_t b = 0; b < 2; ++b) {
        const int32_t o = 3 * b;
        // Q holds the same rotation about z (cos 0.6, sin 0.8) in both 3-blocks. S holds a
        // rotation about x whose first diagonal term is 2, so S is not orthogonal.
        q[(o + 0) + 6 * (o + 0)] = c;  q[(o + 1) + 6 * (o + 0)] = sn;
        q[(o + 0) + 6 * (o + 1)] = -sn; q[(o + 1) + 6 * (o + 1)] = c;
        q[(o + 2) + 6 * (o + 2)] = 1.0;
        s[(o + 0) + 6 * (o + 0)] = 2.0;
        s[(o + 1) + 6 * (o + 1)] = c;  s[(o + 2) + 6 * (o + 1)] = sn;
        s[(o + 1) + 6 * (o + 2)] = -sn; s[(o + 2) + 6 * (o + 2)] = c;
    }
    double w[18];
    mat6pr(MatR(k, 12, 12), MatR(q, 6, 6), MatR(s, 6, 6), VecR(w, 18));
    // Reference: T K T^T with T = diag(Q, S), term by term.
    auto t = [&](int32_t i, int32_t j) {   // 0-based
        if (i < 6 && j < 6) return q[i + 6 * j];
        if (i >= 6 && j >= 6) return s[(i - 6) + 6 * (j - 6)];
        return 0.0;
    };
    for (int32_t j = 0; j < 12; ++j)
        for (int32_t i = 0; i < 12; ++i) {
            SCOPED_TRACE(testing::Message() << "(" << i + 1 << "," << j + 1 << ")");
            // Rows 1 to 6 of columns 7 to 12 must keep their input. Every other term, the
            // lower-left block included, must equal (T K T^T)(i, j).
            if (i < 6 && j >= 6) {
                EXPECT_EQ(k[i + 12 * j], k0[i + 12 * j]);   // kept
                continue;
            }
            double r = 0.0;
            for (int32_t l = 0; l < 12; ++l)
                for (int32_t m = 0; m < 12; ++m) r += t(i, l) * k0[l + 12 * m] * t(j, m);
            EXPECT_NEAR(k[i + 12 * j], r, 1e-12 * 40.0);
        }
}

TEST(gjinv, InverseWithRowExchanges)
{
    // A needs exchanges (zero first pivot); A^-1 A = I.
    double a0[9] = {0, 1, 3, 2, 1, 0, 1, 0, 1};   // rows (0 2 1), (1 1 0), (3 0 1)
    double a[9];
    for (int32_t i = 0; i < 9; ++i) a[i] = a0[i];
    int32_t ipiv[3];
    int32_t ierr = 5;
    gjinv(3, MatR(a, 3, 3), VecI(ipiv, 3), ierr);
    EXPECT_EQ(ierr, 0);
    // The first pivot comes from row 3, whose column-1 entry 3 is the largest, against 0 and 1.
    EXPECT_EQ(ipiv[0], 3);
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j) {
            double r = 0.0;
            // a now holds the inverse, so r is (A^-1 A)(i, j), with both matrices stored column by
            // column.
            for (int32_t l = 0; l < 3; ++l) r += a[i + 3 * l] * a0[l + 3 * j];
            EXPECT_NEAR(r, i == j ? 1.0 : 0.0, 1e-15) << i << "," << j;
        }
    // det A = -5: first term of the inverse, cofactor (1 1; 0 1) / det... checked by hand:
    // A^-1 = 1/5 (-1 2 1; 1 3 -1; 3 -6 2)
    EXPECT_NEAR(a[0], -0.2, 1e-15);
    EXPECT_NEAR(a[3], 0.4, 1e-15);
    EXPECT_NEAR(a[8], 0.4, 1e-15);
}

TEST(gjinv, SingularAndOneByOne)
{
    struct Case { std::vector<double> a; int32_t n, ierr; };
    // Read column by column, (1 2; 2 4) has dependent columns, (0 1; 0 1) has a zero first column,
    // and 0 is a singular 1 by 1; all three give ierr = -1. Only 4 gives 0, with inverse 0.25.
    for (const Case& c : {Case{{1, 2, 2, 4}, 2, -1}, Case{{0, 0, 1, 1}, 2, -1},
                          Case{{0}, 1, -1}, Case{{4}, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << "n=" << c.n << " a11=" << c.a[0]);
        std::vector<double> a = c.a;
        int32_t ipiv[2] = {0, 0};
        int32_t ierr = 7;
        gjinv(c.n, MatR(a.data(), c.n, c.n), VecI(ipiv, c.n), ierr);
        EXPECT_EQ(ierr, c.ierr);
        if (c.ierr == 0) {
            EXPECT_EQ(a[0], 0.25);
        }
    }
}
