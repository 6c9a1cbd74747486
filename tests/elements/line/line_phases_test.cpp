// Tests of stifbm and gcbm on small models laid out in the work areas: element matrices
// assembled into a skyline store and compared with hand-formed global matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/commons.hpp"
#include "tables/workarea.hpp"
#include "elements/line/line_phases.hpp"
#include "model/line_axes.hpp"
#include "io/record_io.hpp"
#include "support/test_util.hpp"

namespace vyx {
namespace {

// A small model in a and ia: every table gets its own run of words from a cursor.
struct Model {
    Tables t;
    LineCounts c;
    int64_t ra = 5001, ri = 5001;   // next free words in a and ia
    int64_t real(int64_t n) { const int64_t s = ra; ra += n; for (int64_t k = s; k < ra; ++k) a[k] = 0.0; return s; }
    int64_t ints(int64_t n) { const int64_t s = ri; ri += n; for (int64_t k = s; k < ri; ++k) ia[k] = 0; return s; }

    // numnp nodes, numel elements, nptab properties, nmtab materials, neqns equations with
    // full skyline columns (column j holds rows 1..j).
    void layout(int32_t numnp, int32_t numel, int32_t nptab, int32_t nmtab, int32_t neqns)
    {
        reset_commons();
        c.numnp = numnp; c.numel = numel; c.nptab = nptab; c.nmtab = nmtab; c.neqns = neqns;
        c.numns = numel; c.numgap = numel; c.numrod = numel;
        c.nwktl = neqns * (neqns + 1) / 2;
        t.coor = real(3 * numnp); t.xyz = real(3 * numnp); t.ndv3 = real(6 * numnp);
        t.rpr = real(24 * nptab); t.prval = real(nptab); t.rmat = real(23 * nmtab);
        t.spcrv = real(0); t.cmpc = real(0);
        t.els6a = real(6 * numel); t.els6b = real(6 * numel);
        t.nss1 = real(numel); t.nss2 = real(numel); t.nss3 = real(numel); t.nss5 = real(5 * numel);
        t.rodst = real(6 * numel); t.stf = real(c.nwktl);
        t.ielnd = ints(2 * numel); t.ielpr = ints(2 * numel); t.jsinf = ints(numel);
        t.ipr = ints(8 * nptab); t.mtype = ints(nmtab); t.leqns = ints(12 * numel);
        t.mstnod = ints(numnp); t.maxa = ints(neqns + 1); t.idel = ints(numel);
        t.idnp = ints(numnp); t.insst = ints(3 * numel); t.igapsv = ints(numel);
        MatI maxa = MatI(&ia[t.maxa], neqns + 1, 1, "maxa");
        maxa(1, 1) = 1;
        for (int32_t j = 1; j <= neqns; ++j) maxa(j + 1, 1) = maxa(j, 1) + j;
        for (int32_t n = 1; n <= numnp; ++n) ia[t.idnp + n - 1] = 100 + n;
        for (int32_t e = 1; e <= numel; ++e) ia[t.idel + e - 1] = 10 + e;
    }
    void node(int32_t n, double x, double y, double z)
    {
        const double v[3] = {x, y, z};
        for (int32_t i = 0; i < 3; ++i) a[t.coor + 3 * (n - 1) + i] = a[t.xyz + 3 * (n - 1) + i] = v[i];
    }
    // Element e from n1 to n2, property p, group index g; location numbers of the nodes
    // from eqn(n) (6 per node); local z axis z stored at both ends.
    void element(int32_t e, int32_t n1, int32_t n2, int32_t p, int32_t g, const std::vector<int32_t>& eqn,
                 const double y[3], const double z[3])
    {
        MatI ielnd(&ia[t.ielnd], 2, c.numel), ielpr(&ia[t.ielpr], 2, c.numel), leq(&ia[t.leqns], 12, c.numel);
        ielnd(1, e) = n1; ielnd(2, e) = n2; ielpr(1, e) = p; ielpr(2, e) = g;
        for (int32_t d = 1; d <= 6; ++d) {
            leq(d, e) = eqn[6 * (n1 - 1) + d - 1];
            leq(d + 6, e) = eqn[6 * (n2 - 1) + d - 1];
        }
        MatR s6a(&a[t.els6a], 6, c.numel), s6b(&a[t.els6b], 6, c.numel);
        for (int32_t i = 1; i <= 3; ++i) {
            s6a(i, e) = s6a(i + 3, e) = y[i - 1];
            s6b(i, e) = s6b(i + 3, e) = z[i - 1];
        }
    }
    MatI ipr() { return MatI(&ia[t.ipr], 8, c.nptab, "ipr"); }
    MatR rpr() { return MatR(&a[t.rpr], 24, c.nptab, "rpr"); }
    MatR rmat() { return MatR(&a[t.rmat], 23, c.nmtab, "rmat"); }
    // Global term (i, j) of the skyline store (full columns).
    double k(int32_t i, int32_t j)
    {
        if (i > j) std::swap(i, j);
        const int32_t m = ia[t.maxa + j - 1];
        return a[t.stf + m + j - i - 1];
    }
};

// Hand-formed local matrix of the shear-flexible beam along x (one-point integration).
void local_beam(double kl[12][12], double e, double g, double ax, double iy, double iz,
                double aj, double aky, double akz, double len)
{
    for (int32_t i = 0; i < 12; ++i)
        for (int32_t j = 0; j < 12; ++j) kl[i][j] = 0.0;
    auto put = [&](int32_t i, int32_t j, double v) { kl[i - 1][j - 1] = v; kl[j - 1][i - 1] = v; };
    const double sy = g * ax * aky, sz = g * ax * akz;
    put(1, 1, e * ax / len); put(7, 7, e * ax / len); put(1, 7, -e * ax / len);
    put(2, 2, sy / len); put(8, 8, sy / len); put(2, 8, -sy / len);
    put(2, 6, sy / 2); put(2, 12, sy / 2); put(8, 6, -sy / 2); put(8, 12, -sy / 2);
    put(3, 3, sz / len); put(9, 9, sz / len); put(3, 9, -sz / len);
    put(3, 5, -sz / 2); put(3, 11, -sz / 2); put(9, 5, sz / 2); put(9, 11, sz / 2);
    put(4, 4, g * aj / len); put(10, 10, g * aj / len); put(4, 10, -g * aj / len);
    put(5, 5, e * iy / len + sz * len / 4); put(11, 11, e * iy / len + sz * len / 4);
    put(5, 11, -e * iy / len + sz * len / 4);
    put(6, 6, e * iz / len + sy * len / 4); put(12, 12, e * iz / len + sy * len / 4);
    put(6, 12, -e * iz / len + sy * len / 4);
}

TEST(stifbm, InclinedBeamAssemblesTheRotatedHandMatrix)
{
    Model m;
    m.layout(2, 1, 1, 1, 6);
    const double x1[3] = {0.3, -1.2, 0.7}, x2[3] = {1.9, 0.4, 2.2};
    m.node(1, x1[0], x1[1], x1[2]);
    m.node(2, x2[0], x2[1], x2[2]);
    // Frame of the member for the orientation vector r.
    double tb[36], rv[3] = {0.2, 1.0, 0.4};
    int32_t code = -1;
    axisbm(MatR(tb, 6, 6), x1[0], x1[1], x1[2], x2[0], x2[1], x2[2], VecR(rv, 3), code);
    ASSERT_EQ(code, 0);
    MatR q(tb, 6, 6);
    const double ey[3] = {q(1, 2), q(2, 2), q(3, 2)}, ez[3] = {q(1, 3), q(2, 3), q(3, 3)};
    std::vector<int32_t> eqn = {7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6};   // node 1 restrained
    m.element(1, 1, 2, 1, 1, eqn, ey, ez);
    const double e = 210.0, g = 81.0, ax = 3.1, iy = 0.53, iz = 0.71, aj = 0.93, aky = 0.83, akz = 0.67;
    m.ipr()(1, 1) = 1;
    m.ipr()(5, 1) = 10;
    const double sec[9] = {ax, 0.0, 0.0, iy, iz, 0.0, aj, aky, akz};
    for (int32_t i = 1; i <= 9; ++i) m.rpr()(i, 1) = sec[i - 1];
    m.rmat()(1, 1) = e;
    m.rmat()(2, 1) = g;

    int32_t ierr = 99;
    stifbm(m.t, m.c, 0, 1, ierr);
    EXPECT_EQ(ierr, 0);

    double len = 0.0;
    for (int32_t i = 0; i < 3; ++i) len += (x2[i] - x1[i]) * (x2[i] - x1[i]);
    len = std::sqrt(len);
    double kl[12][12];
    local_beam(kl, e, g, ax, iy, iz, aj, aky, akz, len);
    // Global block of node 2: diag(Q, Q) K_local(7..12, 7..12) diag(Q, Q)^T.
    auto rq = [&](int32_t i, int32_t j) {   // 6 x 6 block-diagonal rotation
        if ((i <= 3) != (j <= 3)) return 0.0;
        return q((i - 1) % 3 + 1, (j - 1) % 3 + 1);
    };
    double kmax = 0.0;
    for (auto& row : kl)
        for (double v : row) kmax = std::fmax(kmax, std::fabs(v));
    for (int32_t i = 1; i <= 6; ++i)
        for (int32_t j = i; j <= 6; ++j) {
            double want = 0.0;
            for (int32_t r = 1; r <= 6; ++r)
                for (int32_t s = 1; s <= 6; ++s) want += rq(i, r) * kl[r + 5][s + 5] * rq(j, s);
            EXPECT_NEAR(m.k(i, j), want, 1e-13 * kmax) << "(" << i << "," << j << ")";
        }
}

// Model of four elements between nodes 1 (restrained), 2 and 3 (free):
//   e1 scal spring along y (1 -> 2), e2 rigid link (2 -> 3), e3 damper along x (2 -> 3),
//   e4 beam with E = 0 (2 -> 3), e5 gap along x (2 -> 3), state flag 1.
struct SpringModel : Model {
    const double kc[6] = {1.5, 2.5, 3.5, 4.5, 5.5, 6.5};   // spring constants
    const double cc[6] = {0.11, 0.13, 0.17, 0.19, 0.23, 0.29};   // damper constants
    const double kgap = 7.25;
    SpringModel()
    {
        layout(3, 5, 5, 1, 12);
        node(1, 0.0, 0.0, 0.0);
        node(2, 0.0, 2.0, 0.0);
        node(3, 3.0, 2.0, 0.0);
        std::vector<int32_t> eqn = {13, 14, 15, 16, 17, 18, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        const double ey_y[3] = {-1.0, 0.0, 0.0}, ey_x[3] = {0.0, 1.0, 0.0}, z[3] = {0.0, 0.0, 1.0};
        element(1, 1, 2, 1, 1, eqn, ey_y, z);
        element(2, 2, 3, 2, 1, eqn, ey_x, z);
        element(3, 2, 3, 3, 1, eqn, ey_x, z);
        element(4, 2, 3, 4, 1, eqn, ey_x, z);
        element(5, 2, 3, 5, 1, eqn, ey_x, z);
        const int32_t types[5] = {1, 99, 2, 10, 6};
        for (int32_t p = 1; p <= 5; ++p) ipr()(5, p) = types[p - 1];
        for (int32_t i = 1; i <= 6; ++i) {
            rpr()(i, 1) = kc[i - 1];
            rpr()(i, 3) = cc[i - 1];
        }
        ipr()(1, 4) = 1;          // beam material 1 with E = 0
        rmat()(2, 1) = 80.0;
        rpr()(1, 4) = 1.0;
        rpr()(2, 5) = kgap;
        ia[t.igapsv] = 1;
        a[t.prval + 2] = 0.7;     // the damper's own coefficient plays no part
    }
};

TEST(stifbm, SpringsGapsAndSkippedTypes)
{
    SpringModel m;
    int32_t ierr = 99;
    stifbm(m.t, m.c, 0, 1, ierr);
    EXPECT_EQ(ierr, 0);
    // Spring along y: local (axial, y, z) = (global y, -x, z) for both triples.
    double want[13][13] = {};
    const int32_t perm[6] = {2, 1, 3, 5, 4, 6};   // global dof of local dof d
    for (int32_t d = 0; d < 6; ++d) want[perm[d]][perm[d]] += m.kc[d];
    want[1][1] += m.kgap;
    want[7][7] += m.kgap;
    want[1][7] += -m.kgap;
    for (int32_t i = 1; i <= 12; ++i)
        for (int32_t j = i; j <= 12; ++j)
            EXPECT_NEAR(m.k(i, j), want[i][j], 1e-14) << "(" << i << "," << j << ")";
}

TEST(stifbm, GapWithOpenStateAddsNothing)
{
    SpringModel m;
    ia[m.t.igapsv] = 0;
    m.ipr()(5, 1) = 50;   // an "idum" type: skipped
    int32_t ierr = 99;
    stifbm(m.t, m.c, 0, 1, ierr);
    EXPECT_EQ(ierr, 0);
    for (int32_t k = 0; k < m.c.nwktl; ++k) EXPECT_EQ(a[m.t.stf + k], 0.0);
}

TEST(gcbm, DamperUnscaledBeamScaledOthersNothing)
{
    SpringModel m;
    // Make element 4 a proper beam along x from node 2 to node 3 with its own coefficient.
    m.rmat()(1, 1) = 200.0;
    const double sec[9] = {0.5, 0.0, 0.0, 0.02, 0.03, 0.0, 0.04, 0.8, 0.8};
    for (int32_t i = 1; i <= 9; ++i) m.rpr()(i, 4) = sec[i - 1];
    a[m.t.prval + 3] = 0.05;
    const double beta = 0.01;
    int32_t ierr = 99;
    gcbm(m.t, m.c, 0, 1, beta, ierr);
    EXPECT_EQ(ierr, 0);
    double kl[12][12];
    local_beam(kl, 200.0, 80.0, 0.5, 0.02, 0.03, 0.04, 0.8, 0.8, 3.0);
    // Nodes 2 and 3: equations 1..6 and 7..12; the beam along x needs no rotation.
    for (int32_t i = 1; i <= 12; ++i)
        for (int32_t j = i; j <= 12; ++j) {
            double want = (beta + 0.05) * kl[i - 1][j - 1];
            if ((i == j) || (j == i + 6)) {
                const double cd = m.cc[(i - 1) % 6];
                want += i == j ? cd : -cd;
            }
            EXPECT_NEAR(m.k(i, j), want, 1e-13 * 200.0) << "(" << i << "," << j << ")";
        }
}

}  // namespace
}  // namespace vyx

namespace vyx {
namespace {

TEST(stifbm, DebugLevelOneListsEntryAndDiagonal)
{
    test::TempDir dir;
    SpringModel m;
    runctl.idebug(1) = 1;
    ASSERT_EQ(open_unit(runctl.lout, dir.file("l.txt"), FileStatus::unknown), 0);
    int32_t ierr = 99;
    stifbm(m.t, m.c, 0, 1, ierr);
    gcbm(m.t, m.c, 0, 1, 0.0, ierr);
    close_unit(runctl.lout);
    const std::string l = test::read_file(dir.file("l.txt"));
    EXPECT_NE(l.find(" ** into stifbm **\r\n"), std::string::npos) << l;
    EXPECT_NE(l.find(" stiffness matrix(2-node only) (diagonal terms)**\r\niiter=   1\r\n"),
              std::string::npos) << l;
    // Equation 1 (node 2, x) holds ky of the spring along y plus the gap: 2.5 + 7.25.
    EXPECT_NE(l.find("       1==>  9.7500D+00       2==>  1.5000D+00"), std::string::npos) << l;
    EXPECT_NE(l.find(" ** into gcbm **\r\n"), std::string::npos) << l;
    EXPECT_NE(l.find(" damping(2-node)(diagonal terms)**\r\n"), std::string::npos) << l;
    EXPECT_EQ(l.find("elid="), std::string::npos);   // element matrices from level 2 / 3 only
}

}  // namespace
}  // namespace vyx

namespace vyx {
namespace {

TEST(stifbm, DebugLevelThreeListsTheConstrainedElementMatrices)
{
    test::TempDir dir;
    SpringModel m;
    runctl.idebug(1) = 3;
    ASSERT_EQ(open_unit(runctl.lout, dir.file("l.txt"), FileStatus::unknown), 0);
    int32_t ierr = 99;
    stifbm(m.t, m.c, 0, 1, ierr);
    close_unit(runctl.lout);
    const std::string l = test::read_file(dir.file("l.txt"));
    // Elements 1 (spring, id 11), 4 (beam with E = 0, id 14) and 5 (gap, id 15) are
    // assembled; 2 (rigid link) and 3 (damper) are not.
    for (const char* id : {"11", "14", "15"})
        EXPECT_NE(l.find(std::string(" **stiffness including a rigid  effect** elid=") +
                         std::string(12 - std::string(id).size(), ' ') + id),
                  std::string::npos) << id << "\n" << l;
    for (const char* id : {"12", "13"})
        EXPECT_EQ(l.find(std::string("effect** elid=") + std::string(10, ' ') + id),
                  std::string::npos) << id;
    EXPECT_NE(l.find(" col= 1\r\n  1=>"), std::string::npos);
    EXPECT_NE(l.find(" col=12\r\n 78=>"), std::string::npos);
    EXPECT_NE(l.find("dof=>      13      14      15      16      17      18       1       2"),
              std::string::npos) << l;
    EXPECT_NE(l.find(" ** eldisp ** ielem= 11"), std::string::npos);
}

}  // namespace
}  // namespace vyx

namespace vyx {
namespace {

// One inclined truss from node 1 (restrained) to node 2 (equations 1 to 6): slot 1 of
// material 1 (E), slot 2 of material 2 (shear modulus G) with factor f8, slot 3 empty.
struct TrussModel : Model {
    const double x1[3] = {0.4, -0.9, 1.3}, x2[3] = {2.1, 0.8, -0.2};
    const double e = 205.0, g = 79.0, area = 0.37, f8 = 0.6;
    double q[9] = {};   // frame columns e1, e2, e3 (3 x 3, column by column)
    double len = 0.0;
    TrussModel(int32_t ptype)
    {
        layout(2, 1, 1, 2, 6);
        node(1, x1[0], x1[1], x1[2]);
        node(2, x2[0], x2[1], x2[2]);
        c.numtrs = 1;
        t.trs3a = real(3); t.trs3b = real(3); t.trs12 = real(12); t.itrst = ints(3);
        // Frame for the orientation vector r; the stored z axis of both ends is e3.
        double tb[36], rv[3] = {0.3, 0.2, 1.0};
        int32_t code = -1;
        axisbm(MatR(tb, 6, 6), x1[0], x1[1], x1[2], x2[0], x2[1], x2[2], VecR(rv, 3), code);
        MatR tq(tb, 6, 6);
        for (int32_t i = 1; i <= 3; ++i)
            for (int32_t j = 1; j <= 3; ++j) q[3 * (j - 1) + i - 1] = tq(i, j);
        const double ey[3] = {q[3], q[4], q[5]}, ez[3] = {q[6], q[7], q[8]};
        std::vector<int32_t> eqn = {7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6};
        element(1, 1, 2, 1, 1, eqn, ey, ez);
        for (int32_t i = 0; i < 3; ++i) len += (x2[i] - x1[i]) * (x2[i] - x1[i]);
        len = std::sqrt(len);
        ipr()(1, 1) = 1;
        ipr()(2, 1) = 2;
        ipr()(5, 1) = ptype;
        rpr()(1, 1) = area;
        rpr()(8, 1) = f8;
        rpr()(9, 1) = 1.0;
        rmat()(1, 1) = e;
        rmat()(2, 2) = g;
        ia[t.mtype] = ia[t.mtype + 1] = -1;
    }
    // Global translational term (i, j) of the node-2 block: k1 e1 e1' + k2 e2 e2'.
    double want(int32_t i, int32_t j) const
    {
        const double k1 = e * area / len, k2 = g * area * f8 / len;
        return k1 * q[i - 1] * q[j - 1] + k2 * q[3 + i - 1] * q[3 + j - 1];
    }
};

TEST(stifbm, TrussAxialAndShearSpringsInGlobalAxes)
{
    // Types 11 (kinds 0 and 2: no displacement and no stress, so the large-displacement
    // block equals the spring pattern) and 111 give the same matrix; rotations get nothing.
    struct Case { int32_t ptype, kanal; };
    for (const Case cs : {Case{11, 0}, Case{11, 2}, Case{111, 0}}) {
        SCOPED_TRACE(testing::Message() << "ptype=" << cs.ptype << " kanal=" << cs.kanal);
        TrussModel m(cs.ptype);
        int32_t ierr = 99;
        stifbm(m.t, m.c, cs.kanal, 1, ierr);
        EXPECT_EQ(ierr, 0);
        for (int32_t i = 1; i <= 6; ++i)
            for (int32_t j = i; j <= 6; ++j) {
                const double w = (i <= 3 && j <= 3) ? m.want(i, j) : 0.0;
                EXPECT_NEAR(m.k(i, j), w, 1e-13 * m.e) << "(" << i << "," << j << ")";
            }
    }
}

TEST(gcbm, TrussScaledByItsCoefficientAndTheGeometricKindNot)
{
    const double beta = 0.01, prval = 0.04;
    for (const int32_t ptype : {11, 111}) {
        SCOPED_TRACE(testing::Message() << "ptype=" << ptype);
        TrussModel m(ptype);
        a[m.t.prval] = prval;
        int32_t ierr = 99;
        gcbm(m.t, m.c, 0, 1, beta, ierr);
        EXPECT_EQ(ierr, 0);
        for (int32_t i = 1; i <= 6; ++i)
            for (int32_t j = i; j <= 6; ++j) {
                const double f = ptype == 11 ? beta + prval : 0.0;
                const double w = (i <= 3 && j <= 3) ? f * m.want(i, j) : 0.0;
                EXPECT_NEAR(m.k(i, j), w, 1e-13 * m.e) << "(" << i << "," << j << ")";
            }
    }
}

}  // namespace
}  // namespace vyx
