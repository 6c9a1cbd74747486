// spring_forces.hpp: the one-dof spring, bearing, support and gap routines of the
// internal-force pass, and the working copy the pass hands spfor.
//   spring_forces.cpp       spring_end_forces, store_end_forces, SpringCopy, ifspr, rbfor, spfor
//   hysteresis_forces.cpp   sprhys, hyst3
//   support_gap_forces.cpp  spr30, ifgap, slipkb, gapst2
// Common frame: k = iprec(1) (the spring's local dof, 1..6), d = eldisp(k+6) - eldisp(k)
// (end 2 against end 1), the law turns d and the stored state into the new force F, and
// floc (12 local end forces) = 0 but floc(k) = -F, floc(k+6) = +F. With iupd > 0 the
// routine stores the new state into the state words it was handed and copies floc into
// elf12; with iupd <= 0 it writes only the words its header names "every call".
//
// Committed state: the pass hands the routines the spring's entries of the state tables.
// A call with iupd <= 0 (a trial) leaves them as they were but for the words its header
// names "every call" (sprhys insst(2), nss5(3), nss5(4); hyst3 insst(3); gapst2 igapsv):
// they hold the state of the last call, which the stiffness-phase terms read next (hngstf,
// sprk1, axadd). spfor alone gets a SpringCopy (below), committed only when iupd > 0: its
// every-call word insst(1) is the branch of the band, which must stay beside the
// committed force. The history record sprhis of the take springs, which the laws of ifspr
// write on every call, is kept by ifspr itself: a trial call puts the spring's entry back
// as it found it.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// spring_end_forces: floc = 0, then floc(k) = -f and floc(k+6) = f.
void spring_end_forces(VecR floc, int32_t k, double f);

// store_end_forces: elf12(1..12) = floc(1..12), the committed end forces of the element.
void store_end_forces(VecR elf12, VecR floc);

// SpringCopy: working copy of the state of one spring (the pass uses it for spfor): the
// words of entry g of insst (3), nss1, nss2, nss3, nss5 (5), and the elf12 record (12) of
// element e.
//   load    copies the committed words in;
//   commit  writes the copy back (call it only when iupd > 0).
// The views name the copy's words for the calls below.
struct SpringTables {
    MatI insst;    // (3, numns)
    VecR nss1, nss2, nss3;
    MatR nss5;     // (5, numns)
    MatR elf12;    // (12, numel)
};
struct SpringCopy {
    int32_t ist[3] {};
    double s1 = 0.0, s2 = 0.0, s3 = 0.0;
    double s5[5] {};
    double f12[12] {};
    VecI insst() { return VecI(ist, 3, "insst"); }
    VecR nss5() { return VecR(s5, 5, "nss5"); }
    VecR elf12() { return VecR(f12, 12, "elf12"); }
    Vec<const int32_t> insst() const { return Vec<const int32_t>(ist, 3, "insst"); }
    Vec<const double> nss5() const { return Vec<const double>(s5, 5, "nss5"); }
    Vec<const double> elf12() const { return Vec<const double>(f12, 12, "elf12"); }
    void load(const SpringTables& t, int32_t g, int32_t e);
    void commit(const SpringTables& t, int32_t g, int32_t e) const;
};

// ifspr: spring of the "take" card (property type 33).
//   floc    out     12 end forces.        elf12  out (iupd > 0)  floc.
//   insst   in/out  word 1 the law's state.   nss2, nss3  in/out  displacement x, force F.
//   nipw    in      not read.             iprec  in  word 1 the dof k.
//   rprec   in      word 6 the curve kind (truncated): 2 sprlaw (reals 1..5, entry g),
//                   3 hysbig (reals 1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 5, 7, entry g),
//                   any other bilhys (reals 1..5). The law starts from the tangent 0.0.
//   eldisp  in      12 end displacement increments (local).
//   iupd    in      > 0: nss3 = F, nss2 = nss2 + d, insst(1) = s, elf12 = floc.
//   g       in      the spring's running number (its sprhis entry); iupd <= 0 puts the
//                   entry back after the law (kinds 2 and 3 write it on every call).
void ifspr(VecR floc, VecR elf12, VecI insst, double& nss2, double& nss3, int32_t nipw,
           VecI iprec, VecR rprec, VecR eldisp, int32_t iupd, int32_t g);

// rbfor: rubber bearing (property type 4): rbmodl with kind, grade and unit composition
// from reals 3, 4, 5 (bearing_code), thickness real 2, area real 1, on x = nss2, F = nss3,
// s = insst(1), h1 = nss1, h2 = nss5(1), h3 = nss5(2).
//   iupd > 0: nss5(1..2) = h2, h3; nss1 = h1; nss2 = nss2 + d; nss3 = F; insst(1) = s;
//   elf12 = floc; then the listing lines "--QUIT: KST= .. EK= .." (s, tangent) and
//   "DD= .. DP= .. dy1= .. DY2= .. DMAX= .. FP= .." (d, the law's x, h2, h3, h1, F).
// rbmodl writes its own listing lines on every call and stops on bad bearing data.
void rbfor(VecR floc, VecR elf12, double& nss1, VecI insst, double& nss2, double& nss3,
           VecR nss5, int32_t nipw, VecI iprec, VecR rprec, VecR eldisp, int32_t iupd);

