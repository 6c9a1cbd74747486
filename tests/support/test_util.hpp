// Shared test helpers.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace vyx::test {

// Default relative tolerance of EXPECT_NEAR_REL.
inline constexpr double default_rel_tol = 1e-12;

inline ::testing::AssertionResult near_rel(double a, double b, double tol = default_rel_tol)
{
    double scale = std::fmax(std::fabs(a), std::fabs(b));
    if (std::fabs(a - b) <= tol * (scale > 0 ? scale : 1.0)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b << " (relative tolerance " << tol << ")";
}

// A fresh empty folder below the system temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return p_; }
    std::string file(const std::string& name) const { return (p_ / name).string(); }

private:
    std::filesystem::path p_;
};

// Eigenvalues, ascending, of a symmetric n x n matrix a (full storage) by cyclic Jacobi
// rotations, until the off-diagonal squares sum below 1e-30 times the largest term squared.
std::vector<double> symmetric_eigenvalues(std::vector<double> a, int n);

// Rigid-body motion `mode` (0..2: unit translation along x, y, z; 3..5: unit rotation about
// x, y, z through the origin, u = th x X) of nnode nodes at xyz (3 per node), six values a
// node.
std::vector<double> rigid_body_mode(const double* xyz, int nnode, int mode);

std::string read_file(const std::string& name);
void write_file(const std::string& name, const std::string& text);

}  // namespace vyx::test

// EXPECT_NEAR_REL(a, b) or EXPECT_NEAR_REL(a, b, tol): |a - b| <= tol * max(|a|, |b|).
#define EXPECT_NEAR_REL(a, b, ...) EXPECT_TRUE(::vyx::test::near_rel((a), (b) __VA_OPT__(, ) __VA_ARGS__))
