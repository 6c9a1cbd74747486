// Test fixture of the card readers: a deck copy written to a temporary file and opened
// on unit 20, the listing on unit 29, and helpers that build fixed-column lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "support/listing_capture.hpp"
#include "support/test_util.hpp"

namespace vyx::test {

inline constexpr int32_t deck_unit = 20;
inline constexpr const char* sentinel = "/next";

// Fields right-justified in columns of width w, one after the other.
inline std::string fields(int32_t w, const std::vector<std::string>& f)
{
    std::string s;
    for (const std::string& x : f) s += std::string(w > int32_t(x.size()) ? w - x.size() : 0, ' ') + x;
    return s;
}

// Line s with text placed from column col (1-based); s is padded with blanks.
inline std::string put(std::string s, int32_t col, const std::string& text)
{
    if (int32_t(s.size()) < col - 1 + int32_t(text.size())) s.resize(col - 1 + text.size(), ' ');
    s.replace(col - 1, text.size(), text);
    return s;
}

class CardTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string listing_text;

    void SetUp() override { reset_commons(); }
    void TearDown() override
    {
        if (unit_is_open(deck_unit)) close_unit(deck_unit);
        if (unit_is_open(runctl.lout)) close_unit(runctl.lout);
    }

    // Writes the lines and a sentinel keyword line as the deck copy; opens it and the listing.
    void deck(const std::vector<std::string>& lines)
    {
        if (unit_is_open(deck_unit)) close_unit(deck_unit);
        if (unit_is_open(runctl.lout)) close_unit(runctl.lout);
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        text += std::string(sentinel) + "\r\n";
        write_file(dir.file("copy.txt"), text);
        ASSERT_EQ(open_unit(deck_unit, dir.file("copy.txt"), FileStatus::old_file), 0);
        ASSERT_EQ(open_unit(runctl.lout, dir.file("list.txt"), FileStatus::replace), 0);
    }

    // The next line of the deck copy ("<eof>" at its end).
    std::string next_line()
    {
        std::string r;
        if (!read_line(deck_unit, r)) return "<eof>";
        return r;
    }

    // The listing written so far (closes it), without the CR of the line ends.
    std::string listing()
    {
        if (unit_is_open(runctl.lout)) close_unit(runctl.lout);
        return text_without_cr(dir.file("list.txt"));
    }
};

}  // namespace vyx::test
