/*
 * Keeps open units in a map keyed by unit number, with the screen unit held apart and bound to
 * standard output. Every operation finds its unit through unit(), which ends the run for a unit
 * that is not open. Before a stream changes direction, to_reading and to_writing insert the seek
 * that C stdio requires. Text records are written with CR LF (LF on the screen) and read up to LF;
 * binary records carry a 4-byte little-endian length before and after their bytes. The written and
 * line_no counters, together with origin_map, let record_line name the source line of a record.
 */
#include "io/units.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <map>

#include "common/stop.hpp"
#include "io/record_io.hpp"

namespace vyx {

namespace detail_io {

namespace {
// A function-local static, so the table is built on first use whatever the order of static
// initialisation.
std::map<int32_t, Unit>& table()
{
    static std::map<int32_t, Unit> t;
    return t;
}

Unit& screen()
{
    // Built once, on the first call; it never enters the table, so closing every unit leaves it
    // alone.
    static Unit s = [] {
        Unit x;
        x.fp = stdout;
        x.name = "(screen)";
        x.is_screen = true;
        return x;
    }();
    return s;
}

// Truncate a file after its last written record (sequential files end there).
void cut_after_write(Unit& un)
{
    // Only a unit whose last operation was a write is cut: truncating at the current position
    // drops older records that lie beyond the last one written. A failed ftruncate is ignored.
    if (un.last == Unit::writing && !un.is_screen) {
        std::fflush(un.fp);
        long pos = std::ftell(un.fp);
        if (pos >= 0 && ftruncate(fileno(un.fp), pos) != 0) { /* best effort */ }
    }
}
}  // namespace

// Standard output is flushed before the report so that the message follows any screen output
// already written; the run then ends through stop_run with exit_stop.
void io_fail(int32_t u, const Unit* un, const std::string& what)
{
    std::string msg = "** I/O error on unit " + std::to_string(u);
    if (un && !un->name.empty()) msg += " (file " + un->name + ")";
    msg += ": " + what;
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", msg.c_str());
    std::fflush(stderr);
    stop_run(std::string(), exit_stop);
}

Unit& unit(int32_t u, const char* op)
{
    // Unit 6 is answered before the table is searched, so the table never needs an entry for it.
    if (u == screen_unit) return screen();
    auto it = table().find(u);
    if (it == table().end()) io_fail(u, nullptr, std::string(op) + " on a unit that is not open");
    return it->second;
}

void to_reading(Unit& un)
{
    // A zero-offset fseek keeps the position; C stdio needs a positioning call between a write and
    // a following read on an update stream.
    if (un.last == Unit::writing) std::fseek(un.fp, 0, SEEK_CUR);
    un.last = Unit::reading;
}

void to_writing(Unit& un)
{
    if (un.last == Unit::reading) std::fseek(un.fp, 0, SEEK_CUR);
    un.last = Unit::writing;
}

// A scratch file opened by tmpfile has an empty name, so no remove is attempted for it.
void close_one(int32_t u, Unit& un, bool keep)
{
    cut_after_write(un);
    std::fclose(un.fp);
    if ((un.scratch || !keep) && !un.name.empty()) std::remove(un.name.c_str());
    (void)u;
}

}  // namespace detail_io

using detail_io::Unit;

bool file_exists(std::string_view name)
{
    std::string n(name);
    return access(n.c_str(), F_OK) == 0;
}

int32_t open_unit(int32_t u, std::string_view name_in, FileStatus status, FileForm form, int32_t reclen)
{
    if (u == screen_unit) return 0;
    auto& t = detail_io::table();
    // Reopening a unit number first closes the previous file and keeps it.
    if (t.count(u)) close_unit(u, true);
    // Names are blank-padded fields: trailing blanks are not part of the file name.
    std::string name(name_in);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    Unit un;
    un.formatted = form == FileForm::formatted;
    un.reclen = reclen;
    un.name = name;
    errno = 0;
    switch (status) {
    case FileStatus::old_file:
        if (name.empty()) return ENOENT;
        un.fp = std::fopen(name.c_str(), "r+b");
        // A file that cannot be opened for update because of permissions is opened read-only
        // instead.
        if (!un.fp && errno == EACCES) un.fp = std::fopen(name.c_str(), "rb");
        break;
    case FileStatus::new_file:
        if (name.empty()) return ENOENT;
        if (file_exists(name)) return EEXIST;
        un.fp = std::fopen(name.c_str(), "w+b");
        break;
    case FileStatus::replace:
        if (name.empty()) return ENOENT;
        un.fp = std::fopen(name.c_str(), "w+b");
        break;
    case FileStatus::unknown:
        if (name.empty()) return ENOENT;
        un.fp = std::fopen(name.c_str(), "r+b");
        // r+b fails when the file does not exist; w+b then creates it.
        if (!un.fp) un.fp = std::fopen(name.c_str(), "w+b");
        break;
    case FileStatus::scratch:
        un.scratch = true;
        if (name.empty()) un.fp = std::tmpfile();
        else un.fp = std::fopen(name.c_str(), "w+b");
        break;
    }
    // If fopen failed without setting errno, EIO is reported, so a failure never returns 0.
    if (!un.fp) return errno != 0 ? errno : EIO;
    // Only a successful open enters the table; from here the table entry owns the FILE*.
    t[u] = un;
    return 0;
}

void open_unit_checked(int32_t u, std::string_view name, FileStatus status, FileForm form, int32_t reclen)
{
    int32_t st = open_unit(u, name, status, form, reclen);
    if (st != 0) {
        Unit un;
        // The trimmed name built inside open_unit is gone on failure, so the name is trimmed again
        // for the report.
        un.name = std::string(name);
        while (!un.name.empty() && un.name.back() == ' ') un.name.pop_back();
        detail_io::io_fail(u, &un, std::string("cannot open: ") + std::strerror(st));
    }
}

void close_unit(int32_t u, bool keep)
{
    // The screen is never closed, only flushed.
    if (u == screen_unit) { std::fflush(stdout); return; }
    auto& t = detail_io::table();
    auto it = t.find(u);
    // Closing a unit that is not open does nothing.
    if (it == t.end()) return;
    detail_io::close_one(u, it->second, keep);
    t.erase(it);
}

void rewind_unit(int32_t u)
{
    Unit& un = detail_io::unit(u, "rewind");
    if (un.is_screen) return;
    // The file is cut before the rewind so that records beyond the last write do not survive.
    // Resetting written lets map_origin replace the old mapping.
    detail_io::cut_after_write(un);
    std::rewind(un.fp);
    un.line_no = 0;
    un.written = 0;
    un.last = Unit::none;
}

void close_all_units()
{
    auto& t = detail_io::table();
    // Every file is kept, but close_one still removes named scratch files.
    for (auto& [u, un] : t) detail_io::close_one(u, un, true);
    t.clear();
    std::fflush(stdout);
}

bool unit_is_open(int32_t u)
{
    return u == screen_unit || detail_io::table().count(u) > 0;
}

std::string unit_file_name(int32_t u)
{
    auto& t = detail_io::table();
    auto it = t.find(u);
    return it == t.end() ? std::string() : it->second.name;
}

void origin_file(int32_t u, std::string_view name)
{
    Unit& un = detail_io::unit(u, "map");
    un.origin = std::string(name);
    un.origin_map.clear();
}

void map_origin(int32_t u, int64_t line)
{
    Unit& un = detail_io::unit(u, "map");
    const int64_t r = un.written;
    // Records written anew after a rewind replace the old ones.
    while (!un.origin_map.empty() && un.origin_map.back().first >= r) un.origin_map.pop_back();
    const int64_t d = line - r;
    if (un.origin_map.empty() || un.origin_map.back().second != d) un.origin_map.emplace_back(r, d);
}

int64_t record_line(int32_t u, std::string* file)
{
    const Unit& un = detail_io::unit(u, "read");
    const int64_t r = un.line_no;
    const auto& m = un.origin_map;
    // Records before the first mapped one, or every record when there is no map, report their own
    // number in the unit's own file.
    if (m.empty() || r < m.front().first) {
        if (file) *file = un.name;
        return r;
    }
    // The last change of the offset at or before record r.
    auto it = std::upper_bound(m.begin(), m.end(), r,
                               [](int64_t x, const std::pair<int64_t, int64_t>& e) { return x < e.first; });
    if (file) *file = un.origin;
    return r + std::prev(it)->second;
}

std::string record_place(int32_t u)
{
    std::string file;
    const int64_t line = record_line(u, &file);
    // With an empty file name the result is only "line N".
    return "line " + std::to_string(line) + (file.empty() ? std::string() : " of " + file);
}

void write_line(int32_t u, std::string_view rec)
{
    Unit& un = detail_io::unit(u, "write");
    if (!un.formatted) detail_io::io_fail(u, &un, "formatted write on an unformatted file");
    detail_io::to_writing(un);
    bool ok = std::fwrite(rec.data(), 1, rec.size(), un.fp) == rec.size();
    // The screen ends its records with LF only, and files with CR LF.
    ok = ok && (un.is_screen ? std::fputc('\n', un.fp) != EOF : std::fputs("\r\n", un.fp) != EOF);
    if (!ok) detail_io::io_fail(u, &un, "write failed");
    ++un.written;
}

bool read_line(int32_t u, std::string& rec)
{
    Unit& un = detail_io::unit(u, "read");
    if (un.is_screen) detail_io::io_fail(u, &un, "read from the screen unit");
    if (!un.formatted) detail_io::io_fail(u, &un, "formatted read on an unformatted file");
    detail_io::to_reading(un);
    rec.clear();
    int c;
    bool any = false;
    // A last line without a final LF still counts as a record, and an empty line sets any and
    // yields an empty record.
    while ((c = std::fgetc(un.fp)) != EOF) {
        any = true;
        if (c == '\n') break;
        rec += static_cast<char>(c);
    }
    if (!any) {
        // With no byte read, ferror separates a failed read from a plain end of file.
        if (std::ferror(un.fp)) detail_io::io_fail(u, &un, "read failed");
        return false;
    }
    // Only one trailing CR is removed, which covers both CR LF and LF endings.
    if (!rec.empty() && rec.back() == '\r') rec.pop_back();
    ++un.line_no;
    return true;
}

void write_record_parts(int32_t u, const RecPart* parts, int32_t nparts)
{
    Unit& un = detail_io::unit(u, "write");
    if (un.formatted) detail_io::io_fail(u, &un, "binary write on a formatted file");
    detail_io::to_writing(un);
    int64_t total = 0;
    for (int32_t k = 0; k < nparts; ++k) total += parts[k].nbytes;
    // The length word has 31 usable bits; the limit applies to the total of all parts.
    if (total > 0x7fffffff) detail_io::io_fail(u, &un, "record longer than 2 GB");
    const uint32_t nbytes = static_cast<uint32_t>(total);
    // The least significant byte comes first; the same four bytes follow the data.
    unsigned char len[4] = {static_cast<unsigned char>(nbytes), static_cast<unsigned char>(nbytes >> 8),
                            static_cast<unsigned char>(nbytes >> 16), static_cast<unsigned char>(nbytes >> 24)};
    bool ok = std::fwrite(len, 1, 4, un.fp) == 4;
    for (int32_t k = 0; ok && k < nparts; ++k)
        ok = parts[k].nbytes == 0 || std::fwrite(parts[k].data, 1, static_cast<size_t>(parts[k].nbytes), un.fp) ==
                                         static_cast<size_t>(parts[k].nbytes);
    ok = ok && std::fwrite(len, 1, 4, un.fp) == 4;
    if (!ok) detail_io::io_fail(u, &un, "write failed");
}

void write_record(int32_t u, const void* data, int32_t nbytes)
{
    const RecPart part{const_cast<void*>(data), nbytes};
    write_record_parts(u, &part, 1);
}

namespace {

// One framed record into the parts; the status codes of read_record_iostat, and the
// reason of a broken record in why.
int32_t read_framed(int32_t u, const RecPart* parts, int32_t nparts, int32_t& nbytes,
                    const char*& why)
{
    Unit& un = detail_io::unit(u, "read");
    if (un.formatted) detail_io::io_fail(u, &un, "binary read on a formatted file");
    detail_io::to_reading(un);
    nbytes = 0;
    unsigned char len[4];
    const size_t got = std::fread(len, 1, 4, un.fp);
    // A clean end of file is reported only when no byte of the length word was read; a partial
    // word counts as a broken record.
    if (got == 0 && std::feof(un.fp)) return -1;
    why = "truncated record length";
    if (got != 4) return EIO;
    // len[3] is widened before the shift so that bit 31 does not land in a signed int.
    const uint32_t n = len[0] | len[1] << 8 | len[2] << 16 | static_cast<uint32_t>(len[3]) << 24;
    why = "bad record length";
    if (n > 0x7fffffffu) return EIO;
    nbytes = static_cast<int32_t>(n);
    // Fill the parts in turn; the bytes beyond them are passed over.
    uint32_t left = n;
    why = "truncated record";
    for (int32_t k = 0; k < nparts && left > 0; ++k) {
        const uint32_t take = static_cast<uint32_t>(
            std::min<int64_t>(left, std::max<int64_t>(parts[k].nbytes, 0)));
        if (take > 0 && std::fread(parts[k].data, 1, take, un.fp) != take) return EIO;
        left -= take;
    }
    // Skip by reading, so that a record running past the end of the file is noticed.
    unsigned char skip[4096];
    // Bytes beyond the parts are read and discarded.
    while (left > 0) {
        const uint32_t take = std::min(left, static_cast<uint32_t>(sizeof skip));
        if (std::fread(skip, 1, take, un.fp) != take) return EIO;
        left -= take;
    }
    unsigned char tail[4];
    why = "record length words do not match";
    // The trailing length word must repeat the leading one byte for byte.
    if (std::fread(tail, 1, 4, un.fp) != 4 || std::memcmp(tail, len, 4) != 0) return EIO;
    // line_no counts binary records too, so record_line can use it.
    ++un.line_no;
    return 0;
}

}  // namespace

int32_t read_record_iostat(int32_t u, const RecPart* parts, int32_t nparts, int32_t& nbytes)
{
    const char* why = "";
    return read_framed(u, parts, nparts, nbytes, why);
}

bool read_record(int32_t u, void* buffer, int32_t maxbytes, int32_t* nbytes)
{
    const RecPart part{buffer, maxbytes};
    int32_t n = 0;
    const char* why = "";
    const int32_t st = read_framed(u, &part, 1, n, why);
    if (st < 0) return false;
    // unit is looked up again only to put the file name in the report; read_framed has already
    // checked that the unit exists.
    if (st > 0) detail_io::io_fail(u, &detail_io::unit(u, "read"), why);
    if (nbytes) *nbytes = n;
    return true;
}

bool read_fixed(int32_t u, void* buffer, int32_t nbytes)
{
    Unit& un = detail_io::unit(u, "read");
    detail_io::to_reading(un);
    // Raw records carry no framing and their form is not checked; a short final record ends the
    // run.
    size_t got = std::fread(buffer, 1, nbytes, un.fp);
    if (got == 0 && std::feof(un.fp)) return false;
    // The count is advanced before the check so that the report gives the number of the short
    // record.
    ++un.line_no;
    if (got != static_cast<size_t>(nbytes))
        detail_io::io_fail(u, &un, "record " + std::to_string(un.line_no) + " is shorter than " +
                                       std::to_string(nbytes) + " bytes (file length is not a whole number of records)");
    return true;
}

void write_fixed(int32_t u, const void* data, int32_t nbytes)
{
    Unit& un = detail_io::unit(u, "write");
    detail_io::to_writing(un);
    // A short write ends the run; nothing is counted for record_line.
    if (std::fwrite(data, 1, nbytes, un.fp) != static_cast<size_t>(nbytes))
        detail_io::io_fail(u, &un, "write failed");
}

}  // namespace vyx
