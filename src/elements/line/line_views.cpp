// line_views.cpp: LineViews, LineWork, beam_matrix, truss_matrix, list_global_matrix.
#include "elements/line/line_views.hpp"

#include "common/commons.hpp"
#include "tables/workarea.hpp"
#include "elements/fiber/fiber_beam.hpp"
#include "elements/line/elastic_beam.hpp"
#include "elements/line_common/end_displacements.hpp"
#include "common/table_layouts.hpp"
#include "elements/line/truss.hpp"
#include "io/record_io.hpp"
#include "model/line_axes.hpp"

namespace vyx {

LineViews::LineViews(const Tables& t, const LineCounts& c)
    : coor(&a[t.coor], 3, c.numnp, "coor"),
      xyz(&a[t.xyz], 3, c.numnp, "xyz"),
      ielnd(&ia[t.ielnd], 2, c.numel, "ielnd"),
      ielpr(&ia[t.ielpr], 2, c.numel, "ielpr"),
      ipr(&ia[t.ipr], c.nipw, c.nptab, "ipr"),
      rpr(&a[t.rpr], c.nrpw, c.nptab, "rpr"),
      prval(&a[t.prval], c.nptab, "prval"),
      rmat(&a[t.rmat], c.nmatw, c.nmtab, "rmat"),
      mtype(&ia[t.mtype], c.nmtab, "mtype"),
      spcrv(&a[t.spcrv], c.nsppt, 3, "spcrv"),
      ndv3(&a[t.ndv3], 6, c.numnp, "ndv3"),
      els6a(&a[t.els6a], 6, c.numel, "els6a"),
      els6b(&a[t.els6b], 6, c.numel, "els6b"),
      nss1(&a[t.nss1], c.numns, "nss1"),
      nss2(&a[t.nss2], c.numns, "nss2"),
      nss3(&a[t.nss3], c.numns, "nss3"),
      nss5(&a[t.nss5], 5, c.numns, "nss5"),
      insst(&ia[t.insst], 3, c.numns, "insst"),
      gapsv(&a[t.gapsv], c.numgap, "gapsv"),
      igapsv(&ia[t.igapsv], c.numgap, "igapsv"),
      rodst(&a[t.rodst], 6, c.numrod, "rodst"),
      trs3a(&a[t.trs3a], 3, c.numtrs, "trs3a"),
      trs3b(&a[t.trs3b], 3, c.numtrs, "trs3b"),
      trs12(&a[t.trs12], 12, c.numtrs, "trs12"),
      itrst(&ia[t.itrst], 3, c.numtrs, "itrst"),
      idel(&ia[t.idel], c.numel, "idel"),
      idnp(&ia[t.idnp], c.numnp, "idnp"),
      isec(&ia[t.isec], 4 * c.numsec, "isec"),
      cell(&a[t.cell], 6 * c.mxcels, "cell"),
      cls3a(&a[t.cls3a], 3 * c.numcel, "cls3a"),
      cls3b(&a[t.cls3b], 3 * c.numcel, "cls3b"),
      cls4(&a[t.cls4], 4 * c.numcel, "cls4"),
      iclst(&ia[t.iclst], c.numcel, "iclst")
{
}

void LineWork::clear()
{
    // Both matrices must be zeroed before each element, because stifk0 accumulates into k0 ((k0 +
    // s) / a * 2) and into ks (+=), so values left from the previous element would be added in.
    for (int32_t k = 0; k < 144; ++k) ekb[k] = ksb[k] = 0.0;
}

bool beam_matrix(const LineViews& v, LineWork& w, int32_t e, int32_t p, int32_t g, int32_t kanal)
{
    const int32_t i = v.ielnd(1, e), j = v.ielnd(2, e);
    // The material index comes from ipr word ipr_mat; E and G are rmat words 1 and 2 of that
    // material.
    const int32_t m = v.ipr(ipr_mat, p);
    const double em = v.rmat(1, m), gm = v.rmat(2, m);
    // The test !(em > 0) also rejects a NaN modulus; ek then stays as clear() left it, and eldrot
    // is not called.
    if (!(em > 0.0)) return false;
    // eldrot fills tr, xl, ax1 (the end coordinates passed on as xe), eldisp and ax2 to ax4 from
    // both nodes' coordinates, nodal vectors and the element states.
    eldrot(w.tr, w.xl, w.ax1, w.eldisp, w.ax2, w.ax3, w.ax4, v.coor.col(i), v.coor.col(j), v.xyz.col(i),
           v.xyz.col(j), v.ndv3.col(i), v.ndv3.col(j), v.els6a.col(e), v.els6b.col(e), kanal, v.idnp(i),
           v.idnp(j), v.idel(e));
    // trnsf builds the 6 x 6 frame tr from the first three words of ax2 and ax3; it must follow
    // eldrot and precede stifk0, which reads tr as t.
    trnsf(w.tr, w.ax2.from(1, 3), w.ax3.from(1, 3));
    // The rpr column is the section record and rodst column g supplies eps0; with kanal >= 2,
    // stifk0 also adds ks into ek.
    stifk0(w.ek, w.ks, em, gm, v.rpr.col(p), w.eldisp, w.ax1, v.rodst.col(g), w.tr, kanal, v.idel(e));
    return true;
}

void truss_matrix(const LineViews& v, LineWork& w, const LineCounts& c, int32_t e, int32_t p,
                  int32_t g, int32_t kanal, int32_t iiter, bool geometric_type)
{
    const int32_t i = v.ielnd(1, e), j = v.ielnd(2, e);
    // The geometric type takes its end data from eldloc, which reads no model coordinates and no
    // kanal; the other type uses eldtru.
    if (geometric_type)
        eldloc(w.tr, w.xl, w.eldisp, v.xyz.col(i), v.xyz.col(j), v.ndv3.col(i), v.ndv3.col(j),
               v.els6b.col(e), v.idnp(i), v.idnp(j), v.idel(e));
    else
        eldtru(w.tr, w.xl, w.eldisp, v.coor.col(i), v.coor.col(j), v.xyz.col(i), v.xyz.col(j),
               v.ndv3.col(i), v.ndv3.col(j), v.els6b.col(e), kanal, v.idnp(i), v.idnp(j), v.idel(e));
    // The last argument is the geometric switch: 0 for the geometric type, kanal otherwise.
    trumat(w.ek, v.rpr.col(p), v.ipr.col(p), v.mtype, v.rmat, v.itrst.col(g), v.trs12.col(g),
           v.trs3a.col(g), v.trs3b.col(g), c.nrpw, c.nipw, c.nmtab, c.nmatw, w.eldisp, w.xl, iiter,
           geometric_type ? 0 : kanal);
}

int32_t fiber_matrix(const LineViews& v, LineWork& w, const LineCounts& c, int32_t e, int32_t p,
                     int32_t g, int32_t kanal, int32_t iiter)
{
    const int32_t i = v.ielnd(1, e), j = v.ielnd(2, e);
    // code comes from eldfib and status from fibbm; both start at 0, so status stays 0 when fibbm
    // is skipped.
    int32_t code = 0, status = 0;
    eldfib(w.tr, w.xl, w.ax1, w.eldisp, w.ax2, w.ax3, w.ax4, v.coor.col(i), v.coor.col(j),
           v.xyz.col(i), v.xyz.col(j), v.ndv3.col(i), v.ndv3.col(j), v.els6a.col(e), v.els6b.col(e),
           kanal, v.idnp(i), v.idnp(j), v.idel(e), code);
    // fibbm runs only when eldfib returned code 0; rmat is handed over flattened as nmatw * nmtab
    // words.
    if (code == 0)
        fibbm(w.ek, w.ks, g, w.eldisp, w.ax1, v.ipr.col(p), VecR(v.rmat.data(), c.nmatw * c.nmtab, "rmat"),
              v.mtype, v.rpr.col(p), v.isec, v.cell, c.nipw, c.nmatw, c.nmtab, c.nrpw, c.numsec,
              c.numcel, c.mxcels, w.ax2, w.ax3, v.cls3a, v.cls3b, v.iclst, v.cls4, iiter, kanal,
              v.idel(e), status);
    if (code == 0 && status == 0) return 0;
    // A nonzero eldfib code picks the frame message even when status is also set; otherwise the
    // failure came from fibbm.
    fiber_element_error(v.idel(e), code != 0
                                       ? "no local axes (zero length, or reference vector zero or along the member)"
                                       : "singular cell jacobian");
    return fiber_singular;
}

void list_global_matrix(MatR ek, const char* label, int32_t value)
{
    const int32_t lout = runctl.lout;
    write_list(lout, " ** global element stiffness (Kd+Ks)**");
    write_list(lout, label, value);
    // Each of the 12 rows is written as its row number and 12 values, six to a line.
    for (int32_t r = 1; r <= 12; ++r) {
        FmtList row;
        for (int32_t k = 1; k <= 12; ++k) row.add(ek(r, k));
        write_fmt(lout, "(i5,1p,6e12.5,/,tr5,1p,6e12.5)", r, row);
    }
}

}  // namespace vyx
