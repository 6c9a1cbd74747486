// mdrive.cpp: mdrive: the run driver.
#include "driver/mdrive.hpp"

#include "common/commons.hpp"
#include "driver/partitions.hpp"
#include "driver/stchk.hpp"
#include "files/record_io.hpp"
#include "input/counting_pass.hpp"

namespace vyx {

namespace {

constexpr int32_t nin = 1;     // plain deck
constexpr int32_t lst = 29;    // listing
constexpr int32_t nscr = 20;   // scratch copy of the deck

std::string trimr(const std::string& s)
{
    const size_t e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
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

void mdrive(int32_t lena, int32_t lenia, VecR a, VecI ia, const std::string& fdeck,
            const std::string& flist, int32_t& ierr)
{
    (void)a;    // the tables of the later steps are views of a and ia at Tables' indices
    (void)ia;
    ierr = 0;
    Modcnt& mc = modcnt;
    Tables t;
    int32_t mxcels = 0;   // fiber cells of all sections (counting pass)

    // Steps 1 to 12 run while ierr is 0; any failed test goes to the termination.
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

        // 5. Input pass rdinp over the scratch copy (title, wkpar1 tables, sets flags, ralpha,
        //    rbeta, gacc, kanal, initfl, init and save file names, load case, step, unit 20,
        //    ierr); then close unit 20 (the scratch copy is deleted). (tested)
        //    NOT YET BUILT: the run goes from here to the termination.
        close_unit(nscr, false);
        break;

        // 6. renum: nwktl, numcel, numns, numgap, numrod, numtrs, nrlink from the element,
        //    node, support, mass, section, constraint and property tables, the lists lfam,
        //    lptr, linc (t.nlinc, t.nlist), newnod, iwk = ia(t.i1) with lenia - t.i1. (tested)
        //    NOT YET BUILT.
        // 7. nwm = 21 numnp; secdat with rwk = a(t.r1), lena - t.r1, iwk = ia(t.i1),
        //    lenia - t.i1. (tested)  NOT YET BUILT.
        // 8. wkpar2(t, mc, runctl.nroot, nwktl, numcel, numns, numgap, numrod, numtrs);
        //    stchk(t.r2, t.i2, lena, lenia, ierr). (tested)  Waits for step 6.
        // 9. echoin and prcmas (with kanal, ralpha, rbeta); chkmod. (tested)  NOT YET BUILT.
        // 10. "(/,tr6,'number of modes = ',i10,/)" with runctl.nroot.  Waits for step 9.
        // 11. Model file: trimr(fdeck) + ".in" on unit 21 (header with progid(), counts,
        //     wrmodl, nroot).  NOT YET BUILT.
        // 12. anadrv with both partitions, wkpar3 from a(t.r2), lena - t.r2. NOT YET BUILT.
    } while (false);

    // 13. Termination.
    termin(ierr);
}

}  // namespace vyx
