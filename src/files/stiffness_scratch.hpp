// stiffness_scratch.hpp: save_stiffness, restore_stiffness: the assembled skyline stiffness
// kept in a scratch file while the eigen solution factorises it in place.
//
// Before the factorisation most words of a skyline store are zero (the profile is filled only
// by the factors), so the file holds the stored runs of the store and not the whole store:
//   record 1: three int32: nwktl, nrun, nval
//   record 2: nrun pairs of int32: the first word (1-based) and the length of each run
//   record 3: nval eight-byte reals: the words of the runs, run after run
// A run ends where 32 or more words in a row are all-zero bit patterns (-0.0 is stored), and
// the words outside the runs are those zeros; the runs ascend and do not touch. The file is
// private to the run (written, read back once, deleted), so its layout is free to change.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// save_stiffness: stf(1..nwktl) as the three records above on iunit (open, unformatted, at
// its start). Memory: 24 bytes for each run besides the store.
void save_stiffness(int32_t iunit, VecR stf, int32_t nwktl);

// restore_stiffness: stf(1..nwktl) read back from the three records save_stiffness wrote
// (iunit rewound to its start). A missing, short or inconsistent record ends the run with
// " ** I/O error on unit ..." naming the file: the store would not hold K.
void restore_stiffness(int32_t iunit, VecR stf, int32_t nwktl);

}  // namespace vyx
