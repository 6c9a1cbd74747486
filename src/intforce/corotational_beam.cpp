// corotational_beam.cpp: dbgiff, timmat: end forces of the elastic beam (type 10) by
// the co-rotational formulation: six generalised strains over the half length from the
// chord-corrected relative end motion, the section rigidity D, and B0^T back to the ends.
#include <cmath>

#include "common/commons.hpp"
#include "elements/fiber/fiber_kernels.hpp"
#include "elements/line/elastic_beam.hpp"
#include "intforce/intforce.hpp"
#include "io/record_io.hpp"

namespace vyx {

namespace {

// b0_chord: B0 (6 x 12) from v, half the chord: rows 1..3 (-I/2, [v]x/2, I/2, [v]x/2),
// rows 4..6 (0, -I/2, 0, I/2) over the translation and rotation groups of both ends.
void b0_chord(MatR b0, const double v[3])
{
    double sb[9] {};
    MatR s(sb, 3, 3, "skew");
    double vv[3] = {v[0], v[1], v[2]};
    skew3(s, VecR(vv, 3, "v"));
    for (int32_t j = 1; j <= 12; ++j)
        for (int32_t i = 1; i <= 6; ++i) b0(i, j) = 0.0;
    for (int32_t i = 1; i <= 3; ++i) {
        b0(i, i) = -0.5;
        b0(i, 6 + i) = 0.5;
        b0(3 + i, 3 + i) = -0.5;
        b0(3 + i, 9 + i) = 0.5;
        for (int32_t j = 1; j <= 3; ++j) {
            b0(i, 3 + j) = 0.5 * s(i, j);
            b0(i, 9 + j) = 0.5 * s(i, j);
        }
    }
}

// Rows of a matrix by the format fmt, each row a list of its ncol values.
void list_rows(MatR m, int32_t nrow, int32_t ncol, const char* fmt, bool numbered)
{
    const int32_t lout = runctl.lout;
    for (int32_t r = 1; r <= nrow; ++r) {
        FmtList row;
        if (numbered) row.add(r);
        for (int32_t c = 1; c <= ncol; ++c) row.add(m(r, c));
        write_fmt(lout, fmt, row);
    }
}

}  // namespace

void dbgiff(VecR floc, VecR eps, double e, double g, VecR sec, VecR ddisp, VecR xmid,
            VecR bareps, MatR tm, [[maybe_unused]] int32_t kanal)
{
    const int32_t lout = runctl.lout;
    const int32_t idb = runctl.idebug(1);
    double db[36] {}, b0b[72] {}, bdb[6] {}, sgb[6] {}, tsb[6] {}, fb[12] {};
    MatR d(db, 6, 6, "d");        // section rigidity
    MatR b0(b0b, 6, 12, "b0");    // chord-corrected relative motion, halved
    VecR bd(bdb, 6, "bd");        // B0 ddisp
    VecR sig(sgb, 6, "sig");      // generalised section forces
    VecR ts(tsb, 6, "ts");        // Tm sig
    VecR f(fb, 12, "f");          // end forces, global

    // 1. End points and half length, both from xmid: with kanal != 0 these are the
    //    mid-step points, where the axes tm stand too.
    const double lx = xmid(4) - xmid(1), ly = xmid(5) - xmid(2), lz = xmid(6) - xmid(3);
    const double alp = std::sqrt(lx * lx + ly * ly + lz * lz) / 2;

    // 2. Section rigidity.
    trmat6(d, e, g, sec);
    if (idb >= 3) {
        write_list(lout, "  ***D matrix ***");
        write_fmt(lout, "(6g12.4)", VecR(db, 36, "d"));
    }

    // 3. Half chord and B0.
    const double v[3] = {lx / 2, ly / 2, lz / 2};
    b0_chord(b0, v);
    if (idb >= 3) {
        write_list(lout, "** local ddisp **");
        write_fmt(lout, "(6e12.4)", ddisp);
        write_list(lout, " ** B0 matrix *** ", " alp=", alp);
        list_rows(b0, 6, 12, "(i2,'=>',6e12.5,/,tr3,6e12.5)", true);
        write_list(lout, " Tm-matrix");
        list_rows(tm, 3, 3, "(1p,3e12.5)", false);
    }

    // 4. Strain: eps(i) = Tm(:, i) . (B0 ddisp) / alp + bareps(i); no change for alp = 0.
    for (int32_t i = 1; i <= 6; ++i)
        for (int32_t j = 1; j <= 12; ++j) bd(i) += b0(i, j) * ddisp(j);
    for (int32_t i = 1; i <= 6; ++i) {
        double s = 0.0;
        for (int32_t k = 1; k <= 6; ++k) s += tm(k, i) * bd(k);
        eps(i) = (alp > 0.0 ? s / alp : 0.0) + bareps(i);
    }
    if (idb >= 2) {
        write_list(lout, " ** strain(1-6) **");
        write_fmt(lout, "(1p,6e12.4)", eps.from(1, 6));
    }

    // 5. sig = D eps; F = 2 B0^T (Tm sig); floc = Tm^T F per end.
    for (int32_t i = 1; i <= 6; ++i)
        for (int32_t k = 1; k <= 6; ++k) sig(i) += d(i, k) * eps(k);
    for (int32_t i = 1; i <= 6; ++i)
        for (int32_t k = 1; k <= 6; ++k) ts(i) += tm(i, k) * sig(k);
    for (int32_t j = 1; j <= 12; ++j)
        for (int32_t i = 1; i <= 6; ++i) f(j) += 2.0 * b0(i, j) * ts(i);
    for (int32_t end = 0; end <= 6; end += 6)
        for (int32_t i = 1; i <= 6; ++i) {
            double s = 0.0;
            for (int32_t k = 1; k <= 6; ++k) s += tm(k, i) * f(end + k);
            floc(end + i) = s;
        }
}

void timmat(VecR f, VecR fl, VecR strain, double e, double g, VecR sec, VecR ddisp, VecR xe,
            MatR to, MatR tn, VecR bareps, double alp, int32_t elid)
{
    const int32_t lout = runctl.lout;
    const int32_t idb = runctl.idebug(1);
    double db[36] {}, b0b[72] {}, ub[3] {}, wb[3] {}, sgb[6] {}, fib[6] {};
    MatR d(db, 6, 6, "d");
    MatR b0(b0b, 6, 12, "b0");
    VecR u(ub, 3, "u");           // chord-corrected relative translation / alp
    VecR w(wb, 3, "w");           // half the relative rotation
    VecR sig(sgb, 6, "sig");
    VecR forint(fib, 6, "forint");   // section forces in global axes

    // 1. New end points, half chords, B0.
    double vb[3], vpb[3];
    VecR v(vb, 3, "v"), vp(vpb, 3, "vp");   // half chords, new and old
    for (int32_t i = 1; i <= 3; ++i) {
        const double p1 = xe(i) + ddisp(i), p2 = xe(i + 3) + ddisp(i + 6);
        v(i) = (p2 - p1) / 2;
        vp(i) = (xe(i + 3) - xe(i)) / 2;
        w(i) = (ddisp(i + 9) - ddisp(i + 3)) / 2;
    }
    b0_chord(b0, vb);
    // 2. Always: the element and B0.
    write_fmt(lout, "(a,i8,a,1p,e12.5)", "id=", elid, " alp=", alp);
    write_list(lout, " ** B0 matrix(in timmat) *** ", " alp=", alp);
    list_rows(b0, 6, 12, "(i2,'=>',6g12.5,/,tr3,6g12.5)", true);
    // 3. Debug.
    if (idb >= 3) {
        write_list(lout, "elid=", elid);
        write_list(lout, "** global ddisp **");
        write_fmt(lout, "(1p,6e12.5)", ddisp);
        write_fmt(lout, "(a,3e12.5)", " ** v(1-3)", v(1), v(2), v(3));
        write_fmt(lout, "(a,3e12.5)", " ** vp(1-3)", vp(1), vp(2), vp(3));
        write_list(lout, " To-matrix");
        list_rows(to, 3, 3, "(1p,6e12.5)", false);
        write_list(lout, " Tn-matrix");
        list_rows(tn, 3, 3, "(1p,6e12.5)", false);
    }
    // 4. Rotational strains; relative translation over alp (no division for alp = 0).
    const double a = alp > 0.0 ? alp : 0.0;
    for (int32_t i = 1; i <= 3; ++i) {
        double s = 0.0;
        for (int32_t k = 1; k <= 3; ++k) s += (to(k, i) + tn(k, i)) * w(k);
        strain(3 + i) = (a > 0.0 ? s / (2.0 * a) : 0.0) + bareps(3 + i);
        double t = 0.0;
        for (int32_t j = 1; j <= 12; ++j) t += b0(i, j) * ddisp(j);
        u(i) = a > 0.0 ? t / a : 0.0;
    }
    // 5. Always: B0 dd.
    write_list(lout, " B0 * dd ");
    write_fmt(lout, "(1p,6e12.5)", u, w);
    // 6. Translational strains.
    for (int32_t i = 1; i <= 3; ++i) {
        double s = 0.0;
        for (int32_t k = 1; k <= 3; ++k) s += to(k, i) * u(k);
        strain(i) = s + bareps(i);
    }
    if (idb >= 2) {
        write_list(lout, " ** bareps(1-6) **");
        write_fmt(lout, "(1p,6e12.5)", bareps.from(1, 6));
        write_list(lout, " ** strain(1-6) **");
        write_fmt(lout, "(1p,6e12.5)", strain.from(1, 6));
    }
    // 8. D.  9. Section forces to global axes; F = 2 B0^T forint.
    trmat6(d, e, g, sec);
    if (idb >= 3) {
        write_list(lout, "  ***D matrix ***");
        write_fmt(lout, "(1p,6e12.5)", VecR(db, 36, "d"));
    }
    for (int32_t i = 1; i <= 6; ++i)
        for (int32_t k = 1; k <= 6; ++k) sig(i) += d(i, k) * strain(k);
    for (int32_t i = 1; i <= 3; ++i)
        for (int32_t k = 1; k <= 3; ++k) {
            forint(i) += tn(i, k) * sig(k);
            forint(3 + i) += tn(i, k) * sig(3 + k);
        }
    for (int32_t j = 1; j <= 12; ++j) {
        double s = 0.0;
        for (int32_t i = 1; i <= 6; ++i) s += b0(i, j) * forint(i);
        f(j) = 2.0 * s;
    }
    // 10. Always: the section and end forces.
    write_list(lout, " ** forint(1-6) (global)**");
    write_fmt(lout, "(1p,6e12.4)", forint);
    write_list(lout, " ** global internal forces **");
    write_fmt(lout, "(1p,6e12.4)", f.from(1, 12));
    // 11. Forces in the new axes, per group of three.
    for (int32_t grp = 0; grp < 4; ++grp)
        for (int32_t i = 1; i <= 3; ++i) {
            double s = 0.0;
            for (int32_t k = 1; k <= 3; ++k) s += tn(k, i) * f(3 * grp + k);
            fl(3 * grp + i) = s;
        }
}

}  // namespace vyx
