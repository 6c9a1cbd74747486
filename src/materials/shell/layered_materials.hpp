// layered_materials.hpp: layer-point material laws of the layered four-node shell.
//
// Per-slot storage of the shell block: a Slot16 holds one real per slot (1..16) of a block
// of up to 16 shells; a SlotSet<N> holds N such arrays (one per component). A per-slot
// matrix of n reals lies slot after slot: slot s owns words (s - 1) n + 1 .. s n.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

inline constexpr int32_t nslot16 = 16;   // slots of a shell block
using Slot16 = Fixed1<double, nslot16>;
template <int32_t N>
using SlotSet = Fixed1<Slot16, N>;

// shelst: linear elastic layer point (material code -1). For every slot first..last writes
// the 3-D isotropic tangent into dmat (transverse shears reduced by Kappa) and adds the
// elastic increment of the step to the layer-frame stress, with the through-thickness
// strain increment chosen so that the through-thickness stress of the point vanishes.
//   cmat   in      material record: word 1 = E, word 2 = G (never a Poisson's ratio here)
//   rprop  in      real property record: word 1 = Kappa (positive)
//   dmat   out     36 reals per slot, 6 x 6 column by column, order 11,22,33,12,23,13
//   st     out     copy of the updated stress, components 1..6
//   sig    in/out  point stress in the layer frame, updated in place
//   deps   in/out  strain increment: 1, 2, 4, 5, 6 in (engineering shears); 3 out
// Scratch: m and p of each slot in two work arrays of its own (nothing kept).
// Nothing is written when last < first.
void shelst(VecR cmat, VecR rprop, int32_t first, int32_t last, double* dmat,
            SlotSet<6>& st, SlotSet<6>& sig, SlotSet<6>& deps);

}  // namespace vyx
