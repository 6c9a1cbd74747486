// setpid.hpp: setpid, progid: the 8-character program identification of the run.
#pragma once

#include <string>
#include <string_view>

namespace vyx {

// setpid: store the program identification for the whole run (blank-padded or cut to
// 8 characters). Writes nothing.
//   id  in  the identification, "vyx4m   " in a run.
void setpid(std::string_view id);

// progid: the stored identification, 8 characters (8 blanks before setpid is called);
// read by the model-file writer for its header.
const std::string& progid();

}  // namespace vyx
