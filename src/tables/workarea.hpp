// The two static work areas of the run.
//
// a(k), k = 1..lena, are the real words and ia(k), k = 1..lenia, the integer words; the
// arrays hold one extra word in front so that a[k] and ia[k] are word k (a[0] and ia[0]
// are never used). Both are zero-filled at start; untouched pages cost nothing (pages of
// 2 MB where the system gives large pages, see advise_work_areas).
#pragma once

#include <cstdint>

namespace vyx {

inline constexpr int32_t lena = 180000000;
inline constexpr int32_t lenia = 45000000;

extern double a[lena + 1];
extern int32_t ia[lenia + 1];

// Large pages for the two areas where the system offers them (once per process; the
// contents and the zero fill are unchanged).
void advise_work_areas();

}  // namespace vyx
