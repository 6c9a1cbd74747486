// element_extras.cpp: trip66, pk12a, pk12b.
#include "elements/line/element_extras.hpp"

#include "solver/equations/equations.hpp"

namespace vyx {

void trip66(MatR a, MatR t, VecR v)
{
    double w[36];   // w = T A
    MatR tw(w, 6, 6, "tw");
    for (int32_t j = 1; j <= 6; ++j)
        for (int32_t i = 1; i <= 6; ++i)
            tw(i, j) = t(i, 1) * a(1, j) + t(i, 2) * a(2, j) + t(i, 3) * a(3, j) +
                       t(i, 4) * a(4, j) + t(i, 5) * a(5, j) + t(i, 6) * a(6, j);
    for (int32_t j = 1; j <= 6; ++j)   // A = w T^T
        for (int32_t i = 1; i <= 6; ++i)
            a(i, j) = tw(i, 1) * t(j, 1) + tw(i, 2) * t(j, 2) + tw(i, 3) * t(j, 3) +
                      tw(i, 4) * t(j, 4) + tw(i, 5) * t(j, 5) + tw(i, 6) * t(j, 6);
    for (int32_t i = 1; i <= 6; ++i) v(i) = a(i, 6);
}

void pk12a(VecR pk, MatR sn, MatR sm, MatR sp, MatR sq)
{
    double f[144] = {};   // the full 12 x 12 matrix; only its upper triangle is packed
    MatR k(f, 12, 12, "k");
    double qv[9];         // Q = sp sq
    MatR q(qv, 3, 3, "q");
    for (int32_t j = 1; j <= 3; ++j)
        for (int32_t i = 1; i <= 3; ++i)
            q(i, j) = sp(i, 1) * sq(1, j) + sp(i, 2) * sq(2, j) + sp(i, 3) * sq(3, j);
    // Group offsets: u1 0, r1 3, u2 6, r2 9.
    for (int32_t j = 1; j <= 3; ++j)
        for (int32_t i = 1; i <= 3; ++i) {
            const double hn = 0.5 * sn(i, j);
            const double qs = 0.25 * (q(i, j) + q(j, i));
            k(i, 3 + j) = hn;                       // (u1, r1)
            k(i, 9 + j) = hn;                       // (u1, r2)
            k(3 + i, 6 + j) = hn;                   // (r1, u2)
            k(6 + i, 9 + j) = -hn;                  // (u2, r2)
            k(3 + i, 3 + j) = qs;                   // (r1, r1)
            k(9 + i, 9 + j) = qs;                   // (r2, r2)
            k(3 + i, 9 + j) = qs + 0.5 * sm(i, j);  // (r1, r2)
        }
    for (int32_t i = 1; i <= 12; ++i)
        for (int32_t j = i; j <= 12; ++j) pk(packed_pos(12, i, j)) = k(i, j);
}

void pk12b(MatR a, MatR m, VecR v)
{
    for (int32_t j = 1; j <= 13; ++j) {
        double c[6];
        for (int32_t i = 1; i <= 6; ++i)
            c[i - 1] = m(i, 1) * a(1, j) + m(i, 2) * a(2, j) + m(i, 3) * a(3, j) +
                       m(i, 4) * a(4, j) + m(i, 5) * a(5, j) + m(i, 6) * a(6, j);
        for (int32_t i = 1; i <= 6; ++i) a(i, j) = c[i - 1];
    }
    for (int32_t i = 1; i <= 6; ++i) {
        v(i) = a(i, 12);
        v(6 + i) = a(i, 13);
    }
}

}  // namespace vyx
