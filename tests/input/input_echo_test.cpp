// Input echo and model file of a small model in internal form: two nodes given in the
// order (10, 20) and renumbered (20 -> 1, 10 -> 2), one elastic beam, one steel material,
// one support, one concentrated mass. Expected lines are worked from the formats by hand.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/commons.hpp"
#include "driver/partitions.hpp"
#include "common/setpid.hpp"
#include "tables/workarea.hpp"
#include "files/model_file.hpp"
#include "io/record_io.hpp"
#include "input/input_echo.hpp"
#include "support/test_util.hpp"

namespace {

using namespace vyx;

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> out;
    std::string l;
    std::istringstream in(text);
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(l);
    }
    return out;
}

bool has_line(const std::vector<std::string>& v, const std::string& l)
{
    for (const std::string& x : v)
        if (x == l) return true;
    return false;
}

// The table starts and the 1-based views of the work areas that the models below fill.
class EchoTables : public ::testing::Test {
protected:
    Tables t;
    VecR av{a + 1, lena, "a"};
    VecI iav{ia + 1, lenia, "ia"};
};

class EchoModel : public EchoTables {
protected:
    void SetUp() override
    {
        reset_commons();
        modcnt.numnp = 2;
        modcnt.numel = 1;
        modcnt.numspc = 1;
        modcnt.nptab = 1;
        modcnt.nmtab = 1;
        runctl.numms = 1;
        runctl.nroot = 3;
        titcom.title = "TEST FRAME";
        titcom.title.resize(72, ' ');
        wkpar1(t, modcnt, runctl.numms, 0);
        // Nodes in internal order: 1 is id 20 at (3, 4, 0), 2 is id 10 at the origin.
        iav(t.idnp) = 20;
        iav(t.idnp + 1) = 10;
        for (int k = 0; k < 6; ++k) av(t.coor + k) = 0.0;
        av(t.coor) = 3.0;
        av(t.coor + 1) = 4.0;
        iav(t.newnod) = 2;       // input node 1 (id 10) became internal 2
        iav(t.newnod + 1) = 1;
        // Element id 5, internal nodes (2, 1), property 1, first elastic beam.
        iav(t.idel) = 5;
        iav(t.ielnd) = 2;
        iav(t.ielnd + 1) = 1;
        iav(t.ielpr) = 1;
        iav(t.ielpr + 1) = 1;
        // Support of internal node 1.
        iav(t.ispc) = 1;
        iav(t.ispc + 1) = 111000;
        // Property id 7, type 10, material index 1.
        iav(t.idpr) = 7;
        for (int w = 0; w < 8; ++w) iav(t.ipr + w) = 0;
        iav(t.ipr) = 1;
        iav(t.ipr + 4) = 10;
        for (int w = 1; w <= 24; ++w) av(t.rpr + w - 1) = 0.0;
        av(t.rpr) = 0.01;         // AX
        av(t.rpr + 3) = 2.5e-4;   // IY
        av(t.rpr + 4) = 1.25e-4;  // IZ
        av(t.rpr + 6) = 3.0e-4;   // AJ
        av(t.vvec) = 0.0;
        av(t.vvec + 1) = 0.0;
        av(t.vvec + 2) = 1.0;
        // Material id 3, type 0 (trilinear steel).
        iav(t.idmt) = 3;
        iav(t.mtype) = 0;
        for (int w = 1; w <= 23; ++w) av(t.rmat + w - 1) = 0.0;
        av(t.rmat) = 2.05e8;       // E
        av(t.rmat + 1) = 7.9e7;    // G
        av(t.rmat + 2) = 7.85;     // specific gravity
        av(t.rmat + 9) = 0.0015;   // strain 1
        av(t.rmat + 10) = 3.0e5;   // yield point 1
        // Mass of weight 9.8 at internal node 2 (id 10), directions 123.
        iav(t.imass) = 2;
        iav(t.imass + 1) = 123;
        av(t.amass) = 9.8;
    }
};

