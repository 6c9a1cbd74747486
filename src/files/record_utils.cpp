// record_utils.cpp: opnwrk, rdarr, wrarr, rdunf4: binary record helpers.
#include "files/record_utils.hpp"

#include <cerrno>
#include <string>

#include "common/stop.hpp"
#include "io/record_io.hpp"

namespace vyx {

void opnwrk(int32_t iunit, int32_t& istat, std::string_view fname, int32_t n)
{
    // The record length is given in bytes, four per word. istat can only be 0 here, since a failed
    // open ends the run.
    open_unit_checked(iunit, fname, FileStatus::unknown, FileForm::unformatted, 4 * n);
    istat = 0;
}

void record_fault(int32_t iunit, const std::string& what)
{
    stop_run(" ** I/O error on unit " + std::to_string(iunit) + " (file " + unit_file_name(iunit) + "): " + what);
}

void rdarr(VecR values, int32_t n, int32_t iunit)
{
    const RecPart part{values.data(), 8LL * n};
    int32_t nb = 0;
    const int32_t st = read_record_iostat(iunit, &part, 1, nb);
    // The byte count must match exactly; for example, n = 10 expects 80 bytes, and a 72-byte
    // record ends the run with "record of 72 bytes where 80 were due".
    if (st != 0 || nb != 8LL * n)
        record_fault(iunit, st < 0   ? std::string("end of file")
                            : st > 0 ? std::string("broken record")
                                     : "record of " + std::to_string(nb) + " bytes where " +
                                           std::to_string(8LL * n) + " were due");
}

void wrarr(VecR values, int32_t n, int32_t iunit)
{
    write_record(iunit, values.data(), 8 * n);
}

void rdunf4(int32_t iunit, VecI words, int32_t n, int32_t& kfill, int32_t lrec, VecI buf,
            int32_t& istat)
{
    istat = 0;
    const RecPart part{buf.data(), 4LL * lrec};
    for (int32_t i = 1; i <= n; ++i) {
        // A new record whenever the buffer has been used up.
        if (kfill == 0) {
            int32_t nb = 0;
            istat = read_record_iostat(iunit, &part, 1, nb);
            // A record of the wrong length is reported as a positive status (EIO), just like a
            // broken one.
            if (istat == 0 && nb != 4LL * lrec) istat = EIO;
            if (istat != 0) return;
        }
        words(i) = buf(kfill + 1);
        // kfill wraps to 0 after the last word of buf; for example, with lrec = 4, the fifth word
        // triggers a new record read.
        kfill = kfill + 1 == lrec ? 0 : kfill + 1;
    }
}

}  // namespace vyx
