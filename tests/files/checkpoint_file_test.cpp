// ckprm, rdckpt, rdckp2, rdckp3, mrgids, rdrst: the check-point file written and read
// back bit for bit, files of another structure refused before any table changes, node
// lists merged by id.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <string>
#include <vector>

#include "common/stop.hpp"
#include "files/checkpoint_file.hpp"
#include "io/record_io.hpp"
#include "support/listing_capture.hpp"
#include "support/framed_records.hpp"
#include "support/test_util.hpp"
#include "tables/workarea.hpp"

using namespace vyx;
using namespace vyx::test;

namespace {

constexpr int32_t ckunit = 2;

// A model's state tables laid out in a and ia from the given starts, one unused word
// between tables (so that a record made of two tables cannot lean on their being
// adjacent), each word filled with a value of its own.
struct CkpModel {
    Tables t;
    CkpCounts c;
    int64_t a0, a1, i0, i1;   // the used ranges [a0, a1) and [i0, i1), gaps included
    std::vector<std::pair<int64_t, int64_t>> areal, aint;   // (start, length) of each table

    CkpModel(const CkpCounts& cc, int64_t abase, int64_t ibase, int32_t seed) : c(cc)
    {
        int64_t ra = abase, ri = ibase;
        auto real = [&](int64_t& f, int64_t n) { f = ra; areal.push_back({ra, n}); ra += n + 1; };
        auto intg = [&](int64_t& f, int64_t n) { f = ri; aint.push_back({ri, n}); ri += n + 1; };
        const int64_t nh = static_cast<int64_t>(c.nipmx) * c.numels;
        intg(t.idnp, c.numnp);
        real(t.coor, 3 * c.numnp);
        real(t.ndv2, 6 * c.numnp);
        real(t.ndv1, 6 * c.numnp);
        real(t.cls4, 4 * c.numcel);
        real(t.cls3b, 3 * c.numcel);
        real(t.cls3a, 3 * c.numcel);
        intg(t.iclst, c.numcel);
        real(t.elf12, 12 * c.numel);
        real(t.els6a, 6 * c.numel);
        real(t.els6b, 6 * c.numel);
        real(t.qbf18, 18 * c.numqb);
        real(t.qbs9a, 9 * c.numqb);
        real(t.qbs9b, 9 * c.numqb);
        intg(t.igapsv, c.numgap);
        real(t.gapsv, c.numgap);
        intg(t.insst, 3 * c.numns);
        real(t.nss1, c.numns);
        real(t.nss2, c.numns);
        real(t.nss3, c.numns);
        real(t.nss5, 5 * c.numns);
        real(t.rodst, 6 * c.numrod);
        real(t.trs12, 12 * c.numtrs);
        real(t.trs3a, 3 * c.numtrs);
        real(t.trs3b, 3 * c.numtrs);
        intg(t.itrst, 3 * c.numtrs);
        real(t.shs4, 4 * c.numels);
        real(t.shs12, 12 * c.numels);
        real(t.shhis2, nh);
        real(t.shhis1, nh);
        real(t.shhis3, nh);
        a0 = abase; a1 = ra; i0 = ibase; i1 = ri;
        t.r2 = ra;   // scratch of the readers behind the tables
        t.i2 = ri;
        for (int64_t k = a0; k < a1; ++k) a[k] = seed + k / 7.0 - 1.0 / 3.0;
        for (int64_t k = i0; k < i1; ++k) ia[k] = seed * 1000 + 7 * static_cast<int32_t>(k) - 3;
        for (int32_t n = 1; n <= c.numnp; ++n) ia[t.idnp + n - 1] = 100 * n + n;   // 101, 202, ...
    }
    std::vector<double> reals() const { return std::vector<double>(&a[a0], &a[a1]); }
    std::vector<int32_t> ints() const { return std::vector<int32_t>(&ia[i0], &ia[i1]); }
    // Every table word to a marker (the words between tables stay); the node ids stay as
    // well (the reader compares them).
    void clear_states()
    {
        for (const auto& [s, n] : areal)
            for (int64_t k = s; k < s + n; ++k) a[k] = -99.5;
        for (const auto& [s, n] : aint)
            if (s != t.idnp)
                for (int64_t k = s; k < s + n; ++k) ia[k] = -99;
    }
};

// Every group present.
CkpCounts full_counts()
{
    CkpCounts c;
    c.numnp = 3; c.numel = 4; c.numqb = 2; c.numels = 2; c.numspc = 1; c.numcel = 5;
    c.numgap = 1; c.numns = 2; c.numrod = 1; c.nrlink = 1; c.numndeq = 1; c.numtrs = 2;
    c.nipmx = 3;
    return c;
}

// The writer's count list goes to lout (the screen unless a test looks at it).
void write_ckp(const CkpModel& m, const std::string& name, int32_t lout = screen_unit)
{
    ASSERT_EQ(open_unit(ckunit, name, FileStatus::unknown, FileForm::unformatted), 0);
    int32_t kh[2] = {17, -4};
    ckprm(m.t, m.c, VecI(kh, 2), ckunit, lout);
    close_unit(ckunit);
}

enum class Reader { rdckpt, rdckp2 };

int32_t read_ckp(const CkpModel& m, const std::string& name, Reader r = Reader::rdckpt,
                 int32_t* kh = nullptr)
{
    int32_t khb[2] = {0, 0};
    int32_t ierr = 99;
    EXPECT_EQ(open_unit(ckunit, name, FileStatus::old_file, FileForm::unformatted), 0);
    if (r == Reader::rdckpt) rdckpt(m.t, m.c, VecI(khb, 2), ckunit, runctl.lout, ierr);
    else rdckp2(m.t, m.c, VecI(khb, 2), ckunit, runctl.lout, ierr);
    close_unit(ckunit);
    if (kh) { kh[0] = khb[0]; kh[1] = khb[1]; }
    return ierr;
}

bool same_bits(const std::vector<double>& x, const std::vector<double>& y)
{
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), 8 * x.size()) == 0;
}

