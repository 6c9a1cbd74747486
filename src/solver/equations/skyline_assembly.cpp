// skyline_assembly.cpp: packut, addstf, fixdia: packing of element matrices, their addition
// into a skyline store, and the repair of vanishing diagonal terms.
#include <cmath>

#include "solver/equations/equations.hpp"

namespace vyx {

void packut(VecR packed, VecR a_, int32_t n)
{
    MatR a(a_.data(), n, n, "a");   // a(r, c): full element matrix, column by column
    int32_t w = 0;
    for (int32_t c = 1; c <= n; ++c)
        for (int32_t r = c; r <= n; ++r) packed(++w) = a(r, c);
}

void addstf(VecR stf, VecI maxa, VecR s, VecI loc, int32_t nwk, int32_t n, int32_t neqns)
{
    (void)nwk;
    for (int32_t i = 1; i <= n; ++i) {
        // 1. Row equation k: active when 1 <= |L(i)| <= neqns.
        const int64_t k = loc(i) < 0 ? -static_cast<int64_t>(loc(i)) : loc(i);
        if (k < 1 || k > neqns) continue;
        const int32_t kk = static_cast<int32_t>(k);
        const int32_t height = maxa(kk + 1) - maxa(kk) - 1;   // terms above the diagonal
        for (int32_t j = 1; j <= n; ++j) {
            // 2. Column partner m <= k, active.
            const int64_t m = loc(j) < 0 ? -static_cast<int64_t>(loc(j)) : loc(j);
            if (m < 1 || m > k) continue;
            // A term outside column k's height is never written.
            if (k - m > height) continue;
            // 3. Upper-triangle term of the packed matrix into word maxa(k) + k - m.
            const int32_t p = i <= j ? packed_pos(n, i, j) : packed_pos(n, j, i);
            stf(maxa(kk) + static_cast<int32_t>(k - m)) += s(p);
        }
    }
}

void fixdia(VecR a, VecI maxa, int32_t /*unused*/, int32_t n)
{
    for (int32_t i = 1; i <= n; ++i)
        if (std::fabs(a(maxa(i))) <= 1e-12) a(maxa(i)) = 1.0;
}

}  // namespace vyx
