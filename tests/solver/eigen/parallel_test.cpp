// The solver's thread team: every member runs once, and a member's exception reaches the
// caller after all have returned.
#include <gtest/gtest.h>

#include <atomic>
#include <new>

#include "solver/eigen/parallel.hpp"

namespace {

TEST(run_team, EveryMemberRunsAndAnExceptionReachesTheCaller)
{
    for (const int32_t nt : {1, 2, 5}) {
        SCOPED_TRACE(nt);
        std::atomic<int32_t> ran{0}, sum{0};
        vyx::eig::run_team(nt, [&](int32_t t) {
            ++ran;
            sum += t;
        });
        EXPECT_EQ(ran.load(), nt);
        EXPECT_EQ(sum.load(), nt * (nt - 1) / 2);
        // One member fails for want of storage (the first, on the calling thread; one in the
        // middle; the last): the others still run, the caller sees it.
        for (const int32_t bad : {0, nt / 2, nt - 1}) {
            SCOPED_TRACE(bad);
            ran = 0;
            EXPECT_THROW(vyx::eig::run_team(nt,
                                            [&](int32_t t) {
                                                ++ran;
                                                if (t == bad) throw std::bad_alloc();
                                            }),
                         std::bad_alloc);
            EXPECT_EQ(ran.load(), nt);
        }
    }
}

}  // namespace