bool refused(ListingCapture& lst)
{
    return lst.count(" *** error *** ") == 1 && lst.count("do not change structure") == 1 &&
           lst.count(" check point file parameter **") == 1 &&
           lst.count(" ** All files were completely read ") == 0;
}

}  // namespace

TEST(rdckpt, RoundTripOfEveryGroupBitForBit)
{
    for (const Reader r : {Reader::rdckpt, Reader::rdckp2}) {
        SCOPED_TRACE(r == Reader::rdckpt ? "rdckpt" : "rdckp2");
        ListingCapture lst;
        TempDir dir;
        CkpModel m(full_counts(), 1001, 1001, 5);
        const std::vector<double> ra = m.reals();
        const std::vector<int32_t> ri = m.ints();
        write_ckp(m, dir.file("state.ckp"), runctl.lout);
        // 27 records: the header and every group.
        EXPECT_EQ(framed_payloads(read_file(dir.file("state.ckp"))).size(), 27u);
        m.clear_states();
        int32_t kh[2];
        EXPECT_EQ(read_ckp(m, dir.file("state.ckp"), r, kh), 0);
        EXPECT_TRUE(same_bits(m.reals(), ra));
        EXPECT_EQ(m.ints(), ri);
        EXPECT_EQ(kh[0], 17);
        EXPECT_EQ(kh[1], -4);
        // Writer's and reader's count lists.
        EXPECT_EQ(lst.find_exact(" numnp=         3 numel=         4numqb=         2numels=         2"), 1);
        EXPECT_GE(lst.find_exact(" numspc=         1 numcel=         5"), 0);
        EXPECT_GE(lst.find_exact(" numgap=         1 numns=         2 numrod=         1 nrlink=         1"), 0);
        EXPECT_GE(lst.find_exact(" numndeq=         1"), 0);
        EXPECT_GE(lst.find_exact(" kumnp=       3 kumel=       4 kumqb=       2 kumels=       2"), 0);
        EXPECT_GE(lst.find_exact(" kumspc=       1 kumcel=       5 kumgap       1"), 0);
        EXPECT_EQ(lst.count(" kumns="), 0);   // the last four go to the screen only
        EXPECT_GE(lst.find_exact(" numnp=       3 numel=       4 numqb=       2 numels=       2"), 0);
        EXPECT_GE(lst.find_exact(" numrod=       1 nrlink=       1 numndeq=       1"), 0);
        EXPECT_GE(lst.find_exact(" ** All files were completely read "), 0);
    }
}

