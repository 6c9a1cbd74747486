// input_tables.cpp: input_tables: views of the wkpar1 input tables at their start words.
#include "tables/input_tables.hpp"

#include <algorithm>

#include "common/table_layouts.hpp"

namespace vyx {

InputTables input_tables(const Tables& t, VecR a, VecI ia, const Modcnt& mc, int32_t numms)
{
    // Word k of an area is element k - 1 of its data.
    auto pi = [&](int64_t k) { return ia.data() + (k - 1); };
    auto pr = [&](int64_t k) { return a.data() + (k - 1); };
    InputTables v;
    // Each table is a view of its own width and record count from mc. The views do not copy, so
    // writing through them changes a and ia directly.
    v.ielnd = MatI(pi(t.ielnd), 2, mc.numel, "ielnd");
    v.iqbnd = MatI(pi(t.iqbnd), 3, mc.numqb, "iqbnd");
    v.ielpr = MatI(pi(t.ielpr), 2, mc.numel, "ielpr");
    v.iqbpr = MatI(pi(t.iqbpr), 2, mc.numqb, "iqbpr");
    v.ishpr = MatI(pi(t.ishpr), 2, mc.numels, "ishpr");
    v.ispc = MatI(pi(t.ispc), 2, mc.numspc, "ispc");
    v.ipr = MatI(pi(t.ipr), mc.nipw, mc.nptab, "ipr");
    v.mtype = VecI(pi(t.mtype), mc.nmtab, "mtype");
    v.indeq = MatI(pi(t.indeq), 3, mc.numndeq, "indeq");
    v.mpcdof = MatI(pi(t.mpcdof), 6, mc.nummpc, "mpcdof");
    v.impc = MatI(pi(t.impc), 3, mc.nummpc, "impc");
    v.ishnd = MatI(pi(t.ishnd), ishnd_width, mc.numels, "ishnd");
    v.idel = VecI(pi(t.idel), mc.numel, "idel");
    v.idqb = VecI(pi(t.idqb), mc.numqb, "idqb");
    v.idsh = VecI(pi(t.idsh), mc.numels, "idsh");
    v.idnp = VecI(pi(t.idnp), mc.numnp, "idnp");
    v.idmt = VecI(pi(t.idmt), mc.nmtab, "idmt");
    v.idpr = VecI(pi(t.idpr), mc.nptab, "idpr");
    // numms comes in as an argument because mc does not carry it.
    v.isec = MatI(pi(t.isec), 4, mc.numsec, "isec");
    v.imass = MatI(pi(t.imass), 2, numms, "imass");
    v.cmpc = MatR(pr(t.cmpc), 36, mc.nummpc, "cmpc");
    v.coor = MatR(pr(t.coor), 3, mc.numnp, "coor");
    v.vvec = MatR(pr(t.vvec), 3, mc.nptab, "vvec");
    v.prval = VecR(pr(t.prval), mc.nptab, "prval");
    v.rpr = MatR(pr(t.rpr), mc.nrpw, mc.nptab, "rpr");
    v.amass = VecR(pr(t.amass), numms, "amass");
    v.rmat = MatR(pr(t.rmat), mc.nmatw, mc.nmtab, "rmat");
    v.rsec = MatR(pr(t.rsec), 6, mc.numsec, "rsec");
    v.ipt = VecR(pr(t.ipt), 3 * mc.nlay1 * mc.nusir, "ipt");
    v.spcrv = VecR(pr(t.spcrv), 3 * mc.nsppt, "spcrv");
    // The scratch vector covers every word from i1 to the end of ia. With size 100 and i1 = 91 it
    // has 10 words. The subtraction is done in 64 bits and clamped at 0, so an i1 past the end
    // gives an empty view rather than a negative length.
    v.iwk = VecI(pi(t.i1), static_cast<int32_t>(std::max<int64_t>(0, ia.size() - t.i1 + 1)), "iwk");
    return v;
}

}  // namespace vyx
