// listing.hpp: Listing: the listing (unit 29) of a force-pass test opened in a fresh folder
// for the life of the test, its text read back by text().
#pragma once

#include <string>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "support/test_util.hpp"

namespace vyx::test {

struct Listing {
    TempDir dir;
    Listing() { open_unit_checked(29, dir.file("l.lst"), FileStatus::unknown); runctl.lout = 29; }
    ~Listing() { if (unit_is_open(29)) close_unit(29); }
    std::string text() { close_unit(29); return read_file(dir.file("l.lst")); }
};

}  // namespace vyx::test
