// fiber_mass.cpp: cellms, the lumped masses of the fiber-section elements. The fiber-section
// elements are not part of this build yet: a model that needs their masses stops here.
#include "elements/element_masses.hpp"

namespace vyx {

void cellms(VecR, VecR, VecI, VecR, VecI, VecR, double, int32_t, VecR, VecR, VecR, VecR, VecR,
            VecR, int32_t, int32_t)
{
    need_element_mass("cellms");
}

}  // namespace vyx
