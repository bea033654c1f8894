#include "platform/files.h"

#include "full_disk.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using namespace testsupport;
using full_disk::FolderBytes;

namespace files_test {

namespace fs = std::filesystem;

// ---- inputs -------------------------------------------------------------------

struct KindCase {
    std::function<void(const fs::path&)> make;  // puts something at the path
    const char* reason;
    const char* why;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.why; }

class InputKind : public testing::TestWithParam<KindCase> {};

// A named pipe without a writer would block open() for good: it is refused
// at once, as is everything that is not a regular file.
TEST_P(InputKind, IsRefusedAtOnceWithItsReason)
{
    const KindCase& c = GetParam();
    TempDir dir;
    const fs::path input = dir / "TVK_WIN.CAL";
    c.make(input);
    std::string whyNot;
    EXPECT_FALSE(ReadFileBytes(input, &whyNot).has_value());
    EXPECT_EQ(whyNot, c.reason);
    EXPECT_EQ(UnreadableReason(input), c.reason);
}
INSTANTIATE_TEST_SUITE_P(Kinds, InputKind,
                         testing::Values(KindCase{[](const fs::path&) {}, "ファイルが見つかりません", "not there"},
                                         KindCase{
                                             [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone", p); },
                                             "ファイルが見つかりません",
                                             "a link to nothing"},
                                         KindCase{[](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
                                                  "名前付きパイプで、通常のファイルではありません",
                                                  "a named pipe without a writer"},
                                         KindCase{[](const fs::path& p) { fs::create_directory(p); },
                                                  "フォルダで、通常のファイルではありません",
                                                  "a folder"},
                                         KindCase{[](const fs::path& p) { fs::create_symlink(p, p); },
                                                  "シンボリックリンクが循環しています",
                                                  "a link to itself"}));

TEST(InputKind, DeviceIsRefused)
{
    std::string whyNot;
    EXPECT_FALSE(ReadFileBytes("/dev/zero", &whyNot).has_value());
    EXPECT_EQ(whyNot, "デバイスで、通常のファイルではありません");
}

TEST(InputKind, RegularFileAndALinkToOneAreRead)
{
    TempDir dir;
    WriteBytes(dir / "a.txt", "abc\r\n");
    fs::create_symlink("a.txt", dir / "link.txt");
    EXPECT_EQ(ReadFileBytes(dir / "a.txt"), "abc\r\n");
    EXPECT_EQ(ReadFileBytes(dir / "link.txt"), "abc\r\n");
    EXPECT_EQ(UnreadableReason(dir / "a.txt"), "");
}

// ---- outputs ------------------------------------------------------------------

TEST(ReplaceFileBytes, ReplacesWholeKeepsPermissionsAndTheLink)
{
    TempDir dir;
    WriteBytes(dir / "target.dat", "old");
    fs::permissions(dir / "target.dat", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("target.dat", dir / "link.dat");
    ASSERT_EQ(ReplaceFileBytes(dir / "link.dat", "new bytes"), 0);
    EXPECT_TRUE(fs::is_symlink(dir / "link.dat")) << "the link stays";
    EXPECT_EQ(ReadBytes(dir / "target.dat"), "new bytes");
    EXPECT_EQ(fs::status(dir / "target.dat").permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FolderBytes(dir.path()),
              (std::map<std::string, std::string>{{"link.dat", "new bytes"}, {"target.dat", "new bytes"}}))
        << "no temporary file is left";
}

TEST(ReplaceFileBytes, RefusesWhatItMayNotWrite)
{
    TempDir dir;
    WriteBytes(dir / "read_only.dat", "old");
    fs::permissions(dir / "read_only.dat", fs::perms::owner_read);
    fs::create_directory(dir / "folder.dat");
    EXPECT_EQ(ReplaceFileBytes(dir / "read_only.dat", "new"), EACCES);
    EXPECT_EQ(ReplaceFileBytes(dir / "folder.dat", "new"), EISDIR);
    EXPECT_EQ(ReplaceFileBytes(dir / "no_folder" / "x.dat", "new"), ENOENT);
    EXPECT_EQ(ReadBytes(dir / "read_only.dat"), "old");
}

// Whatever the space left, the old file stays whole or the new one is whole.
TEST(ReplaceFileBytes, FullDiskLeavesTheOldFile)
{
    TempDir dir;
    const std::string next(10000, 'n');
    for (std::size_t space : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, next.size() - 1}) {
        WriteBytes(dir / "out.dat", "old");
        full_disk::OutputSpace limit(space);
        EXPECT_EQ(ReplaceFileBytes(dir / "out.dat", next), ENOSPC) << space;
        EXPECT_EQ(FolderBytes(dir.path()), (std::map<std::string, std::string>{{"out.dat", "old"}})) << space;
    }
    full_disk::OutputSpace limit(next.size());
    EXPECT_EQ(ReplaceFileBytes(dir / "out.dat", next), 0);
    EXPECT_EQ(ReadBytes(dir / "out.dat"), next);
}

// "a.dat" and "b.dat" of an earlier run; the folder's files.
std::map<std::string, std::string> TwoOldFiles(const TempDir& dir)
{
    WriteBytes(dir / "a.dat", "old a");
    WriteBytes(dir / "b.dat", "old b");
    return FolderBytes(dir.path());
}

TEST(OutputSet, NothingChangesBeforeTheCommitAndAllTogetherAtIt)
{
    TempDir dir;
    const auto before = TwoOldFiles(dir);
    {
        OutputSet set;
        ASSERT_EQ(set.Add(dir / "a.dat", "new a"), 0);
        ASSERT_EQ(set.Add(dir / "c.dat", "new c"), 0);
        EXPECT_EQ(set.Pending(), (std::vector<fs::path>{dir / "a.dat", dir / "c.dat"}));
        EXPECT_EQ(ReadBytes(dir / "a.dat"), "old a");
        EXPECT_FALSE(fs::exists(dir / "c.dat"));
    }  // not committed: discarded
    EXPECT_EQ(FolderBytes(dir.path()), before);

    OutputSet set;
    ASSERT_EQ(set.Add(dir / "a.dat", "first a"), 0);
    ASSERT_EQ(set.Add(dir / "b.dat", "new b"), 0);
    ASSERT_EQ(set.Add(dir / "a.dat", "new a"), 0) << "a second write replaces the first";
    ASSERT_EQ(set.Commit(), 0);
    EXPECT_EQ(FolderBytes(dir.path()), (std::map<std::string, std::string>{{"a.dat", "new a"}, {"b.dat", "new b"}}));
    EXPECT_TRUE(set.Pending().empty());
}

TEST(OutputSet, AFullDiskOnTheWayKeepsEveryOldFile)
{
    TempDir dir;
    const auto before = TwoOldFiles(dir);
    OutputSet set;
    {
        full_disk::OutputSpace limit(6);
        ASSERT_EQ(set.Add(dir / "a.dat", "new a"), 0);
        EXPECT_EQ(set.Add(dir / "b.dat", "new b"), ENOSPC);
    }
    set.Discard();
    EXPECT_EQ(FolderBytes(dir.path()), before);
}

// The same on a real file system that is full, where the system lets the
// test mount one.
TEST(ReplaceFileBytes, FullTmpfsLeavesTheOldFile)
{
    full_disk::SmallDisk disk(64);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const fs::path out = disk.path() / "out.dat";
    WriteBytes(out, "old");
    disk.FillLeaving(4096);
    EXPECT_EQ(ReplaceFileBytes(out, std::string(20000, 'n')), ENOSPC);
    EXPECT_EQ(ReadBytes(out), "old");
    EXPECT_EQ(FolderBytes(disk.path()).size(), 2u) << "the filler and the old file, no temporary";
}

}  // namespace files_test
