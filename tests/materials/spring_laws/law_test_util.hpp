// law_test_util.hpp: stop_text: the text of the stop a call ends with ("" when none).
#pragma once

#include <string>

#include "common/stop.hpp"

namespace vyx::test {

template <class F>
std::string stop_text(F&& f, int32_t* status = nullptr)
{
    try {
        f();
    } catch (const RunStop& s) {
        if (status != nullptr) *status = s.status;
        return s.text;
    }
    return "";
}

}  // namespace vyx::test
