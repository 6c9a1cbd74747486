// stchk.hpp: stchk: the storage check after a partition of the work areas.
#pragma once

#include <cstdint>

namespace vyx {

// stchk: compare the next free index of a partition with the length of its area, for the
// real area a() and the integer area ia().
//   nreqr  in   required real words (the next free index of the chain in a); <= 0: a() is
//               not checked and nothing is written for it.
//   nreqi  in   required integer words (next free index in ia); <= 0: ia() not checked.
//   navlr  in   available real words.
//   navli  in   available integer words.
//   ierr   out  0, or -1 when a required figure exceeds its available one (equal is
//               sufficient). Both areas are checked and reported even when the first is short.
// Figures are 64-bit so that a partition beyond the area is reported, never wrapped.
// Listing: "** sufficient storage in " or "** error 01 ** insufficient storage in " with
// " a()" or "ia()", "required = ", "  available = "; an error block also on the screen.
void stchk(int64_t nreqr, int64_t nreqi, int64_t navlr, int64_t navli, int32_t& ierr);

}  // namespace vyx
