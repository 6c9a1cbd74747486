// setpid.cpp: setpid, progid: the program identification of the run.
#include "common/setpid.hpp"

namespace vyx {

namespace {
std::string pid(8, ' ');   // static 8-character field
}  // namespace

void setpid(std::string_view id)
{
    pid.assign(8, ' ');
    pid.replace(0, id.size() < 8 ? id.size() : 8, id.substr(0, 8));
}

const std::string& progid()
{
    return pid;
}

}  // namespace vyx
