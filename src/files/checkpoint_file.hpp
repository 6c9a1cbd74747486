// checkpoint_file.hpp: rdckpt, rdckp2, rdckp3, ckprm, mrgids: the check-point file, the
// nodal and element state tables of an earlier analysis of the same structure.
//
// A binary sequential file of framed records (lengths in items; reals eight-byte,
// integers four-byte; records 6 to 27 only when their group is present):
//    1  13 integers: two words of the writer's choice, then numnp, numel, numqb, numels,
//       numspc, numcel, numgap, numns, numrod, nrlink, numndeq of the run that wrote it
//    2  idnp (numnp)            3  coor (3 numnp)        4  ndv2 (6 numnp)
//    5  ndv1 (6 numnp)          6  cls4 (4 numcel)       7  cls3b (3 numcel)
//    8  cls3a (3 numcel)        9  iclst (numcel)       10  elf12 (12 numel)
//   11  els6a, els6b (6 numel + 6 numel)               12  qbf18 (18 numqb)
//   13  qbs9a, qbs9b (9 numqb + 9 numqb)               14  igapsv (numgap)
//   15  gapsv (numgap)         16  insst (3 numns)
//   17  nss1, nss2, nss3, nss5 (numns + numns + numns + 5 numns)
//   18  rodst (6 numrod)       19  trs12 (12 numtrs)    20  trs3a (3 numtrs)
//   21  trs3b (3 numtrs)       22  itrst (3 numtrs)     23  shs4 (4 numels)
//   24  shs12 (12 numels)      25  shhis2 (nipmx numels)
//   26  shhis1 (nipmx numels)  27  shhis3 (nipmx numels)
// The truss count numtrs and nipmx are not in the header.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"
#include "tables/tables.hpp"

namespace vyx {

// The counts that shape a check-point file.
struct CkpCounts {
    // The eleven counts of the header, in its order.
    int32_t numnp = 0, numel = 0, numqb = 0, numels = 0, numspc = 0, numcel = 0;
    int32_t numgap = 0, numns = 0, numrod = 0, nrlink = 0, numndeq = 0;
    // Counts of the records that the header does not carry.
    int32_t numtrs = 0, nipmx = 0;
};

// rdckpt: read the state tables of the current model from a check-point file.
//   t      in   table starts of wkpar1 and wkpar2: the 31 tables of the records (out
//               when the file is accepted) and idnp (in). The integer area from t.i2 on
//               and, for rdckp3, the real area from t.r2 on are used as scratch.
//   c      in   counts of the current model.
//   khead  out  2: the two leading header words (never compared).
//   iunit  in   unit of the file (open, unformatted, at its start).
//   lout   in   listing unit.
//   ierr   out  0 file read; -2 file of another structure: a header count that differs
//               (compared numnp, numel, numqb, numels, numspc, numcel, numgap, numns,
//               numrod, nrlink, numndeq), a record missing, shorter or longer than the
//               model's table, a broken record, node ids other than idnp, or a record
//               after the last; -1 integer scratch too short (storage-check block).
// Listing: the header's counts (7 on the listing, all 11 on the screen) and the current
// counts (listing and screen); a fault in a record adds one line naming the file and the
// record, and every -2 ends with " *** error *** ", "do not change structure" and
// " check point file parameter **" (listing and screen). A file read ends with
// " ** All files were completely read ". Every record is checked before the first table
// is written: on -2 and -1 the tables keep their values.
void rdckpt(const Tables& t, const CkpCounts& c, VecI khead, int32_t iunit, int32_t lout,
            int32_t& ierr);

// rdckp2: a second entry of rdckpt, the same in every step.
void rdckp2(const Tables& t, const CkpCounts& c, VecI khead, int32_t iunit, int32_t lout,
            int32_t& ierr);

// rdckp3: rdckpt for a file written before nlf nodes were added to the model.
//   nlf  in  number of added nodes. A header node count kumnp of numnp - nlf is accepted
//            as well as numnp. With kumnp = numnp the file is read as by rdckpt.
//            Otherwise records 2 to 5 hold kumnp nodes: ids, coor, ndv2 and ndv1 are read
//            into scratch (ia from t.i2, a from t.r2, 15 kumnp words) and each row goes to
//            the current node of the same id (mrgids); an id on one side only is listed,
//            and the current nodes without a stored row keep their values.
// The current-count line says " numnp-nlf=" with numnp - nlf in place of " numnp=".
// ierr as rdckpt; -1 also when the real scratch is too short.
void rdckp3(const Tables& t, const CkpCounts& c, int32_t nlf, VecI khead, int32_t iunit,
            int32_t lout, int32_t& ierr);

// ckprm: write the check-point file of the current state tables (the run does not call
// it): record 1 with khead(1), khead(2) and the eleven counts of c, the counts to the
// listing (" check point file parameter **" and three lines), then records 2 to 27 in
// the order, shapes and conditions that rdckpt reads.
//   t      in  table starts (the tables are read).
//   iunit  in  unit of the file (open, unformatted).
void ckprm(const Tables& t, const CkpCounts& c, VecI khead, int32_t iunit, int32_t lout);

// mrgids: move rows of a table read for an older node list to the rows of the current one.
//   target  in/out  width x na: row i (column i) of the current list.
//   source  in      width x nb: row j of the older list.
//   idsa    in      na current ids.   idsb  in  nb older ids.
//   width   in      reals per row.
//   lout    in      unit of the report; 0: no report.
//   nmiss   out     number of ids found on one side only.
// When na = nb nothing is changed (nmiss = 0). Otherwise for each i the first j with
// idsb(j) = idsa(i) gives target(:, i) = source(:, j); an id of idsa not in idsb keeps its
// row, an id of idsb not in idsa is not used, and each such id is listed.
void mrgids(MatR target, MatR source, VecI idsa, VecI idsb, int32_t na, int32_t nb,
            int32_t width, int32_t lout, int32_t& nmiss);

// rdrst: read an older restart file (the run does not call it): one record per element of
// 78, 171 and 300 reals (624, 1368 and 2400 bytes) for the line elements, the 3-node
// elements and the shells, each group only when its count is above 0; then the kn stored
// node ids (one record) and two nodal tables of 6 reals per stored node (one record each).
//   iunit   in   unit of the file (open, unformatted, at its start).
//   numel, numqb, numels, numnp  in  counts of the current model.
//   el78    out  78 x numel.   qb171  out  171 x numqb.   sh300  out  300 x numels.
//   idnp    in   numnp current node ids.
//   nd6a, nd6b  out  6 x numnp: the two nodal tables, row of the node of the same id; with
//                kn = numnp taken in stored order; otherwise by mrgids (an id on one side
//                only is listed, and a node without a stored row keeps its values).
//   iwk     work at least kn integers.   rwk  work at least 12 kn reals.
//   lout    in   listing unit.
//   ierr    out  0; -2 a record missing, broken or of another length than due, or kn
//                above the scratch (one line names the file and the record). Every
//                record is checked before the first table is written.
// Tables after the two nodal ones are not read.
void rdrst(int32_t iunit, int32_t numel, int32_t numqb, int32_t numels, int32_t numnp,
           MatR el78, MatR qb171, MatR sh300, VecI idnp, MatR nd6a, MatR nd6b, VecI iwk,
           VecR rwk, int32_t lout, int32_t& ierr);

}  // namespace vyx
