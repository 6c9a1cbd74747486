// masnid_digcod.cpp: masnid, digcod: concentrated-mass nodes to internal numbers and the
// MPC coefficient blocks expanded to 6 x 6 matrices.
#include <cmath>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "model/id_index.hpp"
#include "model/setup0.hpp"

namespace vyx {

void masnid(VecI imass, VecI idnp, int32_t numms, int32_t numnp, VecI iwk, int32_t liwk,
            int32_t& ierr)
{
    MatI ms(imass.data(), 2, numms, "imass");   // ms(1, i): node id, ms(2, i): direction
    IdIndex nodes;
    nodes.build(idnp, numnp, iwk.from(1, liwk));
    for (int32_t i = 1; i <= numms; ++i) {
        const int32_t id = ms(1, i);
        const int32_t n = nodes.find(id);
        if (n > 0) {
            ms(1, i) = n;
        } else {
            ierr += 1;
            write_list(runctl.lout, " mass node id not found ***");
            write_fmt(runctl.lout, "(a,i8)", " node id=", id);
        }
    }
}

namespace {

// Number of decimal digits of a code, trunc(log10(code) + 1.0); 0 for a code below 1.
int32_t digit_count(int32_t code)
{
    if (code < 1) return 0;
    return static_cast<int32_t>(std::log10(static_cast<double>(code)) + 1.0);
}

// Digits of code, leftmost first, into d[0..n-1], taken by division from the right.
void split_digits(int32_t code, int32_t n, int32_t* d)
{
    for (int32_t k = n - 1; k >= 0; --k) {
        d[k] = code % 10;
        code /= 10;
    }
}

}  // namespace

void digcod(VecR cmpc, int32_t nummpc, VecI impc, VecI mpcdof)
{
    static double wblk[36];                          // W(a, b) at a + 6 (b - 1)
    MatR w(wblk, 6, 6, "w");
    MatR cm(cmpc.data(), 36, nummpc, "cmpc");       // cm(r + 6 (j - 1), i): line r, column j
    MatI mpc(impc.data(), 3, nummpc, "impc");
    MatI mdof(mpcdof.data(), 6, nummpc, "mpcdof");
    for (int32_t i = 1; i <= nummpc; ++i) {
        // 1. Clear W.
        for (int32_t b = 1; b <= 6; ++b)
            for (int32_t a = 1; a <= 6; ++a) w(a, b) = 0.0;
        // 2. Slave degrees of freedom D(1..n) from kdof, leftmost first.
        int32_t dslb[10] {};
        VecI dsl(dslb, 10, "dsl");
        const int32_t n = digit_count(mpc(3, i));
        split_digits(mpc(3, i), n, dslb);
        // 3. Line r: master degrees of freedom E(1..m) from its code.
        for (int32_t r = 1; r <= n && r <= 6; ++r) {
            const int32_t a = dsl(r);
            if (a < 1 || a > 6) continue;   // names no degree of freedom
            int32_t dmsb[10] {};
            VecI dms(dmsb, 10, "dms");
            const int32_t m = digit_count(mdof(r, i));
            split_digits(mdof(r, i), m, dmsb);
            for (int32_t j = 1; j <= m && j <= 6; ++j) {
                const int32_t b = dms(j);
                if (b < 1 || b > 6) continue;
                w(a, b) = cm(r + 6 * (j - 1), i);
            }
        }
        // 4. W over the entry's block, column by column.
        for (int32_t b = 1; b <= 6; ++b)
            for (int32_t a = 1; a <= 6; ++a) cm(a + 6 * (b - 1), i) = w(a, b);
    }
}

}  // namespace vyx
