// input_checks.cpp: inpchk: end-of-input checks of material types, repeated ids, element
// nodes missing from the node table and the dof of the one-dof spring properties.
#include <algorithm>

#include "common/commons.hpp"
#include "common/table_layouts.hpp"
#include "io/record_io.hpp"
#include "input/input_pass.hpp"

namespace vyx {

namespace {

// Kind name of a property type code, as printed with a repeated property id.
const char* kind_name(int32_t ptype)
{
    switch (ptype) {
    case 0: return "sect";
    case 1: case 2: return "scal";
    case 3: return "nspr";
    case 4: return "nsp2";
    case 5: return "pcca";
    case 6: return "gap ";
    case 7: return "pivo";
    case 10: return "prop";
    case 11: return "gtru";
    case 20: return "quad";
    case 21: return "tria";
    case 30: case 31: case 32: return "hsup";
    default: return "dumy";
    }
}

bool legal_mtype(int32_t m)
{
    return (m >= -1 && m <= 15) || (m >= 19 && m <= 21) || (m >= 30 && m <= 31);
}

// repeats: for n ids id(1..n), later(i) := the number of positions after i holding the same
// id, found through p(1..n), the positions sorted by id and then by position.
//   id      in   accessor of the id at position i.
//   p       out  n words of scratch.
//   later   out  n words.
template <class Id>
void repeats(const Id& id, int32_t n, int32_t* p, int32_t* later)
{
    for (int32_t i = 1; i <= n; ++i) p[i - 1] = i;
    std::sort(p, p + n, [&id](int32_t x, int32_t y) { return id(x) < id(y) || (id(x) == id(y) && x < y); });
    for (int32_t j = 0; j < n;) {
        int32_t k = j + 1;
        while (k < n && id(p[k]) == id(p[j])) ++k;
        for (int32_t r = j; r < k; ++r) later[p[r] - 1] = k - 1 - r;
        j = k;
    }
}

// List id(i) with format fmt once for every later repeat of it, position by position.
template <class Id>
void list_repeats(const Id& id, int32_t n, VecI iwk, const char* fmt, int32_t& nerr)
{
    VecI p = iwk.from(1, n), later = iwk.from(n + 1, n);
    repeats(id, n, p.data(), later.data());
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t c = 1; c <= later(i); ++c) {
            write_fmt(runctl.lout, fmt, id(i));
            ++nerr;
        }
}

// True when id is among the sorted node ids sorted(1..numnp).
bool node_known(const int32_t* sorted, int32_t numnp, int32_t id)
{
    return std::binary_search(sorted, sorted + numnp, id);
}
}  // namespace

void inpchk(const InputTables& t, const InputCounts& cnt, int32_t nipw, bool node_lookups,
            int32_t& nerr)
{
    (void)nipw;   // the views carry the record width
    const int32_t lout = runctl.lout;

    // 1. Material types.
    for (int32_t i = 1; i <= cnt.nmtab; ++i)
        if (!legal_mtype(t.mtype(i))) {
            write_list(lout, "illegal material type mtype=", t.mtype(i));
            ++nerr;
        }

    // 2. Property ids repeated by the next record.
    for (int32_t i = 2; i <= cnt.nptab; ++i)
        if (t.idpr(i - 1) == t.idpr(i)) {
            write_fmt(lout, "(' *error =>double defined pid',/,'pid=',i8,tr2,a)", t.idpr(i),
                      kind_name(t.ipr(ipr_ptype, i)));
            ++nerr;
        }

    // The sorted index needs two words per entry of the longest list.
    const int32_t nlist = std::max({cnt.numspc, cnt.numel, cnt.numnp});
    const bool room = static_cast<int64_t>(2) * nlist <= t.iwk.size();
    if (!room) {
        write_list(lout, " ** fatal error * iwk momory over **");
        ++nerr;
    } else {
        // 3. Support nodes, every pair once.
        list_repeats([&t](int32_t i) { return t.ispc(1, i); }, cnt.numspc, t.iwk,
                     "(' double defined support node=id=',i8)", nerr);

        // 4. Line-element ids.
        list_repeats([&t](int32_t i) { return t.idel(i); }, cnt.numel, t.iwk,
                     "(' double defined elem_id=',i8)", nerr);

        // 5. Node ids.
        list_repeats([&t](int32_t i) { return t.idnp(i); }, cnt.numnp, t.iwk,
                     "(' double defined node_id=',i8)", nerr);

        // The node ids in ascending order, for the element node look-ups.
        int32_t* const sorted = t.iwk.data();
        VecI ids = t.iwk.from(1, cnt.numnp);
        for (int32_t k = 1; k <= cnt.numnp; ++k) ids(k) = t.idnp(k);
        std::sort(sorted, sorted + cnt.numnp);

        // 6. Nodes of the line elements.
        for (int32_t e = 1; node_lookups && e <= cnt.numel; ++e) {
            if (!node_known(sorted, cnt.numnp, t.ielnd(1, e))) {
                write_list(lout, "not found node-id connected to element=", t.idel(e));
                write_list(lout, " left node-id=", t.ielnd(1, e));
                ++nerr;
            }
            if (!node_known(sorted, cnt.numnp, t.ielnd(2, e))) {
                write_list(lout, "not found node-id connected to element=", t.idel(e));
                write_list(lout, " right node-id=", t.ielnd(2, e));
                ++nerr;
            }
        }

        // 7. Nodes of the three-node elements.
        for (int32_t e = 1; node_lookups && e <= cnt.numqb; ++e)
            for (int32_t i = 1; i <= 3; ++i)
                if (!node_known(sorted, cnt.numnp, t.iqbnd(i, e))) {
                    write_list(lout, "not found node-id connected to element=", t.idqb(e));
                    write_list(lout, " node-id=", t.iqbnd(i, e));
                    ++nerr;
                }

        // 8. Nodes of the shells (a triangle's repeated third node is sought twice).
        for (int32_t e = 1; node_lookups && e <= cnt.numels; ++e)
            for (int32_t i = 1; i <= 4; ++i)
                if (!node_known(sorted, cnt.numnp, t.ishnd(i, e))) {
                    write_list(lout, "not found node-id connected to element=", t.idsh(e));
                    write_fmt(lout, "(i3,'=> node-id=',i8)", i, t.ishnd(i, e));
                    ++nerr;
                }

        // The scratch words go back to zero, as the later steps found them before.
        std::fill(t.iwk.data(), t.iwk.data() + 2 * nlist, 0);
    }

    // 9. The degree of freedom of the one-dof springs, bearings and supports (word 1)
    //    selects terms d and d + 6 of the element's 12 end values: it must be 1 to 6.
    for (int32_t p = 1; p <= cnt.nptab; ++p) {
        const int32_t pt = t.ipr(ipr_ptype, p);
        const bool one_dof = (pt >= pt_nspr && pt <= pt_oons && pt != pt_gap) ||
                             (pt >= pt_hsup1 && pt <= pt_take);
        const int32_t d = t.ipr(ipr_sdof, p);
        if (one_dof && (d < 1 || d > 6)) {
            write_fmt(lout, "(' ** error spring property id=',i10,' type=',i4,' dof=',i10,"
                      "' outside 1 to 6')", t.idpr(p), pt, d);
            ++nerr;
        }
    }
}

}  // namespace vyx
