// parallel.hpp: solver_threads, set_solver_threads, run_team, share: the threads of the
// eigen solution. Work is split so that every sum is formed whole by one thread, in its
// fixed order: the results do not depend on the number of threads.
#pragma once

#include <cstdint>
#include <exception>
#include <mutex>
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
// returns when all have returned. nt <= 1 calls fn(0) alone. A member that the system gives
// no thread (out of threads or of address space for a stack) runs on the calling thread
// after fn(0): the members share their work by their number t, so the results stay the same.
// An exception of a member (std::bad_alloc above all) is thrown again on the calling thread
// once every member has returned; members that wait for each other must stop waiting when one
// of them fails (decomp's `failed`).
template <class F>
void run_team(int32_t nt, F&& fn)
{
    if (nt <= 1) {
        fn(0);
        return;
    }
    std::exception_ptr error;
    std::mutex error_lock;
    auto guarded = [&fn, &error, &error_lock](int32_t t) {
        try {
            fn(t);
        } catch (...) {
            const std::lock_guard<std::mutex> hold(error_lock);
            if (!error) error = std::current_exception();
        }
    };
    std::vector<std::thread> team;
    int32_t started = 1;   // members 1 .. started-1 have threads
    try {
        team.reserve(static_cast<size_t>(nt - 1));
#if defined(__SSE__)
        const unsigned csr = _mm_getcsr();
        for (; started < nt; ++started) team.emplace_back([&guarded, t = started, csr] { _mm_setcsr(csr); guarded(t); });
#else
        for (; started < nt; ++started) team.emplace_back([&guarded, t = started] { guarded(t); });
#endif
    } catch (const std::exception&) {
        // No further threads: the members left run below on this one.
    }
    guarded(0);
    for (int32_t t = started; t < nt; ++t) guarded(t);
    for (std::thread& th : team) th.join();
    if (error) std::rethrow_exception(error);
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
