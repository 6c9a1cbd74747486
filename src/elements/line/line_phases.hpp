// line_phases.hpp: the line-element stiffness and damping phases and the small spring
// routines of the stiffness dispatch.
//   stiffness_phase.cpp  stifbm, line_assemble
//   line_views.cpp       the shared table views, work arrays, beam and truss matrices
//   damping_phase.cpp    gcbm
//   spring_patterns.cpp  axadd, sprk1, sprk2, slipk, scalk
// The phases read the tables of the work areas at the start indices of the Tables record
// (a(t.x), ia(t.x)); the counts size the views. Element matrices: 12 x 12, column by
// column, dofs end by end (three translations, three rotations). Spring pattern of
// stiffness k in local dof d: +k at (d, d), (d+6, d+6); -k at (d, d+6), (d+6, d).
#pragma once

#include <cstdint>

#include "common/arrays.hpp"
#include "common/commons.hpp"
#include "elements/line_common/line_counts.hpp"
#include "tables/tables.hpp"

namespace vyx {

// stifbm: stiffness of every line element by its property type, to global axes, packed,
// transformed for constraints (rigtrn) and added to stf at its location numbers (addstf).
//   t      in      table starts: stf, coor, xyz, ielnd, ielpr, jsinf, isec, ipr, mtype,
//                  rmat, spcrv, cmpc, rpr, ndv3, els6a, els6b, the cell, spring, gap,
//                  beam and truss states, leqns, mstnod, maxa, cell, idel, idnp.
//   c      in      counts (nwktl = the terms of stf, neqns its equations).
//   kanal  in      analysis kind.   iiter  in  iteration counter (1 in the modal run).
//   ierr   out     0, or fiber_singular (-5) for a fiber beam whose frame or a cell
//                  Jacobian is singular: the element is named on the listing and the
//                  phase ends there (later elements are not formed).
// Types 99 (rigid link), 2 (damper), 12 to 29, 34 to 110 and codes outside 0..111 add
// nothing. The state tables are only read. Listing: entry line and the diagonal
// (idebug(1) > 0), element matrices (idebug(1) >= 3).
// Trusses: type 11 by eldtru and trumat with the geometric switch kanal, type 111 by
// eldloc and trumat with the switch 0 (both at the committed truss states, iiter = 1).
// Springs, bearings and supports (types 3 to 9, 30 to 33) take the tangent of their law
// at the stored state (copies; only the tangent is used).
// Fiber beams (type 0): eldfib and fibbm (cells at mid-length, initial-stress part when
// kanal = 2), then trnblk.
void stifbm(const Tables& t, const LineCounts& c, int32_t kanal, int32_t iiter, int32_t& ierr);

// gcbm: damping of the line elements into the store at t.stf: fiber beams (type 0),
// elastic beams (10) and trusses (11) as their stiffness times (beta + prval(p)) when
// prval(p) > 0, else times beta; dampers (type 2) with their six constants unscaled;
// every other type nothing (type 111 trusses included). Trusses of type 11: eldtru,
// trumat with the geometric switch kanal, trnblk. Fiber beams: as in stifbm. ierr out 0,
// or fiber_singular as in stifbm. Listing: entry line and diagonal (idebug(1) > 0),
// element matrices (idebug(1) >= 2).
void gcbm(const Tables& t, const LineCounts& c, int32_t kanal, int32_t iiter, double beta,
          int32_t& ierr);

// line_assemble: pack ek (12 x 12), optionally scale the 78 packed terms by scale (when
// scaled), transform for constraints and add to stf; the constrained matrix is listed
// under label when print is set. e: element number (jsinf, leqns, ielnd, idel).
void line_assemble(const Tables& t, const LineCounts& c, MatR ek, int32_t e, bool scaled,
                   double scale, bool print, const char* label);

// line_diagonal: the diagonal list after a phase: heading, "iiter=" line, then the pairs
// (k, stf(maxa(k))) three to a line. iiter_fmt: the layout of the "iiter=" line
// ("(a,i4)"), or nullptr for a list-directed line.
void line_diagonal(const Tables& t, const LineCounts& c, const char* heading,
                   const char* iiter_fmt, int32_t iiter);

// axadd: gap (type 6): when iflag is not 0, +k at (1, 1), (7, 7), -k at (1, 7), (7, 1),
// k = r(2); otherwise ek is left as it is.
void axadd(MatR ek, VecR r, int32_t iflag);

// sprk1: spring of the "dans" card: k0 = F1/d1, k1 = (F2 - F1)/(d2 - d1) from
// r(1..4) = (d1, F1, d2, F2), k2 = r(5). iiter <= 1: k1; otherwise by ist(3): 0 -> k0,
// 1 or 4 -> k1, 2 -> k2, 3 -> k1 when ist(1) = 2 else k0, any other -> 0. ip(1) = d.
void sprk1(MatR ek, int32_t nipw, VecI ip, VecR r, VecI ist, int32_t iiter);

// sprk2: spring of the "take" card: tangent of sprlaw (kind 2 = int(r(6))) or bilhys
// (other kinds) at du = v(d+6) - v(d), on copies of the stored values s2 (u), s3 (F) and
// ist(1) (state). sprlaw starts from the slope of the stored state's branch in its sprhis
// entry g (sprlaw_slope; kept for du = 0 in its states 4, 6, 8, 9), bilhys from 0.
// sprlaw writes the sprhis entry g of the spring.
void sprk2(MatR ek, int32_t nipw, int32_t nrpw, VecI ip, VecR r, double s2, double s3,
           VecI ist, VecR v, int32_t g);

// slipk: slip-bilinear spring of the "pivo" card: tangent of slipbl at du = v(d+6) - v(d)
// on copies of s3 (F), ist(1) (state), s2 (d), s5(1), s5(2) (dp, dn); r(1..4) = d0, k1,
// k2, Fy. At rest the tangent is 0 (d0 > 0) or k1 (d0 <= 0).
void slipk(MatR ek, int32_t nipw, VecI ip, VecR r, double s2, double s3, VecI ist, VecR s5,
           VecR v);

// scalk: scalar element of the "scal" card from r(1..8): clears ek, then for i = 1..6 the
// pattern of r(i) in dof i, and the couplings krz = r(7) of dofs 2 and 6:
// -krz at (2,6), (6,2), (8,12), (12,8), +krz at (2,12), (12,2), (6,8), (8,6); and
// kry = r(8) of dofs 3 and 5: +kry at (3,5), (5,3), (9,11), (11,9), -kry at (3,11),
// (11,3), (5,9), (9,5).
void scalk(MatR ek, VecR r);

}  // namespace vyx
