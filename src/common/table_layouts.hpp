// table_layouts.hpp: the record words, record widths and type codes of the model tables,
// named once. Every table is a run of records stored one after another (column by column
// in the views): word w of record k is view(w, k). A word that carries different things
// for different record kinds has one name per meaning, all with the same number.
//
//   ipr(w, p)    integer property record       ipr_width  = 8  words  (modcnt.nipw)
//   rpr(s, p)    real property record          rpr_width  = 24 reals  (modcnt.nrpw)
//   rmat(s, m)   material record               rmat_width = 23 reals  (modcnt.nmatw)
//   mtype(m)     material type code (mt_*)
//   ielpr(w, e)  element record of a line element; iqbpr and ishpr of the 3-node elements
//                and shells have the same two words and follow ielpr in ia
//   ielnd, iqbnd, ishnd   element nodes: 2, 3 and 4 words a record
//   isec(w, k), rsec(s, k)   section parts: 4 integers and 6 reals a part
//   cell(s, c)   section cells: 6 reals a cell
//   ispc, impc, indeq, imass, cmpc   support, constraint and mass records
//
// The shell node table ishnd: records of ishnd_width = 4 words (the corner nodes; a
// triangle repeats its third corner). The first partition reserves ishnd_reserve = 5
// words a shell for it; the last numels words of the table are never written or read.
// A view over the whole reservation (5 numels words) and a record view of width 4 over
// its first 4 numels words describe the same table.
#pragma once

#include <cstdint>

