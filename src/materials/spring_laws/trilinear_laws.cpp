// trilinear_laws.cpp: sprhys_rule, hyst3_rule: the event-splitting hysteresis rules of the
// member-end spring ("oons") and of the trilinear slip spring ("dans").
#include "materials/spring_laws/spring_laws.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vyx {

namespace {

// Events one call may cross. A skeleton the cards accept needs at most five; the cap only
// ends a call on data that would otherwise cycle between two branches.
constexpr int32_t max_events = 16;

// Split of the increment u at the level phi, when a force update df (from f to fp = f + df)
// passes it: the part beyond is u (fp - phi)/df, the fraction kept within 0..1, and xe moves
// to the displacement of the event (callers that know it from the skeleton set it after).
// df = 0 means the force stood at the level from the start: the whole increment lies
// beyond it.
void split(double& u, double& xe, double fp, double phi, double df)
{
    const double rest = df != 0.0 ? u * std::clamp((fp - phi) / df, 0.0, 1.0) : u;
    xe = xe + (u - rest);
    u = rest;
}

double sign_of(double v) { return v >= 0.0 ? 1.0 : -1.0; }

// The first branch of slope k1 from (xe, fc) over the increment u: past a break point +-F1
// the increment is split there, (xe, fc) := (+-d1, +-F1) and the result is true (the rest
// of u goes on the next branch); otherwise fc := the force at the end and false.
bool first_branch_step(double k1, double f1, double d1, double& u, double& xe, double& fc)
{
    const double df = k1 * u, fp = fc + df;
    if (fp >= f1 || fp <= -f1) {
        const double sg = fp >= f1 ? 1.0 : -1.0;
        split(u, xe, fp, sg * f1, df);
        fc = sg * f1;
        xe = sg * d1;
        return true;
    }
    fc = fp;
    return false;
}

}  // namespace

int32_t sprhys_rule(VecR r, double d, int32_t s, double& x, double& f, double& b, double& c)
{
    const double d1 = r(1), f1 = r(2), d2 = r(3), f2 = r(4), d3 = r(5), f3 = r(6);
    const double k1 = f1 / d1;                 // slopes of the three skeleton branches
    const double k2 = (f2 - f1) / (d2 - d1);
    const double k3 = (f3 - f2) / (d3 - d2);
    double u = d;       // increment not yet consumed
    double xe = x;      // displacement where u starts
    double fc = f;      // force
    int32_t res = 0;    // state of the call
    enum class Step { first, second, third, reversal, unloading, done };
    Step step;
    switch (s) {
    case 0: step = Step::first; break;
    case 1: step = Step::second; break;
    case 2: step = Step::third; break;
    case 3: step = Step::unloading; break;
    default: step = Step::done; break;
    }
    // The unloading line through (b, c) and the origin reaches zero force: the rest of the
    // increment starts the first branch at the origin. b = 0 (a vertical line) drops the
    // force at once, the limit of the slope c/b.
    auto to_origin = [&](double fp, double df) {
        if (b != 0.0) split(u, xe, fp, 0.0, df);
        xe = 0.0;
        fc = 0.0;
        step = Step::first;
    };
    for (int32_t ev = 0; step != Step::done && ev < max_events; ++ev) {
        switch (step) {
        case Step::first: {
            // E: first branch; a break point +-F1 continues on the second branch.
            if (first_branch_step(k1, f1, d1, u, xe, fc)) {
                step = Step::second;
            } else {
                res = 0;
                step = Step::done;
            }
            break;
        }
        case Step::second: {
            // S: second branch; past +-F2 the rest goes on the third branch.
            if (fc * u < 0.0) {
                step = Step::reversal;
                break;
            }
            const double df = k2 * u, fp = fc + df;
            if (std::fabs(fp) <= f2) {
                fc = fp;
                res = 1;
            } else {
                const double sg = sign_of(fp), side = sign_of(xe);
                split(u, xe, fp, sg * f2, df);
                fc = sg * f2 + k3 * u;
                xe = side * d2;
                res = 2;
            }
            step = Step::done;
            break;
        }
        case Step::third:
            // s = 2: on along the third branch, or a reversal.
            if (fc * u >= 0.0) {
                fc = fc + k3 * u;
                res = 2;
                step = Step::done;
            } else {
                step = Step::reversal;
            }
            break;
        case Step::reversal: {
            // R: new reversal point; unloading line towards the origin.
            b = xe;
            c = fc;
            const double df = b != 0.0 ? (c / b) * u : 0.0, fp = fc + df;
            if (b != 0.0 && fp * c > 0.0) {
                fc = fp;
                res = 3;
                step = Step::done;
            } else {
                to_origin(fp, df);
            }
            break;
        }
        case Step::unloading: {
            // U: on the unloading line; to the origin, along it, or past (b, c).
            const double df = b != 0.0 ? (c / b) * u : 0.0, fp = fc + df;
            if (b == 0.0 || fp * c <= 0.0) {
                to_origin(fp, df);
            } else if (std::fabs(fp) <= std::fabs(c)) {
                fc = fp;
                res = 3;
                step = Step::done;
            } else {
                split(u, xe, fp, c, df);
                xe = b;
                fc = c;
                step = std::fabs(c) <= f2 ? Step::second : Step::third;
            }
            break;
        }
        case Step::done:
            break;
        }
    }
    x = xe + u;
    f = fc;
    return res;
}

