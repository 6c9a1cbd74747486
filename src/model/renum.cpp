// renum.cpp: renum: the renumbering step of the model set-up, from the element lists to
// the internal numbering.
#include "model/renum.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "model/setup0.hpp"

namespace vyx {

void renum(int32_t& nwktl, int32_t& numcel, int32_t& numns, int32_t& numgap, int32_t& numrod,
           int32_t& numtrs, int32_t& nrlink, VecI ishnd, VecI ielnd, VecI iqbnd, VecI ielpr,
           VecR coor, VecR xyz, VecI ispc, VecI imass, VecI isec, VecR cmpc, VecI mpcdof,
           VecI impc, VecI indeq, VecI mstnod, VecI ipr, VecR vvec, VecR ipt, VecI idel,
           VecI idnp, VecI idmt, VecI idpr, VecI lfam, VecI lptr, VecI linc, int32_t nlinc,
           int32_t nlist, VecI newnod, VecI iwk, int32_t liwk, int32_t& ierr)
{
    const Modcnt& mc = modcnt;
    const int32_t lout = runctl.lout;
    const int32_t numnp = mc.numnp;
    VecI scratch = iwk.from(1, liwk);   // the free rest of ia

    // 1. Element lists; node ids are found through an index of idnp (input order).
    IdIndex nodes;
    nodes.build(idnp, numnp, scratch);   // linear search when iwk is too short
    elmlst(numnp, mc.numel, mc.numqb, mc.nummpc, mc.numndeq, ielnd, iqbnd, impc, indeq, idnp,
           mc.numels, ishnd, lfam, lptr, linc, nodes);

    // 2. Profile and band width of the input numbering (iwk as work). With fewer than
    //    numnp scratch words the graph's storage check below fails and ends the step.
    int64_t oldprf = 0, newprf = 0;
    int32_t oldbw = 0, newbw = 0;
    if (liwk >= numnp) nodprf(oldprf, oldbw, linc, lptr, nlinc, nlist, numnp, scratch);

    // 3. Graph and ordering.
    adjwrk(newnod, lfam, lptr, numnp, nlist, nlinc, linc, scratch, liwk, ierr,
           runctl.idebug(4), lout);
    if (ierr != 0) return;

    // 4. The lists in the new numbering, measured again.
    for (int32_t w = 1; w <= nlinc; ++w)
        if (linc(w) > 0) linc(w) = newnod(linc(w));
    nodprf(newprf, newbw, linc, lptr, nlinc, nlist, numnp, scratch);

    // 5. Old and new measures.
    write_list(lout, " profile ( old )        = ", oldprf);
    write_list(lout, " profile ( new )        = ", newprf);
    write_list(lout, " max band width ( old ) = ", oldbw);
    write_list(lout, " max band width ( new ) = ", newbw);

    // 6. Stiffness-term estimate: 36 per off-diagonal node pair, 21 per diagonal block.
    const int64_t est = 36 * (newprf - numnp) + int64_t{21} * numnp;
    nwktl = static_cast<int32_t>(std::min<int64_t>(est, std::numeric_limits<int32_t>::max()));

    // 7. New node numbers, four pairs (external id, new number) to a line.
    write_list(lout, " new node id refference table");
    {
        FmtList pairs;
        for (int32_t i = 1; i <= numnp; ++i) pairs.add(idnp(i)).add(newnod(i));
        write_fmt_list(lout, "(1(4(i8,'(',i7,' )',tr1)))", pairs);
    }
    // 8. Summary.
    write_list(lout, " newprf=", newprf);
    write_list(lout, " nwktl=", nwktl);

    // 9. Internal numbering.
    if (ierr == 0) {
        setup0(numcel, numns, numgap, numrod, numtrs, ielnd, iqbnd, coor, xyz, ispc, newnod,
               ielpr, ishnd, vvec, ipr, isec, impc, indeq, mstnod, numnp, mc.numel, mc.numqb,
               mc.numspc, mc.nummpc, mc.numndeq, mc.nptab, mc.nmtab, mc.nipw, mc.numsec,
               nrlink, mc.numels, ipt, mc.nlay1, mc.nusir, idnp, idel, idmt, idpr, scratch,
               liwk, ierr);
        masnid(imass, idnp, runctl.numms, numnp, scratch, liwk, ierr);
        digcod(cmpc, mc.nummpc, impc, mpcdof);
    }
}

}  // namespace vyx
