// id_index.cpp: IdIndex::build, IdIndex::find: first-match id look-up through the sorted
// (id, position) keys of a table.
#include "model/id_index.hpp"

#include <algorithm>
#include <cstdint>

namespace vyx {

namespace {

// Key of (id, position): ordered by id, then by position.
inline uint64_t make_key(int32_t id, int32_t pos)
{
    return (static_cast<uint64_t>(static_cast<int64_t>(id) - INT32_MIN) << 32) |
           static_cast<uint32_t>(pos);
}

}  // namespace

void IdIndex::build(VecI ids, int32_t n, VecI scratch)
{
    ids_ = ids;
    n_ = n;
    indexed_ = false;
    key_ = nullptr;
    if (n <= 0 || scratch.size() < words(n)) return;   // nothing to index, or linear
    // The keys are 8-byte words: start at the first 8-byte boundary of the scratch.
    int32_t* p = scratch.data();
    if (reinterpret_cast<uintptr_t>(p) % alignof(uint64_t) != 0) ++p;
    key_ = reinterpret_cast<uint64_t*>(p);
    for (int32_t j = 1; j <= n; ++j) key_[j - 1] = make_key(ids(j), j);
    std::sort(key_, key_ + n);
    indexed_ = true;
}

int32_t IdIndex::find(int32_t id) const
{
    if (!indexed_) {
        for (int32_t j = 1; j <= n_; ++j)
            if (ids_(j) == id) return j;
        return 0;
    }
    // First key not below (id, 0): the smallest position of id when id is present.
    const uint64_t* k = std::lower_bound(key_, key_ + n_, make_key(id, 0));
    if (k != key_ + n_ && (*k >> 32) == (make_key(id, 0) >> 32))
        return static_cast<int32_t>(*k & 0xffffffff);
    return 0;
}

}  // namespace vyx
