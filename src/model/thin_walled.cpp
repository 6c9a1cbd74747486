// thin_walled.cpp: thmrg, thin00, thinas, thin_straight_terms, thin_arc_terms,
// thin_normalise, thin_segment_warping, thin_lengths_normalise: the warping function of
// a thin-walled section.
#include "model/thin_walled.hpp"

#include <algorithm>
#include <cmath>

#include "common/commons.hpp"
#include "common/stop.hpp"
#include "io/record_io.hpp"
#include "numerics/gausol.hpp"

namespace vyx {

namespace {

// Plane position of point p (a polar point converted).
void point_yz(VecI polar, VecR c1, VecR c2, int32_t p, double& y, double& z)
{
    if (polar(p) == 0) {
        y = c1(p);
        z = c2(p);
    } else {
        y = c1(p) * std::cos(c2(p));
        z = c1(p) * std::sin(c2(p));
    }
}

}  // namespace

void thmrg(VecR t, VecI polar, int32_t& neqw, int32_t unused1, int32_t unused2, int32_t npts,
           int32_t nseg, VecR c1, VecR c2, MatI ends, VecI num, VecI stat)
{
    (void)unused1;
    (void)unused2;
    // 1. Largest thickness; every point its own.
    double tmax = t(1);
    for (int32_t s = 2; s <= nseg; ++s) tmax = std::max(tmax, t(s));
    for (int32_t p = 1; p <= npts; ++p) {
        stat(p) = 1;
        num(p) = p;
    }
    // 2. Merge j into i when they practically coincide (a receiving point stays).
    for (int32_t i = 1; i <= npts; ++i)
        for (int32_t j = 1; j <= npts; ++j) {
            if (i == j) continue;
            double yi, zi, yj, zj;
            point_yz(polar, c1, c2, i, yi, zi);
            point_yz(polar, c1, c2, j, yj, zj);
            const double d = std::sqrt((yj - yi) * (yj - yi) + (zj - zi) * (zj - zi));
            if (d > 0.5 * tmax) continue;
            int32_t found = 0;   // first segment ending at j within 0.125 of its thickness
            for (int32_t s = 1; s <= nseg && found == 0; ++s)
                if ((ends(1, s) == j || ends(2, s) == j) && d <= 0.125 * t(s)) found = s;
            if (found > 0 && stat(j) != 2) {
                stat(j) = 0;
                stat(i) = 2;
                num(j) = i;
            }
        }
    // Each merged point to its final point: a point merged into one that was itself merged
    // before (three blocks meeting at one point) follows the chain. A point that has received
    // another is never merged afterwards, so every chain ends within npts steps.
    for (int32_t p = 1; p <= npts; ++p) {
        int32_t q = num(p);
        for (int32_t k = 1; k <= npts && num(q) != q; ++k) q = num(q);
        num(p) = q;
    }
    // 3. Segment ends to the surviving points; the used points.
    for (int32_t p = 1; p <= npts; ++p) stat(p) = 0;
    for (int32_t s = 1; s <= nseg; ++s)
        for (int32_t e = 1; e <= 2; ++e) {
            ends(e, s) = num(ends(e, s));
            stat(ends(e, s)) = 1;
        }
    // 4. Unknown numbers.
    neqw = 0;
    for (int32_t p = 1; p <= npts; ++p) num(p) = stat(p) == 1 ? ++neqw : 0;
    write_fmt(runctl.lout, "(' neqw=',i6)", neqw);
}

void thin_straight_terms(double& k, double& f, double c, double t, double len, double y1,
                         double z1, double y2, double z2)
{
    k = c * t / len;
    f = k * (y1 * z2 - y2 * z1);
}

void thin_arc_terms(double& k, double& f, double c, double t, double r1, double th1, double th2)
{
    k = 0.5 * c * t;
    f = k * r1 * (th2 - th1);
}

void thinas(MatR a, VecR b, int32_t neqw, int32_t nseg, VecI kind, VecI num, VecR c1, VecR c2,
            MatI ends, VecR c, VecR t, VecR len)
{
    // 1. Clear.
    for (int32_t j = 1; j <= neqw; ++j) {
        b(j) = 0.0;
        for (int32_t i = 1; i <= neqw; ++i) a(i, j) = 0.0;
    }
    // 2. Segment terms.
    for (int32_t s = 1; s <= nseg; ++s) {
        const int32_t p1 = ends(1, s), p2 = ends(2, s);
        const int32_t q1 = num(p1), q2 = num(p2);
        double k = 0.0, f = 0.0;
        if (kind(s) == 0)
            thin_straight_terms(k, f, c(s), t(s), len(s), c1(p1), c2(p1), c1(p2), c2(p2));
        else
            thin_arc_terms(k, f, c(s), t(s), c1(p1), c2(p1), c2(p2));
        a(q1, q1) += k;
        a(q1, q2) -= k;
        a(q2, q1) -= k;
        a(q2, q2) += k;
        b(q1) += f;
        b(q2) -= f;
    }
}

void thin_normalise(VecR w, int32_t nseg, VecI num, MatI ends, VecR t, VecR len)
{
    double sw = 0.0, stl = 0.0;
    for (int32_t s = 1; s <= nseg; ++s) {
        const int32_t q1 = num(ends(1, s)), q2 = num(ends(2, s));
        sw += 0.5 * (w(q1) + w(q2)) * t(s) * len(s);
        stl += t(s) * len(s);
    }
    const double mean = sw / stl;
    for (int32_t q = 1; q <= w.size(); ++q) w(q) -= mean;
}

void thin_segment_warping(VecR dw, MatR we, VecR w, int32_t nseg, VecI num, MatI ends, VecR len)
{
    for (int32_t s = 1; s <= nseg; ++s) {
        const int32_t q1 = num(ends(1, s)), q2 = num(ends(2, s));
        we(1, s) = w(q1);
        we(2, s) = w(q2);
        dw(s) = (w(q2) - w(q1)) / len(s);
    }
}

void thin_lengths_normalise(VecR w, int32_t nseg, VecI num, MatI ends, VecR c1, VecR c2, VecR t,
                            VecR len)
{
    for (int32_t s = 1; s <= nseg; ++s) {
        const int32_t p1 = ends(1, s), p2 = ends(2, s);
        const double dy = c1(p2) - c1(p1), dz = c2(p2) - c2(p1);
        len(s) = std::sqrt(dy * dy + dz * dz);
    }
    thin_normalise(w, nseg, num, ends, t, len);
}

void thin00(VecR dw, MatR we, int32_t unused1, int32_t unused2, int32_t npts, int32_t nseg,
            int32_t neqw, VecI kind, VecI num, VecR c1, VecR c2, MatI ends, VecR c, VecR t,
            VecR len, MatR a, VecR w)
{
    (void)unused1;
    (void)unused2;
    (void)npts;
    const int32_t lout = runctl.lout;
    // 1.-2. Assemble.
    thinas(a, w, neqw, nseg, kind, num, c1, c2, ends, c, t, len);
    // 3. Solve the first neqw - 1 equations; the last value is the free constant 0.
    if (neqw >= 2) {
        double det = 0.0;
        int32_t iflag = 0;
        gausol(neqw, a, neqw, MatR(w.data(), neqw, 1, "w"), neqw - 1, 1, 1e-7, det, iflag);
        // 4. Ill-conditioned system.
        if (iflag > 0) {
            write_list(lout, " ** error ill conditioned matrix( in thin00)");
            stop_run();
        }
    }
    if (neqw >= 1) w(neqw) = 0.0;
    // 5. Zero mean.  6. Segment values.  7. Listing.
    thin_normalise(w, nseg, num, ends, t, len);
    thin_segment_warping(dw, we, w, nseg, num, ends, len);
    write_list(lout, " derivative of warping function");
    write_fmt(lout, "(6g12.5)", dw.from(1, nseg));
}

}  // namespace vyx
