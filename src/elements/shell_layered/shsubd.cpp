// shsubd.cpp: shsubd, shkin1, vcopy: set-up of a run of type-20 shells.
#include <algorithm>

#include "common/commons.hpp"
#include "elements/shell_layered/layered_shell.hpp"
#include "io/record_io.hpp"

namespace vyx {

// Copies n doubles; n ≤ 0 copies nothing.
void vcopy(const double* src, double* dst, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) dst[i] = src[i];
}

// For each corner, rotates the start director vold by the Cayley rotation of hrot once to get vmid
// and twice to get vdir. It then derives the director increments, thicknesses, diagonal
// differences and centre thickness vectors. c.vold, c.hrot and c.dunod must already be gathered,
// as shsubd does first.
void shkin1(const double* shs4, int32_t first, int32_t last, Corner20& c)
{
    if (last < first) return;
    static SlotSet<9> rc;   // rotation of the current corner's half increment, column by column
    // Four corner thicknesses per slot, with slot s at 4(s-1)+1..4. The caller passes the column
    // of element off+1.
    VecR thr(const_cast<double*>(shs4), 4 * nslot16, "shs4");
    double vob[3], vmb[3], veb[3];
    // Director of corner k in slot s: at the start, mid-step and end of the step.
    VecR vo(vob, 3, "vo"), vm(vmb, 3, "vm"), ve(veb, 3, "ve");
    for (int32_t k = 1; k <= 4; ++k) {
        // 1. Mid-step and end-of-step directors.
        shtrns(c.hrot(k), c.hrot(4 + k), c.hrot(8 + k), first, last, rc);
        for (int32_t s = first; s <= last; ++s) {
            for (int32_t i = 1; i <= 3; ++i) vo(i) = c.vold(3 * (k - 1) + i)(s);
            for (int32_t i = 1; i <= 3; ++i)
                vm(i) = rc(i)(s) * vo(1) + rc(3 + i)(s) * vo(2) + rc(6 + i)(s) * vo(3);
            for (int32_t i = 1; i <= 3; ++i)
                ve(i) = rc(i)(s) * vm(1) + rc(3 + i)(s) * vm(2) + rc(6 + i)(s) * vm(3);
            for (int32_t i = 1; i <= 3; ++i) {
                c.vmid(3 * (k - 1) + i)(s) = vm(i);
                c.vdir(3 * (k - 1) + i)(s) = ve(i);
                // 2. Director increments.
                c.dvnod(3 * (k - 1) + i)(s) = ve(i) - vo(i);
            }
        }
    }
    for (int32_t s = first; s <= last; ++s) {
        // 3. Thicknesses.
        for (int32_t k = 1; k <= 4; ++k) c.thk(k)(s) = thr(4 * (s - 1) + k);
        // 4. Diagonal differences.
        for (int32_t i = 1; i <= 3; ++i) {
            c.dudiag(2 * i - 1)(s) = c.dunod(i)(s) - c.dunod(6 + i)(s);
            c.dudiag(2 * i)(s) = c.dunod(3 + i)(s) - c.dunod(9 + i)(s);
        }
        // 5. Centre thickness vectors.
        for (int32_t i = 1; i <= 3; ++i) {
            double vc = 0.0, ve = 0.0;
            for (int32_t k = 1; k <= 4; ++k) {
                vc += c.thk(k)(s) * c.vmid(3 * (k - 1) + i)(s);
                ve += c.thk(k)(s) * c.vdir(3 * (k - 1) + i)(s);
            }
            // 0.125 is 1/4 (each shape function at the centre) times 1/2 (half thickness), giving
            // the centre thickness vector at mid-step and at the end of the step.
            c.g3c(i)(s) = 0.125 * vc;
            c.g3e(i)(s) = 0.125 * ve;
        }
    }
}

