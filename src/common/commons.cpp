#include "common/commons.hpp"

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
}

}  // namespace vyx
