// shell_blocks.cpp: the shell block records shbnd, shblka and shblkb.
#include "common/shell_blocks.hpp"

namespace vyx {

Shbnd shbnd;
Shblka shblka;
Shblkb shblkb;

VecR Shblka::arr(int32_t k)
{
    MatR m(arrays, nbdim, nsha, "shblka");
    return m.col(k);
}

VecR Shblkb::arr(int32_t k)
{
    MatR m(arrays, nbdim, nshb, "shblkb");
    return m.col(k);
}

void reset_shell_blocks()
{
    shbnd = Shbnd();
    shblka = Shblka();
    shblkb = Shblkb();
}

}  // namespace vyx
