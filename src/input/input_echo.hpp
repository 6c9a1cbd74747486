// Input echo: the model as read, listed with external ids after internal numbering.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"
#include "common/commons.hpp"
#include "tables/tables.hpp"

namespace vyx {

// echoin: list the title, line, 3-node and shell elements, nodes (input order), supports,
// materials, property blocks (sections, scalar springs and dampers, nonlinear springs,
// gaps, elastic beams, trusses), MPCs, node equalisations, rigid links and shell
// properties on the listing (runctl.lout). Every node, element, property and material
// reference is an internal index by now and is written as its external id.
//   a, ia  in  the work areas; t  in  the table starts of wkpar1 (and newnod).
// Counts come from modcnt and runctl. Writes only.
void echoin(VecR a, VecI ia, const Tables& t);

// prcmas: list the concentrated masses (node id, direction code, weight) when there are
// any, then the modal-analysis heading, the analysis-kind line and nroot / kanal.
//   kanal         in  analysis kind of the eige card.
//   ralpha, rbeta in  Rayleigh constants of the damp card (not printed).
void prcmas(VecR a, VecI ia, const Tables& t, int32_t kanal, double ralpha, double rbeta);

}  // namespace vyx
