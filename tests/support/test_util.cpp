#include "support/test_util.hpp"

#include <fstream>
#include <random>
#include <sstream>

namespace vyx::test {

TempDir::TempDir()
{
    std::random_device rd;
    for (;;) {
        p_ = std::filesystem::temp_directory_path() / ("vyx_test_" + std::to_string(rd()));
        if (std::filesystem::create_directory(p_)) break;
    }
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(p_, ec);
}

std::string read_file(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const std::string& name, const std::string& text)
{
    std::ofstream out(name, std::ios::binary);
    out << text;
}

}  // namespace vyx::test
