// property_cards: the readers of the property cards and of the section card.
//
// Common arguments. The property tables, each a view of the whole table from its first
// word (nptab properties): idpr (ids), rpr (nrpw = 24 reals a property), vvec (3 reals a
// property, (0, 0, 1) when not given), prval (element damping coefficient), ipr (nipw = 8
// integers a property; word 5 the type code, word 7 the packed end releases). nprop is
// the running property count: a reader appends its properties at nprop + 1, ... and
// leaves nprop at the last one written. nin is the deck copy unit; nent the number of
// entries of the card (ncard of its code) for the readers that read the whole card.
// Messages go to the listing (runctl.lout, or lout where passed); nerr is the input
// error count, + 1 per counted error. At the end of the deck copy a reader returns with
// the entries read so far.
//
// Values that a later formula of the element laws divides by are checked here and
// reported as counted errors naming the card and the id (" ** error <card> id= ...
// gives a zero divisor"); those readers take nerr although the cards check nothing else.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// ---- elastic beams and trusses --------------------------------------------------

// rdprop: one "prop" entry (type 10). Line 1 is copied to the listing as read. End
// releases above 0 are a counted error; line 2 (flag in columns 76-80 not 0) gives vvec
// and the damping rule.
void rdprop(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t& nerr);

// rdgpro: the nent "gpro" entries (type 10); optional line 2 (IYZ, shear factors,
// damping rule, releases) and line 3 (vvec, when line 2's flag is above 0). A negative
// flag of line 3 is a counted error and its line is consumed.
void rdgpro(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t nent, int32_t& nerr);

// rdgtru: the nent "gtru" entries (type 11, or 111 with the geometric field not 0).
void rdgtru(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t nent);

// ---- sections ---------------------------------------------------------------------

// rdsect: the nsect "sect" entries: one type-0 property per section and its parts
// (block lines, then deck lines) in isec (4 integers a part) and rsec (6 reals a part).
//   nsec  out  the running part count (set to 0 on entry; the total number of parts)
// Counted errors: releases, a negative number of block or deck lines (taken as 0, as the
// counting pass does), coinciding block or deck end points, equal block radii, a part of
// no size, a part with a cell (or deck point) of no positive area, a section without cells
// or of no depth or width.
void rdsect(VecI idpr, VecI ipr, VecR vvec, VecR rpr, VecR prval, VecI isec, VecR rsec,
            int32_t& nprop, int32_t& nsec, int32_t nrpw, int32_t nipw, int32_t nin, int32_t nsect,
            int32_t lout, int32_t& nerr);

// ---- springs, dampers, gaps and bearings ------------------------------------------

// rdscal: the nent "scal" entries (kind 0: type 1, 1: type 2 with prval 1.0, other: 22).
void rdscal(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t nent);

// rdnspr: one "nspr" entry (type 3) and its max(np, 2) curve points, appended to the
// curve table spcrv (nsppt rows, 3 columns, column by column) after row nrow (nrow is
// raised by the points stored). A negative point count and equal consecutive abscissae
// are counted errors.
void rdnspr(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, VecR spcrv, int32_t nsppt, int32_t& nrow, int32_t& nerr);

// rdgap: one "gap " entry (type 6); line 2 only when the flag is above 0.
// The orientation vector is r3..r5 of line 1 ((1, 0, 1) when their squares add up to
// 1e-15 or less), and line 2 holds q1..q5 (rpr 3..7). The other spring cards take the
// vector from the first three values of their line 2; the gap card's own layout puts
// q1..q5 there and names line 1's r3..r5 as the vector, so line 2 is read once, as q1..q5
// (taking it as the vector too would turn q1..q3 into an orientation).
void rdgap(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
           int32_t& nprop, int32_t nin);

// rdnsp2: the nent "nsp2" entries (type 4, rubber bearing); a zero area or thickness is
// a counted error.
void rdnsp2(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t nent, int32_t& nerr);

// rdpcca: the nent "pcca" entries (type 5, gap law); a zero initial stiffness is a
// counted error.
void rdpcca(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t nent, int32_t& nerr);

// rdpivo: the nent "pivo" entries (type 7, slip-bilinear law); a zero elastic stiffness
// is a counted error.
void rdpivo(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t nent, int32_t& nerr);

