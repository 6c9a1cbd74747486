// The two static work areas of the run.
//
// a(k), k = 1..lena, are the real words and ia(k), k = 1..lenia, the integer words; the
// arrays hold one extra word in front so that a[k] and ia[k] are word k (a[0] and ia[0]
// are never used). Both are anonymous mappings reserved when the program starts, zero-filled,
// untouched pages cost nothing (pages of 2 MB where the system gives
// large pages, see advise_work_areas), and a process that never touches them pays nothing
// for them. They are references to arrays, so sizeof a and a + k work as on arrays.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vyx {

inline constexpr int32_t lena = 180000000;
inline constexpr int32_t lenia = 45000000;

extern double (&a)[lena + 1];
extern int32_t (&ia)[lenia + 1];

// Asks for 2 MB pages over the whole 2 MB blocks of [p, p + bytes), before their first
// touch; where the system has no large pages the ordinary ones stay.
void advise_large_pages(void* p, size_t bytes);

// Large pages for the two areas where the system offers them (the contents and the zero
// fill are unchanged).
void advise_work_areas();

// Both areas zero again, their pages handed back to the system (a run after another in one
// process starts from the areas a fresh process has).
void clear_work_areas();

}  // namespace vyx
