// hysteresis_forces.cpp: sprhys, hyst3: the trilinear hysteresis springs of the
// internal-force pass ("oons" and "dans").
#include "intforce/spring_forces.hpp"

#include "common/table_layouts.hpp"
#include "materials/spring_laws/spring_laws.hpp"

namespace vyx {

void sprhys(VecR floc, VecR elf12, VecI insst, VecR nss5, int32_t /*nipw*/, VecI iprec, VecR rprec,
            VecR eldisp, int32_t iupd)
{
    const int32_t k = iprec(ipr_sdof);
    const double d = eldisp(k + 6) - eldisp(k);
    double x = nss5(1), f = nss5(2), b = nss5(3), c = nss5(4);
    const int32_t res = sprhys_rule(rprec, d, insst(1), x, f, b, c);
    spring_end_forces(floc, k, f);
    // Every call: the state of the call and the reversal point.
    insst(2) = res;
    nss5(3) = b;
    nss5(4) = c;
    if (iupd > 0) {
        nss5(1) = x;
        nss5(2) = f;
        insst(1) = res;
        store_end_forces(elf12, floc);
    }
}

void hyst3(VecR floc, VecR elf12, VecI insst, VecR nss5, int32_t /*nipw*/, VecI iprec, VecR rprec,
           VecR eldisp, int32_t iupd)
{
    const int32_t k = iprec(ipr_sdof);
    const double d = eldisp(k + 6) - eldisp(k);
    double x = nss5(1), f = nss5(2);
    int32_t dir = insst(2);
    const int32_t res = hyst3_rule(rprec, d, insst(1), dir, x, f);
    spring_end_forces(floc, k, f);
    // Every call: the state of the call.
    insst(3) = res;
    if (iupd > 0) {
        nss5(1) = x;
        nss5(2) = f;
        insst(1) = res;
        insst(2) = dir;
        store_end_forces(elf12, floc);
    }
}

}  // namespace vyx
