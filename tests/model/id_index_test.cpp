// IdIndex: the first match in table order, through the index and by linear search.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "model/id_index.hpp"

namespace {

TEST(IdIndex, FirstMatchInTableOrderWithAndWithoutScratch)
{
    std::vector<int32_t> ids = {40, -7, 40, INT_MAX, 0, -7, INT_MIN, 12};
    const int32_t n = static_cast<int32_t>(ids.size());
    std::vector<int32_t> scratch(2 * n + 2, 0);
    struct Case { int32_t id, want; };
    const Case cases[] = {{40, 1}, {-7, 2}, {INT_MAX, 4}, {0, 5}, {INT_MIN, 7}, {12, 8},
                          {13, 0}, {-8, 0}, {41, 0}};
    // Scratch from an odd word (the keys realign), exactly 2n + 1 words, and too short.
    for (const int32_t off : {0, 1}) {
        for (const int32_t room : {2 * n + 1, 2 * n}) {
            SCOPED_TRACE(testing::Message() << "off=" << off << " room=" << room);
            vyx::IdIndex idx;
            idx.build(vyx::VecI(ids.data(), n), n, vyx::VecI(scratch.data() + off, room));
            EXPECT_EQ(idx.indexed(), room >= 2 * n + 1);
            for (const Case c : cases) EXPECT_EQ(idx.find(c.id), c.want) << c.id;
        }
    }
    vyx::IdIndex empty;
    empty.build(vyx::VecI(ids.data(), 0), 0, vyx::VecI());
    EXPECT_EQ(empty.find(40), 0);
}

}  // namespace
