// partitions.hpp: wkpar1, wkpar2, wkpar3: carve the tables of the work areas a and ia.
//
// The fields they fill are those of Tables (tables/tables.hpp).
// Lengths and next free indices are formed in 64-bit arithmetic: a chain that runs past
// its area gives a required figure above the area's length, which stchk reports as
// insufficient storage; no figure wraps. Start indices are only used after stchk passed.
#pragma once

#include <cstdint>

#include "common/commons.hpp"
#include "tables/tables.hpp"

namespace vyx {

// wkpar1: carve the input tables of ia and a from index 1 (the counts of the counting pass).
//   t       out  the wkpar1 fields, i1, r1, nlist and nlinc.
//   mc      in   model counts.
//   numms   in   concentrated-mass entries.
//   mxcels  in   fiber cells of all sections.
// The storage check that follows is stchk(t.r1, t.i1, lena, lenia, ierr).
void wkpar1(Tables& t, const Modcnt& mc, int32_t numms, int32_t mxcels);

// wkpar2: carve the analysis tables, in a from t.r1 (over rwk) and in ia from t.lfam (over
// the renumbering lists and iwk). Needs the wkpar1 fields of t.
//   t       in/out  r1, lfam in; the wkpar2 fields, r2 and i2 out.
//   mc      in      model counts.
//   nroot   in      modes asked for.
//   nwktl   in      stiffness-term estimate of the renumbering step (sizes stf).
//   numcel, numns, numgap, numrod, numtrs  in  counts of the renumbering step.
// smass takes nwm = 21 numnp words. The storage check that follows is
// stchk(t.r2, t.i2, lena, lenia, ierr).
void wkpar2(Tables& t, const Modcnt& mc, int32_t nroot, int32_t nwktl, int32_t numcel,
            int32_t numns, int32_t numgap, int32_t numrod, int32_t numtrs);

// wkpar3: carve the eigen-solution tables in a from t.r2 (absolute start indices in a).
//   t       in/out  r2 in; the wkpar3 fields and nreq3 out.
//   mc      in      model counts.
//   nroot   in      modes asked for; nc = min(2 nroot, nroot + 8), nsq = nc (nc + 1) / 2.
//   neqns   in      number of equations.
// The storage check that follows is stchk(t.nreq3, 0, lena - t.r2, 0, ierr): the
// required figure counts from 1 within the chain.
void wkpar3(Tables& t, const Modcnt& mc, int32_t nroot, int32_t neqns);

}  // namespace vyx
