// gauss_tables.cpp: gauss, gausin: the Gauss-Legendre rules of gaucom and the shell
// integration tables.
#include "common/commons.hpp"
#include "numerics/gauss_tables.hpp"

namespace vyx {

void gauss()
{
    MatR wgau = gaucom.w();   // wgau(i, n): weight of point i of the n-point rule
    MatR xgau = gaucom.x();   // xgau(i, n): abscissa of point i of the n-point rule
    wgau(1, 1) = 2.0;
    wgau(1, 2) = 1.0;
    wgau(2, 2) = 1.0;
    wgau(1, 3) = 0.5555555555555556;
    wgau(2, 3) = 0.5555555555555556;
    wgau(3, 3) = 0.8888888888888888;
    xgau(1, 1) = 0.0;
    xgau(1, 2) = -0.5773502691896;
    xgau(2, 2) = 0.5773502691896;
    xgau(1, 3) = -0.774596669241483;
    xgau(2, 3) = 0.774596669241483;
    xgau(3, 3) = 0.0;
}

namespace {

// One through-thickness rule given by its non-negative points (ascending) and weights;
// the negative points carry the weights of their mirror images.
struct HalfRule {
    int32_t npos;        // points listed
    double p[6];         // non-negative points, ascending (0.0 first when the rule has it)
    double w[6];         // their weights
};

constexpr HalfRule rules[11] = {
    {1, {0.0}, {2.0}},
    {1, {0.5773502691896257}, {1.0}},
    {2, {0.0, 0.7745966692414834}, {0.8888888888888888, 0.5555555555555556}},
    {2, {0.0, 1.0}, {1.3333333333333333, 0.3333333333333333}},
    {2, {0.33998104358486, 0.86113631159405}, {0.65214515486255, 0.34785484513745}},
    {3, {0.0, 0.6546536707, 1.0}, {0.71111111111111, 0.54444444444444, 0.1}},
    {4, {0.0, 0.405845151377397, 0.741531185599394, 0.949107912342759},
        {0.417959183673469, 0.381830050505119, 0.279705391489277, 0.12948496616887}},
    {4, {0.18343464249565, 0.525532409916329, 0.796666477413627, 0.960289856497536},
        {0.362683783378362, 0.313706645877887, 0.222381034453374, 0.101228536290376}},
    {5, {0.0, 0.324253423403809, 0.61337143270059, 0.836031107326636, 0.968160239507626},
        {0.33023935500126, 0.312347077040003, 0.260610696402935, 0.180648160694857,
         0.081274388361574}},
    {5, {0.148874338981631, 0.433395394129247, 0.679409568299024, 0.865063366688985,
         0.973906528517172},
        {0.295524224714753, 0.269266719309996, 0.219086362515982, 0.149451349150581,
         0.066671344308688}},
    {6, {0.0, 0.269543155952345, 0.519096129206812, 0.730152005574049, 0.887062599768095,
         0.978228658146057},
        {0.272925086777901, 0.262804544510247, 0.23319376459199, 0.186290210927734,
         0.125580369464905, 0.055668567116174}},
};

}  // namespace

void gausin(VecR xg4, VecR yg4, MatR zgp, MatR wgp, VecI ngp)
{
    const double g = 0.5773502691896257;
    xg4(1) = -g; xg4(2) = g; xg4(3) = g;  xg4(4) = -g;
    yg4(1) = -g; yg4(2) = -g; yg4(3) = g; yg4(4) = g;

    const Vec<const HalfRule> rule(rules, 11, "rules");
    for (int32_t r = 1; r <= 11; ++r) {
        const HalfRule& h = rule(r);
        const Vec<const double> hp(h.p, 6, "p"), hw(h.w, 6, "w");   // point k and its weight
        for (int32_t i = 1; i <= 11; ++i) {
            zgp(i, r) = 0.0;
            wgp(i, r) = 0.0;
        }
        // Negative points first (largest magnitude first), then the non-negative ones.
        int32_t i = 0;
        for (int32_t k = h.npos; k >= 1; --k)
            if (hp(k) > 0.0) {
                ++i;
                zgp(i, r) = -hp(k);
                wgp(i, r) = hw(k);
            }
        for (int32_t k = 1; k <= h.npos; ++k) {
            ++i;
            zgp(i, r) = hp(k);
            wgp(i, r) = hw(k);
        }
        ngp(r) = i;
    }
}

}  // namespace vyx
