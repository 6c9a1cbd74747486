#include "input/cards.hpp"

namespace vyx {

namespace {
constexpr std::string_view table[43] = {
    "titl", "node", "supp", "elem", "mate", "sect", "scal", "nspr", "gap ", "sets",
    "grav", "ckpo", "rest", "debu", "prop", "gpro", "nsp2", "hsup", "pcca", "pivo",
    "ndeq", "rigi", "cqua", "pshe", "gtru", "cqli", "mpc ", "dans", "ctri", "ptri",
    "oons", "idum", "take", "idum", "idum", "mass", "damp", "idum", "idum", "idum",
    "init", "eige", "idum"};
}  // namespace

std::string_view cardtb(int32_t k)
{
    return (k >= 1 && k <= 43) ? table[k - 1] : std::string_view();
}

int32_t kcard(std::string_view key)
{
    for (int32_t k = 1; k <= 43; ++k)
        if (table[k - 1] == key) return k;
    return kcard_unknown;
}

}  // namespace vyx
