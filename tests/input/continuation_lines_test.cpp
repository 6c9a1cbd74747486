// Continuation lines: on a deck copy that uses every material, property and section
// card, each item is laid out with the number of continuation lines that the counting
// layouts allot (checked here by an independent transcription of those layouts), and
// the readers, called card by card as the dispatcher calls them, must end each card
// exactly on the next keyword line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "io/record_io.hpp"
#include "input/cards.hpp"
#include "input/counting_pass.hpp"
#include "input/material_cards.hpp"
#include "input/property_cards.hpp"
#include "input/property_fixture.hpp"

namespace {

using vyx::test::fields;
using vyx::test::put;

using Item = std::vector<std::string>;   // first line, then its continuation lines

int32_t ifield(const std::string& line, int32_t col, int32_t w)
{
    int32_t v = 0;
    const std::string fmt = "(tr" + std::to_string(col - 1) + ",i" + std::to_string(w) + ")";
    EXPECT_EQ(vyx::read_str(line, fmt, v), 0) << fmt << " on '" << line << "'";
    return v;
}

// Continuation lines the counting layouts allot to an item of card key; the second line
// is consulted where a layout reads a switch from it (gpro, take).
int32_t allotted(const std::string& key, const Item& it)
{
    const std::string& l = it[0];
    auto second = [&](int32_t col) { return it.size() > 1 ? ifield(it[1], col, 5) : 0; };
    if (key == "mate") {
        const int32_t t = ifield(l, 11, 10);
        if (t < 0) return 0;
        for (int32_t two : {1, 2, 3, 6, 7, 8, 9, 31})
            if (t == two) return 2;
        return 1;
    }
    if (key == "sect") return std::max(ifield(l, 21, 10), 0) + std::max(ifield(l, 31, 10), 0);
    if (key == "scal" || key == "gtru" || key == "dans" || key == "oons" || key == "idum")
        return ifield(l, 81, 5) != 0 ? 1 : 0;
    if (key == "nspr") {
        const int32_t p = std::max(ifield(l, 51, 10), 2);
        return (ifield(l, 61, 5) != 0 ? 1 : 0) + (p - 1) / 2 + 1;
    }
    if (key == "gap ") return ifield(l, 61, 5) > 0 ? 1 : 0;
    if (key == "prop") return ifield(l, 76, 5) != 0 ? 1 : 0;
    if (key == "gpro") return ifield(l, 81, 5) != 0 ? 1 + (second(76) != 0 ? 1 : 0) : 0;
    if (key == "nsp2") return ifield(l, 71, 5) != 0 ? 1 : 0;
    if (key == "hsup") return ifield(l, 111, 5) != 0 ? 1 : 0;
    if (key == "pcca" || key == "pivo") return ifield(l, 61, 5) != 0 ? 1 : 0;
    if (key == "pshe") {
        const int32_t nl = ifield(l, 31, 10), rule = ifield(l, 41, 10);
        return 1 + (rule == 3 && nl > 0 ? nl : 0);
    }
    if (key == "ptri") return 1;
    if (key == "take") return ifield(l, 91, 5) != 0 ? 1 + (second(91) != 0 ? 1 : 0) : 0;
    ADD_FAILURE() << "no layout for " << key;
    return 0;
}

struct Card {
    std::string key;
    std::vector<Item> items;
};

std::string e10(int32_t n) { return fields(10, std::vector<std::string>(n, "1.")); }
// ni integer fields holding 1, then nr real fields holding 1.
std::string ie(int32_t ni, int32_t nr) { return fields(10, std::vector<std::string>(ni, "1")) + e10(nr); }
// Two integers, then six reals with distinct pairs (1, 1, 2, 2, 3, 3).
std::string skel() { return fields(10, {"1", "1", "1.", "1.", "2.", "2.", "3.", "3."}); }

// A deck that uses every material, property and section card, with the items whose
// continuation lines depend on their fields (switches, counts, types), the rejected items
// included: an unknown material code, a negative gpro line-3 flag, a pshe rule 3 with 0
// points, a sect item with a negative number of deck lines, an nspr item with a negative
// number of points.
std::vector<Card> every_card()
{
    const std::string f1 = fields(5, {"1"}), fm1 = fields(5, {"-1"});
    return {
        {"mate",
         {{fields(10, {"1", "0", "0.3"}), fields(10, {"300.", "0.0015", "350.", "0.01", "450.", "0.02"})},
          {fields(10, {"2", "2", "0.2"}), fields(10, {"20.", "0.002", "25.", "0.003", "30.", "0.006"}),
           fields(10, {"0.004", "0.0001", "0.001", "0.05"})},
          {fields(10, {"3", "-1", "0.3", "", "", "2.0e5"})},
          {fields(10, {"4", "17", "0.3"}), e10(3)},   // unknown code: its line is consumed
          {fields(10, {"5", "7", "0.2"}), fields(10, {"25000.", "30.", "300.", "0.5", "10.", "20.", "", "", "2"}),
           fields(10, {"", "", "", ""})},
          {fields(10, {"6", "14", "80000.", "", "", "2.0e5"}), fields(10, {"0.001", "250.", "0.01", "300."})},
          {fields(10, {"7", "10", "0.3"}), fields(10, {"100.", "0.001", "150.", "0.002", "200.", "0.01"})},
          {fields(10, {"8", "31", "0.2"}), fields(10, {"30.", "0.002", "5000."}), fields(10, {"0.0035"})},
          {fields(10, {"9", "1", "0.2"}), fields(10, {"30.", "0.002", "5000."}), fields(10, {"0.0035"})},
          {fields(10, {"10", "21", "0.3"}), fields(10, {"3.", "0.0001", "30.", "0.002"})},
          {fields(10, {"11", "6", "0.3"}), fields(10, {"300.", "0.0015", "350.", "0.01", "400.", "0.02"}),
           fields(10, {"420.", "0.04", "430.", "0.08"})},
          {fields(10, {"12", "8", "0.3"}), e10(8), e10(5)}}},
        {"sect",
         {{fields(10, {"101", "1", "1", "2"}), fields(10, {"2", "2", "0.", "0.", "1.", "1.", "0.1"}),
           fields(10, {"3", "1", "0.", "0.", "1.", "0.", "0.2"}), fields(10, {"1", "1", "0.", "0.", "0.", "0.", "0.2"})},
          {fields(10, {"102", "1", "1", "-1"}), fields(10, {"1", "1", "0.", "0.", "1.", "1.", "0.1"})}}},   // nd < 0
        {"scal", {{ie(2, 6) + f1, e10(5)}, {ie(2, 6)}}},
        {"nspr",
         {{fields(10, {"41", "1", "1.", "1.", "1.", "5"}) + f1, e10(3), fields(10, {"0.1", "", "", "0.2"}),
           fields(10, {"0.3", "", "", "0.4"}), fields(10, {"0.5"})},
          {fields(10, {"42", "1", "1.", "1.", "1.", "1"}), fields(10, {"0.1", "", "", "0.2"})},
          {fields(10, {"43", "1", "1.", "1.", "1.", "-4"}), fields(10, {"0.1", "", "", "0.2"})}}},   // np < 0
        {"gap ", {{ie(1, 5) + fm1}, {ie(1, 5) + f1, e10(5)}}},
        {"prop", {{put(ie(2, 4), 76, f1), e10(3)}, {ie(2, 4)}}},
        {"gpro",
         {{ie(2, 6) + f1, put(e10(3), 76, fm1), e10(3)},
          {ie(2, 6) + f1, put(e10(3), 76, f1), e10(3)},
          {ie(2, 6) + f1, e10(3)},
          {ie(2, 6)}}},
        {"nsp2", {{fields(10, {"1", "1", "1", "10", "1", "1.", "1."}) + f1, e10(3)}, {fields(10, {"2", "1", "1", "10", "1", "1.", "1."})}}},
        {"hsup", {{fields(10, {"1", "1", "1"}) + e10(7) + fields(10, {"-1."}) + f1, e10(7)}, {fields(10, {"2", "1", "0"}) + e10(7) + fields(10, {"-1."})}}},
        {"pcca", {{ie(2, 4) + f1, e10(3)}, {ie(2, 4)}}},
        {"pivo", {{ie(2, 4) + f1, e10(3)}, {ie(2, 4)}}},
        {"gtru", {{fields(10, {"1", "1", "0", "0", "1.", "1.", "1.", "0"}) + f1, e10(3)}, {fields(10, {"2", "1", "0", "0", "1."})}}},
        {"dans", {{skel() + f1, e10(3)}, {skel()}}},
        {"oons", {{skel() + f1, e10(3)}, {skel()}}},
        {"idum", {{put(ie(2, 5), 81, f1), e10(3)}, {ie(2, 5)}}},
        {"pshe",
         {{fields(10, {"1", "1", "1.", "2", "3", "0"}), e10(5), fields(10, {"-0.5", "1.", "1"}), fields(10, {"0.5", "1.", "1"})},
          {fields(10, {"2", "1", "1.", "0", "3", "0"}), e10(5)},   // rule 3 with 0 points
          {fields(10, {"3", "1", "1.", "3", "2", "0"}), e10(5)},
          {fields(10, {"4", "1", "1.", "2", "0", "0"}), e10(5)}}},
        {"ptri", {{fields(10, {"1", "1", "1.", "2", "9", "9"}), e10(1)}}},
        {"take",
         {{fields(10, {"1", "1", "1", "1.", "1."}) + e10(4) + f1, put(e10(9), 91, f1), e10(3)},
          {fields(10, {"2", "1", "1", "1.", "1."}) + e10(4) + f1, put(e10(9), 91, fields(5, {"0"}))},
          {fields(10, {"3", "1", "1", "1.", "1."}) + e10(4)}}},
    };

}

// The tables of the readers, sized for every_card(), and a dispatch like the input pass's.
struct Readers {
    std::vector<int32_t> idmt = std::vector<int32_t>(16), mtype = std::vector<int32_t>(16),
                         iprb = std::vector<int32_t>(8 * 40), idprb = std::vector<int32_t>(40),
                         isec = std::vector<int32_t>(4 * 8);
    std::vector<double> rmat = std::vector<double>(23 * 16), rprb = std::vector<double>(24 * 40),
                        vvecb = std::vector<double>(3 * 40), prvalb = std::vector<double>(40),
                        rsec = std::vector<double>(6 * 8), spcrv = std::vector<double>(3 * 10),
                        ipt = std::vector<double>(4 * 3 * 3);
    int32_t np = 0, nsec = 0, nrow = 0, nset = 0, nerr = 0;

