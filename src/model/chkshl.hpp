// chkshl.hpp: chkshl, the model checks of the shells.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// chkshl: report every shell that no shell routine can form a matrix of, and every block
// shell property whose material the block formulation does not support. Each fault is
// written to the listing and counted:
//   - a zero edge (length 0 or below 1e-8 of the longest edge of the element);
//   - parallel edges at a corner (coincident or collinear corners; the cross product of
//     the unit edges at or below 1e-8), the corners and edges of the corner normals;
//   - a quadrilateral with a reflex corner, concave or crossed (bow-tie): a corner whose
//     normal (arriving edge x leaving edge) does not point to the side of the diagonals'
//     cross product (x3 - x1) x (x4 - x2), by more than 1e-8 of the product of their
//     lengths; such a corner turns its director against the others;
//   - a corner thickness not above 0 (words 9 to 12 of the real property record: the
//     corner thicknesses of the mass of every shell; the block shell's stiffness takes
//     word 9 alone, so a type-21 "pshe" entry that gives t1 only is caught here);
//   - a property of type 21 used by a shell whose material code is not -1 or 11;
//   - a property of type 20 used by a shell whose material, or the material of a point of
//     its user layer table, has a code other than -1, 11, 12 and 13 (the layered shell's
//     elastic and plastic layers).
//   ishpr  in  2 x numels (word 1 the property index);  ishnd  in  4 x numels corners.
//   coor   in  3 x numnp;  ipr, rpr  in  property records;  mtype  in  material codes.
//   idsh, idpr  in  external shell and property ids.
//   nerr   out the number of faults.
//   ipt    in  user layer tables, nlay1 x 3 per set (none: an empty view).
void chkshl(MatI ishpr, MatI ishnd, MatR coor, MatI ipr, MatR rpr, VecI mtype, VecI idsh,
            VecI idpr, int32_t numels, int32_t nptab, int32_t& nerr, VecR ipt = VecR(),
            int32_t nlay1 = 0);

}  // namespace vyx
