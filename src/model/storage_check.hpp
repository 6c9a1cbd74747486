// storage_check.hpp: storage_check, the storage check of the set-up steps' scratch.
//
// storage_check writes exactly the lines of the run's storage check `stchk` (same
// formats, listing and screen) for the pieces that renumbering and sections carve from
// the free rest of the work areas. It is kept here so that the set-up steps do not
// depend on the run driver's sources; it can be replaced by `stchk` one for one.
#pragma once

#include <cstdint>

namespace vyx {

// storage_check: compare required figures with available ones.
//   rreq, ireq   in   required real / integer words; a figure <= 0 reports nothing
//   ravl, iavl   in   available real / integer words
//   status       out  0, or -1 when an area is short (both areas are checked)
// Listing: "** sufficient storage in " or "** error 01 ** insufficient storage in "
// blocks with " a()" / "ia()"; an error block goes to the screen as well.
void storage_check(int32_t rreq, int32_t ireq, int32_t ravl, int32_t iavl, int32_t& status);

}  // namespace vyx
