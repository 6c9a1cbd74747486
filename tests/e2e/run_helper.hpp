// run_helper.hpp: run_deck, deck_file, text_lines, has_line: whole runs of vyx4m for the e2e tests.
//
// run_deck(plain_deck_text) does what a user's set-up does, in a fresh temporary folder:
//   1. writes the plain deck text to "deck.txt" and turns it into the stored deck
//      "frame.bin" with the built mkstored (MKSTORED_EXE) and the key number opt.keynum;
//   2. writes the model data file opt.model_name (default "frame.dat") whose first line is
//      "$", a blank and the key number in columns 3 to 8 (or opt.model_first_line);
//   3. writes "run.dat" with three lines: the model data file, "frame.bin", "frame.lst";
//   4. writes opt.extra_files (e.g. a check-point file; sub-folders are made for names
//      with a path, also for the model data file), makes the symbolic links opt.symlinks
//      and runs the built vyx4m
//      (VYX4M_EXE) there, screen output (stdout and stderr) captured;
//   5. returns the exit status, the screen text and the listing text (CR LF kept; use
//      text_lines to split). The folder stays until the RunResult is destroyed, so a test
//      can read further files of the run (plain deck, model file, result file) by
//      r.file("frame.ind").
// Example:
//   RunResult r = run_deck(deck_file("frame_eigen.txt"));
//   EXPECT_EQ(r.status, 0);
//   EXPECT_NE(r.listing.find(" Normal termination "), std::string::npos);
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/test_util.hpp"

namespace vyx::e2e {

struct RunOptions {
    int keynum = 0;                                   // key number of the stored deck
    std::string model_name = "frame.dat";             // line 1 of run.dat
    std::string stored_name = "frame.bin";            // line 2 of run.dat
    std::string listing_name = "frame.lst";           // line 3 of run.dat
    bool write_model_file = true;                     // false: the model data file is missing
    std::string model_first_line;                     // empty: "$" + blank + keynum (i6)
    std::string run_dat;                              // not empty: run.dat written as given
    std::vector<std::pair<std::string, std::string>> extra_files;   // (name, content)
    std::vector<std::pair<std::string, std::string>> symlinks;      // (link name, target)
    std::string exe;                                  // empty: VYX4M_EXE
    std::string before_run;                           // shell text before the program
                                                      // (e.g. "ulimit -v 1700000 && ")
};

struct RunResult {
    int status = -1;            // exit status of vyx4m
    std::string screen;         // what vyx4m wrote on the screen
    std::string listing;        // the listing file ("" when none was written)
    bool has_listing = false;   // the listing file exists
    std::shared_ptr<test::TempDir> dir;   // the run's folder (removed with the last copy)
    std::string file(const std::string& name) const { return dir->file(name); }
};

// Run vyx4m on a plain deck given as text (lines ended by LF or CR LF).
RunResult run_deck(const std::string& plain_deck, const RunOptions& opt = {});

// The text of a deck of tests/e2e/decks/.
std::string deck_file(const std::string& name);

// Lines of a text, without their LF or CR LF.
std::vector<std::string> text_lines(const std::string& text);

// Whether one of the lines l is exactly s.
bool has_line(const std::vector<std::string>& l, const std::string& s);

// The four-byte reals of all records of the run's result file "frame.ind.md", in turn
// (the record length words dropped, the fill words at the end included).
std::vector<float> result_values(const RunResult& r);

// The nodes of the run's model file in internal order: lines "(i8,3e15.6)" (id, x, y, z).
struct Node { int id; double x[3]; };
std::vector<Node> model_nodes(const RunResult& r);

// One framed binary record of a check-point file: the byte length before and after.
template <class T>
std::string record(const std::vector<T>& v)
{
    const int32_t n = static_cast<int32_t>(v.size() * sizeof(T));
    std::string s(reinterpret_cast<const char*>(&n), 4);
    s.append(reinterpret_cast<const char*>(v.data()), n);
    return s.append(reinterpret_cast<const char*>(&n), 4);
}

// The node records of a check-point file: the ids of the nodes, then their coordinates
// (x, y, z node after node).
std::string node_records(const std::vector<Node>& nodes);

}  // namespace vyx::e2e