// spfor: nonlinear spring of the "nspr" card (property type 3): bilinear band with the
// hardening lines F = +-F0 + k2 x, F0 = r(1) f3, k2 = r(2) f2, k1 = r(3) k2 (elastic),
// f2, f3 the curve's columns 2 and 3 at the amplitude a (timfun kind 1 over the iprec(2)
// points from row iprec(4) + 1 of spcrv).
//   floc    out     12 end forces.
//   a, b, c out     a = max(|nss2 + d|, nss1), b = d, c = F: the pass stores nss1 = a,
//                   nss2 = nss2 + b, nss3 = c and elf12 = floc when iupd > 0.
//   nss1, nss2, nss3  in  largest amplitude, displacement x, force F.
//   insst   in/out  word 1 the state: 1 on the upper line, -1 on the lower, 0 between;
//                   written every call.
//   nipw    in      not read.   nsppt  in  rows of spcrv.   spcrv  in  nsppt x 3.
// k1 = k2 (no finite band: r(3) = 1, or k2 = 0 beyond the curve) and k1 = 0 (r(3) = 0,
// refused at the card) give the elastic trial F + k1 d; the state stays on its line while
// loading along it and is 0 otherwise.
void spfor(VecR floc, double& a, double& b, double& c, double nss1, VecI insst, double nss2,
           double nss3, int32_t nipw, int32_t nsppt, VecI iprec, VecR rprec, MatR spcrv,
           VecR eldisp);

// sprhys: member-end spring "oons" (property type 9): sprhys_rule on s = insst(1),
// x = nss5(1), F = nss5(2), reversal point nss5(3), nss5(4).
//   every call: insst(2) = the state of the call; nss5(3), nss5(4) = the reversal point.
//   iupd > 0:   nss5(1) = x, nss5(2) = F, insst(1) = the state of the call, elf12 = floc.
void sprhys(VecR floc, VecR elf12, VecI insst, VecR nss5, int32_t nipw, VecI iprec, VecR rprec,
            VecR eldisp, int32_t iupd);

// hyst3: trilinear slip spring "dans" (property type 8): hyst3_rule on s = insst(1),
// dir = insst(2), x = nss5(1), F = nss5(2).
//   every call: insst(3) = the state of the call.
//   iupd > 0:   nss5(1) = x, nss5(2) = F, insst(1) = the state of the call, insst(2) = dir,
//               elf12 = floc.
void hyst3(VecR floc, VecR elf12, VecI insst, VecR nss5, int32_t nipw, VecI iprec, VecR rprec,
           VecR eldisp, int32_t iupd);

// spr30: hysteretic support (property types 30, 31, 32 = iprec(5)): hsup_step with f =
// nss3, x = nss2 (type 31: not read), on copies of insst(1..3) and nss5(2..5).
//   k, d    in      the spring's dof and its increment (formed by the pass).
//   iupd > 0: the copies back into insst and nss5, nss3 = F, nss2 = nss2 + d, elf12 = floc.
// Any other type returns at once (floc untouched). The models stop on impossible states.
void spr30(VecR floc, VecR elf12, int32_t k, double& nss3, double& nss2, double d, VecI iprec,
           VecR rprec, int32_t nipw, int32_t nrpw, VecI insst, VecR nss5, int32_t iupd);

// ifgap: gap spring "pcca" (property type 5): gapst with reals 1..4 on F = nss3,
// s = insst(1), x = nss2, y = nss5(1), listing unit lout (gapst lists every call).
//   iupd > 0: nss2 = nss2 + d, nss5(1) = y, nss3 = F, insst(1) = s, elf12 = floc.
void ifgap(VecR floc, VecR elf12, VecI insst, double& nss2, double& nss3, VecR nss5,
           int32_t nipw, VecI iprec, VecR rprec, VecR eldisp, int32_t iupd);

// slipkb: slip-bilinear spring "pivo" (property type 7): slipbl with reals 1..4 on
// F = nss3, s = insst(1), x = nss2, limits nss5(1), nss5(2).
//   iupd > 0: insst(1) = s, nss2 = the law's x, nss3 = F, nss5(1..2), elf12 = floc.
void slipkb(VecR floc, VecR elf12, VecI insst, double& nss2, double& nss3, VecR nss5,
            int32_t nipw, VecI iprec, VecR rprec, VecR eldisp, int32_t iupd);

// gapst2: gap element (property type 6), axial dof: d = eldisp(7) - eldisp(1), sn =
// gapsv + d against the length L = rprec(1), stiffness kg = rprec(2).
//   sn <= L (closed, status 1): F = (L - sn) kg when gapsv > L (closing in this step),
//   else elf12(1) - kg d; floc(1) = F, floc(7) = -F, the rest 0. sn > L: open, status 0,
//   floc = 0.
//   igapsv  out     the status, every call.
//   iupd > 0: gapsv = sn, elf12 = floc.
//   elid    in      external element id: idebug(1) > 0 lists " ielem= .. status= .. gap
//                   length= .." with sn.
void gapst2(VecR floc, VecR elf12, VecR rprec, VecR eldisp, double& gapsv, int32_t& igapsv,
            int32_t iupd, int32_t elid);

}  // namespace vyx
