// line_layouts.hpp: named words of the records that the line-element phases read.
//   ipr(w, p)    integer property record, nipw = 8 words
//   ielpr(w, e)  per line element: property index, running number within its type group
//   ielnd(w, e)  per line element: its two internal nodes
#pragma once

#include <cstdint>

namespace vyx::line {

inline constexpr int32_t ipr_mat = 1;     // material index (type 10) or spring dof d (springs)
inline constexpr int32_t ipr_npts = 2;    // points of a nonlinear spring's curve (type 3)
inline constexpr int32_t ipr_curve = 4;   // row offset of its curve in spcrv (type 3)
inline constexpr int32_t ipr_ptype = 5;   // property type code

inline constexpr int32_t ielpr_prop = 1;  // property index
inline constexpr int32_t ielpr_grp = 2;   // running number within the type group (cell offset)

// Property type codes of the line elements.
inline constexpr int32_t pt_fiber = 0;    // "sect" fiber-section beam
inline constexpr int32_t pt_scal = 1;     // "scal" spring
inline constexpr int32_t pt_visc = 2;     // "scal" damper
inline constexpr int32_t pt_nspr = 3;     // "nspr" nonlinear spring
inline constexpr int32_t pt_bearing = 4;  // "nsp2" rubber bearing
inline constexpr int32_t pt_pcca = 5;     // "pcca" gap spring
inline constexpr int32_t pt_gap = 6;      // "gap"
inline constexpr int32_t pt_pivo = 7;     // "pivo" slip-bilinear spring
inline constexpr int32_t pt_dans = 8;     // "dans" spring
inline constexpr int32_t pt_oons = 9;     // "oons" member-end spring
inline constexpr int32_t pt_beam = 10;    // "prop", "gpro" elastic beam
inline constexpr int32_t pt_truss = 11;   // "gtru" truss
inline constexpr int32_t pt_hsup1 = 30;   // "hsup" hysteretic supports 30 to 32
inline constexpr int32_t pt_hsup3 = 32;
inline constexpr int32_t pt_take = 33;    // "take" spring
inline constexpr int32_t pt_rigid = 99;   // "rigi" rigid link
inline constexpr int32_t pt_trussg = 111; // "gtru" truss with the flag set
inline constexpr int32_t pt_max = 111;    // codes above are skipped

}  // namespace vyx::line
