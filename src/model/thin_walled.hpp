// thin_walled.hpp: warping function of free torsion of a thin-walled line model.
//   thin_walled.cpp  thmrg, thin00, thinas and the segment helpers
//
// A section is a set of points (c1, c2: y and z, or radius and angle in radians for a
// polar point) joined by wall segments (ends(1..2, s), kind 0 straight / not 0 arc,
// shear modulus c(s), thickness t(s), length L(s)). The warping is one value per point
// unknown, up to a constant, normalised to zero mean over the wall.
#pragma once

#include <cstdint>

#include "common/arrays.hpp"

namespace vyx {

// thmrg: merge points that practically coincide and number the used points.
//   t       in      nseg thicknesses (tmax = the largest).
//   polar   in      npts: 0 plane point, otherwise polar.
//   neqw    out     number of unknowns (points used by a segment after merging).
//   npts, nseg  in  counts.
//   c1, c2  in      npts point coordinates.
//   ends    in/out  2 x nseg segment points; rewritten to the surviving points.
//   num     out     npts: unknown number of each point, 0 for an unused point.
//   stat    work    npts point states.
// Point j merges into point i (i != j) when their distance d <= 0.5 tmax, d <= 0.125 t(s)
// for the first segment s that ends at j, and j has received no point itself; a point
// merged into a merged point goes on to that point's final point.
// Listing: "(' neqw=',i6)".
void thmrg(VecR t, VecI polar, int32_t& neqw, int32_t unused1, int32_t unused2, int32_t npts,
           int32_t nseg, VecR c1, VecR c2, MatI ends, VecI num, VecI stat);

// thin00: assemble (thinas) and solve the warping system, normalise, and form the
// derivative and end values of every segment.
//   dw      out  nseg: (w(q2) - w(q1)) / L(s).
//   we      out  2 x nseg: w at both ends of each segment.
//   kind, num, c1, c2, ends, c, t, len  in  the line model after thmrg.
//   a       work neqw x neqw system matrix (leading dimension neqw).
//   w       work/out  neqw: right-hand side, then the normalised warping values.
// The first neqw - 1 equations are solved with w(neqw) = 0 (gausol, tol 1e-7).
// Listing: " derivative of warping function" and dw by "(6g12.5)". An ill-conditioned
// system writes " ** error ill conditioned matrix( in thin00)" and stops the program.
void thin00(VecR dw, MatR we, int32_t unused1, int32_t unused2, int32_t npts, int32_t nseg,
            int32_t neqw, VecI kind, VecI num, VecR c1, VecR c2, MatI ends, VecR c, VecR t,
            VecR len, MatR a, VecR w);

// thinas: clear a (neqw x neqw) and b (neqw) and add, per segment with unknowns q1, q2,
// k at (q1,q1), (q2,q2), -k at (q1,q2), (q2,q1), f at q1 and -f at q2 (k, f of
// thin_straight_terms or thin_arc_terms).
void thinas(MatR a, VecR b, int32_t neqw, int32_t nseg, VecI kind, VecI num, VecR c1, VecR c2,
            MatI ends, VecR c, VecR t, VecR len);

// thin_straight_terms: k = c t / L, f = k (y1 z2 - y2 z1) of a straight segment.
void thin_straight_terms(double& k, double& f, double c, double t, double len, double y1,
                         double z1, double y2, double z2);

// thin_arc_terms: k = c t / 2, f = k r1 (th2 - th1) of an arc segment (r1 the radius of
// its first end, th1, th2 the angles of its ends).
void thin_arc_terms(double& k, double& f, double c, double t, double r1, double th1, double th2);

// thin_normalise: subtract from w(1..neqw) the mean over the wall, sum over s of
// (w(q1) + w(q2))/2 t(s) L(s) / sum of t(s) L(s).
void thin_normalise(VecR w, int32_t nseg, VecI num, MatI ends, VecR t, VecR len);

// thin_segment_warping: we(1, s) = w(q1), we(2, s) = w(q2), dw(s) = (w(q2) - w(q1)) / L(s).
void thin_segment_warping(VecR dw, MatR we, VecR w, int32_t nseg, VecI num, MatI ends, VecR len);

// thin_lengths_normalise: L(s) = distance of the segment's end points (plane coordinates),
// then thin_normalise (a routine the run does not call).
void thin_lengths_normalise(VecR w, int32_t nseg, VecI num, MatI ends, VecR c1, VecR c2, VecR t,
                            VecR len);

}  // namespace vyx
