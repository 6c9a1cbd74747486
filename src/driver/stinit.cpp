// stinit.cpp: stinit: element state initialisation.
#include "driver/stinit.hpp"

#include <cmath>

#include "tables/workarea.hpp"
#include "common/table_layouts.hpp"
#include "materials/spring_laws/spring_laws.hpp"

namespace vyx {

namespace {

// Sets n consecutive words of a to zero, from index start; a run can cover two tables when one is
// laid out right behind the other.
void clear_reals(int64_t start, int64_t n)
{
    for (int64_t k = 0; k < n; ++k) a[start + k] = 0.0;
}

}  // namespace

void stinit(const Tables& t, const Modcnt& mc, int32_t numcel, int32_t numns, int32_t numgap,
            int32_t numrod, int32_t numtrs)
{
    // Column views over the work arrays a and ia: row i, item k, both counted from 1. The counts
    // given here fix each view's extent.
    MatR cls3a(&a[t.cls3a], 3, numcel, "cls3a");
    MatR cls3b(&a[t.cls3b], 3, numcel, "cls3b");
    MatR cls4(&a[t.cls4], 4, numcel, "cls4");
    VecI iclst(&ia[t.iclst], numcel, "iclst");
    MatR trs3a(&a[t.trs3a], 3, numtrs, "trs3a");
    MatR trs3b(&a[t.trs3b], 3, numtrs, "trs3b");
    MatI itrst(&ia[t.itrst], 3, numtrs, "itrst");
    MatR trs12(&a[t.trs12], 12, numtrs, "trs12");
    VecR nss1(&a[t.nss1], numns, "nss1");
    VecR nss2(&a[t.nss2], numns, "nss2");
    VecR nss3(&a[t.nss3], numns, "nss3");
    MatR nss5(&a[t.nss5], 5, numns, "nss5");
    MatI insst(&ia[t.insst], 3, numns, "insst");
    VecR gapsv(&a[t.gapsv], numgap, "gapsv");
    VecI igapsv(&ia[t.igapsv], numgap, "igapsv");
    MatR rodst(&a[t.rodst], 6, numrod, "rodst");
    MatI ielpr(&ia[t.ielpr], 2, mc.numel, "ielpr");
    MatI ielnd(&ia[t.ielnd], 2, mc.numel, "ielnd");
    MatI ipr(&ia[t.ipr], mc.nipw, mc.nptab, "ipr");
    MatR rpr(&a[t.rpr], mc.nrpw, mc.nptab, "rpr");
    VecI mtype(&ia[t.mtype], mc.nmtab, "mtype");
    MatR rmat(&a[t.rmat], mc.nmatw, mc.nmtab, "rmat");
    MatI isec(&ia[t.isec], 4, mc.numsec, "isec");
    MatR xyz(&a[t.xyz], 3, mc.numnp, "xyz");

    // 1. Cells.
    for (int32_t k = 1; k <= numcel; ++k) {
        for (int32_t i = 1; i <= 3; ++i) cls3a(i, k) = cls3b(i, k) = 0.0;
        iclst(k) = 0;
        for (int32_t i = 1; i <= 4; ++i) cls4(i, k) = 0.0;
    }
    // 2. Trusses.
    for (int32_t k = 1; k <= numtrs; ++k) {
        for (int32_t i = 1; i <= 3; ++i) {
            trs3a(i, k) = trs3b(i, k) = 0.0;
            itrst(i, k) = 0;
        }
        for (int32_t i = 1; i <= 12; ++i) trs12(i, k) = 0.0;
    }
    // 3. Nonlinear springs (nss1 and insst word 3 too: they are read by the spring terms).
    for (int32_t k = 1; k <= numns; ++k) {
        nss1(k) = nss2(k) = nss3(k) = 0.0;
        for (int32_t i = 1; i <= 5; ++i) nss5(i, k) = 0.0;
        for (int32_t i = 1; i <= 3; ++i) insst(i, k) = 0;
    }
    // 4. Per line element by its property type.
    for (int32_t e = 1; e <= mc.numel; ++e) {
        // ielpr gives the element's property p and its group entry k. k indexes the per-type
        // tables (cell offset for fibers, gapsv, rodst, nss5/insst), so its meaning depends on the
        // property type.
        const int32_t p = ielpr(ielpr_prop, e);
        const int32_t k = ielpr(ielpr_grp, e);
        const int32_t pt = ipr(ipr_ptype, p);
        if (pt == pt_fiber) {
            // Section parts ipr(4,p)+1 .. ipr(4,p)+ipr(1,p)+ipr(2,p): (na, nb, offset, kind x 1e6 + m).
            const int32_t first = ipr(4, p) + 1;
            // The number of parts is ipr(1,p) + ipr(2,p); when both are zero, the loop below does
            // not run.
            const int32_t last = ipr(4, p) + ipr(1, p) + ipr(2, p);
            for (int32_t r = first; r <= last; ++r) {
                const int32_t na = isec(1, r), nb = isec(2, r), off = isec(3, r);
                // The remainder drops the kind packed above 1e6: 2000007 gives material 7. Parts
                // with a material outside 1..nmtab are skipped, so their cells keep the zeros from
                // step 1.
                const int32_t m = isec(4, r) % 1000000;
                if (m < 1 || m > mc.nmtab) continue;
                double w1 = 0.0, w2 = 0.0, w3 = 0.0;
                const int32_t mt = mtype(m);
                if ((mt >= -1 && mt <= 3) || mt == 7 || mt == 9 || mt == 31) {
                    w2 = rmat(8, m);
                } else if (mt == 5 || mt == 6 || mt == 10) {
                    w1 = rmat(10, m);
                    w2 = rmat(11, m);
                    w3 = -rmat(11, m);
                } else if (mt == 30) {
                    w1 = rmat(10, m);
                    w2 = rmat(12, m);
                }
                // Cells of a part are numbered from the element's base k plus the part offset:
                // k=10, off=4, na=2, nb=3 gives cells 15 to 20. cls4 word 4 stays 0.
                for (int32_t cl = k + off + 1; cl <= k + off + na * nb; ++cl) {
                    cls4(1, cl) = w1;
                    cls4(2, cl) = w2;
                    cls4(3, cl) = w3;
                }
            }
        } else if (pt == pt_gap) {
            // The gap's starting value is the distance between its two nodes' xyz points: nodes at
            // (0,0,0) and (3,4,0) give gapsv = 5.
            const int32_t i = ielnd(1, e), j = ielnd(2, e);
            const double dx = xyz(1, j) - xyz(1, i), dy = xyz(2, j) - xyz(2, i),
                         dz = xyz(3, j) - xyz(3, i);
            igapsv(k) = 1;
            gapsv(k) = std::sqrt(dx * dx + dy * dy + dz * dz);
        } else if (pt == pt_beam) {
            // rodst is cleared only here, per beam group entry, not in the loops above.
            for (int32_t i = 1; i <= 6; ++i) rodst(i, k) = 0.0;
        } else if (pt >= pt_hsup1 && pt <= pt_hsup3) {
            // hsupco works on the cleared nss5 and insst columns of group k with property p's
            // integer and real words. Step 3 must come first, or it would start from scratch
            // values.
            hsupco(nss5.col(k), insst.col(k), ipr.col(p), rpr.col(p), mc.nipw, mc.nrpw);
        }
    }
    // 5. elf12 and qbf18 together (qbf18 follows elf12).
    clear_reals(t.elf12, 12LL * mc.numel + 18LL * mc.numqb);
    // ndv2: filled only by a check-point file; start from zero.
    clear_reals(t.ndv2, 6LL * mc.numnp);
    // 6. Shell histories.
    if (mc.numels >= 1 && mc.nipmx >= 1) {
        // Each history table has nipmx words per shell. With no shells or no points, nothing is
        // cleared.
        clear_reals(t.shhis1, static_cast<int64_t>(mc.nipmx) * mc.numels);
        clear_reals(t.shhis2, static_cast<int64_t>(mc.nipmx) * mc.numels);
        clear_reals(t.shhis3, static_cast<int64_t>(mc.nipmx) * mc.numels);
    }
}

}  // namespace vyx
