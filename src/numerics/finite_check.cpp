// finite_check.cpp: first_not_finite, not_finite.
#include "numerics/finite_check.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "io/record_io.hpp"

namespace vyx {

int32_t first_not_finite(VecR v, int32_t n)
{
    if (n < 1) return 0;
    const double* p = v.from(1, n).data();
    // Chunks of eight are tested at once on their exponent bits (all ones: infinite or NaN);
    // the chunk that holds one is then searched term by term.
    constexpr uint64_t exponent = 0x7FF0000000000000ull;
    for (int32_t i0 = 0; i0 < n; i0 += 8) {
        const int32_t i1 = n - i0 < 8 ? n : i0 + 8;
        bool bad = false;
        for (int32_t i = i0; i < i1; ++i) {
            uint64_t w;
            std::memcpy(&w, p + i, sizeof w);
            bad |= (w & exponent) == exponent;
        }
        if (!bad) continue;
        for (int32_t i = i0; i < i1; ++i)
            if (!std::isfinite(p[i])) return i + 1;
    }
    return 0;
}

void not_finite(int32_t lout, const std::string& what, int32_t& ierr)
{
    for (const int32_t u : {lout, screen_unit})
        write_fmt(u, "(/,' ** error => ',a,' is not a finite number')", what);
    ierr = ierr_not_finite;
}

}  // namespace vyx
