// uniaxial_dispatch.cpp: unistr, unitan: stress and tangent of a uniaxial material point
// by its material type code.
#include "materials/uniaxial/uniaxial.hpp"

namespace vyx {

// unistr hands the point to the law of its type code, putting the arguments in the order that law
// takes them. A change to a law's signature needs the matching case here. Only umat02 and pstmat
// receive kerr, so only codes 0, 2 and 9 can change it.
void unistr(double& sig, VecR chis, int32_t& cstat, int32_t pstat, VecRc phis, double psig,
            double peps, double deps, VecRc rmat, int32_t nmatw, int32_t mtype, int32_t& kerr)
{
    // A negative code is linear elastic with modulus rmat(1), and it clears all four history words
    // and the state.
    if (mtype < 0) {
        // Linear elastic.
        sig = rmat(1) * deps + psig;
        for (int32_t w = 1; w <= 4; ++w) chis(w) = 0.0;
        cstat = 0;
        return;
    }
    // Codes 0 and 2 share umat02, and codes 1 and 7 share mpow17. Codes 20 and 21 take no history,
    // so chis stays as passed for them.
    switch (mtype) {
    case 0:
    case 2: umat02(sig, chis, cstat, phis, deps, nmatw, psig, rmat, kerr); break;
    case 1:
    case 7: mpow17(sig, chis, cstat, phis, psig, deps, nmatw, rmat); break;
    case 3: umat3(sig, chis, cstat, phis, deps, nmatw, psig, rmat); break;
    case 4: umat4(sig, chis, cstat, pstat, phis, psig, peps, deps, nmatw, rmat); break;
    case 5: mexp5(sig, chis, cstat, pstat, phis, psig, deps, nmatw, rmat); break;
    case 6: umat6(sig, chis, cstat, pstat, phis, psig, deps, nmatw, rmat); break;
    case 8: umat8(sig, chis, cstat, pstat, phis, psig, deps, nmatw, rmat); break;
    case 9: pstmat(sig, chis, cstat, phis, deps, nmatw, psig, rmat, kerr); break;
    case 19: tril19(sig, chis, cstat, pstat, phis, psig, deps, nmatw, rmat); break;
    case 20: nlel20(sig, deps, cstat, pstat, nmatw, psig, peps, rmat); break;
    case 21: nsnle(sig, deps, cstat, pstat, nmatw, psig, peps, rmat); break;
    case 30: hys30(sig, chis, cstat, pstat, phis, psig, deps, nmatw, rmat); break;
    case 31: concst(sig, chis, cstat, phis, pstat, psig, deps, nmatw, rmat); break;
    default: break;   // no law: the outputs stay as passed
    }
}

// Call this after unistr with the state and history it returned. Only code 3 reads the committed
// history phis.
void unitan(double& et, int32_t mtype, VecRc rmat, int32_t cstat, VecRc chis, VecRc phis,
            int32_t nmatw)
{
    switch (mtype) {
    case 0:
    case 2:
    case 9: tgcon(et, rmat, chis, cstat, nmatw); break;
    case 1:
    case 7: tan17(et, rmat, chis, cstat, nmatw); break;
    case 3: tan03(et, rmat, chis, cstat, phis, nmatw); break;
    case 4: mptan(et, rmat, chis, cstat, nmatw); break;
    case 5: tgexp5(et, rmat, chis, cstat, nmatw); break;
    case 6: etang(et, rmat, cstat, nmatw); break;
    case 8: tan08(et, rmat, chis, cstat, nmatw); break;
    case 19: tan19(et, rmat, cstat, nmatw); break;
    case 20:
        // Bilinear elastic: the second slope off the initial line.
        et = (cstat == 0) ? rmat(1) : (rmat(13) - rmat(11)) / (rmat(12) - rmat(10));
        break;
    case 21:
    case 30:
        // Codes 21 and 30 share one rule: state -1 takes rmat(14), state 1 takes rmat(15), and any
        // other state takes rmat(1).
        et = (cstat == -1) ? rmat(14) : (cstat == 1) ? rmat(15) : rmat(1);
        break;
    case 31: tan31(et, rmat, cstat, chis, nmatw); break;
    case 51:
    case 52: break;   // the caller's value stands
    // This covers negative codes, codes above 52 and the codes without a rule, such as 10 to 18.
    default: et = rmat(1); break;
    }
}

}  // namespace vyx