    // Reads n items of card k from the deck copy (unit 20), as the dispatcher calls the
    // reader (once per item for nspr, gap and prop).
    void read(const std::string& k, int32_t n)
    {
        const vyx::VecI idp(idprb.data(), 40), ip(iprb.data(), 8 * 40);
        const vyx::VecR rp(rprb.data(), 24 * 40), vv(vvecb.data(), 3 * 40), pv(prvalb.data(), 40);
        const int32_t u = vyx::test::deck_unit, lout = vyx::runctl.lout;
        if (k == "mate") vyx::rdmate(vyx::VecI(idmt.data(), 16), vyx::VecI(mtype.data(), 16), vyx::VecR(rmat.data(), 23 * 16), n, 23, u, nerr);
        else if (k == "sect") vyx::rdsect(idp, ip, vv, rp, pv, vyx::VecI(isec.data(), 32), vyx::VecR(rsec.data(), 48), np, nsec, 24, 8, u, n, lout, nerr);
        else if (k == "scal") vyx::rdscal(idp, rp, vv, pv, ip, 8, 24, np, u, n);
        else if (k == "nspr") for (int32_t i = 0; i < n; ++i) vyx::rdnspr(idp, rp, vv, pv, ip, 8, 24, np, u, vyx::VecR(spcrv.data(), 30), 10, nrow, nerr);
        else if (k == "gap ") for (int32_t i = 0; i < n; ++i) vyx::rdgap(idp, rp, vv, pv, ip, 8, 24, np, u);
        else if (k == "prop") for (int32_t i = 0; i < n; ++i) vyx::rdprop(idp, rp, vv, pv, ip, 8, 24, np, u, nerr);
        else if (k == "gpro") vyx::rdgpro(idp, rp, vv, pv, ip, 8, 24, np, u, n, nerr);
        else if (k == "nsp2") vyx::rdnsp2(idp, rp, vv, pv, ip, 8, 24, np, u, n, nerr);
        else if (k == "hsup") vyx::rdhsup(idp, rp, vv, pv, ip, 8, 24, np, u, n, lout, nerr);
        else if (k == "pcca") vyx::rdpcca(idp, rp, vv, pv, ip, 8, 24, np, u, n, nerr);
        else if (k == "pivo") vyx::rdpivo(idp, rp, vv, pv, ip, 8, 24, np, u, n, nerr);
        else if (k == "gtru") vyx::rdgtru(idp, rp, vv, pv, ip, 8, 24, np, u, n);
        else if (k == "dans") vyx::rddans(idp, rp, vv, pv, ip, 8, 24, np, u, n, nerr);
        else if (k == "oons") vyx::rdoons(idp, rp, vv, pv, ip, 8, 24, np, u, n, nerr);
        else if (k == "idum") vyx::rdidum(idp, rp, vv, pv, ip, 8, 24, np, u, n);
        else if (k == "pshe") vyx::rdpshe(idp, rp, vv, pv, ip, 8, 24, np, vyx::VecR(ipt.data(), 36), 4, nset, u, n, lout, nerr);
        else if (k == "ptri") vyx::rdptri(idp, rp, vv, pv, ip, 8, 24, np, u, n, lout, nerr);
        else if (k == "take") vyx::rdtake(idp, rp, vv, pv, ip, 8, 24, np, u, n, nerr);
        else ADD_FAILURE() << "no reader for " << k;
    }
};

class continuation_lines : public vyx::test::PropCardTest {};

TEST_F(continuation_lines, ReadersTakeTheLinesTheCountingLayoutsAllot)
{
    const std::vector<Card> cards = every_card();
    // The deck copy: every keyword line followed by its items; each item laid out as the
    // counting layouts allot.
    std::vector<std::string> lines;
    for (const Card& c : cards) {
        lines.push_back("/" + c.key);
        for (const Item& it : c.items) {
            SCOPED_TRACE(c.key + " item " + it[0]);
            EXPECT_EQ(int32_t(it.size()) - 1, allotted(c.key, it));
            lines.insert(lines.end(), it.begin(), it.end());
        }
    }
    deck(lines);
    Readers r;
    for (const Card& c : cards) {
        SCOPED_TRACE(c.key);
        ASSERT_EQ(next_line(), "/" + c.key);
        r.read(c.key, int32_t(c.items.size()));
    }
    EXPECT_EQ(next_line(), vyx::test::sentinel);
    EXPECT_EQ(r.np, 39);
    EXPECT_EQ(r.nsec, 4);
    EXPECT_EQ(r.nset, 3);
    // The rejected items: unknown material code, gpro line-3 flag -1, pshe rule 3 with
    // 0 points, sect nd = -1, nspr np = -4 (the other values of the deck are sound).
    EXPECT_EQ(r.nerr, 5) << listing();
}

TEST_F(continuation_lines, CountingPassAndReadersAgree)
{
    // The plain deck, with comment lines and a blank line among the items, goes through
    // the counting pass; its deck copy is then read card by card with the item counts it
    // found, and every card must end on the next keyword line.
    const std::vector<Card> cards = every_card();
    std::string text = "$ every material, property and section card\r\n";
    for (const Card& c : cards) {
        text += "/" + c.key + "\r\n";
        for (const Item& it : c.items) {
            text += "$ item\r\n";
            for (const std::string& l : it) text += l + "\r\n";
        }
        text += "\r\n";
    }
    vyx::test::write_file(dir.file("plain.ind"), text);
    constexpr int32_t nin = 1;
    ASSERT_EQ(vyx::open_unit(nin, dir.file("plain.ind"), vyx::FileStatus::old_file), 0);
    ASSERT_EQ(vyx::open_unit(vyx::test::deck_unit, dir.file("copy.txt"), vyx::FileStatus::replace), 0);
    ASSERT_EQ(vyx::open_unit(vyx::runctl.lout, dir.file("list.txt"), vyx::FileStatus::replace), 0);
    vyx::Modcnt mc;
    int32_t mxcels = 0, numms = 0, nroot = 0, ierr = 0;
    vyx::contrl(mc, mxcels, numms, nroot, nin, vyx::test::deck_unit, ierr);
    vyx::close_unit(nin);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(mc.nptab, 39);
    EXPECT_EQ(mc.nmtab, 12);
    EXPECT_EQ(mc.numsec, 4);
    EXPECT_EQ(mc.nsppt, 10);   // 1 from the first card counted, then 5 + 2 + 2 points
    EXPECT_EQ(mc.nusir, 3);
    EXPECT_EQ(mc.nlay1, 4);
    vyx::rewind_unit(vyx::test::deck_unit);

    Readers r;
    std::string rec;
    size_t k = 0;
    while (vyx::read_line(vyx::test::deck_unit, rec)) {
        ASSERT_LT(k, cards.size());
        const std::string key = rec.substr(1, 4);
        SCOPED_TRACE(key);
        ASSERT_EQ(key, cards[k].key);   // the previous card ended on this keyword line
        r.read(key, vyx::runctl.ncard(vyx::kcard(key)));
        ++k;
    }
    EXPECT_EQ(k, cards.size());
    EXPECT_EQ(r.np, mc.nptab);
    EXPECT_EQ(r.nsec, mc.numsec);
    EXPECT_EQ(r.nrow, 9);
    EXPECT_LE(r.nrow, mc.nsppt);
    EXPECT_EQ(r.nset, mc.nusir);
    EXPECT_EQ(r.nerr, 5);
}

}  // namespace