namespace vyx {

// ---- Record widths -----------------------------------------------------------------------
inline constexpr int32_t ipr_width = 8;      // integer words per property
inline constexpr int32_t rpr_width = 24;     // real words per property
inline constexpr int32_t rmat_width = 23;    // real words per material
inline constexpr int32_t ielpr_width = 2;    // words per element record (ielpr, iqbpr, ishpr)
inline constexpr int32_t ielnd_width = 2;    // nodes of a line element
inline constexpr int32_t iqbnd_width = 3;    // nodes of a 3-node element
inline constexpr int32_t ishnd_width = 4;    // corner nodes of a shell (record width)
inline constexpr int32_t ishnd_reserve = 5;  // words a shell that the partition reserves
inline constexpr int32_t isec_width = 4;     // integer words per section part
inline constexpr int32_t rsec_width = 6;     // real words per section part
inline constexpr int32_t cell_width = 6;     // real words per section cell
inline constexpr int32_t ispc_width = 2;     // support record: node, fixity code
inline constexpr int32_t impc_width = 3;     // MPC record: master, slave, dof code
inline constexpr int32_t indeq_width = 3;    // equalisation record: master, slave, dof code
inline constexpr int32_t imass_width = 2;    // concentrated mass: node, dof code
inline constexpr int32_t cmpc_width = 36;    // 6 x 6 coefficients of an MPC, by columns
inline constexpr int32_t vvec_width = 3;     // orientation vector of a property

// ---- Integer property record ipr(w, p) ----------------------------------------------------
inline constexpr int32_t ipr_mat = 1;       // beams, trusses, shells: material index
inline constexpr int32_t ipr_nblk = 1;      // sections: number of block parts
inline constexpr int32_t ipr_sdof = 1;      // springs, hysteretic supports: spring dof / 2nd field
inline constexpr int32_t ipr_master = 1;    // rigid links: master node
inline constexpr int32_t ipr_mat2 = 2;      // trusses: second material index
inline constexpr int32_t ipr_ndeck = 2;     // sections: number of deck parts
inline constexpr int32_t ipr_npts = 2;      // shells: through-thickness points; "nspr": curve points
inline constexpr int32_t ipr_mat3 = 3;      // trusses: third material index
inline constexpr int32_t ipr_rule = 3;      // shells: integration-rule type
inline constexpr int32_t ipr_secoff = 4;    // sections: section parts stored before this one
inline constexpr int32_t ipr_curve = 4;     // "nspr": curve rows used before this entry
inline constexpr int32_t ipr_rswitch = 4;   // shells: rule switch
inline constexpr int32_t ipr_ptype = 5;     // property type code (pt_*)
inline constexpr int32_t ipr_xstrain = 6;   // sections: switch of the extra strain terms
inline constexpr int32_t ipr_release = 7;   // the 12 end-release flags packed into one number
inline constexpr int32_t ipr_celoff = 8;    // sections: cells stored before this section

// ---- Real property record rpr(s, p) of elastic beams and trusses -------------------------
inline constexpr int32_t rpr_ax = 1;    // axial area
inline constexpr int32_t rpr_gy = 2;    // section value, y direction
inline constexpr int32_t rpr_gz = 3;    // section value, z direction
inline constexpr int32_t rpr_iy = 4;    // second moment of area about y
inline constexpr int32_t rpr_iz = 5;    // second moment of area about z
inline constexpr int32_t rpr_iyz = 6;   // product moment of area
inline constexpr int32_t rpr_aj = 7;    // torsion constant
inline constexpr int32_t rpr_aky = 8;   // shear factor, y
inline constexpr int32_t rpr_akz = 9;   // shear factor, z

// ---- Real property record rpr(s, p) of a section (type 0), from the card and secext -----
inline constexpr int32_t rpr_sfac1 = 8;   // factor of the gamma_xy terms (uy, thz)
inline constexpr int32_t rpr_sfac2 = 9;   // factor of the gamma_xz terms (uz, thy)
inline constexpr int32_t rpr_sfac3 = 10;  // factor of the twist terms (thx)
inline constexpr int32_t rpr_hy = 11;     // section depth in y (box width): s1
inline constexpr int32_t rpr_hz = 12;     // section depth in z: s2
inline constexpr int32_t rpr_eta0 = 13;   // natural y of the reference axis
inline constexpr int32_t rpr_zeta0 = 14;  // natural z of the reference axis
inline constexpr int32_t rpr_cw = 15;     // warping constant

// ---- Section cell cell(s, c) --------------------------------------------------------------
inline constexpr int32_t cell_y = 1;      // y of the cell centre
inline constexpr int32_t cell_z = 2;      // z of the cell centre
inline constexpr int32_t cell_area = 3;   // area (a deck point: its area)
inline constexpr int32_t cell_wy = 4;     // first shear weight
inline constexpr int32_t cell_wz = 5;     // second shear weight
inline constexpr int32_t cell_wn = 6;     // warping value

// ---- Material record rmat(s, m): the slots every type shares -----------------------------
inline constexpr int32_t rmat_e = 1;      // Young's modulus
inline constexpr int32_t rmat_g = 2;      // shear modulus
inline constexpr int32_t rmat_sg = 3;     // specific gravity (weight per unit volume)
inline constexpr int32_t rmat_alpha = 4;  // thermal expansion coefficient

// ---- Element record ielpr(w, e) (also iqbpr, ishpr) --------------------------------------
inline constexpr int32_t ielpr_prop = 1;  // property index (a property id before the look-ups)
inline constexpr int32_t ielpr_grp = 2;   // running number within the type group

// ---- Section part isec(w, k) -------------------------------------------------------------
inline constexpr int32_t isec_na = 1;     // divisions in the first direction
inline constexpr int32_t isec_nb = 2;     // divisions in the second direction
inline constexpr int32_t isec_celoff = 3; // cells of the section stored before this part
inline constexpr int32_t isec_kblk = 4;   // kind x kblk_unit + material
inline constexpr int32_t kblk_unit = 1000000;   // isec_kblk: kind = word / unit, material = word mod unit

// ---- Constraint, support and mass records ------------------------------------------------
inline constexpr int32_t ispc_node = 1, ispc_kfix = 2;
inline constexpr int32_t impc_master = 1, impc_slave = 2, impc_kdof = 3;   // also indeq
inline constexpr int32_t imass_node = 1, imass_kdof = 2;

// ---- Property type codes (ipr word ipr_ptype) --------------------------------------------
inline constexpr int32_t pt_fiber = 0;    // "sect" fiber-section beam (and 3-node elements)
inline constexpr int32_t pt_section = 0;  // the same code seen as a section property
inline constexpr int32_t pt_scal = 1;     // "scal" spring
inline constexpr int32_t pt_visc = 2;     // "scal" damper
inline constexpr int32_t pt_nspr = 3;     // "nspr" nonlinear spring
inline constexpr int32_t pt_bearing = 4;  // "nsp2" rubber bearing
inline constexpr int32_t pt_pcca = 5;     // "pcca" gap spring
inline constexpr int32_t pt_gap = 6;      // "gap"
inline constexpr int32_t pt_pivo = 7;     // "pivo" slip-bilinear spring
inline constexpr int32_t pt_dans = 8;     // "dans" spring
inline constexpr int32_t pt_oons = 9;     // "oons" member-end spring
inline constexpr int32_t pt_beam = 10;    // "prop", "gpro" elastic beam
inline constexpr int32_t pt_truss = 11;   // "gtru" truss
inline constexpr int32_t pt_shell4 = 20;  // "pshe" layered four-node shell
inline constexpr int32_t pt_shell3 = 21;  // "pshe", "ptri" three-node shell
inline constexpr int32_t pt_nostif = 22;  // "scal" element without stiffness
inline constexpr int32_t pt_hsup1 = 30;   // "hsup" hysteretic supports 30 to 32
inline constexpr int32_t pt_hsup3 = 32;
inline constexpr int32_t pt_take = 33;    // "take" spring
inline constexpr int32_t pt_idum = 50;    // "idum" element
inline constexpr int32_t pt_rigid = 99;   // "rigi" rigid link
inline constexpr int32_t pt_trussg = 111; // "gtru" truss with the geometric term
inline constexpr int32_t pt_max = 111;    // the element passes skip codes above

// Trusses (types 11 and 111) carry translations only.
inline bool is_truss(int32_t ptype) { return ptype == pt_truss || ptype == pt_trussg; }

// ---- Material type codes (mtype) ---------------------------------------------------------
inline constexpr int32_t mt_elastic = -1;   // linear elastic
inline constexpr int32_t mt_panel = 10;     // shear-panel table law (mat10 on the third stress)
inline constexpr int32_t mt_eplas = 11;     // elasto-plastic (code 14 is stored as 11)
inline constexpr int32_t mt_eplas_in = 14;  // the card's code stored as mt_eplas

}  // namespace vyx
