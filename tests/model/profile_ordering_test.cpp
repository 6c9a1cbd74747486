// Graph building, profile measures and Sloan ordering on small graphs worked by hand.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "model/ordering.hpp"
#include "model/renum.hpp"

namespace {

using vyx::VecI;
using Edge = std::pair<int32_t, int32_t>;   // a 2-node list entry (input indices)

// The renumbering lists of 2-node entries and the compacted graph built from them.
struct LineModel {
    int32_t numnp;
    std::vector<int32_t> lfam, lptr, linc, xnpn, npn, adjel;
    int32_t nlen = 0;
    int32_t ierr = 0;

    LineModel(int32_t n, const std::vector<Edge>& edges) : numnp(n)
    {
        for (size_t k = 0; k < edges.size(); ++k) {
            lfam.push_back(vyx::kfam_line);
            lptr.push_back(static_cast<int32_t>(2 * k + 1));
            linc.push_back(edges[k].first);
            linc.push_back(edges[k].second);
        }
        const int32_t ne = static_cast<int32_t>(edges.size());
        int32_t cnt[vyx::ngroups] = {ne, 0, 0, 0, 0, 0};
        nlen = 2 * ne;   // slot estimate: 2 per 2-node entry
        xnpn.assign(numnp + 1, 0);
        npn.assign(nlen + 1, 0);
        adjel.assign(2 * ne + 1, 0);
        vyx::graph(numnp, cnt, 2 * ne, nlen, VecI(xnpn.data(), numnp + 1),
                   VecI(npn.data(), nlen + 1), VecI(adjel.data(), 2 * ne + 1), v(lfam),
                   v(lptr), ne, v(linc), ierr);
    }
    static VecI v(std::vector<int32_t>& x) { return VecI(x.data(), static_cast<int32_t>(x.size())); }
    std::vector<int32_t> neighbours(int32_t i) const
    {
        return std::vector<int32_t>(npn.begin() + xnpn[i - 1] - 1, npn.begin() + xnpn[i] - 1);
    }
    std::vector<int32_t> order()
    {
        std::vector<int32_t> newnod(numnp), work(3 * numnp + 1);
        vyx::prfnum(numnp, v(xnpn), VecI(npn.data(), nlen), v(newnod), v(work));
        return newnod;
    }
    // Profile and band width with the list entries renumbered by newnod.
    std::pair<int64_t, int32_t> measure(const std::vector<int32_t>& newnod)
    {
        std::vector<int32_t> l = linc, work(numnp);
        for (int32_t& n : l) n = newnod[n - 1];
        int64_t prf = 0;
        int32_t bw = 0;
        vyx::nodprf(prf, bw, v(l), v(lptr), static_cast<int32_t>(l.size()),
                    static_cast<int32_t>(lptr.size()), numnp, v(work));
        return {prf, bw};
    }
};

std::vector<int32_t> identity(int32_t n)
{
    std::vector<int32_t> p(n);
    for (int32_t i = 0; i < n; ++i) p[i] = i + 1;
    return p;
}

TEST(graph, ListsInPairInsertionOrderWithoutDuplicates)
{
    // 2 x 3 grid numbered column-wise: columns (1,2), (3,4), (5,6); verticals first.
    // Pair (2,1) of an entry (b, a): a goes into b's list, then b into a's.
    LineModel g(6, {{1, 2}, {3, 4}, {5, 6}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {3, 1}});
    ASSERT_EQ(g.ierr, 0);
    EXPECT_EQ(g.nlen, 14);   // the repeated element (3, 1) adds nothing
    EXPECT_EQ(g.neighbours(1), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(g.neighbours(2), (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(g.neighbours(3), (std::vector<int32_t>{4, 1, 5}));
    EXPECT_EQ(g.neighbours(4), (std::vector<int32_t>{3, 2, 6}));
    EXPECT_EQ(g.neighbours(5), (std::vector<int32_t>{6, 3}));
    EXPECT_EQ(g.neighbours(6), (std::vector<int32_t>{5, 4}));
}

TEST(graph, TriangleShellJoinsItsPerimeterAndRepeatsTheDoubledCorner)
{
    // One quadrilateral (1,2,3,4) and one triangle (2,5,3,3) of family 300.
    std::vector<int32_t> lfam = {vyx::kfam_shell, vyx::kfam_shell}, lptr = {1, 5},
                         linc = {1, 2, 3, 4, 2, 5, 3, 3};
    const int32_t numnp = 5;
    int32_t cnt[vyx::ngroups] = {0, 0, 2, 0, 0, 0};
    int32_t nlen = 16;
    std::vector<int32_t> xnpn(numnp + 1), npn(nlen), adjel(8);
    int32_t ierr = 0;
    vyx::graph(numnp, cnt, 8, nlen, VecI(xnpn.data(), numnp + 1), VecI(npn.data(), 16),
               VecI(adjel.data(), 8), VecI(lfam.data(), 2), VecI(lptr.data(), 2),
               2, VecI(linc.data(), 8), ierr);
    ASSERT_EQ(ierr, 0);
    auto deg = [&](int32_t i) { return xnpn[i] - xnpn[i - 1]; };
    EXPECT_EQ(deg(1), 2);   // 2 and 4: diagonal corner 3 is not a neighbour
    EXPECT_EQ(deg(2), 3);   // 1, 3, 5
    EXPECT_EQ(deg(3), 5);   // 2, 4, 5 and itself twice through the pair (3, 3)
    EXPECT_EQ(deg(4), 2);
    EXPECT_EQ(deg(5), 2);
    EXPECT_EQ(nlen, 14);
}

TEST(nodprf, ChainInInputOrderAndEmptyModel)
{
    for (const int32_t n : {2, 5, 10}) {
        SCOPED_TRACE(testing::Message() << "n=" << n);
        std::vector<Edge> e;
        for (int32_t i = 1; i < n; ++i) e.push_back({i, i + 1});
        LineModel g(n, e);
        const auto m = g.measure(identity(n));
        EXPECT_EQ(m.first, 2 * n - 1);
        EXPECT_EQ(m.second, 2);
    }
    int64_t prf = 7;
    int32_t bw = 7;
    int32_t dummy = 0;
    vyx::nodprf(prf, bw, VecI(&dummy, 0), VecI(&dummy, 0), 0, 0, 0, VecI(&dummy, 0));
    EXPECT_EQ(prf, 0);
    EXPECT_EQ(bw, 0);
}

TEST(nodprf, NodesOutsideEveryEntryStandOnTheDiagonal)
{
    LineModel g(4, {{1, 4}});   // nodes 2 and 3 belong to nothing
    const auto m = g.measure(identity(4));
    EXPECT_EQ(m.first, 1 + 1 + 1 + 4);
    EXPECT_EQ(m.second, 4);
}

TEST(prfnum, ChainNumberedBackwardsStartsAtTheEndFirstInInputOrder)
{
    // Elements listed from the top of the chain 5-4-3-2-1: both ends have degree 1,
    // node 1 comes first in input order, so the chain is numbered 1, 2, ..., 5.
    LineModel g(5, {{5, 4}, {4, 3}, {3, 2}, {2, 1}});
    EXPECT_EQ(g.order(), identity(5));
}

TEST(prfnum, ScrambledChainIsNumberedAlongTheChain)
{
    // Chain through input nodes 1-5-2-4-3: old profile 1+1+1+3+5 = 11, band 5.
    LineModel g(5, {{1, 5}, {5, 2}, {2, 4}, {4, 3}});
    const auto old = g.measure(identity(5));
    EXPECT_EQ(old.first, 11);
    EXPECT_EQ(old.second, 5);
    const std::vector<int32_t> newnod = g.order();
    EXPECT_EQ(newnod, (std::vector<int32_t>{1, 3, 5, 4, 2}));
    const auto now = g.measure(newnod);
    EXPECT_EQ(now.first, 9);   // 2n - 1
    EXPECT_EQ(now.second, 2);
}

TEST(prfnum, GridNumberedColumnWise)
{
    // 2 x 3 grid (columns (1,2), (3,4), (5,6)). Worked by hand: start node 1 (least
    // degree, first), end node 6 (the only candidate, not deeper); distances from 6:
    // 3 2 2 1 1 0; priorities dist - 2 (deg + 1): -3 -4 -6 -7 -5 -6. The queue picks
    // 1, 2, 3, then 5 (priority -1 first in the queue, 4 also -1), then 4 and 6.
    LineModel g(6, {{1, 2}, {3, 4}, {5, 6}, {1, 3}, {2, 4}, {3, 5}, {4, 6}});
    const auto old = g.measure(identity(6));
    EXPECT_EQ(old.first, 15);
    EXPECT_EQ(old.second, 3);
    const std::vector<int32_t> newnod = g.order();
    EXPECT_EQ(newnod, (std::vector<int32_t>{1, 2, 3, 5, 4, 6}));
    const auto now = g.measure(newnod);
    EXPECT_EQ(now.first, 15);   // f = 1 1 1 3 2 4: no larger than the old profile
    EXPECT_EQ(now.second, 4);
}

TEST(prfnum, DeeperCandidateBecomesTheStartNode)
{
    // Path 2-3-4-5-6 with node 1 hung on node 4. From node 1 (least degree, first) the
    // structure has depth 4 and last level {2, 6}, both of degree 1: only 2 is tried; it
    // is deeper (5), so it becomes the start node; from its last level {6} node 6 is the
    // end node. Priorities dist - 2 (deg + 1): -1 0 -3 -6 -5 -4; numbering picks 2, 3,
    // then 1 (priority 1 against 4 at -2 and 5 at -3), then 4, 5, 6.
    LineModel g(6, {{2, 3}, {3, 4}, {4, 5}, {5, 6}, {1, 4}});
    EXPECT_EQ(g.order(), (std::vector<int32_t>{3, 1, 2, 4, 5, 6}));
}

TEST(prfnum, ComponentsOneAfterAnotherIsolatedNodesFirst)
{
    // Path 5-3-1, path 2-4, isolated node 6: node 6 (degree 0) first, then the
    // component of node 1 (least degree 1, first in input order) from node 1, then 2-4.
    LineModel g(6, {{5, 3}, {3, 1}, {2, 4}});
    EXPECT_EQ(g.order(), (std::vector<int32_t>{2, 5, 3, 6, 4, 1}));
}

TEST(prfnum, ManyIsolatedNodesKeepInputOrder)
{
    // Isolated nodes around a chain: the isolated ones first, in input order.
    LineModel g(7, {{2, 6}, {6, 4}});
    EXPECT_EQ(g.order(), (std::vector<int32_t>{1, 5, 2, 7, 3, 6, 4}));
}

TEST(prfnum, ConstraintPairsAreEdges)
{
    // Line element 1-2, then an equalisation record with master 4 and slave 1 (entries in
    // the order elmlst gives them). Node 3 (isolated) first; then from node 2 (least
    // degree 1, first): 2, 1 and 4, so the slave 1 and its master 4 are neighbours in
    // the new order. Without the record node 4 would be numbered second, alone.
    LineModel with(4, {{1, 2}, {4, 1}});
    EXPECT_EQ(with.order(), (std::vector<int32_t>{3, 2, 1, 4}));
    LineModel without(4, {{1, 2}});
    EXPECT_EQ(without.order(), (std::vector<int32_t>{3, 4, 1, 2}));
}

TEST(isortk, StableByKey)
{
    std::vector<int32_t> list = {4, 1, 3, 2, 5};
    std::vector<int32_t> key = {2, 1, 2, 1, 0};   // key(node)
    vyx::isortk(5, VecI(list.data(), 5), 5, VecI(key.data(), 5));
    // keys in list order 1 2 2 1 0: key 0 first, then 4 and 2 (key 1), then 1 and 3
    EXPECT_EQ(list, (std::vector<int32_t>{5, 4, 2, 1, 3}));
}

}  // namespace
