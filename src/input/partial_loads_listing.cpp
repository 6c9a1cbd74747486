// partial_loads_listing.cpp: prpld: partial element loads sorted by element and listed.
#include "input/partial_loads_listing.hpp"

#include <utility>

#include "common/commons.hpp"
#include "io/record_io.hpp"

namespace vyx {

void prpld(VecI ipld, VecR rpld, int32_t npld)
{
    const int32_t lout = runctl.lout;
    MatI il(ipld.data(), 2, npld, "ipld");   // il(1, l) element, il(2, l) direction
    MatR rl(rpld.data(), 4, npld, "rpld");   // rl(1..4, l): a, b, pa, pb
    // 1. Selection sort by element id.
    for (int32_t i = 1; i < npld; ++i) {
        int32_t kmin = i;
        for (int32_t k = i + 1; k <= npld; ++k)
            if (il(1, k) < il(1, kmin)) kmin = k;
        if (kmin == i) continue;
        for (int32_t w = 1; w <= 2; ++w) std::swap(il(w, i), il(w, kmin));
        for (int32_t w = 1; w <= 4; ++w) std::swap(rl(w, i), rl(w, kmin));
    }
    // 2. Heading and rows.
    write_fmt(lout, "(/,'   pload(lsetsrt)  ',/,/,tr6,' element',tr6,'direction ',tr10,'a          b  ',"
                    "'     pa       pb')");
    for (int32_t l = 1; l <= npld; ++l)
        write_fmt(lout, "(i5,tr1,i5,tr5,i5,tr10,4(1p,d11.4))", l, il(1, l), il(2, l), rl(1, l), rl(2, l),
                  rl(3, l), rl(4, l));
}

}  // namespace vyx
