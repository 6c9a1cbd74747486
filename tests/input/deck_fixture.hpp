// deck_fixture.hpp: runs the input pass on a small scratch deck written to unit 20, with
// the input tables held in local vectors sized as the counting pass would size them.
#pragma once

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <algorithm>
#include <vector>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "input/input_pass.hpp"
#include "support/listing_capture.hpp"
#include "support/test_util.hpp"

namespace vyx::testing_deck {

// Right-justified field of width w.
inline std::string fld(int w, const std::string& s)
{
    return s.size() >= static_cast<size_t>(w) ? s : std::string(w - s.size(), ' ') + s;
}
// Integer fields of 10 columns.
inline std::string i10(std::initializer_list<int64_t> v)
{
    std::string s;
    for (int64_t x : v) s += fld(10, std::to_string(x));
    return s;
}
// Real fields of width w (written with a decimal point).
inline std::string rf(int w, std::initializer_list<double> v)
{
    std::string s;
    char b[64];
    for (double x : v) {
        std::snprintf(b, sizeof b, "%.6g", x);
        std::string t = b;
        if (t.find_first_of(".e") == std::string::npos) t += ".";
        s += fld(w, t);
    }
    return s;
}
inline std::string blanks(int n) { return std::string(n, ' '); }

// Counts the partition would use (as found by the counting pass).
struct Sizes {
    int32_t numnp = 0, numel = 0, numqb = 0, numels = 0, numspc = 0, nptab = 0, nmtab = 0,
            numsec = 0, numndeq = 0, nummpc = 0, numms = 0;
};

class DeckRun {
public:
    explicit DeckRun(const Sizes& s) : s_(s)
    {
        reset_commons();
        dir_ = tmp_.path();
        t.ielnd = mi(2, s.numel, "ielnd");
        t.iqbnd = mi(3, s.numqb, "iqbnd");
        t.ielpr = mi(2, s.numel, "ielpr");
        t.iqbpr = mi(2, s.numqb, "iqbpr");
        t.ishpr = mi(2, s.numels, "ishpr");
        t.ispc = mi(2, s.numspc, "ispc");
        t.ipr = mi(8, s.nptab, "ipr");
        t.mtype = vi(s.nmtab, "mtype");
        t.indeq = mi(3, s.numndeq, "indeq");
        t.mpcdof = mi(6, s.nummpc, "mpcdof");
        t.impc = mi(3, s.nummpc, "impc");
        t.ishnd = mi(4, s.numels, "ishnd");
        t.idel = vi(s.numel, "idel");
        t.idqb = vi(s.numqb, "idqb");
        t.idsh = vi(s.numels, "idsh");
        t.idnp = vi(s.numnp, "idnp");
        t.idmt = vi(s.nmtab, "idmt");
        t.idpr = vi(s.nptab, "idpr");
        t.isec = mi(4, s.numsec, "isec");
        t.imass = mi(2, s.numms, "imass");
        t.cmpc = mr(36, s.nummpc, "cmpc");
        t.coor = mr(3, s.numnp, "coor");
        t.vvec = mr(3, s.nptab, "vvec");
        t.prval = vr(s.nptab, "prval");
        t.rpr = mr(24, s.nptab, "rpr");
        t.amass = vr(s.numms, "amass");
        t.rmat = mr(23, s.nmtab, "rmat");
        t.rsec = mr(6, s.numsec, "rsec");
        t.ipt = vr(0, "ipt");
        t.spcrv = vr(0, "spcrv");
        t.iwk = vi(2 * std::max({s.numnp, s.numel, s.numspc}), "iwk");
    }
    ~DeckRun()
    {
        if (unit_is_open(20)) close_unit(20, false);
        if (unit_is_open(29)) close_unit(29);
    }

    // Write the deck lines to the scratch unit 20, set ncard, run rdinp; the listing
    // (unit 29) is read back into listing.
    void run(const std::vector<std::string>& lines, const std::map<int32_t, int32_t>& ncard,
             int32_t nroot = 1)
    {
        for (const auto& [k, n] : ncard) runctl.ncard(k) = n;
        runctl.nroot = nroot;
        open_unit_checked(29, (dir_ / "listing.txt").string(), FileStatus::unknown);
        open_unit_checked(20, (dir_ / "scratch").string(), FileStatus::scratch);
        for (const std::string& l : lines) write_line(20, l);
        rdinp(title, t, isets, w, ralpha, rbeta, gacc, kanal, initfl, finit, fsave, lcase,
              nstep, 20, cnt, ierr);
        close_unit(20, false);
        close_unit(29);
        read_listing();
    }

    void read_listing()
    {
        listing = vyx::test::text_without_cr((dir_ / "listing.txt").string());
    }

    // inpchk alone on the tables as they stand, with the running counts c.
    void run_checks(const InputCounts& c)
    {
        open_unit_checked(29, (dir_ / "listing.txt").string(), FileStatus::unknown);
        ierr = 0;
        inpchk(t, c, 8, true, ierr);
        close_unit(29);
        read_listing();
    }

    // Number of occurrences of text in the listing.
    int count(const std::string& text) const
    {
        int n = 0;
        for (size_t p = listing.find(text); p != std::string::npos; p = listing.find(text, p + 1))
            ++n;
        return n;
    }
    bool has(const std::string& text) const { return listing.find(text) != std::string::npos; }

    InputTables t;
    InputCounts cnt;
    InputWidths w;
    std::string title = std::string(72, ' ');
    Fixed1<int32_t, 6> isets;
    double ralpha = -1, rbeta = -1, gacc = -1;
    int32_t kanal = -1, initfl = -1, lcase = -1, nstep = -1, ierr = -1;
    std::string finit = std::string(40, ' ');
    std::string fsave = std::string(40, ' ');
    std::string listing;

private:
    // A new table of words values -7 and one more past its end, kept in store.
    template <class T>
    static T* fresh_table(std::deque<std::vector<T>>& store, size_t words)
    {
        store.emplace_back(words + 1, static_cast<T>(-7));
        return store.back().data();
    }
    MatI mi(int32_t ld, int32_t n, const char* name)
    {
        return MatI(fresh_table(iv_, static_cast<size_t>(ld) * n), ld, n, name);
    }
    VecI vi(int32_t n, const char* name) { return VecI(fresh_table(iv_, n), n, name); }
    MatR mr(int32_t ld, int32_t n, const char* name)
    {
        return MatR(fresh_table(rv_, static_cast<size_t>(ld) * n), ld, n, name);
    }
    VecR vr(int32_t n, const char* name) { return VecR(fresh_table(rv_, n), n, name); }

    Sizes s_;
    test::TempDir tmp_;
    std::filesystem::path dir_;
    std::deque<std::vector<int32_t>> iv_;
    std::deque<std::vector<double>> rv_;
};

}  // namespace vyx::testing_deck
