#include "tables/workarea.hpp"

namespace vyx {

double a[lena + 1];
int32_t ia[lenia + 1];

}  // namespace vyx
