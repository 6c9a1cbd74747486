// parallel.hpp: solver_threads, set_solver_threads, run_team, share: the threads of the
// eigen solution. Work is split so that every sum is formed whole by one thread, in its
// fixed order: the results do not depend on the number of threads.
#pragma once

#include <cstdint>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace vyx::eig {

// solver_threads: threads the eigen solution uses: the CPUs the process may run on (its
// affinity mask), or the count fixed by set_solver_threads; at least 1.
int32_t solver_threads();

// set_solver_threads: n >= 1 fixes the thread count (tests, benchmarks); n = 0 returns to
// the affinity mask.
void set_solver_threads(int32_t n);

// run_team: fn(t) for t = 0 .. nt-1, t = 0 on the calling thread, the others on threads of
// their own, each with the caller's floating-point mode (flush-to-zero, denormals-are-zero);
// returns when all have returned. nt <= 1 calls fn(0) alone.
template <class F>
void run_team(int32_t nt, F&& fn)
{
    if (nt <= 1) {
        fn(0);
        return;
    }
    std::vector<std::thread> team;
    team.reserve(static_cast<size_t>(nt - 1));
#if defined(__SSE__)
    const unsigned csr = _mm_getcsr();
    for (int32_t t = 1; t < nt; ++t) team.emplace_back([&fn, t, csr] { _mm_setcsr(csr); fn(t); });
#else
    for (int32_t t = 1; t < nt; ++t) team.emplace_back([&fn, t] { fn(t); });
#endif
    fn(0);
    for (std::thread& th : team) th.join();
}

// cpu_relax: a pause in a loop that waits for another thread.
inline void cpu_relax()
{
#if defined(__SSE2__)
    _mm_pause();
#endif
}

// share: the part [first, last) of 0 .. m-1 taken by member t of a team of nt (contiguous,
// sizes differing by at most one).
inline void share(int32_t m, int32_t nt, int32_t t, int32_t& first, int32_t& last)
{
    const int32_t q = m / nt, r = m % nt;
    first = t * q + (t < r ? t : r);
    last = first + q + (t < r ? 1 : 0);
}

}  // namespace vyx::eig
