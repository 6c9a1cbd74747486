// fiber_kernels.hpp: kernels of the fiber-section (cell) elements.
//   fiber_kernels.cpp   shp3n, shp2n, celpos, b0mat, fbbmat, fbbmt2, celscl, cell_strain,
//                       cell_forces_add, list_b0, celstr, addbdb, trnbm3: shape functions,
//                       strain-displacement matrix of a cell, its warping and shear-factor
//                       terms, cell strains and forces, cell stresses, initial-stress terms
//   cell_jacobian.cpp   celjac, cell_point3, cell_b0_3n, fbgmat, fbgadd: cell Jacobian, a
//                       cell of the 3-node element at a station (point, B0) and
//                       displacement gradients
//   fiber_frame.cpp     trbeam, station_locals, skew3: the frame of the 3-node element at a
//                       section point and the nodal data in it
//
// Degenerated-continuum beam of n nodes: node k has coordinates X_k and unit directors
// V1_k (local y) and V2_k (local z); a point is x = sum_k N_k(xi) [X_k + eta s1/2 V1_k +
// zeta s2/2 V2_k], its displacement u = sum_k N_k [u_k + eta s1/2 (th_k x V1_k) + zeta s2/2
// (th_k x V2_k)]; s1, s2 are the section depths (rpr slots 11, 12).
// Shape families per node k: N_k, eta N_k, zeta N_k. A derivative record holds 9 reals per
// node: the three families' derivatives, each a triple (natural: d/dxi, d/deta, d/dzeta;
// local: d/dx, d/dy, d/dz). S (3 x 3n, column by column) holds the natural record.
// B0 (3 x 6n, column by column): rows eps, gamma_xy, gamma_xz; six columns per node
// (ux, uy, uz, thx, thy, thz in the local axes of the station).
// G (9 x 6n, column by column): row 3(j-1)+i holds du_i/dx_j; column = degree of freedom.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// shp3n: shape functions of the 3-node element (node order end 1, end 2, middle).
//   n     out  3: N1 = -xi(1-xi)/2, N2 = xi(1+xi)/2, N3 = 1-xi^2.
//   s     out  3 x 9: column 3k-2 = (N_k', 0, 0), 3k-1 = (dy N_k', N_k, 0), 3k = (dz N_k',
//              0, N_k) with dy = eta - eta0, dz = zeta - zeta0; all other entries 0.
void shp3n(VecR n, MatR s, double xi, double eta, double zeta, double eta0, double zeta0);

// shp2n: the same for 2 nodes: N1 = (1-xi)/2, N2 = (1+xi)/2, N' = (-1/2, 1/2); s 3 x 6.
void shp2n(VecR n, MatR s, double xi, double eta, double zeta, double eta0, double zeta0);

// celpos: director matrices of n nodes: sa_k = -skew(a_k), sb_k = -skew(b_k) (9 reals a
// node, 3 x 3 by columns), so that sa_k v = v x a_k. The diagonals are not written.
//   a, b    in   3n: the nodal y and z directors.
void celpos(VecR a, VecR b, VecR sa, VecR sb, int32_t n);

// b0mat: strain-displacement matrix of a cell.
//   b0      out  3 x 6n: translation columns ux (d1, d2, d3), uy (0, d1, 0), uz (0, 0,
//                d1) (only these entries written); rotation columns of node k
//                (s1/2) Beta sa_k + (s2/2) Bzeta sb_k, Beta = [[e1,0,0],[e2,e1,0],
//                [e3,0,e1]], Bzeta the same with f.
//   dn      in   9n: local derivative record (d = words 1-3, e = 4-6, f = 7-9 of node k).
//   sa, sb  in   9n: from celpos.
void b0mat(MatR b0, int32_t n, double s1, double s2, VecR dn, VecR sa, VecR sb);

// fbbmat: warping terms of a thin-walled cell of the 3-node element, added to b0.
//   w       out  3n: W_k = jinv g_k, g_k = (wn N''_k, s1/2 wy N'_k, s2/2 wz N'_k) with
//                N'' = (1, 1, -2), N' = (xi - 1/2, xi + 1/2, -2 xi).
//   c       in   3n: V1_k x V2_k in the station's axes.
//   r       out  1 / sum_k N'_k xl_k(1).
//   jinv    in   3 x 3 inverse Jacobian.   xl  in  3n: local nodal coordinates.
// The rotation columns of node k gain r [[W1 c1,0,0],[W2 c1,W1 c2,0],[W3 c1,0,W1 c3]].
void fbbmat(MatR b0, VecR w, VecR c, double& r, MatR jinv, double xi, double s1, double s2,
            double wn, double wy, double wz, VecR xl, int32_t n);