int32_t hyst3_rule(VecR r, double d, int32_t s, int32_t& dir, double& x, double& f)
{
    const double d1 = r(1), f1 = r(2), d2 = r(3), f2 = r(4), k3 = r(5), fs = r(6);
    const double k1 = f1 / d1;
    const double k2 = (f2 - f1) / (d2 - d1);
    // Displacement where the k2 line through (d2, F2) reaches -Fs; a flat second branch
    // never reaches it (the limit of k2 -> 0).
    const double xs = k2 != 0.0 ? d2 - (fs + f2) / k2 : -std::numeric_limits<double>::max();
    double u = d, xe = x, fc = f;
    int32_t res = 0;
    enum class Step { first, virgin, third, post, slip, band, done };
    Step step;
    if (dir == 0 && s == 0)
        step = Step::first;
    else if (dir == 0 && s == 1)
        step = Step::virgin;
    else if (s == 2)
        step = Step::third;
    else if (s == 1)
        step = Step::post;
    else if (s == 3)
        step = Step::slip;
    else if (s == 4)
        step = Step::band;
    else
        step = Step::done;
    // The first branch: +-F1 splits there and continues on the second branch (then).
    auto first_branch = [&](Step then) {
        if (first_branch_step(k1, f1, d1, u, xe, fc)) {
            step = then;
        } else {
            res = 0;
            step = Step::done;
        }
    };
    for (int32_t ev = 0; step != Step::done && ev < max_events; ++ev) {
        switch (step) {
        case Step::first:
            first_branch(Step::virgin);
            break;
        case Step::virgin: {
            // V: second branch of the untouched skeleton, retraced on unloading.
            const double sg = sign_of(fc);
            const double df = k2 * u, fp = fc + df;
            if (sg * fp >= f2) {
                split(u, xe, fp, sg * f2, df);
                fc = sg * f2;
                xe = sg * d2;
                dir = static_cast<int32_t>(sg);
                step = Step::third;
            } else if (sg * fp >= f1) {
                fc = fp;
                res = 1;
                step = Step::done;
            } else {
                split(u, xe, fp, sg * f1, df);
                fc = sg * f1;
                xe = sg * d1;
                first_branch(Step::virgin);
            }
            break;
        }
        case Step::third: {
            // T: third branch; unloading falls back onto the k2 line or the slip force.
            fc = fc + k3 * u;
            res = 2;
            if (u * fc < 0.0) {
                const double sg = sign_of(xe);
                const double xn = xe + u, xi = sg * xn;
                if (xi >= d2) {
                    res = 2;
                } else if (xi <= xs) {
                    fc = -sg * fs;
                    res = 3;
                } else {
                    fc = sg * f2 + k2 * (xn - sg * d2);
                    res = 1;
                }
            }
            step = Step::done;
            break;
        }
        case Step::post: {
            // P: k2 slope after the third branch was reached.
            fc = fc + k2 * u;
            const double xn = xe + u, xi = dir * xn;
            if (xi >= d2) {
                fc = dir * f2 + k3 * (xn - dir * d2);
                res = 2;
            } else if (xi <= xs) {
                fc = -dir * fs;
                res = 3;
            } else {
                res = 1;
            }
            step = Step::done;
            break;
        }
        case Step::band: {
            // Q: inside the slip band on slope k2; reaching +-Fs starts slipping.
            const double df = k2 * u, fp = fc + df;
            if (std::fabs(fp) < fs) {
                fc = fp;
                res = 4;
                step = Step::done;
            } else {
                const double phi = fp >= 0.0 ? fs : -fs;
                split(u, xe, fp, phi, df);
                fc = phi;
                step = Step::slip;
            }
            break;
        }
        case Step::slip: {
            // G: slipping at +-Fs; a reversal goes back into the band.
            res = 3;
            if (u * fc >= 0.0) {
                step = Step::done;
                break;
            }
            const double df = k2 * u, fp = fc + df;
            if (std::fabs(fp) < fs) {
                fc = fp;
                res = 4;
                step = Step::done;
            } else {
                const double phi = fp >= 0.0 ? fs : -fs;
                split(u, xe, fp, phi, df);
                fc = phi;
            }
            break;
        }
        case Step::done:
            break;
        }
    }
    x = xe + u;
    f = fc;
    return res;
}

}  // namespace vyx
