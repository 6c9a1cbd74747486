/*
 * Provides test helpers: temporary folders named at random, eigenvalues by cyclic Jacobi
 * rotations, rigid-body displacement vectors, and whole-file reads and writes in binary mode.
 */
#include "support/test_util.hpp"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace vyx::test {

TempDir::TempDir()
{
    std::random_device rd;
    // create_directory returns false when the folder already exists, so a clashing random name is
    // retried.
    for (;;) {
        p_ = std::filesystem::temp_directory_path() / ("vyx_test_" + std::to_string(rd()));
        if (std::filesystem::create_directory(p_)) break;
    }
}

TempDir::~TempDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(p_, ec);
}

std::vector<double> symmetric_eigenvalues(std::vector<double> a, int n)
{
    for (int sweep = 0; sweep < 100; ++sweep) {
        double off = 0.0, big = 0.0;
        for (int p = 0; p < n; ++p)
            for (int q = 0; q < n; ++q) {
                big = std::max(big, std::fabs(a[p * n + q]));
                if (p != q) off += a[p * n + q] * a[p * n + q];
            }
        if (off < 1e-30 * big * big) break;
        for (int p = 0; p < n; ++p)
            for (int q = p + 1; q < n; ++q) {
                const double apq = a[p * n + q];
                // Rotations are skipped for tiny terms, so an all-zero matrix, which never passes
                // the test above, runs the 100 sweeps harmlessly.
                if (std::fabs(apq) < 1e-300) continue;
                // t is the smaller root of t² + 2θt − 1 = 0, which zeroes a(p,q); for
                // [[2,1],[1,2]], θ = 0, t = 1 and c = s = 1/√2, and the column then row updates
                // give the diagonal 1, 3.
                const double theta = (a[q * n + q] - a[p * n + p]) / (2 * apq);
                const double t = (theta >= 0 ? 1 : -1) / (std::fabs(theta) + std::sqrt(theta * theta + 1));
                const double c = 1 / std::sqrt(t * t + 1), s = t * c;
                for (int k = 0; k < n; ++k) {
                    const double akp = a[k * n + p], akq = a[k * n + q];
                    a[k * n + p] = c * akp - s * akq;
                    a[k * n + q] = s * akp + c * akq;
                }
                for (int k = 0; k < n; ++k) {
                    const double apk = a[p * n + k], aqk = a[q * n + k];
                    a[p * n + k] = c * apk - s * aqk;
                    a[q * n + k] = s * apk + c * aqk;
                }
            }
    }
    std::vector<double> ev(n);
    for (int i = 0; i < n; ++i) ev[i] = a[i * n + i];
    std::sort(ev.begin(), ev.end());
    return ev;
}

std::vector<double> rigid_body_mode(const double* xyz, int nnode, int mode)
{
    std::vector<double> r(6 * nnode, 0.0);
    for (int nd = 0; nd < nnode; ++nd) {
        const double* x = xyz + 3 * nd;
        if (mode < 3) {
            r[6 * nd + mode] = 1.0;
        } else {
            // A rotation moves each node by axis × position; mode 5 at (1,0,0) gives u = (0,1,0)
            // and a unit value in slot 5.
            double t3[3] = {};
            t3[mode - 3] = 1.0;
            r[6 * nd + 0] = t3[1] * x[2] - t3[2] * x[1];
            r[6 * nd + 1] = t3[2] * x[0] - t3[0] * x[2];
            r[6 * nd + 2] = t3[0] * x[1] - t3[1] * x[0];
            r[6 * nd + 3 + mode - 3] = 1.0;
        }
    }
    return r;
}

std::string read_file(const std::string& name)
{
    // Binary mode keeps CR LF line ends as written.
    std::ifstream in(name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const std::string& name, const std::string& text)
{
    // Binary mode writes text byte for byte, replacing any earlier content.
    std::ofstream out(name, std::ios::binary);
    out << text;
}

}  // namespace vyx::test
