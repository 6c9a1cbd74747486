// modal.hpp: the modal results of the eigen solution: participation factors, modal damping,
// expansion of the mode shapes to the nodes, the modal listing and result-file blocks.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"
#include "solver/eigen/eigen.hpp"

namespace vyx {

// prtpar: participation factors pfac(6(L-1)+d) = 1_dᵀ·M·φ_L of every mode L, direction d.
//   pfac    out  6 nroot terms.   smass, maxm, nwm: the mass store.   ssvec, sseig: modes.
//   nid     in   6 x numnp equation numbers (only 1..neqns count).   nc: not used.
//   ssw6, sstt   work, neqns terms.   idebug(1) >= 3: the factor table to the listing.
void prtpar(VecR pfac, VecR smass, MatR ssvec, VecR sseig, MatI nid, VecI maxm, int32_t nwm,
            int32_t neqns, int32_t numnp, int32_t nroot, int32_t nc, VecR ssw6, VecR sstt);

// moddmp: modal damping dmod(L) = φ_Lᵀ·C·φ_L / λ_L.
//   dmod  out  nroot terms.   c: damping matrix in skyline store with the addresses maxa.
//   ssvec, sseig: the modes.  nc, ntab, nwktl, ssw6: not read (C·φ of a group of modes is
//   formed beside the tables).
void moddmp(VecR dmod, int32_t nroot, VecR c, VecI maxa, MatR ssvec, VecR sseig, int32_t neqns,
            int32_t nc, int32_t ntab, int32_t nwktl, VecR ssw6);

// exndis: expand the eigenvectors to six values per node, slave values restored.
//   phi6    out  6 numnp nroot: mode L, node k, direction d at 6 numnp(L-1) + 6(k-1) + d.
//   ssvec   in   neqns x nc eigenvectors.   coor: 3 x numnp coordinates (internal order).
//   mstnod  in   master of each node (> 0 rigid link, -r MPC entry r or, r > nummpc,
//                node equalisation).   nid: 6 x numnp equation numbers.
//   cmpc    in   36 words per MPC entry: the 6 x 6 matrix G of u_slave = G·v, by columns.
void exndis(VecR phi6, MatR ssvec, MatR coor, VecI mstnod, MatI nid, int32_t numnp,
            int32_t neqns, int32_t nroot, VecR cmpc, int32_t nummpc);

// prtmod: modal listing (participation factors, effective mass ratios, total mass, modal
// damping, frequencies and mode shapes) and the four blocks of the result file.
//   sseig, nroot, numnp   the modes; nc: not used; ndf: components per node (6).
//   phi6, pfac, dmod      from exndis, prtpar, moddmp.   totm: 6 total masses.
//   lout   listing unit.  idnp: external node ids, newnod: internal number of each node.
//   iunit, kresbf, lresbf, resbuf: the result file and its record buffer (wrmode).
void prtmod(VecR sseig, int32_t nc, int32_t nroot, int32_t numnp, int32_t ndf, VecR phi6,
            VecR pfac, VecR dmod, VecR totm, int32_t lout, VecI idnp, VecI newnod,
            int32_t iunit, int32_t& kresbf, int32_t lresbf, VecI resbuf);

// chkeig: for each of the nc vectors phi (column j of ssvec, neqns terms): K phi with the
// skyline stiffness stf (diagonal addresses maxa), then phi . K phi, written to the
// listing beside the eigenvalue sseig(j) as "('check eig=',e12.4,' eigen value=',e12.4)".
//   tt  work  neqns terms (K phi).
void chkeig(int32_t nc, VecR stf, VecI maxa, MatR ssvec, VecR sseig, int32_t neqns, VecR tt);

}  // namespace vyx
