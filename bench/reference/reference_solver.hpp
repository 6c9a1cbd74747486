// reference_solver.hpp: the eigen solution as it was before the multi-vector and threaded
// rework (decomp, redbak, redbak2, skymul, sspace, eigerr; the same arguments as the
// program's routines of eigen.hpp), the benchmark's yardstick.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx::ref {

void decomp(VecR a, VecI maxa, int32_t n, int32_t iauto, int32_t& ierr);
void redbak(VecR a, VecR v, VecI maxa, int32_t n);
void redbak2(VecR a, VecR v1, VecR v2, VecI maxa, int32_t n);
void skyline_product(VecR tt, VecR b, VecR rr, VecI maxa, int32_t n);
void skymul(VecR tt, VecR b, VecR rr, VecI maxa, int32_t n, int32_t nwm);
void sspace(VecR stf, VecR smass, VecI maxa, VecI maxm, MatR ssvec, VecR sseig, VecR sstt,
            VecR ssw6, VecR ssar, VecR ssbr, double& toler, MatR ssred, VecR ssd, VecR sstol,
            int32_t neqns, int32_t nwktl, int32_t nwm, int32_t nroot, int32_t nc,
            int32_t& nsch, int32_t& ierr);
void eigerr(VecR stf, VecR smass, VecI maxa, VecI maxm, MatR ssvec, VecR sseig, VecR sstt,
            VecR ssw6, VecR ssd, VecR sstol, VecR ssr1, VecR ssr2, VecR ssw, int32_t neqns,
            int32_t nwktl, int32_t nwm, int32_t nroot, double toler, int32_t nc,
            int32_t nsch, int32_t lout);

}  // namespace vyx::ref
