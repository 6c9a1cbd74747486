// sprhis.cpp: sprhis, reset_sprhis, save_sprhis, restore_sprhis: the take springs' history record.
#include "common/sprhis.hpp"

#include <cstring>

namespace vyx {

Sprhis sprhis;

void reset_sprhis()
{
    std::memset(&sprhis, 0, sizeof sprhis);
}

namespace {

// The real and integer arrays of the record, in their declared order.
double* const real_arrays[18] = {
    sprhis.hsumax, sprhis.hsumin, sprhis.hsfmax, sprhis.hsfmin, sprhis.hsf8,  sprhis.hsu8,
    sprhis.hsk8r,  sprhis.hsf10,  sprhis.hsu10,  sprhis.hsk10r, sprhis.hsk3,  sprhis.hsk4,
    sprhis.hsk6,   sprhis.hsk7,   sprhis.hsk8,   sprhis.hsk9,   sprhis.hsk10, sprhis.hsk11};
int32_t* const int_arrays[2] = {sprhis.hsr8, sprhis.hsr10};

}  // namespace

SprhisEntry save_sprhis(int32_t n)
{
    SprhisEntry e {};
    for (int32_t k = 0; k < 18; ++k) e.r[k] = real_arrays[k][n - 1];
    for (int32_t k = 0; k < 2; ++k) e.i[k] = int_arrays[k][n - 1];
    return e;
}

void restore_sprhis(int32_t n, const SprhisEntry& e)
{
    for (int32_t k = 0; k < 18; ++k) real_arrays[k][n - 1] = e.r[k];
    for (int32_t k = 0; k < 2; ++k) int_arrays[k][n - 1] = e.i[k];
}

}  // namespace vyx
