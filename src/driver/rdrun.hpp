// rdrun.hpp: rdrun, plain_deck_name, filerr: the file set of the run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vyx {

// rdrun: read "run.dat" (unit 3; lines: model data file, stored deck, listing), the key
// number from the model data file's first line (unit 4; "$", a blank, then the number in
// columns 3 to 8, "(tr2,i6)"; any other first line gives key number 0), and turn the
// stored deck (unit 1; 160-byte records, each 32-bit word exclusive-or'ed with
// keynum + keycon) into the plain deck (unit 2; one 160-character line per record).
//   fdeck  out  name of the plain deck, 128 characters blank-padded: the model data file's
//               name up to its first ".dat", then ".ind".
//   flist  out  name of the listing file (line 3 of "run.dat"), 128 characters.
// Stops (exit status 2) after the file error report on the screen when the model data file
// cannot be opened, when line 2 of "run.dat" cannot be read (also at its end of file),
// and when a file the run writes (plain deck, listing, model file, result file, "for50")
// is "run.dat", the model data file, the stored deck or another of them (error no. 17,
// the written file named; check_run_files); nothing is written then. A stored deck whose
// length is no multiple of 160 bytes stops with a message naming it; no plain deck is
// written then. All units are closed on return.
void rdrun(std::string& fdeck, std::string& flist);

// plain_deck_name: the plain deck's name for a model data file name (trailing blanks
// ignored): the name up to, not including, its first ".dat" (case-sensitive), followed
// by ".ind"; a name without ".dat" gives ".ind". frame.dat -> frame.ind, a.dat.old -> a.ind.
std::string plain_deck_name(std::string_view fmodel);

// filerr: the file error report on the screen, then a stop (exit status 2): two empty
// lines, 20 asterisks, an empty line, "** File I-O error==> maybe File not found! error
// no=" with ios in six columns, and "fname=" with the 128-character name.
[[noreturn]] void filerr(int32_t ios, const std::string& fname);

}  // namespace vyx
