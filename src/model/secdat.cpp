// secdat.cpp: secdat: cells and section values of every section property.
#include "model/secdat.hpp"

#include "common/table_layouts.hpp"
#include "tables/stchk.hpp"

namespace vyx {

void secdat(VecI idpr, VecR rpr, VecR rsec, VecI isec, VecR rmat, VecI ipr, VecR cell,
            int32_t mxcels, int32_t numsec, int32_t nmatw, int32_t nmtab, int32_t nipw,
            int32_t nptab, int32_t nrpw, VecR rwk, int32_t lrwk, VecI iwk, int32_t liwk,
            int32_t& ierr)
{
    (void)idpr;
    (void)rwk;
    (void)iwk;
    ierr = 0;
    MatI prm(ipr.data(), nipw, nptab, "ipr");     // prm(w, p): integer word w of property p
    MatR rp(rpr.data(), nrpw, nptab, "rpr");
    MatI is(isec.data(), 4, numsec, "isec");
    for (int32_t p = 1; p <= nptab; ++p) {
        if (prm(5, p) != pt_section) continue;
        const int32_t nb = prm(1, p);
        const int32_t nd = prm(2, p);
        const int32_t first = prm(4, p) + 1;   // first part of the section
        const int32_t kind = prm(6, p);        // 0 plain, 1 or 2 thin-walled

        // 1. Point and segment estimate of the segment model; storage of its scratch.
        int32_t np = 0, ns = 0;
        for (int32_t k = first; k < first + nb; ++k) {
            if (is(4, k) / kblk_unit == 0) {
                ns += nb;        // a straight block: up to nb segments
                np += nb + 1;    // and nb + 1 points
            } else {
                ns += 2;
                np += 3;
            }
        }
        stchk(2 * int64_t{np} + 4 * int64_t{ns} + 1, int64_t{mxcels} + 4 * int64_t{np} + 2 * int64_t{ns} + 1,
              lrwk, liwk, ierr);
        if (ierr != 0) return;

        // 2. Thin-walled sections: segment model and warping function.
        //    -----------------------------------------------------------------------
        //    THIN-WALLED BRANCH (kind 1 or 2), not built yet: secmsh with the "more than
        //    1000 points" stop, the point merging and numbering, the second storage
        //    check of rwk (+ neqw^2 + neqw + 3 ns) and the warping solution go here,
        //    then celprt replaces celsym in step 4. The section card always stores
        //    kind 0, so no deck reaches this branch.
        //    -----------------------------------------------------------------------
        const bool thin = kind == 1 || kind == 2;

        // The property's cells, from its first cell on. They must lie in the cell table
        // of mxcels cells sized by the counting pass; a section whose parts hold more
        // cells (division counts below 1 are counted there as read but stored as 1) is
        // reported as a short cell table instead of being written beyond it.
        const int32_t c0 = prm(8, p);
        int64_t ncell = 0;
        for (int32_t k = first; k < first + nb + nd; ++k) ncell += int64_t{is(1, k)} * is(2, k);
        if (c0 + ncell > mxcels) {
            stchk(6 * (c0 + ncell), 0, 6 * int64_t{mxcels}, 0, ierr);
            return;
        }
        VecR cel = cell.from(6 * c0 + 1, 6 * (mxcels - c0));
        VecI isecb = isec.from(4 * (first - 1) + 1, 4 * (nb + nd));
        VecR rsecb = rsec.from(6 * (first - 1) + 1, 6 * (nb + nd));

        // 3. Block cells, then deck points.
        celrec(cel, mxcels, nb, isecb, rsecb);
        if (nd > 0) celcrc(cel, mxcels, nd, isecb.from(4 * nb + 1), rsecb.from(6 * nb + 1));

        // 4. Cell weights.
        if (thin) {
            // Placeholder of celprt (thin-walled branch above): weights 0, which gives
            // the plain torsion constant in secext.
            MatR c(cel.data(), 6, mxcels - c0, "cell");
            for (int32_t k = 1; k <= nb + nd; ++k) {
                const int32_t kk = first + k - 1;
                for (int32_t j = is(3, kk) + 1; j <= is(3, kk) + is(1, kk) * is(2, kk); ++j)
                    c(4, j) = c(5, j) = c(6, j) = 0.0;
            }
        } else {
            celsym(cel, isecb, nb, nd, mxcels);
        }

        // 5. Section values and box.
        secext(rp.col(p), nb, nd, nrpw, isecb, rsecb, cel, mxcels, kind, rmat, nmatw, nmtab);
    }
}

}  // namespace vyx
