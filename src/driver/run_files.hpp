// run_files.hpp: run_outputs, same_file, check_run_files: the files one run reads and
// writes, and the rule that no written file is a read file or another written one.
#pragma once

#include <string>
#include <vector>

namespace vyx {

// run_outputs: the names of every file a run writes, trailing blanks removed: the plain
// deck fdeck, the listing flist, the model file (fdeck + ".in"), the result file
// (fdeck + ".md") and the stiffness scratch file "for50".
std::vector<std::string> run_outputs(const std::string& fdeck, const std::string& flist);

// same_file: true when names p and q denote one file: the same device and inode when both
// exist (symbolic links followed), otherwise the same absolute name after the links of the
// existing part and of a dangling last link are resolved and "." and ".." removed.
bool same_file(const std::string& p, const std::string& q);

// check_run_files: every name of writes must denote a file different from every name of
// reads and from every other name of writes (same_file). The first written name that
// breaks the rule goes to the file error report (filerr, error no. 17, exit status 2), so
// the check must come before any of these files is opened for writing.
void check_run_files(const std::vector<std::string>& reads, const std::vector<std::string>& writes);

}  // namespace vyx
