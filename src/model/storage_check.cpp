// storage_check.cpp: storage_check: required against available words, with the
// storage-check blocks of the listing.
#include "model/storage_check.hpp"

#include "common/commons.hpp"
#include "files/record_io.hpp"

namespace vyx {

namespace {

// Compares the words one area needs with those it has; a shortfall writes the error block to both
// the listing and the screen, otherwise the sufficient block goes to the listing only.
void check_area(const char* name, int32_t req, int32_t avl, int32_t& status)
{
    // A request of zero or less writes nothing and leaves status as it is.
    if (req <= 0) return;
    if (req > avl) {
        const char* fmt = "(/,tr5,'** error 01 ** insufficient storage in ',a4,/,tr11,"
                          "'required = ',i10,'  available = ',i10,/)";
        write_fmt(runctl.lout, fmt, name, req, avl);
        write_fmt(screen_unit, fmt, name, req, avl);
        status = -1;
    } else {
        write_fmt(runctl.lout,
                  "(/,tr5,'** sufficient storage in ',a4,/,tr11,'required = ',i10,"
                  "'  available = ',i10,/)",
                  name, req, avl);
    }
}

}  // namespace

void storage_check(int32_t rreq, int32_t ireq, int32_t ravl, int32_t iavl, int32_t& status)
{
    // Cleared once, before both areas: a shortfall in a() keeps -1 even when ia() fits.
    status = 0;
    check_area(" a()", rreq, ravl, status);
    check_area("ia()", ireq, iavl, status);
}

}  // namespace vyx
