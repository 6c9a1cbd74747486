// input_pass.cpp: rdinp: the input pass over the scratch copy of the deck.
#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "input/cards.hpp"
#include "input/input_pass.hpp"
#include "model/line_axes.hpp"

namespace vyx {

namespace {
// Card codes recognised by the input pass, in the order they are compared ("ckpo" and
// "rest" are not among them; the first "idum" wins).
constexpr int32_t known_codes[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 14, 15, 16,
                                   17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                                   31, 32, 33, 36, 37, 41, 42, 43};

// Card code of the first five columns of a line read by the pass, 44 when none.
int32_t input_kcard(const std::string& s5)
{
    for (int32_t k : known_codes) {
        std::string key = "/";
        key += cardtb(k);
        if (s5 == key) return k;
    }
    return kcard_unknown;
}

// The keyword of card k as the messages name it (no trailing blank).
std::string card_name(int32_t k)
{
    std::string s(cardtb(k));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Cards that take the one line after their keyword line, whatever it holds.
bool one_line_card(int32_t k)
{
    return k == c_titl || k == c_sets || k == c_grav || k == c_debu || k == c_damp ||
           k == c_init || k == c_eige;
}
}  // namespace

void rdinp(std::string& title, const InputTables& t, Fixed1<int32_t, 6>& isets,
           const InputWidths& w, double& ralpha, double& rbeta, double& gacc, int32_t& kanal,
           int32_t& initfl, std::string& finit, const std::string& fsave, int32_t& lcase,
           int32_t& nstep, int32_t nscr, InputCounts& cnt, int32_t& ierr)
{
    (void)fsave;   // no card writes the save file name
    const int32_t lout = runctl.lout;

    // 1. Start values.
    int32_t nerr = 0;     // input error count
    int32_t ieige = 0;    // eige mark: 1 once an eige card was read
    runctl.idebug(2) = 0;
    kanal = 0;
    lcase = 0;
    nstep = 0;
    for (int32_t i = 1; i <= 6; ++i) isets(i) = 0;
    initfl = 0;
    ralpha = 0.0;
    rbeta = 0.0;
    cnt = InputCounts();
    InputValues v;
    v.title = &title;
    v.isets = &isets;
    v.gacc = 9.8;
    rewind_unit(nscr);

    // 2.-5. Card by card to the end of the scratch copy. Each keyword stands once: met(k)
    // marks card k as met (its keyword line read, or taken as the data line of a one-line
    // card), nread(k) the items its reader took, took_key(k) that the one-line card k took
    // the keyword line of a card this pass reads as its data line.
    Fixed1<int32_t, ncards> met, nread, took_key;
    bool node_block_lost = false;   // a node block passed over: it stood again
    // The data line of the one-line card k: a keyword line of a card this pass reads
    // leaves that card unread, and that card has stood. Any other line (a title or a file
    // name that begins with "/" included) is simply the card's data.
    auto take_line = [&met, &took_key](int32_t k, const std::string& data) {
        if (data.empty() || data[0] != '/') return;
        std::string d5 = data.substr(0, 5);
        d5.resize(5, ' ');
        const int32_t kd = input_kcard(d5);
        if (kd == kcard_unknown) return;
        met(kd) = 1;
        took_key(k) = 1;
    };
    std::string s5;
    while (read_fmt(nscr, "(a5)", s5)) {
        s5.resize(5, ' ');
        write_list(lout, s5);
        const int32_t kc = input_kcard(s5);
        if (kc != kcard_unknown) {
            // A card met before: the counting pass counted none of this block's lines,
            // which are passed over here.
            if (met(kc) != 0) {
                write_fmt(lout, "(' ** error => ',a,' card stands again: each keyword stands"
                                " once, this block is not read')",
                          card_name(kc));
                ++nerr;
                if (kc == c_node) node_block_lost = true;
                continue;
            }
            met(kc) = 1;
        }
        int32_t nrd = 0;   // items read of this card
        switch (kc) {
        case c_mass:
            rdmass(nscr, runctl.ncard(c_mass), t.imass, t.amass, cnt.numms, nerr);
            nrd = runctl.ncard(c_mass);
            break;
        case c_damp:
            nrd = rddamp(nscr, ralpha, rbeta, nerr) ? 1 : 0;
            break;
        case c_init: {
            // The file name is columns 11 to 50 of the line.
            std::string line;
            if (read_fmt(nscr, "(a50)", line)) {
                line.resize(50, ' ');
                finit = line.substr(10, 40);
                take_line(c_init, line);
                nrd = 1;
            }
            initfl = 1;
            break;
        }
        case c_eige: {
            int32_t mark = 0;
            nrd = read_fmt(nscr, "(2i10)", mark, kanal) ? 1 : 0;
            // A run needs at least one mode; the counting pass took nroot from this field
            // (from the last eige line when there are several).
            if (mark < 1 || runctl.nroot < 1) {
                write_fmt(lout, "(' ** error >>eige card: number of modes must be 1 or"
                                " more, modes=',i10)",
                          mark < 1 ? mark : runctl.nroot);
                ++nerr;
            }
            if (mark < 1) mark = 1;
            ieige = mark;
            break;
        }
        default: break;
        }
        nrd += rdcard(kc, runctl.ncard, nscr, t, cnt, w, v, nerr);
        if (kc == c_titl && nrd == 1) take_line(c_titl, title);
        if (kc != kcard_unknown) nread(kc) = nrd;
    }
    gacc = v.gacc;

    // 5a. Every card read as counted ("ckpo" and "rest" are counted only). A one-line card
    // takes the line after its keyword line whatever it holds, also a line that the
    // counting pass took for a keyword line (its items read may exceed those counted); only
    // where that line is the keyword line of a card this pass reads does a card go unread.
    for (int32_t k = 1; k <= ncards; ++k) {
        if (k == c_ckpo || k == c_rest) continue;
        if (took_key(k) != 0) {
            ++nerr;
            write_fmt(lout, "(' ** error => ',a,' card has no data line: the keyword line after"
                            " it was read as its data')",
                      card_name(k));
        }
        if (nread(k) < runctl.ncard(k) || (nread(k) > runctl.ncard(k) && !one_line_card(k))) {
            ++nerr;
            write_fmt(lout, "(' ** error => ',a,' card: items counted=',i10,', items read=',i10)",
                      card_name(k), runctl.ncard(k), nread(k));
            if (k == c_node) node_block_lost = true;
        }
    }

    // 6. Middle nodes of the 3-node elements.
    genmid(cnt.numnp, t.coor, t.iqbnd, t.idnp, cnt.numqb);

    // 7. End-of-input checks. With a node block passed over, the element nodes are not
    // looked up: its message above names the fault once.
    inpchk(t, cnt, w.nipw, !node_block_lost, nerr);

    // 8. An eige card is required.
    if (ieige == 0) {
        ++nerr;
        write_list(lout, " ** error >>eigen card not found ");
    }

    // 9. Report the count.
    if (nerr > 0) write_list(lout, "input error count=", nerr);
    ierr = nerr;
}

}  // namespace vyx
