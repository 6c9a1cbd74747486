// skyline_extras.cpp: colht_pairs: column heights of node-pair records.
#include "solver/equations/skyline_extras.hpp"

#include "solver/equations/equations.hpp"

namespace vyx {

void colht_pairs(VecI mht, MatI irec, MatI nid, int32_t neqns, int32_t /*unused*/, int32_t nrec)
{
    int32_t lw[12];   // the two nodes' six numbers each
    VecI loc(lw, 12, "loc");
    for (int32_t r = 1; r <= nrec; ++r) {
        for (int32_t j = 1; j <= 6; ++j) {
            loc(j) = nid(j, irec(1, r));
            loc(6 + j) = nid(j, irec(2, r));
        }
        colht(mht, 12, loc, neqns);
    }
}

}  // namespace vyx
