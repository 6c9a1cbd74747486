// truss.hpp: trumat, the material state and 12 x 12 stiffness of a truss element
// (property types 11 and 111).
#pragma once

#include <cstdint>

#include "common/arrays.hpp"
#include "materials/uniaxial/uniaxial.hpp"

namespace vyx {

using VecIc = Vec<const int32_t>;   // read-only integer vector view

// trumat: strains of the three material slots of a truss from its local end
// displacements, their tangents, and the element stiffness in local axes.
//   ek      out  12 x 12, column by column, cleared by the caller; trumat writes the
//                axial (1, 7) and shear (2, 8), (3, 9) pattern terms, or for kgeo = 2
//                the 3 x 3 translation blocks [k, -k; -k, k]
//   rpr     in   real property record: 1 area A, 8 and 9 the factors of slots 2 and 3
//   ipr     in   integer property record: 1 to 3 the material index of each slot
//                (0 or less: empty slot)
//   mtype   in   type codes of the nmtab materials; rmat in: their records (nmatw x nmtab)
//   itrst, trs12, trs3a, trs3b  in  committed states (3), histories (12, 4 per slot),
//                strains (3) and stresses (3) of the slots; never written
//   nrpw, nipw   in   record widths (not used)
//   nmtab, nmatw in   material count and record width
//   eldisp  in   12 local end displacements (node 1, node 2; translations, rotations)
//   xl      in   element length L (> 0)
//   iiter   in   iteration counter: <= 1 takes the elastic moduli and committed stresses,
//                > 1 runs the laws (slot 1 through unistr / unitan; slots 2 and 3 by
//                codes 10, 15 and 19, other codes the shear modulus rmat(2))
//   kgeo    in   geometric switch: not 0 adds the second-order axial strain, 2 forms
//                the large-displacement block
// Listing under idebug(1) > 0: "*** into trumat" and, when slot 1 runs its law, the
// tangent and stress lines.
void trumat(MatR ek, VecRc rpr, VecIc ipr, VecIc mtype, MatR rmat, VecIc itrst, VecRc trs12,
            VecRc trs3a, VecRc trs3b, int32_t nrpw, int32_t nipw, int32_t nmtab, int32_t nmatw,
            VecRc eldisp, double xl, int32_t iiter, int32_t kgeo);

}  // namespace vyx