// fbbmt2: the same for the 2-node fiber beam: N' = (-1/2, 1/2), no second-derivative
// term, r = 2 / (xl_2(1) - xl_1(1)). n = 2.
void fbbmt2(MatR b0, MatR jinv, double s1, double s2, double wy, double wz, VecR xl, VecR c,
            int32_t n);

// celscl: shear factors on b0 (3 x 6n), per node: (gxy, uy) and (gxy, thz) times sqrt(f1),
// (gxz, uz) and (gxz, thy) times sqrt(f2), (gxy, thx) and (gxz, thx) times sqrt(f3).
void celscl(MatR b0, double f1, double f2, double f3, int32_t n);

// cell_strain: the strains of a cell, e(r) = sum over d = 1..ndof of b0(r, d) u(d), r = 1..3.
void cell_strain(VecR e, MatR b0, VecR u, int32_t ndof);

// cell_forces_add: f(d) += w (b0(1, d) sig(1) + b0(2, d) sig(2) + b0(3, d) sig(3)),
// d = 1..ndof: the forces w B0^T sig of a cell of weight w.
void cell_forces_add(VecR f, MatR b0, VecR sig, double w, int32_t ndof);

// list_b0: debug listing of columns 1 to 12 of the three rows of b0, one record pair
// "(i3,'==>',1p,6e12.4,/,t7,1p,6e12.4)" a row.
void list_b0(int32_t lout, MatR b0);

// celstr: stresses of one cell from its committed state and a strain increment.
//   sig     out  3: normal stress and the two shear stresses.
//   t, k    out  the law's current history (4) and state word (for its tangent rule).
//   ist, st4, sig0, st3  in  committed state, history (4), stresses (3), strains (3).
//   eps     in   3: strain increment.   m  in  the material record; E = m(1), G = m(2).
//   mtype   in   type code: 10 = E, G increments and the panel law mat10 on the third
//                component; otherwise the uniaxial law unistr on the normal component
//                and G increments on both shears.
//   status  in/out  -9 from the laws of codes 0, 2, 9 on an impossible increment.
void celstr(VecR sig, VecR t, int32_t& k, int32_t ist, VecR st4, VecR sig0, VecR st3, VecR eps,
            VecR m, int32_t nmatw, int32_t mtype, int32_t& status);

// addbdb: initial-stress term of a cell: for node blocks I <= J (diagonal blocks in full)
// k(a, b) += w [s1 g1(a).g1(b) + s2 (g1(a).g2(b) + g2(a).g1(b)) + s3 (g1(a).g3(b) +
// g3(a).g1(b))], g_j(a) = rows 3(j-1)+1..3j of column a of g.
//   k  in/out  6n x 6n.   g  in  9 x 6n.   sig  in  3.
void addbdb(MatR k, MatR g, VecR sig, double w, int32_t n);

// trnbm3: second-order rotation term of the 2-node fiber beam. For node k = 1, 2 with
// M = a (node 1) or b (node 2): q1 = M(1,2) s3, q2 = M(1,3) s3; R(2,2) = -(v1_k(3) q1 +
// v2_k(3) q2), R(1,3) = (v1_k(1) q1 + v2_k(1) q2)/2, R(2,3) = (v1_k(2) q1 + v2_k(2) q2)/2,
// other entries 0; the upper triangle of node k's rotation block of k gains w R.
//   k  in/out  12 x 12.   a, b  in  3 x 3.   v1, v2  in  6: local directors of both ends.
void trnbm3(MatR k, MatR a, MatR b, VecR sig, VecR v1, VecR v2, double w);

// celjac: Jacobian of a cell of an n-node beam: J(r, m) = sum_a [d_a(r) x_a(m) +
// d_a(3+r) (a/2) v_a(m) + d_a(6+r) (b/2) w_a(m)], its determinant by cofactors.
//   jinv    out  3 x 3 inverse; written only when det > 1e-7.
//   det     out  the determinant (always).
//   p       out  9n: each of the 3n triples of d mapped by jinv; written only when
//                det > 1e-7.
//   d       in   9n: natural derivative record (S of shp3n / shp2n).
//   x, v, w in   3n: node coordinates and y and z directors.
//   nerr    in/out  raised by 1 when det <= 1e-7 (negative included), with the listing
//                line "error*determinant is too small ..." and det. n < 1 gives J = 0.
void celjac(MatR jinv, double& det, VecR p, int32_t n, VecR d, VecR x, double a, double b,
            VecR v, VecR w, int32_t& nerr);

