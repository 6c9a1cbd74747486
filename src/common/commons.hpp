// Run-wide records: one static instance of each for the whole process.
//
//   runctl  run control (listing unit, debug switches, per-card counts, masses, modes)
//   modcnt  model counts of the counting pass and the fixed record widths
//   gaucom  Gauss-Legendre tables: column n is the n-point rule, row i its point i
//   titcom  title, file names and flags held by the run driver
//
// reset_commons() puts every record back to its start-of-run values, and with them the
// run-wide state kept in other folders (the equation counts, the element routines' work
// arrays), which registers its own reset with register_reset: one run after another in one
// process (tests, the fuzz targets) starts from the same state.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "common/arrays.hpp"

namespace vyx {

inline constexpr int32_t ncards = 43;   // entries of the keyword table

struct Runctl {
    int32_t numms = 0;                   // concentrated-mass entries
    int32_t nroot = 0;                   // modes asked for
    Fixed1<int32_t, ncards> ncard;       // items per card code
    int32_t lout = 29;                   // listing unit
    Fixed1<int32_t, 4> idebug;           // the four integers of the debug card
};

struct Modcnt {
    int32_t numnp = 0;     // nodes
    int32_t numel = 0;     // line elements
    int32_t numspc = 0;    // support records
    int32_t nipw = 8;      // integer words per property
    int32_t nptab = 0;     // properties
    int32_t nmatw = 23;    // real words per material
    int32_t nmtab = 0;     // materials
    int32_t nrpw = 24;     // real words per property
    int32_t numsec = 0;    // section parts
    int32_t nsppt = 0;     // curve points of nonlinear springs
    int32_t numndeq = 0;   // node-equalisation records
    int32_t numels = 0;    // shells
    int32_t nipmx = 0;     // shell layer-history words per shell
    int32_t nlay1 = 0;     // points of a user layer table
    int32_t nusir = 0;     // user layer tables
    int32_t numqb = 0;     // 3-node elements
    int32_t nummpc = 0;    // multi-point constraints
};

struct Gaucom {
    double wgau[9] {};     // wgau(3,3), column-major
    double xgau[9] {};     // xgau(3,3), column-major
    MatR w() { return MatR(wgau, 3, 3, "wgau"); }
    MatR x() { return MatR(xgau, 3, 3, "xgau"); }
};

struct Titcom {
    std::string title = std::string(72, ' ');        // model title, 72 characters
    std::string fmodel = std::string(128, ' ');      // model file name, 128 characters
    int32_t lcase = 0;                               // check-point load case
    int32_t nstep = 0;                               // check-point step number
    Fixed1<int32_t, 6> isets;                        // output flags of the sets card
    std::string fsave = std::string(40, ' ');        // save file name, 40 characters
    std::string finit = std::string(40, ' ');        // init file name, 40 characters
    std::string work = std::string(8, ' ');          // work record for packing the sets flags
};

extern Runctl runctl;
extern Modcnt modcnt;
extern Gaucom gaucom;
extern Titcom titcom;

void reset_commons();

// register_reset(f): reset_commons() calls f too. Use it from the file that defines the state:
//   const bool eqncom_reset = register_reset([] { eqncom = Eqncom(); });
bool register_reset(void (*reset)());

// zero_fill(x): every byte of x set to zero (work arrays of plain numbers).
template <class T>
void zero_fill(T& x)
{
    static_assert(std::is_trivially_copyable_v<T>, "zero_fill takes plain records");
    std::memset(static_cast<void*>(&x), 0, sizeof x);
}

}  // namespace vyx
