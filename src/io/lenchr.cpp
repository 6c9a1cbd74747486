// lenchr.cpp: lenchr: length of a text without its trailing blanks.
#include "io/record_io.hpp"

namespace vyx {

void lenchr(std::string_view s, int32_t len, int32_t& result)
{
    result = 0;
    if (len < 1) return;
    int32_t n = len;
    if (n > static_cast<int32_t>(s.size())) n = static_cast<int32_t>(s.size());
    for (int32_t i = n; i >= 1; --i)
        if (s[i - 1] != ' ') {
            result = i;
            return;
        }
}

}  // namespace vyx
