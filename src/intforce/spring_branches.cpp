// spring_branches.cpp: the spring, bearing, gap and support branches of intfor, each
// stopping with the "not available" line that names its routine until the routine is
// built. Wiring a routine replaces the body of its branch by its call.
#include "common/table_layouts.hpp"
#include "intforce/intforce.hpp"

namespace vyx {

void force_spfor(const LineForce& f) { pending_element(f.ptype, "spfor"); }
void force_rbfor(const LineForce& f) { pending_element(f.ptype, "rbfor"); }
void force_ifgap(const LineForce& f) { pending_element(f.ptype, "ifgap"); }
void force_gapst2(const LineForce& f) { pending_element(f.ptype, "gapst2"); }
void force_slipkb(const LineForce& f) { pending_element(f.ptype, "slipkb"); }
void force_hyst3(const LineForce& f) { pending_element(f.ptype, "hyst3"); }
void force_sprhys(const LineForce& f) { pending_element(f.ptype, "sprhys"); }
void force_spr30(const LineForce& f) { pending_element(f.ptype, "spr30"); }
void force_ifspr(const LineForce& f) { pending_element(f.ptype, "ifspr"); }

}  // namespace vyx
