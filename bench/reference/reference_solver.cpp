// reference_solver.cpp: decomp, redbak, redbak2, skymul, sspace, eigerr as they were before
// the multi-vector and threaded rework (one or two vectors a pass over the factor, one
// thread), kept in namespace vyx::ref as the benchmark's yardstick. Not part of the program.
#include "reference/reference_solver.hpp"

#include <cmath>
#include <cstdint>
#include <utility>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "reference/reference_kernels.hpp"
#include "solver/eigen/eigen.hpp"

namespace vyx::ref {


void decomp(VecR a, VecI maxa, int32_t n, int32_t iauto, int32_t& ierr)
{
    ierr = 0;
    if (n <= 1) return;   // one equation: the term is its own factor
    const int32_t lout = runctl.lout;

    double dmax = a(maxa(1)), dmin = a(maxa(1));   // extremes of the pivots and their equations
    int32_t jmax = 1, jmin = 1;

    // Position of the term of row i in column j, top(j) <= i <= j.
    auto pos = [&](int32_t i, int32_t j) { return maxa(j) + (j - i); };
    // Rows that column i (above its diagonal) shares with a column of top row topj above row i.
    auto overlap = [&](int32_t i, int32_t topj) {
        const int32_t nd = maxa(i + 1) - maxa(i) - 1;
        return nd < i - topj ? nd : i - topj;
    };
    // Step 1 for one term: g(i,j) = a(i,j) - sum over the shared rows r of l(r,i)·g(r,j).
    auto reduce1 = [&](int32_t i, int32_t j, int32_t topj) {
        const int32_t kk = overlap(i, topj);
        if (kk > 0) {
            const int32_t p = pos(i, j);
            a(p) -= ref::dot_fixed(a.from(maxa(i) + 1, kk).data(), a.from(p + 1, kk).data(), kk);
        }
    };
    // Steps 2 to 4 for column j; false when its pivot failed with iauto = 0.
    auto finish = [&](int32_t j) {
        const int32_t kn = maxa(j), ku = maxa(j + 1) - 1;
        // 2. l(i,j) = g(i,j)/d(i); d(j) = a(j,j) - sum of l(i,j)·g(i,j).
        if (ku > kn) {
            int32_t i = j;
            double b = 0.0;
            for (int32_t kk = kn + 1; kk <= ku; ++kk) {
                --i;
                const double c = a(kk) / a(maxa(i));
                b += c * a(kk);
                a(kk) = c;
            }
            a(kn) -= b;
        }
        // 3. Extremes of the pivots (the first equation wins a tie).
        const double piv = a(kn);
        if (piv > dmax) { dmax = piv; jmax = j; }
        if (piv < dmin) { dmin = piv; jmin = j; }
        // 4. Pivot test: |d| <= 1e-20 or NaN is a zero pivot.
        if (!(std::fabs(piv) > 1e-20)) {
            if (iauto == 0) {
                const char* fmt = "(/,/,' stop - stiffness matrix not positive definite  ',/,/,"
                                  "' nonpositive pivot for equation ',i10,/,/,' pivot =  ',e20.12,/,"
                                  "' Probably support conditions are insuficient **')";
                write_fmt(screen_unit, fmt, j, piv);
                write_fmt(lout, fmt, j, piv);
                ierr = j;
                return false;
            }
            write_fmt(lout, "(' automatical constrains **',/,' pivot for eqation ',i10,'  pivot=',e20.12)",
                      j, piv);
            a(kn) = 1.0;
        }
        return true;
    };

    // Columns in blocks of up to sixteen, j0 .. j0+nb-1: the terms of every block column in
    // rows above j0 are reduced together, four columns a call, so that each finished
    // column is fetched once for the whole block; then the block columns are finished in
    // order, each after the reduction of its terms in the rows of the block before it.
    // Every term gets the same operations, in the same order, as column by column.
    constexpr int32_t nblk = 16;
    for (int32_t j0 = 1; j0 <= n; j0 += nblk) {
        const int32_t nb = n - j0 + 1 < nblk ? n - j0 + 1 : nblk;
        int32_t top[nblk];
        int32_t tmin = j0;
        for (int32_t c = 0; c < nb; ++c) {
            top[c] = eig::sky_top(maxa, j0 + c);
            if (top[c] < tmin) tmin = top[c];
        }
        for (int32_t c = nb; c < nblk; ++c) top[c] = j0 + c;   // no terms
        // Groups of four block columns of neighbouring tops (similar lengths share best).
        int32_t ord[nblk];
        for (int32_t c = 0; c < nblk; ++c) {
            int32_t q = c;
            for (; q > 0 && top[ord[q - 1]] > top[c]; --q) ord[q] = ord[q - 1];
            ord[q] = c;
        }
        // 1. Terms in rows tmin+1 .. j0-1, in increasing row order.
        for (int32_t i = tmin + 1; i <= j0 - 1; ++i) {
            for (int32_t g = 0; g < nblk; g += 4) {
                if (i <= top[ord[g]]) break;   // no later group has a term in row i
                const double* y[4];
                int32_t len[4], p[4], lmax = 0;
                for (int32_t q = 0; q < 4; ++q) {
                    const int32_t c = ord[g + q];
                    len[q] = (c < nb && i > top[c]) ? overlap(i, top[c]) : 0;
                    if (len[q] < 0) len[q] = 0;
                    p[q] = len[q] > 0 ? pos(i, j0 + c) : 0;
                    y[q] = len[q] > 0 ? a.from(p[q] + 1, len[q]).data() : nullptr;
                    if (len[q] > lmax) lmax = len[q];
                }
                if (lmax == 0) continue;
                double sum[4];
                ref::dot_fixed4(a.from(maxa(i) + 1, lmax).data(), y, len, sum);
                for (int32_t q = 0; q < 4; ++q)
                    if (len[q] > 0) a(p[q]) -= sum[q];
            }
        }
        // 2.-4. The block columns in order.
        for (int32_t c = 0; c < nb; ++c) {
            const int32_t j = j0 + c;
            for (int32_t i = j0; i <= j - 1; ++i)
                if (i > top[c]) reduce1(i, j, top[c]);
            if (!finish(j)) return;
        }
    }

    int32_t nneg = 0;   // negative pivots after any replacement
    for (int32_t j = 1; j <= n; ++j)
        if (a(maxa(j)) < 0.0) ++nneg;
    write_fmt(lout, "('max diagonal term of stiffness (after decomp)',/,' dof no=',i10,"
                    "' max diagnal term=',1p,d12.4,/,' dof no=',i10,' min diagnal term=',1p,d12.4)",
              jmax, dmax, jmin, dmin);
    write_fmt(lout, "(' number of negative diagnal terms=',i5)", nneg);
}

void redbak(VecR a, VecR v, VecI maxa, int32_t n)
{
    // 1. Forward reduction: v(j) -= sum over the column's rows i of l(i,j)·v(i).
    for (int32_t j = 1; j <= n; ++j) {
        const int32_t kl = maxa(j) + 1, ku = maxa(j + 1) - 1;
        const int32_t len = ku - kl + 1;
        if (len > 0)
            v(j) -= ref::dot_fixed_rev(a.from(kl, len).data(), &v.from(j - len, len)(len), len);
    }
    // 2. Division by the pivots.
    for (int32_t j = 1; j <= n; ++j) v(j) /= a(maxa(j));
    // 3. Back substitution: v(i) -= l(i,j)·v(j) for the rows i of column j, j = n .. 2.
    for (int32_t j = n; j >= 2; --j) {
        const int32_t kl = maxa(j) + 1, ku = maxa(j + 1) - 1;
        const int32_t len = ku - kl + 1;
        if (len > 0)
            ref::axpy_rev(a.from(kl, len).data(), v(j), &v.from(j - len, len)(len), len);
    }
}

void redbak2(VecR a, VecR v1, VecR v2, VecI maxa, int32_t n)
{
    // 1. Forward reduction of both vectors, each term of a fetched once.
    for (int32_t j = 1; j <= n; ++j) {
        const int32_t kl = maxa(j) + 1, ku = maxa(j + 1) - 1;
        const int32_t len = ku - kl + 1;
        if (len > 0) {
            double s1 = 0.0, s2 = 0.0;
            ref::dot_fixed_rev2(a.from(kl, len).data(), &v1.from(j - len, len)(len), &v2.from(j - len, len)(len),
                                len, s1, s2);
            v1(j) -= s1;
            v2(j) -= s2;
        }
    }
    // 2. Division by the pivots.
    for (int32_t j = 1; j <= n; ++j) {
        v1(j) /= a(maxa(j));
        v2(j) /= a(maxa(j));
    }
    // 3. Back substitution.
    for (int32_t j = n; j >= 2; --j) {
        const int32_t kl = maxa(j) + 1, ku = maxa(j + 1) - 1;
        const int32_t len = ku - kl + 1;
        if (len > 0)
            ref::axpy_rev2(a.from(kl, len).data(), v1(j), &v1.from(j - len, len)(len), v2(j),
                           &v2.from(j - len, len)(len), len);
    }
}


void skyline_product(VecR tt, VecR b, VecR rr, VecI maxa, int32_t n)
{
    for (int32_t i = 1; i <= n; ++i) tt(i) = 0.0;
    // Upper triangle and diagonal: the terms of column i times rr(i) go to their rows.
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t kl = maxa(i), ku = maxa(i + 1) - 1;
        const int32_t len = ku - kl + 1;       // rows i, i-1, ..., top(i)
        if (len > 0) ref::axpy_rev(b.from(kl, len).data(), -rr(i), &tt(i), len);
    }
    // Lower triangle by symmetry: the off-diagonal terms of column i times their rows' rr.
    for (int32_t i = 2; i <= n; ++i) {
        const int32_t kl = maxa(i) + 1, ku = maxa(i + 1) - 1;
        const int32_t len = ku - kl + 1;
        if (len > 0)
            tt(i) += ref::dot_fixed_rev(b.from(kl, len).data(), &rr.from(i - len, len)(len), len);
    }
}