TEST(rdckpt, ModelWithoutOptionalGroupsHasSevenRecords)
{
    ListingCapture lst;
    TempDir dir;
    CkpCounts c;
    c.numnp = 2; c.numel = 1; c.numspc = 2;
    CkpModel m(c, 2001, 2001, 3);
    const std::vector<double> ra = m.reals();
    write_ckp(m, dir.file("s.ckp"));
    EXPECT_EQ(framed_payloads(read_file(dir.file("s.ckp"))).size(), 7u);   // records 1-5, 10, 11
    m.clear_states();
    EXPECT_EQ(read_ckp(m, dir.file("s.ckp")), 0);
    EXPECT_TRUE(same_bits(m.reals(), ra));
}

TEST(rdckpt, CountMismatchAtEachPositionChangesNothing)
{
    // Header word 3 + k - 1 holds count k of the compare order.
    for (int32_t k = 1; k <= 11; ++k) {
        SCOPED_TRACE(testing::Message() << "count " << k);
        ListingCapture lst;
        TempDir dir;
        CkpModel m(full_counts(), 1001, 1001, 5);
        write_ckp(m, dir.file("s.ckp"));
        std::vector<std::string> p = framed_payloads(read_file(dir.file("s.ckp")));
        int32_t w;
        std::memcpy(&w, p[0].data() + 4 * (k + 1), 4);
        ++w;
        std::memcpy(p[0].data() + 4 * (k + 1), &w, 4);
        write_file(dir.file("s.ckp"), framed(p));
        m.clear_states();
        const std::vector<double> ra = m.reals();
        const std::vector<int32_t> ri = m.ints();
        EXPECT_EQ(read_ckp(m, dir.file("s.ckp")), -2);
        EXPECT_TRUE(same_bits(m.reals(), ra));
        EXPECT_EQ(m.ints(), ri);
        EXPECT_TRUE(refused(lst));
        EXPECT_EQ(lst.count(": record "), 0);   // counts, not records
        EXPECT_EQ(lst.count(" kumnp="), 1);      // the lists come first
    }
}

TEST(rdckpt, RecordsOfAnotherShapeChangeNothing)
{
    // Each case edits the payloads (or the bytes) of a sound file; the fault line names the
    // file and the record.
    struct Case { const char* name; int32_t rec; const char* what; };
    const std::vector<Case> cases = {
        {"one item short", 19, "holds 184 bytes, 192 expected"},      // trs12 without a real
        {"one item long", 14, "holds 8 bytes, 4 expected"},           // igapsv with one more
        {"record missing", 9, "holds 384 bytes, 20 expected"},        // iclst gone: elf12 next
        {"further record", 27, "is followed by further records"},
        {"truncated file", 17, "is broken (truncated or wrongly framed)"},
        {"header only", 2, "is missing (end of file)"},
        {"empty file", 1, "is missing (end of file)"},
        {"other node ids", 2, "holds node ids other than the model's"},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        ListingCapture lst;
        TempDir dir;
        const std::string f = dir.file("s.ckp");
        CkpModel m(full_counts(), 1001, 1001, 5);
        write_ckp(m, f);
        const std::string bytes = read_file(f);
        std::vector<std::string> p = framed_payloads(bytes);
        const std::string name = cs.name;
        if (name == "one item short") p[18].resize(p[18].size() - 8);
        if (name == "one item long") p[13] += std::string(4, '\1');
        if (name == "record missing") p.erase(p.begin() + 8);
        if (name == "further record") p.push_back(std::string(8, '\0'));
        if (name == "header only") p.resize(1);
        if (name == "empty file") p.clear();
        if (name == "other node ids") std::swap(p[1][0], p[1][4]);
        std::string out = framed(p);
        if (name == "truncated file") {   // cut inside record 17 (after 16 whole records)
            size_t pos = 0;
            for (int i = 0; i < 16; ++i) pos += p[i].size() + 8;
            out = bytes.substr(0, pos + 4 + 10);
        }
        write_file(f, out);
        m.clear_states();
        const std::vector<double> ra = m.reals();
        const std::vector<int32_t> ri = m.ints();
        EXPECT_EQ(read_ckp(m, f), -2);
        EXPECT_TRUE(same_bits(m.reals(), ra));
        EXPECT_EQ(m.ints(), ri);
        EXPECT_TRUE(refused(lst));
        EXPECT_EQ(lst.count(" ** check point file " + f + ": record " + std::to_string(cs.rec) +
                            " " + cs.what), 1);
    }
}

