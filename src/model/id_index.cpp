// id_index.cpp: IdIndex::build, IdIndex::find: first-match id look-up through a sorted
// permutation of the table's positions.
#include "model/id_index.hpp"

#include <algorithm>

namespace vyx {

void IdIndex::build(VecI ids, int32_t n, VecI scratch)
{
    ids_ = ids;
    n_ = n;
    indexed_ = false;
    perm_ = nullptr;
    if (n <= 0 || scratch.size() < n) return;   // n = 0 needs nothing; short scratch: linear
    perm_ = scratch.data();
    for (int32_t k = 0; k < n; ++k) perm_[k] = k + 1;
    const int32_t* id = ids.data();              // id[j - 1]: id of position j
    // Positions are distinct, so (id, position) is a strict total order.
    std::sort(perm_, perm_ + n, [id](int32_t p, int32_t q) {
        return id[p - 1] < id[q - 1] || (id[p - 1] == id[q - 1] && p < q);
    });
    indexed_ = true;
}

int32_t IdIndex::find(int32_t id) const
{
    if (!indexed_) {
        for (int32_t j = 1; j <= n_; ++j)
            if (ids_(j) == id) return j;
        return 0;
    }
    const int32_t* idv = ids_.data();            // idv[j - 1]: id of position j
    // First entry of the permutation whose id is not below the wanted one.
    const int32_t* k = std::lower_bound(perm_, perm_ + n_, id,
                                        [idv](int32_t p, int32_t v) { return idv[p - 1] < v; });
    if (k != perm_ + n_ && idv[*k - 1] == id) return *k;   // smallest position of that id
    return 0;
}

}  // namespace vyx
