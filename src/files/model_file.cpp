// model_file.cpp: wrmodl, isetsp, write_model_file: the model file "<plain deck>.in", the
// whole model in internal numbering as text.
#include "files/model_file.hpp"

#include "common/commons.hpp"
#include "common/setpid.hpp"
#include "common/table_layouts.hpp"
#include "io/record_io.hpp"
#include "tables/input_tables.hpp"

namespace vyx {

// The tables come from input_tables, and the counts in modcnt set how many lines each section
// gets. Sections are written in a fixed order: title, nodes, line elements, 3-node elements,
// shells, supports, properties, materials.
void wrmodl(VecR a, VecI ia, const Tables& t, int32_t iu)
{
    const Modcnt& mc = modcnt;
    const int32_t numnp = mc.numnp, numel = mc.numel, numqb = mc.numqb, numels = mc.numels;
    const InputTables it = input_tables(t, a, ia, mc, runctl.numms);
    const VecI &idnp = it.idnp, &idel = it.idel, &idqb = it.idqb, &idsh = it.idsh;
    const MatR& coor = it.coor;
    const MatI &ielnd = it.ielnd, &ielpr = it.ielpr, &iqbnd = it.iqbnd, &iqbpr = it.iqbpr;
    const MatI &ishnd = it.ishnd, &ishpr = it.ishpr;
    // Viewing ispc as one vector of 2*numspc words lets a single write list every support pair ten
    // words to a line; for example, 7 supports give 14 words, on one line of 10 and one of 4.
    VecI ispc(it.ispc.data(), 2 * mc.numspc, "ispc");   // written as one list
    const VecI &idpr = it.idpr, &idmt = it.idmt, &mtype = it.mtype;
    const MatI &ipr = it.ipr, &isec = it.isec;
    const MatR &rpr = it.rpr, &vvec = it.vvec, &rsec = it.rsec, &rmat = it.rmat;

    write_fmt(iu, "(a72)", titcom.title);
    FmtList nodes;   // one write: a line per node by format reversion
    // Each node adds four items, matching the four fields of "(i8,3e15.6)", so each node takes
    // exactly one line.
    for (int32_t k = 1; k <= numnp; ++k) nodes.add(idnp(k)).add(coor(1, k)).add(coor(2, k)).add(coor(3, k));
    write_fmt(iu, "(i8,3e15.6)", nodes);
    for (int32_t e = 1; e <= numel; ++e)
        write_fmt(iu, "(10i8)", idel(e), ielnd(1, e), ielnd(2, e), ielpr(ielpr_prop, e),
                  ielpr(ielpr_grp, e));
    for (int32_t e = 1; e <= numqb; ++e)
        write_fmt(iu, "(10i8)", idqb(e), iqbnd(1, e), iqbnd(2, e), iqbnd(3, e), iqbpr(ielpr_prop, e),
                  iqbpr(ielpr_grp, e));
    for (int32_t s = 1; s <= numels; ++s)
        write_fmt(iu, "(10i8)", idsh(s), ishpr(ielpr_prop, s), ishnd(1, s), ishnd(2, s), ishnd(3, s),
                  ishnd(4, s));
    write_fmt(iu, "(10i8)", ispc);   // with no supports: one empty line
    for (int32_t p = 1; p <= mc.nptab; ++p) {
        // The whole ipr column follows the external id, ten words to a line.
        write_fmt(iu, "(10i8)", idpr(p), ipr.col(p));
        write_fmt(iu, "(3e15.6)", vvec.col(p));
        if (ipr(ipr_ptype, p) != pt_section) {   // a section writes its parts instead
            write_fmt(iu, "(6e15.8)", rpr.col(p));
            continue;
        }
        // A section's parts are the rsec/isec columns just after ipr_secoff; for example, secoff
        // 4, nblk 2 and ndeck 1 give columns 5, 6 and 7. An index outside 1..numsec is skipped
        // without a message.
        for (int32_t j = 1; j <= ipr(ipr_nblk, p) + ipr(ipr_ndeck, p); ++j) {
            const int32_t k = ipr(ipr_secoff, p) + j;
            if (k < 1 || k > mc.numsec) continue;
            write_fmt(iu, "(6e15.8)", rsec.col(k));
            write_fmt(iu, "(10i8)", isec.col(k));
        }
    }
    for (int32_t m = 1; m <= mc.nmtab; ++m) {
        write_fmt(iu, "(10i8)", idmt(m), mtype(m));
        write_fmt(iu, "(6e15.8)", rmat.col(m));
    }
}

// titcom.work is used as scratch and overwritten. For example, flags 1,0,1,0,0,1 give "  101001",
// which reads back as 101001.
int32_t isetsp()
{
    titcom.work = format_one("(tr2,6i1)", titcom.isets.view());
    titcom.work.resize(8, ' ');
    int32_t v = 0;
    // If the read fails, the result is 0 rather than a partly read value.
    if (read_str(titcom.work, "(i8)", v) != 0) v = 0;
    return v;
}

void write_model_file(const std::string& fdeck, VecR a, VecI ia, const Tables& t, int32_t numcel,
                      int32_t mxcels, int32_t numns, int32_t nroot)
{
    const Modcnt& mc = modcnt;
    const std::string name = trimr(fdeck) + ".in";
    // titcom.fmodel keeps the name blank-padded to 128 characters; the file is opened on the
    // trimmed name.
    titcom.fmodel = name;
    titcom.fmodel.resize(128, ' ');
    const int32_t iu = 21;
    open_unit_checked(iu, name, FileStatus::unknown);
    write_fmt(iu, "(2i5,tr2,a8)", 0, 31, progid());
    // The twenty counts fill two lines of ten; positions 17 to 19 are written as 0 and position 20
    // is the sets number.
    write_fmt(iu, "(10i8)", mc.numnp, mc.numel, mc.numspc, numcel, mc.nipw, mc.nptab, mc.nmatw, mc.nmtab, mc.numsec,
              mxcels, mc.nrpw, mc.numels, mc.nipmx, mc.nusir, numns, mc.numqb, 0, 0, 0, isetsp());
    wrmodl(a, ia, t, iu);
    // nroot is the last line, after the body.
    write_fmt(iu, "(10i8)", nroot);
    close_unit(iu, true);
}

}  // namespace vyx
