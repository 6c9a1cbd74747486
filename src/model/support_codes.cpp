// support_codes.cpp: fixity_code, neg_node_supports: support codes from fixity flags and the
// support entries of records with a negative node id.
#include "model/setup0.hpp"

namespace vyx {

int32_t fixity_code(VecI f)
{
    int32_t code = 0;
    for (int32_t d = 1; d <= 6; ++d) code = code * 10 + f(d);   // f1 leftmost
    return code;
}

void neg_node_supports(MatI irec, int32_t nrec, MatI ispc, int32_t& numspc, int32_t mxspc,
                       int32_t& ierr)
{
    ierr = 0;
    for (int32_t k = 1; k <= nrec; ++k) {
        if (irec(1, k) >= 0) continue;
        if (numspc >= mxspc) {   // no room for a further support entry
            ierr = -1;
            return;
        }
        ++numspc;
        ispc(1, numspc) = -irec(1, k);
        ispc(2, numspc) = fixity_code(irec.col(k).from(2, 6));
    }
}

}  // namespace vyx
