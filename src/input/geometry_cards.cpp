// geometry_cards.cpp: rdnode, rdsupp, rdelem, rdcqua, rdctri, rdcqli: readers of the
// node, support, line-element, shell and three-node element cards.
#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "input/input_pass.hpp"

namespace vyx {

void rdnode(int32_t nscr, int32_t n, VecI idnp, MatR coor, int32_t& numnp, int32_t& nerr)
{
    for (int32_t item = 1; item <= n; ++item) {
        int32_t first = 0, last = 0, step = 0;
        double x = 0, y = 0, z = 0, dx = 0, dy = 0, dz = 0;
        if (!read_fmt(nscr, "(3i10,3e15.0,3f10.0)", first, last, step, x, y, z, dx, dy, dz))
            return;
        if (last == 0) last = first;
        const int64_t count = gen_triple(first, last, step);
        if (!gen_check("node", first, last, step, count, numnp, idnp.size(), nerr)) continue;
        for (int32_t k = 1; k <= count; ++k) {
            const int32_t e = numnp + k;
            idnp(e) = gen_id(first, k, step);
            coor(1, e) = x;
            coor(2, e) = y;
            coor(3, e) = z;
            x += dx;
            y += dy;
            z += dz;
        }
        numnp += static_cast<int32_t>(count);
    }
}

void rdsupp(int32_t nscr, int32_t n, MatI ispc, int32_t& numspc, int32_t& nerr)
{
    numspc = 0;
    for (int32_t item = 1; item <= n; ++item) {
        int32_t first = 0, last = 0, step = 0;
        int32_t d[6] = {0, 0, 0, 0, 0, 0};   // fixity digits of degrees of freedom 1 to 6
        if (!read_fmt(nscr, "(i10,6i1,tr4,2i10)", first, d[0], d[1], d[2], d[3], d[4], d[5],
                      last, step))
            return;
        if (last < 1) last = first;
        bool digits_ok = true;
        for (int32_t i = 0; i < 6; ++i)
            if (d[i] != 0 && d[i] != 1) digits_ok = false;
        if (!digits_ok) {
            write_fmt(runctl.lout,
                      "(' ** error => supp card id=',i10,' fixity digits ',6i1,"
                      "' must each be 0 or 1')",
                      first, d[0], d[1], d[2], d[3], d[4], d[5]);
            ++nerr;
            continue;
        }
        const int64_t count = gen_triple(first, last, step);
        if (!gen_check("supp", first, last, step, count, numspc, ispc.ncol(), nerr)) continue;
        const int32_t kfix = d[0] * 100000 + d[1] * 10000 + d[2] * 1000 + d[3] * 100 +
                             d[4] * 10 + d[5];
        for (int32_t k = 1; k <= count; ++k) {
            ispc(1, numspc + k) = gen_id(first, k, step);
            ispc(2, numspc + k) = kfix;
        }
        numspc += static_cast<int32_t>(count);
    }
}

namespace {

// generate_elements: one generation line of an element card: the elements first,
// first + step, ..., last (last < 1: first alone; step 0 means 1) appended after num (raised
// by their count) with id(e) = first + inc, pr(1, e) = ip and set_nodes(e, node) storing the
// nodes of the k-th, where node(base) = base + inc and inc = (k - 1) * step, the step as
// defaulted here (the readers never advance a node by the step as read). A line that
// gen_check refuses, or whose node ids from the bases nodes would leave the integer range,
// stores nothing.
template <class SetNodes>
void generate_elements(const char* card, int32_t first, int32_t last, int32_t step, int32_t ip,
                       std::initializer_list<int32_t> nodes, VecI id, MatI pr, int32_t& num,
                       int32_t& nerr, SetNodes set_nodes)
{
    if (last < 1) last = first;
    const int64_t count = gen_triple(first, last, step);
    if (!gen_check(card, first, last, step, count, num, id.size(), nerr)) return;
    if (!gen_ids_fit(card, first, step, count, nodes, nerr)) return;
    for (int32_t k = 1; k <= count; ++k) {
        const int32_t e = num + k;
        id(e) = gen_id(first, k, step);
        pr(1, e) = ip;
        set_nodes(e, [k, step](int32_t base) { return gen_id(base, k, step); });
    }
    num += static_cast<int32_t>(count);
}

}  // namespace

void rdelem(int32_t nscr, int32_t n, VecI idel, MatI ielpr, MatI ielnd, int32_t& numel,
            int32_t& nerr)
{
    for (int32_t item = 1; item <= n; ++item) {
        int32_t first = 0, last = 0, step = 0, ip = 0, n1 = 0, n2 = 0;
        if (!read_fmt(nscr, "(6i10)", first, last, step, ip, n1, n2)) return;
        generate_elements("elem", first, last, step, ip, {n1, n2}, idel, ielpr, numel, nerr,
                          [&](int32_t e, auto node) {
                              ielnd(1, e) = node(n1);
                              ielnd(2, e) = node(n2);
                          });
    }
}

namespace {
// Shared by the four-node and triangular shell cards: nodes given, nnode = 4 or 3 (a
// triangle repeats its third node as the fourth).
void read_shells(const char* card, const char* fmt, int32_t nnode, int32_t nscr, int32_t n,
                 VecI idsh, MatI ishpr, MatI ishnd, int32_t& numels, int32_t& nerr)
{
    for (int32_t item = 1; item <= n; ++item) {
        int32_t first = 0, last = 0, step = 0, ip = 0;
        int32_t ndb[4] = {0, 0, 0, 0};
        VecI nd(ndb, 4, "nd");
        const bool ok = (nnode == 4)
                            ? read_fmt(nscr, fmt, first, last, step, ip, nd(1), nd(2), nd(3), nd(4))
                            : read_fmt(nscr, fmt, first, last, step, ip, nd(1), nd(2), nd(3));
        if (!ok) return;
        if (nnode == 3) nd(4) = nd(3);
        generate_elements(card, first, last, step, ip, {nd(1), nd(2), nd(3), nd(4)}, idsh, ishpr,
                          numels, nerr, [&](int32_t e, auto node) {
                              for (int32_t i = 1; i <= 4; ++i) ishnd(i, e) = node(nd(i));
                          });
    }
}
}  // namespace

void rdcqua(int32_t nscr, int32_t n, VecI idsh, MatI ishpr, MatI ishnd, int32_t& numels,
            int32_t& nerr)
{
    read_shells("cqua", "(8i10)", 4, nscr, n, idsh, ishpr, ishnd, numels, nerr);
}

void rdctri(int32_t nscr, int32_t n, VecI idsh, MatI ishpr, MatI ishnd, int32_t& numels,
            int32_t& nerr)
{
    read_shells("ctri", "(7i10)", 3, nscr, n, idsh, ishpr, ishnd, numels, nerr);
}

void rdcqli(int32_t nscr, int32_t n, VecI idqb, MatI iqbpr, MatI iqbnd, int32_t& numqb,
            int32_t& nerr)
{
    for (int32_t item = 1; item <= n; ++item) {
        int32_t first = 0, last = 0, step = 0, ip = 0, n1 = 0, n2 = 0, n3 = 0;
        if (!read_fmt(nscr, "(7i10)", first, last, step, ip, n1, n2, n3)) return;
        const int32_t n3base = n3 > 0 ? n3 : 0;   // a middle node of 0 or less stays as given
        generate_elements("cqli", first, last, step, ip, {n1, n2, n3base}, idqb, iqbpr, numqb,
                          nerr, [&](int32_t e, auto node) {
                              iqbnd(1, e) = node(n1);
                              iqbnd(2, e) = node(n2);
                              iqbnd(3, e) = (n3 > 0) ? node(n3) : n3;
                          });
    }
}

}  // namespace vyx
