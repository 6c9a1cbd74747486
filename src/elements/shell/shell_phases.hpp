// shell_phases.hpp: the shell stiffness and damping phases, the corner normals and the
// block lists.
//   shell_phases.cpp  stifsh, dampsh, shgath
//   block_runs.cpp    shell_views, shell_block_gather, shell_slot_dofs, shsubd_run_args (the
//                     block walk
//                     shared with the internal-force pass)
//   normals.cpp       shnorm, qnorm4
//   shlvol.cpp        shlvol: corner masses of a four-node shell
// The phases walk the shell table in blocks of up to 16 elements (slots); a run is a
// maximal sequence of slots with one property, computed by one call of the element
// routine: shifor (block formulation) for every type but 20, shsubd for type 20.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"
#include "common/shell_blocks.hpp"
#include "elements/shell_layered/layered_shell.hpp"
#include "tables/tables.hpp"

namespace vyx {

// Counts handed to the shell phases.
struct ShellCounts {
    int32_t nwktl = 0, neqns = 0, numnp = 0, numel = 0, numqb = 0, numels = 0;
    int32_t nptab = 0, nmtab = 0, nipw = 8, nmatw = 23, nrpw = 24, nipmx = 0, nlay1 = 0;
    int32_t nummpc = 0;
};

// Integration tables of the shells (gausin): in-plane points of the type-20 shell and the
// eleven through-thickness rules.
struct ShellRules {
    VecR xg4, yg4;   // 4 each
    MatR zgp, wgp;   // 11 x 11: column r = rule r
    VecI ngp;        // 11 point counts
};

// stifsh: stiffness of every shell into the store at t.stf: per block shgath, the runs to
// their element routine (skipped when the material's first word is not above 0), then per
// slot the packed matrix (18 x 18, 24 x 24 for type 20) through rigtrn into addstf.
//   t      in   table starts (stf, xyz, ishpr, ishnd, idsh, jsinf, nid, ndv1, ndv3, shs12,
//               shs4, shhis1..3, ipr, mtype, rmat, rpr, maxa, mstnod, cmpc, ipt).
//   c      in   counts;  g  in  integration tables.
//   kanal  in   analysis kind (handed to the type-20 routine).
//   iupd   in   state write-back switch of the element routines.
//   itang  in   1: elasto-plastic tangent (ielas = 0), otherwise elastic (ielas = 1).
//   ierr   out  number of shells whose matrix holds a non-finite term (each named in the
//               listing and left out of the store); 0 otherwise.
// A type-20 shell goes to shsubd (layered shell) with the analysis kind as its mode flag.
// Listing: " into stifsh **" (idebug(1) > 0), each slot's constrained matrix (>= 2).
void stifsh(const Tables& t, const ShellCounts& c, const ShellRules& g, int32_t kanal,
            int32_t iupd, int32_t itang, int32_t& ierr);

// dampsh: as stifsh into the damping store at t.stf (coordinates from t.coor), each
// slot's matrix scaled by beta + prval(p) when prval(p) > 0, else by beta. No matrix
// listing.
void dampsh(const Tables& t, const ShellCounts& c, const ShellRules& g, int32_t kanal,
            int32_t iupd, int32_t itang, double beta, int32_t& ierr);

// shgath: block lists of slots first..last: kprop(s) = ishpr(1, s), nb1..nb4(s) =
// ishnd(1..4, s), kjsf(s) = jsinf(s), the three tables viewed from the block's first
// element on. Writes the run-wide record shbnd.
void shgath(MatI ishnd, MatI ishpr, VecI jsinf, int32_t first, int32_t last);

// ShellViews: the shell and property tables of t as views: shs12 (12 x numels), shs4
// (4 x numels), shhis1..3 (nipmx x numels), ipr (nipw x nptab), mtype (nmtab), rmat
// (nmatw x nmtab), rpr (nrpw x nptab).
struct ShellViews {
    MatR shs12, shs4, shhis1, shhis2, shhis3;
    MatI ipr;
    VecI mtype;
    MatR rmat, rpr;
};
ShellViews shell_views(const Tables& t, const ShellCounts& c);

// shell_block_gather: shgath of the block of slots 1..nslot holding shells ioff+1..ioff+nslot
// of the shell table (t.ishnd, t.ishpr and the shell part of t.jsinf).
void shell_block_gather(const Tables& t, const ShellCounts& c, int32_t ioff, int32_t nslot);

// for_each_property_run: run(first, last) for every maximal run of slots of one property
// (shbnd.kprop) among slots 1..nslot, in slot order; the last run is always handed on,
// as run(first, nslot).
template <class Run>
void for_each_property_run(int32_t nslot, Run run)
{
    int32_t first = 1;
    for (int32_t s = 1; s <= nslot - 1; ++s)
        if (shbnd.kprop(s) != shbnd.kprop(s + 1)) {
            run(first, s);
            first = s + 1;
        }
    run(first, nslot);
}

// shell_slot_dofs: nodes(1..4) = the corner nodes of slot s (shbnd.nb1..nb4) and
// loc(6 (j - 1) + d) = nid(d, nodes(j)), d = 1..6, j = 1..4.
void shell_slot_dofs(int32_t s, MatI nid, VecI nodes, VecI loc);

// shsubd_run_args: the arguments of shsubd for the run first..last of property q in the
// block after shell ioff: coordinates coor, start displacement ndv1 and increment ndv3,
// the shell tables of t, the property's material and records, the counts of c, the
// integration tables g and the block lists of shbnd. The caller sets the phase, the
// switches (kanal, iupd, kpltan), the matrix area s and the force area fshl.
Shsubd20Args shsubd_run_args(const Tables& t, const ShellCounts& c, const ShellRules& g,
                             MatR coor, MatR ndv1, MatR ndv3, int32_t q, int32_t ioff,
                             int32_t first, int32_t last);

// shnorm: corner normals and thicknesses of every shell (qnorm4): shs12(1..12, k) and
// shs4(1..4, k) from the corners xyz(., ishnd(1..4, k)) and rpr(9..12) of its property.
//   xyz  in  3 x numnp;  rpr  in  nrpw x nptab;  ishpr  in  2 x numels;  ishnd  in  4 x numels.
//   idsh in  shell ids (listing).
//   iflag out  the number of degenerate shells (a zero edge or parallel edges at a
//              corner): each is named in the listing and keeps its earlier state values.
void shnorm(MatR xyz, MatR rpr, MatI ishpr, MatI ishnd, MatR shs12, MatR shs4, VecI idsh,
            int32_t numels, int32_t& iflag);

// qnorm4: the four unit corner normals of one element, each the cross product of the
// edge arriving at the corner with the edge leaving it (a triangle, inod(3) = inod(4),
// has one normal at corners 3 and 4), and the corner thicknesses tc = rprk(9..12).
//   xc   in   12: corners 1..4 (x, y, z each);  vn  out  12;  tc  out  4.
//   rprk in   the property's real record;  inod  in  the four node numbers.
//   iflag out  0, or 1 at a zero edge or parallel edges: the routine returns at once and
//              the outputs not yet written keep their values.
void qnorm4(VecR xc, VecR vn, VecR tc, VecR rprk, VecI inod, int32_t& iflag);

// shlvol: the four corner masses (density x volume shares) of a four-node shell, the
// volume integrated at 2 x 2 points with the corner points placed along the directors
// (mid-surface at x - zref h d) and shared by the bilinear shape functions. A triangle
// (corner 4 = corner 3) gives the triangle's mass as the sum of the four shares; corners
// numbered clockwise against the directors give negative shares.
//   m    out  4 corner masses, corner order of ishnd.
//   d    in   the shell's shs12 row (12 director components);  t  in  its shs4 row (4).
//   pr   in   the property's rpr record (24; words 13 to 16 read).
//   x    in   12 corner coordinates (x, y, z per corner);  rho  in  mass density;
//   nrpw not read.
void shlvol(VecR m, VecR d, VecR t, VecR pr, VecR x, double rho, int32_t nrpw);

}  // namespace vyx
