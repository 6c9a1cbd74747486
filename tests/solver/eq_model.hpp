// A small hand-built model for the equation-system tests: tables as plain vectors, the
// listing on unit 29 in a temporary folder, and the numbering and layout steps in the
// driver's order.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "solver/equations/equations.hpp"
#include "support/test_util.hpp"

namespace vyx::test {

inline VecI vi(std::vector<int32_t>& v, const char* name = "vi")
{
    return VecI(v.data(), static_cast<int32_t>(v.size()), name);
}
inline VecR vr(std::vector<double>& v, const char* name = "vr")
{
    return VecR(v.data(), static_cast<int32_t>(v.size()), name);
}

// Opens the listing (unit 29) for the test's lifetime and resets the run-wide records.
class Listing {
public:
    Listing()
    {
        reset_commons();
        eqncom = Eqncom();
        EXPECT_EQ(open_unit(29, dir_.file("list.txt"), FileStatus::unknown), 0);
    }
    ~Listing()
    {
        close_unit(29);
        eqncom = Eqncom();
    }
    // The listing written so far (unit closed and reopened for appending is not needed:
    // the text is read after closing).
    std::string text()
    {
        close_unit(29);
        std::string t = read_file(dir_.file("list.txt"));
        open_unit(29, dir_.file("list2.txt"), FileStatus::unknown);
        return t;
    }

private:
    TempDir dir_;
};

struct EqModel {
    int32_t numnp = 0, numel = 0, numqb = 0, numels = 0, nptab = 0, nmtab = 1;
    int32_t numspc = 0, nummpc = 0, numndeq = 0, numms = 0;
    std::vector<int32_t> ielnd, iqbnd, ishnd, ielpr, ipr, ispc, impc, indeq, mstnod, imass;
    std::vector<int32_t> idnp, idel, isets = std::vector<int32_t>(6, 0);
    std::vector<double> xyz, cmpc, rpr, rmat, amass, prval;
    // Per-element geometry of the three families (zero unless a test sets it).
    std::vector<double> els6a, els6b, qbs9a, qbs9b, shs12, shs4;
    std::vector<int32_t> isec;
    std::vector<double> cell;
    // Results.
    std::vector<int32_t> nid, mht, maxa, maxm, leqns, leqqb, jsinf;
    int32_t neqns = 0, nwktl = 0, nwm = 0;

    void node(double x, double y, double z)
    {
        ++numnp;
        xyz.insert(xyz.end(), {x, y, z});
        idnp.push_back(100 + numnp);
        mstnod.push_back(0);
    }
    // A property of type ptype with material 1, area in rpr(1), damping value pv.
    int32_t prop(int32_t ptype, double area = 0.0, double pv = 0.0)
    {
        ++nptab;
        std::vector<int32_t> r(8, 0);
        r[0] = 1;
        r[4] = ptype;
        ipr.insert(ipr.end(), r.begin(), r.end());
        std::vector<double> rr(24, 0.0);
        rr[0] = area;
        rpr.insert(rpr.end(), rr.begin(), rr.end());
        prval.push_back(pv);
        return nptab;
    }
    void line(int32_t a, int32_t b, int32_t p)
    {
        ++numel;
        ielnd.insert(ielnd.end(), {a, b});
        ielpr.insert(ielpr.end(), {p, 0});
        idel.push_back(1000 + numel);
    }
    // 3-node elements follow every line element, shells every 3-node element.
    void qb(int32_t a, int32_t b, int32_t c, int32_t p)
    {
        ++numqb;
        iqbnd.insert(iqbnd.end(), {a, b, c});
        ielpr.insert(ielpr.end(), {p, 0});
        idel.push_back(2000 + numqb);
    }
    // Shells follow every line element.
    void shell(int32_t a, int32_t b, int32_t c, int32_t d, int32_t p)
    {
        ++numels;
        ishnd.insert(ishnd.end(), {a, b, c, d});
        ielpr.insert(ielpr.end(), {p, 0});
        idel.push_back(3000 + numels);
    }
    void support(int32_t n, int32_t kfix)
    {
        ++numspc;
        ispc.insert(ispc.end(), {n, kfix});
    }
    // MPC entry: master, slave, code and its 6 x 6 G (by columns).
    void mpc(int32_t m, int32_t s, int32_t code, const std::vector<double>& g)
    {
        ++nummpc;
        impc.insert(impc.end(), {m, s, code});
        cmpc.insert(cmpc.end(), g.begin(), g.end());
        mstnod[s - 1] = -nummpc;
    }
    // Equalisation records must be added after every MPC entry.
    void equal(int32_t m, int32_t s, int32_t code)
    {
        ++numndeq;
        indeq.insert(indeq.end(), {m, s, code});
        mstnod[s - 1] = -(nummpc + numndeq);
    }
    void mass(int32_t n, int32_t code, double w)
    {
        ++numms;
        imass.insert(imass.end(), {n, code});
        amass.push_back(w);
    }

