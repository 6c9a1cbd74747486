// vector_view.hpp: view_of: a 1-based view of a whole std::vector for the model tests.
#pragma once

#include <cstdint>
#include <vector>

#include "common/arrays.hpp"

namespace vyx::test {

// view_of: Vec over all elements of x (1-based, x.size() words); x must outlive the view.
template <class T>
Vec<T> view_of(std::vector<T>& x)
{
    return Vec<T>(x.data(), static_cast<int32_t>(x.size()));
}

}  // namespace vyx::test
