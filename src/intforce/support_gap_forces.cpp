// support_gap_forces.cpp: spr30, ifgap, slipkb, gapst2: the support, gap and slip springs
// of the internal-force pass.
#include "intforce/spring_forces.hpp"

#include "common/commons.hpp"
#include "common/table_layouts.hpp"
#include "io/record_io.hpp"
#include "materials/spring_laws/spring_laws.hpp"

namespace vyx {

void spr30(VecR floc, VecR elf12, int32_t k, double& nss3, double& nss2, double d, VecI iprec,
           VecR rprec, int32_t /*nipw*/, int32_t /*nrpw*/, VecI insst, VecR nss5, int32_t iupd)
{
    // Copies of the io words; the model works on them.
    int32_t wib[3] = {insst(1), insst(2), insst(3)};
    double wsb[5] = {nss5(1), nss5(2), nss5(3), nss5(4), nss5(5)};
    VecI wi(wib, 3, "ist");
    VecR ws(wsb, 5, "s5");
    double f = 0.0;
    if (!hsup_step(f, nss3, nss2, d, iprec, rprec, wi, ws)) return;
    spring_end_forces(floc, k, f);
    if (iupd > 0) {
        for (int32_t i = 1; i <= 3; ++i) insst(i) = wi(i);
        for (int32_t i = 2; i <= 5; ++i) nss5(i) = ws(i);
        nss3 = f;
        nss2 = nss2 + d;
        store_end_forces(elf12, floc);
    }
}

void ifgap(VecR floc, VecR elf12, VecI insst, double& nss2, double& nss3, VecR nss5,
           int32_t /*nipw*/, VecI iprec, VecR rprec, VecR eldisp, int32_t iupd)
{
    const VecR& r = rprec;
    const int32_t k = iprec(ipr_sdof);
    const double d = eldisp(k + 6) - eldisp(k);
    double f = nss3, x = nss2, y = nss5(1), kt = 0.0;
    int32_t s = insst(1);
    gapst(r(1), r(2), r(3), r(4), d, kt, f, s, x, y, runctl.lout);
    spring_end_forces(floc, k, f);
    if (iupd > 0) {
        nss2 = nss2 + d;
        nss5(1) = y;
        nss3 = f;
        insst(1) = s;
        store_end_forces(elf12, floc);
    }
}

void slipkb(VecR floc, VecR elf12, VecI insst, double& nss2, double& nss3, VecR nss5,
            int32_t /*nipw*/, VecI iprec, VecR rprec, VecR eldisp, int32_t iupd)
{
    const VecR& r = rprec;
    const int32_t k = iprec(ipr_sdof);
    const double d = eldisp(k + 6) - eldisp(k);
    double f = nss3, x = nss2, l1 = nss5(1), l2 = nss5(2), kt = 0.0;
    int32_t s = insst(1);
    slipbl(r(1), r(2), r(3), r(4), d, kt, f, s, x, l1, l2);
    spring_end_forces(floc, k, f);
    if (iupd > 0) {
        insst(1) = s;
        nss2 = x;
        nss3 = f;
        nss5(1) = l1;
        nss5(2) = l2;
        store_end_forces(elf12, floc);
    }
}

void gapst2(VecR floc, VecR elf12, VecR rprec, VecR eldisp, double& gapsv, int32_t& igapsv,
            int32_t iupd, int32_t elid)
{
    const double glen = rprec(1), kg = rprec(2);
    // 1. Axial increment and the new gap length.  2. Clear.
    const double d = eldisp(7) - eldisp(1);
    const double s = gapsv, sn = s + d;
    for (int32_t i = 1; i <= 12; ++i) floc(i) = 0.0;
    // 3. Closed: from the length when it was open at the start, else from the stored force.
    int32_t status = 0;
    if (sn <= glen) {
        status = 1;
        const double f = s > glen ? (glen - sn) * kg : elf12(1) - kg * d;
        floc(1) = f;
        floc(7) = -f;
    }
    // 4. Status, every call.  5. Listing.  6. Commit.
    igapsv = status;
    if (runctl.idebug(1) > 0)
        write_fmt(runctl.lout, "(' ielem=',i10,'  status=',i2,' gap length=',1p,e12.5)", elid,
                  status, sn);
    if (iupd > 0) {
        gapsv = sn;
        store_end_forces(elf12, floc);
    }
}

}  // namespace vyx