    // The element blocks over the model's tables (ielpr, idel and jsinf hold the three
    // families one after another, as in the work area).
    ElementBlocks blocks()
    {
        if (jsinf.size() != static_cast<size_t>(numel + numqb + numels))
            jsinf.assign(numel + numqb + numels, -1);
        els6a.resize(6 * numel); els6b.resize(6 * numel);
        qbs9a.resize(9 * numqb); qbs9b.resize(9 * numqb);
        shs12.resize(12 * numels); shs4.resize(4 * numels);
        leqns.resize(12 * numel); leqqb.resize(18 * numqb);
        const int32_t count[3] = {numel, numqb, numels}, nnode[3] = {2, 3, 4};
        int32_t* nodes[3] = {ielnd.data(), iqbnd.data(), ishnd.data()};
        int32_t* leq[3] = {leqns.data(), leqqb.data(), nullptr};
        double* ga[3] = {els6a.data(), qbs9a.data(), shs12.data()};
        double* gb[3] = {els6b.data(), qbs9b.data(), shs4.data()};
        const int32_t lga[3] = {6, 9, 12}, lgb[3] = {6, 9, 4};
        const Family fam[3] = {Family::line, Family::three_node, Family::shell};
        ElementBlocks all;
        int32_t first = 0;
        for (int32_t i = 0; i < 3; ++i) {
            ElementBlock b = family_block(fam[i]);
            b.count = count[i];
            b.first = first;
            b.nodes = MatI(nodes[i], nnode[i], count[i], "nodes");
            b.pr = MatI(ielpr.data() + 2 * first, 2, count[i], "pr");
            b.id = VecI(idel.data() + first, count[i], "id");
            b.jsinf = VecI(jsinf.data() + first, count[i], "jsinf");
            if (b.stored_leq) b.leq = MatI(leq[i], 6 * nnode[i], count[i], "leq");
            b.geo_a = MatR(ga[i], lga[i], count[i], "geo_a");
            b.geo_b = MatR(gb[i], lgb[i], count[i], "geo_b");
            first += count[i];
            all.push_back(b);
        }
        return all;
    }
    // The property and material tables.
    ElementData data()
    {
        return ElementData{MatI(ipr.data(), 8, nptab, "ipr"), MatR(rpr.data(), 24, nptab, "rpr"),
                           vr(prval), MatR(rmat.data(), 23, nmtab, "rmat"), vi(isec), vr(cell)};
    }

    // freedf, idtabl, ifpre.
    void number()
    {
        nid.assign(6 * numnp, -99);
        if (rmat.empty()) rmat.assign(23 * nmtab, 0.0);
        freedf(vi(nid), numnp, blocks(), MatI(ipr.data(), 8, nptab, "ipr"), vi(indeq), numndeq);
        idtabl(vi(nid), numnp, numspc, nummpc, numndeq, vi(isets), vi(ispc), vi(impc),
               vi(indeq), vi(mstnod));
        ifpre(neqns, vi(nid), numnp, vi(idnp));
    }
    // Layout as the analysis driver calls it.
    void layout()
    {
        mht.assign(6 * numnp, -7);
        maxa.assign(6 * numnp + 1, -7);
        maxm.assign(6 * numnp + 1, -7);
        leqns.assign(12 * numel, 0);
        leqqb.assign(18 * numqb, 0);
        jsinf.assign(numel + numqb + numels, -1);
        setleq(vi(mht), neqns, numnp, blocks(), vi(nid), vi(mstnod), vi(impc), vr(cmpc), nummpc);
        skyadr(vi(maxa), vi(mht), neqns, nwktl);
        colhts(vi(mht), neqns, numnp, blocks(), vi(nid), vi(mstnod), vi(impc), vr(cmpc), nummpc);
        skyadr(vi(maxm), vi(mht), neqns, nwm);
        setjsf(blocks(), vi(mstnod), vi(nid), numnp, nummpc);
    }
    int32_t eq(int32_t dof, int32_t n) const { return nid[6 * (n - 1) + dof - 1]; }
};

// Dense symmetric matrix (neqns x neqns, row-major) from a skyline store.
inline std::vector<double> skyline_dense(const std::vector<double>& s,
                                         const std::vector<int32_t>& maxa, int32_t neqns)
{
    std::vector<double> d(static_cast<size_t>(neqns) * neqns, 0.0);
    for (int32_t j = 1; j <= neqns; ++j) {
        const int32_t h = maxa[j] - maxa[j - 1] - 1;
        for (int32_t i = j - h; i <= j; ++i) {
            const double v = s[maxa[j - 1] + j - i - 1];
            d[(i - 1) * neqns + (j - 1)] = v;
            d[(j - 1) * neqns + (i - 1)] = v;
        }
    }
    return d;
}

// Random symmetric n x n matrix by columns (fixed seed), diagonal raised by 5.
inline std::vector<double> random_sym(int32_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> a(n * n);
    for (int32_t j = 0; j < n; ++j)
        for (int32_t i = 0; i <= j; ++i) a[i + n * j] = a[j + n * i] = u(gen) + (i == j ? 5.0 : 0.0);
    return a;
}

// The upper triangle of a packed by packut (the result starts filled with -1, so that a
// term packut leaves out shows).
inline std::vector<double> pack(std::vector<double> a, int32_t n)
{
    std::vector<double> p(n * (n + 1) / 2, -1.0);
    packut(vr(p), vr(a), n);
    return p;
}

}  // namespace vyx::test
