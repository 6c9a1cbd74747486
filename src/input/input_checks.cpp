// input_checks.cpp: inpchk: end-of-input checks of material types, repeated ids and
// element nodes missing from the node table.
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

// True when id is among idnp(1..numnp).
bool node_known(const VecI& idnp, int32_t numnp, int32_t id)
{
    for (int32_t k = 1; k <= numnp; ++k)
        if (idnp(k) == id) return true;
    return false;
}
}  // namespace

void inpchk(const InputTables& t, const InputCounts& cnt, int32_t nipw, int32_t& nerr)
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

    // 3. Support nodes, every pair once.
    for (int32_t i = 1; i <= cnt.numspc; ++i)
        for (int32_t j = i + 1; j <= cnt.numspc; ++j)
            if (t.ispc(1, i) == t.ispc(1, j)) {
                write_fmt(lout, "(' double defined support node=id=',i8)", t.ispc(1, i));
                ++nerr;
            }

    // 4. Line-element ids.
    for (int32_t i = 1; i <= cnt.numel; ++i)
        for (int32_t j = i + 1; j <= cnt.numel; ++j)
            if (t.idel(i) == t.idel(j)) {
                write_fmt(lout, "(' double defined elem_id=',i8)", t.idel(i));
                ++nerr;
            }

    // 5. Node ids.
    for (int32_t i = 1; i <= cnt.numnp; ++i)
        for (int32_t j = i + 1; j <= cnt.numnp; ++j)
            if (t.idnp(i) == t.idnp(j)) {
                write_fmt(lout, "(' double defined node_id=',i8)", t.idnp(i));
                ++nerr;
            }

    // 6. Nodes of the line elements.
    for (int32_t e = 1; e <= cnt.numel; ++e) {
        if (!node_known(t.idnp, cnt.numnp, t.ielnd(1, e))) {
            write_list(lout, "not found node-id connected to element=", t.idel(e));
            write_list(lout, " left node-id=", t.ielnd(1, e));
            ++nerr;
        }
        if (!node_known(t.idnp, cnt.numnp, t.ielnd(2, e))) {
            write_list(lout, "not found node-id connected to element=", t.idel(e));
            write_list(lout, " right node-id=", t.ielnd(2, e));
            ++nerr;
        }
    }

    // 7. Nodes of the three-node elements.
    for (int32_t e = 1; e <= cnt.numqb; ++e)
        for (int32_t i = 1; i <= 3; ++i)
            if (!node_known(t.idnp, cnt.numnp, t.iqbnd(i, e))) {
                write_list(lout, "not found node-id connected to element=", t.idqb(e));
                write_list(lout, " node-id=", t.iqbnd(i, e));
                ++nerr;
            }

    // 8. Nodes of the shells (a triangle's repeated third node is sought twice).
    for (int32_t e = 1; e <= cnt.numels; ++e)
        for (int32_t i = 1; i <= 4; ++i)
            if (!node_known(t.idnp, cnt.numnp, t.ishnd(i, e))) {
                write_list(lout, "not found node-id connected to element=", t.idsh(e));
                write_fmt(lout, "(i3,'=> node-id=',i8)", i, t.ishnd(i, e));
                ++nerr;
            }
}

}  // namespace vyx
