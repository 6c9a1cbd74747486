// mainpg_run.cpp: run_mainpg.
#include "support/mainpg_run.hpp"

#include <xmmintrin.h>

#include <cstring>
#include <filesystem>

#include "common/commons.hpp"
#include "driver/mainpg.hpp"
#include "io/deck_key.hpp"
#include "io/record_io.hpp"
#include "tables/workarea.hpp"

namespace vyx::test {

// Each LF-ended line of plain becomes one 160-byte record, blank-padded or cut, scrambled with
// deck_key(0). A last line without LF still makes a record, while a final LF adds none, since p
// then equals plain.size() and ends the loop; "a\nb" gives two records.
int32_t run_mainpg(const TempDir& d, const std::string& plain, unsigned& csr)
{
    std::string stored;
    size_t p = 0;
    while (p < plain.size()) {
        size_t e = plain.find('\n', p);
        if (e == std::string::npos) e = plain.size();
        unsigned char rec[160];
        std::memset(rec, ' ', 160);
        std::memcpy(rec, plain.data() + p, std::min<size_t>(e - p, 160));
        scramble_record(rec, deck_key(0));
        stored.append(reinterpret_cast<char*>(rec), 160);
        p = e + 1;
    }
    write_file(d.file("m.bin"), stored);
    write_file(d.file("m.dat"), "$      0\r\n");
    write_file(d.file("run.dat"), "m.dat\r\nm.bin\r\nm.lst\r\n");
    const auto here = std::filesystem::current_path();
    // MXCSR is saved before mainpg runs, and csr is read before the units close, so the test sees
    // the state mainpg left before the old state is restored.
    const unsigned saved = _mm_getcsr();
    // run.dat and the file names it lists are relative, so they resolve inside d.
    std::filesystem::current_path(d.path());
    reset_commons();
    clear_work_areas();
    const int32_t status = mainpg();
    csr = _mm_getcsr();
    close_all_units();
    _mm_setcsr(saved);
    std::filesystem::current_path(here);
    return status;
}

}  // namespace vyx::test
