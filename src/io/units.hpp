// Unit table of the record layer (internal to src/files/).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace vyx::detail_io {

struct Unit {
    std::FILE* fp = nullptr;
    std::string name;          // file name as opened ("" for an unnamed scratch file)
    bool scratch = false;      // deleted at close and at process end
    bool formatted = true;
    bool is_screen = false;
    int64_t line_no = 0;       // records read since open / rewind
    int64_t written = 0;       // text records written since open / rewind
    // Line origin (the records are copies of lines of another file): that file's name,
    // and from record r on (r ascending) line r + d of it, as pairs (r, d).
    std::string origin;
    std::vector<std::pair<int64_t, int64_t>> origin_map;
    int32_t reclen = 0;        // fixed record length in bytes (0: not fixed)
    enum Last { none, reading, writing } last = none;
};

// The open unit u; an operation on a unit that is not open stops the run.
Unit& unit(int32_t u, const char* op);

// Switch a unit's stream between reading and writing.
void to_reading(Unit& un);
void to_writing(Unit& un);

[[noreturn]] void io_fail(int32_t u, const Unit* un, const std::string& what);

}  // namespace vyx::detail_io
