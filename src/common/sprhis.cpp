// sprhis.cpp: sprhis, reset_sprhis: the take springs' history record.
#include "common/sprhis.hpp"

#include <cstring>

namespace vyx {

Sprhis sprhis;

void reset_sprhis()
{
    std::memset(&sprhis, 0, sizeof sprhis);
}

}  // namespace vyx
