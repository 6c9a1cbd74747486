// input_pass.hpp: the input pass over the scratch copy of the deck.
//   input_pass.cpp        rdinp        the pass: keyword lines, one-line cards, end checks
//   card_dispatch.cpp     rdcard       the card dispatcher
//   geometry_cards.cpp    rdnode, rdsupp, rdelem, rdcqua, rdctri, rdcqli
//   constraint_cards.cpp  rdrigi, rdndeq, rdmpc, rdmass, rddamp
//   input_checks.cpp      inpchk
//   card_fields.cpp       gen_triple, gen_check, gen_ids_fit, dof_code_ok, dof_digits:
//                         generation and code helpers
// Every reader reads its items from the scratch unit nscr, one formatted read per line,
// appends its entries at running count + 1, ... and leaves the count at the last entry
// written. Faults are written to the listing (runctl.lout) and counted in nerr.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "common/arrays.hpp"
#include "common/commons.hpp"
#include "tables/input_tables.hpp"

namespace vyx {

// Running counts of the input pass: entries written so far in each table.
struct InputCounts {
    int32_t numnp = 0, numel = 0, numqb = 0, numels = 0, numspc = 0;
    int32_t nptab = 0;     // properties (shared by every property card and rigi)
    int32_t nmtab = 0;     // materials (set to ncard(5) before the material reader)
    int32_t numsec = 0;    // section parts
    int32_t numndeq = 0, nummpc = 0, numms = 0;
    int32_t nspcrv = 0;    // rows of spcrv used by the nspr reader
    int32_t nlset = 0;     // layer sets of ipt used by the pshe reader
};

// Record widths and table extents the readers of the property cards need.
struct InputWidths {
    int32_t nlay1 = 0, nmatw = 23, nrpw = 24, nipw = 8, nsppt = 0;
};

// The record widths of the run's counts.
inline InputWidths input_widths(const Modcnt& mc)
{
    return InputWidths {mc.nlay1, mc.nmatw, mc.nrpw, mc.nipw, mc.nsppt};
}

// Values of the one-line cards, set by rdinp and rdcard.
struct InputValues {
    std::string* title = nullptr;   // 72 characters ("titl")
    Fixed1<int32_t, 6>* isets = nullptr;   // six output flags ("sets")
    double gacc = 9.8;              // gravity acceleration ("grav")
};

// rdinp: the input pass.
//   title         in/out  72-character title (kept when no "titl" card).
//   t             in/out  the input tables; filled at the running counts.
//   isets         out     six output flags (0 without a "sets" card).
//   w             in      nlay1, nmatw, nrpw, nipw, nsppt.
//   ralpha, rbeta out     Rayleigh factors of the "damp" card (0 without one).
//   gacc          out     gravity acceleration (9.8 without a "grav" card).
//   kanal         out     analysis kind (second field of "eige"; 0 without one).
//   initfl        out     1 when an "init" card was read, else 0.
//   finit         in/out  40-character init file name (kept without an "init" card).
//   fsave         in      save file name (no card writes it).
//   lcase, nstep  out     check-point integers, set to 0.
//   nscr          in      scratch unit holding the filtered deck (rewound here).
//   cnt           out     running counts at the end of the pass (middle nodes included).
//   ierr          out     input error count: 0 when every card is sound.
// Each keyword stands once: a second keyword line of a card met before is a counted error
// naming the card, and its block is passed over (the counting pass counted none of it). A
// one-line card takes the line after its keyword line whatever it holds ("/titl" with a
// title, "/init" with a path that begin with "/"); where that line is the keyword line of a
// card this pass reads, the one-line card and the card left unread (items read differ from
// runctl.ncard) are counted errors naming each ("ckpo" and "rest" are counted only). With a
// node block passed over, the element nodes are not looked up.
// Listing: the first 5 columns of every line read at card level, the readers' and the
// end checks' messages, " ** error >>eigen card not found ", "input error count=".
void rdinp(std::string& title, const InputTables& t, Fixed1<int32_t, 6>& isets,
           const InputWidths& w, double& ralpha, double& rbeta, double& gacc, int32_t& kanal,
           int32_t& initfl, std::string& finit, const std::string& fsave, int32_t& lcase,
           int32_t& nstep, int32_t nscr, InputCounts& cnt, int32_t& ierr);

// rdcard: read or dispatch one card of code kcard (1..35; other codes do nothing).
//   ncard   in      items per card code (runctl.ncard).
//   nscr    in      scratch unit.
//   t, cnt  in/out  tables and running counts.
//   w       in      record widths.
//   v       in/out  title, flags and gravity of the one-line cards.
//   nerr    in/out  input error count; a gravity acceleration of 0 (the masses divide by
//                   it) is a counted error of the "grav" card.
// Returns the items read: ncard(kcard) for a card read item by item, 1 for the line of
// titl, sets, grav or debu (0 at the end of the copy), 0 for every other code.
int32_t rdcard(int32_t kcard, const Fixed1<int32_t, 43>& ncard, int32_t nscr, const InputTables& t,
               InputCounts& cnt, const InputWidths& w, InputValues& v, int32_t& nerr);

// Readers of the node, support, element and constraint cards. Each reads n items of its
// card (n = ncard of the card) and appends the generated entries at its running count.
// Generation triple: step 0 means 1; the "last" default is per card; an item whose
// count (last - first) / step + 1 is below 1, or that would not fit the table, is a
// counted error and adds nothing.

// rdnode: "(3i10,3e15.0,3f10.0)" first, last (0: first), step, x, y, z, dx, dy, dz.
void rdnode(int32_t nscr, int32_t n, VecI idnp, MatR coor, int32_t& numnp, int32_t& nerr);
// rdsupp: "(i10,6i1,tr4,2i10)" first, six fixity digits, last (< 1: first), step. Restarts
// numspc at 0. A digit other than 0 or 1 is a counted error.
void rdsupp(int32_t nscr, int32_t n, MatI ispc, int32_t& numspc, int32_t& nerr);
// rdelem: "(6i10)" first, last (< 1: first), step, property id, node 1, node 2 (advance).
void rdelem(int32_t nscr, int32_t n, VecI idel, MatI ielpr, MatI ielnd, int32_t& numel,
            int32_t& nerr);
// rdcqua: "(8i10)" first, last (< 1: first), step, property id, nodes 1-4 (advance).
void rdcqua(int32_t nscr, int32_t n, VecI idsh, MatI ishpr, MatI ishnd, int32_t& numels,
            int32_t& nerr);
// rdctri: "(7i10)" as rdcqua with three nodes; the fourth node word repeats the third.
void rdctri(int32_t nscr, int32_t n, VecI idsh, MatI ishpr, MatI ishnd, int32_t& numels,
            int32_t& nerr);
// rdcqli: "(7i10)" first, last (< 1: first), step, property id, nodes 1-3; nodes 1 and 2
// advance, node 3 only when above 0 (0 or below asks for a generated middle node).
void rdcqli(int32_t nscr, int32_t n, VecI idqb, MatI iqbpr, MatI iqbnd, int32_t& numqb,
            int32_t& nerr);
// rdrigi: "(2i10)" property id, master node: one property record of type 99 per line
// (idpr, ipr word 1 = master, ipr word 5 = 99) at the running property count nptab.
void rdrigi(int32_t nscr, int32_t n, VecI idpr, MatI ipr, int32_t& nptab, int32_t& nerr);
// rdndeq: "(5i10)" master, last (0: first), step, slave, code (< 1: 123456); master and
// slave advance. A code digit outside 1..6 or more than six digits is a counted error.
void rdndeq(int32_t nscr, int32_t n, MatI indeq, int32_t& numndeq, int32_t& nerr);
// rdmpc: "(5i10)" as rdndeq, then one line "(i10,6e10.0)" per decimal digit of the code:
// row code (< 1: 123456) and six coefficients; row i keeps its code in mpcdof word i and
// its first m coefficients (m = digits of the row code) in row i of the 6 x 6 block.
// Codes are checked as in rdndeq; every coefficient line is read even when faulty.
void rdmpc(int32_t nscr, int32_t n, MatI impc, MatI mpcdof, MatR cmpc, int32_t& nummpc,
           int32_t& nerr);
// rdmass: "(4i10,e10.0)" first node, last (0: first), step, direction code, weight.
// A direction code below 1, with a digit outside 1..6 or more than six digits is a
// counted error.
void rdmass(int32_t nscr, int32_t n, MatI imass, VecR amass, int32_t& numms, int32_t& nerr);
// rddamp: "(4e10.0)" h1, f1, h2, f2: Rayleigh factors with damping ratio h1 at f1 and h2
// at f2 (Hz). f1 or f2 = 0, |f1 - f2| < 0.01 (single precision), or alpha or beta not a
// finite number (an overflow): message, nerr + 1, alpha and beta unchanged. Returns
// false when the copy ends before the line (nothing read).
bool rddamp(int32_t nscr, double& alpha, double& beta, int32_t& nerr);

// inpchk: end-of-input checks on the entries read (counts of cnt): material types,
// neighbouring repeated property ids, repeated support nodes, element ids and node ids,
// element nodes absent from idnp. Each fault is listed and adds 1 to nerr. A repeated id
// is listed once for every later entry that repeats it, in entry order (k equal ids give
// k(k-1)/2 lines). The repeats and the element nodes are found through a sorted index
// in t.iwk (2 max(numnp, numel, numspc) words, n log n); when t.iwk is shorter, the
// message " ** fatal error * iwk momory over **" is listed, nerr grows by 1 and the
// repeat and node checks are left out. The scratch words are left zero. node_lookups false
// leaves out the element node look-ups (a node block was passed over, and its own message
// names that fault).
void inpchk(const InputTables& t, const InputCounts& cnt, int32_t nipw, bool node_lookups,
            int32_t& nerr);

// Generation triple of one item: step 0 becomes 1; last = first when last_default says so;
// returns the count (last - first) / step + 1 (in 64 bits: it may be below 1).
int64_t gen_triple(int32_t first, int32_t& last, int32_t& step);

// gen_check: the count of an item must be at least 1 and fit the table (running + count <=
// capacity). Otherwise the fault is listed naming the card and the first id, nerr + 1,
// and false is returned.
bool gen_check(const char* card, int32_t first, int32_t last, int32_t step, int64_t count,
               int32_t running, int32_t capacity, int32_t& nerr);

// gen_ids_fit: the ids that one generation item derives from the given bases (element
// nodes, slave nodes), base + (k - 1) step for k = 1 .. count, must stay within the 32-bit
// integer range. Otherwise the fault is listed naming the card and the first id, nerr + 1,
// and false is returned (the item stores nothing).
bool gen_ids_fit(const char* card, int32_t first, int32_t step, int64_t count,
                 std::initializer_list<int32_t> bases, int32_t& nerr);

// gen_id: base + (k - 1) step, the k-th id of a generation item (formed in 64 bits; the
// caller has checked the range with gen_ids_fit, or base is the item's first id).
inline int32_t gen_id(int32_t base, int64_t k, int32_t step)
{
    return static_cast<int32_t>(base + (k - 1) * static_cast<int64_t>(step));
}

// Number of decimal digits of a degree-of-freedom code as the deck counts it:
// int(log10(code) + 1.0) on the code as an 8-byte real (code >= 1).
int32_t dof_digits(int32_t code);

// dof_code_ok: code >= 1, at most six digits, each digit 1 to 6.
bool dof_code_ok(int32_t code);

// dof_code_check: dof_code_ok, else the fault is listed ("card id= ... invalid dof code=")
// and nerr + 1.
bool dof_code_check(const char* card, int32_t id, int32_t code, int32_t& nerr);

}  // namespace vyx
