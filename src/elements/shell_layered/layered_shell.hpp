// layered_shell.hpp: the layered four-node shell (property type 20) and its kernels.
//
// Every kernel works on the slots first..last of a shell block of up to 16 shells, each
// slot independently, and does nothing when last < first. Per-slot quantities are Slot16
// arrays (one real per slot); groups of them are SlotSet<N>, in the component order each
// routine states. A 3 x 3 frame "q" is nine arrays row by row (q(3(i-1)+j) = component j
// of local axis i); a rotation "r" from shtrns is nine arrays column by column.
// Element degrees of freedom: node by node u, v, w, rx, ry, rz for corners 1..4 (24).
#pragma once

#include <cstdint>

#include "common/arrays.hpp"
#include "materials/shell/layered_materials.hpp"

namespace vyx {

// Strain-displacement matrix of the current point: 8 rows x 24 columns per slot, column by
// column, slot after slot (192 reals per slot). Rows: 1 e11, 2 e22, 3 g12, 4 g23, 5 g13,
// 6..8 the rotation terms of the displacement gradient.
struct Bmat20 {
    double w[192 * nslot16] {};
    double& operator()(int32_t r, int32_t c, int32_t s)
    {
#ifdef VYX_CHECK_BOUNDS
        if (r < 1 || r > 8 || c < 1 || c > 24 || s < 1 || s > nslot16)
            bounds_fail("bmat", r, 8, c, 24);
#endif
        return w[(s - 1) * 192 + (c - 1) * 8 + (r - 1)];
    }
};

// Point matrices of the stiffness kernels (per slot, column by column).
struct Pmat20 {
    double dpl[64 * nslot16] {};    // 8 x 8 point matrix D
    double dful[81 * nslot16] {};   // 9 x 9 (shkint: D padded; shlmat: K)
    double dtc[72 * nslot16] {};    // 9 x 8 (shkint: D C-column products; shlmat: X)
    SlotSet<7> cf;                  // condensation coefficients
    SlotSet<5> hq;                  // halved and quartered stresses (shgm9)
};

// Corner data of a run of type-20 shells, filled by shsubd and shkin1.
// Corner-major groups: x, y, z of corner 1, then corners 2, 3, 4 (index 3(k-1)+c).
struct Corner20 {
    SlotSet<12> xnod;    // reference corner coordinates
    SlotSet<12> vold;    // stored unit corner directors
    SlotSet<12> utot;    // corner translations at the end of the step
    SlotSet<12> dunod;   // corner translation increments
    SlotSet<12> hrot;    // half rotation increments, component-major: x of corners 1..4, y.., z..
    SlotSet<12> vdir;    // end-of-step directors
    SlotSet<12> vmid;    // mid-step directors
    SlotSet<12> dvnod;   // director increments vdir - vold
    SlotSet<6> dudiag;   // (du1-du3)x, (du2-du4)x, (du1-du3)y, (du2-du4)y, (du1-du3)z, (du2-du4)z
    SlotSet<3> g3c;      // centre thickness base vector, mid-step
    SlotSet<3> g3e;      // the same at the end of the step
    SlotSet<4> thk;      // corner thicknesses
    SlotSet<12> xend;    // end-of-step corner coordinates
    SlotSet<12> xmid;    // mid-step corner coordinates
};

// --- rotations ----------------------------------------------------------------------------
// shtrns: Cayley rotation R = (I - W/2)^-1 (I + W/2) of the rotation vector w (W v = w x v);
// r out: R11, R21, R31, R12, R22, R32, R13, R23, R33.
void shtrns(const Slot16& wx, const Slot16& wy, const Slot16& wz, int32_t first, int32_t last,
            SlotSet<9>& r);
// shrotq: the rotation about the same axis by half the angle (Q Q = R); rstep and rhalf
// column by column; near-identity branch when 3 - trace <= 1e-10 (single precision).
void shrotq(int32_t first, int32_t last, SlotSet<9>& rstep, SlotSet<9>& rhalf);

// --- set-up of a run ------------------------------------------------------------------------
// vcopy: dst(i) = src(i), i = 1..n; nothing when n <= 0.
void vcopy(const double* src, double* dst, int32_t n);
// shkin1: turns the stored directors by the half rotation increments twice (mid-step and
// end-of-step directors), forms the director increments, diagonal differences, centre
// thickness vectors and copies the corner thicknesses.
//   shs4   in  corner thicknesses, 4 per slot, the record of slot s at words 4(s-1)+1..4s
void shkin1(const double* shs4, int32_t first, int32_t last, Corner20& c);

// --- point frames and strains ---------------------------------------------------------------
struct Lamina20 {          // centre quantities of the current thickness point (shlipt)
    SlotSet<6> degl;       // strain increment, global, engineering shears
    SlotSet<3> dspin;      // spin increment: about z, about y, about x
    SlotSet<9> q;          // frame, row i = axis i
    SlotSet<4> hlev;       // corner levers at zeta (mid-step)
    SlotSet<12> edg;       // side vectors P2-P1, P3-P4 per component, then P4-P1, P3-P2
};
// shlipt: mid-step lamina at zeta: levers, side vectors, centre frame, and the strain and
// spin increments at the element centre.
void shlipt(double zeta, const double zref[4], int32_t first, int32_t last, Lamina20& l,
            Corner20& c);
// shbmat: frame q and strain increment de (global, engineering shears) at (xi, eta) of the
// lamina whose levers and sides shlipt left (mid-step directors vmid).
void shbmat(double xi, double eta, int32_t first, int32_t last, SlotSet<9>& q, SlotSet<6>& de,
            Corner20& c, SlotSet<4>& zs, SlotSet<12>& edg);

// --- tensor kernels ---------------------------------------------------------------------------
// shkrn2: S := M^T S M, M the nine arrays rq read row by row (rq(1..3) = row 1).
void shkrn2(int32_t first, int32_t last, SlotSet<6>& sig, SlotSet<9>& rq, SlotSet<9>& wk);
// shkrn1: halves the shears of de; de11l, de22l = axis 1 and 2 normal strains of q.
void shkrn1(int32_t first, int32_t last, Slot16& de11l, Slot16& de22l, SlotSet<6>& de,
            SlotSet<9>& q, SlotSet<9>& wk);
// hlslay: halves the shears of de; gl = engineering shears 12, 23, 13 in the frame q.
void hlslay(int32_t first, int32_t last, SlotSet<3>& gl, SlotSet<6>& de, SlotSet<9>& q,
            SlotSet<9>& wk);
// hlsstr: hc += R^T (Q^T L Q) R, L the layer strain (de11l, de22l, de33l, gl/2); R = rq row
// by row; hc engineering shears.
void hlsstr(int32_t first, int32_t last, SlotSet<6>& hc, const Slot16& de11l,
            const Slot16& de22l, const Slot16& de33l, SlotSet<3>& gl, SlotSet<9>& rq,
            SlotSet<9>& q, SlotSet<9>& wk);
// hlsres: sig := Q^T S Q with S the layer stress and S33 taken as 0.
void hlsres(int32_t first, int32_t last, SlotSet<6>& sig, SlotSet<9>& q, SlotSet<9>& wk);
// shlloc: sig := E^T S E, E the columns e1, e2, e3 given as ptaxes (e1x, e1y, e1z, e2x, ...).
void shlloc(int32_t first, int32_t last, SlotSet<6>& sig, SlotSet<9>& e, SlotSet<9>& wk);

// --- geometry and strain-displacement rows ----------------------------------------------------
struct Geom20 {            // end-of-step geometry of the current thickness point (shgeom)
    SlotSet<16> gm;        // 1..4 levers, 5..16 side vectors (order of Lamina20::edg)
};
// shgeom: rows 3..8 of bmat at the element centre at zeta (end-of-step geometry: xend,
// vdir, g3e), levers and sides of the fibre points; gv scratch.
void shgeom(double zeta, const double zref[4], int32_t first, int32_t last, Bmat20& b,
            Geom20& g, Corner20& c, SlotSet<3>& gv);
// shgeo8/hlsgeo: local row triples of rows 3..8 to global components (frame e row-wise).
void shgeo8(Bmat20& b, int32_t first, int32_t last, SlotSet<9>& e, SlotSet<3>& w);
void hlsgeo(Bmat20& b, int32_t col, int32_t first, int32_t last, SlotSet<9>& e,
            SlotSet<3>& w);
// shblk3: rows 3..8 of columns col..col+2: triple w := V x w.
void shblk3(Bmat20& b, int32_t col, const Slot16& vx, const Slot16& vy, const Slot16& vz,
            int32_t first, int32_t last, Slot16& w1, Slot16& w2);
// shblk4: B(1, col..col+2) = B(1, col) t1; B(2, col..col+2) = B(2, col+1) t2 (t = q rows 1, 2).
void shblk4(Bmat20& b, int32_t col, int32_t first, int32_t last, SlotSet<9>& q,
            SlotSet<3>& gv);
// shb4x8: shblk4 for the column triples 1, 4, ..., 22.
void shb4x8(Bmat20& b, int32_t first, int32_t last, SlotSet<9>& q, SlotSet<3>& gv);
// hlsvec: rows 1 and 2 of columns col..col+2: triple w := V x w.
void hlsvec(Bmat20& b, int32_t col, const Slot16& vx, const Slot16& vy, const Slot16& vz,
            int32_t first, int32_t last, Slot16& w1, Slot16& w2);
// hlskpt: at (xi, eta) with the thickness weight w: volume factor dvol = w det J, frame
// ptaxes (e1x, e1y, e1z, e2x, ...), rows 1 and 2 of bmat; wk9 = J row by row.
void hlskpt(double xi, double eta, double w, int32_t first, int32_t last, Bmat20& b,
            Slot16& dvol, SlotSet<9>& ptaxes, Corner20& c, Geom20& g, SlotSet<9>& wk9,
            SlotSet<3>& gv);

// --- stiffness, forces, drilling ------------------------------------------------------------
// shkint: plane-stress condensation of the 6 x 6 tangent dmat into p.dpl (5 x 5 in 8 x 8),
// p.dful = D padded to 9 x 9, p.dtc rows 1..6 of columns 1..5, p.cf(1..5).
void shkint(int32_t first, int32_t last, Pmat20& p, const double* dmat);
// shgm9: initial-stress pattern of the stresses into p.dful (9 x 9; zero terms not written).
void shgm9(int32_t first, int32_t last, Pmat20& p, SlotSet<5>& sg);
// shlmat: 8 x 8 point matrix with initial stress, condensed for zero sig33, into p.dpl.
void shlmat(int32_t first, int32_t last, Pmat20& p, SlotSet<5>& sg, const double* dmat);
// hlsstf: ak(., s) += dvol Bt D B, D from shlmat (kanal = 2, 8 rows) or shkint (5 rows);
// sg = layer stresses 11, 22, 12, 23, 13.
void hlsstf(int32_t first, int32_t last, int32_t ldak, int32_t kanal, MatR ak, Bmat20& b,
            const Slot16& dvol, const double* dmat, SlotSet<5>& sg);
// shfrc1: f(c) += dvol sum_r B(r, c) sg(r), r = 1..5; f 24 arrays, translations of the
// corners first (arrays 1..12), then rotations (13..24).
void shfrc1(int32_t first, int32_t last, SlotSet<24>& f, Bmat20& b, const Slot16& dvol,
            SlotSet<5>& sg);
// drill: for each corner k adds 0.01 (single precision) x max rotational diagonal x v vT
// to the corner's rotational block of ak (v = vdir of the corner).
void drill(int32_t first, int32_t last, int32_t ldak, MatR ak, SlotSet<12>& vdir);

// --- uncalled members of the family -----------------------------------------------------------
// shacum: flag = 1: averages six point quantities into acc (12 reals per slot): words 1..6
// at k = 1, 7..12 at k = npt, weight 0.25.
void shacum(int32_t first, int32_t last, int32_t k, int32_t npt, double* acc, SlotSet<6>& x,
            int32_t flag);
// shp4q: bilinear shape functions and derivatives, nodes at (+1,+1), (-1,+1), (-1,-1), (+1,-1).
void shp4q(double xi, double eta, double shape[4], double dxi[4], double deta[4]);
// shp4g: shp4q at the four points (+-g, +-g) of the 2 x 2 rule; column k for point k.
void shp4g(double shape[16], double dxi[16], double deta[16]);

// --- element routine ------------------------------------------------------------------------
// Arguments of hlshll for one run (tables as views of the run's block).
struct Hl20Args {
    VecR rprop;             // real property record (24); words 13..16 = zref
    int32_t ktang = 0;      // tangent switch of the plastic layers (0 in the live phases)
    MatR his1, his2, his3;  // layer histories: nipmx words per slot, column s = slot s
    MatR rmat;              // material records (nmatw x nmtab)
    VecI mtype;             // material type codes
    int32_t imat = 0;       // material index of the property
    VecI iprop;             // integer property record (8)
    int32_t nipmx = 0;      // history words per shell
    const double* ipt = nullptr;   // user layer tables (nlay1, 3, sets)
    int32_t nlay1 = 0, nsets = 0;
    int32_t nmatw = 23;
    int32_t first = 1, last = 0;
    int32_t ldak = 300;
    int32_t iphase = 2, iref = 0, kanal = 0, kupd = 0;
    VecR xg4, yg4;          // the 2 x 2 in-plane points
    MatR zgp, wgp;          // 11 x 11 rules
    VecI ngp;               // 11 point counts
    MatR ak;                // packed element matrices, ldak x 16
    SlotSet<24>* fshl = nullptr;   // internal forces (translations 1..12, rotations 13..24)
};
// hlshll: integrates the type-20 element of every slot of the run layer point by layer point
// (2 x 2 in-plane points): stress update by the layer material, then stiffness into ak
// (iphase <= 2, drilling added when iref = 0) or internal forces into fshl (iphase > 2).
// The histories are written back only when kupd > 0 and iphase > 2. Layer materials: -1
// shelst, 11 s3mns, 12 s12mns, 13 s13mns (with the tangents s3tang, s12tang, s13tang and
// the switch ktang when iphase <= 2); any other code stops the run with the message on the
// screen and the listing.
void hlshll(Hl20Args& a, Corner20& c);

// Through-thickness rule of a type-20 property (integer record a.iprop: word 2 the point
// count or rule number, word 4 the rule switch). hl20_npt: the number of points (0 or
// less: none). hl20_point: point k (1..npt): position zeta, weight wt and the layer
// material mid (0 = the property's own; a user table's rounded material number). The
// points are formed one at a time, so that a rule has no limit on its point count.
int32_t hl20_npt(const Hl20Args& a);
void hl20_point(const Hl20Args& a, int32_t k, double& zeta, double& wt, int32_t& mid);

}  // namespace vyx

