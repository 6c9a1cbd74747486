// card_dispatch.cpp: rdcard: reads the one-line cards titl, sets, grav and debu and hands
// every other card of codes 1 to 35 to its reader; returns the items read.
#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "input/cards.hpp"
#include "input/input_pass.hpp"
#include "input/material_cards.hpp"
#include "input/property_cards.hpp"

namespace vyx {

namespace {
// A whole matrix table as one vector view.
template <class T>
Vec<T> flat(const Mat<T>& m)
{
    return Vec<T>(m.data(), m.ld() * m.ncol(), "table");
}
}  // namespace

int32_t rdcard(int32_t kcard, const Fixed1<int32_t, 43>& ncard, int32_t nscr, const InputTables& t,
               InputCounts& cnt, const InputWidths& w, InputValues& v, int32_t& nerr)
{
// The property tables and widths as the property readers take them.
#define VYX_PROPERTY_TABLES t.idpr, flat(t.rpr), flat(t.vvec), t.prval, flat(t.ipr), w.nipw, w.nrpw, cnt.nptab
    switch (kcard) {
    case c_titl: {
        std::string s;
        if (!read_fmt(nscr, "(a72)", s)) return 0;
        s.resize(72, ' ');
        *v.title = s;
        return 1;
    }
    case c_node: rdnode(nscr, ncard(c_node), t.idnp, t.coor, cnt.numnp, nerr); break;
    case c_supp: rdsupp(nscr, ncard(c_supp), t.ispc, cnt.numspc, nerr); break;
    case c_elem: rdelem(nscr, ncard(c_elem), t.idel, t.ielpr, t.ielnd, cnt.numel, nerr); break;
    case c_sets: {
        int32_t fb[6] = {0, 0, 0, 0, 0, 0};
        VecI f(fb, 6, "f");
        if (!read_fmt(nscr, "(6i1)", f(1), f(2), f(3), f(4), f(5), f(6))) return 0;
        for (int32_t i = 1; i <= 6; ++i) (*v.isets)(i) = f(i);
        return 1;
    }
    case c_grav: {
        double g = 0.0;
        const bool got = read_fmt(nscr, "(e10.0)", g);
        if (got) v.gacc = g;
        // The masses are weights divided by the gravity acceleration.
        if (v.gacc == 0.0) {
            write_fmt(runctl.lout, "(' ** error => grav card gravity acceleration=',g12.4,"
                                   "' gives a zero divisor')",
                      v.gacc);
            ++nerr;
        }
        return got ? 1 : 0;
    }
    case c_debu: {
        int32_t db[4] = {0, 0, 0, 0};
        VecI d(db, 4, "d");
        if (!read_fmt(nscr, "(4i10)", d(1), d(2), d(3), d(4))) return 0;
        for (int32_t i = 1; i <= 4; ++i) runctl.idebug(i) = d(i);
        return 1;
    }
    case c_ndeq: rdndeq(nscr, ncard(c_ndeq), t.indeq, cnt.numndeq, nerr); break;
    case c_rigi: rdrigi(nscr, ncard(c_rigi), t.idpr, t.ipr, cnt.nptab, nerr); break;
    case c_cqua: rdcqua(nscr, ncard(c_cqua), t.idsh, t.ishpr, t.ishnd, cnt.numels, nerr); break;
    case c_cqli: rdcqli(nscr, ncard(c_cqli), t.idqb, t.iqbpr, t.iqbnd, cnt.numqb, nerr); break;
    case c_mpc:
        rdmpc(nscr, ncard(c_mpc), t.impc, t.mpcdof, t.cmpc, cnt.nummpc, nerr);
        break;
    case c_ctri: rdctri(nscr, ncard(c_ctri), t.idsh, t.ishpr, t.ishnd, cnt.numels, nerr); break;

    // ---- Material, section and property cards -----------------------------------------
    // The property readers share the property count cnt.nptab; nspr, gap and prop are
    // called once per item, the others once for the whole card.
    case c_mate:
        cnt.nmtab = ncard(c_mate);
        rdmate(t.idmt, t.mtype, flat(t.rmat), ncard(c_mate), w.nmatw, nscr, nerr);
        break;
    case c_sect:
        rdsect(t.idpr, flat(t.ipr), flat(t.vvec), flat(t.rpr), t.prval, flat(t.isec), flat(t.rsec), cnt.nptab,
               cnt.numsec, w.nrpw, w.nipw, nscr, ncard(c_sect), runctl.lout, nerr);
        break;
    case c_scal: rdscal(VYX_PROPERTY_TABLES, nscr, ncard(c_scal)); break;
    case c_nspr:
        for (int32_t k = 1; k <= ncard(c_nspr); ++k) rdnspr(VYX_PROPERTY_TABLES, nscr, t.spcrv, w.nsppt, cnt.nspcrv, nerr);
        break;
    case c_gap:
        for (int32_t k = 1; k <= ncard(c_gap); ++k) rdgap(VYX_PROPERTY_TABLES, nscr);
        break;
    case c_prop:
        for (int32_t k = 1; k <= ncard(c_prop); ++k) rdprop(VYX_PROPERTY_TABLES, nscr, nerr);
        break;
    case c_gpro: rdgpro(VYX_PROPERTY_TABLES, nscr, ncard(c_gpro), nerr); break;
    case c_nsp2: rdnsp2(VYX_PROPERTY_TABLES, nscr, ncard(c_nsp2), nerr); break;
    case c_hsup: rdhsup(VYX_PROPERTY_TABLES, nscr, ncard(c_hsup), runctl.lout, nerr); break;
    case c_pcca: rdpcca(VYX_PROPERTY_TABLES, nscr, ncard(c_pcca), nerr); break;
    case c_pivo: rdpivo(VYX_PROPERTY_TABLES, nscr, ncard(c_pivo), nerr); break;
    case c_pshe: rdpshe(VYX_PROPERTY_TABLES, t.ipt, w.nlay1, cnt.nlset, nscr, ncard(c_pshe), runctl.lout, nerr); break;
    case c_gtru: rdgtru(VYX_PROPERTY_TABLES, nscr, ncard(c_gtru)); break;
    case c_dans: rddans(VYX_PROPERTY_TABLES, nscr, ncard(c_dans), nerr); break;
    case c_ptri: rdptri(VYX_PROPERTY_TABLES, nscr, ncard(c_ptri), runctl.lout, nerr); break;
    case c_oons: rdoons(VYX_PROPERTY_TABLES, nscr, ncard(c_oons), nerr); break;
    case c_idum: rdidum(VYX_PROPERTY_TABLES, nscr, ncard(c_idum)); break;
    case c_take: rdtake(VYX_PROPERTY_TABLES, nscr, ncard(c_take), nerr); break;
    // -------------------------------------------------------------------------------------

    default: return 0;   // ckpo, rest, and codes 34 to 44: nothing
    }
    // A card read item by item: its reader takes every counted item.
    return ncard(kcard);
}

#undef VYX_PROPERTY_TABLES

}  // namespace vyx
