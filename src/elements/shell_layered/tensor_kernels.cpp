// tensor_kernels.cpp: shkrn2, shkrn1, hlslay, hlsstr, hlsres, shlloc: symmetric tensors of a
// layer point between the global axes, the point frame and the half-step rotation.
#include "elements/shell_layered/layered_shell.hpp"

namespace vyx {

namespace {
// Index of entry (i, j) of a symmetric tensor in the order 11, 22, 33, 12, 23, 13.
constexpr int32_t sym6(int32_t i, int32_t j)
{
    if (i == j) return i;
    const int32_t lo = i < j ? i : j, hi = i < j ? j : i;
    return lo == 1 ? (hi == 2 ? 4 : 6) : 5;
}
}  // namespace

void shkrn2(int32_t first, int32_t last, SlotSet<6>& sig, SlotSet<9>& rq, SlotSet<9>& wk)
{
    if (last < first) return;
    // M(i, j) = rq(3(i-1)+j) (row by row); W = S M; S := M^T W.
    for (int32_t i = 1; i <= 3; ++i)
        for (int32_t j = 1; j <= 3; ++j)
            for (int32_t s = first; s <= last; ++s)
                wk(3 * (i - 1) + j)(s) = sig(sym6(i, 1))(s) * rq(j)(s) +
                                         sig(sym6(i, 2))(s) * rq(3 + j)(s) +
                                         sig(sym6(i, 3))(s) * rq(6 + j)(s);
    const int32_t iib[6] = {1, 2, 3, 1, 2, 1}, jjb[6] = {1, 2, 3, 2, 3, 3};
    const Vec<const int32_t> ii(iib, 6, "ii"), jj(jjb, 6, "jj");   // component k = (ii, jj)
    for (int32_t k = 1; k <= 6; ++k) {
        const int32_t i = ii(k), j = jj(k);
        for (int32_t s = first; s <= last; ++s)
            sig(k)(s) = rq(i)(s) * wk(j)(s) + rq(3 + i)(s) * wk(3 + j)(s) +
                        rq(6 + i)(s) * wk(6 + j)(s);
    }
}

void shkrn1(int32_t first, int32_t last, Slot16& de11l, Slot16& de22l, SlotSet<6>& de,
            SlotSet<9>& q, SlotSet<9>& wk)
{
    if (last < first) return;
    for (int32_t k = 4; k <= 6; ++k)
        for (int32_t s = first; s <= last; ++s) de(k)(s) = de(k)(s) * 0.5;
    // W = E Q^T: wk(i, j) = row i of E . axis j.
    for (int32_t i = 1; i <= 3; ++i)
        for (int32_t j = 1; j <= 3; ++j)
            for (int32_t s = first; s <= last; ++s)
                wk(3 * (i - 1) + j)(s) = de(sym6(i, 1))(s) * q(3 * (j - 1) + 1)(s) +
                                         de(sym6(i, 2))(s) * q(3 * (j - 1) + 2)(s) +
                                         de(sym6(i, 3))(s) * q(3 * (j - 1) + 3)(s);
    for (int32_t s = first; s <= last; ++s) {
        de11l(s) = q(1)(s) * wk(1)(s) + q(2)(s) * wk(4)(s) + q(3)(s) * wk(7)(s);
        de22l(s) = q(4)(s) * wk(2)(s) + q(5)(s) * wk(5)(s) + q(6)(s) * wk(8)(s);
    }
}

void hlslay(int32_t first, int32_t last, SlotSet<3>& gl, SlotSet<6>& de, SlotSet<9>& q,
            SlotSet<9>& wk)
{
    if (last < first) return;
    for (int32_t k = 4; k <= 6; ++k)
        for (int32_t s = first; s <= last; ++s) de(k)(s) = de(k)(s) / 2.0;
    for (int32_t i = 1; i <= 3; ++i)
        for (int32_t j = 1; j <= 3; ++j)
            for (int32_t s = first; s <= last; ++s)
                wk(3 * (i - 1) + j)(s) = de(sym6(i, 1))(s) * q(3 * (j - 1) + 1)(s) +
                                         de(sym6(i, 2))(s) * q(3 * (j - 1) + 2)(s) +
                                         de(sym6(i, 3))(s) * q(3 * (j - 1) + 3)(s);
    for (int32_t s = first; s <= last; ++s) {
        gl(1)(s) = 2.0 * (q(1)(s) * wk(2)(s) + q(2)(s) * wk(5)(s) + q(3)(s) * wk(8)(s));
        gl(2)(s) = 2.0 * (q(4)(s) * wk(3)(s) + q(5)(s) * wk(6)(s) + q(6)(s) * wk(9)(s));
        gl(3)(s) = 2.0 * (q(1)(s) * wk(3)(s) + q(2)(s) * wk(6)(s) + q(3)(s) * wk(9)(s));
    }
}

void hlsstr(int32_t first, int32_t last, SlotSet<6>& hc, const Slot16& de11l,
            const Slot16& de22l, const Slot16& de33l, SlotSet<3>& gl, SlotSet<9>& rq,
            SlotSet<9>& q, SlotSet<9>& wk)
{
    if (last < first) return;
    for (int32_t s = first; s <= last; ++s) {
        double l[3][3];   // layer strain L (tensor shears)
        l[0][0] = de11l(s);
        l[1][1] = de22l(s);
        l[2][2] = de33l(s);
        l[0][1] = l[1][0] = gl(1)(s) / 2.0;
        l[1][2] = l[2][1] = gl(2)(s) / 2.0;
        l[0][2] = l[2][0] = gl(3)(s) / 2.0;
        double qm[3][3], rm[3][3];   // Q(i, j) = component j of axis i; R row by row
        for (int32_t i = 0; i < 3; ++i)
            for (int32_t j = 0; j < 3; ++j) {
                qm[i][j] = q(3 * i + j + 1)(s);
                rm[i][j] = rq(3 * i + j + 1)(s);
            }
        // G = Q^T L Q: G(i, j) = (column i of Q) . L (column j of Q).
        double g[3][3];
        for (int32_t i = 0; i < 3; ++i)
            for (int32_t j = 0; j < 3; ++j) {
                double lc[3];
                for (int32_t a = 0; a < 3; ++a)
                    lc[a] = (l[a][0] * qm[0][j] + l[a][1] * qm[1][j]) + l[a][2] * qm[2][j];
                g[i][j] = (qm[0][i] * lc[0] + qm[1][i] * lc[1]) + qm[2][i] * lc[2];
            }
        // W = G R, H = R^T W.
        for (int32_t i = 0; i < 3; ++i)
            for (int32_t j = 0; j < 3; ++j)
                wk(3 * i + j + 1)(s) =
                    (g[i][0] * rm[0][j] + g[i][1] * rm[1][j]) + g[i][2] * rm[2][j];
        auto h = [&](int32_t i, int32_t j) {
            return (rm[0][i] * wk(j + 1)(s) + rm[1][i] * wk(3 + j + 1)(s)) +
                   rm[2][i] * wk(6 + j + 1)(s);
        };
        hc(1)(s) += h(0, 0);
        hc(2)(s) += h(1, 1);
        hc(3)(s) += h(2, 2);
        hc(4)(s) += 2.0 * h(0, 1);
        hc(5)(s) += 2.0 * h(1, 2);
        hc(6)(s) += 2.0 * h(0, 2);
    }
}

void hlsres(int32_t first, int32_t last, SlotSet<6>& sig, SlotSet<9>& q, SlotSet<9>& wk)
{
    if (last < first) return;
    for (int32_t s = first; s <= last; ++s) {
        double sm[3][3] = {{sig(1)(s), sig(4)(s), sig(6)(s)},
                           {sig(4)(s), sig(2)(s), sig(5)(s)},
                           {sig(6)(s), sig(5)(s), 0.0}};
        // W = S Q: wk(i, j) = S(i, 1) q(1, j) + S(i, 2) q(2, j) + S(i, 3) q(3, j).
        for (int32_t i = 0; i < 3; ++i)
            for (int32_t j = 0; j < 3; ++j) {
                double v = sm[i][0] * q(j + 1)(s) + sm[i][1] * q(3 + j + 1)(s);
                if (i < 2) v += sm[i][2] * q(6 + j + 1)(s);   // no S33 term
                wk(3 * i + j + 1)(s) = v;
            }
        auto o = [&](int32_t i, int32_t j) {   // (Q^T W)(i, j)
            return q(i)(s) * wk(j)(s) + q(3 + i)(s) * wk(3 + j)(s) + q(6 + i)(s) * wk(6 + j)(s);
        };
        sig(1)(s) = o(1, 1);
        sig(2)(s) = o(2, 2);
        sig(3)(s) = o(3, 3);
        sig(4)(s) = o(1, 2);
        sig(5)(s) = o(2, 3);
        sig(6)(s) = o(1, 3);
    }
}

void shlloc(int32_t first, int32_t last, SlotSet<6>& sig, SlotSet<9>& e, SlotSet<9>& wk)
{
    if (last < first) return;
    // E(k, c) = component k of e_c = e(3(c-1)+k); O = S E row by row.
    for (int32_t r = 1; r <= 3; ++r)
        for (int32_t c = 1; c <= 3; ++c)
            for (int32_t s = first; s <= last; ++s)
                wk(3 * (r - 1) + c)(s) = sig(sym6(r, 1))(s) * e(3 * (c - 1) + 1)(s) +
                                         sig(sym6(r, 2))(s) * e(3 * (c - 1) + 2)(s) +
                                         sig(sym6(r, 3))(s) * e(3 * (c - 1) + 3)(s);
    const int32_t iib[6] = {1, 2, 3, 1, 2, 1}, jjb[6] = {1, 2, 3, 2, 3, 3};
    const Vec<const int32_t> ii(iib, 6, "ii"), jj(jjb, 6, "jj");   // component k = (ii, jj)
    for (int32_t k = 1; k <= 6; ++k) {
        const int32_t a = ii(k), c = jj(k);   // e_a . (column c of O)
        for (int32_t s = first; s <= last; ++s)
            sig(k)(s) = e(3 * (a - 1) + 1)(s) * wk(c)(s) + e(3 * (a - 1) + 2)(s) * wk(3 + c)(s) +
                        e(3 * (a - 1) + 3)(s) * wk(6 + c)(s);
    }
}

}  // namespace vyx
