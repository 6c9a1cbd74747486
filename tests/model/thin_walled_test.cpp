// thmrg, thin00 and the segment helpers on small line models worked by hand.
#include <gtest/gtest.h>

#include <vector>

#include "support/listing_capture.hpp"
#include "model/thin_walled.hpp"
#include "model/vector_view.hpp"

namespace {

using vyx::MatI;
using vyx::MatR;
using vyx::VecI;
using vyx::VecR;
using vyx::test::ListingCapture;
using vyx::test::view_of;

TEST(thmrg, CloseEndPointMergesAndUnusedPointGetsNoUnknown)
{
    ListingCapture lst;
    // Points 1 (0,0), 2 (0.01,0), 3 (1,0), 4 (5,5) unused; segments 1-3 (t 0.1) and 2-3
    // (t 0.1): point 2 lies 0.01 <= 0.125 x 0.1 from point 1 and merges into it.
    std::vector<double> t = {0.1, 0.1}, c1 = {0, 0.01, 1, 5}, c2 = {0, 0, 0, 5};
    std::vector<int32_t> polar(4, 0), ends = {1, 3, 2, 3}, num(4), st(4);
    int32_t neqw = -1;
    thmrg(view_of(t), view_of(polar), neqw, 0, 0, 4, 2, view_of(c1), view_of(c2),
          MatI(ends.data(), 2, 2, "ends"), view_of(num), view_of(st));
    EXPECT_EQ(neqw, 2);
    EXPECT_EQ(ends, (std::vector<int32_t>{1, 3, 1, 3}));
    EXPECT_EQ(num, (std::vector<int32_t>{1, 0, 2, 0}));
    EXPECT_GE(lst.find_exact(" neqw=     2"), 0);
}

struct Line {
    std::vector<double> c1, c2, c, t, len, dw, we, a, w;
    std::vector<int32_t> kind, num, ends;
    void solve(int32_t npts, int32_t nseg, int32_t neqw)
    {
        dw.assign(nseg, -9);
        we.assign(2 * nseg, -9);
        a.assign(neqw * neqw, -9);
        w.assign(neqw, -9);
        vyx::thin00(view_of(dw), MatR(we.data(), 2, nseg, "we"), 0, 0, npts, nseg, neqw,
                    view_of(kind), view_of(num), view_of(c1), view_of(c2),
                    MatI(ends.data(), 2, nseg, "ends"), view_of(c), view_of(t), view_of(len),
                    MatR(a.data(), neqw, neqw, "a"), view_of(w));
    }
};

TEST(thin00, SingleStraightSegments)
{
    ListingCapture lst;
    // Through the origin: f = 0, w = 0, dw = 0.
    Line l0{{0, 1}, {0, 0}, {80}, {1}, {1}, {}, {}, {}, {}, {0}, {1, 2}, {1, 2}};
    l0.solve(2, 1, 2);
    EXPECT_EQ(l0.w, (std::vector<double>{0, 0}));
    EXPECT_EQ(l0.dw[0], 0.0);
    // (1, 0) to (0, 2) with t = 1, L = 2: k (w1 - w2) = k (y1 z2 - y2 z1) = 2k, w2 = 0 ->
    // w = (2, 0); mean over the wall 1 -> w = (1, -1); dw = -1.
    Line l1{{1, 0}, {0, 2}, {80}, {1}, {2}, {}, {}, {}, {}, {0}, {1, 2}, {1, 2}};
    l1.solve(2, 1, 2);
    EXPECT_DOUBLE_EQ(l1.w[0], 1.0);
    EXPECT_DOUBLE_EQ(l1.w[1], -1.0);
    EXPECT_DOUBLE_EQ(l1.dw[0], -1.0);
    EXPECT_EQ(l1.we, (std::vector<double>{1, -1}));
    EXPECT_GE(lst.find_exact("  derivative of warping function"), 0);   // list-directed
}

TEST(thin00, ArcSegmentTerms)
{
    // One arc of radius 2 from angle 0 to 0.5: k = c t / 2, f = k r1 (th2 - th1) = k;
    // w1 = f / k = 1, w2 = 0; equal t L on the single segment: mean 0.5.
    ListingCapture lst;
    Line l{{2, 2}, {0, 0.5}, {10}, {0.3}, {1}, {}, {}, {}, {}, {1}, {1, 2}, {1, 2}};
    l.solve(2, 1, 2);
    EXPECT_DOUBLE_EQ(l.w[0], 0.5);
    EXPECT_DOUBLE_EQ(l.w[1], -0.5);
    double k = 0, f = 0;
    vyx::thin_arc_terms(k, f, 10, 0.3, 2, 0, 0.5);
    EXPECT_DOUBLE_EQ(k, 1.5);
    EXPECT_DOUBLE_EQ(f, 1.5);
}

TEST(thmrg, TSectionMeetingPointMergesIntoOnePoint)
{
    ListingCapture lst;
    // A T as the segment model makes it: two flange halves A-J and J-B (t 0.02) and a web
    // J-C (t 0.01), each block with its own copy of the junction J = (0.5, 1). Points in
    // block order: 1 A (0.1, 1), 2 J, 3 J, 4 B (0.9, 1), 5 J, 6 C (0.5, 0.4). Point 3 merges
    // into 2, then point 5 into 3, which has been merged already: 5 goes on to 2.
    std::vector<double> t = {0.02, 0.02, 0.01}, c1 = {0.1, 0.5, 0.5, 0.9, 0.5, 0.5},
                        c2 = {1, 1, 1, 1, 1, 0.4};
    std::vector<int32_t> polar(6, 0), ends = {1, 2, 3, 4, 5, 6}, num(6), st(6);
    int32_t neqw = -1;
    thmrg(view_of(t), view_of(polar), neqw, 0, 0, 6, 3, view_of(c1), view_of(c2),
          MatI(ends.data(), 2, 3, "ends"), view_of(num), view_of(st));
    EXPECT_EQ(neqw, 4);
    EXPECT_EQ(ends, (std::vector<int32_t>{1, 2, 2, 4, 2, 6}));
    EXPECT_EQ(num, (std::vector<int32_t>{1, 2, 0, 3, 0, 4}));

    // The warping of an open tree: per segment w(first) - w(second) = y1 z2 - y2 z1, so
    // with w(C) = 0: w(J) = -0.3, w(A) = -0.7, w(B) = 0.1. Mean over the wall:
    // (-0.5 x 0.008 - 0.1 x 0.008 - 0.15 x 0.006) / 0.022 = -0.0057 / 0.022. The
    // derivatives are z of J along the flanges and y of J along the web.
    Line l{c1, c2, {80, 80, 80}, t, {0.4, 0.4, 0.6}, {}, {}, {}, {}, {0, 0, 0}, num, ends};
    l.solve(6, 3, 4);
    const double mean = -0.0057 / 0.022;
    const double want[4] = {-0.7 - mean, -0.3 - mean, 0.1 - mean, -mean};   // A, J, B, C
    for (int32_t q = 0; q < 4; ++q) EXPECT_NEAR(l.w[q], want[q], 1e-14) << q;
    EXPECT_NEAR(l.dw[0], 1.0, 1e-13);
    EXPECT_NEAR(l.dw[1], 1.0, 1e-13);
    EXPECT_NEAR(l.dw[2], 0.5, 1e-13);
    EXPECT_GE(lst.find_exact(" neqw=     4"), 0);
    EXPECT_EQ(lst.count(" ** error ill conditioned matrix( in thin00)"), 0);
}

TEST(thin_lengths_normalise, LengthsFromPointsThenZeroMean)
{
    // Segments 1-2 (length 3) and 2-3 (length 1), equal thickness; w = (0, 3, 4):
    // mean = (1.5 x 3 + 3.5 x 1) / 4 = 2.
    std::vector<double> c1 = {0, 3, 3}, c2 = {0, 0, 1}, t = {1, 1}, len(2), w = {0, 3, 4};
    std::vector<int32_t> num = {1, 2, 3}, ends = {1, 2, 2, 3};
    vyx::thin_lengths_normalise(view_of(w), 2, view_of(num), MatI(ends.data(), 2, 2, "ends"),
                                view_of(c1), view_of(c2), view_of(t), view_of(len));
    EXPECT_EQ(len, (std::vector<double>{3, 1}));
    EXPECT_EQ(w, (std::vector<double>{-2, 1, 2}));
}

}  // namespace
