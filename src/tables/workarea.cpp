#include "tables/workarea.hpp"

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace vyx {

double a[lena + 1];
int32_t ia[lenia + 1];

void advise_large_pages(void* p, size_t bytes)
{
    constexpr uintptr_t block = uintptr_t{2} << 20;
    const uintptr_t first = (reinterpret_cast<uintptr_t>(p) + block - 1) & ~(block - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + bytes) & ~(block - 1);
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

// A large model first touches hundreds of megabytes of the areas (the skyline stores above
// all); with 4 KB pages that is one page fault per 4 KB and, in the factorisation, one TLB
// miss per 4 KB streamed.
void advise_work_areas()
{
    advise_large_pages(a, sizeof a);
    advise_large_pages(ia, sizeof ia);
}

}  // namespace vyx
