// rdrun.cpp: rdrun, plain_deck_name, filerr: "run.dat", the deck key and the plain deck.
#include "driver/rdrun.hpp"

#include <filesystem>
#include <system_error>

#include "common/stop.hpp"
#include "driver/run_files.hpp"
#include "io/deck_key.hpp"
#include "io/record_io.hpp"

namespace vyx {

namespace {

constexpr int32_t nrun = 3;      // "run.dat"
constexpr int32_t nmodel = 4;    // model data file
constexpr int32_t nbin = 1;      // stored deck
constexpr int32_t nplain = 2;    // plain deck
constexpr int32_t lname = 128;   // file name length

// Pad with blanks or cut to n characters.
std::string fixlen(std::string s, size_t n)
{
    s.resize(n, ' ');
    return s;
}

// Read one name line of "run.dat" (no status: an end of file ends the run).
std::string read_name(int32_t line)
{
    std::string s;
    if (!read_fmt(nrun, "(a)", s))
        stop_run("** end of file on run.dat: line " + std::to_string(line) + " missing");
    return fixlen(s, lname);
}

}  // namespace

std::string plain_deck_name(std::string_view fmodel)
{
    const std::string name = trimr(std::string(fmodel));
    const size_t k = name.find(".dat");
    return (k == std::string::npos ? std::string() : name.substr(0, k)) + ".ind";
}

void filerr(int32_t ios, const std::string& fname)
{
    write_fmt(screen_unit, "(/,/,10('**'),/)");
    write_fmt(screen_unit, "('** File I-O error==> maybe File not found! error no=',i6,/,'fname=',a)",
              ios, fixlen(fname, lname));
    stop_run();
}

void rdrun(std::string& fdeck, std::string& flist)
{
    // 1. "run.dat", line 1: the model data file.
    open_unit_checked(nrun, "run.dat", FileStatus::old_file);
    std::string name = read_name(1);
    const std::string fmodel = trimr(name);

    // 2.-3. The key number from the model data file's first line.
    int32_t ios = open_unit(nmodel, fmodel, FileStatus::old_file);
    if (ios > 0) filerr(ios, name);
    std::string line;
    if (!read_fmt(nmodel, "(a)", line))
        stop_run("** end of file on the model data file (first line missing): " + fmodel);
    line = fixlen(line, 80);
    int32_t keynum = 0;
    if (line[0] == '$' && line[1] == ' ') {
        FieldFault bad;
        if (read_str_fault(line, "(tr2,i6)", bad, keynum) != 0)
            stop_run("** key number in columns 3 to 8 cannot be read: " + fmodel + ": " +
                     (bad.control() ? field_note(bad) + ": " : std::string()) + shown_bytes(trimr(line), true));
    }
    close_unit(nmodel);

    // 4. The plain deck's name.
    const std::string fplain = plain_deck_name(name);
    fdeck = fixlen(fplain, lname);

    // 5. Line 2: the stored deck (an end of file reports run.dat itself).
    ios = read_fmt_iostat(nrun, "(a)", name);
    if (ios < 0) filerr(ios, "run.dat");
    if (ios > 0) filerr(ios, name);
    name = fixlen(name, lname);
    const std::string fbin = trimr(name);

    // 6. Open the stored deck: 160-byte records without framing.
    open_unit_checked(nbin, fbin, FileStatus::old_file, FileForm::unformatted, 40);

    // 7. Line 3: the listing.
    flist = read_name(3);
    close_unit(nrun);

    // No file the run writes may be a file it reads, or another file it writes; the stored
    // deck must hold whole records.
    check_run_files({"run.dat", fmodel, fbin}, run_outputs(fdeck, flist));
    std::error_code ec;
    const uintmax_t nbytes = std::filesystem::file_size(fbin, ec);
    if (!ec && nbytes % 160 != 0)
        stop_run("** stored deck length " + std::to_string(nbytes) +
                 " bytes is not a multiple of 160 bytes: " + fbin);

    // 8.-11. Unscramble record by record into the plain deck.
    open_unit_checked(nplain, fplain, FileStatus::unknown);
    const uint32_t deckey = deck_key(keynum);
    unsigned char rec[160];
    while (read_fixed(nbin, rec, 160)) {
        scramble_record(rec, deckey);
        write_line(nplain, std::string_view(reinterpret_cast<const char*>(rec), 160));
    }
    close_unit(nbin);
    close_unit(nplain);
}

}  // namespace vyx
