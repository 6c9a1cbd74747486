// section_card.cpp: rdsect: the "sect" card, one type-0 property per section and its
// block and deck parts.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "io/record_io.hpp"
#include "input/property_cards.hpp"
#include "input/property_rules.hpp"
#include "model/secdat.hpp"

namespace vyx {

namespace {

double radians(double deg) { return deg / 180.0 * 3.1415927; }

// Distance of (y1, z1) and (y2, z2).
double dist(double y1, double z1, double y2, double z2)
{
    return std::sqrt((y2 - y1) * (y2 - y1) + (z2 - z1) * (z2 - z1));
}

// Smallest cell area of a straight block of nr x nt cells, centre line of length len, widths
// t1 and t2 at its ends: the width is linear along the block, so the least cell lies in
// the first or the last row (width w(t) at t = (a - 1/2) len / nt, area w(t) / nr len / nt).
double least_straight_cell(int32_t nr, int32_t nt, double len, double t1, double t2)
{
    auto area = [&](int32_t a) {
        const double t = (a - 0.5) * len / nt;
        return ((len - t) * t1 + t * t2) / len / nr * (len / nt);
    };
    return std::min(area(1), area(nt));
}

// Smallest cell area of a circular block of nr x nt cells, radii r1, r2, angles ph1, ph2
// (radians): r dr dphi with r = r1 + (b - 1/2) dr is least in the first or the last ring.
double least_circular_cell(int32_t nr, int32_t nt, double r1, double r2, double ph1, double ph2)
{
    const double dr = (r2 - r1) / nr, dphi = (ph2 - ph1) / nt;
    return std::min((r1 + 0.5 * dr) * dr * dphi, (r1 + (nr - 0.5) * dr) * dr * dphi);
}

}  // namespace

void rdsect(VecI idpr, VecI ipr, VecR vvec, VecR rpr, VecR prval, VecI isec, VecR rsec,
            int32_t& nprop, int32_t& nsec, int32_t nrpw, int32_t nipw, int32_t nin, int32_t nsect,
            int32_t lout, int32_t& nerr)
{
    const PropTables t = prop_tables(idpr, rpr, vvec, prval, ipr, nipw, nrpw);
    const int32_t numsec = isec.size() / 4;
    MatI is(isec.data(), 4, numsec, "isec");   // is(w, k): word w of part k
    MatR rs(rsec.data(), 6, numsec, "rsec");   // rs(w, k): real w of part k
    nsec = 0;
    for (int32_t n = 1; n <= nsect; ++n) {
        // Header: from column 41 on, blanks inside numeric fields count as zeros.
        std::string card;
        if (!read_fmt(nin, "(a155)", card)) return;
        card.resize(160, ' ');
        int32_t sid = 0, mdef = 0, nb = 0, nd = 0, rule = 0, unused = 0;
        int32_t rel[12] {};
        double v[3] {}, h = 0.0, f = 0.0, fac[3] {};
        std::vector<FmtRef> refs = {detail::make_ref(sid), detail::make_ref(mdef), detail::make_ref(nb),
                                    detail::make_ref(nd)};
        for (int32_t k = 0; k < 12; ++k) refs.push_back(detail::make_ref(rel[k]));
        refs.push_back(detail::make_ref(rule));
        for (double& x : v) refs.push_back(detail::make_ref(x));
        refs.push_back(detail::make_ref(h));
        refs.push_back(detail::make_ref(f));
        refs.push_back(detail::make_ref(unused));
        for (double& x : fac) refs.push_back(detail::make_ref(x));
        parse_text_refs(nin, card, "(4i10,bz,12i1,tr3,i10,3e10.0,2f10.0,i10,2e10.0,f10.0)", refs);

        const int32_t p = append_property(t, nprop, sid);
        // A negative count reads no line of its kind, as in the counting pass.
        if (nb < 0) {
            negative_count("sect", sid, "number of block lines", nb, nerr);
            nb = 0;
        }
        if (nd < 0) {
            negative_count("sect", sid, "number of deck lines", nd, nerr);
            nd = 0;
        }
        t.ipr(1, p) = nb;
        t.ipr(2, p) = nd;
        t.ipr(4, p) = nsec;
        t.ipr(ipr_ptype, p) = 0;
        t.ipr(ipr_release, p) = pack_releases(rel);
        check_releases(t.ipr(ipr_release, p), sid, nerr);
        for (int32_t k = 0; k < 3; ++k) t.rpr(8 + k, p) = fac[k] > 0.0 ? fac[k] : 1.0;
        if (std::fabs(v[0]) + std::fabs(v[1]) + std::fabs(v[2]) > 0.0)
            for (int32_t k = 0; k < 3; ++k) t.vvec(k + 1, p) = v[k];
        t.prval(p) = damping_rule(rule, h, f);

        int32_t cells = 0;   // cells of this section's parts stored so far
        const int32_t nerr0 = nerr;
        // A part that gives no cells or cells of no size: counted, named by section and part.
        auto part_error = [&](const char* what, int32_t id, const char* part, int32_t no) {
            ++nerr;
            write_fmt(lout, "(a,i8,/,a,i4)", what, id, part, no);
        };
        // The block code packs kind x 1000000 + material id: an id outside 0 to 999999
        // does not fit it. Counted, named by section, part and the id as typed; the part
        // keeps kind x 1000000.
        auto block_code = [&](int32_t kind, int32_t mid, const char* part, int32_t no) {
            if (mid >= 0 && mid < kblk_unit) return kind * kblk_unit + mid;
            ++nerr;
            write_fmt(lout, "(a,i10,/,a,i4,a,i12)", " *** error sect material id outside 0 to 999999 ** sid=",
                      sid, part, no, " material id=", mid);
            return kind * kblk_unit;
        };
        // A part whose cells (or points) would have no positive area: counted, named.
        auto area_error = [&](const char* part, int32_t no, double area) {
            ++nerr;
            write_fmt(lout, "(a,i8,/,a,i4,a,g12.4)", " *** error cell area not positive ** sid=", sid,
                      part, no, " area=", area);
        };
        // Block lines.
        for (int32_t ib = 1; ib <= nb; ++ib) {
            std::string line;
            if (!read_fmt(nin, "(a155)", line)) return;
            int32_t nr = 0, nt = 0, bmat = 0, kfield = 0;
            double bb[6] {};
            VecR b(bb, 6, "b");   // values 3 to 8
            parse_text(nin, line, "(2i10,6e10.0,2i10)", nr, nt, b(1), b(2), b(3), b(4), b(5), b(6), bmat,
                       kfield);
            const int32_t kind = kfield < 0 ? 1 : 0;
            if (nr <= 0) nr = 1;
            if (nt <= 0) nt = 1;
            const int32_t k = ++nsec;
            const int32_t nerrb = nerr;
            if (kind == 0) {
                if (dist(b(1), b(2), b(3), b(4)) <= 1e-5) {
                    ++nerr;
                    write_fmt(lout, "(' *** error wrong center coordinates ** sid=',i8,/,' block no.=',i4,' y1,z1=',2g12.4,' y2,z2=',2g12.4)",
                              sid, ib, b(1), b(2), b(3), b(4));
                }
                if (b(6) <= 0.0) b(6) = b(5);
                if (b(6) <= 0.0) part_error(" *** error zero block size ** sid=", sid, " block no.=", ib);
                if (nerr == nerrb) {
                    const double amin = least_straight_cell(nr, nt, dist(b(1), b(2), b(3), b(4)), b(5), b(6));
                    if (!(amin > 0.0)) area_error(" block no.=", ib, amin);
                }
                for (int32_t w = 1; w <= 6; ++w) rs(w, k) = b(w);
            } else {
                if (b(3) - b(1) <= 1e-5) {
                    ++nerr;
                    write_fmt(lout, "(' *** error wrong radius **',/,' block no.=',i8,' r1=',g12.4,' r2=',2g12.4)",
                              ib, b(1), b(3));
                }
                if (std::fabs(b(4) - b(2)) <= 1e-5)
                    part_error(" *** error zero block size ** sid=", sid, " block no.=", ib);
                if (nerr == nerrb) {
                    const double amin = least_circular_cell(nr, nt, b(1), b(3), radians(b(2)), radians(b(4)));
                    if (!(amin > 0.0)) area_error(" block no.=", ib, amin);
                }
                rs(1, k) = b(1);
                rs(2, k) = radians(b(2));
                rs(3, k) = b(3);
                rs(4, k) = radians(b(4));
                rs(5, k) = b(5);
                rs(6, k) = b(6);
            }
            is(1, k) = nr;
            is(2, k) = nt;
            is(3, k) = cells;
            is(4, k) = block_code(kind, bmat != 0 ? bmat : mdef, " block no.=", ib);
            cells += nr * nt;
        }
        // Deck lines.
        for (int32_t id = 1; id <= nd; ++id) {
            int32_t np = 0, dmat = 0, kfield = 0;
            double db[7] {};
            VecR d(db, 7, "d");   // values 3 to 9
            if (!read_fmt(nin, "(2i10,7e10.0,i10)", np, dmat, d(1), d(2), d(3), d(4), d(5), d(6), d(7),
                          kfield))
                return;
            const int32_t kind = kfield < 0 ? 1 : 0;
            const int32_t k = ++nsec;
            if (np <= 0)
                part_error(" *** error deck without points ** sid=", sid, " deck no.=", id);
            else if (!(d(5) > 0.0))
                area_error(" deck no.=", id, d(5));
            if (kind == 1) {
                rs(1, k) = d(1);
                rs(2, k) = radians(d(2));
                rs(3, k) = radians(d(4));
                rs(4, k) = d(6);
                rs(5, k) = d(7);
            } else {
                if (np >= 2 && dist(d(1), d(2), d(3), d(4)) <= 1e-5) {
                    ++nerr;
                    write_fmt(lout, "(' *** error wrong center coordinates ** sid=',i8,/,' deck no.=',i4,' y1,z1=',2g12.4,' y2,z2=',2g12.4)",
                              sid, id, d(1), d(2), d(3), d(4));
                }
                for (int32_t w = 1; w <= 4; ++w) rs(w, k) = d(w);
            }
            rs(6, k) = d(5);
            is(1, k) = 1;
            is(2, k) = np;
            is(3, k) = cells;
            is(4, k) = block_code(kind, dmat, " deck no.=", id);
            cells += std::max(np, 0);
        }
        // The cells are placed by the section box, which must have a depth and a width.
        if (nb + nd <= 0) {
            ++nerr;
            write_fmt(lout, "(' *** error section without cells ** sid=',i8)", sid);
        } else if (nb > 0 && nerr == nerr0) {
            double ymin, ymax, zmin, zmax;
            section_box(MatI(&is(1, nsec - nb - nd + 1), 4, nb, "isec"),
                        MatR(&rs(1, nsec - nb - nd + 1), 6, nb, "rsec"), nb, ymin, ymax, zmin, zmax);
            if (!(ymax - ymin > 0.0) || !(zmax - zmin > 0.0)) {
                ++nerr;
                write_fmt(lout, "(' *** error zero section depth or width ** sid=',i8,' hy,hz=',2g12.4)",
                          sid, ymax - ymin, zmax - zmin);
            }
        }
    }
}

}  // namespace vyx
