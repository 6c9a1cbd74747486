// counting_pass.hpp: contrl, cntcrd, rdnext, clrcnt, setdim, gencnt, mpclin: the counting
// pass over the plain deck.
//
// The pass reads the plain deck once, counts what the first partition sizes (modcnt, the
// item counts runctl.ncard, numms, nroot, mxcels), writes every keyword line to the listing
// and copies the deck without comment and blank lines to the scratch unit: keyword lines
// and item first lines with 160 columns, continuation lines with 150.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "common/arrays.hpp"
#include "common/commons.hpp"

namespace vyx {

// shell_points_max: the largest point count of a shell property item ("pshe", "ptri"):
// the shell history takes 24 words per point of the largest count (nipmx), a 32-bit
// figure. The counting pass reserves nothing for a larger count; the readers refuse it.
inline constexpr int32_t shell_points_max = std::numeric_limits<int32_t>::max() / 24;

// contrl: the counting pass.
//   mc      out  model counts (numnp ... nummpc, nipw, nmatw, nrpw, nsppt, nipmx, nlay1).
//   mxcels  out  fiber cells over all sect items.
//   numms   out  generated items of the mass card.
//   nroot   out  first field of the (last) eige data line.
//   nin     in   unit of the plain deck, open; nscr in  unit of the scratch copy, open.
//   ierr    out  0; 1 when the pass ended early at a line it cannot read (after its
//                "** invarid card ==>" or rdnext message), so that the run ends with an
//                error termination instead of working on a truncated model.
// Also fills runctl.ncard(1..43). Each keyword stands once: the data lines after a second
// keyword line of a card are copied to nscr and not counted. A pshe or ptri point count
// above shell_points_max raises no layer maximum. Listing (runctl.lout): every keyword
// line, the "control parameters" block.
void contrl(Modcnt& mc, int32_t& mxcels, int32_t& numms, int32_t& nroot, int32_t nin,
            int32_t nscr, int32_t& ierr);

// cntcrd: count one item of card kcard (1 to 35) whose first line is in line, and read and
// copy its continuation lines (rdnext). Adds to the counts of mc and to mxcels (the layer
// maximum is kept in mc.nipmx during the pass); ncard(kcard) goes up by 1, or is set to 1
// for the one-line cards titl, sets, grav, ckpo, rest, debu (codes 34, 35: nothing).
//   line  in/out  160-character buffer: the first line; continuation lines are read into
//                 its first 150 columns.
// Returns 0 to go on, 1 to end the pass (its message written): a first line (or sect part
// line) that node, supp, elem, mate, sect or pshe cannot read, a generation triple whose
// count (last - first) / step + 1 is below 1 ("** invarid card ==>"), or a continuation
// line that is missing (rdnext). A field the other layouts cannot read stops the run.
int32_t cntcrd(Modcnt& mc, int32_t& mxcels, std::string& line, VecI ncard, int32_t kcard,
               int32_t nin, int32_t nscr);

// rdnext: read the next continuation line into columns 1 to 150 of line (comment lines
// skipped; a line blank in columns 1 to 30 is taken) and copy those 150 columns to nscr.
// Returns 0, or 1 after writing "** error **  the parameter number of last command  is
// wrong" and the buffer to the listing when a keyword line or the end of the deck comes
// instead (at the end of the deck the buffer keeps the line read before).
int32_t rdnext(std::string& line, int32_t nin, int32_t nscr);

// clrcnt: clear the counts numnp, numel, numqb, numspc, nptab, nmtab, numsec, numndeq,
// nummpc, numels, nusir and mxcels; set the working layer maximum (mc.nipmx) to 2.
void clrcnt(Modcnt& mc, int32_t& mxcels);

// setdim: the record widths nmatw = 23, nipw = 8, nrpw = 24.
void setdim(int32_t& nmatw, int32_t& nipw, int32_t& nrpw);

// gencnt: number of objects of a generation triple, (last - first) / step + 1 truncating
// toward zero, formed in 64 bits; step 0 means 1. The caller applies the card's rule for
// the last id (0, or below 1, means first) before the call.
int64_t gencnt(int32_t first, int32_t last, int32_t step);

// mpclin: coefficient lines of an mpc item with dof code kdof: the number of decimal
// digits int(log10(kdof) + 1.0) on the code as an 8-byte real; a code below 1 counts as
// 123456 (6 lines).
int32_t mpclin(int32_t kdof);

}  // namespace vyx
