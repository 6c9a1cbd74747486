// stored_fuzz.cpp: libFuzzer target: the file set (rdrun) reading "run.dat", the model data
// file's first line and the stored deck, and unscrambling it into the plain deck. Input:
// byte 1 picks one of the "run.dat" variants below (the later ones name an output like an
// input), then the model data file's first line up to a line feed, then the stored deck's
// bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/stop.hpp"
#include "driver/rdrun.hpp"
#include "fuzz_support.hpp"

namespace {
const char* const run_dat[] = {
    "model.dat\nstored.bin\nlisting.lst\n",
    "model.dat\r\nstored.bin\r\nlisting.lst\r\n",
    "model\nstored.bin\nlisting.lst\n",          // plain deck ".ind"
    "model.dat\nstored.bin\n",                   // no listing line
    "model.dat\n",                               // no stored deck line
    "model.dat\nmissing.bin\nlisting.lst\n",     // stored deck missing
    "model.dat\nstored.bin\nmodel.dat\n",        // listing over the model data file
    "model.dat\nstored.bin\nstored.bin\n",       // listing over the stored deck
    "model.dat\nstored.bin\nrun.dat\n",          // listing over run.dat
    "model.dat\nmodel.ind.in\nlisting.lst\n",    // stored deck named like the model file
    "model.dat\nstored.bin\nmodel.ind\n",        // listing over the plain deck
};
constexpr size_t nvariant = sizeof(run_dat) / sizeof(run_dat[0]);
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vyx::fuzz::in_private_folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vyx;
    if (size < 1) return 0;
    const char* rd = run_dat[data[0] % nvariant];
    ++data;
    --size;
    const uint8_t* nl = static_cast<const uint8_t*>(std::memchr(data, '\n', size));
    const size_t nfirst = nl == nullptr ? size : static_cast<size_t>(nl - data) + 1;
    fuzz::write_file("run.dat", reinterpret_cast<const uint8_t*>(rd), std::strlen(rd));
    fuzz::write_file("model.dat", data, nfirst);
    fuzz::write_file("stored.bin", data + nfirst, size - nfirst);
    fuzz::write_file("model.ind.in", data + nfirst, size - nfirst);
    try {
        std::string fdeck, flist;
        rdrun(fdeck, flist);
    } catch (const RunStop&) {
        // The file error report or a stop with its message.
    }
    fuzz::fresh_run_state();
    return 0;
}
