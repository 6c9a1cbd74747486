// Formatted output: each expected field is worked by hand from the Fortran editing rules.
#include <gtest/gtest.h>

#include "common/stop.hpp"
#include "io/record_io.hpp"

using vyx::FmtList;
using vyx::format_fmt;
using vyx::format_one;

namespace {

struct Case {
    const char* fmt;
    double x;
    const char* want;
};

TEST(format_write, RealEditDescriptors)
{
    const Case cases[] = {
        // F: rounding at the last digit, zero, negative, too narrow, no room for the 0.
        {"(f10.3)", 123.456, "   123.456"},
        {"(f10.3)", -0.0004567, "    -0.000"},
        {"(f10.3)", 0.0, "     0.000"},
        {"(f6.2)", 9.996, " 10.00"},
        {"(f5.3)", 0.5, "0.500"},
        {"(f4.3)", 0.5, ".500"},
        {"(f4.3)", 12.5, "****"},
        {"(f6.0)", 99999.5, "******"},       // 100000. needs 7 columns
        {"(f6.0)", 2.0, "    2."},
        // E and D: 0. before the digits when the width leaves room, E+dd / +ddd / Ee.
        {"(e12.4)", 123.456, "  0.1235E+03"},
        {"(e12.4)", -1.0, " -0.1000E+01"},
        {"(e12.4)", 0.0, "  0.0000E+00"},
        {"(e9.3)", -1.0, "-.100E+01"},
        {"(e12.4)", 1e100, "  0.1000+101"},
        {"(e12.4)", -2.5e-120, " -0.2500-119"},
        {"(e12.4e3)", 1e100, " 0.1000E+101"},
        {"(e10.4e1)", 123.0, " 0.1230E+3"},
        {"(e10.4e1)", 1e10, "**********"},
        {"(d10.3)", 0.125, " 0.125D+00"},
        // Scale factor with E: k digits before the point.
        {"(1p,e12.4)", 123.456, "  1.2346E+02"},
        {"(1pe12.4)", -0.0004567, " -4.5670E-04"},
        {"(-1p,e12.4)", 123.456, "  0.0123E+04"},
        // G: F editing with four trailing blanks inside [0.1, 10**d), E outside.
        {"(g12.4)", 123.456, "   123.5    "},
        {"(g12.4)", 0.125, "  0.1250    "},
        {"(g12.4)", 0.0, "   0.000    "},
        {"(g12.4)", 99999.5, "  0.1000E+06"},
        {"(g12.4)", 0.099995, "  0.1000    "},   // rounds up into the F range
        {"(g12.4)", 1.23456789e-5, "  0.1235E-04"},
        {"(1p,g12.4)", 1.23456789e-5, "  1.2346E-05"},
        {"(1p,g12.4)", 123.456, "   123.5    "},   // no scale under F editing
        {"(g24.15e3)", 1.0, "   1.00000000000000     "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fmt << " " << c.x);
        EXPECT_EQ(format_one(c.fmt, c.x), c.want);
    }
}

TEST(format_write, ScaleFactorStaysInForceAcrossItemsGroupsAndRecords)
{
    // 1P multiplies a following F value by ten.
    EXPECT_EQ(format_one("(1p,e12.4,f10.3)", 1.0, 1.5), "  1.0000E+00    15.000");
    std::vector<std::string> r = format_fmt("(1p,e10.2,/,(f8.2))", 2.0, 0.25);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], "  2.00E+00");
    EXPECT_EQ(r[1], "    2.50");
    EXPECT_EQ(format_one("(g15.7e2)", 3.1415927f), "   3.141593    ");
}

TEST(format_write, IntegerCharacterAndLogicalFields)
{
    EXPECT_EQ(format_one("(i5,i5.3,i3)", -42, 7, 12345), "  -42  007***");
    EXPECT_EQ(format_one("(i3.0,'|')", 0), "   |");
    EXPECT_EQ(format_one("(i6)", 0), "     0");
    EXPECT_EQ(format_one("(a4,'|',a2,'|',a)", " a()", "xyz", "free"), " a()|xy|free");
    EXPECT_EQ(format_one("(a6)", "ab"), "    ab");
    EXPECT_EQ(format_one("(l3,l1)", true, false), "  TF");
}

