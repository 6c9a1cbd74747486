// frame_deck.hpp: frame_deck, a plain deck of a regular 3-D frame (tests and benchmarks).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace vyx::test {

// A 3-D frame of nx x ny columns (bays of 5.0 m along x and 4.0 m along y) and nz storeys of
// 3.5 m: nodes on the grid (node 1 + ix + nx iy + nx ny k), fixed bases, columns and beams of
// two sections with self-weight masses, nroot modes; 6 nx ny nz equations.
inline std::string frame_deck(int32_t nx, int32_t ny, int32_t nz, int32_t nroot,
                              const char* title = "generated 3-D frame")
{
    auto node_id = [&](int32_t ix, int32_t iy, int32_t k) { return 1 + ix + nx * iy + nx * ny * k; };
    std::string d = std::string("/titl\n") + title + "\n/grav\n       9.8\n/node\n";
    char line[160];
    for (int32_t k = 0; k <= nz; ++k)
        for (int32_t iy = 0; iy < ny; ++iy) {
            std::snprintf(line, sizeof line, "%10d%10d%10d%15.1f%15.1f%15.1f%10.1f%10.1f%10.1f\n", node_id(0, iy, k),
                          node_id(nx - 1, iy, k), 1, 0.0, 4.0 * iy, 3.5 * k, 5.0, 0.0, 0.0);
            d += line;
        }
    std::snprintf(line, sizeof line, "/supp\n%10d111111%10d%10d\n", 1, node_id(nx - 1, ny - 1, 0), 1);
    d += line;
    d += "/mate\n         1        -1       0.3      77.0    1.2e-5    2.05e8\n/prop\n"
         "         1         1   1.19e-2   2.04e-4   6.75e-5    1.0e-6                   1\n"
         "       1.0       0.0       0.0         0      0.02       2.0\n"
         "         2         1   6.67e-3   2.35e-4   1.35e-5    3.0e-7                   1\n"
         "       0.0       0.0       1.0         0      0.02       2.0\n/elem\n";
    for (int32_t k = 1; k <= nz; ++k) {
        const int32_t f = node_id(0, 0, k);
        std::snprintf(line, sizeof line, "%10d%10d%10d%10d%10d%10d\n", f, node_id(nx - 1, ny - 1, k), 1, 1,
                      f - nx * ny, f);
        d += line;
        for (int32_t iy = 0; iy < ny; ++iy) {
            const int32_t g = node_id(0, iy, k);
            std::snprintf(line, sizeof line, "%10d%10d%10d%10d%10d%10d\n", 100000 + g, 100000 + g + nx - 2, 1, 2, g,
                          g + 1);
            d += line;
        }
        std::snprintf(line, sizeof line, "%10d%10d%10d%10d%10d%10d\n", 200000 + f, 200000 + node_id(nx - 1, ny - 2, k),
                      1, 2, f, f + nx);
        d += line;
    }
    std::snprintf(line, sizeof line, "/eige\n%10d         0\n", nroot);
    return d + line;
}

}  // namespace vyx::test