void skymul(VecR tt, VecR b, VecR rr, VecI maxa, int32_t n, int32_t nwm)
{
    if (n >= nwm) {   // diagonal store
        for (int32_t i = 1; i <= n; ++i) tt(i) = b(i) * rr(i);
        return;
    }
    ref::skyline_product(tt, b, rr, maxa, n);
}


namespace {

// Fixed-seed generator of the random parts of the starting vectors (splitmix64), so that
// every run of a model starts from the same vectors on every platform.
struct StartRandom {
    uint64_t state = 0x5DEECE66D2B7E151ull;
    // Next value, uniform in the open interval (-1, 1).
    double next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z = z ^ (z >> 31);
        const double u = (static_cast<double>(z >> 11) + 0.5) * 0x1.0p-53;   // (0, 1)
        return 2.0 * u - 1.0;
    }
};

// Listing of a packed triangle of order nc row by row, "(6e12.4)" a row.
void print_packed(int32_t lout, VecR p, int32_t nc)
{
    for (int32_t i = 1; i <= nc; ++i) {
        const int32_t from = eig::packed_pos(nc, i, i);
        write_fmt(lout, "(6e12.4)", p.from(from, nc + 1 - i));
    }
}

// Listing of a skyline matrix column by column, from the top of each column to its diagonal.
void print_skyline(int32_t lout, VecR s, VecI maxs, int32_t n)
{
    for (int32_t i = 1; i <= n; ++i) {
        write_list(lout, " column=", i);
        FmtList col;
        for (int32_t k = maxs(i + 1) - 1; k >= maxs(i); --k) col.add(s(k));
        write_fmt(lout, "(6g12.4)", col);
    }
}

}  // namespace

