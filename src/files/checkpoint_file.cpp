// checkpoint_file.cpp: rdckpt, rdckp2, rdckp3, ckprm, mrgids, rdrst: writing and reading
// the state tables of the check-point file, and the older restart file.
#include "files/checkpoint_file.hpp"

#include <string>

#include "io/record_io.hpp"
#include "tables/stchk.hpp"
#include "tables/workarea.hpp"

namespace vyx {

namespace {

constexpr int32_t nhead = 13;     // integers of the header record
constexpr int32_t maxrec = 26;    // records 2 to 27

// One record of the file: the table pieces it is made of, in turn.
struct Rec {
    int32_t no = 0;          // record number in the file
    RecPart part[4] {};
    int32_t nparts = 0;
    int64_t nbytes() const
    {
        int64_t n = 0;
        for (int32_t k = 0; k < nparts; ++k) n += part[k].nbytes;
        return n;
    }
};

RecPart reals(int64_t start, int64_t n) { return {&a[start], 8 * n}; }
RecPart ints(int64_t start, int64_t n) { return {&ia[start], 4 * n}; }

// Where records 2 to 5 (the nodal records) go: the tables, or scratch for kn stored nodes.
struct NodalTargets {
    RecPart idnp, coor, ndv2, ndv1;
};

// The records 2 to 27 of the counts c, in file order; returns their number.
int32_t state_records(const Tables& t, const CkpCounts& c, const NodalTargets& nd, Rec* r)
{
    int32_t n = 0;
    auto add = [&](int32_t no, std::initializer_list<RecPart> parts) {
        Rec& x = r[n++];
        x.no = no;
        for (const RecPart& p : parts) x.part[x.nparts++] = p;
    };
    add(2, {nd.idnp});
    add(3, {nd.coor});
    add(4, {nd.ndv2});
    add(5, {nd.ndv1});
    if (c.numcel > 0) {
        add(6, {reals(t.cls4, 4LL * c.numcel)});
        add(7, {reals(t.cls3b, 3LL * c.numcel)});
        add(8, {reals(t.cls3a, 3LL * c.numcel)});
        add(9, {ints(t.iclst, c.numcel)});
    }
    if (c.numel > 0) {
        add(10, {reals(t.elf12, 12LL * c.numel)});
        add(11, {reals(t.els6a, 6LL * c.numel), reals(t.els6b, 6LL * c.numel)});
    }
    if (c.numqb > 0) {
        add(12, {reals(t.qbf18, 18LL * c.numqb)});
        add(13, {reals(t.qbs9a, 9LL * c.numqb), reals(t.qbs9b, 9LL * c.numqb)});
    }
    if (c.numgap > 0) {
        add(14, {ints(t.igapsv, c.numgap)});
        add(15, {reals(t.gapsv, c.numgap)});
    }
    if (c.numns > 0) {
        add(16, {ints(t.insst, 3LL * c.numns)});
        add(17, {reals(t.nss1, c.numns), reals(t.nss2, c.numns), reals(t.nss3, c.numns),
                 reals(t.nss5, 5LL * c.numns)});
    }
    if (c.numrod > 0) add(18, {reals(t.rodst, 6LL * c.numrod)});
    if (c.numtrs > 0) {
        add(19, {reals(t.trs12, 12LL * c.numtrs)});
        add(20, {reals(t.trs3a, 3LL * c.numtrs)});
        add(21, {reals(t.trs3b, 3LL * c.numtrs)});
        add(22, {ints(t.itrst, 3LL * c.numtrs)});
    }
    if (c.numels > 0) {
        const int64_t nh = static_cast<int64_t>(c.nipmx) * c.numels;
        add(23, {reals(t.shs4, 4LL * c.numels)});
        add(24, {reals(t.shs12, 12LL * c.numels)});
        add(25, {reals(t.shhis2, nh)});
        add(26, {reals(t.shhis1, nh)});
        add(27, {reals(t.shhis3, nh)});
    }
    return n;
}

// A text line to the listing and then to the screen.
void both(int32_t lout, const std::string& text)
{
    write_fmt(lout, "(a)", text);
    write_fmt(screen_unit, "(a)", text);
}

// The line on a record that does not fit the model (before the three error lines).
void record_fault(int32_t iunit, int32_t lout, int32_t no, const std::string& what,
                  const char* kind = "check point")
{
    both(lout, std::string(" ** ") + kind + " file " + unit_file_name(iunit) + ": record " +
                   std::to_string(no) + " " + what);
}

// The fault of a record read with status st and length nb where nexp bytes were due;
// false when the record fits.
bool frame_fault(int32_t iunit, int32_t lout, int32_t no, int32_t st, int32_t nb, int64_t nexp,
                 const char* kind = "check point")
{
    if (st < 0) record_fault(iunit, lout, no, "is missing (end of file)", kind);
    else if (st > 0) record_fault(iunit, lout, no, "is broken (truncated or wrongly framed)", kind);
    else if (nb != nexp)
        record_fault(iunit, lout, no, "holds " + std::to_string(nb) + " bytes, " +
                                          std::to_string(nexp) + " expected", kind);
    return st != 0 || nb != nexp;
}

// A file of another structure: status -2 and the three error lines, each to the listing
// and then to the screen.
void refuse(int32_t lout, int32_t& ierr)
{
    ierr = -2;
    for (const char* s : {" *** error *** ", "do not change structure", " check point file parameter **"}) {
        write_list(lout, s);
        write_list(screen_unit, s);
    }
}

// Body of rdckpt, rdckp2 and rdckp3 (nlf >= 0 only for rdckp3).
void read_checkpoint(const Tables& t, const CkpCounts& c, int32_t nlf, VecI khead,
                     int32_t iunit, int32_t lout, int32_t& ierr)
{
    const bool added = nlf >= 0;

    // 1. The header.
    ierr = 0;
    int32_t head[nhead] = {};
    const RecPart hp{head, sizeof head};
    int32_t nb = 0;
    int32_t st = read_record_iostat(iunit, &hp, 1, nb);
    if (frame_fault(iunit, lout, 1, st, nb, sizeof head)) {
        refuse(lout, ierr);
        return;
    }
    khead(1) = head[0];
    khead(2) = head[1];
    VecI kum(head + 2, 11, "kum");   // kumnp, kumel, ..., kumndeq

    // 2. The header's counts; 3. the current ones.
    write_fmt(lout, "(1(4(a,i8)))", " kumnp=", kum(1), " kumel=", kum(2), " kumqb=", kum(3),
              " kumels=", kum(4), " kumspc=", kum(5), " kumcel=", kum(6), " kumgap", kum(7));
    write_fmt(screen_unit, "(1(4(a,i8)))", " kumnp=", kum(1), " kumel=", kum(2), " kumqb=",
              kum(3), " kumels=", kum(4), " kumspc=", kum(5), " kumcel=", kum(6), " kumgap",
              kum(7), " kumns=", kum(8), " kumrod=", kum(9), " krlink", kum(10), " kumndeq=",
              kum(11));
    const char* fcur = added
        ? "(/,' numnp-nlf=',i8,' numel=',i8,' numqb=',i8,' numels=',i8,/,' numspc=',i8,"
          "' numcel=',i8,' numgap=',i8,' numns=',i8,/,' numrod=',i8,' nrlink=',i8,"
          "' numndeq=',i8)"
        : "(/,' numnp=',i8,' numel=',i8,' numqb=',i8,' numels=',i8,/,' numspc=',i8,"
          "' numcel=',i8,' numgap=',i8,' numns=',i8,/,' numrod=',i8,' nrlink=',i8,"
          "' numndeq=',i8)";
    const int32_t curb[11] = {added ? c.numnp - nlf : c.numnp, c.numel, c.numqb, c.numels,
                              c.numspc, c.numcel, c.numgap, c.numns, c.numrod, c.nrlink,
                              c.numndeq};
    const Vec<const int32_t> cur(curb, 11, "cur");
    for (const int32_t u : {lout, screen_unit})
        write_fmt(u, fcur, cur(1), cur(2), cur(3), cur(4), cur(5), cur(6), cur(7), cur(8),
                  cur(9), cur(10), cur(11));

    // 4. Counts in their order; rdckp3 takes the node count with or without the added nodes.
    for (int32_t k = 1; k <= 11; ++k) {
        const bool ok = k == 1 ? kum(1) == c.numnp || (added && kum(1) == c.numnp - nlf)
                               : kum(k) == cur(k);
        if (!ok) {
            refuse(lout, ierr);
            return;
        }
    }

    // Scratch: the stored ids in ia from i2; with added nodes the three nodal records in a
    // from r2.
    const int32_t kn = kum(1);
    const bool merge = kn != c.numnp;
    if (t.i2 - 1 + kn > lenia || (merge && t.r2 - 1 + 15LL * kn > lena)) {
        stchk(merge ? t.r2 - 1 + 15LL * kn : 0, t.i2 - 1 + kn, lena, lenia, ierr);
        return;
    }
    NodalTargets nd{ints(t.idnp, c.numnp), reals(t.coor, 3LL * c.numnp),
                    reals(t.ndv2, 6LL * c.numnp), reals(t.ndv1, 6LL * c.numnp)};
    const RecPart ids = ints(t.i2, kn);
    if (merge) nd = {ids, reals(t.r2, 3LL * kn), reals(t.r2 + 3LL * kn, 6LL * kn),
                     reals(t.r2 + 9LL * kn, 6LL * kn)};
    Rec rec[maxrec];
    const int32_t nrec = state_records(t, c, nd, rec);
    const VecI idnp(&ia[t.idnp], c.numnp, "idnp");   // idnp(i): id of current node i
    const VecI idst(&ia[t.i2], kn, "ids");           // idst(j): id of stored node j

    // 5a. Every record against the model's shape, the stored ids into scratch; nothing
    // after the last record.
    for (int32_t r = 0; r < nrec; ++r) {
        st = read_record_iostat(iunit, &ids, rec[r].no == 2 ? 1 : 0, nb);
        if (frame_fault(iunit, lout, rec[r].no, st, nb, rec[r].nbytes())) {
            refuse(lout, ierr);
            return;
        }
    }
    if (read_record_iostat(iunit, nullptr, 0, nb) != -1) {
        record_fault(iunit, lout, rec[nrec - 1].no, "is followed by further records");
        refuse(lout, ierr);
        return;
    }
    if (!merge) {
        for (int32_t i = 1; i <= c.numnp; ++i)
            if (idst(i) != idnp(i)) {
                record_fault(iunit, lout, 2, "holds node ids other than the model's");
                refuse(lout, ierr);
                return;
            }
    }

    // 5b. Again from the start, into the tables.
    rewind_unit(iunit);
    st = read_record_iostat(iunit, nullptr, 0, nb);
    for (int32_t r = 0; r < nrec && st == 0; ++r) {
        st = read_record_iostat(iunit, rec[r].part, rec[r].nparts, nb);
        if (frame_fault(iunit, lout, rec[r].no, st, nb, rec[r].nbytes())) {
            refuse(lout, ierr);   // the file changed since the check
            return;
        }
    }
    if (merge) {
        // Stored rows to the current nodes of the same id.
        int32_t nmiss = 0;
        mrgids(MatR(&a[t.coor], 3, c.numnp, "coor"), MatR(&a[t.r2], 3, kn, "coor-stored"),
               idnp, idst, c.numnp, kn, 3, lout, nmiss);
        mrgids(MatR(&a[t.ndv2], 6, c.numnp, "ndv2"), MatR(&a[t.r2 + 3LL * kn], 6, kn, "ndv2-stored"),
               idnp, idst, c.numnp, kn, 6, 0, nmiss);
        mrgids(MatR(&a[t.ndv1], 6, c.numnp, "ndv1"), MatR(&a[t.r2 + 9LL * kn], 6, kn, "ndv1-stored"),
               idnp, idst, c.numnp, kn, 6, 0, nmiss);
    }

    // 6. Done.
    write_fmt(lout, "(a)", " ** All files were completely read ");
}

}  // namespace

void rdckpt(const Tables& t, const CkpCounts& c, VecI khead, int32_t iunit, int32_t lout,
            int32_t& ierr)
{
    read_checkpoint(t, c, -1, khead, iunit, lout, ierr);
}

void rdckp2(const Tables& t, const CkpCounts& c, VecI khead, int32_t iunit, int32_t lout,
            int32_t& ierr)
{
    read_checkpoint(t, c, -1, khead, iunit, lout, ierr);
}

void rdckp3(const Tables& t, const CkpCounts& c, int32_t nlf, VecI khead, int32_t iunit,
            int32_t lout, int32_t& ierr)
{
    read_checkpoint(t, c, nlf < 0 ? 0 : nlf, khead, iunit, lout, ierr);
}

void ckprm(const Tables& t, const CkpCounts& c, VecI khead, int32_t iunit, int32_t lout)
{
    // Record 1, then the counts to the listing.
    const int32_t head[nhead] = {khead(1), khead(2), c.numnp, c.numel, c.numqb, c.numels,
                                 c.numspc, c.numcel, c.numgap, c.numns, c.numrod, c.nrlink,
                                 c.numndeq};
    write_record(iunit, head, sizeof head);
    write_list(lout, " check point file parameter **");
    write_fmt(lout,
              "(' numnp=',i10,' numel=',i10,'numqb=',i10,'numels=',i10,/,' numspc=',i10,"
              "' numcel=',i10,/,' numgap=',i10,' numns=',i10,' numrod=',i10,' nrlink=',i10,/,"
              "' numndeq=',i10)",
              c.numnp, c.numel, c.numqb, c.numels, c.numspc, c.numcel, c.numgap, c.numns,
              c.numrod, c.nrlink, c.numndeq);

    // Records 2 to 27.
    const NodalTargets nd{ints(t.idnp, c.numnp), reals(t.coor, 3LL * c.numnp),
                          reals(t.ndv2, 6LL * c.numnp), reals(t.ndv1, 6LL * c.numnp)};
    Rec rec[maxrec];
    const int32_t nrec = state_records(t, c, nd, rec);
    for (int32_t r = 0; r < nrec; ++r) write_record_parts(iunit, rec[r].part, rec[r].nparts);
}

void mrgids(MatR target, MatR source, VecI idsa, VecI idsb, int32_t na, int32_t nb,
            int32_t width, int32_t lout, int32_t& nmiss)
{
    nmiss = 0;
    if (na == nb) return;
    // Ids of the current list: the row of the same id, when there is one.
    for (int32_t i = 1; i <= na; ++i) {
        int32_t j = 1;
        while (j <= nb && idsb(j) != idsa(i)) ++j;
        if (j > nb) {
            ++nmiss;
            if (lout > 0)
                write_fmt(lout, "(a,i10,a)", " ** node id", idsa(i),
                          " has no stored row: its values are kept");
            continue;
        }
        for (int32_t w = 1; w <= width; ++w) target(w, i) = source(w, j);
    }
    // Stored ids that the current list does not hold.
    for (int32_t j = 1; j <= nb; ++j) {
        int32_t i = 1;
        while (i <= na && idsa(i) != idsb(j)) ++i;
        if (i > na) {
            ++nmiss;
            if (lout > 0)
                write_fmt(lout, "(a,i10,a)", " ** stored node id", idsb(j),
                          " is not in the model: its row is not used");
        }
    }
}

void rdrst(int32_t iunit, int32_t numel, int32_t numqb, int32_t numels, int32_t numnp,
           MatR el78, MatR qb171, MatR sh300, VecI idnp, MatR nd6a, MatR nd6b, VecI iwk,
           VecR rwk, int32_t lout, int32_t& ierr)
{
    const char* kind = "restart";
    ierr = 0;
    // The element groups: record words and tables.
    struct Group { int32_t count, words; MatR tab; };
    const Group grp[3] = {{numel, 78, el78}, {numqb, 171, qb171}, {numels, 300, sh300}};
    int32_t st = 0, nb = 0, no = 0;

    // 1. Every record against its length; the stored ids into iwk.
    for (const Group& g : grp)
        for (int32_t k = 1; k <= g.count; ++k) {
            st = read_record_iostat(iunit, nullptr, 0, nb);
            if (frame_fault(iunit, lout, ++no, st, nb, 8LL * g.words, kind)) {
                ierr = -2;
                return;
            }
        }
    const RecPart idp{iwk.data(), 4LL * iwk.size()};
    st = read_record_iostat(iunit, &idp, 1, nb);
    ++no;
    const int32_t kn = nb / 4;
    if (st == 0 && (nb % 4 != 0 || kn > iwk.size() || 12LL * kn > rwk.size())) {
        record_fault(iunit, lout, no, "holds " + std::to_string(nb) +
                                          " bytes: not a node id list that fits the scratch", kind);
        ierr = -2;
        return;
    }
    if (frame_fault(iunit, lout, no, st, nb, 4LL * kn, kind)) {
        ierr = -2;
        return;
    }
    for (int32_t k = 1; k <= 2; ++k) {
        st = read_record_iostat(iunit, nullptr, 0, nb);
        if (frame_fault(iunit, lout, ++no, st, nb, 48LL * kn, kind)) {
            ierr = -2;
            return;
        }
    }

    // 2. Again from the start, into the tables and the scratch.
    // A record that differs now (the file changed since the check) is still reported.
    rewind_unit(iunit);
    no = 0;
    auto reread = [&](const RecPart* p, int64_t nexp) {
        st = read_record_iostat(iunit, p, p ? 1 : 0, nb);
        if (frame_fault(iunit, lout, ++no, st, nb, nexp, kind)) ierr = -2;
        return ierr == 0;
    };
    for (const Group& g : grp)
        for (int32_t k = 1; k <= g.count; ++k) {
            const RecPart p{g.tab.col(k).data(), 8LL * g.words};
            if (!reread(&p, 8LL * g.words)) return;
        }
    const RecPart nodal[2] = {{rwk.data(), 48LL * kn}, {rwk.data() + 6LL * kn, 48LL * kn}};
    if (!reread(nullptr, 4LL * kn) || !reread(&nodal[0], 48LL * kn) ||
        !reread(&nodal[1], 48LL * kn))
        return;

    // 3. The nodal tables by node id.
    const MatR src[2] = {MatR(rwk.data(), 6, kn, "nd6a-stored"),
                         MatR(rwk.data() + 6LL * kn, 6, kn, "nd6b-stored")};
    const MatR dst[2] = {nd6a, nd6b};
    for (int32_t k = 0; k < 2; ++k) {
        if (kn == numnp) {
            for (int32_t i = 1; i <= numnp; ++i)
                for (int32_t w = 1; w <= 6; ++w) dst[k](w, i) = src[k](w, i);
        } else {
            int32_t nmiss = 0;
            mrgids(dst[k], src[k], idnp, iwk, numnp, kn, 6, k == 0 ? lout : 0, nmiss);
        }
    }
}

}  // namespace vyx
