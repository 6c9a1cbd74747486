// section_extras.cpp: fiber_lumped_mass, deck_net_area, list_last_cells.
#include "model/section_extras.hpp"

#include <algorithm>

#include "common/commons.hpp"
#include "io/record_io.hpp"

namespace vyx {

namespace {

// Number of cells of part k and the 1-based cell index of its first cell.
int32_t part_cells(const MatI& isec, int32_t k) { return isec(1, k) * isec(2, k); }
// Cells of a part are numbered from its offset on, so offset 10 makes cell 11 the part's first.
int32_t part_first(const MatI& isec, int32_t k) { return isec(3, k) + 1; }

}  // namespace

void fiber_lumped_mass(VecR em, MatR cel, MatI isec, int32_t nb, int32_t nd, MatR rmat,
                       double len, double div)
{
    em(1) = 0.0;
    em(2) = 0.0;
    if (div == 0.0) return;
    const int32_t nmtab = rmat.ncol();
    double sum = 0.0;   // sum of area x specific gravity over the cells of E > 0 parts
    for (int32_t k = 1; k <= nb + nd; ++k) {
        // The remainder strips the kind digit: isec word 4 of 1000003 gives material 3 of a
        // circular part.
        const int32_t m = isec(4, k) % 1000000;
        // The range test comes first, so rmat(1, m) is read only for an index inside the table.
        if (m < 1 || m > nmtab || rmat(1, m) <= 0.0) continue;
        const int32_t first = part_first(isec, k);
        for (int32_t c = first; c < first + part_cells(isec, k); ++c) sum += cel(3, c) * rmat(3, m);
    }
    // Example: len 2, cell sum 19.62, div 9.81 gives 0.5 x 2 x 2 = 2 at each end.
    const double half = 0.5 * (len * (sum / div));
    em(1) = half;
    em(2) = half;
}

void deck_net_area(MatR cel, MatI isec, int32_t nb, int32_t nd)
{
    for (int32_t kd = nb + 1; kd <= nb + nd; ++kd) {
        const int32_t d0 = part_first(isec, kd);
        // Every deck point scans all block cells, so the cost grows as deck points times block
        // cells.
        for (int32_t i = d0; i < d0 + part_cells(isec, kd); ++i) {
            // Nearest block cell of deck point i, first minimum.
            double dmin = 1e60;
            int32_t near = 0;
            for (int32_t kb = 1; kb <= nb; ++kb) {
                const int32_t b0 = part_first(isec, kb);
                for (int32_t j = b0; j < b0 + part_cells(isec, kb); ++j) {
                    const double dy = cel(1, i) - cel(1, j), dz = cel(2, i) - cel(2, j);
                    const double d2 = dy * dy + dz * dz;
                    // The strict comparison keeps the first of equally near cells.
                    if (d2 < dmin) {
                        dmin = d2;
                        near = j;
                    }
                }
            }
            // The difference is not bounded below, so a deck point whose area is smaller than its
            // nearest cell's ends up negative.
            if (near > 0) cel(3, i) = cel(3, i) - cel(3, near);
        }
    }
}

void list_last_cells(MatI isec, int32_t nb)
{
    const int32_t lout = runctl.lout;
    write_list(lout, " last cell no. of link ");
    write_list(lout, " iblock=", nb);
    FmtList last;
    int32_t mxlink = 0;
    for (int32_t k = 1; k <= nb; ++k) {
        // Offset 10 with 3 x 4 cells gives last cell 22.
        const int32_t l = isec(3, k) + part_cells(isec, k);
        last.add(l);
        mxlink = std::max(mxlink, l);
    }
    if (nb > 0) write_fmt(lout, "('last cell >>',10i5)", last);
    write_list(lout, " mxlink=", mxlink);
}

}  // namespace vyx
