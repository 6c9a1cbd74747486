#include "common/commons.hpp"
#include "common/shell_blocks.hpp"

namespace vyx {

Runctl runctl;
Modcnt modcnt;
Gaucom gaucom;
Titcom titcom;

void reset_commons()
{
    runctl = Runctl();
    modcnt = Modcnt();
    gaucom = Gaucom();
    titcom = Titcom();
    reset_shell_blocks();
}

}  // namespace vyx
