// element_lists.cpp: elmlst, nodprf: the renumbering lists of elements and constraints
// and the skyline profile and band width of a numbering.
#include "model/renum.hpp"

#include <algorithm>

namespace vyx {

void elmlst(int32_t numnp, int32_t numel, int32_t numqb, int32_t nummpc, int32_t numndeq,
            VecI ielnd, VecI iqbnd, VecI impc, VecI indeq, VecI idnp, int32_t numels,
            VecI ishnd, VecI lfam, VecI lptr, VecI linc, const IdIndex& nodes)
{
    (void)numnp;
    (void)idnp;   // searched through `nodes`
    const int32_t n2 = numel + nummpc + numndeq;   // 2-node entries
    MatI mpc(impc.data(), 3, nummpc, "impc");      // mpc(w, i): master, slave, kdof
    MatI ndq(indeq.data(), 3, numndeq, "indeq");

    // 1. 2-node entries: family 110, entry k starts at 2k - 1.
    for (int32_t k = 1; k <= n2; ++k) {
        lfam(k) = kfam_line;
        lptr(k) = 2 * k - 1;
    }
    // 2. Line-element node ids become input indices, in ielnd and in linc.
    for (int32_t w = 1; w <= 2 * numel; ++w) {
        const int32_t j = nodes.find(ielnd(w));
        if (j > 0) ielnd(w) = j;
        linc(w) = j;
    }
    // 3. MPC entries, then node-equalisation records: master and slave indices.
    for (int32_t i = 1; i <= nummpc; ++i) {
        linc(2 * numel + 2 * i - 1) = nodes.find(mpc(1, i));
        linc(2 * numel + 2 * i) = nodes.find(mpc(2, i));
    }
    for (int32_t i = 1; i <= numndeq; ++i) {
        linc(2 * (numel + nummpc) + 2 * i - 1) = nodes.find(ndq(1, i));
        linc(2 * (numel + nummpc) + 2 * i) = nodes.find(ndq(2, i));
    }
    // 4. 3-node elements: family 200, three words each.
    for (int32_t k = 1; k <= numqb; ++k) {
        const int32_t start = 2 * n2 + 3 * (k - 1) + 1;
        lfam(n2 + k) = kfam_three;
        lptr(n2 + k) = start;
        for (int32_t a = 0; a < 3; ++a) {
            const int32_t w = 3 * (k - 1) + 1 + a;
            const int32_t j = nodes.find(iqbnd(w));
            if (j > 0) iqbnd(w) = j;
            linc(start + a) = j;
        }
    }
    // 5. Shells: family 300, four corner words each.
    for (int32_t k = 1; k <= numels; ++k) {
        const int32_t start = 2 * n2 + 3 * numqb + 4 * (k - 1) + 1;
        lfam(n2 + numqb + k) = kfam_shell;
        lptr(n2 + numqb + k) = start;
        for (int32_t a = 0; a < 4; ++a) {
            const int32_t w = 4 * (k - 1) + 1 + a;
            const int32_t j = nodes.find(ishnd(w));
            if (j > 0) ishnd(w) = j;
            linc(start + a) = j;
        }
    }
}

void nodprf(int64_t& profile, int32_t& band, VecI linc, VecI lptr, int32_t nlinc,
            int32_t nlist, int32_t numnp, VecI work)
{
    profile = 0;
    band = 0;
    if (numnp <= 0) return;
    VecI f = work;   // f(i): smallest node sharing an entry with node i
    for (int32_t i = 1; i <= numnp; ++i) f(i) = i;
    for (int32_t k = 1; k <= nlist; ++k) {
        const int32_t first = lptr(k);
        const int32_t last = (k < nlist) ? lptr(k + 1) - 1 : nlinc;
        // Smallest node of the entry, then lower f of each of its nodes to it.
        int32_t m = 0;
        for (int32_t w = first; w <= last; ++w) {
            const int32_t n = linc(w);
            if (n > 0 && (m == 0 || n < m)) m = n;
        }
        if (m == 0) continue;
        for (int32_t w = first; w <= last; ++w) {
            const int32_t n = linc(w);
            if (n > 0 && m < f(n)) f(n) = m;
        }
    }
    for (int32_t i = 1; i <= numnp; ++i) {
        const int32_t h = i - f(i) + 1;
        profile += h;
        band = std::max(band, h);
    }
}

}  // namespace vyx
