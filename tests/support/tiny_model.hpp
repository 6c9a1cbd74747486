// tiny_model.hpp: tiny_model, the smallest sound model as deck text (after the title card):
// one scalar spring of six constants from a fixed node to a node of unit masses (weights
// 9.8, g = 9.8); its run ends normally.
#pragma once

#include <string>

namespace vyx::test {

inline const std::string tiny_model =
    "/node\n         1         2         1            0.0            0.0            0.0       1.0\n"
    "/supp\n         1111111\n"
    "/scal\n         1         0     100.0     200.0     300.0     400.0     500.0     600.0\n"
    "/elem\n         1         0         0         1         1         2\n"
    "/mass\n         2         0         0    123456       9.8\n"
    "/eige\n         1\n";

}  // namespace vyx::test
