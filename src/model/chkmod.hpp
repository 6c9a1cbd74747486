// chkmod.hpp: chkmod, the model checks after the internal numbering; count_line_types and
// chk_range_slaves (chkmod.cpp).
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// chkmod: report supported rigid-link slaves, zero orientation vectors, 3-node elements
// whose property is not a section (type 0), line elements on a shell property (types 20
// and 21; their axis is not checked), elements without length, members whose length or
// orientation vector overflows (too large to square, or not a number), element axes parallel
// to the orientation vector and equalisation masters that are equalisation slaves, and take
// springs whose running number (their sprhis entry) is above sprhis_size. Every fault is
// written to the listing and counted.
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

// count_line_types: number of line elements of each property type in a 21-word table.
//   ntyp   out  21 words, cleared first: word 1 type 99, 2 type 0, 3 type 10, 4 type 11,
//               words 9 to 19 the types 1, 2, 6, 3, 4, 5, 7, 8, 30, 31, 32 in this order;
//               words 5 to 8, 20, 21 stay 0 and other types are not counted.
//   ielpr  in   2 x numel: word 1 the property index.
//   ipr    in   nipw x nptab: word 5 the property type.
void count_line_types(VecI ntyp, MatI ielpr, MatI ipr, int32_t numel);

// chk_range_slaves: report the rigid-link slaves in a range of a node list.
//   nodes  in   node list (internal node numbers).
//   ncnt   in   2 x nent: for entry k the range holds the ncnt(2,k) nodes after the first
//               ncnt(1,k) entries of the list, nodes(ncnt(1,k) + 1 .. ncnt(1,k) + ncnt(2,k)).
//   k      in   the entry.
//   mstnod in   per internal node: > 0 the master node of a rigid-link slave.
//   idnp   in   external node ids.
//   nerr   in/out  raised by one per report.
// Each node n of the range with mstnod(n) > 0 is written to the listing with
// "('** error *You must not constrain Slave node(',i8,')',/,' You should support Master
// node(',i8,')')" and the external ids of n and mstnod(n). Range words outside the list
// and nodes outside 1..numnp (the size of mstnod) are passed over.
void chk_range_slaves(VecI nodes, MatI ncnt, int32_t k, VecI mstnod, VecI idnp, int32_t& nerr);

}  // namespace vyx
