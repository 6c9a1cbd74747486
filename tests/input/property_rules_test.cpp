// Rules by property type: ratio_by_ptype.
#include <gtest/gtest.h>

#include <limits>

#include "input/property_rules.hpp"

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
