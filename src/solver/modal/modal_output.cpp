// modal_output.cpp: prtmod: the modal results in the listing (participation factors,
// effective mass ratios, total mass, modal damping, frequencies, mode shapes) and the four
// blocks of the result file.
#include <cmath>

#include "io/record_io.hpp"
#include "files/result_file.hpp"
#include "solver/eigen/eigen.hpp"
#include "solver/modal/modal.hpp"

namespace vyx {

void prtmod(VecR sseig, int32_t /*nc*/, int32_t nroot, int32_t numnp, int32_t ndf, VecR phi6,
            VecR pfac, VecR dmod, VecR totm, int32_t lout, VecI idnp, VecI newnod,
            int32_t iunit, int32_t& kresbf, int32_t lresbf, VecI resbuf)
{
    const char* heading = "(/,' mode   frequency       x             y     ','        z          r-x          r-y        r-z')";
    const char* row = "(i3,tr1,1p,e12.4,6e13.4)";
    auto freq = [&](int32_t l) { return std::sqrt(sseig(l)) / eig::two_pi; };

    // 7. Participation factors.
    write_fmt(lout, "(/,/,' ------  p a r t i c i p a t i o n    ','f a c t o r   ------ ',/)");
    write_fmt(lout, heading);
    for (int32_t l = 1; l <= nroot; ++l)
        write_fmt(lout, row, l, freq(l), pfac.from(6 * (l - 1) + 1, 6));

    // 8. Effective mass ratios of each mode: pfac² / total mass (1.0 for a total <= 0).
    write_fmt(lout, "(/,'----- effective mass ratio ------')");
    write_fmt(lout, heading);
    for (int32_t l = 1; l <= nroot; ++l) {
        FmtList ratios;
        for (int32_t d = 1; d <= 6; ++d) {
            const double t = totm(d) > 0.0 ? totm(d) : 1.0;
            const double p = pfac(6 * (l - 1) + d);
            ratios.add(p * p / t);
        }
        write_fmt(lout, row, l, freq(l), ratios);
    }

    // 9. Total mass, screen then listing.
    const char* fmt_mass = "(/,' Total mass ',/,tr4,'X',tr11,'Y',tr11,'Z',tr11,'RX',tr10,'RY',tr10,'RZ',/,1p,6e12.4)";
    write_fmt(screen_unit, fmt_mass, totm.from(1, 6));
    write_fmt(lout, fmt_mass, totm.from(1, 6));

    // 10. Modal damping.
    write_fmt(lout, "(/,/,' modal damping **')");
    write_fmt(lout, "(6e12.4)", dmod.from(1, nroot));

    // 11. Frequencies and mode shapes, nodes in input order; one list, refilled per mode.
    FmtList shape;
    shape.reserve(static_cast<size_t>(numnp) * (1 + ndf));
    for (int32_t l = 1; l <= nroot; ++l) {
        const double f = freq(l);
        write_fmt(lout, "(/,/,'  mode no',tr2,'circular frequency',tr2,'frequency(hz)')");
        write_fmt(lout, "(i8,tr10,f10.2,tr10,f10.2)", l, eig::two_pi * f, f);
        write_fmt(lout, "(/,'point',tr6,'x-disp',tr6,'y-disp',tr6,'z-disp',tr5,'rx-disp',tr5,'ry-disp',tr5,'rz-disp',/)");
        shape.clear();
        for (int32_t n = 1; n <= numnp; ++n) {
            const int32_t k = newnod(n);
            shape.add(idnp(k));
            for (int32_t d = 1; d <= ndf; ++d) shape.add(phi6(6 * numnp * (l - 1) + 6 * (k - 1) + d));
        }
        write_fmt(lout, "(i8,6e12.4)", shape);
    }

    // 12. Result file: eigenvalues, mode shapes, participation factors, modal damping.
    wrmode(iunit, sseig, nroot, kresbf, lresbf, resbuf);
    wrmode(iunit, phi6, 6 * numnp * nroot, kresbf, lresbf, resbuf);
    wrmode(iunit, pfac, 6 * nroot, kresbf, lresbf, resbuf);
    wrmode(iunit, dmod, nroot, kresbf, lresbf, resbuf);
}

}  // namespace vyx
