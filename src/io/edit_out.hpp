// Output editing of single values (Fortran rules). Each returns the field text; a value
// that does not fit the width gives w asterisks.
//   edit_i   Iw, Iw.m (m < 0: not given)
//   edit_f   Fw.d with scale factor k (value shown times 10**k)
//   edit_e   Ew.d, Ew.dEe, Dw.d (letter 'E' or 'D'; e < 0: not given) with scale factor k
//   edit_g   Gw.d, Gw.dEe: F editing (scale factor ignored) when 0.1 <= |x| < 10**d after
//            rounding to d digits, E editing otherwise
//   edit_a   Aw (w < 0: the text as it stands)
//   edit_l   Lw
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vyx::fmt {

std::string edit_i(int64_t v, int32_t w, int32_t m);
std::string edit_f(double x, int32_t w, int32_t d, int32_t k);
std::string edit_e(double x, int32_t w, int32_t d, int32_t e, int32_t k, char letter);
std::string edit_g(double x, int32_t w, int32_t d, int32_t e, int32_t k);
std::string edit_a(std::string_view s, int32_t w);
std::string edit_l(bool v, int32_t w);

}  // namespace vyx::fmt
