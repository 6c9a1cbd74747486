// secdat.hpp: section set-up and cell generation.
//
//   secdat  for every section property (type 0): storage check of the section scratch,
//           cells of its blocks and decks, cell weights, section values and box
//   celrec  block cells (centre y, z and area)
//   celcrc  deck points (y, z and area)
//   celsym  weights of the cells of a plain section
//   secext  section values AX .. AJ, the bounding box and the warping constant in rpr
//
// cell(w, c): word w of cell c, 6 words a cell (ycel, zcel, area, wy, wz, wn). The cells
// of property p start after ipr(8, p); those of a part after its isec word 3.
// isec(., k): nr, nt, cell offset, kblk = kind x 1,000,000 + material index;
// rsec(., k): the six reals of the part (straight block y1 z1 y2 z2 t1 t2; circular
// block r1 a1 r2 a2 yc zc; straight deck y1 z1 y2 z2 - area; circular deck r a1 a2 yc zc
// area; angles in radians).
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// secdat: the section step.
//   rpr      out  section values of every section property (slots 1..7, 11..15)
//   cell     out  the cells, 6 x mxcels reals
//   rwk, lrwk / iwk, liwk  the free rests of a and ia (the thin-walled scratch)
//   ierr     out  0, or -1 when a storage check fails (the step ends there)
// Listing: one storage check per section property.
void secdat(VecI idpr, VecR rpr, VecR rsec, VecI isec, VecR rmat, VecI ipr, VecR cell,
            int32_t mxcels, int32_t numsec, int32_t nmatw, int32_t nmtab, int32_t nipw,
            int32_t nptab, int32_t nrpw, VecR rwk, int32_t lrwk, VecI iwk, int32_t liwk,
            int32_t& ierr);

// celrec: words 1 to 3 of the cells of nb blocks.
//   cel    out  the property's cells, from its first cell (6 words a cell)
//   isecb, rsecb  in  isec and rsec from the property's first part
void celrec(VecR cel, int32_t mxcels, int32_t nb, VecI isecb, VecR rsecb);

// celcrc: words 1 to 3 of the points of nd decks that follow the nb blocks.
//   isecd, rsecd  in  isec and rsec from the first deck
void celcrc(VecR cel, int32_t mxcels, int32_t nd, VecI isecd, VecR rsecd);

// celsym: words 4 to 6 of a plain section: block cells wy = -z, wz = y, wn = 0; deck
// points 0, 0, 0.
void celsym(VecR cel, VecI isecb, int32_t nb, int32_t nd, int32_t mxcels);

// secext: section values of one property into its rpr record.
//   rprp   out  slots 1..7 (AX, GY, Gz, IY, IZ, IYZ, AJ), 11..14 (box), 15 (warping)
//   kind   in   ipr word 6: 0 plain, 1 or 2 thin-walled, other: AJ and slot 15 untouched
void secext(VecR rprp, int32_t nb, int32_t nd, int32_t nrpw, VecI isecb, VecR rsecb,
            VecR cel, int32_t mxcels, int32_t kind, VecR rmat, int32_t nmatw, int32_t nmtab);

}  // namespace vyx
