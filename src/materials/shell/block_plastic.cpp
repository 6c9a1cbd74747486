// block_plastic.cpp: shpl11, the elasto-plastic point update of the block shell (code 11).
#include <cmath>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "materials/shell/layer_plastic_util.hpp"
#include "materials/shell/shell_materials.hpp"

namespace vyx {

namespace {

constexpr double third_m = -0.3333333432674408;   // single-precision -1/3
constexpr double tiny20 = 9.999999682655225e-21;  // single-precision 1e-20
constexpr double tiny14 = 9.9999998245167e-15;    // single-precision 1e-14

}  // namespace

// Updates slots first..last: shear and normal trial stresses, a yield test by the sign of q^2 -
// yld^2, then, for yielding slots, a secant search on dez for zero sz with a radial return at each
// try, and finally the stress, back stress and epbar. p.de6, yflag, rfrac and efrac written here
// are read by s11tng for the tangent.
void shpl11(int32_t first, int32_t last, VecR rmatm, VecR rprop, ShPoint& p, int32_t iphase)
{
    // 1. Constants and the isotropic elastic matrix.
    const double e = rmatm(1), g = rmatm(2);
    const double beta = rmatm(5), y0 = rmatm(11), et = rmatm(12);
    // Poisson's ratio from E and G; E = 200, G = 80 give nu = 0.25 and alam = 200*0.25/(1.25*0.5)
    // = 80.
    const double nu = e / (2.0 * g) - 1.0;
    const double alam = e * nu / ((1.0 + nu) * (1.0 - 2.0 * nu));
    const double g2 = 2.0 * g, g3 = 3.0 * g;
    const double bk3m = -(e / (1.0 - 2.0 * nu));   // -3K
    // Plastic modulus from the tangent modulus; E = 200, et = 20 give 4000/180 ≈ 22.2. et must
    // stay below e for a finite positive value.
    const double hp0 = e * et / (e - et);
    const double akg = rprop(1) * g;
    // Cleared in full first, so the uncoupled terms stay zero: normal block 2G + lambda on the
    // diagonal and lambda off it, G for xy and the shear-factor modulus for xz and yz.
    MatR de6(p.de6.data(), 6, 6, "de6");
    for (int32_t j = 1; j <= 6; ++j)
        for (int32_t i = 1; i <= 6; ++i) de6(i, j) = 0.0;
    for (int32_t i = 1; i <= 3; ++i)
        for (int32_t j = 1; j <= 3; ++j) de6(i, j) = i == j ? g + alam + g : alam;
    de6(4, 4) = g;
    de6(5, 5) = akg;
    de6(6, 6) = akg;

    // Scratch arrays of the shell block area.
    VecR hp = shblka.arr(1);     // plastic modulus (curve slope with the curve)
    VecR txytr = shblka.arr(2), txztr = shblka.arr(3), tyztr = shblka.arr(4);
    VecR yld = shblka.arr(5);    // yield stress at the start of the step
    VecR xixy = shblka.arr(6), xixz = shblka.arr(7), xiyz = shblka.arr(8);
    VecR ssh = shblka.arr(9);    // 3 (xixy^2 + xixz^2 + xiyz^2)
    VecR dl = shblka.arr(10), ratio = shblka.arr(11), rinv = shblka.arr(12);
    VecR sxtr = shblka.arr(13), sytr = shblka.arr(14), sztr = shblka.arr(15);
    VecR pm = shblka.arr(16), xix = shblka.arr(17), xiy = shblka.arr(18), xiz = shblka.arr(19);
    VecR q2 = shblka.arr(20), f = shblka.arr(21), vm = shblka.arr(22), q = shblka.arr(23);
    VecR sz0 = shblka.arr(24);   // elastic trial normal stress z (residual at the start)

    // 2. Shear trial values.
    for (int32_t s = first; s <= last; ++s) {
        hp(s) = hp0;
        txytr(s) = p.txy(s) + g * p.dgxy(s);
        txztr(s) = p.txz(s) + akg * p.dgxz(s);
        tyztr(s) = p.tyz(s) + akg * p.dgyz(s);
    }
    // 3. Elastic thickness strain.
    for (int32_t s = first; s <= last; ++s)
        p.dez(s) = (0.0 - 1.0 / (alam + g2)) * ((p.dex(s) + p.dey(s)) * alam + p.sz(s));
    // 4. Yield stress; 5. relative shear stresses.
    for (int32_t s = first; s <= last; ++s) {
        // Linear hardening: only the isotropic share beta of hp0 raises the yield stress; the
        // rest, 1 - beta, goes to the back stress in step 11.
        yld(s) = p.epbar(s) * (beta * hp0) + y0;
        xixy(s) = txytr(s) - p.axy(s);
        xixz(s) = txztr(s) - p.axz(s);
        xiyz(s) = tyztr(s) - p.ayz(s);
        ssh(s) = 3.0 * (xixy(s) * xixy(s) + xixz(s) * xixz(s) + xiyz(s) * xiyz(s));
    }
    // 6. Hardening curve: yield stress and slope; no kinematic share then.
    double akin = 1.0 - beta;
    // tblin4 reads a four-point curve, abscissae from rmatm(14) and values from rmatm(18), and
    // replaces both yield stress and slope; akin = 0 then freezes the back stress.
    if (rmatm(10) != 0.0) {
        for (int32_t s = first; s <= last; ++s) {
            double val = 0.0, slp = 0.0;
            tblin4(rmatm.from(14, 4), rmatm.from(18, 4), p.epbar(s), val, slp);
            yld(s) = val;
            hp(s) = slp;
        }
        akin = 0.0;
    }
    // Trial normal stresses and yield function at the thickness strain x of slot s.
    auto trial = [&](int32_t s, double x) {
        // vm is minus a third of the volumetric strain increment, so vm * (-3K) adds K times the
        // volumetric increment to each normal stress.
        vm(s) = (x + p.dex(s) + p.dey(s)) * third_m;
        const double dsm = vm(s) * bk3m;
        sxtr(s) = p.sx(s) + dsm + (p.dex(s) + vm(s)) * g2;
        sytr(s) = p.sy(s) + dsm + (p.dey(s) + vm(s)) * g2;
        sztr(s) = p.sz(s) + dsm + (x + vm(s)) * g2;
        pm(s) = (sxtr(s) + sytr(s) + sztr(s)) * third_m;
        xix(s) = (pm(s) + sxtr(s)) - p.ax(s);
        xiy(s) = (pm(s) + sytr(s)) - p.ay(s);
        // The back stress has no z term of its own; its trace is taken as zero, so az = -(ax + ay)
        // and subtracting it adds ax + ay.
        xiz(s) = pm(s) + sztr(s) + p.ax(s) + p.ay(s);
        // q2 is 1.5 times the deviator product with shear counted twice, so the yield test
        // compares squares and needs no square root.
        q2(s) = 1.5 * (xix(s) * xix(s) + xiy(s) * xiy(s) + xiz(s) * xiz(s)) + ssh(s);
        f(s) = q2(s) - yld(s) * yld(s);
    };
    // 7. Elastic trial state.
    double nyield = 0.0;
    for (int32_t s = first; s <= last; ++s) {
        dl(s) = 0.0;
        ratio(s) = 0.0;
        // Radial return denominator 1 / (H + 3G); dl = (q - yld) / (H + 3G).
        rinv(s) = 1.0 / (hp(s) + g3);
        trial(s, p.dez(s));
        // Kept as the residual at the elastic dez, the first point of the secant search.
        sz0(s) = sztr(s);
        p.yflag(s) = f(s) >= 0.0 ? 1.0 : 0.0;
        nyield += p.yflag(s);
    }
    // 8. Quick exit when no slot yields.
    if (std::lround(nyield) == 0) {
        for (int32_t s = first; s <= last; ++s) {
            p.sx(s) = sxtr(s);
            p.sy(s) = sytr(s);
            // The elastic dez of step 3 already makes the trial sz zero, so zero is stored
            // exactly.
            p.sz(s) = 0.0;
            p.txy(s) = txytr(s);
            p.txz(s) = txztr(s);
            p.tyz(s) = tyztr(s);
        }
    } else {
        // 9. Zero normal stress of the yielding slots: secant iteration on dez.
        for (int32_t s = first; s <= last; ++s) {
            if (p.yflag(s) == 0.0) continue;
            // eval re-tests yielding at every x; with flag 0, q gets +1 so ratio's divisor is
            // never zero while dl and ratio become zero.
            double flag = 1.0;
            auto eval = [&](double x) {
                trial(s, x);
                flag = f(s) >= 0.0 ? 1.0 : 0.0;
                q(s) = std::sqrt(q2(s)) + 1.0 - flag;
                dl(s) = (q(s) - yld(s)) * flag * rinv(s);
                ratio(s) = g3 * dl(s) / q(s);
                return sztr(s) - xiz(s) * ratio(s);
            };
            const double x0 = p.dez(s);
            // Second start: the incompressible guess dez = -(dex + dey). The residual is sz after
            // the return.
            p.dez(s) = -(p.dex(s) + p.dey(s));
            const layer::ZzSearch c{19, layer::zz_share * std::fabs(yld(s)), alam + g2, tiny20,
                                    tiny14};
            double glast = 0.0;
            const bool done = layer::secant_zz(x0, sz0(s), p.dez(s), c, false, eval, p.dez(s), glast);
            // A slot can end elastic if the converged dez brings it back inside the surface.
            p.yflag(s) = flag;
            if (!done) {
                // The warning goes to the screen and the output unit; the run goes on with the
                // last dez.
                write_fmt(screen_unit, "('zero normal stress not achieved in 20 iterations',e14.4)");
                write_fmt(runctl.lout, "('zero normal stress not achieved in 20 iterations',e14.4)");
            }
        }
        // 10. Fractions of the step beyond the yield surface (not in the force pass).
        if (iphase != 3) {
            for (int32_t s = first; s <= last; ++s) {
                if (p.yflag(s) == 0.0) continue;
                const double dx = sxtr(s) - p.sx(s), dy = sytr(s) - p.sy(s),
                             dz = sztr(s) - p.sz(s);
                const double dxy = txytr(s) - p.txy(s), dxz = txztr(s) - p.txz(s),
                             dyz = tyztr(s) - p.tyz(s);
                const double m = (dx + dy + dz) * third_m;
                const double ex = dx + m, ey = dy + m, ez = m + dz;
                const double y2 = yld(s) * yld(s);
                const double c = 1.5 / y2;
                const double aa = c * (2.0 * (dxy * dxy + dxz * dxz + dyz * dyz) + ex * ex +
                                       ey * ey + ez * ez);
                const double bb = c * (2.0 * (xixy(s) * dxy + xixz(s) * dxz + xiyz(s) * dyz) +
                                       xix(s) * ex + xiy(s) * ey + xiz(s) * ez);
                // Discriminant of the quadratic in the step share along the trial increment at
                // which the normalised yield function is zero; rfrac = min((bb - sqrt(dd)) / aa,
                // 1). When dd or aa fall below tiny20, t = -1 and the whole step counts as plastic
                // (rfrac = 1, efrac = 0).
                const double dd = bb * bb - (f(s) / y2) * aa;
                const double t = std::fmin(dd, aa) - tiny20 >= 0.0 ? (std::sqrt(dd) - bb) / aa
                                                                   : -1.0;
                p.rfrac(s) = std::fmin(-t, 1.0);
                p.efrac(s) = 1.0 - p.rfrac(s);
            }
        }
        // 11. Update: radial return of the relative stress, back stress, epbar.
        const double ck = akin / g3;
        for (int32_t s = first; s <= last; ++s) {
            p.sz(s) = 0.0;
            const double h = hp(s) * ck * ratio(s);
            p.sx(s) = sxtr(s) - ratio(s) * xix(s);
            p.sy(s) = sytr(s) - ratio(s) * xiy(s);
            p.txy(s) = txytr(s) - ratio(s) * xixy(s);
            p.txz(s) = txztr(s) - ratio(s) * xixz(s);
            p.tyz(s) = tyztr(s) - ratio(s) * xiyz(s);
            p.ax(s) += h * xix(s);
            p.ay(s) += h * xiy(s);
            p.axy(s) += h * xixy(s);
            p.axz(s) += h * xixz(s);
            p.ayz(s) += h * xiyz(s);
            p.epbar(s) += dl(s);
        }
    }
    // 12. Stress cut-off beyond the limit yield stress.
    if (rmatm(23) != 0.0)
        for (int32_t s = first; s <= last; ++s)
            if (yld(s) > rmatm(23)) {
                p.sx(s) = 0.0;
                p.sy(s) = 0.0;
                p.txy(s) = 0.0;
                p.txz(s) = 0.0;
                p.tyz(s) = 0.0;
            }
}

}  // namespace vyx
