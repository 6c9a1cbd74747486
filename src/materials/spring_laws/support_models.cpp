// support_models.cpp: hsupmd, hsupco: tangent and starting state of the hysteretic
// supports of the "hsup" card (property types 30, 31, 32).
#include "materials/spring_laws/spring_laws.hpp"

#include "common/table_layouts.hpp"

namespace vyx {

void hsupmd(double& kt, double f, double x, double du, VecI ip, VecR r, int32_t /*nipw*/,
            int32_t /*nrpw*/, VecI ist, VecR s5)
{
    // Copies of the state: only kt comes back.
    int32_t i1 = ist(1), i2 = ist(2), i3 = ist(3);
    double r2 = s5(2), r3 = s5(3), r4 = s5(4);
    double fout = 0.0;
    const int32_t label = ip(ipr_sdof);   // the first integer: the models' label
    kt = s5(5);
    switch (ip(ipr_ptype)) {
    case 30:
        usrmdlt(label, i1, kt, r(1), r(2), r(3), du, x, r2, r(8), f, r(6), fout, r4, r3, i2, i3);
        break;
    case 31:
        fsupport(label, i1, kt, r(1), r(3), r(4), r(5), du, fout, f, r4, i2, i3);
        break;
    case 32:
        msupport(label, i1, kt, r(1), r(2), r(2), r(4), r(5), r(6), du, x, fout, f, r4, r(7),
                 r(8), i2, i3);
        break;
    default:
        break;
    }
}

void hsupco(VecR s5, VecI ist, VecI ip, VecR r, int32_t /*nipw*/, int32_t /*nrpw*/)
{
    s5(1) = 1.0;
    ist(2) = -1;
    ist(3) = -1;
    switch (ip(ipr_ptype)) {
    case 30:
        s5(2) = r(7);
        s5(3) = 0.0;
        s5(5) = 0.0;
        ist(1) = 0;
        break;
    case 31:
        s5(4) = 0.0;
        s5(5) = r(1);
        ist(1) = 2;
        break;
    case 32:
        s5(2) = 0.0;
        s5(5) = r(1);
        ist(1) = 0;
        break;
    default:
        break;
    }
}

}  // namespace vyx
