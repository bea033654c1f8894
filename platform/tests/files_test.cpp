#include "platform/document_file.h"
#include "platform/files.h"
#include "platform/run_mark.h"

#include "full_disk.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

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
INSTANTIATE_TEST_SUITE_P(
    Kinds, InputKind,
    testing::Values(KindCase{[](const fs::path&) {}, "ファイルが見つかりません", "not there"},
                    KindCase{[](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone", p); },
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
                             "a link to itself"},
                    // sparse: no disk is used and, refused by its size, no byte read
                    KindCase{[](const fs::path& p) {
                                 WriteBytes(p, "");
                                 fs::resize_file(p, kMaxInputFileBytes + 1);
                             },
                             "ファイルが大きすぎます（67108865 バイト。読めるのは 64 MB までです）",
                             "one byte beyond the size limit"}));

TEST(InputKind, AFileAtTheSizeLimitOpens)
{
    TempDir dir;
    WriteBytes(dir / "a.dat", "");
    fs::resize_file(dir / "a.dat", kMaxInputFileBytes);
    const int fd = OpenInputFile(dir / "a.dat");
    EXPECT_GE(fd, 0);
    if (fd >= 0) ::close(fd);
}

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

TEST(ReplaceFileBytes, ReplacesWholeKeepsPermissionsAndTheLinkWhenTold)
{
    TempDir dir;
    WriteBytes(dir / "target.dat", "old");
    fs::permissions(dir / "target.dat", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("target.dat", dir / "link.dat");
    ASSERT_EQ(ReplaceFileBytes(dir / "link.dat", "new bytes", LinkRule::WriteTarget), 0);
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

bool IsPage(std::string_view name) { return name.ends_with(".PFM") || name.ends_with(".RUN"); }

// A marked set: every output, then the earlier run's outputs that the set
// does not hold removed, the mark last; files of other programs stay.
TEST(OutputSet, AMarkedCommitLeavesTheSetAndItsMarkOnly)
{
    TempDir dir;
    WriteBytes(dir / "A.PFM", "old a");
    WriteBytes(dir / "STALE.PFM", "an earlier run's page");
    WriteBytes(dir / "OTHER.DAT", "another program's");
    OutputSet set;
    ASSERT_EQ(set.Add(dir / "A.PFM", "new a"), 0);
    ASSERT_EQ(set.Add(dir / "B.PFM", "new b"), 0);
    ASSERT_EQ(set.CommitMarked(dir / "SET.RUN", IsPage), 0);
    const std::string mark = RunMarkBytes({MarkOf("A.PFM", "new a"), MarkOf("B.PFM", "new b")});
    EXPECT_EQ(FolderBytes(dir.path()),
              (std::map<std::string, std::string>{
                  {"A.PFM", "new a"}, {"B.PFM", "new b"}, {"OTHER.DAT", "another program's"}, {"SET.RUN", mark}}));
    EXPECT_EQ(ReadRunMark(dir / "SET.RUN"),
              (std::vector<MarkedFile>{MarkOf("A.PFM", "new a"), MarkOf("B.PFM", "new b")}));
}

// Without checksums a set commits as any other, but never writes a run mark
// that would name its outputs with wrong ones.
TEST(OutputSet, ASetWithoutChecksumsCommitsAndRefusesAMark)
{
    TempDir dir;
    OutputSet plain(OutputSet::Checksums::Skipped);
    ASSERT_EQ(plain.Add(dir / "A.PFM", "a"), 0);
    ASSERT_EQ(plain.Commit(), 0);
    EXPECT_EQ(FolderBytes(dir.path()), (std::map<std::string, std::string>{{"A.PFM", "a"}}));

    OutputSet marked(OutputSet::Checksums::Skipped);
    ASSERT_EQ(marked.Add(dir / "B.PFM", "b"), 0);
    EXPECT_THROW(marked.CommitMarked(dir / "SET.RUN", IsPage), std::logic_error);
    marked.Discard();
    EXPECT_EQ(FolderBytes(dir.path()), (std::map<std::string, std::string>{{"A.PFM", "a"}}));
}

TEST(OutputSet, AMarkedCommitOnAFullDiskKeepsEveryOldFile)
{
    TempDir dir;
    OutputSet first;
    ASSERT_EQ(first.Add(dir / "A.PFM", "old a"), 0);
    ASSERT_EQ(first.CommitMarked(dir / "SET.RUN", IsPage), 0);
    const auto before = FolderBytes(dir.path());
    OutputSet set;
    ASSERT_EQ(set.Add(dir / "A.PFM", "new a"), 0);
    ASSERT_EQ(set.Add(dir / "B.PFM", "new b"), 0);
    {
        full_disk::OutputSpace limit(20);  // the pages fit, their mark does not
        EXPECT_EQ(set.CommitMarked(dir / "SET.RUN", IsPage), ENOSPC);
    }
    EXPECT_EQ(FolderBytes(dir.path()), before);
}

// The mark of a set made from what a commit replaces goes only with the
// commit's own mark in place: a commit that fails on the disk keeps it
// with the earlier run.
TEST(OutputSet, AStaleMarkGoesOnlyOnceTheCommitStands)
{
    TempDir dir;
    WriteBytes(dir / "A.PFM", "old a");
    WriteBytes(dir / "SET.RUN", RunMarkBytes({MarkOf("A.PFM", "old a")}));
    WriteBytes(dir / "LATER.RUN", "a later set's mark");
    const auto before = FolderBytes(dir.path());
    for (const std::size_t space : {std::size_t{0}, std::size_t{5}, std::size_t{20}}) {
        OutputSet set;
        full_disk::OutputSpace limit(space);
        if (set.Add(dir / "A.PFM", "new a") != 0) continue;  // the output itself does not fit
        EXPECT_EQ(set.CommitMarked(dir / "SET.RUN", IsPage, nullptr, {}, {dir / "LATER.RUN"}), ENOSPC);
        EXPECT_EQ(FolderBytes(dir.path()), before) << space << " bytes free";
    }
    OutputSet set;
    ASSERT_EQ(set.Add(dir / "A.PFM", "new a"), 0);
    ASSERT_EQ(set.CommitMarked(dir / "SET.RUN", IsPage, nullptr, {}, {dir / "LATER.RUN"}), 0);
    EXPECT_FALSE(fs::exists(dir / "LATER.RUN"));
}

// A mark is read only in the form its writer writes.
struct MarkCase {
    const char* bytes;
    const char* whyNot;  // "" = read
    const char* why;
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.why; }
class RunMarkTest : public testing::TestWithParam<MarkCase> {};

TEST_P(RunMarkTest, IsReadOnlyInItsWritersForm)
{
    const MarkCase& c = GetParam();
    TempDir dir;
    WriteBytes(dir / "SET.RUN", c.bytes);
    std::string whyNot;
    const auto files = ReadRunMark(dir / "SET.RUN", &whyNot);
    EXPECT_EQ(files.has_value(), *c.whyNot == '\0') << c.why;
    EXPECT_EQ(whyNot, c.whyNot) << c.why;
}
INSTANTIATE_TEST_SUITE_P(
    Marks, RunMarkTest,
    testing::Values(
        MarkCase{"1\r\n00000000000000ff 12 A.PFM\r\n", "", "as written"}, MarkCase{"0\r\n", "", "an empty set"},
        MarkCase{"", "1行目: ファイル数の行がありません", "empty"},
        MarkCase{"2\r\n00000000000000ff 12 A.PFM\r\n", "3行目: ファイル数 2 と行数が合いません", "a line lost"},
        MarkCase{"1\r\n00000000000000ff 12 A.PFM\r\n00000000000000ff 12 A.PFM\r\n",
                 "3行目: ファイル数 1 と行数が合いません",
                 "a line repeated"},
        MarkCase{"1\r\n00000000000000FF 12 A.PFM\r\n",
                 "1行目: 書き手の書く形（CR LF、小文字の16進数）ではありません",
                 "upper-case hex"},
        MarkCase{"1\n00000000000000ff 12 A.PFM\n",
                 "1行目: 書き手の書く形（CR LF、小文字の16進数）ではありません",
                 "LF line ends"},
        MarkCase{"1\r\nff 12 A.PFM\r\n", "2行目: 「チェックサム 大きさ 名前」の形ではありません", "short checksum"},
        MarkCase{"1\r\n00000000000000ff 1e2 A.PFM\r\n",
                 "2行目: 「チェックサム 大きさ 名前」の形ではありません",
                 "a size not in digits"},
        MarkCase{"1\r\n00000000000000ff 12 ../A.PFM\r\n",
                 "2行目: 「チェックサム 大きさ 名前」の形ではありません",
                 "a name with a folder"},
        MarkCase{"x\r\n", "1行目: ファイル数がありません", "no count"}));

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

namespace files_test {

// ---- outputs that are not regular files ---------------------------------------

/// Something at `name` in place of an output; `outside` is a folder apart
/// from the output's (a link there carries the write out of the folder).
struct OutputKindCase {
    const char* why;
    bool (*make)(const fs::path& name, const fs::path& outside);  // false: not possible here
    const char* reason;
};
void PrintTo(const OutputKindCase& c, std::ostream* os) { *os << c.why; }

/// A character device of our own (the null device's numbers), made in the
/// test's folder where the system lets the test make one.
bool MakeDevice(const fs::path& at) { return ::mknod(at.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; }

/// What a path names, without following a link: its kind, its target or bytes.
std::string Shape(const fs::path& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return "nothing";
    if (S_ISLNK(info.st_mode))
        return "link to " + fs::read_symlink(path).string() + " -> " + Shape(fs::read_symlink(path));
    if (S_ISREG(info.st_mode)) return "file " + ReadBytes(path);
    return "kind " + std::to_string(info.st_mode & S_IFMT) + " " + std::to_string(info.st_rdev);
}

class OutputKind : public testing::TestWithParam<OutputKindCase> {};

// Refused before anything is written, the name and what it leads to as they
// were, and no temporary left; OutputSet and ReplaceFileBytes alike.
TEST_P(OutputKind, IsRefusedAndNothingChanges)
{
    const OutputKindCase& c = GetParam();
    TempDir dir;
    fs::create_directories(dir / "run");
    fs::create_directories(dir / "outside");
    const fs::path name = dir / "run" / "KEKKA0.DAT";
    if (!c.make(name, dir / "outside")) GTEST_SKIP() << "the system does not let the test make " << c.why;
    const std::string before = Shape(name);
    const auto outsideBefore = FolderBytes(dir / "outside");

    const int refused = ReplaceFileBytes(name, "results");
    EXPECT_EQ(SystemReason(refused), c.reason);
    EXPECT_EQ(CheckOutput(name), refused);
    OutputSet set;
    ASSERT_EQ(set.Add(dir / "run" / "KEKKA1.DAT", "other"), 0);
    EXPECT_EQ(set.Add(name, "results"), refused);
    set.Discard();

    EXPECT_EQ(Shape(name), before);
    EXPECT_EQ(FolderBytes(dir / "outside"), outsideBefore);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "run"), fs::directory_iterator()), 1) << "no temporary left";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OutputKind,
    testing::Values(OutputKindCase{"a link to a file outside the folder",
                                   [](const fs::path& name, const fs::path& outside) {
                                       WriteBytes(outside / "kept.dat", "kept");
                                       fs::create_symlink(outside / "kept.dat", name);
                                       return true;
                                   },
                                   "シンボリックリンクで、通常のファイルではありません"},
                    OutputKindCase{"a link to a name not there yet outside the folder",
                                   [](const fs::path& name, const fs::path& outside) {
                                       fs::create_symlink(outside / "new.dat", name);
                                       return true;
                                   },
                                   "シンボリックリンクで、通常のファイルではありません"},
                    OutputKindCase{"a link to a named pipe",
                                   [](const fs::path& name, const fs::path& outside) {
                                       if (::mkfifo((outside / "pipe").c_str(), 0600) != 0) return false;
                                       fs::create_symlink(outside / "pipe", name);
                                       return true;
                                   },
                                   "シンボリックリンクで、通常のファイルではありません"},
                    OutputKindCase{"a link to a device",
                                   [](const fs::path& name, const fs::path& outside) {
                                       if (!MakeDevice(outside / "device")) return false;
                                       fs::create_symlink(outside / "device", name);
                                       return true;
                                   },
                                   "シンボリックリンクで、通常のファイルではありません"},
                    OutputKindCase{
                        "a named pipe",
                        [](const fs::path& name, const fs::path&) { return ::mkfifo(name.c_str(), 0600) == 0; },
                        "名前付きパイプで、通常のファイルではありません"},
                    OutputKindCase{"a device",
                                   [](const fs::path& name, const fs::path&) { return MakeDevice(name); },
                                   "デバイスで、通常のファイルではありません"},
                    OutputKindCase{"a folder",
                                   [](const fs::path& name, const fs::path&) { return fs::create_directory(name); },
                                   "フォルダです"}));

// A document the user chose follows its link, but only to a regular file or
// a new name.
TEST(ReplaceFileBytes, ADocumentLinkToANonRegularFileIsRefused)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink(dir / "pipe", dir / "pier.qsb");
    EXPECT_EQ(SystemReason(ReplaceFileBytes(dir / "pier.qsb", "x", LinkRule::WriteTarget)),
              "名前付きパイプで、通常のファイルではありません");
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
}

// A link made while a run's outputs are written stops the whole set at the
// commit, before any output is renamed; rename never follows it.
TEST(OutputSet, ALinkMadeBeforeTheCommitStopsEveryOutput)
{
    TempDir dir;
    const auto before = TwoOldFiles(dir);
    fs::create_directories(dir / "outside");
    WriteBytes(dir / "outside" / "kept.dat", "kept");
    OutputSet set;
    ASSERT_EQ(set.Add(dir / "a.dat", "new a"), 0);
    ASSERT_EQ(set.Add(dir / "c.dat", "new c"), 0);
    fs::create_symlink(dir / "outside" / "kept.dat", dir / "c.dat");
    fs::path failed;
    EXPECT_EQ(SystemReason(set.Commit(&failed)), "シンボリックリンクで、通常のファイルではありません");
    EXPECT_EQ(failed, dir / "c.dat");
    EXPECT_EQ(ReadBytes(dir / "a.dat"), "old a") << "nothing renamed";
    EXPECT_EQ(ReadBytes(dir / "outside" / "kept.dat"), "kept");
    EXPECT_TRUE(fs::is_symlink(dir / "c.dat"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(before.size() + 2))
        << "a, b, the link and the outside folder: no temporary";
}

TEST(InputKind, SocketIsNamedAsOne)
{
    TempDir dir;
    const fs::path path = dir / "pier.qsb";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(UnreadableReason(path), "ソケットで、通常のファイルではありません");
    EXPECT_EQ(SystemReason(CheckOutput(path)), "ソケットで、通常のファイルではありません");
    ::close(fd);
}

// ---- temporaries of a killed run ------------------------------------------------

/// A process id that no process has: one of ours that has ended ("" when
/// none could be started).
std::string EndedProcessId()
{
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    if (ended < 0) return "";
    ::waitpid(ended, nullptr, 0);
    return std::to_string(ended);
}

bool KekkaOrFlag(std::string_view name) { return name == "KEKKA0.DAT" || name == "CAL_FLG"; }

TEST(LeftoverTemporaries, OnlyTheProgramsOwnOfDeadRunsAreRemoved)
{
    TempDir dir;
    const std::string dead = EndedProcessId();
    ASSERT_FALSE(dead.empty());
    const std::string alive = std::to_string(::getppid());
    const std::vector<std::string> removed = {".KEKKA0.DAT.tmp" + dead + "-0", ".CAL_FLG.tmp" + dead + "-17"};
    const std::vector<std::string> kept = {
        ".KEKKA0.DAT.tmp" + alive + "-3",  // its run goes on
        ".TVK_WIN.CAL.tmp" + dead + "-1",  // another program's output
        "KEKKA0.DAT",                      // the output itself
        ".KEKKA0.DAT.tmp" + dead,          // not the pattern
        "KEKKA0.DAT.tmp" + dead + "-1",    // not hidden
    };
    for (const auto& name : removed) WriteBytes(dir / name, "part");
    for (const auto& name : kept) WriteBytes(dir / name, "part");

    EXPECT_EQ(RemoveLeftoverTemporaries(dir.path(), KekkaOrFlag), 2);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path())) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    std::vector<std::string> want = kept;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(left, want);
}