// Gathers nodal data for slots first..last into the static workspace c, advances the directors and
// optionally commits them. It then forms end and mid-step coordinates and hands everything to
// hlshll. Every field of c read afterwards is rewritten here for these slots.
void shsubd(Shsubd20Args& a)
{
    static Corner20 c;
    const int32_t first = a.first, last = a.last, off = a.off;
    const int32_t lout = runctl.lout;
    VecI* nbb[4] = {&a.nb1, &a.nb2, &a.nb3, &a.nb4};
    Vec<VecI*> nb(nbb, 4, "nb");   // node list of corner k
    // 1.-3. Reference coordinates, stored directors, displacements.
    for (int32_t s = first; s <= last; ++s) {
        for (int32_t k = 1; k <= 4; ++k) {
            const int32_t n = (*nb(k))(s);
            for (int32_t i = 1; i <= 3; ++i) {
                c.xnod(3 * (k - 1) + i)(s) = a.coor(i, n);
                c.dunod(3 * (k - 1) + i)(s) = a.ndv3(i, n);
                // Rows 4-6 of ndv3 are halved into hrot, laid out as 4(i-1)+k, which is how shkin1
                // reads the three components of corner k.
                c.hrot(4 * (i - 1) + k)(s) = 0.5 * a.ndv3(3 + i, n);
                c.utot(3 * (k - 1) + i)(s) = a.ndv1(i, n) + a.ndv3(i, n);
            }
        }
        // Each element keeps its twelve director components in column off+s of shs12.
        for (int32_t w = 1; w <= 12; ++w) c.vold(w)(s) = a.shs12(w, off + s);
    }
    // 4. Debug print of the increments.
    if (runctl.idebug(1) >= 2) {
        write_fmt(lout, "('** sub incr disp **')");
        for (int32_t s = first; s <= last; ++s) {
            write_list(lout, "n1,n2,n3,n4=", a.nb1(s), a.nb2(s), a.nb3(s), a.nb4(s));
            const char* const labb[4][3] = {
                {"dx1=", " dy1=", " dz1="}, {"dx2=", " dy2=", " dz2="},
                {"dx3=", " dy3=", " dz3="}, {"dx4=", " dy4=", " dz4="}};
            // lab(i, k): label of dof i of corner k
            Mat<const char* const> lab(&labb[0][0], 3, 4, "lab");
            for (int32_t k = 1; k <= 4; ++k)
                write_fmt(lout, "(3(a,1p,e12.4))", lab(1, k), c.dunod(3 * k - 2)(s),
                          lab(2, k), c.dunod(3 * k - 1)(s), lab(3, k), c.dunod(3 * k)(s));
        }
    }
    // 5. Directors through the increment.
    if (last >= first) shkin1(&a.shs4(1, off + 1), first, last, c);
    // 6. Commit the directors (internal-force pass only).
    if (a.iupd >= 1 && a.iphase >= 3)
        for (int32_t s = first; s <= last; ++s)
            for (int32_t w = 1; w <= 12; ++w) a.shs12(w, off + s) = c.vdir(w)(s);
    // 7. End-of-step and mid-step coordinates.
    for (int32_t w = 1; w <= 12; ++w)
        for (int32_t s = first; s <= last; ++s) {
            c.xend(w)(s) = c.xnod(w)(s) + c.utot(w)(s);
            // Example: xnod = 0, utot = 1 and dunod = 0.4 give xend = 1 and xmid = 0.8.
            c.xmid(w)(s) = c.xend(w)(s) - 0.5 * c.dunod(w)(s);
        }
    // 8. The element integration.
    const int32_t ncol = std::min(nslot16, a.numels - off);
    Hl20Args h;
    h.rprop = a.rpr;
    h.ktang = a.kpltan;
    h.his1 = MatR(&a.shhis1(1, off + 1), a.nipmx, ncol, "his1");
    h.his2 = MatR(&a.shhis2(1, off + 1), a.nipmx, ncol, "his2");
    h.his3 = MatR(&a.shhis3(1, off + 1), a.nipmx, ncol, "his3");
    h.rmat = a.rmat;
    h.mtype = a.mtype;
    h.imat = a.m;
    h.iprop = a.ipr;
    h.nipmx = a.nipmx;
    h.ipt = a.ipt;
    h.nlay1 = a.nlay1;
    h.nsets = a.nsets;
    h.nmatw = a.nmatw;
    h.first = first;
    h.last = last;
    h.ldak = a.nld;
    h.iphase = a.iphase;
    h.iref = a.iref;
    h.kanal = a.kanal;
    h.kupd = a.iupd;
    h.xg4 = a.xg4;
    h.yg4 = a.yg4;
    h.zgp = a.zgp;
    h.wgp = a.wgp;
    h.ngp = a.ngp;
    h.ak = a.s;
    h.fshl = a.fshl;
    hlshll(h, c);
}

}  // namespace vyx
