// tables.hpp: Tables, the start indices of the tables of the work areas a and ia.
//
// The partitions (wkpar1..wkpar3, driver/partitions.hpp) carve them. A partition is a chain
// of tables in one area: the first table starts at a given 1-based index, each next one
// where the previous one ends, a table of length 0 shares its start with the next one. Each field of Tables is the 1-based start index of the table of the
// same name, in a (real tables) or ia (integer tables); the view of a table is taken at
// that word, e.g.  MatR coor(&a[t.coor], 3, modcnt.numnp, "coor").
// Lengths and next free indices are formed in 64-bit arithmetic: a chain that runs past
// its area gives a required figure above the area's length, which stchk reports as
// insufficient storage; no figure wraps. Start indices are only used after stchk passed.
#pragma once

#include <cstdint>

namespace vyx {

struct Tables {
    // wkpar1, integer area ia, from 1 (26 tables).
    int64_t mstnod = 1;  // numnp: master node / constraint slave mark of each node
    int64_t ielnd = 1;   // 2 numel: the two nodes of each line element
    int64_t iqbnd = 1;   // 3 numqb: the three nodes of each 3-node element
    int64_t ielpr = 1;   // 2 numel: property, index within its type group (line elements)
    int64_t iqbpr = 1;   // 2 numqb: 2-word record of each 3-node element (follows ielpr)
    int64_t ishpr = 1;   // 2 numels: 2-word record of each shell (follows iqbpr)
    int64_t jsinf = 1;   // numel + numqb + numels: stiffness extension flag of each element
    int64_t ispc = 1;    // 2 numspc: support records (node, kfix)
    int64_t ipr = 1;     // nipw nptab: integer property records
    int64_t mtype = 1;   // nmtab: material type codes
    int64_t indeq = 1;   // 3 numndeq: node-equalisation records
    int64_t mpcdof = 1;  // 6 nummpc: dof code of each coefficient row of a constraint
    int64_t impc = 1;    // 3 nummpc: multi-point constraint records
    int64_t ishnd = 1;   // 5 numels: four corner nodes per shell (last numels words unused)
    int64_t idel = 1;    // numel: line-element ids
    int64_t idqb = 1;    // numqb: 3-node element ids (follows idel)
    int64_t idsh = 1;    // numels: shell ids (follows idqb)
    int64_t idnp = 1;    // numnp: node ids
    int64_t idmt = 1;    // nmtab: material ids
    int64_t idpr = 1;    // nptab: property ids
    int64_t isec = 1;    // 4 numsec: integer part of the section-part records
    int64_t imass = 1;   // 2 numms: concentrated-mass records (node, direction code)
    int64_t newnod = 1;  // numnp: new internal number of each node
    int64_t lfam = 1;    // nlist: renumbering list, family code of each entry
    int64_t lptr = 1;    // nlist: renumbering list, start of each entry in linc
    int64_t linc = 1;    // nlinc: renumbering list, the nodes of all entries
    int64_t i1 = 1;      // next free index after linc: start of the integer scratch iwk
    int64_t nlist = 0;   // entries of lfam and lptr: numel + numqb + numels + nummpc + numndeq
    int64_t nlinc = 0;   // words of linc: 2 numel + 3 numqb + 4 numels + 2 nummpc + 2 numndeq

    // wkpar1, real area a, from 1 (14 tables).
    int64_t cmpc = 1;    // 36 nummpc: 6 x 6 coefficients per constraint
    int64_t coor = 1;    // 3 numnp: node coordinates
    int64_t xyz = 1;     // 3 numnp: node coordinates in internal order
    int64_t vvec = 1;    // 3 nptab: orientation vector per property
    int64_t prval = 1;   // nptab: element damping coefficient per property
    int64_t rpr = 1;     // nrpw nptab: real property records
    int64_t amass = 1;   // numms: concentrated masses
    int64_t rmat = 1;    // nmatw nmtab: material records
    int64_t rsec = 1;    // 6 numsec: real part of the section-part records
    int64_t cell = 1;    // 6 mxcels: section cells
    int64_t shs12 = 1;   // 12 numels: shell state
    int64_t shs4 = 1;    // 4 numels: shell state
    int64_t ipt = 1;     // 3 nlay1 nusir: layer-point records of the shell properties
    int64_t spcrv = 1;   // 3 nsppt: curve points of the nonlinear springs
    int64_t r1 = 1;      // next free index after spcrv: start of the real scratch rwk

