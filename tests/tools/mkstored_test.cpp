// mkstored: stored decks of 160-byte records scrambled with keynum + keycon.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "support/test_util.hpp"
#include "io/deck_key.hpp"

namespace {

TEST(mkstored, RoundTripPadsCutsAndScrambles)
{
    vyx::test::TempDir dir;
    const std::string longline(170, 'z');
    vyx::test::write_file(dir.file("deck.txt"), "/node\r\n         1       0.0\n" + longline + "\n");
    std::string cmd = std::string(MKSTORED_EXE) + " " + dir.file("deck.txt") + " " + dir.file("deck.bin") + " -17";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string raw = vyx::test::read_file(dir.file("deck.bin"));
    ASSERT_EQ(raw.size(), 3u * 160u);
    // Unscramble with the same key: every word exclusive-or'ed with -17 + keycon.
    EXPECT_EQ(vyx::deck_key(-17), static_cast<uint32_t>(-17) + vyx::keycon);
    std::string plain;
    for (int r = 0; r < 3; ++r) {
        unsigned char rec[160];
        std::memcpy(rec, raw.data() + 160 * r, 160);
        vyx::scramble_record(rec, vyx::deck_key(-17));
        plain.append(reinterpret_cast<char*>(rec), 160);
    }
    EXPECT_EQ(plain.substr(0, 160), "/node" + std::string(155, ' '));
    EXPECT_EQ(plain.substr(160, 160), "         1       0.0" + std::string(140, ' '));
    EXPECT_EQ(plain.substr(320, 160), std::string(160, 'z'));
    // The stored bytes differ from the plain ones (the key is not zero).
    EXPECT_NE(raw.substr(0, 5), "/node");
}

TEST(mkstored, RejectsBadArguments)
{
    vyx::test::TempDir dir;
    std::string cmd = std::string(MKSTORED_EXE) + " " + dir.file("missing.txt") + " " + dir.file("x.bin") + " 2>/dev/null";
    EXPECT_NE(std::system(cmd.c_str()), 0);
    vyx::test::write_file(dir.file("d.txt"), "x\n");
    cmd = std::string(MKSTORED_EXE) + " " + dir.file("d.txt") + " " + dir.file("x.bin") + " 12ab 2>/dev/null";
    EXPECT_NE(std::system(cmd.c_str()), 0);
}

}  // namespace
