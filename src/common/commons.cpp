#include "common/commons.hpp"
#include "common/shell_blocks.hpp"

#include <vector>

namespace vyx {

Runctl runctl;
Modcnt modcnt;
Gaucom gaucom;
Titcom titcom;

namespace {

// The registered resets (a function's own static: registrations run during static start-up).
std::vector<void (*)()>& resets()
{
    static std::vector<void (*)()> r;
    return r;
}

}  // namespace

bool register_reset(void (*reset)())
{
    resets().push_back(reset);
    return true;
}

void reset_commons()
{
    runctl = Runctl();
    modcnt = Modcnt();
    gaucom = Gaucom();
    titcom = Titcom();
    reset_shell_blocks();
    for (void (*reset)() : resets()) reset();
}

}  // namespace vyx