namespace vyx {

// Arguments of shsubd for one run of type-20 shells of a block.
struct Shsubd20Args {
    MatR coor;                    // 3 x numnp node coordinates
    MatR ndv1, ndv3;              // 6 x numnp start displacement and increment
    MatR shs12, shs4;             // 12 x numels directors, 4 x numels thicknesses
    MatR shhis1, shhis2, shhis3;  // nipmx x numels layer histories
    MatR rmat;                    // nmatw x nmtab
    VecI mtype;                   // nmtab
    int32_t m = 0;                // material index of the run
    VecR rpr;                     // the run's real property record (24)
    VecI ipr;                     // the run's integer property record (8)
    int32_t nipmx = 0;
    const double* ipt = nullptr;  // user layer tables (nlay1 x 3 per set)
    int32_t nlay1 = 0, nsets = 0;
    int32_t nmatw = 23;
    int32_t iphase = 2, iref = 0, kanal = 0, iupd = 0;
    int32_t numels = 0, off = 0, first = 1, last = 0, nld = 300;
    int32_t kpltan = 0;
    VecI nb1, nb2, nb3, nb4;      // corner nodes of each slot (16)
    VecR xg4, yg4;                // 4 each
    MatR zgp, wgp;                // 11 x 11
    VecI ngp;                     // 11
    MatR s;                       // packed element matrices, nld x 16 (added to)
    SlotSet<24>* fshl = nullptr;  // internal forces (iphase 3)
};
// shsubd: element routine of the type-20 shell for the run first..last: gathers the corner
// data, turns the directors (shkin1), commits them when iupd >= 1 and iphase >= 3, and
// calls hlshll. Listing at idebug(1) >= 2: "** sub incr disp **" and the increments.
void shsubd(Shsubd20Args& a);

}  // namespace vyx
