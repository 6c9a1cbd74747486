// The force pass against the assembled stiffness: for models read through the input and
// set-up, with their stiffness assembled by the stiffness phases, a random admissible
// increment du from a zero committed state (linear materials, kanal = 0) gives
// fint = K du on every free equation, element family by family and through rigid links,
// constraints and equalisations.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "common/commons.hpp"
#include "intforce/deck_model.hpp"
#include "intforce/decks.hpp"
#include "intforce/intforce.hpp"
#include "tables/workarea.hpp"

namespace vyx {
namespace {

using test::DeckModel;
using test::elem;
using test::fields;
using test::mate;
using test::node;
using test::prop;
using test::supp;

const std::string eige = "/eige\n" + fields({"2", "0"}) + "\n";

// Four nodes in general position (and the lines of more nodes), node 1 fixed.
std::string nodes4(const std::string& more = "")
{
    return "/node\n" + node(1, 0.0, 0.0, 0.0) + node(2, 1.3, 0.4, 2.9) + node(3, 3.1, -0.7, 3.3) +
           node(4, 3.8, 1.6, 0.2) + more + "/supp\n" + supp(1, "111111");
}

// Elastic beams: two "prop" beams and one "gpro" beam with GY, GZ, IYZ and shear factors.
std::string beams_deck()
{
    return "/titl\nbeams\n" + nodes4() + "/mate\n" + mate(1, 2.05e8, 0.28) + "/prop\n" +
           prop(1, 1, 1.1e-2, 2.3e-4, 1.7e-4, 3.1e-4, 0.3, 0.2, 1.0) + "/gpro\n" +
           fields({"2", "1", "9.0e-3", "1.2e-4", "2.2e-4", "1.4e-4", "2.0e-4", "-3.0e-4"}) +
           fields({"1"}, 5) + "\n" + fields({"1.5e-5", "0.83", "0.71", "0"}) + std::string(35, ' ') +
           fields({"1"}, 5) + "\n" + fields({"0.0", "0.0", "1.0"}) + "\n/elem\n" + elem(1, 1, 1, 2) +
           elem(2, 2, 2, 3) + elem(3, 1, 3, 4) + eige;
}

// Fiber beams: a 3 x 3 block section (shear factors 0.8, 0.9, 0.7) and a 2 x 4 one.
std::string fiber_deck()
{
    const std::string head2 = fields({"2", "1", "1", "0"}) + std::string(25, ' ') +
                              fields({"0.2", "1.0", "0.3"}) + std::string(30, ' ') +
                              fields({"0.8", "0.9", "0.7"}) + "\n";
    return "/titl\nfibers\n" + nodes4() + "/mate\n" + mate(1, 2.05e8, 7.9e7) + "/sect\n" +
           fields({"1", "1", "1", "0"}) + std::string(25, ' ') + fields({"1.0", "0.1", "0.2"}) +
           "\n" + fields({"3", "3", "0.0", "-0.15", "0.0", "0.15", "0.3", "0.3", "0", "0"}) + "\n" +
           head2 + fields({"2", "4", "0.0", "-0.1", "0.0", "0.1", "0.2", "0.4", "0", "0"}) + "\n" +
           "/elem\n" + elem(1, 1, 1, 2) + elem(2, 2, 2, 3) + elem(3, 1, 3, 4) + eige;
}

// 3-node elements ("cqli", middle nodes generated) in two directions.
std::string three_node_deck()
{
    return "/titl\nthree-node\n" + nodes4() + "/mate\n" + mate(1, 2.05e8, 7.9e7) + "/sect\n" +
           fields({"1", "1", "1", "0"}) + std::string(25, ' ') + fields({"0.3", "1.0", "0.2"}) +
           "\n" + fields({"2", "16", "0.09", "0.0", "0.1", "360.0", "0.0", "0.0", "0", "-1"}) + "\n" +
           "/cqli\n" + fields({"1", "0", "0", "1", "1", "2", "0"}) + "\n" +
           fields({"2", "0", "0", "1", "2", "3", "0"}) + "\n" + eige;
}

// Trusses: type 11 with two shear components, type 11 axial only, type 111.
std::string truss_deck()
{
    const std::string vline = fields({"0.0", "0.0", "1.0", "0"}) + "\n";
    return "/titl\ntrusses\n" + nodes4() + "/mate\n" + mate(1, 2.1e8, 0.3) + mate(2, 5.0e6, 1.9e6) +
           "/gtru\n" + fields({"1", "1", "2", "2", "0.013", "0.8", "0.6", "0"}) + fields({"1"}, 5) +
           "\n" + vline + fields({"2", "1", "0", "0", "0.011", "0.0", "0.0", "0"}) + fields({"1"}, 5) +
           "\n" + vline + fields({"3", "1", "0", "2", "0.009", "0.0", "0.5", "1"}) + fields({"1"}, 5) +
           "\n" + vline + "/elem\n" + elem(1, 1, 1, 2) + elem(2, 2, 2, 3) + elem(3, 3, 3, 4) +
           elem(4, 1, 4, 2) + eige;
}

// Scalar springs with both couplings, along two members.
std::string spring_deck()
{
    return "/titl\nsprings\n" + nodes4() + "/scal\n" +
           fields({"1", "0", "1000.0", "3000.0", "5000.0", "70.0", "90.0", "110.0"}) + fields({"1"}, 5) +
           "\n" + fields({"1.0", "0.0", "0.0", "120.0", "45.0"}) + "\n" +
           fields({"2", "0", "2000.0", "1500.0", "2500.0", "30.0", "40.0", "50.0"}) + fields({"1"}, 5) +
           "\n" + fields({"0.0", "0.3", "1.0", "15.0", "0.0"}) + "\n/elem\n" + elem(1, 1, 1, 2) +
           elem(2, 2, 2, 3) + elem(3, 1, 3, 4) + eige;
}

// Beams and a spring on the slaves 3 and 4 of a rigid link with master 2 (link elements
// 2-3 and 2-4), a fiber beam and a truss beside them.
std::string rigid_deck()
{
    return "/titl\nrigid link\n" + nodes4(node(5, -1.2, 2.2, 1.1) + node(6, 4.4, -1.9, 2.4)) +
           "/mate\n" + mate(1, 2.05e8, 7.9e7) + "/prop\n" +
           prop(1, 1, 1.1e-2, 2.3e-4, 1.7e-4, 3.1e-4, 0.3, 0.2, 1.0) + "/scal\n" +
           fields({"2", "0", "1000.0", "3000.0", "5000.0", "70.0", "90.0", "110.0"}) + "\n" +
           "/rigi\n" + fields({"3", "2"}) + "\n/elem\n" + elem(1, 1, 1, 2) + elem(2, 3, 2, 3) +
           elem(3, 3, 2, 4) + elem(4, 1, 3, 5) + elem(5, 2, 4, 6) + elem(6, 1, 6, 5) + eige;
}

// Beams on the slave 4 of a constraint of master 3 with coefficients that reach master
// dofs the slave does not give up (code 13: u = 0.7 u_m - 0.2 rz_m, w = -1.1 w_m + 0.5 ry_m),
// and node 5 equalised to node 2 in y and z.
std::string mpc_deck()
{
    return "/titl\nconstraints\n" + nodes4(node(5, -1.2, 2.2, 1.1) + node(6, 4.4, -1.9, 2.4)) +
           "/mate\n" + mate(1, 2.05e8, 7.9e7) + "/prop\n" +
           prop(1, 1, 1.1e-2, 2.3e-4, 1.7e-4, 3.1e-4, 0.3, 0.2, 1.0) + "/mpc\n" +
           fields({"3", "0", "0", "4", "13"}) + "\n" + fields({"16", "0.7", "-0.2"}) + "\n" +
           fields({"35", "-1.1", "0.5"}) + "\n/ndeq\n" + fields({"2", "0", "0", "5", "23"}) + "\n" +
           "/elem\n" + elem(1, 1, 1, 2) + elem(2, 1, 2, 3) + elem(3, 1, 4, 6) + elem(4, 1, 6, 5) +
           elem(5, 1, 3, 6) + eige;
}

struct Case {
    const char* name;
    std::string (*deck)();
    int32_t imatnl;
};

TEST(intfor, InternalForcesEqualStiffnessTimesAdmissibleIncrement)
{
    const Case cases[] = {
        {"elastic beams", beams_deck, 0},   {"fiber beams", fiber_deck, 0},
        {"fiber beams, cell laws", fiber_deck, 1}, {"3-node elements", three_node_deck, 0},
        {"trusses", truss_deck, 0},         {"scalar springs", spring_deck, 0},
        {"rigid link", rigid_deck, 0},      {"constraint, equalisation", mpc_deck, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeckModel m(c.deck());
        ASSERT_EQ(m.status(), 0) << m.listing();
        const int32_t neqns = m.neqns(), numnp = m.counts().numnp;
        ASSERT_GT(neqns, 0);
        std::mt19937 gen(4711);
        std::uniform_real_distribution<double> dist(-1e-3, 1e-3);
        std::vector<double> x(neqns);
        for (double& v : x) v = dist(gen);
        std::vector<double> du = m.expand(x), fint(6 * numnp, 0.0);
        std::vector<double> xcur(&a[m.tables().xyz], &a[m.tables().xyz] + 3 * numnp);
        int32_t ierr = 99;
        intfor(VecR(fint.data(), 6 * numnp, "fint"), m.tables(), m.counts(),
               MatR(xcur.data(), 3, numnp, "xcur"), MatR(du.data(), 6, numnp, "du"), 0, 0,
               c.imatnl, ierr);
        ASSERT_EQ(ierr, 0);
        iforqb(VecR(fint.data(), 6 * numnp, "fint"), m.tables(), m.counts(),
               MatR(xcur.data(), 3, numnp, "xcur"), MatR(du.data(), 6, numnp, "du"), 0, 0,
               c.imatnl, ierr);
        ASSERT_EQ(ierr, 0);
        const std::vector<double> kx = m.stiffness_times(x);
        double scale = 0.0;
        for (double v : kx) scale = std::fmax(scale, std::fabs(v));
        ASSERT_GT(scale, 0.0);
        for (int32_t q = 1; q <= neqns; ++q)
            EXPECT_NEAR(fint[q - 1], kx[q - 1], 1e-11 * scale) << "equation " << q;
    }
}

}  // namespace
}  // namespace vyx
