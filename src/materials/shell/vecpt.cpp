// vecpt.cpp: vecpt, cross products of four vector groups per slot of a shell block.
#include "materials/shell/layered_materials.hpp"

namespace vyx {

void vecpt(int32_t first, int32_t last, SlotSet<12>& a, const SlotSet<12>& b, Slot16& w1,
           Slot16& w2)
{
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t x = 3 * k + 1, y = x + 1, z = x + 2;
        for (int32_t s = first; s <= last; ++s) {
            // w1, w2: the new x and y, from the old components.
            w1(s) = b(y)(s) * a(z)(s) - b(z)(s) * a(y)(s);
            w2(s) = b(z)(s) * a(x)(s) - b(x)(s) * a(z)(s);
            a(z)(s) = b(x)(s) * a(y)(s) - b(y)(s) * a(x)(s);
            a(x)(s) = w1(s);
            a(y)(s) = w2(s);
        }
    }
}

}  // namespace vyx
