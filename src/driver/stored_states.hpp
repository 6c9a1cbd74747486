// stored_states.hpp: check_stored_states: the words of a check-point file that the modal
// run reads, checked after the file was read and before any matrix is formed.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"
#include "common/commons.hpp"
#include "driver/anadrv.hpp"
#include "driver/partitions.hpp"

namespace vyx {

// check_stored_states: the words read from a check-point file that the mass, stiffness,
// damping and mode-expansion steps read (per element type in stored_states.cpp), element
// by element: reals not finite, states the element's law never writes, axes and corner
// normals of length up to 1e-8 (axisbm's bound) or giving a line element no frame, shell
// thicknesses not above 0; then the take springs of curve kind 2 whose tangent needs the
// history the file does not hold (sprlaw_restartable). Words the run does not read are
// not looked at.
//   t      in   table starts of wkpar1 and wkpar2; numnp words of ia from t.i2: scratch.
//   mc     in   model counts.     in  in  group counts, kanal, ralpha, the file name finit.
//   ngp    in   11: points of the through-thickness rules (gausin).
//   lout   in   listing unit.
//   ierr   out  0; -2 when an element, a node or a take spring was named; -1 when the
//               scratch does not fit into ia (storage-check block).
// Listing and screen: for each element (node) the first word that fails, e.g.
// " ** check point element=         6 word insst(1,4)=         99: not a state of its law
// (0 to 11)", then " ** run stopped: check point file <name> holds words the run cannot
// start from **"; for the take springs " ** take spring element= .. stored in state ..: its
// history is not in the check-point file" and " ** run stopped: the tangent of these
// springs needs the history they had **".
void check_stored_states(const Tables& t, const Modcnt& mc, const AnaInput& in, VecI ngp,
                         int32_t lout, int32_t& ierr);

}  // namespace vyx
