// decks.hpp: small plain decks of the force-pass tests, built field by field.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>

namespace vyx::test {

// Fields right-justified in w columns each.
inline std::string fields(std::initializer_list<std::string> v, int w = 10)
{
    std::string s;
    for (const std::string& x : v) s += std::string(x.size() < static_cast<size_t>(w) ? w - x.size() : 0, ' ') + x;
    return s;
}
inline std::string num(double x)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.6g", x);
    std::string t = b;
    if (t.find_first_of(".e") == std::string::npos) t += ".0";
    return t;
}
// "/node" line of one node.
inline std::string node(int id, double x, double y, double z)
{
    return fields({std::to_string(id), "0", "0"}) + fields({num(x), num(y), num(z)}, 15) + "\n";
}
// "/elem" line of one element.
inline std::string elem(int id, int prop, int n1, int n2)
{
    return fields({std::to_string(id), "0", "0", std::to_string(prop), std::to_string(n1),
                   std::to_string(n2)}) + "\n";
}
// Linear elastic material: E, G (or Poisson's ratio), specific gravity.
inline std::string mate(int id, double e, double g)
{
    return fields({std::to_string(id), "-1", num(g), "77.0", "0.0", num(e)}) + "\n";
}
// "prop" elastic beam with its orientation vector (damping line).
inline std::string prop(int id, int mat, double ax, double iy, double iz, double aj, double vx,
                        double vy, double vz)
{
    return fields({std::to_string(id), std::to_string(mat), num(ax), num(iy), num(iz), num(aj)}) +
           std::string(15, ' ') + fields({"1"}, 5) + "\n" + fields({num(vx), num(vy), num(vz), "0"}) + "\n";
}
// Support of one node: the six-digit fixity code.
inline std::string supp(int id, const char* code) { return fields({std::to_string(id)}) + code + "\n"; }

}  // namespace vyx::test