TEST(rdckp3, StoredNodesMoveToTheCurrentNodesOfTheirIds)
{
    ListingCapture lst;
    TempDir dir;
    // Written for 3 nodes 101, 202, 303; the model now has 5 nodes, 2 of them added.
    CkpModel old(full_counts(), 1001, 1001, 5);
    write_ckp(old, dir.file("s.ckp"));
    const MatR coor0(&a[old.t.coor], 3, 3), ndv20(&a[old.t.ndv2], 6, 3), ndv10(&a[old.t.ndv1], 6, 3);
    const std::vector<double> elf0(&a[old.t.elf12], &a[old.t.elf12 + 48]);
    CkpCounts c = full_counts();
    c.numnp = 5;
    CkpModel m(c, 5001, 5001, 8);
    const int32_t ids[5] = {303, 404, 101, 202, 505};
    for (int32_t n = 0; n < 5; ++n) ia[m.t.idnp + n] = ids[n];
    const MatR coor(&a[m.t.coor], 3, 5), ndv2(&a[m.t.ndv2], 6, 5), ndv1(&a[m.t.ndv1], 6, 5);
    const std::vector<double> keep2(coor.col(2).data(), coor.col(2).data() + 3);
    const std::vector<double> keep5(ndv1.col(5).data(), ndv1.col(5).data() + 6);

    int32_t kh[2], ierr = 99;
    ASSERT_EQ(open_unit(ckunit, dir.file("s.ckp"), FileStatus::old_file, FileForm::unformatted), 0);
    rdckp3(m.t, m.c, 2, VecI(kh, 2), ckunit, runctl.lout, ierr);
    close_unit(ckunit);
    EXPECT_EQ(ierr, 0);
    // Current node i holds the stored row of its id: 303 <- 3, 101 <- 1, 202 <- 2.
    const int32_t from[5] = {3, 0, 1, 2, 0};
    for (int32_t i = 1; i <= 5; ++i) {
        if (from[i - 1] == 0) continue;
        for (int32_t w = 1; w <= 3; ++w) EXPECT_EQ(coor(w, i), coor0(w, from[i - 1]));
        for (int32_t w = 1; w <= 6; ++w) EXPECT_EQ(ndv2(w, i), ndv20(w, from[i - 1]));
        for (int32_t w = 1; w <= 6; ++w) EXPECT_EQ(ndv1(w, i), ndv10(w, from[i - 1]));
    }
    // The added nodes keep their values and are listed; the element records read as usual.
    EXPECT_EQ(std::vector<double>(coor.col(2).data(), coor.col(2).data() + 3), keep2);
    EXPECT_EQ(std::vector<double>(ndv1.col(5).data(), ndv1.col(5).data() + 6), keep5);
    EXPECT_TRUE(same_bits(std::vector<double>(&a[m.t.elf12], &a[m.t.elf12 + 48]), elf0));

    // One added node fewer than the file needs: another structure.
    ASSERT_EQ(open_unit(ckunit, dir.file("s.ckp"), FileStatus::old_file, FileForm::unformatted), 0);
    rdckp3(m.t, m.c, 1, VecI(kh, 2), ckunit, runctl.lout, ierr);
    close_unit(ckunit);
    EXPECT_EQ(ierr, -2);

    EXPECT_EQ(lst.count(" has no stored row"), 2);
    EXPECT_GE(lst.find_exact(" ** node id       404 has no stored row: its values are kept"), 0);
    EXPECT_GE(lst.find_exact(" numnp-nlf=       3 numel=       4 numqb=       2 numels=       2"), 0);
    EXPECT_GE(lst.find_exact(" numnp-nlf=       4 numel=       4 numqb=       2 numels=       2"), 0);
    EXPECT_EQ(lst.count(" ** All files were completely read "), 1);
}

