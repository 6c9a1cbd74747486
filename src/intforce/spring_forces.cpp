// spring_forces.cpp: spring_end_forces, store_end_forces, SpringCopy, ifspr, rbfor, spfor: the frame of the
// one-dof springs of the internal-force pass and the take, bearing and "nspr" springs.
#include "intforce/spring_forces.hpp"

#include <cmath>

#include "common/commons.hpp"
#include "common/sprhis.hpp"
#include "common/table_layouts.hpp"
#include "elements/line/spring_terms.hpp"
#include "io/record_io.hpp"
#include "materials/spring_laws/spring_laws.hpp"

namespace vyx {

// Zeroes all 12 end forces, then puts an equal and opposite pair on dof k of the two ends. For
// example, k = 3 and f = 5 give floc(3) = -5 and floc(9) = 5, with every other word 0. k must lie
// in 1..6 so that k + 6 stays within the 12 words.
void spring_end_forces(VecR floc, int32_t k, double f)
{
    for (int32_t i = 1; i <= 12; ++i) floc(i) = 0.0;
    floc(k) = -f;
    floc(k + 6) = f;
}

// Copies entry g of each per-spring table and column e of elf12 into the copy's own arrays. The
// routine can then write the copy freely without touching the committed tables.
void SpringCopy::load(const SpringTables& t, int32_t g, int32_t e)
{
    for (int32_t i = 1; i <= 3; ++i) insst()(i) = t.insst(i, g);
    s1 = t.nss1(g);
    s2 = t.nss2(g);
    s3 = t.nss3(g);
    for (int32_t i = 1; i <= 5; ++i) nss5()(i) = t.nss5(i, g);
    for (int32_t i = 1; i <= 12; ++i) elf12()(i) = t.elf12(i, e);
}

// Does the exact reverse of load, word for word. It must get the same g and e that load got, or
// one spring's state lands on another spring.
void SpringCopy::commit(const SpringTables& t, int32_t g, int32_t e) const
{
    for (int32_t i = 1; i <= 3; ++i) t.insst(i, g) = insst()(i);
    t.nss1(g) = s1;
    t.nss2(g) = s2;
    t.nss3(g) = s3;
    for (int32_t i = 1; i <= 5; ++i) t.nss5(i, g) = nss5()(i);
    for (int32_t i = 1; i <= 12; ++i) t.elf12(i, e) = elf12()(i);
}

void store_end_forces(VecR elf12, VecR floc)
{
    for (int32_t i = 1; i <= 12; ++i) elf12(i) = floc(i);
}

void ifspr(VecR floc, VecR elf12, VecI insst, double& nss2, double& nss3, int32_t /*nipw*/,
           VecI iprec, VecR rprec, VecR eldisp, int32_t iupd, int32_t g)
{
    const VecR& r = rprec;
    const int32_t k = iprec(ipr_sdof);
    const double d = eldisp(k + 6) - eldisp(k);
    // For example, a card value of 2.7 gives kind 2 (sprlaw), and 0.5 gives kind 0 (bilhys).
    const int32_t kind = static_cast<int32_t>(r(6));   // truncated toward zero
    double x = nss2, f = nss3, kt = 0.0;               // the law starts from the tangent 0
    int32_t s = insst(1);
    const bool history = kind == 2 || kind == 3;       // laws that write sprhis entry g
    // The entry is saved before the law runs, because kinds 2 and 3 overwrite sprhis entry g on
    // every call. A committing call needs no save.
    const SprhisEntry saved = history && iupd <= 0 && g >= 1 && g <= sprhis_size
                                  ? save_sprhis(g) : SprhisEntry {};
    if (kind == 2)
        sprlaw(r(1), r(2), r(3), r(4), r(5), d, kt, x, f, s, g);
    else if (kind == 3)
        hysbig(r(1), r(2), r(3), r(4), r(8), r(9), r(10), r(11), r(12), r(13), r(5), r(7), d, kt,
               x, f, s, g);
    else
        bilhys(r(1), r(2), r(3), r(4), r(5), d, kt, x, f, s);
    // The restore comes after the law, so a trial call still gets its force f from the law while
    // leaving the history as it found it.
    if (history && iupd <= 0) restore_sprhis(g, saved);
    spring_end_forces(floc, k, f);
    // nss2 adds up the increments, and nss3 takes the new force.
    if (iupd > 0) {
        nss3 = f;
        nss2 = nss2 + d;
        insst(1) = s;
        store_end_forces(elf12, floc);
    }
}

void rbfor(VecR floc, VecR elf12, double& nss1, VecI insst, double& nss2, double& nss3,
           VecR nss5, int32_t /*nipw*/, VecI iprec, VecR rprec, VecR eldisp, int32_t iupd)
{
    const VecR& r = rprec;
    const int32_t k = iprec(ipr_sdof);
    const double d = eldisp(k + 6) - eldisp(k);
    // The law works on local copies, so a trial call (iupd <= 0) drops the updated x, F, h1..h3
    // and state.
    double x = nss2, f = nss3, h1 = nss1, h2 = nss5(1), h3 = nss5(2), kt = 0.0;
    int32_t s = insst(1);
    rbmodl(bearing_code(r(3)), bearing_code(r(4)), bearing_code(r(5)), r(2), r(1), d, kt, s, x,
           f, h1, h2, h3);
    spring_end_forces(floc, k, f);
    if (iupd > 0) {
        nss5(1) = h2;
        nss5(2) = h3;
        nss1 = h1;
        nss2 = nss2 + d;
        nss3 = f;
        insst(1) = s;
        store_end_forces(elf12, floc);
        // The listing lines are written only on a committing call.
        const int32_t lout = runctl.lout;
        write_fmt(lout, "('--QUIT:',tr6,'KST=',i3,tr7,'EK=',f10.3)", s, kt);
        write_fmt(lout,
                  "(tr6,'DD=',f8.3,tr5,'DP=',f8.3,tr5,'dy1=',f8.3,tr4,'DY2=',f8.3,tr3,"
                  "'DMAX=',f8.3,tr2,'FP=',e11.4)",
                  d, x, h2, h3, h1, f);
    }
}

// Writes none of the state tables itself: it returns a, b and c for the caller to store. insst(1)
// is written on every call, so the caller hands in a working copy.
void spfor(VecR floc, double& a, double& b, double& c, double nss1, VecI insst, double nss2,
           double nss3, int32_t /*nipw*/, int32_t /*nsppt*/, VecI iprec, VecR rprec, MatR spcrv,
           VecR eldisp)
{
    const VecR& r = rprec;
    // 1. Increment.  2. Largest amplitude.
    const int32_t k = iprec(ipr_sdof);
    const double d = eldisp(k + 6) - eldisp(k);
    b = d;
    const double x = nss2;
    // a is the largest amplitude so far. For example, x = 1.0, d = -3.0 and nss1 = 1.5 give |x +
    // d| = 2, so a = 2.
    a = std::fabs(x + d) > nss1 ? std::fabs(x + d) : nss1;
    // 3. Curve values at the amplitude.  4. Band offset and stiffnesses.
    const int32_t m = iprec(ipr_npts), row = iprec(ipr_curve) + 1;
    const VecR xs = spcrv.col(1).from(row, m);
    const double f2 = timfun(1, m, xs, spcrv.col(2).from(row, m), a);
    const double f3 = timfun(1, m, xs, spcrv.col(3).from(row, m), a);
    const double f0 = r(1) * f3, k2 = r(2) * f2, k1 = r(3) * k2;
    // 5. Trial force.  6. By the state.
    double f = nss3;
    int32_t s = insst(1);
    const double t = f + k1 * d;
    if (k1 == k2 || k1 == 0.0) {
        // No finite band (parallel lines) or no elastic slope: the elastic trial.
        f = t;
        if (!((s == 1 && d >= 0.0) || (s == -1 && d <= 0.0))) s = 0;
    } else {
        // fu is the force at which the elastic line from (x, F) meets the upper line F0 + k2 X,
        // and fl is the same for the lower line; the two lie 2 k1 F0 / (k1 - k2) apart. With k1 =
        // 10, k2 = 2, F0 = 4, x = 0 and F = 0, this gives fu = 5 and fl = -5.
        const double fu = f0 + (k1 * x + f0 - f) * k2 / (k1 - k2);
        const double fl = fu - 2.0 * k1 * f0 / (k1 - k2);
        // On a hardening line, loading along it follows the line from fu, which equals F when the
        // point lies on it; a reversal leaves elastically with state 0.
        if (s == 1) {
            if (d < 0.0) {
                f = t;
                s = 0;
            } else {
                f = fu + k2 * d;
            }
        } else if (s == -1) {
            if (d > 0.0) {
                f = t;
                s = 0;
            } else {
                f = fl + k2 * d;
            }
        } else if (t >= fu) {
            s = 1;
            f = fu + (t - fu) * k2 / k1;
        } else if (t <= fl) {
            s = -1;
            f = fl + (t - fl) * k2 / k1;
        } else {
            f = t;
            s = 0;
        }
    }
    // 7. Result, end forces, the state of the call.
    c = f;
    spring_end_forces(floc, k, f);
    // Written whether or not iupd > 0.
    insst(1) = s;
}

}  // namespace vyx
