// Rules by property type: ratio_by_ptype; parse_text, the internal read of a card line.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "common/stop.hpp"
#include "input/property_rules.hpp"
#include "io/record_io.hpp"
#include "support/test_util.hpp"

using namespace vyx;

TEST(ratio_by_ptype, ListedTypesOnly)
{
    struct Case { int32_t ptype; double expect; };
    for (const Case c : {Case{-1, 2.5}, Case{0, 2.5}, Case{4, 2.5}, Case{5, 2.5}, Case{6, 2.5},
                         Case{8, 2.5}, Case{51, 2.5}, Case{1, 0.0}, Case{7, 0.0}, Case{10, 0.0},
                         Case{50, 0.0}}) {
        SCOPED_TRACE(testing::Message() << "ptype=" << c.ptype);
        EXPECT_EQ(ratio_by_ptype(5.0, 2.0, c.ptype), c.expect);
    }
    EXPECT_EQ(ratio_by_ptype(5.0, 0.0, 4), 0.0);   // no division by zero
}

// The stop text of parse_text_refs on text read with fmt into two integers (col1: the
// deck column of the text's first character), the text standing as line 3 of a file
// named "card" in the text; "" when the text was read.
static std::string parse_stop(const std::string& text, const char* fmt, int32_t col1 = 1)
{
    vyx::test::TempDir d;
    vyx::test::write_file(d.file("card"), "1\n2\n" + text + "\n");
    open_unit_checked(4, d.file("card"), FileStatus::old_file);
    std::string line;
    for (int k = 0; k < 3; ++k) read_line(4, line);
    int32_t a = 0, b = 0;
    std::string stop;
    try {
        parse_text_refs(4, text, fmt, {detail::make_ref(a), detail::make_ref(b)}, col1);
    } catch (const RunStop& s) {
        EXPECT_EQ(s.status, exit_stop);
        stop = s.text;
        const size_t p = stop.find(d.file("card"));
        if (p != std::string::npos) stop.replace(p, d.file("card").size(), "card");
    }
    close_unit(4);
    return stop;
}

TEST(parse_text, TabInANumericFieldStopsNamingItsDeckLineAndColumns)
{
    EXPECT_EQ(parse_stop("         1\t2", "(2i10)"),
              "** a field of a deck line cannot be read with (2i10) at line 3 of card: the field '<TAB>2        ' in "
              "columns 11 to 20 holds a tab (a tab has no column in a fixed field):          1\t2");
    // Text cut from column 51 of its line: the columns are the line's.
    EXPECT_EQ(parse_stop("  2\t", "(2i2)", 51),
              "** a field of a deck line cannot be read with (2i2) at line 3 of card: the field '2<TAB>' in columns 53 "
              "to 54 holds a tab (a tab has no column in a fixed field):   2\t");
    // A tab passed over before a field, from column 51: both are the line's columns.
    EXPECT_EQ(parse_stop(" \t 2", "(tr2,2i1)", 51),
              "** a field of a deck line cannot be read with (tr2,2i1) at line 3 of card: the skipped column 52 "
              "'<TAB>' before the field in columns 53 to 53 holds a tab (a tab has no column in a fixed field):  \t 2");
    // Another control byte is named, also in the line shown.
    EXPECT_EQ(parse_stop("         1\r2", "(2i10)"),
              "** a field of a deck line cannot be read with (2i10) at line 3 of card: the field '<CR>2        ' in "
              "columns 11 to 20 holds the control byte <CR>:          1<CR>2");
    // Any other fault: the format, the line's place and the line only.
    EXPECT_EQ(parse_stop("         1    x", "(2i10)"),
              "** a field of a deck line cannot be read with (2i10) at line 3 of card:          1    x");
    // A tab past the fields read, or in an A field, is no fault.
    EXPECT_EQ(parse_stop("    12    34\tnote", "(2i6)"), "");
    std::string t;
    int32_t n = 0;
    parse_text(0, "a\tb   7", "(a3,i5)", t, n);
    EXPECT_EQ(t, "a\tb");
    EXPECT_EQ(n, 7);
}
