// partial_loads_listing.hpp: prpld: sorted listing of the partial element loads (not
// called by the run).
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// prpld: sort the partial element loads by element and list them.
//   ipld  in/out  2 integers per load: 1 element id, 2 direction code.
//   rpld  in/out  4 reals per load: a, b (start and end of the loaded length), pa, pb
//                 (the load at a and at b).
//   npld  in      number of loads; 0 lists the heading alone.
// The loads are sorted in place by element id, by selection of the smallest: for
// position i = 1 .. npld - 1 the first load with the smallest id among i .. npld is
// exchanged with load i (both records). The listing (runctl.lout) gets the heading
// "(/,'   pload(lsetsrt)  ',/,/,tr6,' element',tr6,'direction ',tr10,'a          b  ',
// '     pa       pb')" and one row "(i5,tr1,i5,tr5,i5,tr10,4(1p,d11.4))" per load: its
// position, element, direction, a, b, pa, pb.
void prpld(VecI ipld, VecR rpld, int32_t npld);

}  // namespace vyx