TEST(mrgids, RowsByIdAndIdsOnOneSideOnly)
{
    ListingCapture lst;
    // Current ids 7, 3, 9, 5; stored 3, 5, 8 (8 is gone, 7 and 9 are new).
    int32_t ida[4] = {7, 3, 9, 5}, idb[3] = {3, 5, 8};
    double tgt[8] = {-1, -1, -2, -2, -3, -3, -4, -4}, src[6] = {30, 31, 50, 51, 80, 81};
    int32_t nmiss = -1;
    mrgids(MatR(tgt, 2, 4), MatR(src, 2, 3), VecI(ida, 4), VecI(idb, 3), 4, 3, 2, runctl.lout, nmiss);
    const std::vector<double> want = {-1, -1, 30, 31, -3, -3, 50, 51};
    EXPECT_EQ(std::vector<double>(tgt, tgt + 8), want);
    EXPECT_EQ(nmiss, 3);
    EXPECT_EQ(lst.count(" has no stored row"), 2);
    EXPECT_GE(lst.find_exact(" ** stored node id         8 is not in the model: its row is not used"), 0);

    // Equal counts leave everything as it is, even for permuted ids.
    int32_t idc[3] = {5, 8, 3};
    double tgt2[6] = {1, 2, 3, 4, 5, 6};
    mrgids(MatR(tgt2, 2, 3), MatR(src, 2, 3), VecI(idc, 3), VecI(idb, 3), 3, 3, 2, runctl.lout, nmiss);
    EXPECT_EQ(std::vector<double>(tgt2, tgt2 + 6), (std::vector<double>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(nmiss, 0);
}

TEST(rdrst, ElementRecordsAndNodalTablesById)
{
    ListingCapture lst;
    TempDir dir;
    const std::string f = dir.file("r.rst");
    // One line element, one 3-node element, one shell; 2 stored nodes 20, 10.
    std::vector<double> e78(78), q171(171), s300(300);
    for (size_t k = 0; k < 300; ++k) {
        if (k < 78) e78[k] = 1000 + k;
        if (k < 171) q171[k] = 2000 + k;
        s300[k] = 3000 + k;
    }
    int32_t sid[2] = {20, 10};
    double na[12], nb[12];
    for (int k = 0; k < 12; ++k) { na[k] = 10 + k; nb[k] = 50 + k; }
    auto write_all = [&](bool short_last) {
        ASSERT_EQ(open_unit(3, f, FileStatus::replace, FileForm::unformatted), 0);
        write_record(3, e78.data(), 624);
        write_record(3, q171.data(), 1368);
        write_record(3, s300.data(), 2400);
        write_record(3, sid, 8);
        write_record(3, na, 96);
        write_record(3, nb, short_last ? 88 : 96);
        close_unit(3);
    };
    double el[78] = {}, qb[171] = {}, sh[300] = {}, d6a[18], d6b[18], rwk[40];
    int32_t idnp[3] = {10, 30, 20}, iwk[4];
    for (double& x : d6a) x = -1;
    for (double& x : d6b) x = -1;
    int32_t ierr = 99;
    auto read_all = [&] {
        ASSERT_EQ(open_unit(3, f, FileStatus::old_file, FileForm::unformatted), 0);
        rdrst(3, 1, 1, 1, 3, MatR(el, 78, 1), MatR(qb, 171, 1), MatR(sh, 300, 1), VecI(idnp, 3),
              MatR(d6a, 6, 3), MatR(d6b, 6, 3), VecI(iwk, 4), VecR(rwk, 40), runctl.lout, ierr);
        close_unit(3);
    };
    // A short last record: nothing is written.
    write_all(true);
    read_all();
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(el[0], 0.0);
    EXPECT_EQ(d6a[0], -1.0);

    write_all(false);
    read_all();
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(std::vector<double>(el, el + 78), e78);
    EXPECT_EQ(std::vector<double>(qb, qb + 171), q171);
    EXPECT_EQ(std::vector<double>(sh, sh + 300), s300);
    // Node 10 (current 1) <- stored 2; node 20 (current 3) <- stored 1; node 30 kept.
    for (int w = 0; w < 6; ++w) {
        EXPECT_EQ(d6a[w], na[6 + w]);
        EXPECT_EQ(d6a[12 + w], na[w]);
        EXPECT_EQ(d6a[6 + w], -1.0);
        EXPECT_EQ(d6b[w], nb[6 + w]);
        EXPECT_EQ(d6b[12 + w], nb[w]);
    }
    EXPECT_EQ(lst.count(": record 6 holds 88 bytes, 96 expected"), 1);
    EXPECT_EQ(lst.count(" ** node id        30 has no stored row"), 1);
}
