#include "tables/workarea.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace vyx {

namespace {

// Reserves a zero-filled anonymous mapping of `bytes` bytes. Nothing is committed until a page
// is touched, and the leak checker does not scan the mapping as a root (it scans the globals,
// and the areas used to be 1.6 GB of them). A process that cannot even reserve the areas cannot
// run at all: it ends here, before main, with exit status 2.
void* map_area(size_t bytes, const char* name)
{
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) {
        std::fprintf(stderr, " cannot reserve the work area %s (%zu bytes)\n", name, bytes);
        _exit(2);
    }
    return p;
}

}  // namespace

double (&a)[lena + 1] = *static_cast<double (*)[lena + 1]>(map_area(sizeof(double) * (lena + 1), "a"));
int32_t (&ia)[lenia + 1] =
    *static_cast<int32_t (*)[lenia + 1]>(map_area(sizeof(int32_t) * (lenia + 1), "ia"));

void advise_large_pages(void* p, size_t bytes)
{
    constexpr uintptr_t large_page = uintptr_t{2} << 20;
    const uintptr_t first = (reinterpret_cast<uintptr_t>(p) + large_page - 1) & ~(large_page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + bytes) & ~(large_page - 1);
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

void clear_work_areas()
{
    // The mappings start on page boundaries: whole pages come back zero-filled on the next
    // touch. Where the advice is refused, the words are cleared by hand.
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    auto clear = [page](void* p, size_t bytes) {
        const size_t whole = bytes / page * page;
        if (whole == 0 || madvise(p, whole, MADV_DONTNEED) != 0) {
            std::memset(p, 0, bytes);
            return;
        }
        std::memset(static_cast<char*>(p) + whole, 0, bytes - whole);
    };
    clear(a, sizeof a);
    clear(ia, sizeof ia);
}

}  // namespace vyx