TEST(format_write, PositioningLiteralsAndGroups)
{
    EXPECT_EQ(format_one("(3x,'ab',t2,'Z',tl1,'Y')"), " Y ab");
    EXPECT_EQ(format_one("(i4,i4,tr2)", 1, 2), "   1   2");   // trailing tr2 adds nothing
    EXPECT_EQ(format_one("(tr3,i2,t10,i1)", 5, 7), "    5    7");
    EXPECT_EQ(format_one("('it''s',2('ab'),1x,20('*'))"), "it'sabab ********************");
    EXPECT_EQ(format_one("(2(i2,':'),i3)", 1, 2, 3), " 1: 2:  3");
}

TEST(format_write, OutputEndsAtFirstDataDescriptorWithoutItem)
{
    // Literals before the unmatched descriptor are written, those after it are not.
    EXPECT_EQ(format_one("(a,i3,a,i3)", "x=", 5), "x=  5");
    EXPECT_EQ(format_one("('n=',i3,' end')"), "n=");
    std::vector<std::string> r = format_fmt("(/,/,20('*'),/,/,a,i6)", " Normal termination ");
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0], "");
    EXPECT_EQ(r[2], "********************");
    EXPECT_EQ(r[4], " Normal termination ");
    r = format_fmt("(/,/,20('*'),/,/,a,i6)", " Error termination ** error code=", 3);
    EXPECT_EQ(r.back(), " Error termination ** error code=     3");
    // A colon ends the output when no item is left.
    EXPECT_EQ(format_one("(i2,:,' tail')", 4), " 4");
}

TEST(format_write, ReversionRestartsAtLastTopLevelGroup)
{
    FmtList l;
    for (int k = 1; k <= 13; ++k) l.add(k);
    std::vector<std::string> r = format_fmt("(10i8)", l);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].size(), 80u);
    EXPECT_EQ(r[1], "      11      12      13");
    r = format_fmt("('head',2(i3),/,(i2))", 1, 2, 3, 4);
    ASSERT_EQ(r.size(), 3u);   // '/' ends the head record; reversion writes 4 alone
    EXPECT_EQ(r[0], "head  1  2");
    EXPECT_EQ(r[1], " 3");
    EXPECT_EQ(r[2], " 4");
    r = format_fmt("(1(3(i6,'==>',g12.4)))", 1, 2.0, 2, 3.0, 3, 4.0, 4, 5.0);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1], "     4==>   5.000    ");
}

TEST(format_write, StorageCheckBlock)
{
    std::vector<std::string> r = format_fmt(
        "(/,tr5,'** sufficient storage in ',a4,/,tr11,'required = ',i10,'  available = ',i10,/)", " a()", 100,
        180000000);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0], "");
    EXPECT_EQ(r[1], "     ** sufficient storage in  a()");
    EXPECT_EQ(r[2], "           required =        100  available =  180000000");
    EXPECT_EQ(r[3], "");
}

TEST(format_write, ListDirected)
{
    std::vector<std::string> r = vyx::format_list_list(FmtList().add(" neqns=").add(12));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], "  neqns=          12");
    r = vyx::format_list_list(FmtList().add(1.0).add(2.5f).add(true));
    EXPECT_EQ(r[0], "    1.00000000000000        2.500000     T");
    // Records hold at most 80 characters: the seventh integer starts a new record.
    FmtList l;
    for (int k = 1; k <= 7; ++k) l.add(k);
    r = vyx::format_list_list(l);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].size(), 73u);
    EXPECT_EQ(r[1], "            7");
}

TEST(format_write, MalformedFormatStops)
{
    EXPECT_THROW(format_one("(i5", 1), vyx::RunStop);
    EXPECT_THROW(format_one("(q5)", 1), vyx::RunStop);
    EXPECT_THROW(format_one("(i5)", 1.5), vyx::RunStop);   // item of the wrong kind
}

}  // namespace
