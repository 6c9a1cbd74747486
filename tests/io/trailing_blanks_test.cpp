// lenchr, trimr: a text without its trailing blanks.
#include <gtest/gtest.h>

#include <string>

#include "io/record_io.hpp"

using namespace vyx;

TEST(lenchr, LastNonBlank)
{
    struct Case { std::string s; int32_t len, expect; };
    // A 9-character name padded with 119 blanks fills the 128 columns, so the last non-blank is 9.
    const std::string name = std::string("frame.ind") + std::string(119, ' ');
    // A length of zero or below gives 0, an inner blank is kept, and a length shorter than the
    // text only looks at that many characters.
    for (const Case& c : {Case{name, 128, 9}, Case{std::string(128, ' '), 128, 0},
                          Case{"abc", 0, 0}, Case{"abc", -4, 0}, Case{"a b ", 4, 3},
                          Case{"abcdef", 2, 2}}) {
        SCOPED_TRACE(c.s + "|" + std::to_string(c.len));
        // Starting at -1 makes any case fail if lenchr leaves r unset.
        int32_t r = -1;
        lenchr(c.s, c.len, r);
        EXPECT_EQ(r, c.expect);
    }
}

TEST(trimr, TrailingBlanksOnly)
{
    EXPECT_EQ(trimr("  ab c  "), "  ab c");
    EXPECT_EQ(trimr("abc"), "abc");
    EXPECT_EQ(trimr("    "), "");
    EXPECT_EQ(trimr(""), "");
    EXPECT_EQ(trimr("a\t"), "a\t");   // only ' ' is a blank
}
