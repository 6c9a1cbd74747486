// generation_lists.cpp: rdgen: generation lines with lists of (value, integer) pairs.
#include <algorithm>
#include <vector>

#include "io/record_io.hpp"
#include "input/generation_lists.hpp"

namespace vyx {

void rdgen(VecI igen, VecR vlist, VecI ilist, int32_t& ngen, int32_t& nlist, int32_t nin, int32_t nent,
           int32_t lout, int32_t& nerr)
{
    const int32_t maxgen = igen.size() / 4;
    const int32_t maxlst = std::min(vlist.size(), ilist.size());
    MatI gen(igen.data(), 4, maxgen, "igen");   // gen(w, e): word w of entry e
    for (int32_t item = 1; item <= nent; ++item) {
        // 1. Line 1: the generation fields and the first three pairs.
        int32_t id = 0, first = 0, last = 0, step = 0, np = 0;
        double v[3] {};
        int32_t k[3] {};
        if (!read_fmt(nin, "(5i10,3(e10.0,i10))", id, first, last, step, np, v[0], k[0], v[1], k[1], v[2], k[2]))
            return;
        if (step == 0) step = 1;
        if (last == 0) last = first;
        np = std::max(np, 0);
        std::vector<double> pv(v, v + std::min(np, 3));
        std::vector<int32_t> pk(k, k + std::min(np, 3));
        // 2. Further pairs, four a line.
        while (static_cast<int32_t>(pv.size()) < np) {
            double w[4] {};
            int32_t m[4] {};
            if (!read_fmt(nin, "(4(e10.0,i10))", w[0], m[0], w[1], m[1], w[2], m[2], w[3], m[3])) return;
            for (int32_t j = 0; j < 4 && static_cast<int32_t>(pv.size()) < np; ++j) {
                pv.push_back(w[j]);
                pk.push_back(m[j]);
            }
        }
        // 3. The entries of the item, all pointing to its pairs.
        const int32_t count = (last - first) / step + 1;
        if (count < 1) continue;   // last on the wrong side of first: no entry, no pair
        if (ngen + count > maxgen || nlist + np > maxlst) {
            write_fmt(lout, "(' ** error rdgen table full at id=',i10)", id);
            ++nerr;
            continue;
        }
        const int32_t ptr = nlist + 1;
        for (int32_t j = 1; j <= np; ++j) {
            vlist(nlist + j) = pv[j - 1];
            ilist(nlist + j) = std::max(pk[j - 1], 1);
        }
        nlist += np;
        for (int32_t g = 1; g <= count; ++g) {
            const int32_t e = ngen + g;
            gen(1, e) = id;
            gen(2, e) = first + (g - 1) * step;
            gen(3, e) = ptr;
            gen(4, e) = np;
        }
        ngen += count;
    }
}

}  // namespace vyx
