// id_index.hpp: IdIndex, the first-match look-up of external ids in one id table.
//
// The look-ups of the model set-up return the first position j (table order) with
// ids(j) = id, or 0 when the id is absent. IdIndex gives that same answer in
// O(log n): build() sorts the keys (id, position) of the table once, as 64-bit words in
// scratch words the caller lends it (2 n + 1 integer words); a binary search then finds
// the smallest position of an id. When the scratch is too short, the index falls back
// to the plain linear search in table order, with the same results.
// The index refers to the table as it stands at build(): rebuild it after the table
// has been rewritten.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

class IdIndex {
public:
    IdIndex() = default;
    // Scratch words build() needs for a table of n ids to use the index.
    static int32_t words(int32_t n) { return n > 0 ? 2 * n + 1 : 0; }
    // build: index ids(1..n).
    //   ids      in   the id table (kept by reference, not copied)
    //   n        in   number of ids, n >= 0
    //   scratch  in   room for the sorted keys (words(n) integer words for the index)
    void build(VecI ids, int32_t n, VecI scratch);
    // find: first position j of id in the table, 0 when the id is absent.
    int32_t find(int32_t id) const;
    bool indexed() const { return indexed_; }

private:
    VecI ids_;
    int32_t n_ = 0;
    uint64_t* key_ = nullptr;   // key_[0..n-1]: (id - INT32_MIN) * 2^32 + position, sorted
    bool indexed_ = false;
};

}  // namespace vyx
