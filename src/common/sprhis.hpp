// sprhis.hpp: sprhis, reset_sprhis, save_sprhis, restore_sprhis: the history record of the springs of the "take" card.
//
// Twenty arrays of sprhis_size entries each, entry n belonging to the take spring whose
// running number in the nonlinear-spring group is n (1 .. sprhis_size). All entries start
// at 0 and keep their values between calls: the peak-oriented law writes its spring's
// entry on every call, also in the stiffness phase. The arrays lie end to end in this
// order: 18 of 8-byte reals, then 2 of 4-byte integers.
//   hsumax, hsumin    largest and smallest displacement reached
//   hsfmax, hsfmin    largest and smallest force reached
//   hsf8, hsu8, hsk8r    force, displacement where the inner unloading of state 8 began,
//                        and the slope of the branch it returns to
//   hsf10, hsu10, hsk10r the same for state 10
//   hsk3, hsk4, hsk6, hsk7, hsk8, hsk9, hsk10, hsk11  branch slopes of states 3 .. 11
//   hsr8, hsr10       states that states 8 and 10 return to (4 or 11; 7 or 9)
// A model whose take springs number more than sprhis_size is refused at set-up.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

inline constexpr int32_t sprhis_size = 200000;   // springs the record holds

struct Sprhis {
    double hsumax[sprhis_size], hsumin[sprhis_size], hsfmax[sprhis_size], hsfmin[sprhis_size];
    double hsf8[sprhis_size], hsu8[sprhis_size], hsk8r[sprhis_size];
    double hsf10[sprhis_size], hsu10[sprhis_size], hsk10r[sprhis_size];
    double hsk3[sprhis_size], hsk4[sprhis_size], hsk6[sprhis_size], hsk7[sprhis_size];
    double hsk8[sprhis_size], hsk9[sprhis_size], hsk10[sprhis_size], hsk11[sprhis_size];
    int32_t hsr8[sprhis_size], hsr10[sprhis_size];
};

extern Sprhis sprhis;

// reset_sprhis: every entry back to 0 (tests).
void reset_sprhis();

// SprhisEntry: the twenty words of one entry, copied out of the record (18 reals in the
// order of the arrays above, then the 2 integers).
struct SprhisEntry {
    double r[18];
    int32_t i[2];
};

// save_sprhis, restore_sprhis: copy entry n (1 .. sprhis_size, not checked) out of the
// record and back into it, so that a trial call can leave the committed history as it was.
SprhisEntry save_sprhis(int32_t n);
void restore_sprhis(int32_t n, const SprhisEntry& e);

}  // namespace vyx
