// spring_branches.cpp: the spring, bearing, gap and support branches of intfor: each runs
// its routine (spring_forces.hpp) on a working copy of the spring's state and commits the
// copy when iupd > 0.
#include "common/table_layouts.hpp"
#include "intforce/intforce.hpp"
#include "intforce/spring_forces.hpp"

namespace vyx {

namespace {

// Runs call on a working copy of the state of the branch's spring (gap: of its gap
// entry) and of its elf12 record; the copy goes back to the tables only when iupd > 0.
template <class Call>
void on_copy(const LineForce& f, bool gap, Call&& call)
{
    const SpringTables t {f.v.insst, f.v.nss1, f.v.nss2, f.v.nss3, f.v.nss5,
                          f.v.gapsv, f.v.igapsv, f.elf12};
    SpringCopy w;
    w.load(t, f.g, f.e, gap);
    call(w);
    if (f.iupd > 0) w.commit(t, f.g, f.e, gap);
}

VecI iprec(const LineForce& f) { return f.v.ipr.col(f.p); }
VecR rprec(const LineForce& f) { return f.v.rpr.col(f.p); }

}  // namespace

void force_spfor(const LineForce& f)
{
    on_copy(f, false, [&](SpringCopy& w) {
        double a = 0.0, b = 0.0, c = 0.0;
        spfor(f.floc, a, b, c, w.s1, w.insst(), w.s2, w.s3, f.c.nipw, f.c.nsppt, iprec(f),
              rprec(f), f.v.spcrv, f.eldisp);
        // The pass stores what spfor returns.
        if (f.iupd > 0) {
            w.s1 = a;
            w.s2 = w.s2 + b;
            w.s3 = c;
            store_end_forces(w.elf12(), f.floc);
        }
    });
}

void force_rbfor(const LineForce& f)
{
    on_copy(f, false, [&](SpringCopy& w) {
        rbfor(f.floc, w.elf12(), w.s1, w.insst(), w.s2, w.s3, w.nss5(), f.c.nipw, iprec(f),
              rprec(f), f.eldisp, f.iupd);
    });
}

void force_ifgap(const LineForce& f)
{
    on_copy(f, false, [&](SpringCopy& w) {
        ifgap(f.floc, w.elf12(), w.insst(), w.s2, w.s3, w.nss5(), f.c.nipw, iprec(f), rprec(f),
              f.eldisp, f.iupd);
    });
}

void force_gapst2(const LineForce& f)
{
    on_copy(f, true, [&](SpringCopy& w) {
        gapst2(f.floc, w.elf12(), rprec(f), f.eldisp, w.gap, w.igap, f.iupd, f.v.idel(f.e));
    });
}

void force_slipkb(const LineForce& f)
{
    on_copy(f, false, [&](SpringCopy& w) {
        slipkb(f.floc, w.elf12(), w.insst(), w.s2, w.s3, w.nss5(), f.c.nipw, iprec(f), rprec(f),
               f.eldisp, f.iupd);
    });
}

void force_hyst3(const LineForce& f)
{
    on_copy(f, false, [&](SpringCopy& w) {
        hyst3(f.floc, w.elf12(), w.insst(), w.nss5(), f.c.nipw, iprec(f), rprec(f), f.eldisp,
              f.iupd);
    });
}

void force_sprhys(const LineForce& f)
{
    on_copy(f, false, [&](SpringCopy& w) {
        sprhys(f.floc, w.elf12(), w.insst(), w.nss5(), f.c.nipw, iprec(f), rprec(f), f.eldisp,
               f.iupd);
    });
}

void force_spr30(const LineForce& f)
{
    on_copy(f, false, [&](SpringCopy& w) {
        const int32_t k = iprec(f)(ipr_sdof);
        spr30(f.floc, w.elf12(), k, w.s3, w.s2, f.eldisp(k + 6) - f.eldisp(k), iprec(f),
              rprec(f), f.c.nipw, f.c.nrpw, w.insst(), w.nss5(), f.iupd);
    });
}

void force_ifspr(const LineForce& f)
{
    on_copy(f, false, [&](SpringCopy& w) {
        ifspr(f.floc, w.elf12(), w.insst(), w.s2, w.s3, f.c.nipw, iprec(f), rprec(f), f.eldisp,
              f.iupd, f.g);
    });
}

}  // namespace vyx
