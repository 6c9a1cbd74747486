// stinit.hpp: stinit: starting values of the element state tables of wkpar2 for a run
// that does not start from a check-point file.
#pragma once

#include <cstdint>

#include "common/commons.hpp"
#include "driver/partitions.hpp"

namespace vyx {

// stinit: clear the cell, truss, spring, gap, beam and shell histories and set the
// starting values that depend on the material or the geometry.
//   t    in  table starts (wkpar1 and wkpar2): cls4, cls3a, cls3b, iclst, trs3a, trs3b,
//            itrst, trs12, nss1, nss2, nss3, nss5, insst, gapsv, igapsv, rodst, elf12,
//            qbf18, ndv2, shhis1..3 (written); ielpr, ielnd, ipr, rpr, mtype, rmat, isec,
//            xyz (read).
//   mc   in  model counts (numnp, numel, numqb, numels, nipmx, nipw, nrpw, nptab, nmatw,
//            nmtab, numsec).
//   numcel, numns, numgap, numrod, numtrs  in  counts of the renumbering step.
// Fiber cells (type 0, running number = cell offset) get cls4 = (w1, w2, w3, 0) by the
// type of their part's material: -1..3, 7, 9: (0, rmat 8, 0); 5, 6, 10: (rmat 10,
// rmat 11, -rmat 11); 30: (rmat 10, rmat 12, 0); 31: (0, rmat 8, 0); others 0. A gap gets
// igapsv = 1 and gapsv = the distance of its nodes. nss1, insst word 3 and ndv2 are
// cleared as well, so that no scratch of the section step reaches the spring routines.
// Hysteretic supports (types 30 to 32) take their starting coefficients from hsupco.
void stinit(const Tables& t, const Modcnt& mc, int32_t numcel, int32_t numns, int32_t numgap,
            int32_t numrod, int32_t numtrs);

}  // namespace vyx
