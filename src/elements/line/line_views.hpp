// line_views.hpp: what the line-element stiffness and damping phases share: the views of
// their tables, the element work arrays, and the element matrices of the elastic beam
// and the truss (the two families both phases form the same way).
#pragma once

#include <cstdint>

#include "common/arrays.hpp"
#include "common/commons.hpp"
#include "common/table_layouts.hpp"
#include "tables/tables.hpp"
#include "elements/line/line_phases.hpp"

namespace vyx {

// Views of the tables the phases read, at the start indices of t, sized by c.
struct LineViews {
    MatR coor, xyz;          // 3 x numnp: model and current coordinates
    MatI ielnd, ielpr;       // 2 x numel: end nodes; property and index within the group
    MatI ipr;                // nipw x nptab
    MatR rpr;                // nrpw x nptab
    VecR prval;              // nptab: the element's own damping coefficient
    MatR rmat;               // nmatw x nmtab
    VecI mtype;              // nmtab
    MatR spcrv;              // nsppt x 3: spring curves
    MatR ndv3;               // 6 x numnp: nodal vector read by the element routines
    MatR els6a, els6b;       // 6 x numel: line-element states
    VecR nss1, nss2, nss3;   // numns: spring states
    MatR nss5;               // 5 x numns
    MatI insst;              // 3 x numns
    VecR gapsv;              // numgap: gap lengths (force pass)
    VecI igapsv;             // numgap
    MatR rodst;              // 6 x numrod: elastic-beam states
    MatR trs3a, trs3b;       // 3 x numtrs: truss states
    MatR trs12;              // 12 x numtrs
    MatI itrst;              // 3 x numtrs
    VecI idel, idnp;         // element and node ids
    VecI isec;               // 4 numsec: section parts
    VecR cell;               // 6 mxcels: section cells
    VecR cls3a, cls3b, cls4; // 3, 3, 4 numcel: committed fiber-cell stresses, strains, histories
    VecI iclst;              // numcel: committed fiber-cell states
    LineViews(const Tables& t, const LineCounts& c);
};

// Work arrays of one phase, reused element after element.
struct LineWork {
    double ekb[144], ksb[144], trb[36], edb[12], ax1b[6], ax2b[6], ax3b[6], ax4b[6], wb[6];
    MatR ek{ekb, 12, 12, "ek"}, ks{ksb, 12, 12, "ks"}, tr{trb, 6, 6, "tr"};
    VecR eldisp{edb, 12, "eldisp"}, ax1{ax1b, 6, "axis1"}, ax2{ax2b, 6, "axis2"};
    VecR ax3{ax3b, 6, "axis3"}, ax4{ax4b, 6, "axis4"}, w{wb, 6, "w"};
    double xl = 0.0;   // element length
    // Clears the element matrix and the initial-stress matrix.
    void clear();
};

// The words of one line element that both phases read before their switch on the type.
struct LineElement {
    int32_t e;      // the element
    int32_t p;      // its property (ielpr word ielpr_prop)
    int32_t g;      // its index within its group (ielpr word ielpr_grp)
    int32_t i, j;   // its end nodes
    int32_t pt;     // the property type code, ipr word ipr_ptype
};

// walk_line_elements: the element loop of the phases. For every line element in element
// order but the rigid links (pt_rigid), w's element matrices are cleared and form(el) is
// called; form returns false to end the walk at once (a singular element).
template <class Form>
void walk_line_elements(const LineViews& v, LineWork& w, int32_t numel, Form&& form)
{
    for (int32_t e = 1; e <= numel; ++e) {
        const int32_t p = v.ielpr(ielpr_prop, e);
        const LineElement el{e, p, v.ielpr(ielpr_grp, e), v.ielnd(1, e), v.ielnd(2, e),
                             v.ipr(ipr_ptype, p)};
        if (el.pt == pt_rigid) continue;
        w.clear();
        if (!form(el)) return;
    }
}

// beam_matrix: the elastic beam (type 10) of element e, property p, group index g, in
// global axes in w.ek (end data by eldrot, axes by trnsf, K0 and ks by stifk0). Nothing
// is formed when the material's E is not above 0; returns whether ek was formed.
bool beam_matrix(const LineViews& v, LineWork& w, int32_t e, int32_t p, int32_t g, int32_t kanal);

// truss_matrix: the truss (types 11 and 111) of element e in local axes in w.ek: end data
// by eldtru (type 11) or eldloc (type 111), then trumat with the geometric switch kanal
// (type 11) or 0 (type 111). The caller turns ek to global axes.
void truss_matrix(const LineViews& v, LineWork& w, const LineCounts& c, int32_t e, int32_t p,
                  int32_t g, int32_t kanal, int32_t iiter, bool geometric_type);

// fiber_matrix: the fiber beam (type 0) of element e, property p, cell offset g, in local
// axes in w.ek (end data by eldfib, stiffness by fibbm with the initial-stress part in
// w.ks); the caller turns ek to global axes. Returns 0, or fiber_singular when the
// element's frame or a cell Jacobian is singular: the element is then named on the
// listing and ek is not to be assembled.
int32_t fiber_matrix(const LineViews& v, LineWork& w, const LineCounts& c, int32_t e, int32_t p,
                     int32_t g, int32_t kanal, int32_t iiter);

// list_global_matrix: debug listing of a 12 x 12 element matrix in global axes under the
// heading " ** global element stiffness (Kd+Ks)**" and the line label, value.
void list_global_matrix(MatR ek, const char* label, int32_t value);

}  // namespace vyx
