// fiber_beam.hpp: the 2-node fiber-section beam (property type 0) and its cell kernels.
//   fiber_beam.cpp     eldfib, fibbm, jacinv, bmhlp, cell_b0, gmatbm, bmbxi, kvx12 (the
//                      last two are called by no phase)
//   cellms.cpp         cellms: lumped masses at the stations of the fiber-section elements
//
// The element is a degenerated-continuum beam: every section cell is a material point at
// mid-length (one point along the element, weight 2) with a normal strain and two shear
// strains. x = sum_a N_a(xi) (X_a + y V_a + z W_a), u = sum_a N_a (u_a + y th_a x V_a +
// z th_a x W_a), N1 = (1-xi)/2, N2 = (1+xi)/2; y, z the cell's section coordinates,
// V, W the local y and z directors of the ends, hy, hz the section depths (rpr 11, 12).
// B0 is kept as 3 x 12 (rows eps, gxy, gxz; a column per degree of freedom), the layout of
// the shared cell kernels. Cell records: cell(1..6) = y, z, area, wy, wz, wn.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// Status of a fiber element whose cell Jacobian or local frame is singular.
inline constexpr int32_t fiber_singular = -5;

// fiber_element_error: the listing line that names a fiber element (2- or 3-node) whose
// matrix cannot be formed: " *** error fiber-section element", the id (i10), " : " and why.
void fiber_element_error(int32_t elid, const char* why);

// eldfib: end data of a fiber beam in its local axes.
//   t       out  6 x 6 frame of axisbm (written only when code = 0).
//   xl      out  length |X2 - X1| of the end positions.
//   xe      out  6: local end coordinates (t^T X1, t^T X2).
//   eldisp  out  12: t^T (u1, th1), t^T (u2, th2).
//   vy, vz  out  6: local y and z directors of both ends (from s6a, s6b).
//   th      out  6: the global end rotations th1, th2.
//   c1, c2  in   3: coor of the ends (kanal != 0: positions c + u/2, mid-step).
//   x1, x2  in   3: xyz of the ends (kanal = 0: the positions).
//   u1, u2  in   6: ndv3 of the ends.   s6a, s6b  in  6: the element's els6a, els6b.
//   code    out  axisbm's code: 0, or 1/2/3 for a degenerate frame (the other outputs are
//                then not formed).
// Reference vector s6b(1..3) + s6b(4..6). Listing (idebug(1) > 1): the eldisp lines.
void eldfib(MatR t, double& xl, VecR xe, VecR eldisp, VecR vy, VecR vz, VecR th, VecR c1,
            VecR c2, VecR x1, VecR x2, VecR u1, VecR u2, VecR s6a, VecR s6b, int32_t kanal,
            int32_t id1, int32_t id2, int32_t elid, int32_t& code);

// fibbm: 12 x 12 stiffness of a fiber beam in local axes, integrated over the cells.
//   k       out  12 x 12, symmetric (cleared by the caller).
//   kg      in/out 12 x 12 initial-stress part, upper triangle accumulated when kanal = 2
//                (cleared by the caller); added into k.
//   off     in   the element's cell-state offset (ielpr word 2).
//   eldisp, xe, vy, vz  in  from eldfib.
//   pi, pr  in   the property's ipr and rpr records (ipr 1, 2 parts, 4 first part, 6
//                warping switch, 8 first cell; rpr 8-10 factors, 11, 12 hy, hz).
//   rmat, mtype  in  material tables (nmatw x nmtab, nmtab).
//   isec, cell   in  section parts (4 x numsec) and cells (6 x mxcels).
//   cls3a, cls3b, iclst, cls4  in  committed cell stresses, strains, states, histories
//                (numcel records; read only).
//   iiter   in   <= 1: elastic moduli and stresses; otherwise celstr and the tangents.
//   kanal   in   2 adds the initial-stress terms.
//   status  out  0, or fiber_singular when a cell's Jacobian determinant is 1e-7 or less
//                (its message written, the cell left out).
// Listing (idebug(1) >= 3): per cell the counts, B0 and (kanal = 2) the G matrix.
void fibbm(MatR k, MatR kg, int32_t off, VecR eldisp, VecR xe, VecI pi, VecR rmat, VecI mtype,
           VecR pr, VecI isec, VecR cell, int32_t nipw, int32_t nmatw, int32_t nmtab,
           int32_t nrpw, int32_t numsec, int32_t numcel, int32_t mxcels, VecR vy, VecR vz,
           VecR cls3a, VecR cls3b, VecI iclst, VecR cls4, int32_t iiter, int32_t kanal,
           int32_t elid, int32_t& status);

