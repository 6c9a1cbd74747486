// packed_triangle.hpp: packed_pos, the word of a term of a packed upper triangle.
#pragma once

#include <cstdint>

namespace vyx {

// packed_pos: position of (i, j), i <= j, in the upper triangle of a symmetric n x n matrix
// packed row by row: (i - 1) n - (i - 1) i / 2 + j; (1, 1) -> 1, (n, n) -> n (n + 1) / 2.
inline int32_t packed_pos(int32_t n, int32_t i, int32_t j)
{
    return (i - 1) * n - (i - 1) * i / 2 + j;
}

}  // namespace vyx
