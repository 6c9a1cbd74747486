// id_index.hpp: IdIndex, the first-match look-up of external ids in one id table.
//
// The look-ups of the model set-up return the first position j (table order) with
// ids(j) = id, or 0 when the id is absent. IdIndex gives that same answer in
// O(log n): build() sorts a permutation of the positions by (id, position) once, in
// scratch words the caller lends it (n words); a binary search then finds the
// smallest position of an id. When the scratch is too short for the table, the index
// falls back to the plain linear search in table order, with the same results.
// The index refers to the table as it stands at build(): rebuild it after the table
// has been rewritten.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

class IdIndex {
public:
    IdIndex() = default;
    // build: index ids(1..n).
    //   ids      in   the id table (kept by reference, not copied)
    //   n        in   number of ids, n >= 0
    //   scratch  in   room for the permutation (at least n words for the fast path)
    void build(VecI ids, int32_t n, VecI scratch);
    // find: first position j of id in the table, 0 when the id is absent.
    int32_t find(int32_t id) const;
    bool indexed() const { return indexed_; }

private:
    VecI ids_;
    int32_t n_ = 0;
    int32_t* perm_ = nullptr;   // perm_[0..n-1]: positions sorted by (id, position)
    bool indexed_ = false;
};

}  // namespace vyx
