// forces.cpp: shfrc2 and shfint, the internal nodal forces of the block shell.
#include <initializer_list>

#include "elements/shell_block/block_shell.hpp"

namespace vyx {

// Turns the resultants into local corner forces; the rotation forces are computed first because
// fr9, fr6 and fr3 are solved from them afterwards, so the step order must stay.
void shfrc2(ShWork& w, int32_t first, int32_t last)
{
    MatR bs(w.bs.data(), 18, nbdim, "bs");   // bs(n, s): the n-th of the 18 terms
    for (int32_t s = first; s <= last; ++s) {
        const double n1x = w.n1x(s), n1y = w.n1y(s), n2y = w.n2y(s), n3y = w.n3y(s);
        const double smx = w.smx(s), smy = w.smy(s), smxy = w.smxy(s);
        const double sqx = w.sqx(s), sqy = w.sqy(s);
        // 1. Rotation forces.
        w.fr15(s) = (n3y * smxy + bs(17, s) * sqx) + bs(18, s) * sqy;
        // bs(2c - 1) and bs(2c) are the two shear rows of column c, so 7 and 8 go with rx1 in
        // fr10, and 17 and 18 go with ry3 in fr15; fr14 lacks bs(12), which shkin2 sets to zero.
        w.fr14(s) = bs(11, s) * sqx - n3y * smy;
        w.fr13(s) = ((n2y * smxy - n1x * smx) + bs(15, s) * sqx) + bs(16, s) * sqy;
        w.fr12(s) = ((n1x * smxy - n2y * smy) + bs(9, s) * sqx) + bs(10, s) * sqy;
        w.fr11(s) = ((n1x * smx + n1y * smxy) + bs(13, s) * sqx) + bs(14, s) * sqy;
        w.fr10(s) = (((0.0 - n1y * smy) - n1x * smxy) + bs(7, s) * sqx) + bs(8, s) * sqy;
        // 2. In-plane forces.
        w.fr1(s) = w.snx(s) * n1x + n1y * w.snxy(s);
        w.fr2(s) = n1y * w.sny(s) + w.snxy(s) * n1x;
        w.fr4(s) = n2y * w.snxy(s) - w.snx(s) * n1x;
        w.fr5(s) = n2y * w.sny(s) - w.snxy(s) * n1x;
        w.fr7(s) = w.snxy(s) * n3y;
        w.fr8(s) = n3y * w.sny(s);
        // 3. Transverse forces through the relative rotations.
        w.fr9(s) = (((0.0 - w.fr10(s)) - w.fr12(s)) - w.fr14(s)) / w.yl3(s);
        w.fr6(s) = (((w.fr11(s) + w.fr13(s)) + w.fr15(s)) - w.xl3(s) * w.fr9(s)) / w.xl2(s);
        w.fr3(s) = (0.0 - w.fr6(s)) - w.fr9(s);
    }
}

void shfint(ShWork& w, int32_t first, int32_t last, ShForces& fe)
{
    for (int32_t s = first; s <= last; ++s) {
        const double frb[15] = {w.fr1(s),  w.fr2(s),  w.fr3(s),  w.fr4(s),  w.fr5(s),
                                w.fr6(s),  w.fr7(s),  w.fr8(s),  w.fr9(s),  w.fr10(s),
                                w.fr11(s), w.fr12(s), w.fr13(s), w.fr14(s), w.fr15(s)};
        const Vec<const double> fr(frb, 15, "fr");   // fr(i): w.fri of the slot
        for (int32_t n = 1; n <= 3; ++n) {
            const double f1 = fr(3 * n - 2), f2 = fr(3 * n - 1), f3 = fr(3 * n);
            const double m1 = fr(8 + 2 * n), m2 = fr(9 + 2 * n);
            // The global force is T f, with e1, e2 and e3 of the end-of-step frame as the columns
            // of T; for n = 2, fr4..fr6 go to rows 4..6.
            fe(3 * n - 2, s) = (w.tc11(s) * f1 + w.tc12(s) * f2) + w.tc13(s) * f3;
            fe(3 * n - 1, s) = (w.tc21(s) * f1 + w.tc22(s) * f2) + w.tc23(s) * f3;
            fe(3 * n, s) = (w.tc31(s) * f1 + w.tc32(s) * f2) + w.tc33(s) * f3;
            // There is no drilling moment, so only m1 and m2 are turned; rows 13..21 take the
            // corners' moments.
            fe(9 + 3 * n + 1, s) = w.tc11(s) * m1 + w.tc12(s) * m2;
            fe(9 + 3 * n + 2, s) = w.tc21(s) * m1 + w.tc22(s) * m2;
            fe(9 + 3 * n + 3, s) = w.tc31(s) * m1 + w.tc32(s) * m2;
        }
        // Rows 10..12 and 22..24 get nothing from the three corners and are zeroed.
        for (int32_t k : {10, 11, 12, 22, 23, 24}) fe(k, s) = 0.0;
    }
}

}  // namespace vyx
