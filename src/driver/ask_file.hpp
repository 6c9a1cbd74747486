// ask_file.hpp: askfil, askopn: ask on the console for the name of an existing file.
// The run itself does not call them; the console is standard input unless another
// stream is given.
#pragma once

#include <cstdint>
#include <iostream>
#include <string>

namespace vyx {

// askfil: ask for the name of an existing file, at most four times.
//   prompt   in   text written first on the screen, followed by "(less than ", maxlen in
//                 three digits and " characters)" (format "(a,a,i3,a)").
//   name     in/out  on entry its length is the field length (0: no limit); on return the
//                 last name read, cut or blank-padded to that length.
//   maxlen   in   the length shown in the prompt.
//   status   out  0 when the last name read names an existing file (file_exists, trailing
//                 blanks ignored); 1 after four names of missing files, or at the end of
//                 the console's input.
//   console  in   where the names are read, one line each ("(a)").
// After each of the first three misses the screen shows " file <name> not found re_enter "
// (list-directed, trailing blanks of the name removed) and the question is asked again;
// the fourth miss ends with status 1 and no message.
void askfil(const std::string& prompt, std::string& name, int32_t maxlen, int32_t& status,
            std::istream& console = std::cin);

// askopn: askfil with the prompt followed by "(less than" (no blank after "than"); once
// the file exists it is opened on unit u (status "old", formatted, sequential; a failed
// open ends the run through the file layer's report). Nothing is opened with status 1.
void askopn(int32_t u, const std::string& prompt, std::string& name, int32_t maxlen,
            int32_t& status, std::istream& console = std::cin);

}  // namespace vyx
