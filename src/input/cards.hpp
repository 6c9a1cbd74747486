// The keyword table of the card deck and the card codes.
//
// cardtb(k), k = 1..43: four-character keywords, lower case, compared exactly (a
// three-letter keyword carries a trailing blank). kcard(key) is the 1-based position of
// the first entry equal to key, 44 when none is. Codes 34, 35, 38, 39, 40 and 43 repeat
// "idum" and are never matched.
#pragma once

#include <cstdint>
#include <string_view>

namespace vyx {

inline constexpr int32_t kcard_unknown = 44;

// Card codes by name.
enum Card : int32_t {
    c_titl = 1, c_node, c_supp, c_elem, c_mate, c_sect, c_scal, c_nspr, c_gap, c_sets,
    c_grav, c_ckpo, c_rest, c_debu, c_prop, c_gpro, c_nsp2, c_hsup, c_pcca, c_pivo,
    c_ndeq, c_rigi, c_cqua, c_pshe, c_gtru, c_cqli, c_mpc, c_dans, c_ctri, c_ptri,
    c_oons, c_idum, c_take, c_mass = 36, c_damp = 37, c_init = 41, c_eige = 42
};

// Keyword k of the table (1..43), four characters.
std::string_view cardtb(int32_t k);

// Card code of a four-character keyword (columns 2 to 5 of a keyword line).
int32_t kcard(std::string_view key);

}  // namespace vyx
