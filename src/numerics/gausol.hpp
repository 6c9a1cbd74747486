// gausol.hpp: gausol, the dense solver of small linear systems (warping of thin-walled
// sections, inverses of the layered-shell material tangents).
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// gausol: solve A X = B in place by Gauss-Jordan elimination with row pivoting.
//   lda, a  in/out  leading dimension and the matrix (n x n used); destroyed.
//   ldb, b  in/out  leading dimension and the m right-hand sides; out: the solutions.
//   n, m    in      order and number of right-hand sides. n < 2: b(1, j) / a(1, 1) for
//                   every column, no tolerance test, det = a(1, 1), iflag = 0.
//   tol     in      a pivot column whose largest magnitude is below tol takes the pivot
//                   1.0 and sets its row of every right-hand side to 0.
//   det     out     sign x exp(min(sum of ln |pivot|, 174.6f)).
//   iflag   out     920 when smallest / largest pivot magnitude < tol (ill-conditioned;
//                   the smallest starts at 1.0e38f), else 0. Never stops by itself.
void gausol(int32_t lda, MatR a, int32_t ldb, MatR b, int32_t n, int32_t m, double tol,
            double& det, int32_t& iflag);

}  // namespace vyx
