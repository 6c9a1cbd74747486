// same_file, run_outputs: when two names denote one file of the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "driver/run_files.hpp"
#include "support/test_util.hpp"

using namespace vyx;

TEST(same_file, ExistingFilesByDeviceAndInodeOthersByResolvedName)
{
    test::TempDir d;
    namespace fs = std::filesystem;
    test::write_file(d.file("a.dat"), "a");
    test::write_file(d.file("b.dat"), "a");   // same content, another file
    fs::create_hard_link(d.file("a.dat"), d.file("hard.dat"));
    fs::create_symlink("a.dat", d.file("soft.dat"));
    fs::create_directory(d.file("sub"));
    // The link points one level up to new.lst, which is never created.
    fs::create_symlink("../new.lst", d.file("sub/dangling.lst"));
    struct Case { std::string p, q; bool same; };
    const Case cases[] = {
        {d.file("a.dat"), d.file("a.dat"), true},
        {d.file("a.dat"), d.file("b.dat"), false},
        {d.file("a.dat"), d.file("hard.dat"), true},          // hard link: one inode
        {d.file("soft.dat"), d.file("a.dat"), true},          // symbolic link followed
        {d.file("sub/../a.dat"), d.file("a.dat"), true},
        {d.file("new.lst"), d.file("sub/../new.lst"), true},  // neither exists yet
        {d.file("new.lst"), d.file("./new.lst"), true},
        {d.file("new.lst"), d.file("new.md"), false},
        {d.file("sub/dangling.lst"), d.file("new.lst"), true},   // a dangling link's target
        {d.file("new.lst"), d.file("a.dat"), false},          // one exists, one does not
    };
    // Each pair is tried both ways, so the answer must not depend on the order of the arguments.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p + " | " + c.q);
        EXPECT_EQ(same_file(c.p, c.q), c.same);
        EXPECT_EQ(same_file(c.q, c.p), c.same);
    }
}

// The blanks padding both fields are dropped, and the list holds the plain deck name, the listing,
// the plain name with .in and .md, and the scratch file for50.
TEST(run_outputs, PlainDeckListingModelResultAndScratch)
{
    const std::vector<std::string> want = {"dir/frame.ind", "frame.lst", "dir/frame.ind.in",
                                           "dir/frame.ind.md", "for50"};
    EXPECT_EQ(run_outputs("dir/frame.ind" + std::string(115, ' '), "frame.lst   "), want);
}
