// material_cards: the reader of the "mate" card and its family of sub-readers.
//
// A material is one external id in idmt, one type code in mtype and one record of
// nmatw = 23 reals in rmat (column i of rmat(nmatw, nmat)). Slots 1 to 4: E, G (or
// Poisson's ratio), specific gravity, thermal expansion; slots 5 to 22 by type code;
// slot 10 is 1.0 unless the type sets it. Every reader reads its lines from the deck
// copy (unit nin) and writes its messages to the listing (runctl.lout); each counted
// error adds 1 to nerr.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// rdmate: reads the nmat materials of the "mate" card, in input order.
//   idmt   out  nmat external material ids
//   mtype  out  nmat type codes: a code 0 or more with a positive E field becomes -1,
//               14 is stored as 11
//   rmat   out  nmatw x nmat material records (column by column)
//   nmat   in   number of materials (ncard(5)); nmatw in: record width (23)
//   nin    in   deck copy unit
//   nerr   in/out  input error count: + 1 per counted error (strain, tension, G and
//               Drucker-Prager checks, values that a later formula divides by, and a
//               type code that no law knows, whose one continuation line is consumed)
// At the end of the deck copy the reader returns with the materials read so far.
void rdmate(VecI idmt, VecI mtype, VecR rmat, int32_t nmat, int32_t nmatw, int32_t nin,
            int32_t& nerr);

// chkgnu: the G check of material record rm (nmatw words) with E = rm(1), g = rm(2):
// g < 0.5 is Poisson's ratio and rm(2) becomes E / (2 (1 + g)); otherwise nu =
// E / (2 g) - 1 must lie strictly between 0 and 0.5, else the G message (with mid and
// ktype) and nerr + 1. A ratio of exactly -1 is counted as a zero divisor.
void chkgnu(VecR rm, int32_t nmatw, int32_t mid, int32_t ktype, int32_t lout, int32_t& nerr);

// chkdiv: values of record rm (material id mid, final type code kode) that the uniaxial
// law of the code divides by: equal consecutive curve strains (codes 2, 9, 6, 20), equal
// slopes or strains (4), a zero decay (5), a zero strength (1, 31), E0 epscc = sigcc (7),
// E equal to a second slope (30), a zero hardening constant h3 or Bauschinger constant
// b1 (8; b1 below 0 gives the root of a negative value), a zero yield stress (11, 14) or
// yield constant dpk (12). Each is a counted error (nerr + 1) with the message
// " ** error mate id=<mid> <values> gives a zero divisor". A tangent modulus Et at or above
// E (11, 14; the hardening modulus E Et / (E - Et) would be infinite or negative) is a
// counted error " ** error mate id=<mid> tangent modulus <Et> must be below E=<E>". A yield
// constant dpk below 0 (12, 13) is a counted error " ** error mate id=<mid> yield constant
// dpk <dpk> must not be below 0", an apex rounding a above dpk (13) one " ** error mate
// id=<mid> apex rounding <a> must not exceed dpk=<dpk>".
// rdmate calls it after the E field has been applied, for materials that are not linear
// elastic.
void chkdiv(VecR rm, int32_t kode, int32_t mid, int32_t& nerr);

// Sub-readers: each reads the continuation line(s) of one material of its type from
// unit nin into record rm (nmatw words); mid is the material id for the messages.
// They return false at the end of the deck copy (nothing more stored). A value that
// makes a formula of the reader divide by zero is left out of the record; it is a
// counted error when law is true (the material keeps its type and its law will use
// the record), not when the E field makes the material linear elastic.
//   rdmt10  code 10, shear panel table, one line "(7e10.0,i10)"
//   rdmt20  code 20, bilinear, one line, single precision
//   rdmtrl  codes 21 and 30, non-symmetric, one line, single precision
//   rdctns  codes 1 and 31, concrete, two lines, single precision
//   rdconc  code 7, confined concrete, two lines, single precision
//   rdmat2  code 15, Ramberg-Osgood, one line, single precision
bool rdmt10(VecR rm, int32_t nin, int32_t mid, int32_t lout, int32_t& nerr);
bool rdmt20(VecR rm, int32_t nin, int32_t mid, int32_t lout, int32_t& nerr);
bool rdmtrl(VecR rm, int32_t nin, int32_t mid, int32_t lout, bool law, int32_t& nerr);
bool rdctns(VecR rm, int32_t nin, int32_t mid, int32_t lout, bool law, int32_t& nerr);
bool rdconc(VecR rm, int32_t nin, int32_t mid, int32_t lout, bool law, int32_t& nerr);
bool rdmat2(VecR rm, int32_t nin);

// Checks shared by the material readers (listing unit lout, counted in nerr).
// strain_check: e1 <= 0 gives the strain message; returns e1 > 0.
bool strain_check(double e1, int32_t mid, int32_t lout, int32_t& nerr);
// tension_check: et0 (as typed) >= et1 (after its default) gives the tension message.
void tension_check(double et0, double et1, int32_t lout, int32_t& nerr);

}  // namespace vyx