// A save killed before its rename left ".out.qsb.tmp<pid>-<n>" beside the
// project in the user's folder: the next save of that project removes it,
// and nothing else, through a link too.
TEST(LeftoverTemporaries, ASaveRemovesOnlyItsOwnTargetsOfDeadSaves)
{
    TempDir dir;
    const std::string dead = EndedProcessId();
    ASSERT_FALSE(dead.empty());
    const std::string alive = std::to_string(::getppid());
    fs::create_directory(dir / "kept");
    WriteBytes(dir / "kept" / "out.qsb", "old");
    fs::create_symlink(dir / "kept" / "out.qsb", dir / "link.qsb");
    const std::vector<std::string> removed = {"kept/.out.qsb.tmp" + dead + "-0", "kept/.out.qsb.tmp" + dead + "-12"};
    const std::vector<std::string> kept = {
        "kept/.out.qsb.tmp" + alive + "-3",     // another window's save goes on
        "kept/.other.qsb.tmp" + dead + "-0",    // another project's
        "kept/.out.qsb.tmp" + dead,             // not the pattern
        "kept/out.qsb.tmp" + dead + "-1",       // not hidden
        "kept/.out.qsb.bak.tmp" + dead + "-1",  // another name
        ".link.qsb.tmp" + dead + "-0",          // beside the link, not the file saved
    };
    for (const auto& name : removed) WriteBytes(dir / name, "part");
    for (const auto& name : kept) WriteBytes(dir / name, "part");

    WriteDocumentLines(dir / "link.qsb", {"new"});
    for (const auto& name : removed) EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
    EXPECT_EQ(ReadBytes(dir / "kept" / "out.qsb"), "new\r\n");
    EXPECT_TRUE(fs::is_symlink(dir / "link.qsb"));
}

}  // namespace files_test
