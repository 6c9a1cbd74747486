// load_case_checks.cpp: ldchk: creep and shrinkage loads must stand alone in a load case.
#include "input/load_case_checks.hpp"

#include "common/commons.hpp"
#include "io/record_io.hpp"

namespace vyx {

namespace {
inline constexpr int32_t ild_creep = 17;    // creep load
inline constexpr int32_t ild_shrink = 20;   // shrinkage load
inline constexpr int32_t ild_other[4] = {2, 8, 11, 14};   // the other kinds of load
}  // namespace

void ldchk(VecI ild, int32_t nwld, int32_t nld, int32_t& nerr)
{
    if (nld <= 0) return;
    MatI rec(ild.data(), nwld, nld, "ild");   // rec(w, l): word w of load case l
    for (int32_t l = 1; l <= nld; ++l) {
        bool other = false;   // any load of words 2, 8, 11, 14
        for (const int32_t w : ild_other) other = other || rec(w, l) > 0;
        if (rec(ild_creep, l) > 0) {
            if (other || rec(ild_shrink, l) > 0) {
                write_list(runctl.lout, " must not load creep with other kinds of load");
                ++nerr;
            }
        } else if (rec(ild_shrink, l) > 0 && other) {
            write_list(runctl.lout, "must not load shrinkage with other kinds of load");
            ++nerr;
        }
    }
}

}  // namespace vyx
