// incremental.cpp: solinc, fndlcs, accnod: the routines of an incremental solution built
// on the internal-force pass: one load increment, the load entries of each load case,
// and extra nodes for accelerated-node entries.
#include <algorithm>

#include "common/commons.hpp"
#include "intforce/intforce.hpp"
#include "io/record_io.hpp"
#include "solver/eigen/eigen.hpp"
#include "solver/equations/equations.hpp"

namespace vyx {

namespace {

// slave_increment: the increment u (6) of slave node k from the solution r, through its
// constraint as exndis expands a mode: v takes the solution at each of the node's
// locations (by magnitude; 0 when restrained); a rigid-link slave (mstnod > 0) gets
// G v (gmatrl, offset from its master), an MPC slave (1 <= -mstnod <= nummpc) G v with v
// its master's six values (eqncom), an equalisation slave v itself.
void slave_increment(VecR u, int32_t k, VecR r, int32_t neqns, MatR xyz, MatI nid,
                     VecI mstnod, VecR cmpc, int32_t nummpc)
{
    double gb[36], vb[6];
    MatR g(gb, 6, 6, "g");   // u = g v
    VecR v(vb, 6, "v");
    auto value = [&](int32_t q) {
        const int32_t e = q < 0 ? -q : q;
        return e >= 1 && e <= neqns ? r(e) : 0.0;
    };
    for (int32_t b = 1; b <= 6; ++b) v(b) = value(nid(b, k));
    const int32_t m = mstnod(k);
    for (int32_t j = 1; j <= 6; ++j)
        for (int32_t i = 1; i <= 6; ++i) g(i, j) = i == j ? 1.0 : 0.0;
    if (m > 0) {
        gmatrl(VecR(gb, 36, "g"), xyz(1, m), xyz(2, m), xyz(3, m), xyz(1, k), xyz(2, k), xyz(3, k));
    } else if (m < 0 && -m <= nummpc) {
        for (int32_t j = 1; j <= 6; ++j)
            for (int32_t i = 1; i <= 6; ++i) g(i, j) = cmpc(36 * (-m - 1) + 6 * (j - 1) + i);
        if (eqncom.impc.size() >= -3 * m) {
            const int32_t master = eqncom.impc(3 * (-m - 1) + 1);
            if (master >= 1 && master <= nid.ncol())
                for (int32_t b = 1; b <= 6; ++b) v(b) = value(nid(b, master));
        }
    }
    for (int32_t i = 1; i <= 6; ++i) {
        double s = 0.0;
        for (int32_t j = 1; j <= 6; ++j) s += g(i, j) * v(j);
        u(i) = s;
    }
}

}  // namespace

void solinc(MatR du, VecR u, int32_t numnp, int32_t neqns, MatR xyz, VecR stf, VecI maxa,
            MatI nid, VecR r, VecI mstnod, VecR cmpc, int32_t nummpc)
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
    // 4. Spread over the nodes: free entries add to du and u, restrained ones are 0, an
    //    entry 0 stays as it is, and a slave entry adds its share of the increment that its
    //    constraint transfers to the node (as the assembly ties it to its master).
    for (int32_t n = 1; n <= numnp; ++n) {
        bool slave = false;
        for (int32_t i = 1; i <= 6; ++i) {
            const int32_t q = nid(i, n);
            if (q > neqns) {
                du(i, n) = 0.0;
            } else if (q >= 1) {
                du(i, n) += r(q);
                u(q) += r(q);
            }
            slave = slave || q < 0;
        }
        if (!slave) continue;
        double sb[6];
        VecR s(sb, 6, "slave");
        slave_increment(s, n, r, neqns, xyz, nid, mstnod, cmpc, nummpc);
        for (int32_t i = 1; i <= 6; ++i)
            if (nid(i, n) < 0) du(i, n) += s(i);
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
