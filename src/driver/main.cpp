// Process entry: runs mainpg and turns a stop into the exit status.
#include <cstdio>

#include "common/stop.hpp"
#include "driver/mainpg.hpp"
#include "io/record_io.hpp"

int main()
{
    int status = vyx::exit_stop;
    try {
        status = vyx::mainpg();
        vyx::close_all_units();
    } catch (const vyx::RunStop& s) {
        if (!s.text.empty()) {
            std::fwrite(s.text.data(), 1, s.text.size(), stdout);
            std::fputc('\n', stdout);
        }
        std::fflush(stdout);
        vyx::close_all_units();
        status = s.status;
    }
    std::fflush(stdout);
    return status;
}
