// format_bench.cpp: timings of the formatted-record writer on the pattern of the mode-shape
// listing: one list of n node numbers each followed by six displacements, written with
// "(i8,6e12.4)" (n records), and n ids with seven values each with "(i3,tr1,1p,e12.4,6e13.4)"; the items
// per second count every field. Records go to a scratch file (the listing unit); the
// internal write (format_fmt_list, records returned as strings) is timed beside it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "io/record_io.hpp"

using namespace vyx;

namespace {

constexpr int32_t lunit = 29;

// n nodes, each with its id and nr values of mixed sign spread over ten decades.
FmtList shape_list(int32_t n, int32_t nr)
{
    FmtList l;
    uint64_t s = 88172645463325252ull;
    for (int32_t k = 1; k <= n; ++k) {
        l.add(k);
        for (int32_t d = 1; d <= nr; ++d) {
            s ^= s << 13, s ^= s >> 7, s ^= s << 17;
            const double u = static_cast<double>(s >> 11) / 9007199254740992.0;   // [0, 1)
            l.add((s & 1 ? -1.0 : 1.0) * u * std::pow(10.0, static_cast<int32_t>(s % 10) - 7));
        }
    }
    return l;
}

void write_list_to_unit(benchmark::State& st, const char* format, int32_t nr)
{
    const int32_t n = static_cast<int32_t>(st.range(0));
    const FmtList l = shape_list(n, nr);
    open_unit(lunit, "bench_format_listing.txt", FileStatus::scratch);
    for (auto _ : st) {
        rewind_unit(lunit);
        write_fmt_list(lunit, format, l);
    }
    close_unit(lunit, false);
    st.SetItemsProcessed(st.iterations() * (nr + 1) * static_cast<int64_t>(n));
}

void BM_write_i8_6e12(benchmark::State& st) { write_list_to_unit(st, "(i8,6e12.4)", 6); }
void BM_write_i3_1p_e13(benchmark::State& st) { write_list_to_unit(st, "(i3,tr1,1p,e12.4,6e13.4)", 7); }

void BM_format_i8_6e12(benchmark::State& st)
{
    const int32_t n = static_cast<int32_t>(st.range(0));
    const FmtList l = shape_list(n, 6);
    for (auto _ : st) benchmark::DoNotOptimize(format_fmt_list("(i8,6e12.4)", l));
    st.SetItemsProcessed(st.iterations() * 7 * static_cast<int64_t>(n));
}

// Building the list itself, as the listing writers do once per mode.
void BM_build_list(benchmark::State& st)
{
    const int32_t n = static_cast<int32_t>(st.range(0));
    for (auto _ : st) {
        FmtList l;
        for (int32_t k = 1; k <= n; ++k) {
            l.add(k);
            for (int32_t d = 1; d <= 6; ++d) l.add(1.0e-3 * d);
        }
        benchmark::DoNotOptimize(l.values().data());
    }
    st.SetItemsProcessed(st.iterations() * 7 * static_cast<int64_t>(n));
}

}  // namespace

BENCHMARK(BM_write_i8_6e12)->Arg(5040)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_write_i3_1p_e13)->Arg(5040)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_format_i8_6e12)->Arg(5040)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_build_list)->Arg(5040)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
