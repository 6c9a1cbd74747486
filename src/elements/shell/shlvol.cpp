// shell_volume.cpp: shlvol, the corner masses of a four-node shell. The shells are not part
// of this build yet: a model that needs their masses stops here.
#include "elements/element_masses.hpp"

namespace vyx {

void shlvol(VecR, VecR, VecR, VecR, VecR, double, int32_t)
{
    need_element_mass("shlvol");
}

}  // namespace vyx
