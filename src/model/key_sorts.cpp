// key_sorts.cpp: shell_sort_perm, select_sort_r3: integer key sorts carrying a permutation
// or three reals per entry.
#include "model/ordering.hpp"

#include <utility>

namespace vyx {

void shell_sort_perm(VecI key, VecI perm, int32_t n, int32_t& ierr)
{
    ierr = 0;
    for (int32_t i = 1; i <= n; ++i) perm(i) = i;
    // Gaps n/2, n/4, ..., 1: insertion by exchange at each gap.
    for (int32_t gap = n / 2; gap >= 1; gap /= 2) {
        for (int32_t i = gap + 1; i <= n; ++i) {
            for (int32_t j = i - gap; j >= 1; j -= gap) {
                if (key(j) < key(j + gap)) break;
                std::swap(key(j), key(j + gap));
                std::swap(perm(j), perm(j + gap));
            }
        }
    }
}

void select_sort_r3(VecI key, MatR r, int32_t n)
{
    for (int32_t i = 1; i < n; ++i) {
        // Smallest key of i..n; "<=" takes the last of equal smallest keys.
        int32_t k = i;
        for (int32_t j = i + 1; j <= n; ++j)
            if (key(j) <= key(k)) k = j;
        if (k == i) continue;
        std::swap(key(i), key(k));
        for (int32_t w = 1; w <= 3; ++w) std::swap(r(w, i), r(w, k));
    }
}

}  // namespace vyx
