// matrix_extras.cpp: fixdia, chkeig, idtab0, mat6pr, gjinv: skyline diagonal repair, the
// Rayleigh check of eigenvectors, the older dof table, block transformation and inversion.
#include <cmath>
#include <utility>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "solver/eigen/eigen.hpp"
#include "numerics/numutil_extras.hpp"

namespace vyx {

void fixdia(VecR a, VecI maxa, int32_t /*unused*/, int32_t n)
{
    for (int32_t i = 1; i <= n; ++i)
        if (std::fabs(a(maxa(i))) <= 1e-12) a(maxa(i)) = 1.0;
}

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

void idtab0(MatI id, int32_t numnp, int32_t nspc, VecI isets, MatI ispc)
{
    for (int32_t n = 1; n <= numnp; ++n)
        for (int32_t d = 1; d <= 6; ++d) id(d, n) = 0;
    for (int32_t k = 1; k <= nspc; ++k) {
        const int32_t n = ispc(1, k);
        if (n < 1 || n > numnp) continue;
        int32_t code = ispc(2, k);
        for (int32_t d = 6; d >= 1; --d) {   // units digit is direction 6
            id(d, n) = code % 10;
            code /= 10;
        }
    }
    for (int32_t d = 1; d <= 6; ++d)
        if (isets(d) != 0)
            for (int32_t n = 1; n <= numnp; ++n) id(d, n) = 1;
}

namespace {

// c = x b y^T for 6 x 6 blocks: b at rows r0+1.., columns c0+1.. of k, written back there.
void block_xbyt(MatR k, int32_t r0, int32_t c0, MatR x, MatR y)
{
    double t[36], u[36];
    MatR tb(t, 6, 6, "t"), ub(u, 6, 6, "u");
    for (int32_t j = 1; j <= 6; ++j)   // t = x b
        for (int32_t i = 1; i <= 6; ++i) {
            double s = 0.0;
            for (int32_t l = 1; l <= 6; ++l) s += x(i, l) * k(r0 + l, c0 + j);
            tb(i, j) = s;
        }
    for (int32_t j = 1; j <= 6; ++j)   // u = t y^T
        for (int32_t i = 1; i <= 6; ++i) {
            double s = 0.0;
            for (int32_t l = 1; l <= 6; ++l) s += tb(i, l) * y(j, l);
            ub(i, j) = s;
        }
    for (int32_t j = 1; j <= 6; ++j)
        for (int32_t i = 1; i <= 6; ++i) k(r0 + i, c0 + j) = ub(i, j);
}

}  // namespace

void mat6pr(MatR k, MatR q, MatR s, VecR /*w*/)
{
    block_xbyt(k, 0, 0, q, q);   // Q K11 Q^T
    block_xbyt(k, 6, 6, s, s);   // S K22 S^T
    block_xbyt(k, 6, 0, s, q);   // S K21 Q^T
}

void gjinv(int32_t n, MatR a, VecI ipiv, int32_t& ierr)
{
    ierr = 0;
    for (int32_t k = 1; k <= n; ++k) {
        // Pivot row: largest magnitude of column k in rows k..n, first of equals.
        int32_t p = k;
        for (int32_t i = k + 1; i <= n; ++i)
            if (std::fabs(a(i, k)) > std::fabs(a(p, k))) p = i;
        if (a(p, k) == 0.0) {
            ierr = -1;
            return;
        }
        ipiv(k) = p;
        if (p != k)
            for (int32_t j = 1; j <= n; ++j) std::swap(a(k, j), a(p, j));
        // Scale the pivot row, with the identity column stored in place of column k.
        const double piv = a(k, k);
        a(k, k) = 1.0;
        for (int32_t j = 1; j <= n; ++j) a(k, j) /= piv;
        // Clear column k in every other row.
        for (int32_t i = 1; i <= n; ++i) {
            if (i == k) continue;
            const double f = a(i, k);
            if (f == 0.0) continue;
            a(i, k) = 0.0;
            for (int32_t j = 1; j <= n; ++j) a(i, j) -= f * a(k, j);
        }
    }
    // Undo the row exchanges as column exchanges, last first.
    for (int32_t k = n; k >= 1; --k)
        if (ipiv(k) != k)
            for (int32_t i = 1; i <= n; ++i) std::swap(a(i, k), a(i, ipiv(k)));
}

}  // namespace vyx
