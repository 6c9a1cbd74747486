// support_models.cpp: hsup_step, hsupmd, hsup_trial, hsupco: step, tangent, trial of a
// stored state and starting state of the hysteretic supports of the "hsup" card
// (property types 30, 31, 32).
#include "materials/spring_laws/spring_laws.hpp"

#include "common/table_layouts.hpp"

namespace vyx {

bool hsup_step(double& fout, double f, double x, double du, VecI ip, VecR r, VecI ist, VecR s5)
{
    const int32_t label = ip(ipr_sdof);   // the first integer: the models' label
    switch (ip(ipr_ptype)) {
    case 30:
        usrmdlt(label, ist(1), s5(5), r(1), r(2), r(3), du, x, s5(2), r(8), f, r(6), fout,
                s5(4), s5(3), ist(2), ist(3));
        return true;
    case 31:
        fsupport(label, ist(1), s5(5), r(1), r(3), r(4), r(5), du, fout, f, s5(4), ist(2),
                 ist(3));
        return true;
    case 32:
        msupport(label, ist(1), s5(5), r(1), r(2), r(2), r(4), r(5), r(6), du, x, fout, f,
                 s5(4), r(7), r(8), ist(2), ist(3));
        return true;
    default:
        return false;
    }
}

void hsupmd(double& kt, double f, double x, double du, VecI ip, VecR r, int32_t /*nipw*/,
            int32_t /*nrpw*/, VecI ist, VecR s5)
{
    // Copies of the state: only kt (word 5 of the copy) comes back.
    int32_t wi[3] = {ist(1), ist(2), ist(3)};
    double ws[5] = {s5(1), s5(2), s5(3), s5(4), s5(5)};
    double fout = 0.0;
    hsup_step(fout, f, x, du, ip, r, VecI(wi, 3, "ist"), VecR(ws, 5, "s5"));
    kt = ws[4];
}

std::string hsup_trial(double f, double x, VecI ip, VecR r, VecI ist, VecR s5)
{
    return law_trial([&] {
        double kt = 0.0;
        hsupmd(kt, f, x, 0.0, ip, r, 0, 0, ist, s5);
    });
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
