// Global matrices formed by walking every element: the lumped global mass, the total mass
// and the mass-proportional damping. They call the element routines of each family (line,
// fiber, shell) and add node blocks through the constraint transformation.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// glmass: lumped global mass into smass (cleared by the caller, addresses maxm): line
// elements of types 10, 11, 111 (gamma / g x 0.5 x area x L per node) and 0 (cellms),
// 3-node elements (cellms), shells (shlvol), concentrated masses (amass / g on the dofs
// of the code, rotations included), each node block through rigtrn. Lists the diagonal.
void glmass(VecR smass, int32_t neqns, int32_t numnp, int32_t numel, int32_t numqb,
            int32_t numsec, int32_t nipw, int32_t nrpw, int32_t nptab, int32_t nmatw,
            int32_t nmtab, int32_t numms, int32_t nummpc, VecI ielnd, VecI iqbnd, VecI ielpr,
            VecI ipr, VecR rmat, VecI isec, VecR amass, VecI imass, VecI nid, VecI mstnod,
            VecI maxm, VecR xyz, double gacc, VecR rpr, VecR cmpc, VecR els6a, VecR els6b,
            VecR qbs9a, VecR qbs9b, int32_t mxcels, VecR cell, VecI ishnd, VecR shs4,
            VecR shs12, int32_t numels, int32_t nwm, VecI idel);

// add_nodal_block: one node's packed 6 x 6 block (21 words) through rigtrn (extension flag
// 11 for an MPC slave keeping an own equation, else 0) into the store with addresses addr.
void add_nodal_block(VecR store, VecI addr, VecR block, int32_t node, VecI nid, VecI mstnod,
                     VecR xyz, VecR cmpc, int32_t nummpc, int32_t neqns);

// totmas: total mass per direction (6): the diagonal terms smass(maxm(k)) of every node
// dof whose equation k lies in 1..neqns. nwm not read.
void totmas(VecR tmass, VecR smass, VecI nid, VecI maxm, int32_t nwm, int32_t numnp,
            int32_t neqns);

// gldamp: mass-proportional damping into c (addresses maxa): f x m on the translations of
// every line element of types 0, 10, 11, 3-node element and shell, f = alpha + |prval|
// when prval < 0, else alpha; alpha x the concentrated masses. nwktl not read.
void gldamp(VecR c, int32_t neqns, int32_t numnp, int32_t numel, int32_t numqb,
            int32_t numsec, int32_t nipw, int32_t nrpw, int32_t nptab, int32_t nmatw,
            int32_t nmtab, int32_t numms, int32_t nummpc, VecI ielnd, VecI iqbnd, VecI ielpr,
            VecI jsinf, VecI ipr, VecR rmat, VecI isec, VecR amass, VecI imass, VecI nid,
            VecI leqns, VecI leqqb, VecI mstnod, VecI maxa, VecR coor, double gacc, VecR rpr,
            VecR prval, VecR cmpc, VecR els6a, VecR els6b, VecR qbs9a, VecR qbs9b,
            int32_t mxcels, VecR cell, VecI ishnd, VecR shs4, VecR shs12, int32_t numels,
            int32_t nwktl, VecI idel, double alpha);

}  // namespace vyx
