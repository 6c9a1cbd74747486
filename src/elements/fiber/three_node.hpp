// three_node.hpp: the 3-node fiber-section element (property type 0, card "cqli").
//   fibstf.cpp             fibstf: element stiffness, two Gauss stations, cells across
//   three_node_phases.cpp  dirvec, stifqb, dampqb: directive vectors, stiffness and damping
//                          phases of the 3-node elements
//
// Nodes: end 1, end 2, middle node; six degrees of freedom per node (18 in all). The
// directors of the nodes (unit local y in qbs9a, local z in qbs9b; 3 words per node in
// node order) come from dirvec. The cells of the element's section are material points
// at the two stations xi = xgau(1,2), xgau(2,2) (gaucom); each cell keeps two state
// records, one per station, at iqbpr word 2 + 2 (j - 1) + s (j = cell number in the
// section).
#pragma once

#include <cstdint>

#include "common/arrays.hpp"
#include "elements/line_common/line_counts.hpp"
#include "tables/tables.hpp"

namespace vyx {

// fibstf: 18 x 18 stiffness of a 3-node element in global axes.
//   k       out  18 x 18, cleared on entry.
//   off     in   the element's cell-state offset (iqbpr word 2).
//   pi, pr  in   the property's ipr and rpr records (ipr 1, 2 parts, 4 first part, 6
//                warping switch, 8 first cell; rpr 8-10 shear factors, 11, 12 depths
//                s1, s2, 13, 14 natural offsets of the reference axis).
//   rmat, mtype  in  material tables (nmatw x nmtab, nmtab).
//   isec, cell   in  section parts (4 x numsec), cells (6 x mxcels).
//   x       in   9: node coordinates;  u  in  18: nodal vectors (global).
//   v1, v2  in   9: the element's qbs9a and qbs9b records.
//   cls3a, cls3b, iclst, cls4  in  cell states (numcel records; read only).
//   phase   in   <= 1: elastic moduli and stresses; otherwise celstr and the tangents.
//   kanal   in   2 adds the initial-stress terms.   elid  in  element id (listing).
//   status  in/out  raised by 1 for each singular cell Jacobian (celjac's message); once
//                above 0, every further cell of the element is left out. With phase > 1
//                the laws of codes 0, 2 and 9 set it to -9 on a fatal increment.
// Listing (idebug(1) >= 3): per cell the counts and det, B0 and D.
void fibstf(MatR k, int32_t off, VecI pi, VecR rmat, VecI mtype, VecR pr, VecI isec, VecR cell,
            VecR x, VecR u, int32_t nmatw, int32_t nmtab, int32_t numsec, int32_t numcel,
            int32_t mxcels, VecR v1, VecR v2, VecR cls3a, VecR cls3b, VecI iclst, VecR cls4,
            int32_t phase, int32_t kanal, int32_t elid, int32_t& status);

// dirvec: directive vectors of every 3-node element.
//   qbs9a, qbs9b  out  9 x numqb: local y and z axes at node 1 (words 1-3), node 2 (4-6)
//                      and the middle node (7-9).
//   coor          in   3 x numnp;  vvec  in  3 x nptab;  iqbpr  in  2 per element (word 1
//                      the property);  iqbnd  in  3 x numqb.
//   ld            in   reals per node in qbs9a, qbs9b (3).
//   idqb          in   element ids (messages).
//   ierr          out  0, or the number of elements whose axes cannot be formed (a zero
//                      tangent, or an orientation vector parallel to the tangent); each is
//                      named on the listing and its records are left as they were.
// At the middle node ctrnrm(vvec, X, 0) gives the axes, and its local z axis is then the
// reference vector of both ends (ctrnrm at -1 and +1). Listing: "** directive vector **".
void dirvec(MatR qbs9a, MatR qbs9b, MatR coor, MatR vvec, MatI iqbpr, MatI iqbnd, int32_t numnp,
            int32_t numqb, int32_t nptab, int32_t ld, VecI idqb, int32_t& ierr);

// stifqb: stiffness of every 3-node element (fibstf, phase iiter), packed, transformed for
// constraints (rigtrn) and added to stf at its location numbers leqqb.
//   t, c    in   table starts and counts (c.numqb elements after the c.numel line
//                elements in ielpr, idel, jsinf).
//   ierr    out  0, or fibstf's status of the first element that fails (singular cells;
//                -9 from a cell law): that element is named on the listing and the phase
//                ends there.
// Listing: " ** into stifqb **" (idebug(1) > 0), the element matrices (idebug(1) >= 2).
void stifqb(const Tables& t, const LineCounts& c, int32_t kanal, int32_t iiter, int32_t& ierr);

// dampqb: damping of every 3-node element into the store at t.stf: the matrix of fibstf
// (phase 1) times (prval + beta) when the property's prval > 0, else times beta; the
// failures and listing as in stifqb.
void dampqb(const Tables& t, const LineCounts& c, int32_t kanal, double beta, int32_t& ierr);

}  // namespace vyx