// cell_point3: cell cr of the 3-node element at the station xi: the natural point eta =
// 2 y / s1 + eta0, zeta = 2 z / s2 + zeta0 (y, z from cell(1..2, cr)), shp3n there (n, s),
// then celjac (jinv, det, dn, nerr as there) on the local coordinates xl and directors
// v1l, v2l. Returns the cell's weight 4 area / (s1 s2), area = cell(3, cr).
//   s  out  3 x 9 (its 27 words are celjac's natural record).
double cell_point3(VecR n, MatR s, MatR jinv, double& det, VecR dn, MatR cell, int32_t cr,
                   double xi, double s1, double s2, double eta0, double zeta0, VecR xl,
                   VecR v1l, VecR v2l, int32_t& nerr);

// cell_b0_3n: the whole B0 (3 x 18) of a cell of the 3-node element: b0 cleared, b0mat
// with the depths s1 = rpr(hy), s2 = rpr(hz), the warping terms (fbbmat: w, c, r; r = 0
// without them) when ipr(ipr_xstrain) > 0, then the shear factors rpr(sfac1..3) (celscl).
//   wn, wy, wz  in  the cell's warping words;  xl  in  9 local coordinates.
void cell_b0_3n(MatR b0, VecR w, VecR c, double& r, MatR jinv, double xi, VecR dn, VecR sa,
                VecR sb, VecI ipr, VecR rpr, double wn, double wy, double wz, VecR xl);

// fbgmat: displacement gradients of a cell: g (9 x 6n) is cleared; translation column m of
// node k holds p_k(j) in row 3(j-1)+m; rotation column 3+i of node k holds in row
// 3(j-1)+l: (a/2) p_k(3+j) sv_k(l, i) + (b/2) p_k(6+j) sw_k(l, i). Listing (idebug(1) >=
// 3): " ** G matrix **" and the nine rows of the first node's block.
void fbgmat(MatR g, int32_t n, double a, double b, VecR p, VecR sv, VecR sw);

// fbgadd: g(3(j-1)+i, 3+i) of node k's block += s a_k(j) b_k(i), i, j = 1..3.
void fbgadd(MatR g, VecR a, VecR b, double s, int32_t n);

// trbeam: frame of the 3-node element at xi on the section point offset (dy, dz) =
// (a1 - a2, b1 - b2).
//   t       out  6 x 6: e1, e2, e3 as columns of both diagonal blocks.
//   n, s    out  shp3n at (xi, a1, b1, a2, b2).
//   x, v1, v2 in 9: coordinates and y and z directors of the three nodes.
// g1 = sum_k N_k' [x_k + s1 dy/2 v1_k + s2 dz/2 v2_k]; g3 = s2/2 sum_k N_k v2_k;
// e1 = g1/|g1|, e2 = unit(g3 x g1), e3 = e1 x e2. No degenerate case is tested.
void trbeam(MatR t, VecR n, MatR s, VecR x, double xi, double a1, double b1, double a2,
            double b2, VecR v1, VecR v2, double s1, double s2);

// det_min: a cell Jacobian determinant at or below this value is singular.
inline constexpr double det_min = 1e-7;

// cell_inverse: determinant of the 3 x 3 matrix j by cofactors (det, always); when it is
// above det_min, jinv = j^-1 and the result is true; otherwise jinv is not written.
bool cell_inverse(MatR jinv, double& det, MatR j);

// fill_gradients: g (9 x 6n) cleared, then per node k: translation column m holds p_k(j)
// in row 3(j-1)+m; rotation column 3+kk holds ha p_k(3+j) sv_k(i, kk) + hb p_k(6+j)
// sw_k(i, kk) in row 3(j-1)+i (the core of fbgmat and gmatbm).
void fill_gradients(MatR g, int32_t n, double ha, double hb, VecR p, VecR sv, VecR sw);

// list_gradients: with idebug(1) >= 3, " ** G matrix **" (list-directed) and the first
// ncol terms of each of the nine rows of g by "(6e12.4,/,tr2,6e12.4)".
void list_gradients(MatR g, int32_t ncol);

// station_locals: the nodal data of the 3-node element in the station frame t (trbeam):
// ul(6 (k-1) + i) = sum_m t(m, i) u(6 (k-1) + m), i = 1..6; xl, v1l, v2l(3 (k-1) + i) =
// sum_m t(m, i) x, v1, v2(3 (k-1) + m), i = 1..3; k = 1..3.
//   u   in  18: nodal displacements (or increments);  x, v1, v2  in  9 each.
void station_locals(MatR t, VecR u, VecR x, VecR v1, VecR v2, VecR ul, VecR xl, VecR v1l,
                    VecR v2l);

// skew3: s (3 x 3 by columns) gets the six off-diagonal entries with s w = a x w; the
// diagonal is left as the caller had it.
void skew3(MatR s, VecR a);

}  // namespace vyx