TEST_F(EchoModel, EchoBlocksCarryExternalIds)
{
    test::TempDir dir;
    ASSERT_EQ(open_unit(29, dir.file("l.lst"), FileStatus::unknown), 0);
    echoin(av, iav, t);
    prcmas(av, iav, t, 0, 0.5, 0.001);
    close_unit(29);
    std::vector<std::string> l = lines_of(test::read_file(dir.file("l.lst")));
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0], titcom.title);
    EXPECT_TRUE(has_line(l, "     element nodal connections"));
    EXPECT_TRUE(has_line(l, "no   element id.   property id.    incidences   etype   length"));
    //   i6      i8      tr5  i8      tr1 2i8              tr5  i3.2 1x g12.4 (5.0 -> F8.3 + 4 blanks)
    EXPECT_TRUE(has_line(l, std::string("     1") + "       5" + "     " + "       7" + " " + "      10" + "      20" +
                                "     " + " 10" + " " + "   5.000    "));
    // Nodes in input order: input node 1 is internal 2 (id 10), then internal 1 (id 20).
    EXPECT_TRUE(has_line(l, "  no   ex_ node         x         y         z"));
    EXPECT_TRUE(has_line(l, std::string("    2") + "      10" + "  " + "     0.000     0.000     0.000"));
    EXPECT_TRUE(has_line(l, std::string("    1") + "      20" + "  " + "     3.000     4.000     0.000"));
    EXPECT_TRUE(has_line(l, "        20    111000"));
    EXPECT_TRUE(has_line(l, "      material no.       3"));
    EXPECT_TRUE(has_line(l, " Trilinear (steel) model"));
    //  tr7 'strain 1 ' g12.4(0.0015 -> E form)  tr7 'yield point 1' g12.4(3e5 -> E form)
    EXPECT_TRUE(has_line(l, "       strain 1   0.1500E-02       yield point 1  0.3000E+06"));
    EXPECT_TRUE(has_line(l, "       ultimate strain   0.000    "));
    EXPECT_TRUE(has_line(l, "       shear modulus G   0.7900E+08       specific gravity   7.8500    "));
    EXPECT_TRUE(has_line(l, "     /* general elastic beam element properties */"));
    EXPECT_TRUE(has_line(l, "         7     1.0000E-02   2.5000E-04   1.2500E-04   3.0000E-04"));
    EXPECT_TRUE(has_line(l, " v-vector =   0.000       0.000       1.000    "));
    // prcmas
    EXPECT_TRUE(has_line(l, "      node no.   direction     mass"));
    EXPECT_TRUE(has_line(l, "        10          123       9.8000    "));
    EXPECT_TRUE(has_line(l, " modal  analysis "));
    EXPECT_TRUE(has_line(l, " ** material nonlinear only **"));
    EXPECT_TRUE(has_line(l, "      nroot=    3      kanal =    0"));
    // No 3-node, shell, MPC or rigid-link blocks in this model.
    for (const std::string& x : l) {
        EXPECT_EQ(x.find("shell nodal"), std::string::npos);
        EXPECT_EQ(x.find("MPC"), std::string::npos);
        EXPECT_EQ(x.find("rigid link"), std::string::npos);
    }
}

