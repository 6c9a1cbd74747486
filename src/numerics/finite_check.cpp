// finite_check.cpp: first_not_finite, not_finite.
#include "numerics/finite_check.hpp"

#include <cmath>

#include "io/record_io.hpp"

namespace vyx {

int32_t first_not_finite(VecR v, int32_t n)
{
    for (int32_t i = 1; i <= n; ++i)
        if (!std::isfinite(v(i))) return i;
    return 0;
}

void not_finite(int32_t lout, const std::string& what, int32_t& ierr)
{
    for (const int32_t u : {lout, screen_unit})
        write_fmt(u, "(/,' ** error => ',a,' is not a finite number')", what);
    ierr = ierr_not_finite;
}

}  // namespace vyx
