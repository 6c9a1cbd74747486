// run_files.cpp: run_outputs, same_file, check_run_files.
#include "driver/run_files.hpp"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "driver/rdrun.hpp"
#include "io/record_io.hpp"

namespace vyx {

namespace {

constexpr int ios_same_file = 17;   // error no. of an output over another file of the run
namespace fs = std::filesystem;

// The name of a file that does not exist (yet): absolute, a dangling last link followed
// (at most 40 links), the existing part of the path resolved, "." and ".." removed.
fs::path resolved_name(fs::path p)
{
    std::error_code ec;
    p = fs::absolute(p, ec);
    for (int32_t n = 0; n < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++n) {
        const fs::path t = fs::read_symlink(p, ec);
        if (ec) break;
        p = t.is_absolute() ? t : p.parent_path() / t;
    }
    const fs::path w = fs::weakly_canonical(p, ec);
    return (ec ? p : w).lexically_normal();
}

}  // namespace

std::vector<std::string> run_outputs(const std::string& fdeck, const std::string& flist)
{
    const std::string deck = trimr(fdeck);
    return {deck, trimr(flist), deck + ".in", deck + ".md", "for50"};
}

bool same_file(const std::string& p, const std::string& q)
{
    struct stat sp {}, sq {};
    const bool ep = stat(p.c_str(), &sp) == 0, eq = stat(q.c_str(), &sq) == 0;
    if (ep && eq) return sp.st_dev == sq.st_dev && sp.st_ino == sq.st_ino;
    if (ep != eq) return false;
    return resolved_name(p) == resolved_name(q);
}

void check_run_files(const std::vector<std::string>& reads, const std::vector<std::string>& writes)
{
    for (size_t i = 0; i < writes.size(); ++i) {
        for (const std::string& r : reads)
            if (same_file(writes[i], r)) filerr(ios_same_file, writes[i]);
        for (size_t j = 0; j < i; ++j)
            if (same_file(writes[i], writes[j])) filerr(ios_same_file, writes[i]);
    }
}

}  // namespace vyx
