// cellms.cpp: cellms: lumped masses of the fiber-section elements at their stations.
#include "common/commons.hpp"
#include "common/table_layouts.hpp"
#include "elements/fiber/fiber_beam.hpp"
#include "elements/fiber/fiber_kernels.hpp"
#include "io/record_io.hpp"

namespace vyx {

// For each station, this sums det rho Aw over the cells of the property's parts, from secoff+1 to
// secoff+nblk+ndeck. The material of a part is kblk mod kblk_unit.
void cellms(VecR m, VecR pr, VecI pi, VecR cell_, VecI isec_, VecR rmat_, double g,
            int32_t nmatw, VecR x, VecR v1, VecR v2, VecR s, VecR dn, VecR shp, int32_t n,
            int32_t elid)
{
    const int32_t lout = runctl.lout;
    const int32_t idb = runctl.idebug(1);
    MatR rmat(rmat_.data(), nmatw, rmat_.size() / nmatw, "rmat");
    MatI isec(isec_.data(), 4, isec_.size() / 4, "isec");
    MatR cell(cell_.data(), 6, cell_.size() / 6, "cell");
    // The same s buffer is seen as a 3 x 3n matrix by shp2n and as a flat record by celjac.
    MatR sm(s.data(), 3, 3 * n, "s");   // natural derivative record of n nodes
    double jb[9];
    MatR jinv(jb, 3, 3, "jinv");
    const double s1 = pr(rpr_hy), s2 = pr(rpr_hz);

    // 1. Stations at the nodes and their weights.
    const double xi2b[2] = {-1.0, 1.0}, wt2b[2] = {1.0, 1.0};
    const double xi3b[3] = {-1.0, 1.0, 0.0};
    // Both rules have weights summing to about 2. For example, 2 x (0.16666667 + 0.16666667 +
    // 0.6666667) = 2.00000008.
    const double wt3b[3] = {2.0 * 0.16666667, 2.0 * 0.16666667, 2.0 * 0.6666667};
    const Vec<const double> xi2(xi2b, 2, "xi2"), wt2(wt2b, 2, "wt2");
    const Vec<const double> xi3(xi3b, 3, "xi3"), wt3(wt3b, 3, "wt3");
    for (int32_t st = 1; st <= n; ++st) {
        // Any n other than 3 takes the two end stations, so n must be 2 or 3.
        const double xi = n == 3 ? xi3(st) : xi2(st);
        const double ws = n == 3 ? wt3(st) : wt2(st);
        // 2. det rho Aw over the cells of the parts with E > 0.
        double sum = 0.0;
        for (int32_t kp = pi(ipr_secoff) + 1; kp <= pi(ipr_secoff) + pi(ipr_nblk) + pi(ipr_ndeck); ++kp) {
            const int32_t mat = isec(isec_kblk, kp) % kblk_unit;
            // A part whose E is not above 0, NaN included, adds no mass.
            if (!(rmat(rmat_e, mat) > 0.0)) continue;
            const double rho = rmat(rmat_sg, mat) / g;
            for (int32_t c = 1; c <= isec(isec_na, kp) * isec(isec_nb, kp); ++c) {
                // The cell record index is the property's cell offset plus the part's first cell
                // plus c.
                const int32_t j = pi(ipr_celoff) + isec(isec_celoff, kp) + c;
                const double eta = 2.0 * cell(cell_y, j) / s1 + pr(rpr_eta0);
                const double zeta = 2.0 * cell(cell_z, j) / s2 + pr(rpr_zeta0);
                const double aw = 4.0 * cell(cell_area, j) / (s1 * s2);
                shp2n(shp, sm, xi, eta, zeta, pr(rpr_eta0), pr(rpr_zeta0));
                double det = 0.0;
                // nerr is reset for each cell and never read, so a failed inverse still adds its
                // det.
                int32_t nerr = 0;   // a singular det is used as it is
                celjac(jinv, det, dn, n, s, x, s1, s2, v1, v2, nerr);
                if (idb >= 3) {
                    write_list(lout, "icel=", isec(isec_celoff, kp) + c, " elid=", elid);
                    write_fmt(lout, "(a,1p,4e12.4)", "a,b,xi,det=", s1, s2, xi, det);
                }
                // For example, two cells with det 0.01, rho 0.25 and aw 1 give sum 0.005, and m =
                // 0.005 at an end station of n = 2.
                sum += det * rho * aw;
            }
        }
        // 3. Station mass.
        m(st) = sum * ws;
    }
}

}  // namespace vyx
