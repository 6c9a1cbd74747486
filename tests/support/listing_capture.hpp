// listing_capture.hpp: ListingCapture: the listing unit (29) opened on a temporary file for
// the life of a test, read back as text or as lines; text_without_cr for listings read
// back by the fixtures that open the unit themselves.
#pragma once

#include <string>
#include <vector>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "support/test_util.hpp"

namespace vyx::test {

// The text of a listing file without the CR of its line ends.
inline std::string text_without_cr(const std::string& file)
{
    std::string out;
    for (char c : read_file(file))
        if (c != '\r') out += c;
    return out;
}

class ListingCapture {
public:
    ListingCapture()
    {
        reset_commons();
        runctl.lout = 29;
        open_unit_checked(29, dir_.file("listing.lst"), FileStatus::unknown);
    }
    ~ListingCapture()
    {
        if (unit_is_open(29)) close_unit(29);
    }
    // The file as written so far, CR LF line ends included (the unit is closed on the
    // first call of text() or lines()).
    const std::string& text()
    {
        if (unit_is_open(29)) {
            close_unit(29);
            text_ = read_file(dir_.file("listing.lst"));
        }
        return text_;
    }
    // The records written so far, CR LF removed.
    const std::vector<std::string>& lines()
    {
        if (unit_is_open(29) || (lines_.empty() && !text_.empty())) {
            std::string line;
            for (char ch : text()) {
                if (ch == '\n') {
                    if (!line.empty() && line.back() == '\r') line.pop_back();
                    lines_.push_back(line);
                    line.clear();
                } else {
                    line += ch;
                }
            }
            if (!line.empty()) lines_.push_back(line);
        }
        return lines_;
    }
    // Number of records that contain text.
    int count(const std::string& text)
    {
        int n = 0;
        for (const std::string& l : lines())
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }
    // Index of the first record equal to text, -1 when none.
    int find_exact(const std::string& text)
    {
        const auto& ls = lines();
        for (size_t i = 0; i < ls.size(); ++i)
            if (ls[i] == text) return static_cast<int>(i);
        return -1;
    }
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
    std::string text_;
    std::vector<std::string> lines_;
};

}  // namespace vyx::test
