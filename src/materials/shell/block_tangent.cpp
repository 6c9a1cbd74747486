// block_tangent.cpp: s11tng and shtg11, the material-11 tangent of the block shell and its
// condensation to zero through-thickness stress.
#include "materials/shell/shell_materials.hpp"

namespace vyx {

namespace {

constexpr double third_m = -0.3333333432674408;       // single-precision -1/3
constexpr double big20 = 1.0000000200408773e+20;      // single-precision 1e20
constexpr double small6 = 9.999999974752427e-07;      // single-precision 1e-6

}  // namespace

void s11tng(int32_t first, int32_t last, VecR rmatm, VecR rprop, ShPoint& p, int32_t ielas)
{
    // 1. Constants; a fixed copy of the elastic matrix.
    const double e = rmatm(1), g = rmatm(2);
    const double beta = rmatm(5), y0 = rmatm(11), et = rmatm(12);
    const double alim = rmatm(23) == 0.0 ? big20 : rmatm(23);
    const double hp0 = e * et / (e - et);
    const double akg = rprop(1) * g;
    const double bhp = beta * hp0;
    static double de6w[36];
    MatR de(de6w, 6, 6, "de6copy");
    VecR de36(de6w, 36, "de6copy");   // the same words in one column
    for (int32_t k = 1; k <= 36; ++k) de36(k) = p.de6(k);
    MatR dt6(p.dt6.data(), 36, nbdim, "dt6");   // dt6(i + 6 (j - 1), s): term (i, j)
    VecR yld = shblka.arr(30);                  // yield stress per slot
    // 2. Elastic part, scaled down beyond the limit yield stress.
    for (int32_t s = first; s <= last; ++s) {
        yld(s) = p.epbar(s) * bhp + y0;
        if (rmatm(10) != 0.0) {
            double val = 0.0, slp = 0.0;
            tblin4(rmatm.from(14, 4), rmatm.from(18, 4), p.epbar(s), val, slp);
            yld(s) = val;
        }
        const double c = (yld(s) > alim && ielas <= 0) ? small6 : 1.0;
        for (int32_t k = 1; k <= 36; ++k) dt6(k, s) = c * de36(k);
        p.kg(s) = akg;
    }
    // 3. Elasto-plastic part of the yielding slots: rfrac (De - b bT / den) + efrac De.
    if (ielas <= 0) {
        for (int32_t s = first; s <= last; ++s) {
            if (p.yflag(s) == 0.0) continue;
            double y = yld(s), hp = hp0;
            if (rmatm(10) != 0.0) tblin4(rmatm.from(14, 4), rmatm.from(18, 4), p.epbar(s), y, hp);
            const double m = (p.sx(s) + p.sy(s) + p.sz(s)) * third_m;
            double av[6] = {(p.sx(s) - p.ax(s)) + m, (p.sy(s) - p.ay(s)) + m,
                            p.sz(s) + p.ax(s) + p.ay(s) + m, 2.0 * (p.txy(s) - p.axy(s)),
                            2.0 * (p.txz(s) - p.axz(s)), 2.0 * (p.tyz(s) - p.ayz(s))};
            VecR a(av, 6, "flow");
            double bv[6];
            VecR b(bv, 6, "b");
            for (int32_t i = 1; i <= 3; ++i) b(i) = de(i, 1) * a(1) + de(i, 2) * a(2) + de(i, 3) * a(3);
            for (int32_t i = 4; i <= 6; ++i) b(i) = de(i, i) * a(i);
            double ab = 0.0;
            for (int32_t i = 1; i <= 6; ++i) ab += a(i) * b(i);
            const double den = hp * y * y / 2.25 + ab;
            const double w = 1.0 / den;
            for (int32_t j = 1; j <= 6; ++j)
                for (int32_t i = 1; i <= 6; ++i) {
                    const bool nonzero = (i <= 3 && j <= 3) || i == j;
                    const double bbw = b(i) * b(j) * w;
                    dt6(i + 6 * (j - 1), s) =
                        nonzero ? p.rfrac(s) * (de(i, j) - bbw) + p.efrac(s) * de(i, j)
                                : -p.rfrac(s) * bbw;
                }
        }
    }
    // 4. Condensation to plane stress.
    shtg11(first, last, p.d3.view("d3"), p.dt6.view("dt6"),
           VecR(shblka.wk81, 81 * nbdim, "wk81"), VecR(shblka.wk72, 72 * nbdim, "wk72"),
           shblka.arr(31), shblka.arr(32), shblka.arr(33), shblka.arr(34), shblka.arr(35));
}

void shtg11(int32_t first, int32_t last, VecR d3_, VecR dt6_, VecR wk81_, VecR wk72_, VecR cz1,
            VecR cz2, VecR cz4, VecR cz5, VecR cz6)
{
    MatR d3(d3_.data(), 9, nbdim, "d3");
    MatR dt6(dt6_.data(), 36, nbdim, "dt6");
    MatR wk81(wk81_.data(), 81, nbdim, "wk81");   // wk81(i + 9 (j - 1), s): K(i, j)
    MatR wk72(wk72_.data(), 72, nbdim, "wk72");   // wk72(i + 9 (j - 1), s)
    const int32_t keep[6] = {0, 1, 2, 4, 5, 6};   // retained components j' -> j
    for (int32_t s = first; s <= last; ++s) {
        // 1. K = dt6 in the upper-left 6 x 6 of a cleared 9 x 9.
        for (int32_t k = 1; k <= 81; ++k) wk81(k, s) = 0.0;
        for (int32_t j = 1; j <= 6; ++j)
            for (int32_t i = 1; i <= 6; ++i) wk81(i + 9 * (j - 1), s) = dt6(i + 6 * (j - 1), s);
        auto kk = [&](int32_t i, int32_t j) { return wk81(i + 9 * (j - 1), s); };
        // 2. Condensation coefficients.
        cz1(s) = -kk(3, 1) / kk(3, 3);
        cz2(s) = -kk(3, 2) / kk(3, 3);
        cz4(s) = -kk(3, 4) / kk(3, 3);
        cz5(s) = -kk(3, 5) / kk(3, 3);
        cz6(s) = -kk(3, 6) / kk(3, 3);
        const double cz[7] = {0.0, cz1(s), cz2(s), 0.0, cz4(s), cz5(s), cz6(s)};
        // 3. Column step: K T on the retained columns.
        for (int32_t jp = 1; jp <= 5; ++jp) {
            const int32_t j = keep[jp];
            for (int32_t i = 1; i <= 6; ++i)
                wk72(i + 9 * (jp - 1), s) = cz[j] * kk(i, 3) + kk(i, j);
        }
        // 4. Row step: Tt (K T) on the rows x, y, xy.
        for (int32_t c = 1; c <= 3; ++c) {
            auto w = [&](int32_t i) { return wk72(i + 9 * (c - 1), s); };
            d3(1 + 3 * (c - 1), s) = cz1(s) * w(3) + w(1);
            d3(2 + 3 * (c - 1), s) = cz2(s) * w(3) + w(2);
            d3(3 + 3 * (c - 1), s) = cz4(s) * w(3) + w(4);
        }
    }
}

}  // namespace vyx
