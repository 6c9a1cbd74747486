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

    // 2.-5. Card by card to the end of the scratch copy.
    std::string s5;
    while (read_fmt(nscr, "(a5)", s5)) {
        s5.resize(5, ' ');
        write_list(lout, s5);
        const int32_t kc = input_kcard(s5);
        switch (kc) {
        case c_mass:
            rdmass(nscr, runctl.ncard(c_mass), t.imass, t.amass, cnt.numms, nerr);
            break;
        case c_damp:
            rddamp(nscr, ralpha, rbeta, nerr);
            break;
        case c_init: {
            std::string name;
            if (read_fmt(nscr, "(tr10,a40)", name)) {
                name.resize(40, ' ');
                finit = name;
            }
            initfl = 1;
            break;
        }
        case c_eige: {
            int32_t mark = 0;
            read_fmt(nscr, "(2i10)", mark, kanal);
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
        rdcard(kc, runctl.ncard, nscr, t, cnt, w, v, nerr);
    }
    gacc = v.gacc;

    // 6. Middle nodes of the 3-node elements.
    genmid(cnt.numnp, t.coor, t.iqbnd, t.idnp, cnt.numqb);

    // 7. End-of-input checks.
    inpchk(t, cnt, w.nipw, nerr);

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
