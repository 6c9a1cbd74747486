// intforce.hpp: the internal-force passes of the line elements, the 3-node elements and
// the shells, their element routines, the constraint step and the routines of an
// incremental solution.
//   line_pass.cpp         intfor, frc2n, rgdtr, add_forces: the line-element pass
//   corotational_beam.cpp dbgiff, timmat: elastic beam (type 10), co-rotational
//   cell_forces.cpp       celfor, iforfb: fiber-cell forces of the 2- and 3-node elements
//   three_node_pass.cpp   iforqb, trf6q: the 3-node element pass
//   shell_pass.cpp        iforsh, asmtri: the shell pass, prescribed values on shell blocks
//   constraint_step.cpp   cpedsp, zero36: element forces to an assembly list
//   truss_force.cpp       trumt0: truss forces
//   incremental.cpp       solinc, fndlcs, accnod
//   spring_branches.cpp   the spring, gap, support and bearing branches of intfor: their
//                         routines (spring_forces.hpp) on the state tables
//
// The pass is incremental: du (6 x numnp) holds the nodal increment since the committed
// state, xcur (3 x numnp) the committed coordinates; the element state tables of the
// Tables record hold the committed state, and iupd > 0 makes the state reached the new
// committed state. fint (one real per location number, 6 numnp) is added to, never
// cleared. No phase of the modal run calls the pass.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"
#include "elements/line/line_phases.hpp"
#include "elements/line/line_views.hpp"
#include "elements/shell/shell_phases.hpp"
#include "tables/tables.hpp"

