// Output editing of single values (Fortran rules). Each appends the field text to out,
// without heap temporaries for the usual widths; a value that does not fit the width
// gives w asterisks.
//   edit_i   Iw, Iw.m (m < 0: not given)
//   edit_f   Fw.d with scale factor k (value shown times 10**k); d >= 0; w = 0: the
//            value in as many columns as it needs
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

void edit_i(std::string& out, int64_t v, int32_t w, int32_t m);
void edit_f(std::string& out, double x, int32_t w, int32_t d, int32_t k);
void edit_e(std::string& out, double x, int32_t w, int32_t d, int32_t e, int32_t k, char letter);
void edit_g(std::string& out, double x, int32_t w, int32_t d, int32_t e, int32_t k);
void edit_a(std::string& out, std::string_view s, int32_t w);
void edit_l(std::string& out, bool v, int32_t w);

}  // namespace vyx::fmt