void sspace(VecR stf, VecR smass, VecI maxa, VecI maxm, MatR ssvec, VecR sseig, VecR sstt,
            VecR ssw6, VecR ssar, VecR ssbr, double& toler, MatR ssred, VecR ssd, VecR sstol,
            int32_t neqns, int32_t /*nwktl*/, int32_t nwm, int32_t nroot, int32_t nc,
            int32_t& nsch, int32_t& ierr)
{
    const int32_t lout = runctl.lout;
    const int32_t idb = runctl.idebug(1);
    MatR r = ssvec;          // r(i, j): iteration vector j (M·X between passes)
    VecR tt = sstt;          // tt: work vector; tt(j) = equation of the unit start of column j
    VecR w = ssw6;           // w: mass-to-stiffness ratios of the start; a second solution
                             // vector; jacobi's D
    ierr = 0;
    nsch = 1;

    // 1. Heading, tolerance, previous estimates cleared.
    write_fmt(screen_unit, "(/,/,/)");
    write_list(screen_unit, " *Eigen value extraction by Subspace method ");
    toler = 1.0e-5;
    for (int32_t i = 1; i <= nc; ++i) ssd(i) = 0.0;
    const bool diag_mass = neqns >= nwm;   // mass held as a diagonal of neqns terms

    // 2. Both matrices to the listing (debug).
    if (idb >= 2) {
        write_fmt(lout, "(/,a)", " ** (sspace)global stiffness matrix ***");
        print_skyline(lout, stf, maxa, neqns);
        write_fmt(lout, "(/,a)", " ** (sspace)global mass matrix **");
        if (diag_mass) {
            for (int32_t i = 1; i <= neqns; ++i) {
                write_list(lout, " column=", i);
                write_fmt(lout, "(6g12.4)", smass(i));
            }
        } else {
            print_skyline(lout, smass, maxm, neqns);
        }
    }

    // 3. Parameters of the solution.
    write_fmt(lout, "(/,/,tr5,'number of required eigenvalues/vectors(nroot) :',i3)", nroot);
    write_fmt(lout, "(/,tr5,'tolerance of analysis  (toler) :',e12.5)", toler);
    write_fmt(lout, "(/,tr5,'number of iteration vector used       (nc)    :',i3)", nc);

    // More iteration vectors than equations (or no equation at all): no start.
    if (nc > neqns || nc < 1) {
        write_fmt(lout, "(/,/,/,' stop, nc is larger than the number of equations (neqns)',/,"
                        "tr5,'nc =',i6,'   neqns =',i10)", nc, neqns);
        ierr = eig::ierr_no_start;
        return;
    }

    // 4. First column: the mass diagonal; w = mass / stiffness diagonal.
    const int32_t nd = neqns / nc;
    int32_t npos = 0;   // equations with a positive mass
    for (int32_t i = 1; i <= neqns; ++i) {
        const double m = diag_mass ? smass(i) : smass(maxm(i));
        const double k = stf(maxa(i));
        if (k == 0.0) {
            write_fmt(lout, "(/,/,/,tr2,'stop, diagonal element (',i6,') of stifness matrix equals zero')", i);
            ierr = eig::ierr_no_start;
            return;
        }
        r(i, 1) = m;
        w(i) = m / k;
        if (m > 0.0) ++npos;
    }
    if (nc > npos) {
        write_fmt(lout, "(/,/,/,' stop, nc is larger than the number of mass degreesof freedom  ')");
        ierr = eig::ierr_no_start;
        return;
    }

    // 5. Columns 2..nc: a unit vector at the largest remaining ratio, plus a fixed-seed
    //    random vector in (-1, 1).
    for (int32_t j = 2; j <= nc; ++j)
        for (int32_t i = 1; i <= neqns; ++i) r(i, j) = 0.0;
    int32_t l = neqns - nd;
    for (int32_t j = 2; j <= nc; ++j) {
        double rt = 0.0;
        int32_t ij = 0;
        for (int32_t i = 1; i <= l; ++i)
            if (w(i) >= rt) { rt = w(i); ij = i; }
        for (int32_t i = l; i <= neqns; ++i)
            if (w(i) > rt) { rt = w(i); ij = i; }
        if (ij == 0) {
            // No ratio is >= 0: take the first equation not yet chosen by an earlier column.
            for (int32_t i = 1; i <= neqns && ij == 0; ++i) {
                bool used = false;
                for (int32_t jj = 2; jj < j; ++jj)
                    if (static_cast<int32_t>(tt(jj)) == i) used = true;
                if (!used) ij = i;
            }
        }
        tt(j) = static_cast<double>(ij);
        w(ij) = 0.0;
        l -= nd;
        r(ij, j) = 1.0;
    }
    StartRandom rnd;
    for (int32_t j = 2; j <= nc; ++j)
        for (int32_t i = 1; i <= neqns; ++i) r(i, j) += rnd.next();

    // 6. Equations of the unit starts (debug).
    if (idb >= 2) {
        write_fmt(lout, "(/,tr5,' degrees of freedom excited by unit starting iteration vecters')");
        write_fmt(lout, "(/,tr5,10f10.0)", tt.from(2, nc - 1));
    }

    // 7. Factorise K; a stiffness with negative pivots is not positive definite.
    ref::decomp(stf, maxa, neqns, 0, ierr);
    if (ierr > 0) return;
    int32_t nneg = 0;
    for (int32_t i = 1; i <= neqns; ++i)
        if (stf(maxa(i)) < 0.0) ++nneg;
    if (nneg > 0) {
        const char* fmt = "(/,/,' stop - stiffness matrix not positive definite  ',/,"
                          "' number of negative pivots =',i10)";
        write_fmt(screen_unit, fmt, nneg);
        write_fmt(lout, fmt, nneg);
        ierr = eig::ierr_indefinite;
        return;
    }

    const int32_t nsq = nc * (nc + 1) / 2;
    VecR ar = ssar.from(1, nsq), br = ssbr.from(1, nsq);
    int32_t nite = 0;    // pass counter
    int32_t state = 0;   // 0 iterating, 1 converged (final pass), 2 limit reached (final pass)
    for (;;) {
        ++nite;
        // 8. Pass heading (debug).
        if (idb >= 2)
            write_fmt(lout, "(/,/,/,tr5,'i t e r a t i o n   n u m b e r ',i4)", nite);

        // 9. Projection of K: X-bar_j = K^-1 r_j, ar(i,j) = r_i · X-bar_j, r_j = X-bar_j.
        //    Columns j and j+1 are solved together (in tt and w), then taken in order.
        int32_t ij = 0;
        for (int32_t j = 1; j <= nc; j += 2) {
            const bool two = j + 1 <= nc;
            for (int32_t i = 1; i <= neqns; ++i) tt(i) = r(i, j);
            if (two) {
                for (int32_t i = 1; i <= neqns; ++i) w(i) = r(i, j + 1);
                ref::redbak2(stf, tt, w, maxa, neqns);
            } else {
                ref::redbak(stf, tt, maxa, neqns);
            }
            for (int32_t i = j; i <= nc; ++i)
                ar(++ij) = ref::dot_fixed(r.col(i).data(), tt.data(), neqns);
            for (int32_t i = 1; i <= neqns; ++i) r(i, j) = tt(i);
            if (two) {
                for (int32_t i = j + 1; i <= nc; ++i)
                    ar(++ij) = ref::dot_fixed(r.col(i).data(), w.data(), neqns);
                for (int32_t i = 1; i <= neqns; ++i) r(i, j + 1) = w(i);
            }
        }
        // 10. Projection of M: tt = M·X-bar_j, br(i,j) = X-bar_i · tt; r_j = tt while iterating.
        ij = 0;
        for (int32_t j = 1; j <= nc; ++j) {
            ref::skymul(tt, smass, r.col(j), maxm, neqns, nwm);
            for (int32_t i = j; i <= nc; ++i)
                br(++ij) = ref::dot_fixed(r.col(i).data(), tt.data(), neqns);
            if (state == 0)
                for (int32_t i = 1; i <= neqns; ++i) r(i, j) = tt(i);
        }
        // 11. Projected matrices (debug).
        if (idb >= 2) {
            write_fmt(lout, "(tr6,' projection of a (matrix ar)')");
            print_packed(lout, ar, nc);
            write_fmt(lout, "(tr6,' projection of b (matrix br)')");
            print_packed(lout, br, nc);
        }
        // 12. Projected problem.
        jacobi(ar, br, ssred, sseig, w, nc, 1.0e-10, 12, idb, lout, ierr);
        if (idb >= 2) {
            write_fmt(lout, "(tr5,' ar and br after jacobi diagonalization ')");
            write_fmt(lout, "(tr6,' projection of a (matrix ar)')");
            print_packed(lout, ar, nc);
            write_fmt(lout, "(tr6,' projection of b (matrix br)')");
            print_packed(lout, br, nc);
        }
        if (ierr > 3000) return;

        // 13. Order the eigenvalues ascending (bubble sort), with br's diagonal and ssred.
        for (bool swapped = true; swapped;) {
            swapped = false;
            int32_t ii = 1;   // diagonal position of row i
            for (int32_t i = 1; i <= nc - 1; ++i) {
                const int32_t itemp = ii + nc - i + 1;   // diagonal position of row i+1
                if (sseig(i + 1) < sseig(i)) {
                    swapped = true;
                    std::swap(sseig(i + 1), sseig(i));
                    std::swap(br(itemp), br(ii));
                    for (int32_t k = 1; k <= nc; ++k) std::swap(ssred(k, i + 1), ssred(k, i));
                }
                ii = itemp;
            }
        }
        if (idb >= 2) {
            write_fmt(lout, "(tr6,' eigenvalues of ar-lambda*br  ')");
            write_fmt(lout, "(tr5,6e18.10)", sseig.from(1, nc));
        }

        // 14. New vectors: every row of r times ssred.
        for (int32_t i = 1; i <= neqns; ++i) {
            for (int32_t j = 1; j <= nc; ++j) tt(j) = r(i, j);
            for (int32_t j = 1; j <= nc; ++j) {
                double rt = 0.0;
                for (int32_t k = 1; k <= nc; ++k) rt += tt(k) * ssred(k, j);
                r(i, j) = rt;
            }
        }

        // 15. Final pass done.
        if (state > 0) {
            write_fmt(screen_unit, "('    total iterations=',i6)", nite);
            return;
        }

        // 16. Relative change of every estimate.
        for (int32_t i = 1; i <= nc; ++i) sstol(i) = std::fabs(sseig(i) - ssd(i)) / sseig(i);
        if (idb >= 2) {
            write_fmt(lout, "(tr6,' relative tolerance reached on eigenvalues ')");
            write_fmt(lout, "(6e12.4)", sstol.from(1, nc));
        }
        bool conv = true;
        for (int32_t i = 1; i <= nroot; ++i)
            if (sstol(i) > toler) conv = false;

        if (conv) {
            // 17. Converged: one more pass for the final vectors.
            const char* fmt = "(/,' convergence reached for toler   ',1p,d10.4)";
            write_fmt(lout, fmt, toler);
            write_fmt(screen_unit, fmt, toler);
            state = 1;
        } else if (nite >= 30) {
            // 18. Limit reached: accept the current values, no Sturm check.
            const char* fmt = "(/,tr2,'*** no convergence in maximum number of iterations ','permitted',/,"
                              "' we accept current iteration values',/,' the sturm sequence check is not performed')";
            write_fmt(lout, fmt);
            write_fmt(screen_unit, fmt);
            write_fmt(lout, "('**  torelance **',/,1(5e12.5))", sstol.from(1, nroot));
            nsch = 0;
            state = 2;
        } else {
            // 19. Next pass.
            for (int32_t i = 1; i <= nc; ++i) ssd(i) = sseig(i);
        }
    }
}


