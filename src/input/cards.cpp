/*
 * Maps card codes to four-character keywords and back through one 43-entry table. kcard scans from
 * code 1 and returns the first match, so "idum" always resolves to 32 and any other key gives
 * kcard_unknown.
 */
#include "input/cards.hpp"

#include "common/arrays.hpp"

namespace vyx {

namespace {
constexpr std::string_view table_w[43] = {
    "titl", "node", "supp", "elem", "mate", "sect", "scal", "nspr", "gap ", "sets",
    "grav", "ckpo", "rest", "debu", "prop", "gpro", "nsp2", "hsup", "pcca", "pivo",
    "ndeq", "rigi", "cqua", "pshe", "gtru", "cqli", "mpc ", "dans", "ctri", "ptri",
    "oons", "idum", "take", "idum", "idum", "mass", "damp", "idum", "idum", "idum",
    "init", "eige", "idum"};
// table(k): keyword of card k.
const std::string_view& table(int32_t k)
{
    // The 1-based Vec view makes k = 1 yield "titl" and k = 43 the last entry.
    return Vec<const std::string_view>(table_w, 43, "table")(k);
}
}  // namespace

std::string_view cardtb(int32_t k)
{
    // A code outside 1..43 gives an empty view instead of indexing the table.
    return (k >= 1 && k <= 43) ? table(k) : std::string_view();
}

int32_t kcard(std::string_view key)
{
    for (int32_t k = 1; k <= 43; ++k)
        if (table(k) == key) return k;
    return kcard_unknown;
}

}  // namespace vyx
