// sturm_check.cpp: eigerr, scheck: error norms of the eigenpairs, clusters of the accepted
// eigenvalues and the Sturm sequence count of K - shift·M.
#include <cmath>
#include <string>
#include <vector>

#include "common/stop.hpp"
#include "io/record_io.hpp"
#include "numerics/finite_check.hpp"
#include "solver/eigen/eigen.hpp"

namespace vyx {

void scheck(VecR eigv, VecR rtolv, VecR upb, VecR lowb, VecR upbc, VecR neiv, int32_t nc,
            int32_t& nei, double rtol, double& shift, int32_t iout)
{
    // 5. Bounds: 1.01 and 0.99 formed from the single-precision constant 0.01.
    const double ftol = static_cast<double>(0.01f);
    for (int32_t i = 1; i <= nc; ++i) {
        upb(i) = eigv(i) * (1.0 + ftol);
        lowb(i) = eigv(i) * (1.0 - ftol);
    }
    // 6. Accepted eigenvalues: relative change strictly below the tolerance.
    int32_t nr = 0;
    for (int32_t i = 1; i <= nc; ++i)
        if (rtolv(i) < rtol) ++nr;
    if (nr == 0) {
        write_fmt(iout, "('0***error   solution stop in *scheck*',/,tr12,'no eigenvalues found.',/,tr1)");
        stop_run();
    }
    // 7. Clusters of the first nr eigenvalues: overlapping neighbours share a cluster.
    for (int32_t i = 1; i <= nr; ++i) neiv(i) = 1.0;
    int32_t l = 1;
    for (int32_t i = 2; i <= nr; ++i) {
        if (lowb(i) < upb(i - 1)) {
            neiv(l) += 1.0;
        } else {
            upbc(l) = upb(i - 1);
            ++l;
        }
    }
    upbc(l) = upb(nr);
    const int32_t lm = l;
    // 8. Extension of the last cluster by every following estimate that overlaps it,
    //    converged or not (an unconverged neighbour inside the bounds still lies below the
    //    shift, and leaving it out would report it as missing).
    for (int32_t i = nr + 1; i <= nc; ++i) {
        if (!(lowb(i) < upb(i - 1))) break;
        upbc(l) = upb(i);
        neiv(l) += 1.0;
        ++nr;
    }
    // 9. Bounds and counts of the clusters.
    write_fmt(iout, "(/,/,tr4,' upper bounds on eigenvalue clusters ')");
    write_fmt(iout, "(/,tr5,6e18.10)", upbc.from(1, lm));
    write_fmt(iout, "(/,tr4,' no of eigenvalues in each cluster')");
    write_fmt(iout, "('0',6f20.0)", neiv.from(1, lm));
    // 10. Cumulative counts: count(l) = eigenvalues in clusters 1..l.
    for (int32_t lc = lm; lc >= 2; --lc) {
        double s = 0.0;
        for (int32_t m = 1; m <= lc - 1; ++m) s += neiv(m);
        neiv(lc) += s;
    }
    write_fmt(iout, "(/,tr4,' no of eigenvalues less then upper bounds ')");
    write_fmt(iout, "('0',6f20.0)", neiv.from(1, lm));
    // 11. The first cluster whose cumulative count reaches nr gives the shift.
    int32_t lsel = lm;
    for (int32_t lc = 1; lc <= lm; ++lc)
        if (static_cast<int32_t>(neiv(lc)) >= nr) { lsel = lc; break; }
    shift = upbc(lsel);
    nei = static_cast<int32_t>(neiv(lsel));
}

void eigerr(VecR stf, VecR smass, VecI maxa, VecI maxm, MatR ssvec, VecR sseig, VecR /*sstt*/,
            VecR ssw6, VecR ssd, VecR sstol, VecR ssr1, VecR ssr2, VecR ssw, int32_t neqns,
            int32_t nwktl, int32_t nwm, int32_t nroot, double toler, int32_t nc,
            int32_t nsch, int32_t lout, int32_t& ierr)
{
    ierr = 0;
    VecR w = ssw6;   // M·φ of a mode
    // kphi: K·φ of a group of modes, formed in one pass over the stiffness (neqns x group
    // words beside the tables).
    const int32_t group = vector_group(neqns, maxa(neqns + 1) - 1, nroot);
    std::vector<double> kbuf(static_cast<size_t>(neqns) * group);
    const MatR kphi(kbuf.data(), neqns, group, "kphi");
    // 1.-3. Error norm of mode l: |K·φ - λ·M·φ| / |K·φ|.
    for (int32_t l0 = 1; l0 <= nroot; l0 += group) {
        const int32_t g = nroot - l0 + 1 < group ? nroot - l0 + 1 : group;
        skymul_multi(kphi, stf, MatR(&ssvec(1, l0), ssvec.ld(), g, "ssvec"), maxa, neqns, nwktl, g);
        for (int32_t l = l0; l < l0 + g; ++l) {
            const double lam = sseig(l);
            VecR tt = kphi.col(l - l0 + 1);
            double v = 0.0;
            for (int32_t i = 1; i <= neqns; ++i) v += tt(i) * tt(i);
            skymul(w, smass, ssvec.col(l), maxm, neqns, nwm);
            double ww = 0.0;
            for (int32_t i = 1; i <= neqns; ++i) {
                tt(i) -= lam * w(i);
                ww += tt(i) * tt(i);
            }
            ssd(l) = std::sqrt(ww) / std::sqrt(v);
        }
    }
    // 4. The norms.
    write_fmt(lout, "(/,/,tr4,' error norms on the eigenvalues')");
    write_fmt(lout, "(/,tr5,6e18.10)", ssd.from(1, nroot));
    if (const int32_t l = first_not_finite(ssd, nroot); l != 0) {
        not_finite(lout, "the error norm of mode " + std::to_string(l), ierr);
        return;
    }
    if (nsch == 0) return;

    // 5.-11. Clusters and shift.
    int32_t nei = 0;
    double shift = 0.0;
    scheck(sseig, sstol, ssr1, ssr2, ssw, ssd, nc, nei, toler, shift, lout);
    // 12. The shift.
    write_fmt(lout, "(/,tr4,' check applied at shift',e22.14)", shift);
    // 13. K - shift·M in the stiffness store.
    if (neqns >= nwm) {
        for (int32_t i = 1; i <= neqns; ++i) stf(maxa(i)) -= shift * smass(i);
    } else {
        for (int32_t j = 1; j <= neqns; ++j) {
            const int32_t h = maxm(j + 1) - maxm(j);   // terms of mass column j
            for (int32_t k = 0; k < h; ++k) stf(maxa(j) + k) -= shift * smass(maxm(j) + k);
        }
    }
    // 14. Factorise with automatic constraints.
    int32_t ipiv = 0;   // status of decomp: not used (iauto = 1)
    decomp(stf, maxa, neqns, 1, ipiv);
    // 15. Negative pivots = eigenvalues below the shift.
    int32_t nsig = 0;
    for (int32_t i = 1; i <= neqns; ++i)
        if (stf(maxa(i)) < 0.0) ++nsig;
    if (nsig == nei)
        write_fmt(lout, "(/,/,tr5,' we found the lowest',i4,' eigenvalues')", nei);
    else
        write_fmt(lout, "(/,/,tr5,' there are',i4,' eigenvalues missing ')", nsig - nei);
}

}  // namespace vyx
