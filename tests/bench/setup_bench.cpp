// Benchmark of the model set-up on a generated model of 100,000 nodes and 150,000 line
// elements (not a timed test: disabled, run by hand in an optimised build):
//   cmake -S . -B build -DCMAKE_BUILD_TYPE=Release && cmake --build build -j
//   build/test_bench --gtest_also_run_disabled_tests
// The model: a 250 x 400 grid of nodes given in shuffled input order with scattered ids;
// 150,000 of its bars (grid edges in shuffled order) as elastic beams, every 50th a
// fiber-section beam; 400 supports. renum (with setup0), secdat and chkmod are timed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "model/chkmod.hpp"
#include "model/renum.hpp"
#include "model/secdat.hpp"
#include "support/test_util.hpp"

namespace {

using vyx::VecI;
using vyx::VecR;

template <class T>
vyx::Vec<T> v(std::vector<T>& x) { return vyx::Vec<T>(x.data(), static_cast<int32_t>(x.size())); }

TEST(setup_bench, DISABLED_SetUp100kNodes150kElements)
{
    const int32_t nx = 250, ny = 400, numnp = nx * ny, numel = 150000, numspc = 400;
    std::mt19937 rng(12345);
    vyx::reset_commons();
    vyx::test::TempDir dir;
    vyx::runctl.lout = 29;
    vyx::open_unit_checked(29, dir.file("bench.lst"), vyx::FileStatus::unknown);

    // Nodes: grid point g = (ix, iy) gets id 7 g + 3; input order shuffled.
    std::vector<int32_t> order(numnp);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), rng);
    std::vector<int32_t> idnp(numnp);
    std::vector<double> coor(3 * numnp), xyz(3 * numnp);
    for (int32_t i = 0; i < numnp; ++i) {
        const int32_t g = order[i];
        idnp[i] = 7 * g + 3;
        coor[3 * i] = g % nx;
        coor[3 * i + 1] = g / nx;
        coor[3 * i + 2] = 0.0;
    }
    // Elements: 150,000 grid edges in shuffled order.
    std::vector<std::pair<int32_t, int32_t>> edges;
    for (int32_t iy = 0; iy < ny; ++iy)
        for (int32_t ix = 0; ix < nx; ++ix) {
            const int32_t g = iy * nx + ix;
            if (ix + 1 < nx) edges.push_back({g, g + 1});
            if (iy + 1 < ny) edges.push_back({g, g + nx});
        }
    std::shuffle(edges.begin(), edges.end(), rng);
    std::vector<int32_t> ielnd(2 * numel), ielpr(2 * numel), idel(numel);
    for (int32_t k = 0; k < numel; ++k) {
        ielnd[2 * k] = 7 * edges[k].first + 3;
        ielnd[2 * k + 1] = 7 * edges[k].second + 3;
        ielpr[2 * k] = (k % 50 == 0) ? 20 : 10;
        idel[k] = k + 1;
    }
    std::vector<int32_t> ispc(2 * numspc);
    for (int32_t i = 0; i < numspc; ++i) {
        ispc[2 * i] = 7 * (i * nx) + 3;   // first column
        ispc[2 * i + 1] = 111111;
    }
    // Properties: 10 elastic beam (material 1), 20 section of one 4 x 4 block and a deck
    // of 4 bars (material 1 and 2). Materials 1, 2.
    const int32_t nptab = 2, nmtab = 2, numsec = 2, mxcels = 20;
    std::vector<int32_t> idpr = {10, 20}, idmt = {1, 2};
    std::vector<int32_t> ipr = {1, 0, 0, 0, 10, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0};
    std::vector<double> vvec = {0, 0, 1, 0, 0, 1}, rpr(24 * nptab, 0.0);
    std::vector<int32_t> isec = {4, 4, 0, 1, 1, 4, 0, 2};
    std::vector<double> rsec = {0, -0.3, 0, 0.3, 0.2, 0.2, -0.05, -0.25, 0.05, -0.25, 0, 1e-4};
    std::vector<double> rmat(23 * nmtab, 0.0), cell(6 * mxcels);
    rmat[0] = 3e4;
    rmat[1] = 1.2e4;
    rmat[23] = 2e5;
    rmat[24] = 8e4;
    vyx::Modcnt& mc = vyx::modcnt;
    mc.numnp = numnp;
    mc.numel = numel;
    mc.numspc = numspc;
    mc.nptab = nptab;
    mc.nmtab = nmtab;
    mc.numsec = numsec;
    const int32_t nlist = numel, nlinc = 2 * numel;
    std::vector<int32_t> lfam(nlist), lptr(nlist), linc(nlinc), newnod(numnp),
        mstnod(numnp);
    std::vector<int32_t> none = {0}, iwk(4000000);
    std::vector<double> rnone = {0}, rwk(100000);
    const int32_t liwk = static_cast<int32_t>(iwk.size());

    int32_t nwktl = 0, numcel = 0, numns = 0, numgap = 0, numrod = 0, numtrs = 0, nrlink = 0;
    int32_t ierr = 0;
    using clock = std::chrono::steady_clock;
    const auto t0 = clock::now();
    vyx::renum(nwktl, numcel, numns, numgap, numrod, numtrs, nrlink, v(none), v(ielnd),
               v(none), v(ielpr), v(coor), v(xyz), v(ispc), v(none), v(isec), v(rnone),
               v(none), v(none), v(none), v(mstnod), v(ipr), v(vvec), v(rnone), v(idel),
               v(idnp), v(idmt), v(idpr), v(lfam), v(lptr), v(linc), nlinc, nlist, v(newnod),
               v(iwk), liwk, ierr);
    const auto t1 = clock::now();
    ASSERT_EQ(ierr, 0);
    vyx::secdat(v(idpr), v(rpr), v(rsec), v(isec), v(rmat), v(ipr), v(cell), mxcels, numsec,
                23, nmtab, 8, nptab, 24, v(rwk), static_cast<int32_t>(rwk.size()), v(iwk), liwk,
                ierr);
    ASSERT_EQ(ierr, 0);
    const auto t2 = clock::now();
    vyx::chkmod(v(ielpr), v(ielnd), v(none), v(coor), v(vvec), v(ipr), v(idel), v(idnp),
                v(idpr), v(none), v(ispc), v(mstnod), numnp, numel, 0, nptab, 8, 0, numspc,
                ierr);
    const auto t3 = clock::now();
    ASSERT_EQ(ierr, 0);
    vyx::close_unit(29);
    auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    std::printf("set-up of %d nodes, %d elements: renum+setup0 %.1f ms, secdat %.1f ms, "
                "chkmod %.1f ms, total %.1f ms; nwktl = %d, numcel = %d\n",
                numnp, numel, ms(t0, t1), ms(t1, t2), ms(t2, t3), ms(t0, t3), nwktl, numcel);
}

}  // namespace