// rddans: the nent "dans" entries (type 8); a zero first displacement or equal
// displacements of the two skeleton points are counted errors.
void rddans(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t nent, int32_t& nerr);

// rdoons: the nent "oons" entries (type 9); a zero first displacement or equal
// displacements of consecutive skeleton points are counted errors.
void rdoons(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t nent, int32_t& nerr);

// rdidum: the nent entries of the "idum" card at keyword position 32 (type 50).
void rdidum(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t nent);

// rdtake: the nent "take" entries (type 33) with their optional lines 2 and 3; a zero
// yield displacement is a counted error.
void rdtake(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t nent, int32_t& nerr);

// ---- support models and shells ----------------------------------------------------

// rdhsup: the nent "hsup" entries (types 30, 31, 32). ds2 above 0 is a counted error;
// so is a zero stiffness that the support model divides by.
void rdhsup(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t nent, int32_t lout, int32_t& nerr);

// rdpshe: the nent "pshe" entries (types 20, 21). An entry with rule type 2 or more
// takes layer set nset + 1 of ipt (nlay1 rows, 3 columns, one plane per set; nset is
// raised) and stores minus the set number in word 4. Counted errors: a point outside
// -1 to 1; rule type 2 or more with a point count below 1 (no point line is read); a
// point count that is a rule number (formulation 21, or rule type 0 or below) outside 1
// to 11; a negative point count; a point count above shell_points_max (counting_pass.hpp),
// whose entry takes no layer set (its point lines are read and not stored). A type-21
// entry that gives a rule type, corner thicknesses t2..t4 other than t1 or an offset zbar,
// which the three-node shell's stiffness does not use, is named in a listing warning (not
// counted).
void rdpshe(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, VecR ipt, int32_t nlay1, int32_t& nset, int32_t nin, int32_t nent,
            int32_t lout, int32_t& nerr);

// rdptri: the nent "ptri" entries (type 21). A point count (word 2, the integration rule
// of the shell) outside 1 to 11 after the default is a counted error.
void rdptri(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t nent, int32_t lout, int32_t& nerr);

// chkrul: count and list a shell integration rule (word 2 of a "pshe" or "ptri" entry)
// outside the rules 1 to 11 of the shells.
void chkrul(const char* card, int32_t id, int32_t rule, int32_t lout, int32_t& nerr);

// ---- single property lines (single_property_lines.cpp) ---------------------------

// One entry per call, taking the property tables as the readers above do. The orientation
// vector is (0, 0, 1) unless its line is read. Messages go to the listing lout. At the end
// of the deck copy a reader returns without storing the entry it could not read.

// rdds2: one property line "(2i5,6e10.0,i5)": id, second integer (word 1), six reals
// (slots 1 to 6), switch; a switch not 0 reads the orientation line "(7e10.0)" (vvec
// from its first three values). Word 5 = 20. A sixth real above 0 is a counted error
// "('** error ds2 must be negative or zero but ds2=',e12.4)"; the entry is stored.
void rdds2(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
           int32_t& nprop, int32_t nin, int32_t lout, int32_t& nerr);

// read_property_line22: one support-shaped property line "(2i5,7e10.0,i5)": id, second
// integer (word 1), r1 to r7, flag; a flag not 0 reads the orientation line "(6e10.0)".
// Word 5 = 22; slots 1, 2, 3 = r1, r2, r2; slots 4 to 8 = r3 to r7. ds2 (r7, slot 8)
// above 0 is a counted error with the ds2 message of rdds2; the entry is stored.
void read_property_line22(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw,
                          int32_t nrpw, int32_t& nprop, int32_t nin, int32_t lout, int32_t& nerr);

// read_property_line21: one property line "(2i5,4e10.0,tr20,i5)": id, second integer
// (word 1), r1 to r4, flag (columns 71-75); a flag not 0 reads the orientation line
// "(3e10.0)". Word 5 = 21; slots 1 to 5 = r1, r1, r2, r3, r4. No check.
void read_property_line21(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw,
                          int32_t nrpw, int32_t& nprop, int32_t nin);

}  // namespace vyx
