// layer_plastic_util.cpp: elastic6, turn_dev, turn_back_stress, store_trial, cut_and_copy, elastic_tangents,
// sound_tangent, consistent_tangent: shared pieces of the plastic layer materials.
#include "materials/shell/layer_plastic_util.hpp"

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "numerics/gausol.hpp"
#include "numerics/small_matrices.hpp"
#include "numerics/vectors.hpp"

namespace vyx::layer {

void elastic6(double* delas, double d11, double lam, double g, double gs)
{
    // Every term is cleared first, so the normal-shear couplings and the off-diagonal shear terms
    // stay zero; below, only the 3 x 3 normal block and the three shear diagonals are written.
    dzero(VecR(delas, 36, "delas"), 36);
    MatR de(delas, 6, 6, "delas");
    for (int32_t j = 1; j <= 3; ++j)
        for (int32_t i = 1; i <= 3; ++i) de(i, j) = i == j ? d11 : lam;
    // In mises_step this is G (0.5 * g2), and gs is rprop(1) * G for both transverse shears.
    de(4, 4) = g;
    de(5, 5) = gs;
    de(6, 6) = gs;
}

void turn_back_stress(int32_t first, int32_t last, Slot16& axx, Slot16& ayy, Slot16& azz,
                      Slot16& axy, Slot16& ayz, Slot16& azx, SlotSet<9>& m, bool transpose,
                      SlotSet<9>& w)
{
    // The zz term is rebuilt from the in-plane pair on every call, so the tensor turned below has
    // zero trace; whatever azz held before is overwritten.
    for (int32_t s = first; s <= last; ++s) azz(s) = -(axx(s) + ayy(s));
    turn_dev(first, last, axx, ayy, azz, axy, ayz, azx, m, transpose, w);
}

void store_trial(int32_t first, int32_t last, const Slot16& s1t, const Slot16& s2t,
                 const Slot16& t4, const Slot16& t5, const Slot16& t6, SlotSet<6>& sig)
{
    for (int32_t s = first; s <= last; ++s) {
        sig(1)(s) = s1t(s);
        sig(2)(s) = s2t(s);
        sig(3)(s) = 0.0;
        sig(4)(s) = t4(s);
        sig(5)(s) = t5(s);
        sig(6)(s) = t6(s);
    }
}

void cut_and_copy(VecR cmat, int32_t first, int32_t last, const Slot16& measure,
                  SlotSet<6>& sig, SlotSet<6>& sgout)
{
    // A zero cmat(23) means no cut-off. sig(3) is never cleared here: both callers have already
    // set it to zero.
    const double lim = cmat(23) == 0.0 ? 1.0e20 : cmat(23);
    for (int32_t s = first; s <= last; ++s) {
        if (measure(s) > lim)
            for (int32_t k : {1, 2, 4, 5, 6}) sig(k)(s) = 0.0;
        for (int32_t k = 1; k <= 6; ++k) sgout(k)(s) = sig(k)(s);
    }
}

double elastic_tangents(VecR cmat, int32_t first, int32_t last, double* dmat,
                        const double* delas)
{
    // The copy comes before the empty-range return, so s6emat, which consistent_tangent reads as
    // De, matches delas even when there are no slots.
    for (int32_t k = 0; k < 36; ++k) s6emat[k] = delas[k];
    const double lim = cmat(23) == 0.0 ? big20_f : cmat(23);
    if (last < first) return lim;
    MatR dm(dmat, 36, nslot16, "dmat");
    VecR emat(s6emat, 36, "s6emat");
    // The factor 1e-6 is used only when the limit is below cmat(15). With cmat(23) = 0 the limit
    // is about 1e20, so the full De is kept unless cmat(15) exceeds that.
    const double f = lim < cmat(15) ? small6_f : 1.0;
    for (int32_t s = first; s <= last; ++s)
        for (int32_t k = 1; k <= 36; ++k) dm(k, s) = f * emat(k);
    return lim;
}

void turn_dev(int32_t first, int32_t last, Slot16& axx, Slot16& ayy, const Slot16& azz,
              Slot16& axy, Slot16& ayz, Slot16& azx, SlotSet<9>& m, bool transpose,
              SlotSet<9>& w)
{
    for (int32_t s = first; s <= last; ++s) {
        // The symmetric tensor is built from five stored components and the given azz.
        const double ab[3][3] = {{axx(s), axy(s), azx(s)},
                                 {axy(s), ayy(s), ayz(s)},
                                 {azx(s), ayz(s), azz(s)}};
        const Mat<const double> a(&ab[0][0], 3, 3, "a");   // symmetric: a(i, j) = a(j, i)
        // mm(i, j): the turning matrix, or its transpose (then A := M^T A M).
        auto mm = [&](int32_t i, int32_t j) {
            // m holds M column by column, so with transpose false mm(1, 2) reads m(4) = M(1, 2).
            // With transpose true it reads m(2) = M(2, 1), which turns by M^T instead.
            return transpose ? m(3 * (i - 1) + j)(s) : m(3 * (j - 1) + i)(s);
        };
        // W = A mm^T, row by row into w.
        for (int32_t r = 1; r <= 3; ++r)
            for (int32_t c = 1; c <= 3; ++c)
                w(3 * (r - 1) + c)(s) = a(1, r) * mm(c, 1) + a(2, r) * mm(c, 2) +
                                        a(3, r) * mm(c, 3);
        // B = mm W: the components (1,1), (2,2), (1,2), (2,3), (1,3).
        auto b = [&](int32_t r, int32_t c) {
            // w(c), w(3+c) and w(6+c) are column c of W, so b(r, c) is (mm A mm^T)(r, c). The zz
            // result is not written back; turn_back_stress rebuilds it from axx and ayy on its
            // next call.
            return mm(r, 1) * w(c)(s) + mm(r, 2) * w(3 + c)(s) + mm(r, 3) * w(6 + c)(s);
        };
        axx(s) = b(1, 1);
        ayy(s) = b(2, 2);
        axy(s) = b(1, 2);
        ayz(s) = b(2, 3);
        azx(s) = b(1, 3);
    }
}

void warn_zz(const char* head)
{
    write_fmt(runctl.lout, "(a)", head);
    write_fmt(runctl.lout, "(a)", " zero normal stress not achieved in 20 iterations");
}

bool sound_tangent(const double* d)
{
    for (int32_t k = 0; k < 36; ++k)
        if (!std::isfinite(d[k])) return false;
    // In column order, term (i, j) sits at 6(j-1)+(i-1), so (3, 3) is at index 12 + 2 = 14.
    return d[14] != 0.0;   // term (3, 3)
}

bool consistent_tangent(const double s[6], double a2, double alpha, double dlam, double* d,
                        bool grouped)
{
    static double mw[36], ww[36], nw[6], gw[6];
    MatR mm(mw, 6, 6, "m6"), w(ww, 6, 6, "w6"), de(s6emat, 6, 6, "s6emat");
    VecR n(nw, 6, "n6"), gv(gw, 6, "g6");
    // 1. q2 = 3 J2 + a2 and h = 1 / (2 sqrt(q2)); no gradient at the apex.
    const double q2 = 3.0 * (s[3] * s[3] + s[4] * s[4] + s[5] * s[5]) +
                      0.5 * ((s[0] - s[1]) * (s[0] - s[1]) + (s[1] - s[2]) * (s[1] - s[2]) +
                             (s[2] - s[0]) * (s[2] - s[0])) +
                      a2;
    // The negated test also rejects a NaN q2.
    if (!(q2 > 0.0)) return false;
    // This is the factor d sqrt(q2) / d q2 = 1 / (2 sqrt(q2)).
    const double h = 1.0 / (std::sqrt(q2) + std::sqrt(q2));
    // 2. Gradient of 3 J2; 3. gradient of the yield function.
    n(1) = 2.0 * s[0] - s[1] - s[2];
    n(2) = 2.0 * s[1] - s[0] - s[2];
    n(3) = 2.0 * s[2] - s[0] - s[1];
    n(4) = 6.0 * s[3];
    n(5) = 6.0 * s[4];
    n(6) = 6.0 * s[5];
    // alpha, the gradient of alpha I1, goes on the three normal components only.
    for (int32_t i = 1; i <= 6; ++i) gv(i) = n(i) * h + (i <= 3 ? alpha : 0.0);
    // 4.-5. Second derivative Hf = h (P - n n^T / (2 q2)), P that of 3 J2.
    for (int32_t j = 1; j <= 6; ++j)
        for (int32_t i = j; i <= 6; ++i) {
            double p = 0.0;
            if (i <= 3 && j <= 3) p = i == j ? 2.0 : -1.0;
            if (i >= 4 && i == j) p = 6.0;
            // Only the lower triangle is computed, and it is mirrored so that mm stays symmetric.
            mm(i, j) = p - n(i) * n(j) / (q2 + q2);
            mm(j, i) = mm(i, j);
        }
    for (int32_t j = 1; j <= 6; ++j)
        for (int32_t i = 1; i <= 6; ++i) {
            mm(i, j) = h * mm(i, j);
            w(i, j) = de(i, j);
        }
    // 6. W = De Hf; 7. M = I + dlam De Hf, W = De.
    matmlt(w, mm, 6, n);
    for (int32_t j = 1; j <= 6; ++j)
        for (int32_t i = 1; i <= 6; ++i) {
            mm(i, j) = dlam * w(i, j);
            w(i, j) = de(i, j);
        }
    // After this loop mm holds I + dlam De Hf, and w is reset to De as the right-hand side.
    for (int32_t i = 1; i <= 6; ++i) mm(i, i) = mm(i, i) + 1.0;
    // 8. Xi = M^-1 De in place of W.
    double det = 0.0;
    int32_t iflag = 0;
    gausol(6, mm, 6, w, 6, 6, 1.0e-6, det, iflag);
    // 9. y = Xi g (in the storage of n) and the denominator g^T Xi g.
    VecR y = n;
    matvec(y, w, gv, 6);
    // grouped changes only the order of summation, and with it the rounding of dd.
    const double dd = grouped ? (gv(1) * y(1) + gv(3) * y(3) + gv(5) * y(5)) +
                                    (gv(2) * y(2) + gv(4) * y(4) + gv(6) * y(6))
                              : gv(1) * y(1) + gv(2) * y(2) + gv(3) * y(3) + gv(4) * y(4) +
                                    gv(5) * y(5) + gv(6) * y(6);
    if (dd == 0.0 || !std::isfinite(dd)) return false;
    // 10. The tangent, when sound.
    double t[36];
    MatR tm(t, 6, 6, "tangent");
    for (int32_t j = 1; j <= 6; ++j)
        for (int32_t i = 1; i <= 6; ++i) tm(i, j) = w(i, j) - (y(i) * y(j)) / dd;
    if (!sound_tangent(t)) return false;
    // d is written only on success; every false return leaves the caller's matrix untouched.
    for (int32_t k = 0; k < 36; ++k) d[k] = t[k];
    return true;
}

}  // namespace vyx::layer
