// check_extras.cpp: count_line_types, chk_range_slaves.
#include "model/check_extras.hpp"

#include "common/commons.hpp"
#include "io/record_io.hpp"

namespace vyx {

// Counts elements by the type code in word 5 of their property row into a 21-word table. A code
// missing from slots is not counted. No code maps to words 5 to 8, 20 or 21, so they stay 0.
void count_line_types(VecI ntyp, MatI ielpr, MatI ipr, int32_t numel)
{
    // Table word of each counted type code.
    struct Slot { int32_t ptype, word; };
    static constexpr Slot slots[] = {{99, 1}, {0, 2},   {10, 3},  {11, 4},  {1, 9},
                                     {2, 10}, {6, 11},  {3, 12},  {4, 13},  {5, 14},
                                     {7, 15}, {8, 16},  {30, 17}, {31, 18}, {32, 19}};
    for (int32_t w = 1; w <= 21; ++w) ntyp(w) = 0;
    for (int32_t e = 1; e <= numel; ++e) {
        const int32_t pt = ipr(5, ielpr(1, e));
        // Each code appears once in slots, so the search stops at the first match.
        for (const Slot& s : slots)
            if (s.ptype == pt) {
                ++ntyp(s.word);
                break;
            }
    }
}

// For range k, reports each node whose mstnod entry names a master between 1 and numnp. Each
// report adds one to nerr, which is not reset here. Positions or node numbers out of range are
// skipped without a report.
void chk_range_slaves(VecI nodes, MatI ncnt, int32_t k, VecI mstnod, VecI idnp, int32_t& nerr)
{
    const int32_t numnp = mstnod.size();
    // For example, ncnt(1, k) = 4 and ncnt(2, k) = 3 give positions 5 to 7.
    const int32_t first = ncnt(1, k) + 1, last = ncnt(1, k) + ncnt(2, k);
    for (int32_t i = first; i <= last; ++i) {
        if (i < 1 || i > nodes.size()) continue;
        const int32_t n = nodes(i);
        if (n < 1 || n > numnp) continue;
        const int32_t m = mstnod(n);
        if (m <= 0 || m > numnp) continue;
        write_fmt(runctl.lout,
                  "('** error *You must not constrain Slave node(',i8,')',/,"
                  "' You should support Master node(',i8,')')",
                  idnp(n), idnp(m));
        ++nerr;
    }
}

}  // namespace vyx
