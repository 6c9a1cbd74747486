// Whole runs on one thread and on several: the listing and the result file do not depend on
// the number of threads of the eigen solution.
#include <gtest/gtest.h>

#include <string>

#include "e2e/run_helper.hpp"
#include "solver/eigen/parallel.hpp"
#include "support/mainpg_run.hpp"

namespace {

using vyx::e2e::deck_file;
using vyx::test::read_file;

TEST(solver_threads, ResultFileIdenticalOnOneThreadAndOnSeveral)
{
    const std::string deck = deck_file("frame_grid.txt");
    std::string lst1, res1;
    for (const int32_t nt : {1, 3, 8}) {
        SCOPED_TRACE(nt);
        vyx::eig::set_solver_threads(nt);
        vyx::test::TempDir d;
        unsigned csr = 0;
        ASSERT_EQ(vyx::test::run_mainpg(d, deck, csr), 0);
        const std::string lst = read_file(d.file("m.lst")), res = read_file(d.file("m.ind.md"));
        EXPECT_NE(lst.find("we found the lowest  10 eigenvalues"), std::string::npos);
        if (nt == 1) {
            lst1 = lst;
            res1 = res;
            ASSERT_FALSE(res1.empty());
        } else {
            EXPECT_TRUE(lst == lst1);
            EXPECT_TRUE(res == res1);
        }
    }
    vyx::eig::set_solver_threads(0);
    // The program itself, on the CPUs of its affinity mask, writes the same result file.
    const vyx::e2e::RunResult r = vyx::e2e::run_deck(deck);
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(read_file(r.file("frame.ind.md")) == res1);
}

}  // namespace
