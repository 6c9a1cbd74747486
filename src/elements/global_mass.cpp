// global_mass.cpp: glmass, totmas, add_nodal_block: the lumped global mass matrix and the
// total mass per direction.
#include <cmath>
#include <string>

#include "common/commons.hpp"
#include "common/stop.hpp"
#include "io/record_io.hpp"
#include "elements/element_masses.hpp"
#include "elements/global_matrices.hpp"
#include "solver/equations/equations.hpp"

namespace vyx {

void add_nodal_block(VecR store, VecI addr, VecR block, int32_t node, VecI nid, VecI mstnod,
                     VecR xyz, VecR cmpc, int32_t nummpc, int32_t neqns)
{
    int32_t lbuf[6], nodes1[1] = {node}, lout12[12];
    double pk[78];
    VecI loc(lbuf, 6, "loc6");
    VecI locout(lout12, 12, "locout12");
    VecR pkout(pk, 78, "pkout78");
    for (int32_t d = 1; d <= 6; ++d) loc(d) = nid(6 * (node - 1) + d);
    int32_t flag = 0, nout = 0;
    jsflag(flag, mstnod, loc, VecI(nodes1, 1, "node"), 0, 1, nummpc);   // 11 or 0
    rigtrn(pkout, locout, nout, flag, loc, block, VecI(nodes1, 1, "node"), mstnod, xyz, 6, 0,
           cmpc, nummpc);
    addstf(store, addr, pkout, locout, 0, nout, neqns);
}

void need_element_mass(const char* name)
{
    stop_run(std::string(" ** ") + name + " is not available: element mass not built **");
}

void glmass(VecR smass, int32_t neqns, int32_t numnp, int32_t numel, int32_t numqb,
            int32_t numsec, int32_t nipw, int32_t nrpw, int32_t nptab, int32_t nmatw,
            int32_t nmtab, int32_t numms, int32_t nummpc, VecI ielnd_, VecI iqbnd_,
            VecI ielpr_, VecI ipr_, VecR rmat_, VecI isec, VecR amass, VecI imass_, VecI nid,
            VecI mstnod, VecI maxm, VecR xyz_, double gacc, VecR rpr_, VecR cmpc,
            VecR els6a_, VecR els6b_, VecR qbs9a_, VecR qbs9b_, int32_t mxcels, VecR cell,
            VecI ishnd_, VecR shs4_, VecR shs12_, int32_t numels, int32_t nwm, VecI idel)
{
    (void)numsec; (void)mxcels; (void)nwm;
    MatI ielnd(ielnd_.data(), 2, numel, "ielnd");
    MatI iqbnd(iqbnd_.data(), 3, numqb, "iqbnd");
    MatI ishnd(ishnd_.data(), 4, numels, "ishnd");
    MatI ielpr(ielpr_.data(), 2, numel + numqb + numels, "ielpr");   // word 1: property
    MatI ipr  (ipr_.data(), nipw, nptab, "ipr");
    MatR rpr  (rpr_.data(), nrpw, nptab, "rpr");
    MatR rmat (rmat_.data(), nmatw, nmtab, "rmat");   // word 3: specific gravity
    MatI imass(imass_.data(), 2, numms, "imass");     // node, direction code
    MatR xyz  (xyz_.data(), 3, numnp, "xyz");
    MatR els6a(els6a_.data(), 6, numel, "els6a");     // local y axis at both ends
    MatR els6b(els6b_.data(), 6, numel, "els6b");     // local z axis at both ends
    MatR qbs9a(qbs9a_.data(), 9, numqb, "qbs9a");     // local y directors of 3 nodes
    MatR qbs9b(qbs9b_.data(), 9, numqb, "qbs9b");
    MatR shs12(shs12_.data(), 12, numels, "shs12");
    MatR shs4 (shs4_.data(), 4, numels, "shs4");
    double blk[21];                    // nodal mass block, packed 6 x 6
    VecR block(blk, 21, "block21");
    double xw[12], mw[4], sw[27], dnw[27], nw[27];
    VecR x(xw, 12, "x"), m(mw, 4, "m"), s(sw, 27, "s"), dn(dnw, 27, "dn"), shp(nw, 27, "shp");
    const int32_t diag[7] = {0, 1, 7, 12, 16, 19, 21};   // packed (d, d) of order 6

    // Translational mass mk at node n.
    auto put = [&](int32_t n, double mk) {
        for (int32_t i = 1; i <= 21; ++i) block(i) = 0.0;
        for (int32_t d = 1; d <= 3; ++d) block(diag[d]) = mk;
        add_nodal_block(smass, maxm, block, n, nid, mstnod, xyz_, cmpc, nummpc, neqns);
    };
    auto clear_work = [&]() {
        for (int32_t i = 1; i <= 27; ++i) s(i) = dn(i) = shp(i) = 0.0;
    };

    // 1. Line elements.
    for (int32_t e = 1; e <= numel; ++e) {
        const int32_t p = ielpr(1, e);
        const int32_t ptype = ipr(5, p);
        const int32_t na = ielnd(1, e), nb = ielnd(2, e);
        const double dx = xyz(1, nb) - xyz(1, na), dy = xyz(2, nb) - xyz(2, na),
                     dz = xyz(3, nb) - xyz(3, na);
        const double len = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (ptype == 10 || ptype == 11 || ptype == 111) {
            // A truss whose axial slot is empty (material index 0) has no material: no mass.
            const int32_t mat = ipr(1, p);
            const double sg = mat >= 1 ? rmat(3, mat) : 0.0;
            const double mk = sg / gacc * 0.5 * rpr(1, p) * len;
            put(na, mk);
            put(nb, mk);
        } else if (ptype == 0) {
            for (int32_t k = 1; k <= 2; ++k)
                for (int32_t i = 1; i <= 3; ++i) x(3 * (k - 1) + i) = xyz(i, ielnd(k, e));
            clear_work();
            cellms(m, rpr.col(p), ipr.col(p), cell, isec, rmat_, gacc, nmatw, x.from(1, 6),
                   els6a.col(e), els6b.col(e), s, dn, shp, 2, idel(e));
            put(na, m(1));
            put(nb, m(2));
        }
    }
    // 2. 3-node elements.
    for (int32_t e = 1; e <= numqb; ++e) {
        const int32_t p = ielpr(1, numel + e);
        for (int32_t k = 1; k <= 3; ++k)
            for (int32_t i = 1; i <= 3; ++i) x(3 * (k - 1) + i) = xyz(i, iqbnd(k, e));
        clear_work();
        cellms(m, rpr.col(p), ipr.col(p), cell, isec, rmat_, gacc, nmatw, x.from(1, 9),
               qbs9a.col(e), qbs9b.col(e), s, dn, shp, 3, idel(numel + e));
        for (int32_t k = 1; k <= 3; ++k) put(iqbnd(k, e), m(k));
    }
    // 3. Shells.
    for (int32_t e = 1; e <= numels; ++e) {
        const int32_t p = ielpr(1, numel + numqb + e);
        for (int32_t k = 1; k <= 4; ++k)
            for (int32_t i = 1; i <= 3; ++i) x(3 * (k - 1) + i) = xyz(i, ishnd(k, e));
        shlvol(m, shs12.col(e), shs4.col(e), rpr.col(p), x, rmat(3, ipr(1, p)) / gacc, nrpw);
        for (int32_t k = 1; k <= 4; ++k) put(ishnd(k, e), m(k));
    }
    // 4. Concentrated masses: amass / g on each dof named by the code (digits 1..6).
    for (int32_t k = 1; k <= numms; ++k) {
        for (int32_t i = 1; i <= 21; ++i) block(i) = 0.0;
        for (int32_t code = imass(2, k); code >= 1; code /= 10) {
            const int32_t d = code % 10;
            if (d >= 1 && d <= 6) block(diag[d]) = amass(k) / gacc;
        }
        add_nodal_block(smass, maxm, block, imass(1, k), nid, mstnod, xyz_, cmpc, nummpc,
                        neqns);
    }
    // 5. Listing of the diagonal.
    const int32_t lout = runctl.lout;
    write_list(lout, " ** global mass (diagonal terms) ** neqns=", neqns);
    FmtList pairs;
    for (int32_t i = 1; i <= neqns; ++i) pairs.add(i).add(smass(maxm(i)));
    write_fmt_list(lout, "(1(3(i6,'==>',g12.4)))", pairs);
}

void totmas(VecR tmass, VecR smass, VecI nid_, VecI maxm, int32_t nwm, int32_t numnp,
            int32_t neqns)
{
    (void)nwm;
    MatI nid(nid_.data(), 6, numnp, "nid");
    for (int32_t d = 1; d <= 6; ++d) tmass(d) = 0.0;
    for (int32_t n = 1; n <= numnp; ++n)
        for (int32_t d = 1; d <= 6; ++d) {
            const int32_t k = nid(d, n);
            if (k >= 1 && k <= neqns) tmass(d) += smass(maxm(k));
        }
}

}  // namespace vyx
