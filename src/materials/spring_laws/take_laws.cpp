// take_laws.cpp: sprlaw, sprlaw_restartable, sprlaw_slope, bilhys, hysbig: the hysteresis
// laws of the take springs, and the states from which sprlaw may restart without history.
#include "materials/spring_laws/spring_laws.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/sprhis.hpp"
#include "io/record_io.hpp"

namespace vyx {

namespace {

constexpr double k2_ratio = 9.999999747378752e-06;   // second stiffness / k (single 1e-5)

// The take spring n must have its entry in sprhis; returns the 0-based entry.
int32_t sprhis_entry(int32_t n)
{
    if (n < 1 || n > sprhis_size)
        law_stop(" ** take spring " + std::to_string(n) + " outside the history record (1.." +
                 std::to_string(sprhis_size) + ") **");
    return n - 1;
}

// Console label of hysbig's negative-tangent line ("loop number= ", Shift-JIS).
constexpr const char* hysbig_label = "\x83\x8b\x81\x5b\x83\x76\x94\xd4\x8d\x86= ";

}  // namespace

void sprlaw(double fy, double dy, double /*r3*/, double /*r4*/, double alpha, double du,
            double& kt, double& u, double& f, int32_t& state, int32_t n)
{
    const int32_t h = sprhis_entry(n);   // sprhis entry n
    Sprhis& s = sprhis;
    const double k = fy / dy;
    const double k2 = k2_ratio * k;
    const double fyp = fy - k2 * dy;     // yield lines f = fyp + k2 u and f = k2 u - fyp
    const double un = u + du;
    const double linep = fyp + k2 * un;
    const double linen = k2 * un - fyp;

    // 1. Running extremes (seeded on the first call), then the peaks.
    if (state == 0) {
        s.hsumax[h] = std::max(u, -1e10);
        s.hsumin[h] = std::min(u, 1e10);
        s.hsfmax[h] = std::max(f, -1e10);
        s.hsfmin[h] = std::min(f, 1e10);
    } else {
        s.hsumax[h] = std::max(s.hsumax[h], u);
        s.hsumin[h] = std::min(s.hsumin[h], u);
        s.hsfmax[h] = std::max(s.hsfmax[h], f);
        s.hsfmin[h] = std::min(s.hsfmin[h], f);
    }
    const double umax = std::max(dy, s.hsumax[h]);
    const double umin = std::min(-dy, s.hsumin[h]);
    const double fmax = std::max(fy, s.hsfmax[h]);
    const double fmin = std::min(-fy, s.hsfmin[h]);

    // 2. Degraded unloading stiffness from each side (no excursion yet: k).
    const double kp = s.hsumax[h] != 0.0 ? k * std::pow(std::fabs(dy / s.hsumax[h]), alpha) : k;
    const double kn = s.hsumin[h] != 0.0 ? k * std::pow(std::fabs(dy / s.hsumin[h]), alpha) : k;

    // 3. Peak-oriented reloading from the zero-force point of an unloading line of slope ku.
    auto to_pos = [&](double ku) { return std::fabs(fmax) / std::fabs(umax - (u - f / ku)); };
    auto to_neg = [&](double ku) { return std::fabs(fmin) / std::fabs((u - f / ku) - umin); };
    // Land on a reloading line of slope sl from the zero-force point u0 of slope ku.
    auto reload = [&](int32_t st, double& slot, double ku, bool pos) {
        const double u0 = u - f / ku;
        slot = pos ? to_pos(ku) : to_neg(ku);
        state = st;
        f = (un - u0) * slot;
        kt = slot;
    };
    auto set = [&](int32_t st, double fn, double kn_) {
        state = st;
        f = fn;
        kt = kn_;
    };
    // Inner unloading from a reloading line towards the negative peak (states 4, 11).
    auto inner8 = [&](double kr, int32_t from, bool ge) {
        s.hsk8[h] = kn;
        s.hsk8r[h] = kr;
        s.hsr8[h] = from;
        s.hsf8[h] = f;
        s.hsu8[h] = u;
        const double ft = f + du * kn;
        if (ge ? ft >= 0.0 : ft > 0.0)
            reload(9, s.hsk9[h], kn, true);
        else
            set(8, ft, kn);
    };
    // Inner unloading from a reloading line towards the positive peak (states 7, 9).
    auto inner10 = [&](double kr, int32_t from) {
        s.hsk10[h] = kp;
        s.hsk10r[h] = kr;
        s.hsr10[h] = from;
        s.hsf10[h] = f;
        s.hsu10[h] = u;
        const double ft = f + du * kp;
        if (ft <= 0.0)
            reload(11, s.hsk11[h], kp, false);
        else
            set(10, ft, kp);
    };

    // 4. Transitions.
    double ft;
    switch (state) {
    case 2:
        if (du > 0.0) {
            set(2, f + du * k2, k2);
        } else {
            s.hsk3[h] = kp;
            ft = f + du * kp;
            if (ft > 0.0)
                set(3, ft, kp);
            else
                reload(4, s.hsk4[h], kp, false);
        }
        break;
    case 3:
        ft = f + du * s.hsk3[h];
        if (du < 0.0) {
            if (ft > 0.0)
                set(3, ft, s.hsk3[h]);
            else
                reload(4, s.hsk4[h], s.hsk3[h], false);
        } else if (linep < ft) {
            set(2, linep, k2);
        } else {
            set(3, ft, s.hsk3[h]);
        }
        break;
    case 4:
        if (du < 0.0) {
            ft = f + du * s.hsk4[h];
            if (linen <= ft)
                set(4, ft, s.hsk4[h]);
            else
                set(5, linen, k2);
        } else if (du > 0.0) {
            inner8(s.hsk4[h], 4, false);
        }
        break;
    case 5:
        if (du < 0.0) {
            set(5, f + du * k2, k2);
        } else {
            s.hsk6[h] = kn;
            ft = f + du * kn;
            if (ft < 0.0)
                set(6, ft, kn);
            else
                reload(7, s.hsk7[h], kn, true);
        }
        break;
    case 6:
        ft = f + du * s.hsk6[h];
        if (du < 0.0) {
            if (linen <= ft)
                set(6, ft, s.hsk6[h]);
            else
                set(5, linen, k2);
        } else if (du > 0.0) {
            if (ft < 0.0)
                set(6, ft, s.hsk6[h]);
            else
                reload(7, s.hsk7[h], s.hsk6[h], true);
        }
        break;
    case 7:
        if (du <= 0.0) {
            inner10(s.hsk7[h], 7);
        } else {
            ft = f + du * s.hsk7[h];
            if (ft <= linep)
                set(7, ft, s.hsk7[h]);
            else
                set(2, linep, k2);
        }
        break;
    case 8:
        ft = f + du * s.hsk8[h];
        if (du < 0.0) {
            const double back = (un - s.hsu8[h]) * s.hsk8r[h] + s.hsf8[h];
            if (back <= ft)
                set(8, ft, s.hsk8[h]);
            else
                set(s.hsr8[h], back, s.hsk8r[h]);
        } else if (du > 0.0) {
            if (ft >= 0.0)
                reload(9, s.hsk9[h], s.hsk8[h], true);
            else
                set(8, ft, s.hsk8[h]);
        }
        break;
    case 9:
        if (du > 0.0) {
            ft = f + du * s.hsk9[h];
            if (ft <= linep)
                set(9, ft, s.hsk9[h]);
            else
                set(2, linep, k2);
        } else if (du < 0.0) {
            inner10(s.hsk9[h], 9);
        }
        break;
    case 10:
        ft = f + du * s.hsk10[h];
        if (du < 0.0) {
            if (ft <= 0.0)
                reload(11, s.hsk11[h], s.hsk10[h], false);
            else
                set(10, ft, s.hsk10[h]);
        } else {
            const double back = (un - s.hsu10[h]) * s.hsk10r[h] + s.hsf10[h];
            if (back < ft)
                set(s.hsr10[h], back, s.hsk10r[h]);
            else
                set(10, ft, s.hsk10[h]);
        }
        break;
    case 11:
        if (du >= 0.0) {
            inner8(s.hsk11[h], 11, true);
        } else {
            ft = f + du * s.hsk11[h];
            if (linen <= ft)
                set(11, ft, s.hsk11[h]);
            else
                set(5, linen, k2);
        }
        break;
    default:
        // 0 (first call), 1 (elastic) and any other value: elastic or onto a yield line.
        if (std::fabs(un) <= dy)
            set(1, f + du * k, k);
        else if (un > dy)
            set(2, linep, k2);
        else
            set(5, linen, k2);
        break;
    }
    // The tangent is never negative.
    if (kt < 0.0) kt = k2;
    // 5. The entry of spring n is written in place; commit the displacement.
    u = un;
}

bool sprlaw_restartable(double fy, double dy, double u, double f, int32_t state)
{
    const double k = fy / dy;
    const double k2 = k2_ratio * k;
    const double fyp = fy - k2 * dy;
    switch (state) {
    case 3:
        // Above the positive yield line a step of zero leaves state 3 for the line with
        // the tangent k2, whatever the entry holds; on or below it the tangent is hsk3.
        return fyp + k2 * u < f;
    case 2:
    case 5:
    case 6:
        // A step of zero unloads with k |dy/M|^alpha, M the extreme before the yield line
        // was left, or keeps that slope (6): M is not in the point.
    case 4:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
        // Lines towards the peak of the other side, or back to an inner reversal point.
        return false;
    default:
        // 0, 1 and states outside 0..11: k or k2, from u alone.
        return true;
    }
}

double sprlaw_slope(int32_t state, int32_t n)
{
    const int32_t h = sprhis_entry(n);
    const Sprhis& s = sprhis;
    switch (state) {
    case 3: return s.hsk3[h];
    case 4: return s.hsk4[h];
    case 6: return s.hsk6[h];
    case 7: return s.hsk7[h];
    case 8: return s.hsk8[h];
    case 9: return s.hsk9[h];
    case 10: return s.hsk10[h];
    case 11: return s.hsk11[h];
    default: return 0.0;
    }
}

void bilhys(double fy, double dy, double /*r3*/, double /*r4*/, double /*r5*/, double du,
            double& kt, double& u, double& f, int32_t& state)
{
    const double k = fy / dy;
    const double k2 = k2_ratio * k;
    const double fyp = fy - k2 * dy;
    const double un = u + du;
    auto set = [&](int32_t st, double fn, double kn) {
        state = st;
        f = fn;
        kt = kn;
    };
    // Unloading branches 3 and 5: elastic, clamped to the yield line it reaches (the
    // positive one when loading, else the negative one).
    auto unloading = [&](int32_t st, bool loading) {
        const double fn = f + du * k;
        if (loading && fn > fyp + k2 * un)
            set(2, fyp + k2 * un, k2);
        else if (!loading && fn < k2 * un - fyp)
            set(4, k2 * un - fyp, k2);
        else
            set(st, fn, k);
    };
    switch (state) {
    case 0:
        // 1. First call.
        if (std::fabs(un) <= dy)
            set(1, f + du * k, k);
        else if (un > dy)
            set(2, fy + (un - dy) * k2, k2);
        else
            set(4, -fy + (un + dy) * k2, k2);
        break;
    case 2:
        // 3. Positive yield (on the line at the committed u), else as unloading.
        if (f >= k2 * u + fyp) {
            if (du >= 0.0)
                set(2, f + du * k2, k2);
            else
                set(3, f + du * k, k);
            break;
        }
        [[fallthrough]];
    case 3:
        // 4. Unloading from positive yield.
        unloading(3, du >= 0.0);
        break;
    case 4:
        // 5. Negative yield, else as unloading.
        if (f <= k2 * u - fyp) {
            if (du <= 0.0)
                set(4, f + du * k2, k2);
            else
                set(5, f + du * k, k);
            break;
        }
        [[fallthrough]];
    case 5:
        // 6. Unloading from negative yield.
        unloading(5, du > 0.0);
        break;
    default:
        // 2. Elastic (1) and any state outside 1..5.
        if (std::fabs(un) <= dy)
            set(1, f + du * k, k);
        else if (un > dy && du >= 0.0)
            set(2, fy + (un - dy) * k2, k2);
        else if (un < -dy && du <= 0.0)
            set(4, (dy + un) * k2 - fy, k2);
        else
            set(1, f + du * k, k);
        break;
    }
    u = un;
}

void hysbig(double fp1, double dp1, double fp2, double dp2, double fn1, double dn1,
            double fn2, double dn2, double /*r12*/, double /*r13*/, double /*r5*/,
            double /*r7*/, double du, double& kt, double& u, double& f, int32_t& state,
            int32_t n)
{
    const int32_t h = sprhis_entry(n);   // sprhis entry n
    Sprhis& s = sprhis;
    const double k0 = (fp1 - fn1) / (dp1 - dn1);   // line N1-P1
    const double kp = (fp2 - fp1) / (dp2 - dp1);   // line P1-P2
    const double km = (fn2 - fn1) / (dn2 - dn1);   // line N1-N2
    const double un = u + du;
    const double f0 = f;                           // force before the step

    // 1. First call: initial tangent, extremes seeded.
    if (state == 0) {
        kt = k0;
        s.hsumax[h] = -1e10;
        s.hsfmax[h] = -1e10;
        s.hsumin[h] = 1e10;
        s.hsfmin[h] = 1e10;
    }
    // 2.-5. Branch by the new displacement; exactly at N1 everything stays.
    if (dn1 < un && un <= dp1) {
        f = f + k0 * du;
        kt = k0;
        state = 1;
    } else if (un > dp1) {
        f = fp1 + kp * (un - dp1);
        kt = kp;
        state = 2;
    } else if (un < dn1) {
        f = fn1 + km * (un - dn1);
        kt = km;
        state = 4;
    }
    // 6. Displacement and the recorded extremes.
    u = un;
    s.hsumax[h] = std::max(s.hsumax[h], un);
    s.hsumin[h] = std::min(s.hsumin[h], un);
    s.hsfmax[h] = std::max(s.hsfmax[h], f0);
    s.hsfmin[h] = std::min(s.hsfmin[h], f0);
    // 7. A falling branch is reported on the screen; the run goes on.
    if (kt < 0.0) write_fmt(screen_unit, "(a,i4,tr5,a,e14.3)", hysbig_label, state, "k = ", kt);
}

}  // namespace vyx
