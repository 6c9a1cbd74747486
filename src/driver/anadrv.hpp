// anadrv.hpp: anadrv: the analysis driver, from the renumbered and checked model to the
// modal results and the result file.
#pragma once

#include <cstdint>
#include <string>

#include "driver/partitions.hpp"

namespace vyx {

// Values of the run driver that the analysis needs besides the tables.
struct AnaInput {
    int32_t nwktl = 0;    // in: reserved terms of stf; out: true terms of the layout
    int32_t nwm = 0;      // in: reserved terms of smass (21 numnp); out: true terms
    int32_t numcel = 0, numns = 0, numgap = 0, numrod = 0, numtrs = 0, nrlink = 0;
    int32_t mxcels = 0;   // cells of all sections
    int32_t kanal = 0;    // analysis kind ("eige" field 2)
    double gacc = 9.8;    // gravity acceleration
    int32_t initfl = 0;   // 1: start from the check-point file finit
    std::string finit;    // init file name (40 characters)
    double ralpha = 0.0;  // Rayleigh constants of the "damp" card: the damping phase's
    double rbeta = 0.0;   //   mass- and stiffness-proportional coefficients
    std::string fdeck;    // plain deck name (128 characters); result file = trimmed + ".md"
};

// anadrv: element states, equation numbers and skyline layout, wkpar3 and its storage
// check, mass, stiffness, eigen solution (stiffness kept meanwhile in "for50"), error norms
// and Sturm check, participation factors, damping and modal damping, total mass and the
// result file.
//   t     in/out  table starts of wkpar1 and wkpar2 (in); the wkpar3 starts (out). When
//                 the true nwktl or nwm exceeds its reservation, stf keeps its start and
//                 smass and wkpar3 are laid out again behind the true sizes.
//   in    in/out  see AnaInput (nwktl and nwm replaced by the true counts).
//   ierr  out     0; the I/O status of a failed open of the init file; -2 an init file of
//                 another structure (rdckpt) or with words the run cannot start from
//                 (check_stored_states); the number of 3-node elements without
//                 directive vectors (dirvec); -5 from a fiber beam or the status of a
//                 3-node element whose matrix cannot be formed (the stiffness or damping
//                 phase); -1 short wkpar3 (or rdckpt's scratch); 3001, 3002, 3003 or a
//                 zero-pivot equation from the eigen solution; the number of shells
//                 without corner normals (shnorm) or with a non-finite element matrix
//                 (stifsh, dampsh), each named in the listing; 3004 when a term of K, M
//                 or C after assembly, an eigenvalue, an error norm, a participation
//                 factor or a modal damping is not a finite number (the message names it).
// Counts from modcnt, nroot, lout and idebug from runctl, the "sets" flags from titcom.
// After a failure no result file is written and "for50" does not remain.
// With an init file (initfl = 1) the element states, the line-element axes, the directive
// vectors and the nodal vectors come from the check-point file (rdckpt) instead of stinit,
// setcos and dirvec.
void anadrv(Tables& t, AnaInput& in, int32_t& ierr);

}  // namespace vyx
