// beam_property_cards.cpp: rdprop, rdgpro, rdgtru: the elastic beam ("prop", "gpro")
// and truss ("gtru") property cards.
#include <string>
#include <vector>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "input/property_cards.hpp"
#include "input/property_rules.hpp"

namespace vyx {

namespace {

// The optional damping line of "prop" and "gtru": vvec, rule code, h, f.
bool damping_line(const PropTables& t, int32_t p, int32_t nin)
{
    // vvec and prval are changed only when the whole line reads; false lets callers stop reading
    // the deck.
    double v1 = 0.0, v2 = 0.0, v3 = 0.0, h = 0.0, f = 0.0;
    int32_t rule = 0;
    if (!read_fmt(nin, "(3e10.0,i10,2f10.0)", v1, v2, v3, rule, h, f)) return false;
    t.vvec(1, p) = v1;
    t.vvec(2, p) = v2;
    t.vvec(3, p) = v3;
    t.prval(p) = damping_rule(rule, h, f);
    return true;
}

}  // namespace

// Reads one "prop" card as text, echoes it to the listing, parses it, and appends one property
// record.
void rdprop(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t& nerr)
{
    const PropTables t = prop_tables(idpr, rpr, vvec, prval, ipr, nipw, nrpw);
    std::string card;
    if (!read_fmt(nin, "(a150)", card)) return;
    // Padding to 150 characters gives a short line all its columns for both the echo and the
    // parse.
    card.resize(150, ' ');
    write_fmt(runctl.lout, "(a)", card);
    int32_t pid = 0, mid = 0, flag = 0;
    int32_t rel[12] {};
    double ax = 0.0, iy = 0.0, iz = 0.0, aj = 0.0;
    std::vector<FmtRef> refs = {detail::make_ref(pid), detail::make_ref(mid), detail::make_ref(ax),
                                detail::make_ref(iy), detail::make_ref(iz), detail::make_ref(aj)};
    for (int32_t k = 0; k < 12; ++k) refs.push_back(detail::make_ref(rel[k]));
    refs.push_back(detail::make_ref(flag));
    // The layout is two ids, four reals, twelve one-digit release flags, three skipped columns and
    // the flag of the damping line.
    parse_text_refs(nin, card, "(2i10,4d10.0,12i1,tr3,i5)", refs);

    // append_property gives the record index p; nprop is passed on by reference.
    const int32_t p = append_property(t, nprop, pid);
    t.ipr(1, p) = mid;
    t.rpr(1, p) = ax;
    t.rpr(4, p) = iy;
    t.rpr(5, p) = iz;
    t.rpr(7, p) = aj;
    t.rpr(8, p) = 1.0;
    t.rpr(9, p) = 1.0;
    // Type 10 is shared with "gpro"; "gtru" uses 11 or 111.
    t.ipr(ipr_ptype, p) = 10;
    t.ipr(ipr_release, p) = pack_releases(rel);
    check_releases(t.ipr(ipr_release, p), pid, nerr);
    // Any nonzero flag reads the damping line. A failed read is ignored here, whereas in rdgtru it
    // ends the reading.
    if (flag != 0) damping_line(t, p, nin);
}

// Reads nent entries of one to three lines each. A failed read returns at once, keeping the
// records already appended.
void rdgpro(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t nent, int32_t& nerr)
{
    const PropTables t = prop_tables(idpr, rpr, vvec, prval, ipr, nipw, nrpw);
    for (int32_t n = 1; n <= nent; ++n) {
        int32_t pid = 0, mid = 0, flag2 = 0;
        double ax = 0.0, iy = 0.0, iz = 0.0, aj = 0.0, gy = 0.0, gz = 0.0;
        if (!read_fmt(nin, "(2i10,6d10.0,i5)", pid, mid, ax, iy, iz, aj, gy, gz, flag2)) return;
        const int32_t p = append_property(t, nprop, pid);
        t.ipr(1, p) = mid;
        t.rpr(1, p) = ax;
        t.rpr(4, p) = iy;
        t.rpr(5, p) = iz;
        t.rpr(7, p) = aj;
        t.rpr(2, p) = gy;
        t.rpr(3, p) = gz;
        t.ipr(ipr_ptype, p) = 10;
        // With flag2 equal to 0 the entry is one line: shear factors 1.0, with no releases,
        // damping rule or vvec set.
        if (flag2 == 0) {
            t.rpr(8, p) = 1.0;
            t.rpr(9, p) = 1.0;
            continue;
        }
        // Line 2: IYZ, shear factors, damping rule, releases, flag of line 3.
        double iyz = 0.0, aky = 0.0, akz = 0.0, h = 0.0, f = 0.0;
        int32_t rule = 0, flag3 = 0;
        int32_t rel[12] {};
        std::vector<FmtRef> refs = {detail::make_ref(iyz), detail::make_ref(aky), detail::make_ref(akz),
                                    detail::make_ref(rule), detail::make_ref(h), detail::make_ref(f)};
        for (int32_t k = 0; k < 12; ++k) refs.push_back(detail::make_ref(rel[k]));
        refs.push_back(detail::make_ref(flag3));
        if (read_fmt_refs(nin, "(3e10.0,i10,2f10.0,12i1,tr3,i5)", refs, true) != 0) return;
        t.rpr(6, p) = iyz;
        // A factor not above 0 becomes 1.0; for example, 0 or -2 give 1.0, while 0.8 is kept.
        t.rpr(8, p) = aky > 0.0 ? aky : 1.0;
        t.rpr(9, p) = akz > 0.0 ? akz : 1.0;
        t.prval(p) = damping_rule(rule, h, f);
        t.ipr(ipr_release, p) = pack_releases(rel);
        check_releases(t.ipr(ipr_release, p), pid, nerr);
        // Only a positive flag3 reads the orientation vector line.
        if (flag3 > 0) {
            double v1 = 0.0, v2 = 0.0, v3 = 0.0;
            if (!read_fmt(nin, "(3e10.0)", v1, v2, v3)) return;
            t.vvec(1, p) = v1;
            t.vvec(2, p) = v2;
            t.vvec(3, p) = v3;
        } else if (flag3 < 0) {
            // The deck copy holds line 3 for any flag that is not 0: consume it and
            // reject the entry, so that the next entry is read from its own line.
            ++nerr;
            write_fmt(runctl.lout, "(' ** error gpro id=',i10,' negative flag of line 3=',i5)", pid, flag3);
            std::string skipped;
            if (!read_fmt(nin, "(a)", skipped)) return;
        }
    }
}

// Each entry is read as text, then parsed; the three material ids go to ipr words 1 to 3.
void rdgtru(VecI idpr, VecR rpr, VecR vvec, VecR prval, VecI ipr, int32_t nipw, int32_t nrpw,
            int32_t& nprop, int32_t nin, int32_t nent)
{
    const PropTables t = prop_tables(idpr, rpr, vvec, prval, ipr, nipw, nrpw);
    for (int32_t n = 1; n <= nent; ++n) {
        std::string card;
        if (!read_fmt(nin, "(a150)", card)) return;
        int32_t pid = 0, m1 = 0, m2 = 0, m3 = 0, geo = 0, flag = 0;
        double ax = 0.0, aky = 0.0, akz = 0.0;
        parse_text(nin, card, "(4i10,3d10.0,i10,i5)", pid, m1, m2, m3, ax, aky, akz, geo, flag);
        const int32_t p = append_property(t, nprop, pid);
        t.ipr(1, p) = m1;
        t.ipr(2, p) = m2;
        t.ipr(3, p) = m3;
        t.rpr(1, p) = ax;
        t.rpr(8, p) = aky > 0.0 ? aky : 1.0;
        t.rpr(9, p) = akz > 0.0 ? akz : 1.0;
        // A nonzero geo gives type 111, and 0 gives type 11.
        t.ipr(ipr_ptype, p) = geo != 0 ? 111 : 11;
        // A failed damping line leaves the remaining entries unread.
        if (flag != 0 && !damping_line(t, p, nin)) return;
    }
}

}  // namespace vyx
