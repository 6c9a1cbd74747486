// The model file "<plain deck>.in": the whole model in internal numbering, as text.
#pragma once

#include <cstdint>
#include <string>

#include "common/arrays.hpp"
#include "common/commons.hpp"
#include "tables/tables.hpp"

namespace vyx {

// wrmodl: write the body of the model file on unit iunit: title, nodes (external id and
// coordinates in internal order), line, 3-node and shell elements (external id, internal
// node numbers and records), supports, properties (record, orientation vector, reals or
// section parts) and materials (id, type code, 23 reals).
//   a, ia  in  work areas;  t  in  table starts;  iunit  in  the open model-file unit.
void wrmodl(VecR a, VecI ia, const Tables& t, int32_t iunit);

// isetsp: the six sets flags as one decimal number (flag 1 leftmost): written with
// "(tr2,6i1)" into an 8-character record and read back with "(i8)".
int32_t isetsp();

// write_model_file: the whole file: opens unit 21 on the deck name (trailing blanks
// removed) followed by ".in", writes the header, the twenty counts, the body and nroot,
// and closes the unit.
//   fdeck   in  plain deck name (blank-padded).
//   numcel, mxcels, numns  in  counts of the run driver;  nroot  in  modes asked for.
void write_model_file(const std::string& fdeck, VecR a, VecI ia, const Tables& t, int32_t numcel,
                      int32_t mxcels, int32_t numns, int32_t nroot);

}  // namespace vyx
