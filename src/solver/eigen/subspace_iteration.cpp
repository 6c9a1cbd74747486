// subspace_iteration.cpp: sspace: the lowest eigenpairs of K·φ = λ·M·φ by subspace iteration
// on the skyline stores, with its starting vectors, passes, ordering and convergence test;
// vector_group.
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "solver/eigen/eigen.hpp"
#include "solver/eigen/skyline_kernels.hpp"

namespace vyx {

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

// The stores of the solution and its listing unit, as sspace receives them.
struct Subspace {
    VecR stf, smass;      // K (factors after step 7), M
    VecI maxa, maxm;      // their diagonal addresses
    MatR r;               // r(i, j): iteration vector j (M·X between passes)
    VecR tt, w;           // work vectors (see sspace)
    int32_t neqns, nwm, nc, lout, idb;
    bool diag_mass;       // M held as a diagonal of neqns terms
};

// 2. Both matrices to the listing (debug).
void print_matrices(const Subspace& s)
{
    write_fmt(s.lout, "(/,a)", " ** (sspace)global stiffness matrix ***");
    print_skyline(s.lout, s.stf, s.maxa, s.neqns);
    write_fmt(s.lout, "(/,a)", " ** (sspace)global mass matrix **");
    if (s.diag_mass) {
        for (int32_t i = 1; i <= s.neqns; ++i) {
            write_list(s.lout, " column=", i);
            write_fmt(s.lout, "(6g12.4)", s.smass(i));
        }
    } else {
        print_skyline(s.lout, s.smass, s.maxm, s.neqns);
    }
}

// 4.-6. Starting vectors: the mass diagonal first, then unit vectors at the largest
// mass-to-stiffness ratios plus fixed-seed random parts; ierr = 3001 when none can start.
void start_vectors(const Subspace& s, int32_t& ierr)
{
    const int32_t neqns = s.neqns, nc = s.nc;
    const MatR& r = s.r;
    const VecR& tt = s.tt;
    const VecR& w = s.w;
    // 4. First column: the mass diagonal; w = mass / stiffness diagonal.
    const int32_t nd = neqns / nc;
    int32_t npos = 0;   // equations with a positive mass
    for (int32_t i = 1; i <= neqns; ++i) {
        const double m = s.diag_mass ? s.smass(i) : s.smass(s.maxm(i));
        const double k = s.stf(s.maxa(i));
        if (k == 0.0) {
            write_fmt(s.lout, "(/,/,/,tr2,'stop, diagonal element (',i6,') of stifness matrix equals zero')", i);
            ierr = eig::ierr_no_start;
            return;
        }
        r(i, 1) = m;
        w(i) = m / k;
        if (m > 0.0) ++npos;
    }
    if (nc > npos) {
        write_fmt(s.lout, "(/,/,/,' stop, nc is larger than the number of mass degreesof freedom  ')");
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
    if (s.idb >= 2) {
        write_fmt(s.lout, "(/,tr5,' degrees of freedom excited by unit starting iteration vecters')");
        write_fmt(s.lout, "(/,tr5,10f10.0)", tt.from(2, nc - 1));
    }
}

// 7. Factorise K; a stiffness with negative pivots is not positive definite (ierr = 3003).
void factor_stiffness(const Subspace& s, int32_t& ierr)
{
    decomp(s.stf, s.maxa, s.neqns, 0, ierr);
    if (ierr > 0) return;
    int32_t nneg = 0;
    for (int32_t i = 1; i <= s.neqns; ++i)
        if (s.stf(s.maxa(i)) < 0.0) ++nneg;
    if (nneg > 0) {
        const char* fmt = "(/,/,' stop - stiffness matrix not positive definite  ',/,"
                          "' number of negative pivots =',i10)";
        write_fmt(screen_unit, fmt, nneg);
        write_fmt(s.lout, fmt, nneg);
        ierr = eig::ierr_indefinite;
    }
}

// Copies columns j0 .. j0+g-1 of r into the g columns of xb (copy_in) or back (copy_out).
void copy_in(const MatR& r, const MatR& xb, int32_t j0, int32_t g, int32_t neqns)
{
    for (int32_t k = 1; k <= g; ++k)
        for (int32_t i = 1; i <= neqns; ++i) xb(i, k) = r(i, j0 + k - 1);
}
void copy_out(const MatR& xb, const MatR& r, int32_t j0, int32_t g, int32_t neqns)
{
    for (int32_t k = 1; k <= g; ++k)
        for (int32_t i = 1; i <= neqns; ++i) r(i, j0 + k - 1) = xb(i, k);
}

// 9. Projection of K: X-bar_j = K^-1 r_j, ar(i,j) = r_i · X-bar_j (i >= j), r_j = X-bar_j.
//    The columns are solved in groups of xb.ncol() in one pass over the factors.
void project_stiffness(const Subspace& s, VecR ar, const MatR& xb)
{
    const int32_t nc = s.nc, neqns = s.neqns;
    int32_t ij = 0;
    for (int32_t j0 = 1; j0 <= nc; j0 += xb.ncol()) {
        const int32_t g = nc - j0 + 1 < xb.ncol() ? nc - j0 + 1 : xb.ncol();
        copy_in(s.r, xb, j0, g, neqns);
        redbak_multi(s.stf, xb, s.maxa, neqns, g);
        for (int32_t j = j0; j < j0 + g; ++j)
            for (int32_t i = j; i <= nc; ++i)
                ar(++ij) = eig::dot_fixed(s.r.col(i).data(), xb.col(j - j0 + 1).data(), neqns);
        copy_out(xb, s.r, j0, g, neqns);
    }
}

// 10. Projection of M: xb_j = M·X-bar_j, br(i,j) = X-bar_i · xb_j (i >= j); r_j = xb_j while
//     iterating (keep_x false).
void project_mass(const Subspace& s, VecR br, const MatR& xb, bool keep_x)
{
    const int32_t nc = s.nc, neqns = s.neqns;
    int32_t ij = 0;
    for (int32_t j0 = 1; j0 <= nc; j0 += xb.ncol()) {
        const int32_t g = nc - j0 + 1 < xb.ncol() ? nc - j0 + 1 : xb.ncol();
        skymul_multi(xb, s.smass, MatR(&s.r(1, j0), s.r.ld(), g, "r"), s.maxm, neqns, s.nwm, g);
        for (int32_t j = j0; j < j0 + g; ++j)
            for (int32_t i = j; i <= nc; ++i)
                br(++ij) = eig::dot_fixed(s.r.col(i).data(), xb.col(j - j0 + 1).data(), neqns);
        if (!keep_x) copy_out(xb, s.r, j0, g, neqns);
    }
}

// 11.-13. The projected problem by jacobi, its eigenvalues ordered ascending with br's
// diagonal and the vectors ssred.
void solve_projected(const Subspace& s, VecR ar, VecR br, MatR ssred, VecR sseig, int32_t& ierr)
{
    const int32_t nc = s.nc, lout = s.lout;
    // 11. Projected matrices (debug).
    if (s.idb >= 2) {
        write_fmt(lout, "(tr6,' projection of a (matrix ar)')");
        print_packed(lout, ar, nc);
        write_fmt(lout, "(tr6,' projection of b (matrix br)')");
        print_packed(lout, br, nc);
    }
    // 12. Projected problem.
    jacobi(ar, br, ssred, sseig, s.w, nc, 1.0e-10, 12, s.idb, lout, ierr);
    if (s.idb >= 2) {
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
    if (s.idb >= 2) {
        write_fmt(lout, "(tr6,' eigenvalues of ar-lambda*br  ')");
        write_fmt(lout, "(tr5,6e18.10)", sseig.from(1, nc));
    }
}

// 14. New vectors: every row of r times ssred. Each new term is summed over k in order; the
//     nc sums of a row run side by side (ssred by rows in st).
void new_vectors(const Subspace& s, const MatR& ssred)
{
    const int32_t nc = s.nc;
    const size_t w = static_cast<size_t>(nc);
    std::vector<double> st(w * w), rt(w);   // st[(k-1)·nc + j-1] = ssred(k, j)
    for (int32_t k = 1; k <= nc; ++k)
        for (int32_t j = 1; j <= nc; ++j) st[(k - 1) * w + (j - 1)] = ssred(k, j);
    for (int32_t i = 1; i <= s.neqns; ++i) {
        for (int32_t j = 1; j <= nc; ++j) s.tt(j) = s.r(i, j);
        eig::row_by_rows(s.tt.from(1, nc).data(), st.data(), nc, rt.data());
        for (int32_t j = 1; j <= nc; ++j) s.r(i, j) = rt[j - 1];
    }
}

// 16.-19. Convergence test after pass nite: state 1 when converged (one more pass for the
// final vectors), 2 when the pass limit is reached (nsch = 0), else the estimates are kept
// in ssd for the next pass.
void test_convergence(const Subspace& s, VecR sseig, VecR ssd, VecR sstol, double toler, int32_t nroot,
                      int32_t nite, int32_t& state, int32_t& nsch)
{
    const int32_t nc = s.nc, lout = s.lout;
    // 16. Relative change of every estimate.
    for (int32_t i = 1; i <= nc; ++i) sstol(i) = std::fabs(sseig(i) - ssd(i)) / sseig(i);
    if (s.idb >= 2) {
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

}  // namespace

int32_t vector_group(int32_t n, int64_t nterms, int32_t m)
{
    const int64_t fit = n > 0 ? nterms / (10 * static_cast<int64_t>(n)) : m;
    const int64_t g = fit < 2 ? 2 : fit;
    return static_cast<int32_t>(g < m ? g : m);
}

void sspace(VecR stf, VecR smass, VecI maxa, VecI maxm, MatR ssvec, VecR sseig, VecR sstt,
            VecR ssw6, VecR ssar, VecR ssbr, double& toler, MatR ssred, VecR ssd, VecR sstol,
            int32_t neqns, int32_t /*nwktl*/, int32_t nwm, int32_t nroot, int32_t nc,
            int32_t& nsch, int32_t& ierr)
{
    // r = ssvec: the iteration vectors; tt = sstt: work vector, tt(j) = equation of the unit
    // start of column j, a row of r in step 14; w = ssw6: mass-to-stiffness ratios of the
    // start, jacobi's D.
    const Subspace s{stf, smass, maxa, maxm, ssvec, sstt, ssw6, neqns, nwm, nc, runctl.lout,
                     runctl.idebug(1), neqns >= nwm};
    const int32_t lout = s.lout;
    ierr = 0;
    nsch = 1;

    // 1. Heading, tolerance, previous estimates cleared.
    write_fmt(screen_unit, "(/,/,/)");
    write_list(screen_unit, " *Eigen value extraction by Subspace method ");
    toler = 1.0e-5;
    for (int32_t i = 1; i <= nc; ++i) ssd(i) = 0.0;

    // 2. Both matrices to the listing (debug).
    if (s.idb >= 2) print_matrices(s);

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

    // 4.-6. Starting vectors.
    start_vectors(s, ierr);
    if (ierr != 0) return;

    // 7. Factorise K.
    factor_stiffness(s, ierr);
    if (ierr != 0) return;

    // xb: the vectors of one pass over the factors (neqns x group words beside the tables).
    const int32_t group = vector_group(neqns, maxa(neqns + 1) - 1, nc);
    std::vector<double> xbuf(static_cast<size_t>(neqns) * group);
    const MatR xb(xbuf.data(), neqns, group, "xb");
    const int32_t nsq = nc * (nc + 1) / 2;
    VecR ar = ssar.from(1, nsq), br = ssbr.from(1, nsq);
    int32_t nite = 0;    // pass counter
    int32_t state = 0;   // 0 iterating, 1 converged (final pass), 2 limit reached (final pass)
    for (;;) {
        ++nite;
        // 8. Pass heading (debug).
        if (s.idb >= 2)
            write_fmt(lout, "(/,/,/,tr5,'i t e r a t i o n   n u m b e r ',i4)", nite);
        // 9.-10. Projections of K and M.
        project_stiffness(s, ar, xb);
        project_mass(s, br, xb, state > 0);
        // 11.-13. Projected problem.
        solve_projected(s, ar, br, ssred, sseig, ierr);
        if (ierr > 3000) return;
        // 14. New vectors.
        new_vectors(s, ssred);
        // 15. Final pass done.
        if (state > 0) {
            write_fmt(screen_unit, "('    total iterations=',i6)", nite);
            return;
        }
        // 16.-19. Convergence.
        test_convergence(s, sseig, ssd, sstol, toler, nroot, nite, state, nsch);
    }
}

}  // namespace vyx
