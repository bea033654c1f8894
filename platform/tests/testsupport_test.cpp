/*
 * Checks the helpers that give file tests a folder of their own: TempDir for an empty one,
 * CopyProgramFolder for one filled with the data files.
 */
#include "testsupport.h"

#include <gtest/gtest.h>

using namespace testsupport;

TEST(TempDirTest, IsFreshAndRemovedAfterwards)
{
    fs::path kept;
    {
        TempDir a, b;
        EXPECT_NE(a.path(), b.path());
        EXPECT_TRUE(fs::is_empty(a.path()));
        kept = a.path();
    }
    // With KEEP_TEST_DIRS set in the environment the folder may stay, so its removal is checked
    // only without it.
    if (std::getenv("KEEP_TEST_DIRS") == nullptr) {
        EXPECT_FALSE(fs::exists(kept));
    }
}

TEST(ProgramFolderTest, CopyHoldsTheDataFiles)
{
    TempDir dir;
    CopyProgramFolder(dir.path());
    for (const auto& entry : fs::directory_iterator(TestSourceDir() / "../../data")) {
        EXPECT_TRUE(fs::exists(dir / entry.path().filename())) << entry.path();
        // A test may damage a data file of its copy: never the build's.
        EXPECT_FALSE(fs::is_symlink(dir / entry.path().filename())) << entry.path();
    }
}
