// input_tables.hpp: InputTables and input_tables: the views of the input tables of the first
// partition.
//   input_tables.cpp  input_tables
#pragma once

#include <cstdint>

#include "common/arrays.hpp"
#include "common/commons.hpp"
#include "tables/tables.hpp"

namespace vyx {

// The input tables of the first partition, as views starting at each table's first word
// and sized as the partition carved them (counts of the counting pass).
struct InputTables {
    // Integer area.
    MatI ielnd;    // 2 x numel:   end nodes of each line element
    MatI iqbnd;    // 3 x numqb:   nodes of each 3-node element
    MatI ielpr;    // 2 x numel:   word 1 property id of each line element
    MatI iqbpr;    // 2 x numqb:   word 1 property id of each 3-node element
    MatI ishpr;    // 2 x numels:  word 1 property id of each shell
    MatI ispc;     // 2 x numspc:  support node, fixity code kfix
    MatI ipr;      // nipw x nptab: integer property records
    VecI mtype;    // nmtab:       material type codes
    MatI indeq;    // 3 x numndeq: master, slave, dof code
    MatI mpcdof;   // 6 x nummpc:  dof code of each coefficient row
    MatI impc;     // 3 x nummpc:  master, slave, dof code
    MatI ishnd;    // 4 x numels:  corner nodes (records of four words)
    VecI idel;     // numel
    VecI idqb;     // numqb
    VecI idsh;     // numels
    VecI idnp;     // numnp (room for the generated middle nodes included)
    VecI idmt;     // nmtab
    VecI idpr;     // nptab
    MatI isec;     // 4 x numsec
    MatI imass;    // 2 x numms:   node id, direction code
    // Real area.
    MatR cmpc;     // 36 x nummpc: 6 x 6 coefficients, row i column j at 6(j-1)+i
    MatR coor;     // 3 x numnp
    MatR vvec;     // 3 x nptab
    VecR prval;    // nptab
    MatR rpr;      // nrpw x nptab
    VecR amass;    // numms
    MatR rmat;     // nmatw x nmtab
    MatR rsec;     // 6 x numsec
    VecR ipt;      // 3 nlay1 nusir: layer-point records
    VecR spcrv;    // 3 nsppt: spring curve points
    VecI iwk;      // the free rest of ia behind the input tables: scratch of inpchk
};

// input_tables: views of the wkpar1 tables that the input pass fills.
//   t      in  start indices of the first partition (wkpar1 done, storage check passed).
//   a, ia  in  the work areas, word 1 at element (1).
//   mc     in  model counts of the counting pass (table extents).
//   numms  in  concentrated-mass entries.
// Every view starts at its table's first word and spans the table's length (records of
// the widths the tables are laid out with; ishnd: records of four words).
InputTables input_tables(const Tables& t, VecR a, VecI ia, const Modcnt& mc, int32_t numms);

}  // namespace vyx