// jacinv: Jacobian of a cell at mid-length: rows dX/dxi = (X2-X1)/2 + y (V2-V1)/2 +
// z (W2-W1)/2, dX/deta = (V1+V2) hy/4, dX/dzeta = (W1+W2) hz/4 (xe, v, w: 6 each).
//   jinv, det  out  inverse (when det > 1e-7) and determinant.
//   p       out  18: for node a = 1, 2 the gradients grad N_a, grad(N_a y), grad(N_a z) =
//                jinv (dN_a, 0, 0), jinv (y dN_a, hy/4, 0), jinv (z dN_a, 0, hz/4),
//                dN = (-1/2, 1/2).
//   status  out  fiber_singular when det <= 1e-7, with the listing line
//                " **determinant is too small to calculate the reverse **" and det;
//                jinv and p are then not written. Otherwise untouched.
void jacinv(MatR jinv, double& det, VecR p, VecR xe, VecR v, VecR w, double y, double z,
            double hy, double hz, int32_t& status);

// bmhlp: B0 (3 x 12) of a cell from p (18, jacinv) and the director matrices sv, sw (18,
// celpos): b0mat with the physical gradients (s1 = s2 = 2).
void bmhlp(MatR b0, VecR p, VecR sv, VecR sw);

// cell_b0: the whole B0 (3 x 12) of a cell: b0 cleared, bmhlp, the warping terms (fbbmt2
// with the depths rpr(hy, hz), the cell's wy, wz, the end coordinates xe (6) and V x W per
// end vw (6)) when the property asks for them (ipr(ipr_xstrain) > 0), then the shear
// factors rpr(sfac1..3) (celscl).
//   ipr, rpr  in  the property's records;  jinv  in  3 x 3 from jacinv.
void cell_b0(MatR b0, VecR p, VecR sv, VecR sw, MatR jinv, VecI ipr, VecR rpr, double wy,
             double wz, VecR xe, VecR vw);

// gmatbm: G (9 x 12) of a cell: translation column c of node a has dN_a/dx_j in row
// 3(j-1)+c; rotation column k has grad(N_a y)_j sv(i,k) + grad(N_a z)_j sw(i,k) in row
// 3(j-1)+i. Listing (idebug(1) >= 3): " ** G matrix **" and the nine rows.
void gmatbm(MatR g, VecR p, VecR sv, VecR sw);

// bmbxi: strain-rotation table of a cell times m (a routine no phase calls).
//   len, xi, y, z  in  element length, station, section coordinates.
//   d       in   12 local end displacements.
//   m       in   7 x 12.   res  out  3 x 12 = A m, A (3 x 7) holding ex = (du - y dthz +
//                z dthy)/L, gxy = (dv - z dthx)/L, gxz = (dw + y dthx)/L and the rotations
//                at xi (see the definition).
void bmbxi(double len, double xi, double y, double z, VecR d, MatR m, MatR res);

// kvx12: k (12 x 12) becomes diag(I, T^) k diag(I, T^)^T with T^(i, j) = t(j, i) (the
// second node's rows and columns turned); last (12) receives the last column of the
// result. A routine no phase calls.
void kvx12(MatR k, MatR t, VecR last);

// cellms: lumped masses at the n stations of a fiber element (n = 2: the two ends of the
// 2-node fiber beam, xi = -1, +1, weights 1, 1; n = 3: the three nodes of the 3-node
// element, middle node last, xi = -1, +1, 0, weights 2 x (0.16666667, 0.16666667,
// 0.6666667)).
//   m     out  n masses: weight x sum over the cells of the parts whose material has E > 0
//              of det rho Aw, rho = rmat(3)/g, Aw = 4 area/(s1 s2) (s1, s2 = pr(11),
//              pr(12)), det the cell Jacobian of celjac after shp2n at (xi, eta, zeta);
//              a singular det writes celjac's message and is used as it is.
//   pr    in   the property's rpr record (24);  pi  in  its ipr record (8).
//   cell, isec, rmat  in  the cell, section-part and material tables.
//   g     in   gravity acceleration;  nmatw  in  words per material.
//   x, v1, v2  in  node coordinates and the local y and z directors, 3 per node (3n).
//   s, dn, shp work (27 words each, cleared by the caller; middle-node columns stay 0).
//   elid  in   external element id (listing, idebug(1) >= 3: per cell "icel=" and
//              "a,b,xi,det=").
void cellms(VecR m, VecR pr, VecI pi, VecR cell, VecI isec, VecR rmat, double g,
                          int32_t nmatw, VecR x, VecR v1, VecR v2, VecR s, VecR dn, VecR shp,
                          int32_t n, int32_t elid);

}  // namespace vyx
