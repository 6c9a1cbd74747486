// Process entry: runs mainpg and turns a stop into the exit status.
#include <cstdio>
#include <new>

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
    } catch (const std::bad_alloc&) {
        // Refused storage outside the run proper (the run itself ends such a failure with an
        // error termination): no formatting, which could need storage again.
        std::fputs(" stop - insufficient memory\n", stdout);
        std::fflush(stdout);
        vyx::close_all_units();
        status = vyx::exit_stop;
    }
    std::fflush(stdout);
    return status;
}
