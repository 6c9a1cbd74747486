// Formatted input and the unit layer: fields, blanks, exponents, records and files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/stop.hpp"
#include "support/test_util.hpp"
#include "io/record_io.hpp"

namespace {

using vyx::read_str;

TEST(format_read, IntegerFields)
{
    struct Case { const char* text; const char* fmt; int32_t want; int32_t status; };
    const Case cases[] = {
        {"   12", "(i5)", 12, 0},
        {" 1 2 ", "(i5)", 12, 0},        // blanks inside are ignored
        {" 1 2 ", "(bz,i5)", 1020, 0},   // ... or zeros under BZ
        {"  -12 ", "(bz,i6)", -120, 0},  // leading blanks are ignored under BZ too
        {"     ", "(i5)", 0, 0},         // all blank reads 0
        {"  -17", "(i5)", -17, 0},
        {"$ -00017", "(tr2,i6)", -17, 0},
        {"$ 12345", "(tr2,i6)", 12345, 0},
        {"12", "(i5)", 12, 0},           // short record: blank-padded
        {"  1x3", "(i5)", 0, 1},         // cannot be converted
        {"  1.5", "(i5)", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.text << "' " << c.fmt);
        int32_t v = 0;
        EXPECT_EQ(read_str(c.text, c.fmt, v), c.status);
        if (c.status == 0) { EXPECT_EQ(v, c.want); }
    }
}

TEST(format_read, RealFields)
{
    struct Case { const char* text; const char* fmt; double want; int32_t status; };
    const Case cases[] = {
        {"      12.5", "(f10.0)", 12.5, 0},
        {"     12345", "(f10.3)", 12.345, 0},   // no point: the last d digits are the fraction
        {"     1.5e3", "(e10.0)", 1500.0, 0},
        {"  -1.5d-2 ", "(d10.0)", -0.015, 0},
        {"     1.5+3", "(e10.0)", 1500.0, 0},  // exponent with its sign only
        {"       -.5", "(f10.0)", -0.5, 0},
        {"          ", "(e10.0)", 0.0, 0},
        {"1 . 2 5   ", "(f10.0)", 1.25, 0},
        {"     2.5  ", "(bz,f10.0)", 2.5, 0},     // trailing zeros after the point
        {"     12   ", "(bz,f10.0)", 12000.0, 0},  // three trailing zeros
        {"      -0.4", "(bz,f10.0)", -0.4, 0},      // right-justified sign under BZ
        {"    -1.5e1", "(bz,e10.0)", -15.0, 0},
        {"     25   ", "(1p,f10.1)", 0.25, 0},    // 2.5 scaled by 10**-1
        {"  abc     ", "(f10.0)", 0.0, 1},
        {"  1.5e3.2 ", "(f10.0)", 0.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.text << "' " << c.fmt);
        double v = -99.0;
        EXPECT_EQ(read_str(c.text, c.fmt, v), c.status);
        if (c.status == 0) { EXPECT_DOUBLE_EQ(v, c.want); }
    }
}

TEST(format_read, SinglePrecisionTargetsConvertTheTextDirectly)
{
    float f = 0.0f;
    double d = 0.0;
    ASSERT_EQ(read_str("0.1       0.1", "(f10.0,f3.0)", f, d), 0);
    EXPECT_EQ(f, 0.1f);   // not (float)(double)0.1 rounded twice
    EXPECT_EQ(d, 0.1);
    ASSERT_EQ(read_str("1.00000005960464477539062", "(f30.0)", f), 0);
    EXPECT_EQ(f, std::strtof("1.00000005960464477539062", nullptr));
}

TEST(format_read, CharactersPositionsAndSeveralFields)
{
    std::string a, b;
    int32_t i = 0, j = 0;
    ASSERT_EQ(read_str("/node  xx", "(a1,a4)", a, b), 0);
    EXPECT_EQ(a, "/");
    EXPECT_EQ(b, "node");
    ASSERT_EQ(read_str("abcdefgh", "(a)", a), 0);
    EXPECT_EQ(a, "abcdefgh");
    ASSERT_EQ(read_str("    10    20", "(2i5)", i, j), 0);   // 2i5 over "    1","0    " -> 1 and 0
    EXPECT_EQ(i, 1);
    EXPECT_EQ(j, 0);
    ASSERT_EQ(read_str("1234567890", "(t4,i2,tr2,i2)", i, j), 0);
    EXPECT_EQ(i, 45);
    EXPECT_EQ(j, 89);
}

// A tab has no column in a fixed field: a numeric field (I, F, E, D, G) that holds one
// cannot be converted, whatever else it holds; the fault names the field's columns.
TEST(format_read, TabInNumericFieldCannotBeConverted)
{
    // targets: 'i' one integer, 'j' two integers (the second field faults), 'd' one real.
    struct Case { const char* what; const char* text; const char* fmt; char targets; int32_t first, last; };
    const Case cases[] = {
        {"a tab alone", "\t", "(i5)", 'i', 1, 5},
        {"between digits (once read 12)", " 1\t2 ", "(i5)", 'i', 1, 5},
        {"in a field of blanks (once read 0)", "  \t  ", "(f5.0)", 'd', 1, 5},
        {"under BZ (once read 10200)", "1\t2  ", "(bz,i5)", 'i', 1, 5},
        {"in the second field", "   10\t3   ", "(2i5)", 'j', 6, 10},
        {"before an exponent", "  1.5\te3 ", "(e10.0)", 'd', 1, 10},
        {"D edit", "\t\t-1.5d-2", "(d10.0)", 'd', 1, 10},
        {"G edit after a skip", "xxx 2.5\t", "(tr3,g5.0)", 'd', 4, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t i = -7, j = -7;
        double d = -7.0;
        vyx::FieldFault f;
        const int32_t st = c.targets == 'd'   ? vyx::read_str_fault(c.text, c.fmt, f, d)
                           : c.targets == 'j' ? vyx::read_str_fault(c.text, c.fmt, f, i, j)
                                              : vyx::read_str_fault(c.text, c.fmt, f, i);
        EXPECT_GT(st, 0);
        EXPECT_TRUE(f.tab());
        EXPECT_FALSE(f.skipped);
        EXPECT_EQ(f.first, c.first);
        EXPECT_EQ(f.last, c.last);
        EXPECT_NE(f.text.find('\t'), std::string::npos);
        // The faulty field stores nothing.
        EXPECT_EQ(c.targets == 'd' ? d : c.targets == 'j' ? j : i, -7);
    }
    vyx::FieldFault f;
    int32_t i = 0;
    ASSERT_GT(vyx::read_str_fault("\t3\t0\t0 1.0", "(i6)", f, i), 0);
    EXPECT_EQ(f.text, "\t3\t0\t0");
    EXPECT_EQ(vyx::field_note(f),
              "the field '<TAB>3<TAB>0<TAB>0' in columns 1 to 6 holds a tab (a tab has no column in a fixed field)");
    ASSERT_GT(vyx::read_str_fault("1 11 1\t", "(tr4,3i1)", f, i, i, i), 0);   // a flag digit
    EXPECT_EQ(vyx::field_note(f), "the field '<TAB>' in column 7 holds a tab (a tab has no column in a fixed field)");
    // Other faults are not marked as tabs, and have no note.
    ASSERT_GT(vyx::read_str_fault("   1x0", "(i6)", f, i), 0);
    EXPECT_FALSE(f.tab());
    EXPECT_FALSE(f.control());
    EXPECT_EQ(vyx::field_note(f), "");
}

// A tab in the columns a format passes over (X, TR, T) shifts, in an editor, what follows
// it: a numeric field read after it on the record cannot be converted either. The fault
// names the columns of the first and last tab of that skip and the field read after it.
TEST(format_read, TabInSkippedColumnsBeforeANumericFieldCannotBeConverted)
{
    struct Case { const char* what; const char* text; const char* fmt; int32_t first, last, ffirst, flast; const char* shown; };
    const Case cases[] = {
        {"TR (once read 12345)", "\t\t   12345", "(tr5,i5)", 1, 2, 6, 10, "<TAB><TAB>"},
        {"X between fields (once read 12, 34)", "12\t\t\t34", "(i2,3x,i2)", 3, 5, 6, 7, "<TAB><TAB><TAB>"},
        {"T forward (once read 7)", "\t     7", "(t6,i3)", 1, 1, 6, 8, "<TAB>"},
        {"digits typed between two tabs", "         1111111\t4\t1", "(i10,6i1,tr4,2i10)", 17, 19, 21, 30, "<TAB>4<TAB>"},
        {"a real field after the skip", "  1\t   2.5", "(i3,tr2,f5.0)", 4, 4, 6, 10, "<TAB>"},
        {"after an A field", "ab   \t  3", "(a2,tr5,i3)", 6, 6, 8, 10, "<TAB>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t i = -7, j = -7, k[9] {};
        double d = -7.0;
        std::string a;
        vyx::FieldFault f;
        const std::string fmt = c.fmt;
        int32_t st = 0;
        if (fmt == "(i10,6i1,tr4,2i10)")
            st = vyx::read_str_fault(c.text, c.fmt, f, k[0], k[1], k[2], k[3], k[4], k[5], k[6], i, j);
        else if (fmt == "(i3,tr2,f5.0)") st = vyx::read_str_fault(c.text, c.fmt, f, i, d);
        else if (fmt == "(i2,3x,i2)") st = vyx::read_str_fault(c.text, c.fmt, f, i, j);
        else if (fmt == "(a2,tr5,i3)") st = vyx::read_str_fault(c.text, c.fmt, f, a, j);
        else st = vyx::read_str_fault(c.text, c.fmt, f, j);
        EXPECT_GT(st, 0);
        EXPECT_TRUE(f.tab());
        EXPECT_TRUE(f.skipped);
        EXPECT_EQ(f.first, c.first);
        EXPECT_EQ(f.last, c.last);
        EXPECT_EQ(f.field_first, c.ffirst);
        EXPECT_EQ(f.field_last, c.flast);
        EXPECT_EQ(j, -7);   // the field after the skip stores nothing
        EXPECT_EQ(d, -7.0);
        EXPECT_NE(vyx::field_note(f).find("'" + std::string(c.shown) + "'"), std::string::npos) << vyx::field_note(f);
    }
    vyx::FieldFault f;
    int32_t k[9] {};
    ASSERT_GT(vyx::read_str_fault("         1111111\t4\t1", "(i10,6i1,tr4,2i10)", f, k[0], k[1], k[2], k[3], k[4],
                                  k[5], k[6], k[7], k[8]),
              0);
    EXPECT_EQ(vyx::field_note(f), "the skipped columns 17 to 19 '<TAB>4<TAB>' before the field in columns 21 to 30 "
                                  "hold a tab (a tab has no column in a fixed field)");
    ASSERT_GT(vyx::read_str_fault("\t     7", "(t6,i3)", f, k[0]), 0);
    EXPECT_EQ(vyx::field_note(f), "the skipped column 1 '<TAB>' before the field in columns 6 to 8 holds a tab (a tab "
                                  "has no column in a fixed field)");
    // Columns of a text cut from a longer line: moved with the skip.
    f.shift(50);
    EXPECT_EQ(vyx::field_note(f), "the skipped column 51 '<TAB>' before the field in columns 56 to 58 holds a tab "
                                  "(a tab has no column in a fixed field)");
}

// Any other control byte in a numeric field (it never could be converted) is named in the
// fault, so that the message shows the field as it is.
TEST(format_read, ControlByteInNumericFieldIsNamed)
{
    struct Case { const char* what; std::string text; const char* note; };
    const Case cases[] = {
        {"CR inside the line", std::string("   12\r    3"), "the field '   12<CR>' in columns 1 to 6 holds the control byte <CR>"},
        {"NUL", std::string("  1\0", 4) + "  ", "the field '  1<NUL>  ' in columns 1 to 6 holds the control byte <NUL>"},
        {"form feed and DEL, the first named", "\f 1\x7f  ", "the field '<FF> 1<DEL>  ' in columns 1 to 6 holds the control byte <FF>"},
        {"a tab wins over another byte", "\r\t    ", "the field '<CR><TAB>    ' in columns 1 to 6 holds a tab (a tab has no column in a fixed field)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t i = -7;
        vyx::FieldFault f;
        EXPECT_GT(vyx::read_str_fault(c.text, "(i6)", f, i), 0);
        EXPECT_EQ(i, -7);
        EXPECT_EQ(vyx::field_note(f), c.note);
    }
    EXPECT_EQ(vyx::shown_bytes(std::string("a\tb\r\x1b\x7f\xe9", 7)), "a<TAB>b<CR><ESC><DEL>\xe9");
    EXPECT_EQ(vyx::shown_bytes("a\tb\r", true), "a\tb<CR>");
}

// Tabs outside the numeric fields read: an A field keeps them; columns skipped with no
// numeric field after them on the record, or not read at all, may hold them.
TEST(format_read, TabsOutsideNumericFieldsAreKeptOrPassedOver)
{
    std::string a, b;
    int32_t i = 0, j = 0;
    ASSERT_EQ(read_str("ti\ttle\t  12", "(a7,i5)", a, i), 0);
    EXPECT_EQ(a, "ti\ttle\t");
    EXPECT_EQ(i, 12);
    ASSERT_EQ(read_str("a\tb\t", "(a)", b), 0);
    EXPECT_EQ(b, "a\tb\t");
    ASSERT_EQ(read_str("   12\tthe rest", "(i5)", i), 0);   // after the last field
    EXPECT_EQ(i, 12);
    ASSERT_EQ(read_str("   12\t\t   ab", "(i5,tr5,a2)", i, a), 0);   // skipped before a text field
    EXPECT_EQ(i, 12);
    EXPECT_EQ(a, "ab");
    ASSERT_EQ(read_str("   12\t\t", "(i5,tr5)", i), 0);   // skipped after the last field
    EXPECT_EQ(i, 12);
    // A tab skipped on one record does not reach the fields of the next.
    vyx::test::TempDir dir;
    vyx::test::write_file(dir.file("two.txt"), "\t   9\n     5\n");
    ASSERT_EQ(vyx::open_unit(21, dir.file("two.txt"), vyx::FileStatus::old_file), 0);
    ASSERT_TRUE(vyx::read_fmt(21, "(tr5,/,tr4,i2)", j));
    EXPECT_EQ(j, 5);
    vyx::close_unit(21);
}

TEST(units, TextRecordsCrLfAndLfAndEndOfFile)
{
    vyx::test::TempDir dir;
    vyx::test::write_file(dir.file("in.txt"), "  12\r\n  -3\n\n");
    ASSERT_EQ(vyx::open_unit(4, dir.file("in.txt"), vyx::FileStatus::old_file), 0);
    int32_t v = 0;
    ASSERT_TRUE(vyx::read_fmt(4, "(i4)", v));
    EXPECT_EQ(v, 12);
    ASSERT_TRUE(vyx::read_fmt(4, "(i4)", v));
    EXPECT_EQ(v, -3);
    ASSERT_TRUE(vyx::read_fmt(4, "(i4)", v));   // empty record reads as blanks
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(vyx::read_fmt(4, "(i4)", v));
    vyx::close_unit(4);

    ASSERT_EQ(vyx::open_unit(29, dir.file("out.lst"), vyx::FileStatus::unknown), 0);
    vyx::write_fmt(29, "(a,i3,/,'x')", "n=", 7);
    vyx::close_unit(29);
    EXPECT_EQ(vyx::test::read_file(dir.file("out.lst")), "n=  7\r\nx\r\n");
    // Reopened with status unknown and written again: the old records are gone.
    ASSERT_EQ(vyx::open_unit(29, dir.file("out.lst"), vyx::FileStatus::unknown), 0);
    vyx::write_line(29, "y");
    vyx::close_unit(29);
    EXPECT_EQ(vyx::test::read_file(dir.file("out.lst")), "y\r\n");

    EXPECT_NE(vyx::open_unit(4, dir.file("missing.dat"), vyx::FileStatus::old_file), 0);
    EXPECT_FALSE(vyx::unit_is_open(4));
}

TEST(units, ConversionErrorStopsWithUnitFileAndLine)
{
    vyx::test::TempDir dir;
    vyx::test::write_file(dir.file("bad.txt"), "    10\n   1x0\n");
    ASSERT_EQ(vyx::open_unit(20, dir.file("bad.txt"), vyx::FileStatus::old_file), 0);
    int32_t v = 0;
    ASSERT_TRUE(vyx::read_fmt(20, "(i6)", v));
    testing::internal::CaptureStderr();
    EXPECT_THROW(vyx::read_fmt(20, "(i6)", v), vyx::RunStop);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("unit 20"), std::string::npos) << err;
    EXPECT_NE(err.find("bad.txt"), std::string::npos) << err;
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
    EXPECT_NE(err.find("   1x0"), std::string::npos) << err;
    vyx::close_unit(20);
    // The status form reports the same fault without stopping.
    ASSERT_EQ(vyx::open_unit(20, dir.file("bad.txt"), vyx::FileStatus::old_file), 0);
    ASSERT_EQ(vyx::read_fmt_iostat(20, "(i6)", v), 0);
    EXPECT_GT(vyx::read_fmt_iostat(20, "(i6)", v), 0);
    EXPECT_EQ(vyx::read_fmt_iostat(20, "(i6)", v), -1);
    vyx::close_unit(20);
}

TEST(units, TabInNumericFieldStopsWithLineAndField)
{
    vyx::test::TempDir dir;
    vyx::test::write_file(dir.file("tab.txt"), "    10\n\t3\t0\t0 1.0\n\t  1.5\n");
    ASSERT_EQ(vyx::open_unit(20, dir.file("tab.txt"), vyx::FileStatus::old_file), 0);
    int32_t v = 0;
    double x = 0.0;
    ASSERT_TRUE(vyx::read_fmt(20, "(i6)", v));
    testing::internal::CaptureStderr();
    int32_t status = -1;
    try {
        vyx::read_fmt(20, "(i6,f4.0)", v, x);
    } catch (const vyx::RunStop& s) {
        status = s.status;
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, vyx::exit_stop);   // as any field that cannot be converted
    EXPECT_EQ(err, "** I/O error on unit 20 (file " + dir.file("tab.txt") +
                       "): cannot convert a field with format (i6,f4.0) at line 2: the field "
                       "'<TAB>3<TAB>0<TAB>0' in columns 1 to 6 holds a tab (a tab has no column in a fixed "
                       "field):\n\t3\t0\t0 1.0\n");
    vyx::close_unit(20);
    // The status form reports it without stopping; an A field takes the same line whole.
    ASSERT_EQ(vyx::open_unit(20, dir.file("tab.txt"), vyx::FileStatus::old_file), 0);
    ASSERT_EQ(vyx::read_fmt_iostat(20, "(i6)", v), 0);
    EXPECT_GT(vyx::read_fmt_iostat(20, "(i6)", v), 0);
    std::string line;
    ASSERT_TRUE(vyx::read_fmt(20, "(a)", line));
    EXPECT_EQ(line, "\t  1.5");
    vyx::close_unit(20);
}

// A unit whose records are copies of lines of another file (the scratch copy of a deck
// without its comment lines) names the line of that file: in its stops and in
// record_line / record_place.
TEST(units, LineOriginNamesTheLineOfTheFileCopied)
{
    vyx::test::TempDir dir;
    ASSERT_EQ(vyx::open_unit(20, "", vyx::FileStatus::scratch), 0);
    vyx::origin_file(20, "deck.ind");
    const int64_t from[] = {3, 4, 7, 8, 9, 12};   // lines 1, 2, 5, 6, 10, 11 left out
    for (const int64_t l : from) {
        vyx::write_fmt(20, "(i5)", l);
        vyx::map_origin(20, l);
    }
    vyx::rewind_unit(20);
    int32_t v = 0;
    for (const int64_t l : from) {
        ASSERT_TRUE(vyx::read_fmt(20, "(i5)", v));
        std::string file;
        EXPECT_EQ(vyx::record_line(20, &file), l);
        EXPECT_EQ(v, l);   // each record holds the line it stands for
        EXPECT_EQ(file, "deck.ind");
    }
    EXPECT_EQ(vyx::record_place(20), "line 12 of deck.ind");
    // Written anew after a rewind, the map is made anew: record 2 is now line 5.
    vyx::rewind_unit(20);
    vyx::write_line(20, "    1");
    vyx::map_origin(20, 1);
    vyx::write_line(20, "   1x");
    vyx::map_origin(20, 5);
    vyx::rewind_unit(20);
    ASSERT_TRUE(vyx::read_fmt(20, "(i5)", v));
    testing::internal::CaptureStderr();
    EXPECT_THROW(vyx::read_fmt(20, "(i5)", v), vyx::RunStop);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "** I/O error on unit 20: cannot convert the field '   1x' with format (i5) at line 5 of deck.ind:\n   1x\n");
    vyx::close_unit(20);
    // A unit of its own lines: their numbers and its own file.
    vyx::test::write_file(dir.file("own.txt"), "1\n2\n");
    ASSERT_EQ(vyx::open_unit(21, dir.file("own.txt"), vyx::FileStatus::old_file), 0);
    ASSERT_TRUE(vyx::read_fmt(21, "(i1)", v));
    ASSERT_TRUE(vyx::read_fmt(21, "(i1)", v));
    EXPECT_EQ(vyx::record_place(21), "line 2 of " + dir.file("own.txt"));
    vyx::close_unit(21);
}

TEST(units, BinaryRecordsAreFramedByTheirLength)
{
    vyx::test::TempDir dir;
    ASSERT_EQ(vyx::open_unit(10, dir.file("r.md"), vyx::FileStatus::unknown, vyx::FileForm::unformatted), 0);
    const float x[3] = {1.5f, -2.0f, 3.25f};
    vyx::write_record(10, x, sizeof x);
    const int32_t k = 99999;
    vyx::write_record(10, &k, 4);
    vyx::close_unit(10);
    std::string raw = vyx::test::read_file(dir.file("r.md"));
    ASSERT_EQ(raw.size(), 4u + 12u + 4u + 4u + 4u + 4u);
    EXPECT_EQ(raw.substr(0, 4), std::string("\x0c\x00\x00\x00", 4));
    EXPECT_EQ(raw.substr(16, 4), std::string("\x0c\x00\x00\x00", 4));

    ASSERT_EQ(vyx::open_unit(10, dir.file("r.md"), vyx::FileStatus::old_file, vyx::FileForm::unformatted), 0);
    float y[3] = {};
    int32_t n = 0;
    ASSERT_TRUE(vyx::read_record(10, y, sizeof y, &n));
    EXPECT_EQ(n, 12);
    EXPECT_EQ(std::memcmp(x, y, sizeof x), 0);
    int32_t kk = 0;
    ASSERT_TRUE(vyx::read_record(10, &kk, 4));
    EXPECT_EQ(kk, 99999);
    EXPECT_FALSE(vyx::read_record(10, &kk, 4));
    vyx::close_unit(10);
}

TEST(units, ScratchFilesAreDeletedAtClose)
{
    vyx::test::TempDir dir;
    std::string name = dir.file("for50");
    ASSERT_EQ(vyx::open_unit(50, name, vyx::FileStatus::scratch, vyx::FileForm::unformatted), 0);
    EXPECT_TRUE(vyx::file_exists(name));
    vyx::close_unit(50, true);
    EXPECT_FALSE(vyx::file_exists(name));
    // Unnamed scratch: written, rewound, read back.
    ASSERT_EQ(vyx::open_unit(20, "", vyx::FileStatus::scratch), 0);
    vyx::write_line(20, "/node");
    vyx::rewind_unit(20);
    std::string l;
    ASSERT_TRUE(vyx::read_line(20, l));
    EXPECT_EQ(l, "/node");
    vyx::close_unit(20);
    // A named scratch file still open at the end of the run goes too.
    ASSERT_EQ(vyx::open_unit(50, name, vyx::FileStatus::scratch), 0);
    vyx::close_all_units();
    EXPECT_FALSE(vyx::file_exists(name));
}

TEST(units, FixedRecordsAndShortLastRecord)
{
    vyx::test::TempDir dir;
    vyx::test::write_file(dir.file("d.bin"), std::string(160, 'a') + std::string(20, 'b'));
    ASSERT_EQ(vyx::open_unit(1, dir.file("d.bin"), vyx::FileStatus::old_file, vyx::FileForm::unformatted, 40), 0);
    char buf[160];
    ASSERT_TRUE(vyx::read_fixed(1, buf, 160));
    EXPECT_EQ(buf[159], 'a');
    testing::internal::CaptureStderr();
    EXPECT_THROW(vyx::read_fixed(1, buf, 160), vyx::RunStop);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("shorter than 160"), std::string::npos);
    vyx::close_unit(1);
}

}  // namespace
