// chkmod.hpp: chkmod, the model checks after the internal numbering.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// chkmod: report supported rigid-link slaves, zero orientation vectors, elements without
// length, element axes parallel to the orientation vector and equalisation masters that
// are equalisation slaves, and take springs whose running number (their sprhis entry) is
// above sprhis_size. Every fault is written to the listing and counted.
//   ielpr   in   property index per element: line elements, then 3-node elements
//               (spans ielpr and iqbpr, 2 (numel + numqb) words at least)
//   ielnd, iqbnd, coor, vvec, ipr  in  internal node numbers, coordinates, properties
//   idel    in   external ids of the line elements, then of the 3-node elements
//   idnp, idpr  in  external node and property ids
//   indeq, ispc, mstnod  in  constraint records (internal nodes), slave table
//   ierr    out  the number of faults (0: the model passed)
void chkmod(VecI ielpr, VecI ielnd, VecI iqbnd, VecR coor, VecR vvec, VecI ipr, VecI idel,
            VecI idnp, VecI idpr, VecI indeq, VecI ispc, VecI mstnod, int32_t numnp,
            int32_t numel, int32_t numqb, int32_t nptab, int32_t nipw, int32_t numndeq,
            int32_t numspc, int32_t& ierr);

}  // namespace vyx
