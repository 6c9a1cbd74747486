// wkpar1, wkpar2, wkpar3: start indices of every table for a small count set, worked by
// hand (start of table k+1 = start of table k + length of table k).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/commons.hpp"
#include "driver/partitions.hpp"

namespace {

using vyx::Tables;

// numnp 5, numel 4, numqb 1, numels 2, numspc 3, nptab 3, nmtab 2, numndeq 1, nummpc 1,
// numsec 2, nsppt 2, nlay1 3, nusir 1, nipmx 48; numms 2, mxcels 7.
vyx::Modcnt counts()
{
    vyx::Modcnt mc;
    mc.numnp = 5;
    mc.numel = 4;
    mc.numqb = 1;
    mc.numels = 2;
    mc.numspc = 3;
    mc.nptab = 3;
    mc.nmtab = 2;
    mc.numndeq = 1;
    mc.nummpc = 1;
    mc.numsec = 2;
    mc.nsppt = 2;
    mc.nlay1 = 3;
    mc.nusir = 1;
    mc.nipmx = 48;
    return mc;
}

struct Start {
    const char* name;
    int64_t got, want;
};

void expect_starts(const std::vector<Start>& s)
{
    for (const Start& x : s) EXPECT_EQ(x.got, x.want) << x.name;
}

TEST(wkpar1, StartIndicesOfASmallModel)
{
    Tables t;
    vyx::wkpar1(t, counts(), 2, 7);
    // ia: lengths 5, 8, 3, 8, 2, 4, 7, 6, 24, 2, 3, 6, 3, 10, 4, 1, 2, 5, 2, 3, 8, 4, 5, 9, 9, 23.
    expect_starts({{"mstnod", t.mstnod, 1}, {"ielnd", t.ielnd, 6}, {"iqbnd", t.iqbnd, 14},
                   {"ielpr", t.ielpr, 17}, {"iqbpr", t.iqbpr, 25}, {"ishpr", t.ishpr, 27},
                   {"jsinf", t.jsinf, 31}, {"ispc", t.ispc, 38}, {"ipr", t.ipr, 44},
                   {"mtype", t.mtype, 68}, {"indeq", t.indeq, 70}, {"mpcdof", t.mpcdof, 73},
                   {"impc", t.impc, 79}, {"ishnd", t.ishnd, 82}, {"idel", t.idel, 92},
                   {"idqb", t.idqb, 96}, {"idsh", t.idsh, 97}, {"idnp", t.idnp, 99},
                   {"idmt", t.idmt, 104}, {"idpr", t.idpr, 106}, {"isec", t.isec, 109},
                   {"imass", t.imass, 117}, {"newnod", t.newnod, 121}, {"lfam", t.lfam, 126},
                   {"lptr", t.lptr, 135}, {"linc", t.linc, 144}, {"i1", t.i1, 167},
                   {"nlist", t.nlist, 9}, {"nlinc", t.nlinc, 23}});
    // a: lengths 36, 15, 15, 9, 3, 72, 2, 46, 12, 42, 24, 8, 9, 6.
    expect_starts({{"cmpc", t.cmpc, 1}, {"coor", t.coor, 37}, {"xyz", t.xyz, 52},
                   {"vvec", t.vvec, 67}, {"prval", t.prval, 76}, {"rpr", t.rpr, 79},
                   {"amass", t.amass, 151}, {"rmat", t.rmat, 153}, {"rsec", t.rsec, 199},
                   {"cell", t.cell, 211}, {"shs12", t.shs12, 253}, {"shs4", t.shs4, 277},
                   {"ipt", t.ipt, 285}, {"spcrv", t.spcrv, 294}, {"r1", t.r1, 300}});
    // The three element groups stand one after the other.
    EXPECT_EQ(t.iqbpr, t.ielpr + 2 * 4);
    EXPECT_EQ(t.ishpr, t.iqbpr + 2 * 1);
    EXPECT_EQ(t.idqb, t.idel + 4);
    EXPECT_EQ(t.idsh, t.idqb + 1);
}

TEST(wkpar1, EmptyTablesShareTheirStartWithTheNextOne)
{
    vyx::Modcnt mc = counts();
    mc.numqb = mc.numels = mc.nummpc = mc.numndeq = mc.nusir = 0;
    Tables t;
    vyx::wkpar1(t, mc, 0, 7);
    // ia: mstnod 5, ielnd 8, then iqbnd empty.
    EXPECT_EQ(t.iqbnd, 14);
    EXPECT_EQ(t.ielpr, 14);
    EXPECT_EQ(t.iqbpr, 22);
    EXPECT_EQ(t.ishpr, 22);
    EXPECT_EQ(t.jsinf, 22);
    EXPECT_EQ(t.ispc, 26);      // jsinf: numel words
    EXPECT_EQ(t.indeq, 26 + 6 + 24 + 2);
    EXPECT_EQ(t.mpcdof, t.indeq);
    EXPECT_EQ(t.impc, t.indeq);
    EXPECT_EQ(t.ishnd, t.indeq);
    EXPECT_EQ(t.idel, t.indeq);
    EXPECT_EQ(t.imass, t.isec + 8);   // numms 0: imass takes no room
    EXPECT_EQ(t.newnod, t.imass);
    // a: cmpc empty, amass empty (numms 0), ipt empty (nusir 0).
    EXPECT_EQ(t.cmpc, 1);
    EXPECT_EQ(t.coor, 1);
    EXPECT_EQ(t.amass, t.rmat);
    EXPECT_EQ(t.shs12, t.shs4);
    EXPECT_EQ(t.ipt, t.spcrv);
}

TEST(wkpar2, StartIndicesOverTheRenumberingLists)
{
    Tables t;
    vyx::wkpar1(t, counts(), 2, 7);
    const Tables t1 = t;
    // nroot 3, nwktl 100, numcel 7, numns 1, numgap 1, numrod 4, numtrs 0.
    vyx::wkpar2(t, counts(), 3, 100, 7, 1, 1, 4, 0);
    // a from r1 = 300: lengths 96, 96, 96, 30, 24, 24, 9, 9, 48, 18, 21, 21, 28, 30, 30,
    // 1, 1, 1, 5, 1, 24, 0, 0, 0, 18, 3, 100, 105 (nwm = 21 numnp).
    expect_starts({{"shhis1", t.shhis1, 300}, {"shhis2", t.shhis2, 396}, {"shhis3", t.shhis3, 492},
                   {"ndv1", t.ndv1, 588}, {"els6a", t.els6a, 618}, {"els6b", t.els6b, 642},
                   {"qbs9a", t.qbs9a, 666}, {"qbs9b", t.qbs9b, 675}, {"elf12", t.elf12, 684},
                   {"qbf18", t.qbf18, 732}, {"cls3a", t.cls3a, 750}, {"cls3b", t.cls3b, 771},
                   {"cls4", t.cls4, 792}, {"ndv2", t.ndv2, 820}, {"ndv3", t.ndv3, 850},
                   {"nss1", t.nss1, 880}, {"nss2", t.nss2, 881}, {"nss3", t.nss3, 882},
                   {"nss5", t.nss5, 883}, {"gapsv", t.gapsv, 888}, {"rodst", t.rodst, 889},
                   {"trs3a", t.trs3a, 913}, {"trs3b", t.trs3b, 913}, {"trs12", t.trs12, 913},
                   {"pfac", t.pfac, 913}, {"dmod", t.dmod, 931}, {"stf", t.stf, 934},
                   {"smass", t.smass, 1034}, {"r2", t.r2, 1139}});
    // ia from lfam = 126: lengths 7, 30, 30, 31, 31, 48, 18, 3, 1, 0.
    expect_starts({{"iclst", t.iclst, 126}, {"nid", t.nid, 133}, {"mht", t.mht, 163},
                   {"maxa", t.maxa, 193}, {"maxm", t.maxm, 224}, {"leqns", t.leqns, 255},
                   {"leqqb", t.leqqb, 303}, {"insst", t.insst, 321}, {"igapsv", t.igapsv, 324},
                   {"itrst", t.itrst, 325}, {"i2", t.i2, 325}});
    // The wkpar1 tables stay where they were.
    EXPECT_EQ(t.newnod, t1.newnod);
    EXPECT_EQ(t.lfam, t1.lfam);
    EXPECT_EQ(t.spcrv, t1.spcrv);
    EXPECT_EQ(t.r1, t1.r1);
    EXPECT_EQ(t.i1, t1.i1);
}

TEST(wkpar3, StartIndicesAfterWkpar2)
{
    Tables t;
    t.r2 = 1139;
    // nroot 3: nc = min(6, 11) = 6, nsq = 21; neqns 12. Relative lengths 30, 6, 72, 12, 21,
    // 21, 6, (48 + 18) 3 = 198, 6, 36, 6, 6, 6, 90.
    vyx::wkpar3(t, counts(), 3, 12);
    const int64_t b = 1138;
    expect_starts({{"ssw6", t.ssw6, b + 1}, {"ssd", t.ssd, b + 31}, {"ssvec", t.ssvec, b + 37},
                   {"sstt", t.sstt, b + 109}, {"ssar", t.ssar, b + 121}, {"ssbr", t.ssbr, b + 142},
                   {"sseig", t.sseig, b + 163}, {"ssmres", t.ssmres, b + 169},
                   {"sstol", t.sstol, b + 367}, {"ssred", t.ssred, b + 373}, {"ssr1", t.ssr1, b + 409},
                   {"ssr2", t.ssr2, b + 415}, {"ssw", t.ssw, b + 421}, {"phi6", t.phi6, b + 427},
                   {"nreq3", t.nreq3, 517}});
    // nroot 10: nc = 18 (nroot + 8 is below 2 nroot).
    vyx::wkpar3(t, counts(), 10, 12);
    EXPECT_EQ(t.ssr2 - t.ssr1, 18);
    EXPECT_EQ(t.ssred - t.sstol, 18);
}

TEST(wkpar1, LengthsBeyond32BitsDoNotWrap)
{
    vyx::Modcnt mc;
    mc.numnp = 2000000000;
    mc.nsppt = 1;
    Tables t;
    vyx::wkpar1(t, mc, 0, 0);
    EXPECT_EQ(t.r1, 12000000004LL);   // coor, xyz: 3 numnp each; spcrv 3
    EXPECT_EQ(t.i1, 6000000001LL);    // mstnod, idnp, newnod
}

}  // namespace
