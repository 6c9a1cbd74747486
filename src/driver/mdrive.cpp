// mdrive.cpp: mdrive: the run driver.
#include "driver/mdrive.hpp"

#include <new>


#include "common/commons.hpp"
#include "driver/anadrv.hpp"
#include "driver/partitions.hpp"
#include "driver/run_files.hpp"
#include "tables/stchk.hpp"
#include "files/model_file.hpp"
#include "io/record_io.hpp"
#include "input/input_echo.hpp"
#include "input/counting_pass.hpp"
#include "input/input_pass.hpp"
#include "tables/input_tables.hpp"
#include "model/chkmod.hpp"
#include "model/chkshl.hpp"
#include "model/renum.hpp"
#include "model/secdat.hpp"

namespace vyx {

namespace {

constexpr int32_t nin = 1;     // plain deck
constexpr int32_t lst = 29;    // listing
constexpr int32_t nscr = 20;   // scratch copy of the deck

// Table views by start word and length: it(start, n) over ia, rt(start, n) over a.
auto int_tables(VecI ia)
{
    return [ia](int64_t start, int64_t n) {
        return ia.from(static_cast<int32_t>(start), static_cast<int32_t>(n));
    };
}
auto real_tables(VecR a)
{
    return [a](int64_t start, int64_t n) {
        return a.from(static_cast<int32_t>(start), static_cast<int32_t>(n));
    };
}

// Step 13: the termination block, on the screen and then on the listing.
void termin(int32_t ierr)
{
    for (const int32_t u : {screen_unit, runctl.lout}) {
        if (ierr != 0)
            write_fmt(u, "(/,/,20('*'),/,/,a,i6)", " Error termination ** error code=", ierr);
        else
            write_fmt(u, "(/,/,20('*'),/,/,a,i6)", " Normal termination ");
    }
    for (const int32_t u : {screen_unit, runctl.lout}) write_fmt(u, "(/,20('*'))");
    close_unit(runctl.lout);
}

}  // namespace

void renumber_and_sections(VecR a, VecI ia, int32_t lena, int32_t lenia, const Tables& t,
                           int32_t mxcels, RenumCounts& rc, int32_t& ierr)
{
    const Modcnt& mc = modcnt;
    // renum: the element, node, support, mass, section, constraint and property tables;
    // lists lfam, lptr, linc with t.nlinc and t.nlist; newnod; iwk = ia(t.i1) with
    // lenia - t.i1. ielpr spans ielpr, iqbpr, ishpr and idel spans idel, idqb, idsh.
    const int32_t nelt = mc.numel + mc.numqb + mc.numels;
    const int32_t i1 = static_cast<int32_t>(t.i1);
    const int32_t r1 = static_cast<int32_t>(t.r1);
    const auto it = int_tables(ia);
    const auto rt = real_tables(a);
    renum(rc.nwktl, rc.numcel, rc.numns, rc.numgap, rc.numrod, rc.numtrs, rc.nrlink,
          it(t.ishnd, 5 * mc.numels), it(t.ielnd, 2 * mc.numel), it(t.iqbnd, 3 * mc.numqb),
          it(t.ielpr, 2 * nelt), rt(t.coor, 3 * mc.numnp), rt(t.xyz, 3 * mc.numnp),
          it(t.ispc, 2 * mc.numspc), it(t.imass, 2 * runctl.numms), it(t.isec, 4 * mc.numsec),
          rt(t.cmpc, 36 * mc.nummpc), it(t.mpcdof, 6 * mc.nummpc),
          it(t.impc, 3 * mc.nummpc), it(t.indeq, 3 * mc.numndeq), it(t.mstnod, mc.numnp),
          it(t.ipr, mc.nipw * mc.nptab), rt(t.vvec, 3 * mc.nptab),
          rt(t.ipt, 3 * mc.nlay1 * mc.nusir), it(t.idel, nelt), it(t.idnp, mc.numnp),
          it(t.idmt, mc.nmtab), it(t.idpr, mc.nptab), it(t.lfam, t.nlist),
          it(t.lptr, t.nlist), it(t.linc, t.nlinc), static_cast<int32_t>(t.nlinc),
          static_cast<int32_t>(t.nlist), it(t.newnod, mc.numnp), it(t.i1, lenia - i1),
          lenia - i1, ierr);
    if (ierr != 0) return;
    // secdat with the real scratch rwk = a(t.r1) with lena - t.r1 and the integer scratch
    // iwk = ia(t.i1) with lenia - t.i1.
    secdat(it(t.idpr, mc.nptab), rt(t.rpr, mc.nrpw * mc.nptab), rt(t.rsec, 6 * mc.numsec),
           it(t.isec, 4 * mc.numsec), rt(t.rmat, mc.nmatw * mc.nmtab),
           it(t.ipr, mc.nipw * mc.nptab), rt(t.cell, 6 * mxcels), mxcels, mc.numsec,
           mc.nmatw, mc.nmtab, mc.nipw, mc.nptab, mc.nrpw, rt(t.r1, lena - r1), lena - r1,
           it(t.i1, lenia - i1), lenia - i1, ierr);
}

void mdrive(int32_t lena, int32_t lenia, VecR a, VecI ia, const std::string& fdeck,
            const std::string& flist, int32_t& ierr)
{
    ierr = 0;
    Modcnt& mc = modcnt;
    Tables t;
    // Values of the driver for the length of the run.
    int32_t mxcels = 0;   // fiber cells of all sections (counting pass)
    int32_t nwktl = 0, numcel = 0, numns = 0, numgap = 0, numrod = 0, numtrs = 0;
    int32_t nrlink = 0;                    // counts of the renumbering step
    [[maybe_unused]] int32_t nwm = 0;      // reserved size of smass: 21 numnp
    double gacc = 9.8;    // gravity acceleration ("grav")
    int32_t kanal = 0;    // analysis kind ("eige", second field)
    int32_t initfl = 0;   // 1 after an "init" card
    double ralpha = 0.0;  // Rayleigh constants of the "damp" card
    double rbeta = 0.0;

    // Steps 1 to 12 run while ierr is 0; a failed test goes straight to the termination.
    // Storage the system refuses outside the work areas (the eigen solution's buffers above
    // all) ends the run as a short work area does, with error code -1.
    try {
    do {
        // 1. The listing unit; the plain deck, the listing and the scratch copy.
        runctl.lout = lst;
        open_unit_checked(nin, trimr(fdeck), FileStatus::old_file);
        open_unit_checked(lst, trimr(flist), FileStatus::unknown);
        open_unit_checked(nscr, "", FileStatus::scratch);

        // 2. The area line.
        write_fmt(runctl.lout, "('  area allocated by program ==> real area=',i10,' integer area=',i10)",
                  lena, lenia);

        // 3. Counting pass.
        contrl(mc, mxcels, runctl.numms, runctl.nroot, nin, nscr, ierr);
        close_unit(nin);
        if (ierr != 0) break;

        // 4. First partition and its storage check.
        wkpar1(t, mc, runctl.numms, mxcels);
        stchk(t.r1, t.i1, lena, lenia, ierr);
        if (ierr != 0) break;

        // 5. Input pass over the scratch copy; the scratch copy is deleted after it.
        {
            const InputTables it = input_tables(t, a, ia, mc, runctl.numms);
            const InputWidths w = input_widths(mc);
            InputCounts cnt;
            rdinp(titcom.title, it, titcom.isets, w, ralpha, rbeta, gacc, kanal, initfl,
                  titcom.finit, titcom.fsave, titcom.lcase, titcom.nstep, nscr, cnt, ierr);
        }
        close_unit(nscr, false);
        if (ierr != 0) break;
        // The check-point file of an "init" card is read: no file of the run may be it.
        if (initfl != 0) check_run_files({trimr(titcom.finit)}, run_outputs(fdeck, flist));

        // 6. renum; 7. sections (nwm = 21 numnp).
        const auto it = int_tables(ia);
        const auto rt = real_tables(a);
        RenumCounts rc;
        renumber_and_sections(a, ia, lena, lenia, t, mxcels, rc, ierr);
        nwktl = rc.nwktl;
        numcel = rc.numcel;
        numns = rc.numns;
        numgap = rc.numgap;
        numrod = rc.numrod;
        numtrs = rc.numtrs;
        nrlink = rc.nrlink;
        nwm = 21 * mc.numnp;
        if (ierr != 0) break;

        // 8. Second partition and its storage check.
        wkpar2(t, mc, runctl.nroot, nwktl, numcel, numns, numgap, numrod, numtrs);
        stchk(t.r2, t.i2, lena, lenia, ierr);
        if (ierr != 0) break;

        // 9. echoin and prcmas (with kanal, ralpha, rbeta), then chkmod with ierr; test ierr.
        echoin(a, ia, t);
        prcmas(a, ia, t, kanal, ralpha, rbeta);
        chkmod(it(t.ielpr, 2 * (mc.numel + mc.numqb)), it(t.ielnd, 2 * mc.numel),
               it(t.iqbnd, 3 * mc.numqb), rt(t.coor, 3 * mc.numnp), rt(t.vvec, 3 * mc.nptab),
               it(t.ipr, mc.nipw * mc.nptab), it(t.idel, mc.numel + mc.numqb),
               it(t.idnp, mc.numnp), it(t.idpr, mc.nptab), it(t.indeq, 3 * mc.numndeq),
               it(t.ispc, 2 * mc.numspc), it(t.mstnod, mc.numnp), mc.numnp, mc.numel,
               mc.numqb, mc.nptab, mc.nipw, mc.numndeq, mc.numspc, ierr);
        if (mc.numels > 0) {
            // Shells that no routine can form a matrix of end the run here.
            int32_t nsh = 0;
            chkshl(MatI(it(t.ishpr, 2 * mc.numels).data(), 2, mc.numels, "ishpr"),
                   MatI(it(t.ishnd, 4 * mc.numels).data(), 4, mc.numels, "ishnd"),
                   MatR(rt(t.coor, 3 * mc.numnp).data(), 3, mc.numnp, "coor"),
                   MatI(it(t.ipr, mc.nipw * mc.nptab).data(), mc.nipw, mc.nptab, "ipr"),
                   MatR(rt(t.rpr, mc.nrpw * mc.nptab).data(), mc.nrpw, mc.nptab, "rpr"),
                   it(t.mtype, mc.nmtab),
                   it(t.idsh, mc.numels), it(t.idpr, mc.nptab), mc.numels, mc.nptab, nsh,
                   rt(t.ipt, 3 * mc.nlay1 * mc.nusir), mc.nlay1);
            ierr += nsh;
        }
        if (ierr != 0) break;

        // 10. The number of modes.
        write_fmt(runctl.lout, "(/,tr6,'number of modes = ',i10,/)", runctl.nroot);

        // 11. Model file trimr(fdeck) + ".in" on unit 21: header, counts, wrmodl, nroot.
        write_model_file(fdeck, a, ia, t, numcel, mxcels, numns, runctl.nroot);

        // 12. anadrv with the tables of both partitions, nwktl, nwm, the renumbering counts,
        //     kanal, gacc, initfl, the init file name, wkpar3 from a(t.r2) with lena - t.r2,
        //     the deck name and ierr.
        {
            AnaInput ai;
            ai.nwktl = nwktl;
            ai.nwm = nwm;
            ai.numcel = numcel;
            ai.numns = numns;
            ai.numgap = numgap;
            ai.numrod = numrod;
            ai.numtrs = numtrs;
            ai.nrlink = nrlink;
            ai.mxcels = mxcels;
            ai.kanal = kanal;
            ai.gacc = gacc;
            ai.initfl = initfl;
            ai.finit = titcom.finit;
            ai.ralpha = ralpha;
            ai.rbeta = rbeta;
            ai.fdeck = fdeck;
            anadrv(t, ai, ierr);
            nwktl = ai.nwktl;
            nwm = ai.nwm;
        }
    } while (false);
    } catch (const std::bad_alloc&) {
        for (const int32_t u : {screen_unit, runctl.lout})
            write_fmt(u, "(/,tr5,a,/)", "** error 01 ** insufficient memory: the system refused storage beyond the work areas");
        ierr = -1;
    }

    // 13. Termination.
    termin(ierr);
}

}  // namespace vyx
