// mass_damping.cpp: gldamp: the mass-proportional terms of the damping matrix.
#include <cmath>
#include <string>

#include "common/commons.hpp"
#include "common/stop.hpp"
#include "io/record_io.hpp"
#include "elements/element_masses.hpp"
#include "elements/global_matrices.hpp"
#include "solver/equations/equations.hpp"

namespace vyx {

void gldamp(VecR c, int32_t neqns, int32_t numnp, int32_t numel, int32_t numqb,
            int32_t numsec, int32_t nipw, int32_t nrpw, int32_t nptab, int32_t nmatw,
            int32_t nmtab, int32_t numms, int32_t nummpc, VecI ielnd_, VecI iqbnd_,
            VecI ielpr_, VecI jsinf, VecI ipr_, VecR rmat_, VecI isec, VecR amass,
            VecI imass_, VecI nid_, VecI leqns_, VecI leqqb_, VecI mstnod, VecI maxa,
            VecR coor_, double gacc, VecR rpr_, VecR prval, VecR cmpc, VecR els6a_,
            VecR els6b_, VecR qbs9a_, VecR qbs9b_, int32_t mxcels, VecR cell, VecI ishnd_,
            VecR shs4_, VecR shs12_, int32_t numels, int32_t nwktl, VecI idel, double alpha)
{
    (void)numsec; (void)mxcels; (void)nwktl;
    MatI ielnd(ielnd_.data(), 2, numel, "ielnd");
    MatI iqbnd(iqbnd_.data(), 3, numqb, "iqbnd");
    MatI ishnd(ishnd_.data(), 4, numels, "ishnd");
    MatI ielpr(ielpr_.data(), 2, numel + numqb + numels, "ielpr");   // word 1: property
    MatI ipr  (ipr_.data(), nipw, nptab, "ipr");
    MatR rpr  (rpr_.data(), nrpw, nptab, "rpr");
    MatR rmat (rmat_.data(), nmatw, nmtab, "rmat");   // word 3: specific gravity
    MatI imass(imass_.data(), 2, numms, "imass");
    MatI nid  (nid_.data(), 6, numnp, "nid");
    MatI leqns(leqns_.data(), 12, numel, "leqns");
    MatI leqqb(leqqb_.data(), 18, numqb, "leqqb");
    MatR coor (coor_.data(), 3, numnp, "coor");
    MatR els6a(els6a_.data(), 6, numel, "els6a");
    MatR els6b(els6b_.data(), 6, numel, "els6b");
    MatR qbs9a(qbs9a_.data(), 9, numqb, "qbs9a");
    MatR qbs9b(qbs9b_.data(), 9, numqb, "qbs9b");
    MatR shs12(shs12_.data(), 12, numels, "shs12");
    MatR shs4 (shs4_.data(), 4, numels, "shs4");
    double pk[300], pko[1176];          // element matrix, transformed matrix
    int32_t lbuf[24], lob[48], nbuf[4];
    VecR pkin(pk, 300, "pk300"), pkout(pko, 1176, "pkout");
    VecI loc(lbuf, 24, "loc24"), locout(lob, 48, "locout"), nodes(nbuf, 4, "nodes");
    double xw[12], mw[4], sw[27], dnw[27], nw[27];
    VecR x(xw, 12, "x"), m(mw, 4, "m"), s(sw, 27, "s"), dn(dnw, 27, "dn"), shp(nw, 27, "shp");

    // Factor of property p: alpha + |prval| when prval < 0, else alpha.
    auto factor = [&](int32_t p) { return prval(p) < 0.0 ? alpha + std::fabs(prval(p)) : alpha; };
    // f x m(k) on the translations of node k of an element of nnode nodes, then rigtrn and
    // addstf with the element's location numbers loc and nodes and its flag.
    auto assemble = [&](int32_t nnode, double f, int32_t flag) {
        const int32_t n = 6 * nnode;
        for (int32_t i = 1; i <= n * (n + 1) / 2; ++i) pkin(i) = 0.0;
        for (int32_t k = 1; k <= nnode; ++k)
            for (int32_t d = 1; d <= 3; ++d) {
                const int32_t r = 6 * (k - 1) + d;
                pkin(packed_pos(n, r, r)) = f * m(k);
            }
        int32_t nout = 0;
        rigtrn(pkout, locout, nout, flag, loc, pkin, nodes, mstnod, coor_, n, numnp, cmpc,
               nummpc);
        addstf(c, maxa, pkout, locout, nwktl, nout, neqns);
    };
    auto clear_work = [&]() {
        for (int32_t i = 1; i <= 27; ++i) s(i) = dn(i) = shp(i) = 0.0;
    };

    // 1. Line elements of types 0, 10 and 11.
    for (int32_t e = 1; e <= numel; ++e) {
        const int32_t p = ielpr(1, e);
        const int32_t ptype = ipr(5, p);
        if (ptype != 0 && ptype != 10 && ptype != 11) continue;
        const double f = factor(p);
        if (f == 0.0) continue;   // adds nothing
        const int32_t na = ielnd(1, e), nb = ielnd(2, e);
        if (ptype == 0) {
            for (int32_t k = 1; k <= 2; ++k)
                for (int32_t i = 1; i <= 3; ++i) x(3 * (k - 1) + i) = coor(i, ielnd(k, e));
            clear_work();
            cellms(m, rpr.col(p), ipr.col(p), cell, isec, rmat_, gacc, nmatw, x.from(1, 6),
                   els6a.col(e), els6b.col(e), s, dn, shp, 2, idel(e));
        } else {
            const double dx = coor(1, nb) - coor(1, na), dy = coor(2, nb) - coor(2, na),
                         dz = coor(3, nb) - coor(3, na);
            // A truss whose axial slot is empty (material index 0) has no mass.
            const int32_t mat = ipr(1, p);
            const double sg = mat >= 1 ? rmat(3, mat) : 0.0;
            m(1) = m(2) = sg / gacc * 0.5 * rpr(1, p) * std::sqrt(dx * dx + dy * dy + dz * dz);
        }
        for (int32_t i = 1; i <= 12; ++i) loc(i) = leqns(i, e);
        nodes(1) = na;
        nodes(2) = nb;
        assemble(2, f, jsinf(e));
    }
    // 2. 3-node elements.
    for (int32_t e = 1; e <= numqb; ++e) {
        const int32_t p = ielpr(1, numel + e);
        const double f = factor(p);
        if (f == 0.0) continue;
        for (int32_t k = 1; k <= 3; ++k) {
            nodes(k) = iqbnd(k, e);
            for (int32_t i = 1; i <= 3; ++i) x(3 * (k - 1) + i) = coor(i, iqbnd(k, e));
        }
        clear_work();
        cellms(m, rpr.col(p), ipr.col(p), cell, isec, rmat_, gacc, nmatw, x.from(1, 9),
               qbs9a.col(e), qbs9b.col(e), s, dn, shp, 3, idel(numel + e));
        for (int32_t i = 1; i <= 18; ++i) loc(i) = leqqb(i, e);
        assemble(3, f, jsinf(numel + e));
    }
    // 3. Shells.
    for (int32_t e = 1; e <= numels; ++e) {
        const int32_t p = ielpr(1, numel + numqb + e);
        const double f = factor(p);
        if (f == 0.0) continue;
        for (int32_t k = 1; k <= 4; ++k) {
            nodes(k) = ishnd(k, e);
            for (int32_t i = 1; i <= 3; ++i) x(3 * (k - 1) + i) = coor(i, ishnd(k, e));
            for (int32_t d = 1; d <= 6; ++d) loc(6 * (k - 1) + d) = nid(d, ishnd(k, e));
        }
        shlvol(m, shs12.col(e), shs4.col(e), rpr.col(p), x, rmat(3, ipr(1, p)) / gacc, nrpw);
        assemble(4, f, jsinf(numel + numqb + e));
    }
    // 4. Concentrated masses: alpha x amass / g on the dofs of the code.
    if (alpha != 0.0) {
        double blk[21];
        VecR block(blk, 21, "block21");
        const int32_t diag[7] = {0, 1, 7, 12, 16, 19, 21};
        for (int32_t k = 1; k <= numms; ++k) {
            for (int32_t i = 1; i <= 21; ++i) block(i) = 0.0;
            for (int32_t code = imass(2, k); code >= 1; code /= 10) {
                const int32_t d = code % 10;
                if (d >= 1 && d <= 6) block(diag[d]) = amass(k) / gacc * alpha;
            }
            add_nodal_block(c, maxa, block, imass(1, k), nid_, mstnod, coor_, cmpc, nummpc,
                            neqns);
        }
    }
    // 5. Debug listing of the diagonal.
    if (runctl.idebug(1) > 0) {
        const int32_t lout = runctl.lout;
        write_fmt(lout, "('** damping(mass contribution)(diagonal terms) **',/,' neqns=',i8)",
                  neqns);
        FmtList pairs;
        for (int32_t i = 1; i <= neqns; ++i) pairs.add(i).add(c(maxa(i)));
        write_fmt_list(lout, "(1(3(i6,'==>',1p,e12.4)))", pairs);
    }
}

}  // namespace vyx
