// fuzz_support.cpp: in_private_folder, write_file, fresh_run_state.
#include "fuzz_support.hpp"

#include <pmmintrin.h>
#include <unistd.h>
#include <xmmintrin.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "tables/workarea.hpp"

namespace vyx::fuzz {

namespace {

// Path of the private working folder; it stays empty until in_private_folder succeeds, so
// remove_folder then removes nothing.
std::string folder;

void remove_folder()
{
    std::error_code ec;
    // The error_code overload keeps a failed removal at exit from throwing.
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
}

}  // namespace

void in_private_folder()
{
    _MM_SET_FLUSH_ZERO_MODE(_MM_FLUSH_ZERO_ON);
    _MM_SET_DENORMALS_ZERO_MODE(_MM_DENORMALS_ZERO_ON);
    // A memory file system where there is one: the runs write and truncate files per input.
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string tmpl = (base / "vyx_fuzz_XXXXXX").string();
    // mkdtemp fills in the XXXXXX of tmpl in place, so tmpl must be writable; failing to create or
    // enter the folder aborts, because every run uses file names relative to it.
    if (mkdtemp(tmpl.data()) == nullptr || chdir(tmpl.c_str()) != 0) {
        std::perror("vyx fuzz: private folder");
        std::abort();
    }
    folder = tmpl;
    // Registered only after folder holds the created path.
    std::atexit(remove_folder);
}

void write_file(const std::string& name, const uint8_t* data, size_t n)
{
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (f == nullptr) std::abort();
    // With n zero the file is still created empty or truncated; a short write aborts.
    if (n > 0 && std::fwrite(data, 1, n, f) != n) std::abort();
    std::fclose(f);
}

void fresh_run_state()
{
    close_all_units();
    reset_commons();
    clear_work_areas();
}

}  // namespace vyx::fuzz
