// input_check_bench.cpp: timings of the end-of-input checks inpchk on generated models of
// n nodes (ids 1..n in a scrambled order), n - 1 line elements chaining them and n / 100
// supports, without a repeated id: the repeat checks and the node look-ups of every
// element end run through their sorted index. n = 50,000, 200,000 and 3,000,000.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "common/arrays.hpp"
#include "common/commons.hpp"
#include "input/input_pass.hpp"
#include "io/record_io.hpp"

using namespace vyx;

namespace {

void BM_inpchk(benchmark::State& st)
{
    const int32_t n = static_cast<int32_t>(st.range(0));
    const int32_t nel = n - 1, nspc = n / 100;
    reset_commons();
    runctl.lout = 29;
    open_unit(runctl.lout, "bench_listing.txt", FileStatus::scratch);
    std::vector<int32_t> idnp(n), idel(nel), ielnd(2 * nel), ispc(2 * nspc),
        iwk(2 * static_cast<size_t>(n));
    // Node k gets the id (k·7919 mod n) + 1: every id once, in a scrambled order.
    for (int32_t k = 0; k < n; ++k) idnp[k] = static_cast<int32_t>((int64_t{k} * 7919) % n) + 1;
    for (int32_t e = 0; e < nel; ++e) {
        idel[e] = e + 1;
        ielnd[2 * e] = idnp[e];
        ielnd[2 * e + 1] = idnp[e + 1];
    }
    for (int32_t s = 0; s < nspc; ++s) {
        ispc[2 * s] = idnp[100 * s];
        ispc[2 * s + 1] = 111111;
    }
    InputTables t;
    t.idnp = VecI(idnp.data(), n, "idnp");
    t.idel = VecI(idel.data(), nel, "idel");
    t.ielnd = MatI(ielnd.data(), 2, nel, "ielnd");
    t.ispc = MatI(ispc.data(), 2, nspc, "ispc");
    t.iwk = VecI(iwk.data(), 2 * n, "iwk");
    InputCounts c;
    c.numnp = n;
    c.numel = nel;
    c.numspc = nspc;
    int32_t nerr = 0;
    for (auto _ : st) {
        nerr = 0;
        inpchk(t, c, 8, true, nerr);
    }
    if (nerr != 0) st.SkipWithError("inpchk found faults in a sound model");
    close_unit(runctl.lout);
}

}  // namespace

BENCHMARK(BM_inpchk)->Arg(50000)->Arg(200000)->Arg(3000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
