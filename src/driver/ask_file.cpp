// ask_file.cpp: askfil, askopn: ask on the console for the name of an existing file.
#include "driver/ask_file.hpp"

#include "io/record_io.hpp"

namespace vyx {

namespace {

constexpr int32_t tries = 4;   // names asked for before giving up

// The loop shared by askfil and askopn: the prompt with its length text, then up to four
// names. Returns 0 when the last name read names an existing file, else 1.
int32_t ask_existing(const std::string& prompt, const char* less_than, std::string& name,
                     int32_t maxlen, std::istream& console)
{
    const size_t lname = name.size();   // field length of the caller's name (0: none)
    write_fmt(screen_unit, "(a,a,i3,a)", prompt, less_than, maxlen, " characters)");
    for (int32_t k = 1; k <= tries; ++k) {
        std::string line;
        if (!std::getline(console, line)) return 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (lname > 0) line.resize(lname, ' ');
        name = line;
        if (file_exists(trimr(name))) return 0;
        if (k < tries) write_list(screen_unit, " file ", trimr(name), " not found re_enter ");
    }
    return 1;
}

}  // namespace

void askfil(const std::string& prompt, std::string& name, int32_t maxlen, int32_t& status,
            std::istream& console)
{
    status = 0;
    status = ask_existing(prompt, "(less than ", name, maxlen, console);
}

void askopn(int32_t u, const std::string& prompt, std::string& name, int32_t maxlen,
            int32_t& status, std::istream& console)
{
    status = 0;
    status = ask_existing(prompt, "(less than", name, maxlen, console);
    if (status == 0) open_unit_checked(u, trimr(name), FileStatus::old_file);
}

}  // namespace vyx
