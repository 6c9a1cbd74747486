// shell_blocks.hpp: the run-wide records of the shell block routines.
//
//   shbnd   block lists of the shell phases: corner nodes, property and stiffness-extension
//           flag of each slot of the current block of up to 16 shells (entry s for slot s)
//   shblka  scratch of the shell kernels: nsha arrays of 16 reals, then a 9 x 9 and a
//           9 x 8 work matrix per slot (wk81, wk72)
//   shblkb  scratch of the shell kernels: nshb arrays of 16 reals
//
// The kernels write each scratch array before they read it; nothing carries over from
// one call to the next. reset_shell_blocks() clears all three (used by tests).
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

inline constexpr int32_t nbdim = 16;   // slots of a shell block
inline constexpr int32_t nsha = 64;    // 16-real arrays of shblka
inline constexpr int32_t nshb = 32;    // 16-real arrays of shblkb

struct Shbnd {
    Fixed1<int32_t, nbdim> nb1, nb2, nb3, nb4;   // corner nodes (a triangle repeats nb3)
    Fixed1<int32_t, nbdim> kprop;                // property index
    Fixed1<int32_t, nbdim> kjsf;                 // stiffness-extension flag (jsinf)
};

struct Shblka {
    double arrays[nsha * nbdim] {};
    double wk81[81 * nbdim] {};   // 9 x 9 per slot, column by column
    double wk72[72 * nbdim] {};   // 9 x 8 per slot, column by column
    // arr(k): array k (1..nsha) of 16 reals.
    VecR arr(int32_t k);
};

struct Shblkb {
    double arrays[nshb * nbdim] {};
    // arr(k): array k (1..nshb) of 16 reals.
    VecR arr(int32_t k);
};

extern Shbnd shbnd;
extern Shblka shblka;
extern Shblkb shblkb;

void reset_shell_blocks();

}  // namespace vyx
