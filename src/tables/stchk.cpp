// stchk.cpp: stchk: storage check of a partition.
#include "tables/stchk.hpp"

#include "common/commons.hpp"
#include "io/record_io.hpp"

namespace vyx {

namespace {

constexpr const char* fmt_ok =
    "(/,tr5,'** sufficient storage in ',a4,/,tr11,'required = ',i10,'  available = ',i10,/)";
constexpr const char* fmt_short =
    "(/,tr5,'** error 01 ** insufficient storage in ',a4,/,tr11,'required = ',i10,"
    "'  available = ',i10,/)";

// Check one area; the error block goes to the listing and then to the screen.
void check_area(const char* name, int64_t nreq, int64_t navl, int32_t& ierr)
{
    if (nreq <= 0) return;
    if (nreq > navl) {
        write_fmt(runctl.lout, fmt_short, name, nreq, navl);
        write_fmt(screen_unit, fmt_short, name, nreq, navl);
        ierr = -1;
    } else {
        write_fmt(runctl.lout, fmt_ok, name, nreq, navl);
    }
}

}  // namespace

void stchk(int64_t nreqr, int64_t nreqi, int64_t navlr, int64_t navli, int32_t& ierr)
{
    ierr = 0;
    check_area(" a()", nreqr, navlr, ierr);
    check_area("ia()", nreqi, navli, ierr);
}

}  // namespace vyx
