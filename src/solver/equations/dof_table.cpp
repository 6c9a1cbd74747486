// dof_table.cpp: freedf, idtabl, ifpre, idtab0: the degree-of-freedom table nid, from its
// codes (0 free, 1 restrained, -m slave of node m) to its equation numbers; the older table
// of support digits.
#include "common/commons.hpp"
#include "common/table_layouts.hpp"
#include "io/record_io.hpp"
#include "solver/equations/equations.hpp"

namespace vyx {

Eqncom eqncom;
namespace {
const bool eqncom_reset = register_reset([] { eqncom = Eqncom(); });
}

void freedf(VecI nid_, int32_t numnp, const ElementBlocks& blocks, MatI ipr, VecI indeq_,
            int32_t numndeq)
{
    MatI nid  (nid_.data(),   6, numnp, "nid");                // nid(j, n): dof j of node n
    MatI indeq(indeq_.data(), indeq_width, numndeq, "indeq");  // master, slave, dof code

    // 1. Everything restrained.
    for (int32_t n = 1; n <= numnp; ++n)
        for (int32_t j = 1; j <= 6; ++j) nid(j, n) = 1;
    // 2. Elements of every block: line-element trusses free their translations, every
    //    other element all six dofs of its nodes.
    for (const ElementBlock& b : blocks)
        for (int32_t e = 1; e <= b.count; ++e) {
            const bool truss =
                b.family == Family::line && is_truss(ipr(ipr_ptype, b.pr(ielpr_prop, e)));
            const int32_t jmax = truss ? 3 : 6;
            for (int32_t k = 1; k <= b.nnode; ++k)
                for (int32_t j = 1; j <= jmax; ++j) nid(j, b.nodes(k, e)) = 0;
        }
    // 3. Equalisation masters and slaves: all six.
    for (int32_t r = 1; r <= numndeq; ++r)
        for (int32_t k = impc_master; k <= impc_slave; ++k)
            for (int32_t j = 1; j <= 6; ++j) nid(j, indeq(k, r)) = 0;
}

// Slave codes of one constraint record: each digit 1..6 of code, from the units digit
// upwards while the rest is at least 1 (six digits at most), makes that dof of the slave
// -master. Digits 0 and 7..9 name no degree of freedom and are passed over.
static void slave_codes(MatI& nid, int32_t master, int32_t slave, int32_t code)
{
    for (int32_t k = 1; k <= 6 && code >= 1; ++k) {
        const int32_t d = code % 10;
        code /= 10;
        if (d >= 1 && d <= 6) nid(d, slave) = -master;
    }
}

void idtabl(VecI nid_, int32_t numnp, int32_t numspc, int32_t nummpc, int32_t numndeq,
            VecI isets, VecI ispc_, VecI impc_, VecI indeq_, VecI mstnod)
{
    MatI nid  (nid_.data(),   6, numnp, "nid");
    MatI ispc (ispc_.data(),  2, numspc, "ispc");     // node, fixity code kfix
    MatI impc (impc_.data(),  3, nummpc, "impc");     // master, slave, dof code
    MatI indeq(indeq_.data(), 3, numndeq, "indeq");   // master, slave, dof code
    eqncom.impc = impc_;

    // 1. Supports: six digits, the hundred-thousands digit for dof 1, the units for dof 6.
    //    A digit 0 frees the dof; any other digit restrains it.
    for (int32_t s = 1; s <= numspc; ++s) {
        const int32_t n = ispc(1, s);
        int32_t code = ispc(2, s);
        for (int32_t j = 6; j >= 1; --j) {
            nid(j, n) = (code % 10 != 0) ? 1 : 0;
            code /= 10;
        }
    }
    // 2. Rigid-link slaves: all six dofs follow the master.
    for (int32_t n = 1; n <= numnp; ++n)
        if (mstnod(n) > 0)
            for (int32_t j = 1; j <= 6; ++j) nid(j, n) = -mstnod(n);
    // 3. MPC entries, 4. equalisation records, in record order.
    for (int32_t i = 1; i <= nummpc; ++i) slave_codes(nid, impc(1, i), impc(2, i), impc(3, i));
    for (int32_t i = 1; i <= numndeq; ++i)
        slave_codes(nid, indeq(1, i), indeq(2, i), indeq(3, i));
    // 5. "sets" flags: dof j restrained on every node, slaves included.
    for (int32_t j = 1; j <= 6; ++j)
        if (isets(j) != 0)
            for (int32_t n = 1; n <= numnp; ++n) nid(j, n) = 1;
}

void ifpre(int32_t& neqns, VecI nid_, int32_t numnp, VecI idnp)
{
    MatI nid(nid_.data(), 6, numnp, "nid");
    const int32_t lout = runctl.lout;

    // 1. Free dofs get 1..neqns; restrained ones become 0 for the next pass.
    neqns = 0;
    for (int32_t n = 1; n <= numnp; ++n)
        for (int32_t j = 1; j <= 6; ++j) {
            if (nid(j, n) == 0) nid(j, n) = ++neqns;
            else if (nid(j, n) == 1) nid(j, n) = 0;
        }
    // 2.
    write_fmt(lout, "(a,i10)", " neqns=", neqns);
    // 3. Restrained dofs numbered after neqns.
    int32_t next = neqns;
    for (int32_t n = 1; n <= numnp; ++n)
        for (int32_t j = 1; j <= 6; ++j)
            if (nid(j, n) == 0) nid(j, n) = ++next;
    // 4. A slave takes minus the number its master's same dof carries at this moment.
    for (int32_t n = 1; n <= numnp; ++n)
        for (int32_t j = 1; j <= 6; ++j)
            if (nid(j, n) < 0) nid(j, n) = -nid(j, -nid(j, n));
    // 5. Debug table.
    if (runctl.idebug(1) > 0) {
        write_fmt(lout, "(/,tr5,'nid (   ) no. of unknowns (ifpre)')");
        for (int32_t n = 1; n <= numnp; ++n)
            write_fmt(lout, "(i10,'(',i8,')',tr2,6i8)", idnp(n), n, nid.col(n));
    }
    eqncom.nid = nid_;
}

void idtab0(MatI id, int32_t numnp, int32_t nspc, VecI isets, MatI ispc)
{
    for (int32_t n = 1; n <= numnp; ++n)
        for (int32_t d = 1; d <= 6; ++d) id(d, n) = 0;
    for (int32_t k = 1; k <= nspc; ++k) {
        const int32_t n = ispc(1, k);
        if (n < 1 || n > numnp) continue;
        int32_t code = ispc(2, k);
        for (int32_t d = 6; d >= 1; --d) {   // units digit is direction 6
            id(d, n) = code % 10;
            code /= 10;
        }
    }
    for (int32_t d = 1; d <= 6; ++d)
        if (isets(d) != 0)
            for (int32_t n = 1; n <= numnp; ++n) id(d, n) = 1;
}

}  // namespace vyx
