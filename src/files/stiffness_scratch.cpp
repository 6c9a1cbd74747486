// stiffness_scratch.cpp: save_stiffness, restore_stiffness.
#include "files/stiffness_scratch.hpp"

#include <cstring>
#include <string>
#include <vector>

#include "files/record_utils.hpp"
#include "io/record_io.hpp"
#include "numerics/vectors.hpp"

namespace vyx {

namespace {

constexpr int32_t min_gap = 32;   // zero words in a row that end a run

bool zero_bits(double v)
{
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b == 0;
}

// The runs of stf(1..nwktl) as (first word, length) pairs.
std::vector<int32_t> stored_runs(VecR stf, int32_t nwktl)
{
    std::vector<int32_t> runs;
    int32_t k = 1;
    while (k <= nwktl) {
        while (k <= nwktl && zero_bits(stf(k))) ++k;   // skip the zeros before a run
        if (k > nwktl) break;
        const int32_t first = k;
        int32_t last = k;   // last word of the run that is not zero
        for (++k; k <= nwktl && k - last <= min_gap; ++k)
            if (!zero_bits(stf(k))) last = k;
        runs.push_back(first);
        runs.push_back(last - first + 1);
        k = last + 1;
    }
    return runs;
}

// The runs as parts of one record over their places in stf.
std::vector<RecPart> run_parts(VecR stf, const std::vector<int32_t>& runs)
{
    std::vector<RecPart> parts;
    parts.reserve(runs.size() / 2);
    for (size_t r = 0; r < runs.size(); r += 2)
        parts.push_back({&stf(runs[r]), 8LL * runs[r + 1]});
    return parts;
}

// Reads the next record of exactly nbytes into parts; a record fault otherwise.
void read_exact(int32_t iunit, const RecPart* parts, int32_t nparts, int64_t nbytes, const char* what)
{
    int32_t got = 0;
    const int32_t st = read_record_iostat(iunit, parts, nparts, got);
    if (st < 0) record_fault(iunit, std::string("end of file before the ") + what);
    if (st > 0) record_fault(iunit, std::string("broken record of the ") + what);
    if (got != nbytes)
        record_fault(iunit, std::string("the ") + what + " has " + std::to_string(got) + " bytes where " +
                                std::to_string(nbytes) + " were due");
}

}  // namespace

void save_stiffness(int32_t iunit, VecR stf, int32_t nwktl)
{
    const std::vector<int32_t> runs = stored_runs(stf, nwktl);
    const int32_t nrun = static_cast<int32_t>(runs.size() / 2);
    int32_t nval = 0;
    for (int32_t r = 0; r < nrun; ++r) nval += runs[2 * r + 1];
    const int32_t head[3] = {nwktl, nrun, nval};
    write_record(iunit, head, sizeof head);
    write_record(iunit, runs.data(), 8 * nrun);
    const std::vector<RecPart> parts = run_parts(stf, runs);
    write_record_parts(iunit, parts.data(), nrun);
}

void restore_stiffness(int32_t iunit, VecR stf, int32_t nwktl)
{
    int32_t head[3] = {0, 0, 0};
    const RecPart hp{head, sizeof head};
    read_exact(iunit, &hp, 1, sizeof head, "header");
    const int32_t nrun = head[1], nval = head[2];
    if (head[0] != nwktl || nrun < 0 || nval < 0 || nval > nwktl || nrun > nval)
        record_fault(iunit, "the header (" + std::to_string(head[0]) + ", " + std::to_string(nrun) + ", " +
                                std::to_string(nval) + ") does not fit a store of " + std::to_string(nwktl) +
                                " words");
    std::vector<int32_t> runs(2 * static_cast<size_t>(nrun));
    const RecPart rp{runs.data(), 8LL * nrun};
    read_exact(iunit, &rp, 1, 8LL * nrun, "list of runs");
    // The runs ascend inside 1..nwktl, do not touch, and hold nval words in all.
    int64_t sum = 0, next = 1;
    for (int32_t r = 0; r < nrun; ++r) {
        const int64_t first = runs[2 * r], len = runs[2 * r + 1];
        if (first < next || len < 1 || first + len - 1 > nwktl)
            record_fault(iunit, "run " + std::to_string(r + 1) + " (" + std::to_string(first) + ", " +
                                    std::to_string(len) + ") lies outside the store or before the run ahead");
        next = first + len + 1;
        sum += len;
    }
    if (sum != nval) record_fault(iunit, "the runs hold " + std::to_string(sum) + " words, not " + std::to_string(nval));
    dzero(stf, nwktl);
    const std::vector<RecPart> parts = run_parts(stf, runs);
    read_exact(iunit, parts.data(), nrun, 8LL * nval, "stored words");
}

}  // namespace vyx
