// material_point.hpp: a test material point that runs unistr / unitan step by step and
// commits every step, as an element would.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "materials/uniaxial/uniaxial.hpp"

namespace vyx::test {

struct MaterialPoint {
    double rec[23] {};     // material record, words 1..23
    int32_t mtype = -1;
    double sig = 0.0;      // committed stress
    double eps = 0.0;      // committed total strain
    int32_t stat = 0;      // committed state
    double his[4] {};      // committed history
    double prev[4] {};     // history before the last step (the phis of unitan)
    int32_t kerr = 0;

    MaterialPoint(int32_t code, std::initializer_list<std::pair<int32_t, double>> words)
        : mtype(code)
    {
        for (const auto& [w, v] : words) rec[w - 1] = v;
    }
    VecRc record() const { return VecRc(rec, 23, "rmat"); }

    // Stress, state and history a step de would give, without committing it.
    double trial(double de, int32_t* cstat = nullptr, double* chis = nullptr)
    {
        double s = sig;
        double ch[4] = {his[0], his[1], his[2], his[3]};
        int32_t cs = stat;
        unistr(s, VecR(ch, 4, "chis"), cs, stat, VecRc(his, 4, "phis"), sig, eps, de, record(),
               23, mtype, kerr);
        if (cstat) *cstat = cs;
        if (chis)
            for (int32_t w = 0; w < 4; ++w) chis[w] = ch[w];
        return s;
    }
    // One committed step; returns the new stress.
    double step(double de)
    {
        int32_t cs = 0;
        double ch[4];
        const double s = trial(de, &cs, ch);
        for (int32_t w = 0; w < 4; ++w) {
            prev[w] = his[w];
            his[w] = ch[w];
        }
        sig = s;
        eps += de;
        stat = cs;
        return s;
    }
    // Tangent in the committed state of the last step.
    double tangent() const
    {
        double et = 0.0;
        unitan(et, mtype, record(), stat, VecRc(his, 4, "chis"), VecRc(prev, 4, "phis"), 23);
        return et;
    }
    // Central difference of the stress of a step de with respect to de.
    double slope(double de, double h)
    {
        return (trial(de + h) - trial(de - h)) / (2.0 * h);
    }
};

}  // namespace vyx::test