void eigerr(VecR stf, VecR smass, VecI maxa, VecI maxm, MatR ssvec, VecR sseig, VecR sstt,
            VecR ssw6, VecR ssd, VecR sstol, VecR ssr1, VecR ssr2, VecR ssw, int32_t neqns,
            int32_t nwktl, int32_t nwm, int32_t nroot, double toler, int32_t nc,
            int32_t nsch, int32_t lout)
{
    VecR tt = sstt, w = ssw6;
    // 1.-3. Error norm of mode L: |K·φ - λ·M·φ| / |K·φ|.
    for (int32_t l = 1; l <= nroot; ++l) {
        const double lam = sseig(l);
        ref::skymul(tt, stf, ssvec.col(l), maxa, neqns, nwktl);
        double v = 0.0;
        for (int32_t i = 1; i <= neqns; ++i) v += tt(i) * tt(i);
        ref::skymul(w, smass, ssvec.col(l), maxm, neqns, nwm);
        double ww = 0.0;
        for (int32_t i = 1; i <= neqns; ++i) {
            tt(i) -= lam * w(i);
            ww += tt(i) * tt(i);
        }
        ssd(l) = std::sqrt(ww) / std::sqrt(v);
    }
    // 4. The norms.
    write_fmt(lout, "(/,/,tr4,' error norms on the eigenvalues')");
    write_fmt(lout, "(/,tr5,6e18.10)", ssd.from(1, nroot));
    if (nsch == 0) return;

    // 5.-11. Clusters and shift.
    int32_t nei = 0;
    double shift = 0.0;
    scheck(sseig, sstol, ssr1, ssr2, ssw, ssd, nc, nei, toler, shift, lout);
    // 12. The shift.
    write_fmt(lout, "(/,tr4,' check applied at shift',e22.14)", shift);
    // 13. K - shift·M in the stiffness store.
    if (neqns >= nwm) {
        for (int32_t i = 1; i <= neqns; ++i) stf(maxa(i)) -= shift * smass(i);
    } else {
        for (int32_t j = 1; j <= neqns; ++j) {
            const int32_t h = maxm(j + 1) - maxm(j);   // terms of mass column j
            for (int32_t k = 0; k < h; ++k) stf(maxa(j) + k) -= shift * smass(maxm(j) + k);
        }
    }
    // 14. Factorise with automatic constraints.
    int32_t ierr = 0;
    ref::decomp(stf, maxa, neqns, 1, ierr);
    // 15. Negative pivots = eigenvalues below the shift.
    int32_t nsig = 0;
    for (int32_t i = 1; i <= neqns; ++i)
        if (stf(maxa(i)) < 0.0) ++nsig;
    if (nsig == nei)
        write_fmt(lout, "(/,/,tr5,' we found the lowest',i4,' eigenvalues')", nei);
    else
        write_fmt(lout, "(/,/,tr5,' there are',i4,' eigenvalues missing ')", nsig - nei);
}

}  // namespace vyx::ref
