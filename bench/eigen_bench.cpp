// eigen_bench.cpp: timings of the skyline factorisation (decomp against a textbook
// column-L·D·Lᵀ loop), one reduction and back substitution (redbak) and a full subspace
// iteration (sspace, 10 modes) on a generated symmetric positive definite skyline matrix of
// 20,000 equations with mean column height 500. Multiply-adds per second are reported.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "common/arrays.hpp"
#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "solver/eigen/eigen.hpp"

using namespace vyx;

namespace {

// The skyline store uses maxa with neq+1 entries: maxa[0] = 1, and maxa[j] - maxa[j-1] is the
// height of column j. The diagonal of column j is at k[maxa[j-1]-1], and the terms above it follow
// upward.
constexpr int32_t neq = 20000;
constexpr int32_t mean_height = 500;

// Generated matrix: column heights uniform in 1 .. 2·mean-1 (cut at the first row), terms
// from a fixed-seed generator in (-1, 1), diagonals making every row strictly dominant.
struct Model {
    std::vector<int32_t> maxa;
    std::vector<double> k;      // skyline terms
    std::vector<double> mass;   // diagonal mass
    double madd_decomp = 0.0, madd_redbak = 0.0;
};

const Model& model()
{
    // A function-local static builds the model on the first call only, so every benchmark shares
    // one matrix and one pair of counts. The fixed seed makes the matrix the same on each run.
    static Model m = [] {
        Model s;
        uint64_t state = 12345;
        auto next = [&] {   // splitmix64 -> (0, 1)
            uint64_t z = (state += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            z ^= z >> 31;
            // Adding one half to the top 53 bits before scaling keeps each value strictly inside
            // (0, 1).
            return (static_cast<double>(z >> 11) + 0.5) * 0x1.0p-53;
        };
        s.maxa.resize(neq + 1);
        s.maxa[0] = 1;
        for (int32_t j = 1; j <= neq; ++j) {
            // next()·999 truncates to 0..998, so h runs from 1 to 999. For example, next() = 0.5
            // gives h = 1 + 499 = 500.
            int32_t h = 1 + static_cast<int32_t>(next() * (2 * mean_height - 1));
            // Column j cannot reach above row 1, so its height is at most j. For example, column 3
            // holds at most 3 terms.
            if (h > j) h = j;
            s.maxa[j] = s.maxa[j - 1] + h;
        }
        // The term count is the sum of all heights; every term starts at zero.
        s.k.assign(s.maxa[neq] - 1, 0.0);
        std::vector<double> rowsum(neq + 1, 0.0);
        for (int32_t j = 1; j <= neq; ++j) {
            const int32_t h = s.maxa[j] - s.maxa[j - 1];
            // t is the distance above the diagonal, so the term sits at row j-t. t = 0 is the
            // diagonal, which is filled after all the off-diagonal terms.
            for (int32_t t = 1; t < h; ++t) {
                const double v = 2.0 * next() - 1.0;
                s.k[s.maxa[j - 1] - 1 + t] = v;
                rowsum[j] += std::fabs(v);
                // By symmetry, each term also lies in row j-t, so both row sums grow.
                rowsum[j - t] += std::fabs(v);
            }
        }
        // The diagonal is the full row sum plus 1 to 51, so every row is strictly dominant. This
        // keeps the matrix positive definite and every pivot positive. It must run after the loop
        // above.
        for (int32_t j = 1; j <= neq; ++j) s.k[s.maxa[j - 1] - 1] = rowsum[j] + 1.0 + 50.0 * next();
        s.mass.assign(neq, 1.0);
        // Multiply-adds: decomp's dot products and divisions; redbak's two sweeps.
        for (int32_t j = 1; j <= neq; ++j) {
            // A column of height h has its first row at j - h + 1.
            const int32_t topj = j - (s.maxa[j] - s.maxa[j - 1] - 1);
            for (int32_t i = topj + 1; i < j; ++i) {
                const int32_t topi = i - (s.maxa[i] - s.maxa[i - 1] - 1);
                // The dot product of term (i, j) runs over rows max(topi, topj) .. i-1. For
                // example, topi = 3, topj = 5, i = 8 gives 3 multiply-adds.
                s.madd_decomp += i - std::max(topi, topj);
            }
            // Each of the j - topj terms above the diagonal costs one division and one update of
            // the pivot.
            s.madd_decomp += j - topj;
            // The forward sweep and the backward sweep each touch every term above the diagonal
            // once.
            s.madd_redbak += 2.0 * (j - topj);
        }
        return s;
    }();
    return m;
}

// Textbook column L·D·Lᵀ on the same store: the term (i, j) through its address, one
// running sum per term.
void textbook_ldlt(std::vector<double>& a, const std::vector<int32_t>& maxa, int32_t n)
{
    auto top = [&](int32_t j) { return j - (maxa[j] - maxa[j - 1] - 1); };
    // The returned reference lets terms be updated in place; term (i, j) with i <= j lies j - i
    // past the diagonal of column j.
    auto at = [&](int32_t i, int32_t j) -> double& { return a[maxa[j - 1] - 1 + (j - i)]; };
    for (int32_t j = 1; j <= n; ++j) {
        const int32_t tj = top(j);
        // The first pass turns each term into D·L by subtracting the dot product with earlier
        // columns. Row tj has no earlier rows, so this pass starts at tj + 1.
        for (int32_t i = tj + 1; i < j; ++i) {
            const int32_t r0 = std::max(top(i), tj);
            double s = 0.0;
            for (int32_t r = r0; r < i; ++r) s += at(r, i) * at(r, j);
            at(i, j) -= s;
        }
        double d = at(j, j);
        // The second pass divides by the earlier pivots to get L and takes l·g off the pivot of
        // column j.
        for (int32_t i = tj; i < j; ++i) {
            const double g = at(i, j);
            const double l = g / at(i, i);
            d -= l * g;
            at(i, j) = l;
        }
        at(j, j) = d;
    }
}

void quiet_listing()
{
    // Shared state is reset and the listing unit is opened as a scratch file before decomp is
    // called.
    reset_commons();
    open_unit(runctl.lout, "bench_listing.txt", FileStatus::scratch);
}

void BM_decomp(benchmark::State& st)
{
    const Model& m = model();
    quiet_listing();
    std::vector<double> a;
    std::vector<int32_t> maxa = m.maxa;
    for (auto _ : st) {
        // decomp overwrites a in place, so the unfactored terms are restored outside the timed
        // region.
        st.PauseTiming();
        a = m.k;
        st.ResumeTiming();
        int32_t ierr = 0;
        decomp(VecR(a.data(), static_cast<int32_t>(a.size())), VecI(maxa.data(), neq + 1), neq, 0, ierr);
        benchmark::DoNotOptimize(a.data());
    }
    // The per-iteration count is multiplied by the iterations and divided by the time.
    st.counters["madd/s"] = benchmark::Counter(m.madd_decomp, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_textbook_ldlt(benchmark::State& st)
{
    const Model& m = model();
    std::vector<double> a;
    for (auto _ : st) {
        st.PauseTiming();
        a = m.k;
        st.ResumeTiming();
        textbook_ldlt(a, m.maxa, neq);
        benchmark::DoNotOptimize(a.data());
    }
    st.counters["madd/s"] = benchmark::Counter(m.madd_decomp, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_redbak(benchmark::State& st)
{
    const Model& m = model();
    quiet_listing();
    std::vector<double> a = m.k;
    std::vector<int32_t> maxa = m.maxa;
    int32_t ierr = 0;
    // The matrix is factored once, outside the loop, so only the two sweeps are timed.
    decomp(VecR(a.data(), static_cast<int32_t>(a.size())), VecI(maxa.data(), neq + 1), neq, 0, ierr);
    std::vector<double> v(neq);
    for (auto _ : st) {
        // redbak overwrites v, so the right-hand side is refilled each iteration.
        for (int32_t i = 0; i < neq; ++i) v[i] = 1.0;
        redbak(VecR(a.data(), static_cast<int32_t>(a.size())), VecR(v.data(), neq), VecI(maxa.data(), neq + 1), neq);
        benchmark::DoNotOptimize(v.data());
    }
    st.counters["madd/s"] = benchmark::Counter(m.madd_redbak, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_sspace10(benchmark::State& st)
{
    const Model& m = model();
    quiet_listing();
    // nc = min(2·nroot, nroot+8) = 18, and the packed triangle then holds 171 terms.
    const int32_t nroot = 10, nc = 18, nsq = nc * (nc + 1) / 2;
    std::vector<int32_t> maxa = m.maxa, maxm(neq + 1);
    // With height 1 in every column, the mass matrix is stored as its diagonal only.
    for (int32_t i = 0; i <= neq; ++i) maxm[i] = i + 1;
    std::vector<double> a, mass = m.mass, vec(static_cast<size_t>(neq) * nc), eig(nc), tt(neq), w6(neq), ar(nsq),
        br(nsq), red(nc * nc), ssd(nc), tol(nc);
    for (auto _ : st) {
        st.PauseTiming();
        a = m.k;
        st.ResumeTiming();
        double toler = 0.0;
        int32_t nsch = 0, ierr = 0;
        sspace(VecR(a.data(), static_cast<int32_t>(a.size())), VecR(mass.data(), neq), VecI(maxa.data(), neq + 1),
               VecI(maxm.data(), neq + 1), MatR(vec.data(), neq, nc), VecR(eig.data(), nc), VecR(tt.data(), neq),
               VecR(w6.data(), neq), VecR(ar.data(), nsq), VecR(br.data(), nsq), toler, MatR(red.data(), nc, nc),
               VecR(ssd.data(), nc), VecR(tol.data(), nc), neq, static_cast<int32_t>(a.size()), neq, nroot, nc,
               nsch, ierr);
        if (ierr != 0) st.SkipWithError("sspace failed");
    }
}

}  // namespace

// Fixed iteration counts bound the run time of the slow factorisations.
BENCHMARK(BM_decomp)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_textbook_ldlt)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_redbak)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sspace10)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vyx::close_all_units();   // the scratch listing is deleted
    return 0;
}
