// counting_pass.cpp: contrl, cntcrd, rdnext, clrcnt, setdim, gencnt, mpclin: the counting
// pass over the plain deck.
#include "input/counting_pass.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/stop.hpp"
#include "io/record_io.hpp"
#include "input/cards.hpp"

namespace vyx {

namespace {

constexpr size_t lline = 160;   // columns of a deck line
constexpr size_t lcont = 150;   // columns read by the counting layouts and rdnext

// Add v to the count c, held at the 32-bit limits instead of wrapping (a count that large
// fails the storage check of the partition).
void bump(int32_t& c, int64_t v)
{
    const int64_t s = static_cast<int64_t>(c) + v;
    c = static_cast<int32_t>(std::clamp<int64_t>(s, std::numeric_limits<int32_t>::min(),
                                                 std::numeric_limits<int32_t>::max()));
}

// Columns 1 to 30 all blank.
bool blank30(const std::string& line)
{
    return line.find_first_not_of(' ') >= 30;
}

std::string trimr(std::string_view s)
{
    const size_t e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

// Internal read of columns 1 to 150; true when every field could be converted, else bad
// describes the field that could not.
template <class... R>
bool rdok(const std::string& line, FieldFault& bad, const char* fmt, R&... refs)
{
    return read_str_fault(std::string_view(line).substr(0, lcont), fmt, bad, refs...) == 0;
}

// The conversion error of an internal read of the line last read from the deck nin: ends
// the run (exit status 2), naming the deck line and a field that holds a control byte.
[[noreturn]] void cnverr(const std::string& line, const char* fmt, const FieldFault& bad, int32_t nin)
{
    stop_run(std::string("** deck line cannot be read with format ") + fmt + " at " + record_place(nin) +
             (bad.control() ? ": " + field_note(bad) : std::string()) + ":\n" +
             shown_bytes(trimr(std::string_view(line).substr(0, lcont)), true));
}

// Internal read of columns 1 to 150 whose failure ends the run.
template <class... R>
void rdfld(const std::string& line, int32_t nin, const char* fmt, R&... refs)
{
    FieldFault bad;
    if (!rdok(line, bad, fmt, refs...)) cnverr(line, fmt, bad, nin);
}

// "** invarid card ==>" and the first 32 columns, then, on a line of its own, the line's
// place in the deck nin and the field when a control byte makes it unreadable; the pass
// ends.
int32_t invcrd(const std::string& line, int32_t nin, const FieldFault& bad = {})
{
    write_fmt(runctl.lout, "(a,a32)", "** invarid card ==>", line.substr(0, 32));
    write_fmt(runctl.lout, "(a,a)", "** at ",
              record_place(nin) + (bad.control() ? ": " + field_note(bad) : std::string()));
    return 1;
}

// Read and copy n continuation lines; 1 when one is missing.
int32_t cont(int64_t n, std::string& line, int32_t nin, int32_t nscr)
{
    for (int64_t k = 1; k <= n; ++k)
        if (rdnext(line, nin, nscr) != 0) return 1;
    return 0;
}

// A generation triple read with fmt (first, last, step in that order); lastmin: a last id
// below lastmin means first (1 for supp, else 0 where only 0 means first). Adds the count
// to c; a line that cannot be read, or a count below 1, is an invalid card when checked,
// else a conversion error stops the run (count below 1: invalid card in every case).
int32_t gencrd(const std::string& line, int32_t nin, const char* fmt, bool checked, bool supp,
               int32_t& c, int32_t* extra = nullptr)
{
    int32_t first = 0, last = 0, step = 0, x = 0;
    FieldFault bad;
    const bool ok = extra ? rdok(line, bad, fmt, first, last, step, x) : rdok(line, bad, fmt, first, last, step);
    if (!ok) {
        if (checked) return invcrd(line, nin, bad);
        cnverr(line, fmt, bad, nin);
    }
    if (supp ? last < 1 : last == 0) last = first;
    const int64_t n = gencnt(first, last, step);
    if (n < 1) return invcrd(line, nin);
    bump(c, n);
    if (extra) *extra = x;
    return 0;
}

// The layer maximum during the pass (kept in mc.nipmx) raised to the point count nl of a
// shell property item. A count above shell_points_max is an error of the shell property
// readers, which then store no point of it: it reserves nothing.
void layer_max(Modcnt& mc, int32_t nl)
{
    if (nl <= shell_points_max) mc.nipmx = std::max(mc.nipmx, nl);
}

// Cards whose first line holds a switch for one continuation line (fmt reads it).
int32_t swcrd(Modcnt& mc, std::string& line, const char* fmt, int32_t nin, int32_t nscr,
              bool positive_only = false)
{
    int32_t isw = 0;
    rdfld(line, nin, fmt, isw);
    bump(mc.nptab, 1);
    const bool more = positive_only ? isw > 0 : isw != 0;
    return more ? cont(1, line, nin, nscr) : 0;
}

// Cards with a switch for a second line whose own switch (fmt2) asks for a third.
int32_t sw2crd(Modcnt& mc, std::string& line, const char* fmt1, const char* fmt2, int32_t nin,
               int32_t nscr)
{
    int32_t isw = 0;
    rdfld(line, nin, fmt1, isw);
    bump(mc.nptab, 1);
    if (isw == 0) return 0;
    if (cont(1, line, nin, nscr) != 0) return 1;
    int32_t isw2 = 0;
    rdfld(line, nin, fmt2, isw2);
    return isw2 != 0 ? cont(1, line, nin, nscr) : 0;
}

// The counting layout of card kc (1 to 35), after ncard.
int32_t layout(Modcnt& mc, int32_t& mxcels, std::string& line, int32_t kc, int32_t nin,
               int32_t nscr)
{
    switch (kc) {
    case c_node:
        return gencrd(line, nin, "(3i10)", true, false, mc.numnp);
    case c_supp:
        return gencrd(line, nin, "(i10,tr10,2i10)", true, true, mc.numspc);
    case c_elem:
        return gencrd(line, nin, "(3i10)", true, false, mc.numel);
    case c_mate: {
        int32_t mtyp = 0;
        std::string text;
        FieldFault bad;
        if (!rdok(line, bad, "(tr10,i10,tr30,a10)", mtyp, text)) return invcrd(line, nin, bad);
        bump(mc.nmtab, 1);
        if (mtyp < 0) return 0;
        const bool two = mtyp == 1 || mtyp == 2 || mtyp == 3 || mtyp == 6 || mtyp == 7 ||
                         mtyp == 8 || mtyp == 9 || mtyp == 31;
        return cont(two ? 2 : 1, line, nin, nscr);
    }
    case c_sect: {
        int32_t ka = 0, kb = 0;
        FieldFault bad;
        if (!rdok(line, bad, "(tr20,2i10)", ka, kb)) return invcrd(line, nin, bad);
        bump(mc.nptab, 1);
        // A negative count is an error of the section reader, which then reads no line of
        // that kind: reserve none.
        bump(mc.numsec, static_cast<int64_t>(std::max(ka, 0)) + std::max(kb, 0));
        for (int32_t k = 1; k <= ka; ++k) {
            if (rdnext(line, nin, nscr) != 0) return 1;
            int32_t na = 0, nb = 0;
            if (!rdok(line, bad, "(2i10)", na, nb)) return invcrd(line, nin, bad);
            // The section reader stores division counts below 1 as 1: count the same cells.
            bump(mxcels, static_cast<int64_t>(na < 1 ? 1 : na) * (nb < 1 ? 1 : nb));
        }
        for (int32_t k = 1; k <= kb; ++k) {
            if (rdnext(line, nin, nscr) != 0) return 1;
            int32_t nc = 0;
            if (!rdok(line, bad, "(i10)", nc)) return invcrd(line, nin, bad);
            bump(mxcels, std::max(nc, 0));   // a deck without points has no cells
        }
        return 0;
    }
    case c_scal: case c_gtru: case c_dans: case c_oons: case c_idum:
        return swcrd(mc, line, "(tr80,i5)", nin, nscr);
    case c_nspr: {
        int32_t npts = 0, isw = 0;
        rdfld(line, nin, "(tr50,i10,i5)", npts, isw);
        bump(mc.nptab, 1);
        const int32_t p = std::max(npts, 2);   // points the reader stores
        bump(mc.nsppt, p);
        return cont((isw != 0 ? 1 : 0) + (static_cast<int64_t>(p) - 1) / 2 + 1, line, nin, nscr);
    }
    case c_gap:
        return swcrd(mc, line, "(tr60,i5)", nin, nscr, true);
    case c_prop:
        return swcrd(mc, line, "(tr75,i5)", nin, nscr);
    case c_gpro:
        return sw2crd(mc, line, "(tr80,i5)", "(tr75,i5)", nin, nscr);
    case c_nsp2:
        return swcrd(mc, line, "(tr70,i5)", nin, nscr);
    case c_hsup:
        return swcrd(mc, line, "(tr110,i5)", nin, nscr);
    case c_pcca: case c_pivo:
        return swcrd(mc, line, "(tr60,i5)", nin, nscr);
    case c_ndeq:
        return gencrd(line, nin, "(3i10)", false, false, mc.numndeq);
    case c_rigi:
        bump(mc.nptab, 1);
        return 0;
    case c_cqua: case c_ctri:
        return gencrd(line, nin, "(3i10)", false, false, mc.numels);
    case c_pshe: {
        int32_t nl = 0, irule = 0;
        FieldFault bad;
        if (!rdok(line, bad, "(tr30,2i10)", nl, irule)) return invcrd(line, nin, bad);
        bump(mc.nptab, 1);
        layer_max(mc, nl);
        if (irule >= 2) bump(mc.nusir, 1);
        return cont(1 + (irule == 3 && nl > 0 ? static_cast<int64_t>(nl) : 0), line, nin, nscr);
    }
    case c_cqli: {
        int32_t n = 0, n3 = 0;
        if (gencrd(line, nin, "(3i10,tr30,i10)", false, false, n, &n3) != 0) return 1;
        bump(mc.numqb, n);
        if (n3 < 1) bump(mc.numnp, n);   // generated middle nodes
        return 0;
    }
    case c_mpc: {
        int32_t n = 0, kdof = 0;
        if (gencrd(line, nin, "(3i10,tr10,i10)", false, false, n, &kdof) != 0) return 1;
        bump(mc.nummpc, n);
        return cont(mpclin(kdof), line, nin, nscr);
    }
    case c_ptri: {
        int32_t nl = 0;
        rdfld(line, nin, "(tr30,i10)", nl);
        bump(mc.nptab, 1);
        layer_max(mc, nl);   // its rule's points must fit the history
        return cont(1, line, nin, nscr);
    }
    case c_take:
        return sw2crd(mc, line, "(tr90,i5)", "(tr90,i5)", nin, nscr);
    default:   // titl, sets, grav, ckpo, rest, debu; 34, 35
        return 0;
    }
}

}  // namespace

int64_t gencnt(int32_t first, int32_t last, int32_t step)
{
    const int64_t s = step == 0 ? 1 : step;
    return (static_cast<int64_t>(last) - first) / s + 1;
}

int32_t mpclin(int32_t kdof)
{
    const int32_t code = kdof < 1 ? 123456 : kdof;
    return static_cast<int32_t>(std::log10(static_cast<double>(code)) + 1.0);
}

void setdim(int32_t& nmatw, int32_t& nipw, int32_t& nrpw)
{
    nmatw = 23;
    nipw = 8;
    nrpw = 24;
}

void clrcnt(Modcnt& mc, int32_t& mxcels)
{
    mc.numnp = 0;
    mc.numel = 0;
    mc.numqb = 0;
    mc.numspc = 0;
    mc.nptab = 0;
    mc.nmtab = 0;
    mc.numsec = 0;
    mc.numndeq = 0;
    mc.nummpc = 0;
    mxcels = 0;
    mc.numels = 0;
    mc.nusir = 0;
    mc.nipmx = 2;   // working layer maximum
}

int32_t rdnext(std::string& line, int32_t nin, int32_t nscr)
{
    std::string rec;
    for (;;) {
        // 1. Next line; at the end of the deck the buffer keeps the line read before.
        if (!read_line(nin, rec)) break;
        rec.resize(lcont, ' ');
        line.replace(0, lcont, rec);
        // 2. Comment lines are skipped; a keyword line is not a continuation line.
        if (line[0] == '$') continue;
        if (line[0] == '/') break;
        // 3. Copy the 150 columns (a line blank in columns 1 to 30 is taken).
        write_fmt(nscr, "(a)", line.substr(0, lcont));
        map_origin(nscr, record_line(nin));
        return 0;
    }
    // 4. The message.
    write_list(runctl.lout, "** error **", " the parameter number of last command  is wrong");
    write_fmt(runctl.lout, "(a)", line.substr(0, lcont));
    return 1;
}

int32_t cntcrd(Modcnt& mc, int32_t& mxcels, std::string& line, VecI ncard, int32_t kcard,
               int32_t nin, int32_t nscr)
{
    switch (kcard) {
    case c_titl: case c_sets: case c_grav: case c_ckpo: case c_rest: case c_debu:
        ncard(kcard) = 1;
        break;
    case 34: case 35:
        break;
    default:
        bump(ncard(kcard), 1);
    }
    const int32_t iret = layout(mc, mxcels, line, kcard, nin, nscr);
    if (iret == 0) mc.nsppt = std::max(mc.nsppt, 1);
    return iret;
}

void contrl(Modcnt& mc, int32_t& mxcels, int32_t& numms, int32_t& nroot, int32_t nin,
            int32_t nscr, int32_t& ierr)
{
    // 1. Clear the counts.
    ierr = 0;
    setdim(mc.nmatw, mc.nipw, mc.nrpw);
    clrcnt(mc, mxcels);
    numms = 0;
    mc.nsppt = 0;
    VecI ncard = runctl.ncard.view("ncard");
    for (int32_t k = 1; k <= ncards; ++k) ncard(k) = 0;

    // Data lines ahead of the first keyword line are copied and not counted.
    int32_t kc = kcard_unknown;
    // Each keyword stands once: the data lines of a keyword line whose card has stood
    // before are copied and not counted (the input pass reports that block).
    Fixed1<int32_t, ncards> met;   // met(k): 1 once a keyword line of card k was read
    std::string rec, line;
    origin_file(nscr, unit_file_name(nin));
    // 2. Line by line to the end of the deck.
    while (read_line(nin, rec)) {
        line = rec;
        line.resize(lline, ' ');
        // 3. Comment and blank lines are skipped.
        if (line[0] == '$' || blank30(line)) continue;
        // 4. Every other line goes to the scratch copy, which keeps its place in the deck.
        write_fmt(nscr, "(a160)", line);
        map_origin(nscr, record_line(nin));
        // 5. A keyword line: the listing, and the card code of columns 2 to 5.
        if (line[0] == '/') {
            write_fmt(runctl.lout, "(a160)", line);
            kc = kcard(std::string_view(line).substr(1, 4));
            if (kc != kcard_unknown) {
                if (met(kc) != 0) kc = kcard_unknown;
                else met(kc) = 1;
            }
            continue;
        }
        // 6. A data line, counted by its card.
        if (kc >= 1 && kc <= 35) {
            if (cntcrd(mc, mxcels, line, ncard, kc, nin, nscr) != 0) {
                ierr = 1;
                break;
            }
        } else if (kc == c_mass) {
            bump(ncard(c_mass), 1);
            int32_t first = 0, last = 0, step = 0;
            rdfld(line, nin, "(3i10)", first, last, step);
            if (last == 0) last = first;
            const int64_t n = gencnt(first, last, step);
            if (n < 1) {
                ierr = invcrd(line, nin);
                break;
            }
            bump(numms, n);
        } else if (kc == c_damp || kc == c_init) {
            ncard(kc) = 1;
        } else if (kc == c_eige) {
            ncard(c_eige) = 1;
            rdfld(line, nin, "(i10)", nroot);
        }
    }

    // 7. Layer table width and shell history words from the layer maximum.
    const int32_t laymax = mc.nipmx;
    mc.nlay1 = 0;
    bump(mc.nlay1, static_cast<int64_t>(laymax) + 1);
    mc.nipmx = 0;
    bump(mc.nipmx, 24 * static_cast<int64_t>(laymax));
    const int32_t lout = runctl.lout;
    write_fmt(lout,
              "(tr4,'control parameters',/,/,' numnp  =',i6,tr1,' numel =',i6,tr1,' numqb =',i6,"
              "' numspc =',i6,tr1,' numsec=',i6,/,/,' nptab  =',i6,tr1,' nmtab =',i6,tr1,"
              "' mxcels =',i6,' numms =',i6,/,/,' numels=',i6,tr1,'nipmx=',i6,tr1,' nusir=',i6)",
              mc.numnp, mc.numel, mc.numqb, mc.numspc, mc.numsec, mc.nptab, mc.nmtab, mxcels,
              numms, mc.numels, mc.nipmx, mc.nusir);
    write_fmt(lout, "(/,tr4,' numndeq=',i6,tr4,' nummpc=',i6)", mc.numndeq, mc.nummpc);
}

}  // namespace vyx
