// concrete_tension.hpp: concrete_tension, the tension branch shared by the concrete
// laws umat02 / pstmat, mpow17 and umat3 (secant unloading below the tension envelope,
// cracking and linear softening of the envelope with the crack strain).
#pragma once

#include <cstdint>

#include "materials/uniaxial/uniaxial.hpp"

namespace vyx {

// Which law runs the branch: the guards of the secant differ.
enum class ConcreteKind : int32_t {
    trilinear,   // codes 0, 2, 9: secant E when et <= 1e-12
    power,       // codes 1, 7: envelope 0 and secant rmat(1) when et <= 0
    okamura,     // code 3: no guard, a crack-free point cracks at once
    okamura_parabola   // tcon1, the older code-3 law: as okamura, the envelope softening
                       // along ft ((et1 - et) / (et1 - et0))^2 instead of the straight line
};

// concrete_tension: one step of a point that is in tension (psig > 0) or takes a
// tensile elastic increment (ec*deps > 0).
//   kind     in   the law (guards of the secant)
//   e1       in   rmat(1), the secant of a crack-free point for the power law
//   ec       in   modulus of elastic increments (passing into compression)
//   ft       in   tension strength; et0, et1 the cracking and vanishing strains
//   carries  in   false: no tension is carried (ft, envelope and secant 0)
//   sig, chis, cstat  out  stress, history words 1 (copied) and 2 (crack strain), state
//   phis, psig, deps  in   committed history, committed stress, strain increment
void concrete_tension(ConcreteKind kind, double e1, double ec, double ft, double et0,
                      double et1, bool carries, double& sig, VecR chis, int32_t& cstat,
                      VecRc phis, double psig, double deps);

}  // namespace vyx