    // wkpar2, real area a, from r1 (28 tables).
    int64_t shhis1 = 1;  // nipmx numels: shell layer history
    int64_t shhis2 = 1;  // nipmx numels
    int64_t shhis3 = 1;  // nipmx numels
    int64_t ndv1 = 1;    // 6 numnp: nodal vector
    int64_t els6a = 1;   // 6 numel: line-element state
    int64_t els6b = 1;   // 6 numel
    int64_t qbs9a = 1;   // 9 numqb: 3-node element state
    int64_t qbs9b = 1;   // 9 numqb
    int64_t elf12 = 1;   // 12 numel: line-element state
    int64_t qbf18 = 1;   // 18 numqb: 3-node element state
    int64_t cls3a = 1;   // 3 numcel: fiber-cell state
    int64_t cls3b = 1;   // 3 numcel
    int64_t cls4 = 1;    // 4 numcel
    int64_t ndv2 = 1;    // 6 numnp: nodal vector
    int64_t ndv3 = 1;    // 6 numnp: nodal vector read by the element stiffness routines
    int64_t nss1 = 1;    // numns: nonlinear-spring state
    int64_t nss2 = 1;    // numns
    int64_t nss3 = 1;    // numns
    int64_t nss5 = 1;    // 5 numns
    int64_t gapsv = 1;   // numgap: gap state
    int64_t rodst = 1;   // 6 numrod: elastic-beam state
    int64_t trs3a = 1;   // 3 numtrs: truss state
    int64_t trs3b = 1;   // 3 numtrs
    int64_t trs12 = 1;   // 12 numtrs
    int64_t pfac = 1;    // 6 nroot: participation factors
    int64_t dmod = 1;    // nroot: modal damping
    int64_t stf = 1;     // nwktl: global stiffness (later the damping matrix)
    int64_t smass = 1;   // nwm = 21 numnp: global mass
    int64_t r2 = 1;      // next free index after smass: start of wkpar3

    // wkpar2, integer area ia, from lfam (10 tables, over lfam, lptr, linc and iwk).
    int64_t iclst = 1;   // numcel: fiber-cell state integer
    int64_t nid = 1;     // 6 numnp: degree-of-freedom table
    int64_t mht = 1;     // 6 numnp: skyline column heights
    int64_t maxa = 1;    // 6 numnp + 1: diagonal addresses of stf
    int64_t maxm = 1;    // 6 numnp + 1: diagonal addresses of smass
    int64_t leqns = 1;   // 12 numel: location array of the line elements
    int64_t leqqb = 1;   // 18 numqb: location array of the 3-node elements
    int64_t insst = 1;   // 3 numns: nonlinear-spring state integers
    int64_t igapsv = 1;  // numgap: gap state integer
    int64_t itrst = 1;   // 3 numtrs: truss state integers
    int64_t i2 = 1;      // next free index after itrst

    // wkpar3, real area a, from r2 (14 tables; carved by the analysis driver).
    int64_t ssw6 = 1;    // 6 numnp: work vector
    int64_t ssd = 1;     // nc: work vector
    int64_t ssvec = 1;   // nc neqns: iteration vectors, on return the eigenvectors
    int64_t sstt = 1;    // neqns: work vector
    int64_t ssar = 1;    // nsq: projected stiffness, packed
    int64_t ssbr = 1;    // nsq: projected mass, packed
    int64_t sseig = 1;   // nc: eigenvalues
    int64_t ssmres = 1;  // (12 numel + 6 numspc) nroot: reserved
    int64_t sstol = 1;   // nc: relative change of each eigenvalue
    int64_t ssred = 1;   // nc nc: eigenvectors of the projected problem
    int64_t ssr1 = 1;    // nc: upper bounds of the Sturm check
    int64_t ssr2 = 1;    // nc: lower bounds of the Sturm check
    int64_t ssw = 1;     // nc: cluster bounds of the Sturm check
    int64_t phi6 = 1;    // 6 numnp nroot: mode shapes at the nodes
    int64_t nreq3 = 1;   // required figure of wkpar3: 1 + the sum of its 14 lengths
};

}  // namespace vyx
