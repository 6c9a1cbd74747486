// section_extras.hpp: operations on the cells of one section property that a run does not use.
//   section_extras.cpp  fiber_lumped_mass, deck_net_area, list_last_cells
// Conventions of the section set-up: the cells of a section property, 6 reals each
// (y, z, area, wy, wz, wn), start at the property's first cell; part k (k = 1..nb blocks,
// then nb+1..nb+nd decks) owns the isec(1,k) x isec(2,k) cells after its offset isec(3,k);
// its material index is isec(4,k) mod 1,000,000.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// fiber_lumped_mass: lumped end masses of a fiber element.
//   em     out  2: the mass of end 1 and of end 2, each
//               0.5 x len x (sum over the cells of the parts whose material has E > 0 of
//               area x specific gravity) / div.
//   cel    in   6 x ncell: the property's cells.
//   isec   in   4 x (nb + nd): the property's part records (material indices).
//   nb, nd in   block and deck counts.
//   rmat   in   nmatw x nmtab material records (word 1 E, word 3 specific gravity).
//   len    in   element length.       div  in  divisor (the gravity acceleration).
// A part whose material index is outside 1..nmtab (a deck with material 0) adds nothing;
// div = 0 gives zero masses.
void fiber_lumped_mass(VecR em, MatR cel, MatI isec, int32_t nb, int32_t nd, MatR rmat,
                       double len, double div);

// deck_net_area: for every deck point, the nearest block cell by squared distance (the
// first minimum, searched from 1e60) is found and the point's area becomes its own area
// minus that cell's area. Without block cells the deck points keep their areas.
//   cel  in/out  6 x ncell cells.  isec  in  4 x (nb + nd) parts.  nb, nd  in  counts.
void deck_net_area(MatR cel, MatI isec, int32_t nb, int32_t nd);

// list_last_cells: debug listing of the last cell number of each block on the listing:
// " last cell no. of link ", then " iblock=" with nb, then "('last cell >>',10i5)" with
// isec(3,k) + isec(1,k) x isec(2,k) for k = 1..nb, then " mxlink=" with the largest of them
// (0 for nb = 0, when the cell line is left out).
void list_last_cells(MatI isec, int32_t nb);

}  // namespace vyx