TEST_F(EchoModel, ModelFileFieldByField)
{
    test::TempDir dir;
    setpid("vyx4m   ");
    titcom.isets(1) = 1;
    titcom.isets(3) = 1;
    titcom.isets(6) = 1;
    write_model_file(dir.file("frame.ind") + "   ", av, iav, t, 0, 0, 0, runctl.nroot);
    std::vector<std::string> l = lines_of(test::read_file(dir.file("frame.ind.in")));
    ASSERT_EQ(l.size(), 20u);
    EXPECT_EQ(l[0], "    0   31  vyx4m   ");
    //          numnp   numel  numspc  numcel    nipw   nptab   nmatw   nmtab  numsec  mxcels
    EXPECT_EQ(l[1], "       2       1       1       0       8       1      23       1       0       0");
    //           nrpw  numels   nipmx   nusir   numns   numqb                      isetsp
    EXPECT_EQ(l[2], "      24       0       0       0       0       0       0       0       0  101001");
    EXPECT_EQ(l[3], titcom.title);
    EXPECT_EQ(l[4], "      20   0.300000E+01   0.400000E+01   0.000000E+00");
    EXPECT_EQ(l[5], "      10   0.000000E+00   0.000000E+00   0.000000E+00");
    EXPECT_EQ(l[6], "       5       2       1       1       1");
    EXPECT_EQ(l[7], "       1  111000");
    EXPECT_EQ(l[8], "       7       1       0       0       0      10       0       0       0");
    EXPECT_EQ(l[9], "   0.000000E+00   0.000000E+00   0.100000E+01");
    // Four real lines of the property (24 values) follow, then the material: id/type, 4 lines.
    EXPECT_EQ(l[10], " 0.10000000E-01 0.00000000E+00 0.00000000E+00 0.25000000E-03 0.12500000E-03 0.00000000E+00");
    EXPECT_EQ(l[13], " 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00");
}

TEST_F(EchoModel, ModelFileMaterialAndEmptySupportBlock)
{
    test::TempDir dir;
    modcnt.numspc = 0;
    write_model_file(dir.file("m.ind"), av, iav, t, 0, 0, 0, 2);
    std::vector<std::string> l = lines_of(test::read_file(dir.file("m.ind.in")));
    // header 1, counts 2, title 1, nodes 2, element 1, supports 1 (empty), property 1+1+4,
    // material 1+4, nroot 1.
    ASSERT_EQ(l.size(), 20u);
    EXPECT_EQ(l[7], "");
    EXPECT_EQ(l[14], "       3       0");
    EXPECT_EQ(l[15], " 0.20500000E+09 0.79000000E+08 0.78500000E+01 0.00000000E+00 0.00000000E+00 0.00000000E+00");
    EXPECT_EQ(l[18].size(), 5u * 15u);   // the last line holds 5 of the 23 values
    EXPECT_EQ(l[19], "       2");
}

TEST(isetsp, PacksSixFlags)
{
    reset_commons();
    EXPECT_EQ(isetsp(), 0);
    titcom.isets(1) = 1;
    titcom.isets(6) = 1;
    EXPECT_EQ(isetsp(), 100001);
}

// Sections, nonlinear springs, a type-30 material and twelve supports.
class EchoParts : public EchoTables {
protected:
    void SetUp() override
    {
        reset_commons();
        modcnt.numnp = 12;
        modcnt.numspc = 12;
        modcnt.nptab = 3;
        modcnt.nmtab = 1;
        modcnt.numsec = 3;
        modcnt.nsppt = 3;
        wkpar1(t, modcnt, 0, 0);
        for (int k = 1; k <= 12; ++k) {
            iav(t.idnp + k - 1) = 100 + k;
            iav(t.newnod + k - 1) = k;
            iav(t.ispc + 2 * (k - 1)) = k;
            iav(t.ispc + 2 * (k - 1) + 1) = 111111;
        }
        for (int w = 0; w < 3 * 8; ++w) iav(t.ipr + w) = 0;
        // Property 1: section id 50, two blocks (kinds 0 and 1) and one deck.
        iav(t.idpr) = 50;
        iav(t.ipr) = 2;
        iav(t.ipr + 1) = 1;
        iav(t.ipr + 3) = 0;
        iav(t.ipr + 4) = 0;
        iav(t.isec + 0) = 2; iav(t.isec + 1) = 3; iav(t.isec + 2) = 0; iav(t.isec + 3) = 1;
        iav(t.isec + 4) = 4; iav(t.isec + 5) = 8; iav(t.isec + 6) = 6; iav(t.isec + 7) = 1000001;
        iav(t.isec + 8) = 1; iav(t.isec + 9) = 5; iav(t.isec + 10) = 38; iav(t.isec + 11) = 1;
        for (int w = 0; w < 18; ++w) av(t.rsec + w) = 0.0;
        av(t.rsec + 6) = 0.1;   // second part: inner radius 0.1, outer 0.5
        av(t.rsec + 8) = 0.5;
        // Properties 2 and 3: nonlinear springs (type 3) with 1 and 2 curve points.
        iav(t.idpr + 1) = 61;
        iav(t.ipr + 8) = 2;   // dof
        iav(t.ipr + 9) = 1;   // points
        iav(t.ipr + 11) = 0;  // row offset
        iav(t.ipr + 12) = 3;
        iav(t.idpr + 2) = 62;
        iav(t.ipr + 16) = 3;
        iav(t.ipr + 17) = 2;
        iav(t.ipr + 19) = 1;
        iav(t.ipr + 20) = 3;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) av(t.spcrv + r + 3 * c) = (r + 1) * 10.0 + (c + 1);   // row r+1, column c+1
        iav(t.idmt) = 9;
        iav(t.mtype) = 30;
        for (int w = 0; w < 23; ++w) av(t.rmat + w) = 0.0;
    }
};

