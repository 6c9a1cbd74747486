// partitions.cpp: wkpar1, wkpar2, wkpar3: the table chains of the work areas.
#include "driver/partitions.hpp"

#include <algorithm>

namespace vyx {

namespace {

// A chain of tables in one area: each table starts at the current next free index.
struct Chain {
    // One past the last word handed out so far; after the last take it is the first free index,
    // which serves as the area's required figure.
    int64_t next;
    // Returns the current next index as the table's start and advances by len, so a zero-length
    // table shares its start with the following table.
    int64_t take(int64_t len)
    {
        const int64_t start = next;
        next += len;
        return start;
    }
};

// Widens a count to 64 bits before any multiply, so products such as 36 * nummpc cannot wrap in 32
// bits.
inline int64_t w(int32_t n) { return static_cast<int64_t>(n); }

}  // namespace

void wkpar1(Tables& t, const Modcnt& mc, int32_t numms, int32_t mxcels)
{
    const int64_t numnp = w(mc.numnp), numel = w(mc.numel), numqb = w(mc.numqb);
    const int64_t numels = w(mc.numels), numspc = w(mc.numspc), nptab = w(mc.nptab);
    const int64_t nmtab = w(mc.nmtab), numndeq = w(mc.numndeq), nummpc = w(mc.nummpc);
    const int64_t numsec = w(mc.numsec);
    // One list entry per beam, quad-beam and shell element, per constraint and per nodal equation
    // entry.
    t.nlist = numel + numqb + numels + nummpc + numndeq;
    // Weights 2, 3, 4, 2 and 2 per item of those kinds; for example 10 beams and 5 shells with
    // nothing else give 20 + 20 = 40.
    t.nlinc = 2 * numel + 3 * numqb + 4 * numels + 2 * nummpc + 2 * numndeq;

    // 1. Integer tables in ia from 1.
    Chain c{1};
    // With the chain starting at 1, numnp = 4 puts mstnod at 1 and ielnd at 5.
    t.mstnod = c.take(numnp);
    t.ielnd = c.take(2 * numel);
    t.iqbnd = c.take(3 * numqb);
    t.ielpr = c.take(2 * numel);
    t.iqbpr = c.take(2 * numqb);
    t.ishpr = c.take(2 * numels);
    t.jsinf = c.take(numel + numqb + numels);
    t.ispc = c.take(2 * numspc);
    t.ipr = c.take(w(mc.nipw) * nptab);
    t.mtype = c.take(nmtab);
    t.indeq = c.take(3 * numndeq);
    t.mpcdof = c.take(6 * nummpc);
    t.impc = c.take(3 * nummpc);
    t.ishnd = c.take(5 * numels);
    t.idel = c.take(numel);
    t.idqb = c.take(numqb);
    t.idsh = c.take(numels);
    t.idnp = c.take(numnp);
    t.idmt = c.take(nmtab);
    t.idpr = c.take(nptab);
    t.isec = c.take(4 * numsec);
    t.imass = c.take(2 * w(numms));
    t.newnod = c.take(numnp);
    t.lfam = c.take(t.nlist);
    t.lptr = c.take(t.nlist);
    t.linc = c.take(t.nlinc);
    // First integer word after the input tables: the start of the integer scratch and the figure
    // checked against lenia.
    t.i1 = c.next;

    // 2. Real tables in a from 1.
    Chain r{1};
    t.cmpc = r.take(36 * nummpc);
    t.coor = r.take(3 * numnp);
    t.xyz = r.take(3 * numnp);
    t.vvec = r.take(3 * nptab);
    t.prval = r.take(nptab);
    t.rpr = r.take(w(mc.nrpw) * nptab);
    t.amass = r.take(w(numms));
    t.rmat = r.take(w(mc.nmatw) * nmtab);
    t.rsec = r.take(6 * numsec);
    t.cell = r.take(6 * w(mxcels));
    t.shs12 = r.take(12 * numels);
    t.shs4 = r.take(4 * numels);
    t.ipt = r.take(3 * w(mc.nlay1) * w(mc.nusir));
    t.spcrv = r.take(3 * w(mc.nsppt));
    // First real word after the input tables, checked against lena and used as the start of the
    // real scratch.
    t.r1 = r.next;
}

void wkpar2(Tables& t, const Modcnt& mc, int32_t nroot, int32_t nwktl, int32_t numcel,
            int32_t numns, int32_t numgap, int32_t numrod, int32_t numtrs)
{
    const int64_t numnp = w(mc.numnp), numel = w(mc.numel), numqb = w(mc.numqb);
    const int64_t numels = w(mc.numels);
    // The same 21 words per node that mdrive records as nwm.
    const int64_t nwm = 21 * numnp;

    // 1. Real tables in a from r1, over the real scratch rwk.
    Chain r{t.r1};
    // These tables begin at r1 and so lie over the real scratch that the section step used.
    t.shhis1 = r.take(w(mc.nipmx) * numels);
    t.shhis2 = r.take(w(mc.nipmx) * numels);
    t.shhis3 = r.take(w(mc.nipmx) * numels);
    t.ndv1 = r.take(6 * numnp);
    t.els6a = r.take(6 * numel);
    t.els6b = r.take(6 * numel);
    t.qbs9a = r.take(9 * numqb);
    t.qbs9b = r.take(9 * numqb);
    t.elf12 = r.take(12 * numel);
    t.qbf18 = r.take(18 * numqb);
    t.cls3a = r.take(3 * w(numcel));
    t.cls3b = r.take(3 * w(numcel));
    t.cls4 = r.take(4 * w(numcel));
    t.ndv2 = r.take(6 * numnp);
    t.ndv3 = r.take(6 * numnp);
    t.nss1 = r.take(w(numns));
    t.nss2 = r.take(w(numns));
    t.nss3 = r.take(w(numns));
    t.nss5 = r.take(5 * w(numns));
    t.gapsv = r.take(w(numgap));
    t.rodst = r.take(6 * w(numrod));
    t.trs3a = r.take(3 * w(numtrs));
    t.trs3b = r.take(3 * w(numtrs));
    t.trs12 = r.take(12 * w(numtrs));
    t.pfac = r.take(6 * w(nroot));
    t.dmod = r.take(w(nroot));
    t.stf = r.take(w(nwktl));
    t.smass = r.take(nwm);
    t.r2 = r.next;

    // 2. Integer tables in ia from lfam, over the renumbering lists and iwk.
    Chain c{t.lfam};
    // Starting at lfam reuses the words of lfam, lptr, linc and the scratch after them for the
    // analysis integer tables.
    t.iclst = c.take(w(numcel));
    t.nid = c.take(6 * numnp);
    t.mht = c.take(6 * numnp);
    // One word more than the 6 numnp degrees of freedom.
    t.maxa = c.take(6 * numnp + 1);
    t.maxm = c.take(6 * numnp + 1);
    t.leqns = c.take(12 * numel);
    t.leqqb = c.take(18 * numqb);
    t.insst = c.take(3 * w(numns));
    t.igapsv = c.take(w(numgap));
    t.itrst = c.take(3 * w(numtrs));
    t.i2 = c.next;
}

void wkpar3(Tables& t, const Modcnt& mc, int32_t nroot, int32_t neqns)
{
    const int64_t nr = w(nroot);
    // nroot = 4 gives min(8, 12) = 8; nroot = 20 gives min(40, 28) = 28.
    const int64_t nc = std::min(2 * nr, nr + 8);
    // Packed triangle size; nc = 8 gives 36.
    const int64_t nsq = nc * (nc + 1) / 2;
    const int64_t numnp = w(mc.numnp);

    // Chain counted from 1 within the rest of a; start indices stored as words of a.
    Chain r{1};
    // Offset 1 in this chain maps to a(r2), so each stored start is r2 + offset - 1.
    const int64_t base = t.r2 - 1;
    t.ssw6 = base + r.take(6 * numnp);
    t.ssd = base + r.take(nc);
    t.ssvec = base + r.take(nc * w(neqns));
    t.sstt = base + r.take(w(neqns));
    t.ssar = base + r.take(nsq);
    t.ssbr = base + r.take(nsq);
    t.sseig = base + r.take(nc);
    t.ssmres = base + r.take((12 * w(mc.numel) + 6 * w(mc.numspc)) * nr);
    t.sstol = base + r.take(nc);
    t.ssred = base + r.take(nc * nc);
    t.ssr1 = base + r.take(nc);
    t.ssr2 = base + r.take(nc);
    t.ssw = base + r.take(nc);
    t.phi6 = base + r.take(6 * numnp * nr);
    // Left without base: it counts from 1 inside the chain, matching the check against lena - r2.
    t.nreq3 = r.next;
}

}  // namespace vyx
