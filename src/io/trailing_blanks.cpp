// trailing_blanks.cpp: lenchr, trimr: the length of a text without its trailing blanks, and
// the text without them.
#include "io/record_io.hpp"

#include <string>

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

std::string trimr(const std::string& s)
{
    const size_t e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

}  // namespace vyx
