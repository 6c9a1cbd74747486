// finite_check.hpp: first_not_finite, not_finite: the guard that ends a run whose numbers
// are no longer finite (an overflow in K, M or C, or in a result formed from them).
#pragma once

#include <cstdint>
#include <string>

#include "common/arrays.hpp"

namespace vyx {

// Status word of a run ended because a number stopped being finite.
inline constexpr int32_t ierr_not_finite = 3004;

// first_not_finite: the position of the first of v(1..n) that is NaN or infinite; 0 when
// every one is finite (and for n <= 0).
int32_t first_not_finite(VecR v, int32_t n);

// not_finite: writes " ** error => <what> is not a finite number" to the listing (unit
// lout) and to the screen, and sets ierr to ierr_not_finite (3004).
void not_finite(int32_t lout, const std::string& what, int32_t& ierr);

}  // namespace vyx