TEST_F(EchoParts, SectionsSpringsAndMaterialBlocks)
{
    test::TempDir dir;
    ASSERT_EQ(open_unit(29, dir.file("l.lst"), FileStatus::unknown), 0);
    echoin(av, iav, t);
    close_unit(29);
    std::vector<std::string> l = lines_of(test::read_file(dir.file("l.lst")));
    // Only the circular block (part 2) is listed: part number, r1, deg1, r2 (line ends after
    // the fourth value), then divisions and the material id.
    int blocks = 0;
    for (const std::string& x : l) blocks += x.rfind(" block no.", 0) == 0;
    EXPECT_EQ(blocks, 1);
    EXPECT_TRUE(has_line(l, "         2" "  0.1000    " "   0.000    " " " "  0.5000    " "   0.000    "));
    EXPECT_TRUE(has_line(l, "               4     8         9"));
    // Each spring lists its own points: spring 61 row 1, spring 62 rows 2 and 3.
    EXPECT_TRUE(has_line(l, "    1   11.000       12.000       13.000    "));
    EXPECT_TRUE(has_line(l, "    1   21.000       22.000       23.000    "));
    EXPECT_TRUE(has_line(l, "    2   31.000       32.000       33.000    "));
    // Type 30 ends with the ultimate-strain label and no value.
    EXPECT_TRUE(has_line(l, " Non symetric bilinear plastic model"));
    EXPECT_TRUE(has_line(l, "       ultimate strain"));
}

TEST_F(EchoParts, ModelFileSupportsAndSectionParts)
{
    test::TempDir dir;
    write_model_file(dir.file("s.ind"), av, iav, t, 0, 0, 0, 1);
    std::vector<std::string> l = lines_of(test::read_file(dir.file("s.ind.in")));
    // header 1, counts 2, title 1, 12 nodes, no elements, supports 3 lines (10, 10, 4 integers)
    ASSERT_GE(l.size(), 19u);
    EXPECT_EQ(l[16].size(), 80u);
    EXPECT_EQ(l[17].size(), 80u);
    EXPECT_EQ(l[18], "      11  111111      12  111111");
    // Section property: 1 + 1 + 3 x (1 + 1) lines; each spring: 1 + 1 + 4 lines.
    EXPECT_EQ(l[19], "      50       2       1       0       0       0       0       0       0");
    EXPECT_EQ(l[21], " 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00");
    EXPECT_EQ(l[22], "       2       3       0       1");
    EXPECT_EQ(l[26], "       1       5      38       1");
    EXPECT_EQ(l[27], "      61       2       1       0       0       3       0       0       0");
    // Material 9 of type 30, then nroot.
    ASSERT_EQ(l.size(), 27u + 6u + 6u + 5u + 1u);
    EXPECT_EQ(l[39], "       9      30");
    EXPECT_EQ(l.back(), "       1");
}

}  // namespace
