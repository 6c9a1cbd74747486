// plain_deck_name and setpid: the names of the file set.
#include <gtest/gtest.h>

#include <string>

#include "driver/rdrun.hpp"
#include "common/setpid.hpp"

namespace {

TEST(rdrun, PlainDeckNameUpToTheFirstDotDat)
{
    struct Case {
        std::string model, plain;
    };
    const Case cases[] = {
        {"frame.dat", "frame.ind"},
        {"a.dat.old", "a.ind"},
        {"bridge.dat" + std::string(118, ' '), "bridge.ind"},   // a 128-character field
        {"/data/run 1/bridge.dat", "/data/run 1/bridge.ind"},   // the path is kept
        {"x.dat/y.dat", "x.ind"},                               // first ".dat" wins
        {"frame.DAT", ".ind"},                                  // case-sensitive
        {"frame", ".ind"},                                      // no ".dat"
        {"", ".ind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        EXPECT_EQ(vyx::plain_deck_name(c.model), c.plain);
    }
}

TEST(setpid, KeepsEightCharacters)
{
    vyx::setpid("vyx4m   ");
    EXPECT_EQ(vyx::progid(), "vyx4m   ");
    vyx::setpid("ab");
    EXPECT_EQ(vyx::progid(), "ab      ");
    vyx::setpid("0123456789");
    EXPECT_EQ(vyx::progid(), "01234567");
}

}  // namespace
