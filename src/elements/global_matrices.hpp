// Global matrices formed by walking every element: the lumped global mass, the total mass
// and the mass-proportional damping. They call the element routines of each family (line,
// fiber, shell) and add node blocks through the constraint transformation.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"
#include "tables/element_blocks.hpp"

namespace vyx {

// Concentrated masses: numms records (node, dof code) and their weights.
struct ConcentratedMasses {
    MatI imass;   // imass(w, k): node, dof code (imass_width x numms)
    VecR amass;   // amass(k): the mass, given as a weight
};

// Constraint tables of the node blocks' transformation (rigtrn) and the equations.
struct NodeConstraints {
    VecI nid;              // 6 numnp: dof table in its number state
    VecI mstnod;           // numnp: master / slave mark of each node
    VecR cmpc;             // 36 nummpc: MPC coefficient blocks
    int32_t numnp = 0;
    int32_t nummpc = 0;
    int32_t neqns = 0;
};

// nodal_masses: the translational masses m(1..nnode) at the nodes of element e of block b,
// from coordinates x (3 x numnp). Line elements: types 10, 11, 111 gamma / g x 0.5 x area x
// L per node (0 without a material), type 0 cellms; 3-node elements cellms; shells shlvol.
// Returns false (m untouched) for a line element of any other type.
bool nodal_masses(const ElementBlock& b, int32_t e, const ElementData& d, const MatR& x,
                  double gacc, VecR m);

// glmass: lumped global mass into smass (cleared by the caller, addresses maxm): the
// nodal_masses of every element of every block on the translations of its nodes,
// concentrated masses (amass / g on the dofs of the code, rotations included), each node
// block through rigtrn (coordinates xyz, 3 x numnp). Lists the diagonal.
void glmass(VecR smass, VecI maxm, const ElementBlocks& blocks, const ElementData& d,
            const ConcentratedMasses& cm, const NodeConstraints& nc, VecR xyz, double gacc);

// add_nodal_block: one node's packed 6 x 6 block (21 words) through rigtrn (extension flag
// 11 for an MPC slave keeping an own equation, else 0) into the store with addresses addr.
void add_nodal_block(VecR store, VecI addr, VecR block, int32_t node, VecI nid, VecI mstnod,
                     VecR xyz, VecR cmpc, int32_t nummpc, int32_t neqns);

// totmas: total mass per direction (6): the diagonal terms smass(maxm(k)) of every node
// dof whose equation k lies in 1..neqns. nwm not read.
void totmas(VecR tmass, VecR smass, VecI nid, VecI maxm, int32_t nwm, int32_t numnp,
            int32_t neqns);

// gldamp: mass-proportional damping into c (addresses maxa): f x m (nodal_masses) on the
// translations of every element of every block, line elements of types 0, 10 and 11 only,
// f = alpha + |prval| when prval < 0, else alpha, through rigtrn with the element's jsinf
// word and its location numbers; alpha x the concentrated masses. Coordinates coor
// (3 x numnp). Listing (debug): the diagonal.
void gldamp(VecR c, VecI maxa, const ElementBlocks& blocks, const ElementData& d,
            const ConcentratedMasses& cm, const NodeConstraints& nc, VecR coor, double gacc,
            double alpha);

}  // namespace vyx
