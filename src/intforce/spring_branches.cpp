// spring_branches.cpp: the spring, bearing, gap and support branches of intfor: each runs
// its routine (spring_forces.hpp) on the spring's entries of the state tables (a gap
// element: its gap entries); the "nspr" spring alone works on a copy committed when
// iupd > 0.
#include "common/table_layouts.hpp"
#include "intforce/intforce.hpp"
#include "intforce/spring_forces.hpp"

namespace vyx {

namespace {

VecI iprec(const LineForce& f) { return f.v.ipr.col(f.p); }
VecR rprec(const LineForce& f) { return f.v.rpr.col(f.p); }
// The state words of the branch's spring (entry g) and the element's end forces.
VecI insst(const LineForce& f) { return f.v.insst.col(f.g); }
VecR nss5(const LineForce& f) { return f.v.nss5.col(f.g); }
VecR elf12(const LineForce& f) { return f.elf12.col(f.e); }

}  // namespace

void force_spfor(const LineForce& f)
{
    // spfor writes its branch state insst(1) on every call, beside a force that only a
    // committing call stores: after a trial call (iupd <= 0) the table would hold the
    // trial's branch with the committed force, and the next step would start on the wrong
    // line. The routine therefore works on a copy, which goes back when iupd > 0.
    const SpringTables t {f.v.insst, f.v.nss1, f.v.nss2, f.v.nss3, f.v.nss5, f.elf12};
    SpringCopy w;
    w.load(t, f.g, f.e);
    double a = 0.0, b = 0.0, c = 0.0;
    spfor(f.floc, a, b, c, w.s1, w.insst(), w.s2, w.s3, f.c.nipw, f.c.nsppt, iprec(f), rprec(f),
          f.v.spcrv, f.eldisp);
    // The pass stores what spfor returns.
    if (f.iupd > 0) {
        w.s1 = a;
        w.s2 = w.s2 + b;
        w.s3 = c;
        store_end_forces(w.elf12(), f.floc);
        w.commit(t, f.g, f.e);
    }
}

void force_rbfor(const LineForce& f)
{
    rbfor(f.floc, elf12(f), f.v.nss1(f.g), insst(f), f.v.nss2(f.g), f.v.nss3(f.g), nss5(f),
          f.c.nipw, iprec(f), rprec(f), f.eldisp, f.iupd);
}

void force_ifgap(const LineForce& f)
{
    ifgap(f.floc, elf12(f), insst(f), f.v.nss2(f.g), f.v.nss3(f.g), nss5(f), f.c.nipw,
          iprec(f), rprec(f), f.eldisp, f.iupd);
}

void force_gapst2(const LineForce& f)
{
    // The contact status igapsv is written on every call: axadd reads it next.
    gapst2(f.floc, elf12(f), rprec(f), f.eldisp, f.v.gapsv(f.g), f.v.igapsv(f.g), f.iupd,
           f.v.idel(f.e));
}

void force_slipkb(const LineForce& f)
{
    slipkb(f.floc, elf12(f), insst(f), f.v.nss2(f.g), f.v.nss3(f.g), nss5(f), f.c.nipw,
           iprec(f), rprec(f), f.eldisp, f.iupd);
}

void force_hyst3(const LineForce& f)
{
    // The state of the call, insst(3), is written on every call: sprk1 reads it next.
    hyst3(f.floc, elf12(f), insst(f), nss5(f), f.c.nipw, iprec(f), rprec(f), f.eldisp, f.iupd);
}

void force_sprhys(const LineForce& f)
{
    // The state of the call, insst(2), and the reversal point, nss5(3..4), are written on
    // every call: hngstf reads them next.
    sprhys(f.floc, elf12(f), insst(f), nss5(f), f.c.nipw, iprec(f), rprec(f), f.eldisp, f.iupd);
}

void force_spr30(const LineForce& f)
{
    const int32_t k = iprec(f)(ipr_sdof);
    spr30(f.floc, elf12(f), k, f.v.nss3(f.g), f.v.nss2(f.g), f.eldisp(k + 6) - f.eldisp(k),
          iprec(f), rprec(f), f.c.nipw, f.c.nrpw, insst(f), nss5(f), f.iupd);
}

void force_ifspr(const LineForce& f)
{
    ifspr(f.floc, elf12(f), insst(f), f.v.nss2(f.g), f.v.nss3(f.g), f.c.nipw, iprec(f), rprec(f),
          f.eldisp, f.iupd, f.g);
}

}  // namespace vyx
