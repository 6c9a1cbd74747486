// secdat.cpp: secdat: cells and section values of every section property.
#include "model/secdat.hpp"

#include "common/commons.hpp"
#include "common/stop.hpp"
#include "common/table_layouts.hpp"
#include "io/record_io.hpp"
#include "model/thin_walled.hpp"
#include "tables/stchk.hpp"

namespace vyx {

void secdat(VecI idpr, VecR rpr, VecR rsec, VecI isec, VecR rmat, VecI ipr, VecR cell,
            int32_t mxcels, int32_t numsec, int32_t nmatw, int32_t nmtab, int32_t nipw,
            int32_t nptab, int32_t nrpw, VecR rwk, int32_t lrwk, VecI iwk, int32_t liwk,
            int32_t& ierr)
{
    (void)idpr;
    ierr = 0;
    MatI prm(ipr.data(), nipw, nptab, "ipr");     // prm(w, p): integer word w of property p
    MatR rp(rpr.data(), nrpw, nptab, "rpr");
    MatI is(isec.data(), 4, numsec, "isec");
    for (int32_t p = 1; p <= nptab; ++p) {
        if (prm(ipr_ptype, p) != pt_section) continue;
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

        // 2. Thin-walled sections: segment model, point merging, warping function.
        const bool thin = kind == 1 || kind == 2;
        const int32_t ncel = mxcels;
        // Scratch layout (the estimates np, ns fix the offsets):
        //   rwk: point y, z (np each); shear modulus, thickness, length (ns each);
        //        sorting distances (ns + 1); then system matrix (neqw^2), right-hand
        //        side (neqw), warping derivatives (ns), end warping values (2 ns).
        //   iwk: segment points (2 ns), kind (ns), unknown numbers, merge states, point
        //        states (np each), cell-to-segment map (mxcels).
        const int32_t r_y = 1, r_z = r_y + np, r_g = r_z + np, r_t = r_g + ns, r_l = r_t + ns;
        const int32_t r_d = r_l + ns, r_end = r_d + ns + 1;
        const int32_t i_e = 1, i_k = i_e + 2 * ns, i_n = i_k + ns, i_w = i_n + np, i_p = i_w + np;
        const int32_t i_c = i_p + np;
        int32_t mp = 0, ms = 0, neqw = 0;   // points and segments made; warping unknowns
        if (thin) {
            VecR py = rwk.from(r_y, np), pz = rwk.from(r_z, np);
            MatI ends(&iwk(i_e), 2, ns, "ends");
            secmsh(py, pz, iwk.from(i_c, ncel), rwk.from(r_t, ns), rwk.from(r_g, ns),
                   rwk.from(r_l, ns), ends, iwk.from(i_k, ns), iwk.from(i_p, np), mp, ms,
                   isec.from(4 * (first - 1) + 1, 4 * nb), rsec.from(6 * (first - 1) + 1, 6 * nb),
                   rmat, nb, nmatw, nmtab, rwk.from(r_d, ns + 1));
            if (mp > 1000) {
                write_fmt(runctl.lout, "('** fatal error=>section data defined nodes over ',i8)", mp);
                write_fmt(screen_unit, "('** fatal error=>section data defined nodes over ',i8)", mp);
                stop_run();
            }
            thmrg(rwk.from(r_t, ns), iwk.from(i_p, np), neqw, 0, 0, mp, ms, py, pz, ends,
                  iwk.from(i_n, np), iwk.from(i_w, np));
            const int64_t need = int64_t{r_end} - 1 + int64_t{neqw} * neqw + neqw + 3 * int64_t{ns};
            stchk(need, 0, lrwk, liwk, ierr);
            if (ierr != 0) return;
            const int32_t r_a = r_end, r_b = r_a + neqw * neqw, r_dw = r_b + neqw, r_we = r_dw + ns;
            thin00(rwk.from(r_dw, ns), MatR(&rwk(r_we), 2, ns, "we"), 0, 0, mp, ms, neqw,
                   iwk.from(i_k, ns), iwk.from(i_n, np), py, pz, ends, rwk.from(r_g, ns),
                   rwk.from(r_t, ns), rwk.from(r_l, ns), MatR(&rwk(r_a), neqw, neqw, "aw"),
                   rwk.from(r_b, neqw));
        }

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
            const int32_t r_dw = r_end + neqw * neqw + neqw, r_we = r_dw + ns;
            celprt(cel, isecb, rsecb, rwk.from(r_l, ns), MatI(&iwk(i_e), 2, ns, "ends"),
                   rwk.from(r_y, np), rwk.from(r_z, np), nb, nd, mxcels, ms, mp, rwk.from(r_dw, ns),
                   iwk.from(i_c, ncel), MatR(&rwk(r_we), 2, ns, "we"));
        } else {
            celsym(cel, isecb, nb, nd, mxcels);
        }

        // 5. Section values and box.
        secext(rp.col(p), nb, nd, nrpw, isecb, rsecb, cel, mxcels, kind, rmat, nmatw, nmtab);
    }
}

}  // namespace vyx
