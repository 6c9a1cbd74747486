// input_tables.hpp: input_tables: the views of the input tables of the first partition.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"
#include "common/commons.hpp"
#include "tables/tables.hpp"
#include "input/input_pass.hpp"

namespace vyx {

// input_tables: views of the wkpar1 tables that the input pass fills.
//   t      in  start indices of the first partition (wkpar1 done, storage check passed).
//   a, ia  in  the work areas, word 1 at element (1).
//   mc     in  model counts of the counting pass (table extents).
//   numms  in  concentrated-mass entries.
// Every view starts at its table's first word and spans the table's length (records of
// the widths the tables are laid out with; ishnd: records of four words).
InputTables input_tables(const Tables& t, VecR a, VecI ia, const Modcnt& mc, int32_t numms);

}  // namespace vyx
