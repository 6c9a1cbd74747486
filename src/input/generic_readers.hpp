// generic_readers.hpp: readers of the input deck that the run does not call: the generic
// generation-line reader rdgen and the readers of single property lines rdds2,
// read_property_line22 and read_property_line21.
//
// The property readers take the property tables as the readers of property_cards.hpp do
// (idpr, rpr, vvec, prval, ipr; record widths nipw and nrpw; nprop the running property
// count, raised by the one entry appended; nin the deck copy unit) and read one entry per
// call. The orientation vector is (0, 0, 1) unless its line is read. Messages go to the
// listing lout; nerr is the input error count (+ 1 per counted error). At the end of the
// deck copy a reader returns without storing the entry it could not read.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// rdgen: the nent items of a card of generation lines with (value, integer) pairs.
//   Item line 1 "(5i10,3(e10.0,i10))": id, first, last, step (0 means 1; last 0 means
//   first), the pair count np (below 0 taken as 0), then pairs 1 to 3; pairs 4 to np
//   follow on lines "(4(e10.0,i10))", four a line. Integers of the pairs below 1 are
//   taken as 1.
//   igen    in/out  entry table, 4 words per entry: 1 id, 2 generated number (first,
//                   first + step, ... up to last), 3 first list position of the entry's
//                   pairs, 4 np. Entries ngen + 1 .. are written; ngen is raised.
//   vlist, ilist  in/out  list tables of the pairs (value, integer); the np pairs of an
//                   item are appended once after position nlist (nlist is raised), and
//                   every entry the item generates points to them. An item whose count
//                   (last - first) / step + 1 is below 1 stores nothing.
//   nin, nent  in   deck copy unit and number of items.
//   lout, nerr      listing unit; input error count. An item that does not fit into the
//                   entry table or the list tables is a counted error
//                   "(' ** error rdgen table full at id=',i10)": its lines are read and
//                   nothing of it is stored.
void rdgen(VecI igen, VecR vlist, VecI ilist, int32_t& ngen, int32_t& nlist, int32_t nin, int32_t nent,
           int32_t lout, int32_t& nerr);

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
