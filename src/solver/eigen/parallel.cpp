// parallel.cpp: solver_threads, set_solver_threads: the thread count of the eigen solution.
#include "solver/eigen/parallel.hpp"

#include <sched.h>

#include <atomic>

namespace vyx::eig {

namespace {
std::atomic<int32_t> fixed_threads{0};   // 0: the affinity mask decides
}

int32_t solver_threads()
{
    const int32_t fixed = fixed_threads.load();
    if (fixed >= 1) return fixed;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) return 1;
    const int32_t n = CPU_COUNT(&set);
    return n >= 1 ? n : 1;
}

void set_solver_threads(int32_t n) { fixed_threads.store(n >= 1 ? n : 0); }

}  // namespace vyx::eig