namespace vyx {

// Running element number shared by the line-element and 3-node passes: during a pass the
// element being processed, afterwards the element count + 1 (1 for an empty pass), at a
// failed element that element.
struct Ielcom {
    int32_t ielem = 1;
};
extern Ielcom ielcom;

// Status of a fiber cell whose ultimate compression / tension strain is exceeded.
inline constexpr int32_t cell_compress_over = -10;
inline constexpr int32_t cell_tension_over = -11;

// Largest assembly list of an element: 6 (nodes + extension blocks), four nodes.
inline constexpr int32_t max_assembly = 48;

// LineForce: one line element in the pass, as its force routine sees it.
struct LineForce {
    const LineViews& v;       // the tables of the phases (states, properties, materials)
    const LineCounts& c;      // counts
    MatR elf12;               // 12 x numel committed end forces
    int32_t e, p, g, ptype;   // element, property, index within its group, type code
    VecR floc;                // out: 12 end forces in local axes
    VecR eldisp;              // in: 12 local end increments (eldloc)
    int32_t iupd;             // > 0: the routine commits the element's state
};

// The branches of intfor for springs, bearings, gaps and supports: each forms floc by its
// routine (spring_forces.hpp) on the spring's state words and elf12 record, which the
// routine stores when iupd > 0 (its every-call words always); spfor works on a copy
// committed when iupd > 0 (spring_branches.cpp).
void force_spfor(const LineForce& f);    // 3 "nspr"
void force_rbfor(const LineForce& f);    // 4 "nsp2"
void force_ifgap(const LineForce& f);    // 5 "pcca"
void force_gapst2(const LineForce& f);   // 6 "gap"
void force_slipkb(const LineForce& f);   // 7 "pivo"
void force_hyst3(const LineForce& f);    // 8 "dans"
void force_sprhys(const LineForce& f);   // 9 "oons"
void force_spr30(const LineForce& f);    // 30..32 "hsup"
void force_ifspr(const LineForce& f);    // 33 "take"

// add_forces: fint(|eqloc(k)|) += eqval(k), k = 1..neq. A location 0 and a location whose
// magnitude exceeds the length of fint are skipped (fint is never written outside).
void add_forces(VecR fint, VecI eqloc, VecR eqval, int32_t neq);

// intfor: internal forces of every line element (t's tables, counts c) into fint.
//   fint   in/out  6 numnp: added at the magnitude of each location number.
//   xcur   in      3 x numnp committed coordinates.   du  in  6 x numnp increment.
//   iupd   in      > 0 commits the element states (elf12, rodst, cells, trusses, axes).
//   kanal  in      geometric switch: not 0 takes codes 0, 10, 11 at the current geometry
//                  (mid-step); > 0 also turns the stored axes at commit: those of a
//                  fiber beam by each end's rotation, those of an elastic beam by the
//                  mean of its two end rotations.
//   imatnl in      0: fiber cells linear elastic; otherwise by their material laws.
//   ierr   out     0, or the status of the first fiber beam that fails (celfor: -5, -10,
//                  -11, -9): the pass ends there, ielcom.ielem at that element.
// Rigid links (99) are skipped; codes without a force routine (2, 12..29, 34..110, < 0,
// > 111) give zero forces. Springs, bearings, gaps and supports commit their states only
// when iupd > 0, the words their routines write on every call included. Listing (idebug(1) > 0): entry line and each
// element's assembly list.
void intfor(VecR fint, const Tables& t, const LineCounts& c, MatR xcur, MatR du, int32_t iupd,
            int32_t kanal, int32_t imatnl, int32_t& ierr);

// iforqb: internal forces of every 3-node element (c.numqb after the c.numel line
// elements in ielpr, idel and jsinf) into fint; arguments as intfor. The cells are
// integrated on the node coordinates xcur + du/2 (kanal != 0; xcur with kanal = 0). With
// iupd > 0 the cells are committed, the directive vectors turned (kanal > 0) and qbf18 =
// the forces in the nodal axes at the end of the step (trf6q on xcur + du with the turned
// vectors; xcur with kanal = 0). ierr: 0, or iforfb's status of the first failing element.
void iforqb(VecR fint, const Tables& t, const LineCounts& c, MatR xcur, MatR du, int32_t iupd,
            int32_t kanal, int32_t imatnl, int32_t& ierr);

// iforsh: internal forces of every shell into fint, in blocks of 16 shells as stifsh:
// each run of one property to its element routine in phase 3 (shsubd for type 20, shifor
// for the others), then each slot's forces (4 nodes for type 20, else 3) through cpedsp.
//   fint   in/out  added at the magnitude of each location number (locations outside
//                  fint are skipped).
//   t      in      table starts (ishpr, ishnd, jsinf (shell part), nid, shs12, shs4,
//                  shhis1..3, ipr, mtype, rmat, rpr, mstnod, cmpc, ipt).
//   c      in      counts;  g  in  integration tables.
//   xyz    in      3 x numnp node coordinates (element geometry, rigid-link offsets).
//   u0, du in      6 x numnp start displacement and increment of the step.
//   nfint  in      entries of fint listed under debug.
//   kanal  in      mode flag of the type-20 routine.
//   iupd   in      > 0: the element routines commit histories and directors.
//   kpltan in      plastic-tangent switch of the element routines (no tangent is formed in
//                  this phase).
// A run whose material has E = rmat(1, m) <= 0 calls no routine: its forces are zero and
// the three history records of its shells are cleared, whatever iupd is. Listing
// (idebug(1) > 0): entry line, element routines' lines, fint(1..nfint) at the end.
void iforsh(VecR fint, const Tables& t, const ShellCounts& c, const ShellRules& g, MatR xyz,
            MatR u0, MatR du, int32_t nfint, int32_t kanal, int32_t iupd, int32_t kpltan);

// asmtri: prescribed values on the slots first..last of a block of shell matrices.
//   f      in/out  16 x 24 right-hand sides, f(s, .): translations of the four nodes
//                  (1..12), then their rotations (13..24).
//   ak     in/out  lak x 16: each slot's 24 x 24 upper triangle packed column by column,
//                  (i, j), i <= j, at j (j - 1) / 2 + i (lak >= 300).
//   dof    in      ldof x 16: the 24 degree-of-freedom numbers of each slot, node by node.
//   cdof, cflag in ncon constrained dof numbers and flags (< 0 inactive).
//   val    in      16: the prescribed value of each slot.
// Per slot and active constraint whose dof is the slot's position k (first match; none:
// nothing): f(map(i)) += ak(i, k) val for the terms of column k and row k, which become 0,
// then ak(k, k) = 1 and f(map(k)) = -val (map: element position to f position).
void asmtri(MatR f, MatR ak, MatI dof, VecI cdof, VecR val, VecI cflag, int32_t ncon,
            int32_t first, int32_t last);

// frc2n: new orientation pair of a truss: e = unit chord (x2 + d2) - (x1 + d1),
// r = unit(b(1..3) + b(4..6)), c = unit(r x e); a = (c, c), b = (e x c, e x c).
//   a, b in/out 6 each.   x1, x2 in 3 each.   d1, d2 in 6 each (translations used).
// A zero chord or a reference vector parallel to it leaves a and b unchanged.
void frc2n(VecR a, VecR b, VecR x1, VecR x2, VecR d1, VecR d2);

// rgdtr: orientation pairs of n node pairs: axisbm on the nodes pnod(1, i), pnod(2, i)
// of x (3 x nodes) with the reference vector ref(., pref(1, i)); ya(., i) = (e2, e2),
// za(., i) = (e3, e3). A degenerate pair gets zeros.
void rgdtr(MatR ya, MatR za, MatR x, MatR ref, MatI pref, MatI pnod, int32_t n);

// dbgiff: co-rotational forces of an elastic beam.
//   floc   out 12 end forces in the element axes (tm's columns).
//   eps    out 6 (first words): the new generalised strain bareps + tm^T B0 ddisp / alp.
//   e, g   in  moduli.   sec  in  the property's real record (AX .. AKZ, words 1..9).
//   ddisp  in  12 end increments, global.   xmid  in  6 end points (global).
//   bareps in  6 committed strain.   tm  in  6 x 6 end transformation.
//   kanal  in  not read: the chord and alp are both taken on xmid, which eldrot gives as
//              the mid-step end points (kanal != 0), where tm stands as well.
// alp = |xmid(4..6) - xmid(1..3)| / 2; for alp = 0 (coinciding ends) the strain change is
// taken as 0 (eps = bareps) instead of a division by zero.
void dbgiff(VecR floc, VecR eps, double e, double g, VecR sec, VecR ddisp, VecR xmid,
            VecR bareps, MatR tm, int32_t kanal);

// timmat: the variant with old and new axes to, tn (3 x 3), end points xe (6) of the old
// configuration and the half length alp (> 0); f out 12 global forces, fl out 12 forces in
// the new axes, strain out 6. Writes its results to the listing on every call.
void timmat(VecR f, VecR fl, VecR strain, double e, double g, VecR sec, VecR ddisp, VecR xe,
            MatR to, MatR tn, VecR bareps, double alp, int32_t elid);

// celfor: end forces of a 2-node fiber beam in local axes, cell by cell.
//   floc   out  12.   c0  in  the element's cell offset.   eldisp, xmid  in  12, 6 (local).
//   iprec, rprec     in  the property's records.   rmat (nmatw x nmtab), mtype.
//   isec (4 x parts), cell (6 x cells)   in  the section.
//   ovec1, ovec2     in  6 each: local y and z directors of both ends.
//   cls3a, cls3b (3 x cells), iclst, cls4 (4 x cells)  in/out  cell states (iupd > 0).
//   imatnl in   0 linear elastic cells, else celstr.   elid  in  element id (listing).
//   ierr   out  0; -5 a cell with det <= 1e-7 (it adds no force and commits nothing);
//               -10 / -11 an ultimate strain of a material of type 1, 2 or 3 exceeded;
//               -9 from celstr. The elastic path (imatnl = 0) goes on with the other
//               cells after a status; the material path returns after celstr whenever
//               the status is not 0 (a status of an earlier cell included).
void celfor(VecR floc, int32_t c0, VecR eldisp, VecR xmid, VecI iprec, MatR rmat, VecI mtype,
            VecR rprec, MatI isec, MatR cell, VecR ovec1, VecR ovec2, MatR cls3a, MatR cls3b,
            VecI iclst, MatR cls4, int32_t imatnl, int32_t iupd, int32_t elid, int32_t& ierr);

// iforfb: forces of a 3-node fiber element in global axes, two Gauss stations.
//   f18    out  18 (6 per node).   xn1, xn2  in  9 each: node coordinates.
//   d18    in   18 global increments.   dir1, dir2  in  9 each: directive vectors.
//   ierr   in/out  raised by 1 for each singular cell (that cell and every later one adds
//                  nothing); -10 / -11 ultimate strains; -9 from celstr (returns).
// Other arguments as celfor; a cell's state entry is c0 + 2 (j - 1) + station.
void iforfb(VecR f18, int32_t c0, VecI iprec, MatR rmat, VecI mtype, VecR rprec, MatI isec,
            MatR cell, VecR xn1, VecR xn2, VecR d18, VecR dir1, VecR dir2, MatR cls3a,
            MatR cls3b, VecI iclst, MatR cls4, int32_t imatnl, int32_t iupd, int32_t elid,
            int32_t& ierr);

// trf6q: out (18) = per node k the forces f(6k-5..6k) in the node's axes A(k)^T f (both
// triples); A(k) from ctrnrm with dir(3k-2..3k), the coordinates xn (9) and xi = -1, +1, 0.
// A node whose axes cannot be formed gets zeros.
void trf6q(VecR out, VecR f, VecR xn, VecR dir);

// cpedsp: assembly list of one element's forces.
//   eqval, eqloc  out  neq values and location numbers (room for 6 (nnode + nnode)).
//   neq    out  6 nnode + 6 x (extension blocks written).
//   jsflag in   k + 10 x mask: one extension block per marked node (bit 2^(i-1), node i),
//               taken in node order, at most k of them.
//   loc, vec  in  6 nnode location numbers and forces (global, six per node).
//   nodes  in   nnode node numbers.   mstnod  in  master code per node.
//   xcur   in   3 x numnp coordinates.   cmpc  in  36 nummpc.
// Node block of a rigid-link slave: zero36 (F, M + r x F), r = slave - master; of an MPC
// slave (1 <= -mstnod <= nummpc): G^T times the block, and, as the stiffness assembly
// (rigtrn) places the same terms, component a goes to minus the master's equation of dof
// a where column a of G is not zero and the slave's own location is >= 0 (master and
// equations from eqncom; left as they stand when eqncom does not hold them). Other
// locations unchanged; extension blocks carry the forces of the components with positive
// location.
void cpedsp(VecR eqval, VecI eqloc, int32_t& neq, int32_t jsflag, VecI loc, VecR vec,
            VecI nodes, VecI mstnod, MatR xcur, int32_t nnode, VecR cmpc, int32_t nummpc);

// zero36: r (36, by columns) = the identity with the cross-product matrix of
// c(4..6) - c(1..3) in rows 4..6, columns 1..3: r (F, M) = (F, M + d x F). It is the
// transpose of gmatrl's transfer for the same two points.
void zero36(VecR r, VecR c);

// trumt0: end forces of a truss in local axes from its three material components.
//   floc   out 12.   elf12  out 12 (iupd > 0): (-N, -V2, -V3, 0, 0, 0, N, V2, V3, 0, 0, 0).
//   rprec  in  1 area, 8 and 9 shear factors.   iprec  in  1..3 the component materials.
//   mtype, rmat (nmatw x nmtab)  in.   itrst (3), trs12 (12), trs3a (3 strains), trs3b
//   (3 stresses)  in/out  the truss's state (iupd > 0).
//   eldisp in  12 local increments.   xl  in  length L (> 0).   kgeo  in  geometric switch.
// L <= 0 gives zero strain increments (no division).
void trumt0(VecR floc, VecR elf12, VecR rprec, VecI iprec, VecI mtype, MatR rmat, VecI itrst,
            VecR trs12, VecR trs3a, VecR trs3b, VecR eldisp, double xl, int32_t iupd,
            int32_t kgeo);

// solinc: solve one load increment with the factorised stiffness and spread it.
//   du     in/out  6 x numnp: du(i, n) += r(q), q = nid(i, n) in 1..neqns; = 0 for q above
//                  neqns; q = 0 is left as it is. A slave entry (q < 0) adds the increment
//                  that its node's constraint transfers to it, as exndis expands a mode:
//                  rigid link (mstnod > 0) G v by gmatrl on xyz, MPC (1 <= -mstnod <=
//                  nummpc) G v with v its master's six values (eqncom), equalisation v;
//                  v the solution at the locations (a restrained one 0).
//   u      in/out  neqns totals: u(q) += r(q) for the free entries.
//   xyz    in      3 x numnp coordinates of the constraint transformation (rigid links).
//   stf, maxa in   factorised skyline stiffness.   nid  in  6 x numnp.
//   r      in/out  neqns: the load on entry, the solution increment on return.
//   mstnod in      numnp master codes.   cmpc  in  36 nummpc constraint matrices.
// Listing: the vector before (idebug(1) > 0) and after (> 1) the solution, the nodal
// increments (> 0).
void solinc(MatR du, VecR u, int32_t numnp, int32_t neqns, MatR xyz, VecR stf, VecI maxa,
            MatI nid, VecR r, VecI mstnod, VecR cmpc, int32_t nummpc);

// fndlcs: per load case k the ten triples (count, first value, second value) at words
// 2..31 of table(., k) (nrec x ncase) from the entries whose set id is caseid(k). Triple q
// reads count argument kc(q) and start argument ks(q) with kc = (1, 2, 3, 4, 5, 7, 6, 8,
// 9, 10) and ks = (3, 2, 1, 4, 5, 7, 6, 8, 9, 10); kind entries are start + 1 .. start +
// count of setid, val1, val2 (positions beyond those lists are not read). A case without
// any entry: nerr + 1 and " loading set not found **" " error lcase=" id on the listing.
void fndlcs(MatI table, int32_t ncase, VecI counts, VecI caseid, VecI setid, VecI val1,
            VecI val2, VecI starts, int32_t& nerr);

// accnod: extra nodes for the entries that name a node by a negative reference -id.
//   coor, idnp  in/out  node tables of capacity nmax (3 x nmax, nmax).
//   added (3 x nmax), addval (nmax)  out  (id, -a, entry word 3) and entry value 2 of added
//                node a.   nadd out  the number added.   n  in/out  nodes (+ nadd).
//   entry (3 x m)  in/out  a found reference becomes -a.   entval (2 x m) in.
//   nerr   out  entries whose node is not found, or that find no room (n + a > nmax):
//               each one listed; such an entry is left unchanged.
void accnod(MatR coor, VecI idnp, MatI added, VecR addval, int32_t& nadd, int32_t& n,
            int32_t nmax, MatI entry, int32_t m, MatR entval, int32_t& nerr);

}  // namespace vyx
