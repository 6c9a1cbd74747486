// chkmod.cpp: chkmod, count_line_types, chk_range_slaves: geometric and constraint checks of
// the model in internal form, the count of line elements by type.
#include "model/chkmod.hpp"

#include <cmath>

#include "common/commons.hpp"
#include "common/sprhis.hpp"
#include "common/table_layouts.hpp"
#include "io/record_io.hpp"

namespace vyx {

namespace {

constexpr double tol = 1e-8;

double norm3(const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// |a x b| of two 3-vectors.
double cross_norm(const double* a, const double* b)
{
    const double c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                         a[0] * b[1] - a[1] * b[0]};
    return norm3(c);
}

}  // namespace

void chkmod(VecI ielpr, VecI ielnd, VecI iqbnd, VecR coor, VecR vvec, VecI ipr, VecI idel,
            VecI idnp, VecI idpr, VecI indeq, VecI ispc, VecI mstnod, int32_t numnp,
            int32_t numel, int32_t numqb, int32_t nptab, int32_t nipw, int32_t numndeq,
            int32_t numspc, int32_t& ierr)
{
    const int32_t lout = runctl.lout;
    MatI epr(ielpr.data(), 2, numel + numqb, "ielpr");   // epr(1, k): property index
    MatI eln(ielnd.data(), 2, numel, "ielnd");
    MatI qbn(iqbnd.data(), 3, numqb, "iqbnd");
    MatR xy(coor.data(), 3, numnp, "coor");              // xy(i, n): coordinate i of node n
    MatR vv(vvec.data(), 3, nptab, "vvec");
    MatI prm(ipr.data(), nipw, nptab, "ipr");
    MatI ndq(indeq.data(), 3, numndeq, "indeq");
    MatI spc(ispc.data(), 2, numspc, "ispc");
    int32_t nerr = 0;
    const char* vline = "('  v-vector comp.=',3e12.4)";
    const char* parallel = "(' ** error --the local x axis agrees with V vector of',/,tr10,"
                           "' element=',i8,' l_node=',i8,' r_node=',i8)";
    // A length or a V vector too large for its square (or not a number) has no axis.
    const char* overflow = "(' ** error --the member length overflows (coordinates too large) of',"
                           "/,tr10,' element=',i8,' l_node=',i8,' r_node=',i8)";
    const char* voverflow = "** error  V-vector amplitude overflows **";

    // 1. Supported rigid-link slaves.
    for (int32_t i = 1; i <= numspc; ++i) {
        const int32_t n = spc(1, i);
        if (mstnod(n) > 0) {
            ++nerr;
            write_fmt(lout, "('** error **You must not support Slave node(',i8,')',/,"
                      "' You should support Master node(',i8,')')", idnp(n), idnp(mstnod(n)));
        }
    }
    // 2. Zero orientation vectors of properties (shells and rigid links excepted).
    for (int32_t p = 1; p <= nptab; ++p) {
        const int32_t t = prm(ipr_ptype, p);
        if (t == 20 || t == 21 || t == 99) continue;
        const double v[3] = {vv(1, p), vv(2, p), vv(3, p)};
        if (norm3(v) <= tol) {
            ++nerr;
            write_fmt(lout, "(a,a,i8)", "** error  V-vector amplitude is zero **", " pid=",
                      idpr(p));
            write_fmt(lout, vline, v[0], v[1], v[2]);
        }
    }
    // Length, orientation vector and axis along the vector of an element with the id eid,
    // its first two nodes na, nb and property p; a zero vector is named here when
    // zero_v_here (for 3-node elements it is named for the property in step 2).
    auto check_axis = [&](int32_t eid, int32_t na, int32_t nb, int32_t p, bool zero_v_here) {
        const double d[3] = {xy(1, nb) - xy(1, na), xy(2, nb) - xy(2, na), xy(3, nb) - xy(3, na)};
        const double len = norm3(d);
        if (len <= tol) {
            ++nerr;
            write_fmt(lout, "(' ** error ---no length of element=',i8)", eid);
            return;
        }
        if (!std::isfinite(len)) {
            ++nerr;
            write_fmt(lout, overflow, eid, idnp(na), idnp(nb));
            return;
        }
        const double v[3] = {vv(1, p), vv(2, p), vv(3, p)};
        const double vn = norm3(v);
        if (!std::isfinite(vn)) {
            ++nerr;
            write_fmt(lout, "(a,a,i8)", voverflow, " element=", eid);
            write_fmt(lout, vline, v[0], v[1], v[2]);
            return;
        }
        if (vn <= tol) {
            if (!zero_v_here) return;
            ++nerr;
            write_fmt(lout, "(a,a,i8)", "** error  V-vector amplitude is zero **", " element=", eid);
            write_fmt(lout, vline, v[0], v[1], v[2]);
            return;
        }
        const double du[3] = {d[0] / len, d[1] / len, d[2] / len};
        const double vu[3] = {v[0] / vn, v[1] / vn, v[2] / vn};
        if (cross_norm(du, vu) <= tol) {
            ++nerr;
            write_fmt(lout, parallel, eid, idnp(na), idnp(nb));
            write_fmt(lout, vline, v[0], v[1], v[2]);
        }
    };
    // 3. Line elements: not on a shell property (no line routine forms its matrix), then
    // the axis.
    for (int32_t e = 1; e <= numel; ++e) {
        const int32_t p = epr(1, e);
        if (prm(ipr_ptype, p) == pt_shell4 || prm(ipr_ptype, p) == pt_shell3) {
            ++nerr;
            write_fmt(lout, "(' ** error --line element=',i10,' has property',i10,' of type',i4,"
                      "', a shell property')", idel(e), idpr(p), prm(ipr_ptype, p));
            continue;
        }
        check_axis(idel(e), eln(1, e), eln(2, e), p, true);
    }
    // 4. Three-node elements: a section property, then the axis of the first two nodes.
    for (int32_t e = 1; e <= numqb; ++e) {
        const int32_t p = epr(1, numel + e);
        // The element integrates the cells of its property's section.
        if (prm(ipr_ptype, p) != pt_section) {
            ++nerr;
            write_fmt(lout, "(' ** error --3-node element=',i8,' has property',i8,' of type',i4,"
                      "', not a section')", idel(numel + e), idpr(p), prm(ipr_ptype, p));
        }
        check_axis(idel(numel + e), qbn(1, e), qbn(2, e), p, false);
    }
    // 5. Equalisation masters that are equalisation slaves.
    for (int32_t i = 1; i <= numndeq; ++i)
        for (int32_t j = 1; j <= numndeq; ++j)
            if (ndq(2, j) == ndq(1, i)) {
                ++nerr;
                write_fmt(lout, "(' Master node(',i8,' ) can not be redefined as ',"
                          "' Slave node(',i8)", idnp(ndq(1, i)), idnp(ndq(1, i)));
            }
    // 6. Take springs beyond the history record (their running number is their entry).
    for (int32_t e = 1; e <= numel; ++e) {
        const int32_t p = epr(ielpr_prop, e), g = epr(ielpr_grp, e);
        if (prm(ipr_ptype, p) == pt_take && g > sprhis_size) {
            ++nerr;
            write_fmt(lout, "(' ** error take spring of element=',i8,' is spring',i10,"
                      "' beyond the history limit',i8)", idel(e), g, sprhis_size);
        }
    }
    ierr = nerr;
}

void count_line_types(VecI ntyp, MatI ielpr, MatI ipr, int32_t numel)
{
    // Table word of each counted type code.
    struct Slot { int32_t ptype, word; };
    static constexpr Slot slots[] = {{99, 1}, {0, 2},   {10, 3},  {11, 4},  {1, 9},
                                     {2, 10}, {6, 11},  {3, 12},  {4, 13},  {5, 14},
                                     {7, 15}, {8, 16},  {30, 17}, {31, 18}, {32, 19}};
    for (int32_t w = 1; w <= 21; ++w) ntyp(w) = 0;
    for (int32_t e = 1; e <= numel; ++e) {
        const int32_t pt = ipr(ipr_ptype, ielpr(ielpr_prop, e));
        for (const Slot& s : slots)
            if (s.ptype == pt) {
                ++ntyp(s.word);
                break;
            }
    }
}

void chk_range_slaves(VecI nodes, MatI ncnt, int32_t k, VecI mstnod, VecI idnp, int32_t& nerr)
{
    const int32_t numnp = mstnod.size();
    const int32_t first = ncnt(1, k) + 1, last = ncnt(1, k) + ncnt(2, k);
    for (int32_t i = first; i <= last; ++i) {
        if (i < 1 || i > nodes.size()) continue;
        const int32_t n = nodes(i);
        if (n < 1 || n > numnp) continue;
        const int32_t m = mstnod(n);
        if (m <= 0 || m > numnp) continue;
        write_fmt(runctl.lout,
                  "('** error *You must not constrain Slave node(',i8,')',/,"
                  "' You should support Master node(',i8,')')",
                  idnp(n), idnp(m));
        ++nerr;
    }
}

}  // namespace vyx
