// eigen_check.cpp: chkeig: the Rayleigh quotient of each eigenvector beside its eigenvalue.
#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "solver/eigen/eigen.hpp"
#include "solver/modal/modal.hpp"

namespace vyx {

void chkeig(int32_t nc, VecR stf, VecI maxa, MatR ssvec, VecR sseig, int32_t neqns, VecR tt)
{
    for (int32_t j = 1; j <= nc; ++j) {
        VecR phi = ssvec.col(j);
        skyline_product(tt, stf, phi, maxa, neqns);   // K phi
        double r = 0.0;
        for (int32_t i = 1; i <= neqns; ++i) r += phi(i) * tt(i);
        write_fmt(runctl.lout, "('check eig=',e12.4,' eigen value=',e12.4)", r, sseig(j));
    }
}

}  // namespace vyx
