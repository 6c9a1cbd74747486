// constraint_cards.cpp: rdrigi, rdndeq, rdmpc, rdmass, rddamp: readers of the rigid-link,
// node-equalisation, multi-point constraint, concentrated-mass and damping cards.
#include <cmath>

#include "common/commons.hpp"
#include "common/table_layouts.hpp"
#include "io/record_io.hpp"
#include "input/input_pass.hpp"

namespace vyx {

// One line per item, holding a property id and its master. Each accepted item appends a rigid-type
// property row after nptab; an unreadable line ends the card.
void rdrigi(int32_t nscr, int32_t n, VecI idpr, MatI ipr, int32_t& nptab, int32_t& nerr)
{
    for (int32_t item = 1; item <= n; ++item) {
        int32_t pid = 0, master = 0;
        if (!read_fmt(nscr, "(2i10)", pid, master)) return;
        // With first = last and count 1 only the room left in idpr is tested; a full table skips
        // the item and counts an error.
        if (!gen_check("rigi", pid, pid, 1, 1, nptab, idpr.size(), nerr)) continue;
        ++nptab;
        idpr(nptab) = pid;
        ipr(ipr_master, nptab) = master;
        ipr(ipr_ptype, nptab) = pt_rigid;
    }
}

void rdndeq(int32_t nscr, int32_t n, MatI indeq, int32_t& numndeq, int32_t& nerr)
{
    for (int32_t item = 1; item <= n; ++item) {
        int32_t first = 0, last = 0, step = 0, slave = 0, code = 0;
        if (!read_fmt(nscr, "(5i10)", first, last, step, slave, code)) return;
        // A blank last means a single entry, and a code below 1 means all six freedoms, 123456.
        if (last == 0) last = first;
        if (code < 1) code = 123456;
        const int64_t count = gen_triple(first, last, step);
        // The checks run in order (count and room, slave id range, code), and the first failure
        // skips the item without writing any entry.
        if (!gen_check("ndeq", first, last, step, count, numndeq, indeq.ncol(), nerr)) continue;
        if (!gen_ids_fit("ndeq", first, step, count, {slave}, nerr)) continue;
        if (!dof_code_check("ndeq", first, code, nerr)) continue;
        for (int32_t k = 1; k <= count; ++k) {
            const int32_t e = numndeq + k;
            indeq(1, e) = gen_id(first, k, step);
            indeq(2, e) = gen_id(slave, k, step);
            indeq(3, e) = code;
        }
        // The running count moves only after every entry of the item is stored.
        numndeq += static_cast<int32_t>(count);
    }
}

// An item is a header line plus one coefficient line per digit of its code, so a line count that
// is wrong shifts every later item.
void rdmpc(int32_t nscr, int32_t n, MatI impc, MatI mpcdof, MatR cmpc, int32_t& nummpc,
           int32_t& nerr)
{
    for (int32_t item = 1; item <= n; ++item) {
        int32_t first = 0, last = 0, step = 0, slave = 0, code = 0;
        if (!read_fmt(nscr, "(5i10)", first, last, step, slave, code)) return;
        if (last == 0) last = first;
        if (code < 1) code = 123456;
        // A bad code does not skip at once: its coefficient lines must still be consumed, so the
        // failure is carried in ok.
        bool ok = dof_code_check("mpc", first, code, nerr);
        // Coefficient lines: one per decimal digit of the code, all read so that the
        // next item starts where the counting pass put it; rows beyond 6 are not kept.
        const int32_t nrow = dof_digits(code);
        int32_t rcodeb[6] = {0, 0, 0, 0, 0, 0};
        VecI rcode(rcodeb, 6, "rcode");           // row codes of rows 1..6
        double cw[36] = {};
        MatR crow(cw, 6, 6, "crow");              // crow(i, j): row i, column j as read
        int32_t mrowb[6] = {0, 0, 0, 0, 0, 0};
        VecI mrow(mrowb, 6, "mrow");              // coefficients kept per row
        for (int32_t i = 1; i <= nrow; ++i) {
            int32_t rc = 0;
            double cb[6] = {0, 0, 0, 0, 0, 0};
            VecR c(cb, 6, "c");                   // the line's coefficients
            // An unreadable coefficient line ends the whole card, like an unreadable header.
            if (!read_fmt(nscr, "(i10,6e10.0)", rc, c(1), c(2), c(3), c(4), c(5), c(6))) return;
            if (rc < 1) rc = 123456;
            if (!dof_code_check("mpc", first, rc, nerr)) ok = false;
            if (i > 6) continue;
            rcode(i) = rc;
            // Row i keeps as many coefficients as its row code has digits, e.g. row code 13 keeps
            // c(1) and c(2); an invalid row code keeps none.
            mrow(i) = dof_code_ok(rc) ? dof_digits(rc) : 0;
            for (int32_t j = 1; j <= 6; ++j) crow(i, j) = c(j);
        }
        // Generation is checked only after all coefficient lines are read, so a skipped item still
        // leaves the reader at the next header.
        const int64_t count = gen_triple(first, last, step);
        if (!gen_check("mpc", first, last, step, count, nummpc, impc.ncol(), nerr)) continue;
        if (!gen_ids_fit("mpc", first, step, count, {slave}, nerr)) continue;
        if (!ok) continue;
        for (int32_t k = 1; k <= count; ++k) {
            const int32_t e = nummpc + k;
            impc(1, e) = gen_id(first, k, step);
            impc(2, e) = gen_id(slave, k, step);
            impc(3, e) = code;
            // Reached only when ok, so the code is valid and nrow is at most 6.
            for (int32_t i = 1; i <= nrow; ++i) {
                mpcdof(i, e) = rcode(i);
                // Coefficient j of row i goes to row 6*(j-1)+i of the entry's column: row 2,
                // coefficient 3 lands in row 14.
                for (int32_t j = 1; j <= mrow(i); ++j)
                    cmpc(6 * (j - 1) + i, e) = crow(i, j);
            }
        }
        nummpc += static_cast<int32_t>(count);
    }
}

void rdmass(int32_t nscr, int32_t n, MatI imass, VecR amass, int32_t& numms, int32_t& nerr)
{
    for (int32_t item = 1; item <= n; ++item) {
        int32_t first = 0, last = 0, step = 0, code = 0;
        double wt = 0.0;
        if (!read_fmt(nscr, "(4i10,e10.0)", first, last, step, code, wt)) return;
        if (last == 0) last = first;
        const int64_t count = gen_triple(first, last, step);
        if (!gen_check("mass", first, last, step, count, numms, amass.size(), nerr)) continue;
        // Unlike ndeq and mpc, a code below 1 gets no default and fails this check.
        if (!dof_code_check("mass", first, code, nerr)) continue;
        for (int32_t k = 1; k <= count; ++k) {
            const int32_t e = numms + k;
            imass(1, e) = gen_id(first, k, step);
            imass(2, e) = code;
            amass(e) = wt;
        }
        numms += static_cast<int32_t>(count);
    }
}

// Returns false only when the line cannot be read; every other case consumes it, and on an error
// alpha and beta are left unchanged.
bool rddamp(int32_t nscr, double& alpha, double& beta, int32_t& nerr)
{
    double h1 = 0, f1 = 0, h2 = 0, f2 = 0;
    if (!read_fmt(nscr, "(4e10.0)", h1, f1, h2, f2)) return false;
    // 1. A zero frequency defines no damping.
    if (f1 == 0.0 || f2 == 0.0) {
        write_fmt(runctl.lout, "(/,tr2,'**** input error : (damping constant f1','or f2 = 0)')");
        ++nerr;
        return true;
    }
    // 2. Equal frequencies leave the two conditions dependent.
    if (std::fabs(f1 - f2) < 0.009999999776482582) {
        ++nerr;
        write_fmt(runctl.lout, "('** error=>  f1 and f2(hz)=',2f10.2,' are almost equal')", f1, f2);
        return true;
    }
    // 3. Ratio h1 at f1 and h2 at f2 for C = alpha M + beta K.
    const double d = f1 * f1 - f2 * f2;
    // For h1 = h2 = 0.05, f1 = 1, f2 = 2: d = -3, a = 12.566*2*(-0.05)/(-3) = 0.4189 and b =
    // (-0.05)/(-3)/3.1416 = 0.005305. With omega = 2 pi f, alpha/(2 omega) + beta omega/2 then
    // gives 0.05 at both frequencies.
    const double a = 12.566370614 * f1 * f2 * (f1 * h2 - f2 * h1) / d;
    const double b = (f1 * h1 - f2 * h2) / d / 3.1415926535;
    // 4. Constants beyond the range of reals (huge frequencies or ratios) are refused.
    if (!std::isfinite(a) || !std::isfinite(b)) {
        write_fmt(runctl.lout,
                  "('** error=>  damp card h1, f1, h2, f2=',4g12.4,' give a damping constant"
                  " that is not a finite number')",
                  h1, f1, h2, f2);
        ++nerr;
        return true;
    }
    // The outputs are assigned only after both constants proved finite.
    alpha = a;
    beta = b;
    return true;
}

}  // namespace vyx
