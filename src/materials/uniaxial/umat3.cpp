// umat3.cpp: umat3, tan03, tcon1: concrete of code 3 (exponential envelope with a damage factor
// on the unloading modulus) and its tangent.
#include <cmath>

#include "materials/uniaxial/concrete_tension.hpp"
#include "materials/uniaxial/uniaxial.hpp"

namespace vyx {

namespace {

// Damage factor K(x) of the normalised compressive strain x.
double damage(double x) { return std::exp(-0.73 * x * (1.0 - std::exp(-1.25 * x))); }

// One step of the code-3 law: e0, fc, a, b of the envelope; the tension branch of kind with the
// strength ft and the secant e1.
void okamura_step(ConcreteKind kind, double e1, double ft, double et0, double et1, double e0, double fc,
                  double a, double b, double& sig, VecR chis, int32_t& cstat, VecRc phis, double deps,
                  double psig)
{
    const double ezero = a * fc / e0;   // initial modulus E0
    const double xc = phis(1);          // largest compressive strain on the envelope
    const double x = xc / e0;
    const double k = damage(x);
    const double dk = ezero * k * deps;   // elastic increment on the damaged modulus

    if (!(psig <= 0.0 && dk <= 0.0)) {
        concrete_tension(kind, e1, ezero * k, ft, et0, et1, et1 > 0.0, sig, chis, cstat, phis, psig, deps);
        return;
    }

    // Envelope sc(x) = K(x) a fc b (1 - exp(-0.35 x)).
    auto envelope = [&](double xx) { return damage(xx) * a * fc * b * (1.0 - std::exp(-0.35 * xx)); };
    const double sc = envelope(x);
    const double trial = psig + dk;
    chis(2) = phis(2);
    if (std::fabs(trial) > sc) {
        const double r = (dk == 0.0) ? 1.0 : (std::fabs(trial) - sc) / std::fabs(dk);
        const double xn = x - (deps / e0) * r;
        cstat = 1;
        sig = -envelope(xn);
        chis(1) = xc + r * std::fabs(deps);
    } else {
        cstat = 0;
        sig = trial;
        chis(1) = xc;
    }
}

}  // namespace

void umat3(double& sig, VecR chis, int32_t& cstat, VecRc phis, double deps, int32_t /*nmatw*/,
           double psig, VecRc rmat)
{
    const double e = rmat(1);
    okamura_step(ConcreteKind::okamura, e, e * rmat(8), rmat(8), rmat(9), rmat(10), rmat(11), rmat(12),
                 rmat(13), sig, chis, cstat, phis, deps, psig);
}

void tcon1(double& sig, VecR tau, int32_t& cstat, double& dec, double& det, double ec, double et,
           double psig, VecRc ptau, double deps, VecRc dgam, VecRc rmat)
{
    const double fc = rmat(1), e0 = rmat(2), et0 = rmat(8);
    double ph[2] = {ec, et}, ch[2] = {0.0, 0.0};
    const VecRc phis(ph, 2, "phis");
    const VecR chis(ch, 2, "chis");
    okamura_step(ConcreteKind::okamura_parabola, 0.0, et0 * fc / e0, et0, rmat(9), e0, fc, rmat(5),
                 rmat(6), sig, chis, cstat, phis, deps, psig);
    dec = chis(1) - ec;
    det = chis(2) - et;
    for (int32_t i = 1; i <= 2; ++i) tau(i) = rmat(11) * dgam(i) + ptau(i);
}

void tan03(double& et, VecRc rmat, VecRc chis, int32_t cstat, VecRc phis, int32_t /*nmatw*/)
{
    const double et0 = rmat(8), et1 = rmat(9);
    const double e0 = rmat(10), fc = rmat(11), a = rmat(12), b = rmat(13);
    const double ezero = a * fc / e0;
    if (cstat == -2) {
        et = 0.0;
    } else if (cstat == -1) {
        const double ecr = phis(2);   // the committed crack strain
        if (ecr > 0.0)
            et = (fc / e0) * et0 * (et1 - ecr) * (et1 - ecr) / ((et1 - et0) * (et1 - et0) * ecr);
        else
            et = 0.0;
    } else if (cstat == 1 && std::fabs(chis(1) - phis(1)) > 1e-12) {
        // The step advanced along the envelope.
        const double x = chis(1) / e0;
        const double ex1 = std::exp(-1.25 * x);
        const double ex2 = std::exp(-0.35 * x);
        et = ezero * b * damage(x) *
             (0.35 * ex2 - 0.73 * (1.0 + (1.25 * x * x - 1.0) * ex1) * (1.0 - ex2));
        if (et <= 0.0) et = 0.001 * fc / e0;
    } else {
        et = ezero * damage(phis(1) / e0);
    }
}

}  // namespace vyx
