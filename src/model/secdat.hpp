// secdat.hpp: section set-up and cell generation.
//
//   secdat  for every section property (type 0): storage check of the section scratch,
//           cells of its blocks and decks, cell weights, section values and box
//   celrec  block cells (centre y, z and area)
//   celcrc  deck points (y, z and area)
//   celsym  weights of the cells of a plain section
//   secext  section values AX .. AJ, the bounding box and the warping constant in rpr
//   secmsh  segment model of a thin-walled section (section_thin.cpp)
//   celprt  weights of the cells of a thin-walled section (section_thin.cpp)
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

// section_box: bounding box of the nb blocks (is, rs from the first block): a straight
// block gives the corners P1 +- (t2/2) n, P2 +- (t2/2) n, a circular block the nt + 1
// points of its outer edge. Starts from 1e50 / -1e50 (nb = 0 leaves these).
void section_box(MatI is, MatR rs, int32_t nb, double& ymin, double& ymax, double& zmin,
                 double& zmax);

// secmsh: segment model of the nb blocks of a thin-walled section.
//   py, pz   out  point coordinates (polar points: radius, angle).
//   cseg     out  segment of every block cell (indexed by the cell number in the section).
//   thk, gmod, len  out  per segment: plate thickness (the block's t2), shear modulus
//                 (word 2 of the block's material), length.
//   ends     out  2 x ns: the segment's points.   kind  out  0 straight, 1 arc.
//   pstat    out  per point: 0 plane, 1 polar.
//   np, ns   out  point and segment counts.
//   dist     work distances along a block (at least nb + 1).
// A straight block gets its end points and the crossings of its centre line with the
// other blocks (read as straight, not parallel: |sin| >= 0.0001; crossing within -tj ..
// L + tj along the block and -t2 .. Lj + t2 along the other); a crossing within 0.501 tj
// of an end replaces that end. Its points sorted by distance make m - 1 segments; cell row
// a (distance d1 + (a - 1/2)(dm - d1)/nt) belongs to the first segment it lies before the
// end of. A circular block gives three polar points (words 1, 2, 3 as radius and angles)
// and two arc segments of thickness 0 (the first nt/2 rows on the first).
void secmsh(VecR py, VecR pz, VecI cseg, VecR thk, VecR gmod, VecR len, MatI ends, VecI kind,
            VecI pstat, int32_t& np, int32_t& ns, VecI isecb, VecR rsecb, VecR rmat, int32_t nb,
            int32_t nmatw, int32_t nmtab, VecR dist);

// celprt: words 4 to 6 of the cells of a thin-walled section, and their listing.
//   cel       in/out  the property's cells.
//   len, ends, py, pz, cseg  in  the segment model (ends after the point merging).
//   dw, we    in   per segment: warping derivative and end values.
// Straight block of direction (c, sn), cell on segment s: wy = (sn y + q) c + sn^2 z,
// wz = (q - c z) sn - c^2 y, q = dw(s); wn = ((Ls - d) W1 + d W2) / Ls, d = the cell's
// distance along the block from the segment's first point. Arc block: wy = dz (1 - q/rho),
// wz = -dy (1 - q/rho) for the offset (dy, dz) from the centre, wn linear in
// asin(dy/rho) between the segment's end angles. Deck points: 0, 0, 0.
// Listing per block: "block no=", a heading and one line per cell (words 1 to 6).
void celprt(VecR cel, VecI isecb, VecR rsecb, VecR len, MatI ends, VecR py, VecR pz, int32_t nb,
            int32_t nd, int32_t mxcels, int32_t ns, int32_t np, VecR dw, VecI cseg, MatR we);

// Operations on the cells of one section property (section_cells.cpp).
// The cells of a section property, 6 reals each
// (y, z, area, wy, wz, wn), start at the property's first cell; part k (k = 1..nb blocks,
// then nb+1..nb+nd decks) owns the isec(1,k) x isec(2,k) cells after its offset isec(3,k);
// its material index is isec(4,k) mod 1,000,000.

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
