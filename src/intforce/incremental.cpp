// incremental.cpp: solinc, fndlcs, accnod: the routines of an incremental solution built
// on the internal-force pass: one load increment, the load entries of each load case,
// and extra nodes for accelerated-node entries.
#include <algorithm>

#include "common/commons.hpp"
#include "intforce/intforce.hpp"
#include "io/record_io.hpp"
#include "solver/eigen/eigen.hpp"

namespace vyx {

void solinc(MatR du, VecR u, int32_t numnp, int32_t neqns, VecR stf, VecI maxa, MatI nid,
            VecR r)
{
    const int32_t lout = runctl.lout;
    const int32_t idb = runctl.idebug(1);
    // 1. The load.  2. The solution.  3. The increment.
    if (idb > 0) {
        write_list(lout, " load vector(before redbak)***");
        write_fmt(lout, "(6g12.4)", r.from(1, neqns));
    }
    redbak(stf, r, maxa, neqns);
    if (idb > 1) {
        write_list(lout, " load vector(after redbak)***");
        write_fmt(lout, "(6g12.4)", r.from(1, neqns));
    }
    // 4. Spread over the nodes: free entries add to du and u, restrained ones are 0, a
    //    slave takes its master's increment, an entry 0 stays as it is.
    for (int32_t n = 1; n <= numnp; ++n)
        for (int32_t i = 1; i <= 6; ++i) {
            const int32_t q = nid(i, n);
            if (q > neqns) {
                du(i, n) = 0.0;
            } else if (q >= 1) {
                du(i, n) += r(q);
                u(q) += r(q);
            } else if (q < 0) {
                if (-q <= neqns) du(i, n) += r(-q);
                else du(i, n) = 0.0;
            }
        }
    // 5. Listing.
    if (idb > 0) {
        write_list(lout, " ** incremental disp. (ddisp)**");
        for (int32_t n = 1; n <= numnp; ++n) write_fmt(lout, "(i4,'=>',6e11.4)", n, du.col(n));
    }
}

void fndlcs(MatI table, int32_t ncase, VecI counts, VecI caseid, VecI setid, VecI val1,
            VecI val2, VecI starts, int32_t& nerr)
{
    // Count and start argument read by each of the ten triples.
    static const int32_t kcb[10] = {1, 2, 3, 4, 5, 7, 6, 8, 9, 10};
    static const int32_t ksb[10] = {3, 2, 1, 4, 5, 7, 6, 8, 9, 10};
    const Vec<const int32_t> kc(kcb, 10, "kc"), ks(ksb, 10, "ks");
    for (int32_t k = 1; k <= ncase; ++k) {
        const int32_t id = caseid(k);
        int32_t total = 0;
        for (int32_t q = 1; q <= 10; ++q) {
            const int32_t n = counts(kc(q)), s = starts(ks(q));
            const int32_t w = 3 * q - 1;   // words w, w + 1, w + 2 of the case's record
            int32_t found = 0;
            const int32_t last = std::min(s + n, setid.size());
            for (int32_t i = std::max(s + 1, 1); i <= last; ++i) {
                if (setid(i) != id) continue;
                if (found == 0) {
                    table(w + 1, k) = val1(i);
                    table(w + 2, k) = val2(i);
                }
                ++found;
            }
            table(w, k) = found;
            total += found;
        }
        if (total == 0) {
            ++nerr;
            write_list(runctl.lout, " loading set not found **", " error lcase=", id);
        }
    }
}

void accnod(MatR coor, VecI idnp, MatI added, VecR addval, int32_t& nadd, int32_t& n,
            int32_t nmax, MatI entry, int32_t m, MatR entval, int32_t& nerr)
{
    const int32_t lout = runctl.lout;
    nadd = 0;
    nerr = 0;
    const int32_t n0 = n;
    for (int32_t e = 1; e <= m; ++e) {
        const int32_t r = entry(1, e);
        if (r >= 0) continue;
        int32_t j = 0;
        for (int32_t i = 1; i <= n0 && j == 0; ++i)
            if (idnp(i) == -r) j = i;
        if (j == 0) {
            ++nerr;
            write_fmt(lout, "(' ** accelated node not found =>',i8)", -r);
            continue;
        }
        if (n0 + nadd + 1 > nmax) {
            ++nerr;
            write_fmt(lout, "(' ** accelated node table full =>',i8)", -r);
            continue;
        }
        const int32_t an = ++nadd;
        idnp(n0 + an) = -an;
        for (int32_t i = 1; i <= 3; ++i) coor(i, n0 + an) = coor(i, j);
        entry(1, e) = -an;
        added(1, an) = -r;
        added(2, an) = -an;
        added(3, an) = entry(3, e);
        addval(an) = entval(2, e);
    }
    n = n0 + nadd;
}

}  // namespace vyx
