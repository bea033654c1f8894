#include "platform/folder_lock.h"

#include "foreign_names.h"
#include "lock_holder.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace folder_lock_test {

namespace fs = std::filesystem;
using namespace testsupport;

/// Runs `child` in a process of its own; its exit code.
template <class Child>
int InChild(Child child)
{
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(child());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

int StateCode(FolderLock::State state) { return static_cast<int>(state); }

TEST(FolderLock, ASecondHolderIsBusyUntilTheFirstLetsGo)
{
    TempDir dir;
    {
        FolderLock first(dir.path(), kRunLockFile);
        ASSERT_EQ(first.state(), FolderLock::State::Held);
        EXPECT_TRUE(fs::exists(dir / kRunLockFile));
        EXPECT_EQ(InChild([&] { return StateCode(FolderLock(dir.path(), kRunLockFile).state()); }),
                  StateCode(FolderLock::State::Busy))
            << "another process";
        EXPECT_EQ(FolderLock(dir.path(), kRunLockFile).state(), FolderLock::State::Busy) << "this process again";
        EXPECT_EQ(FolderLock(dir.path(), kInstanceLockFile).state(), FolderLock::State::Held) << "another lock";
    }
    EXPECT_FALSE(fs::exists(dir / kRunLockFile)) << "the holder removes its file";
    EXPECT_EQ(FolderLock(dir.path(), kRunLockFile).state(), FolderLock::State::Held);
}

// A holder killed without a chance to let go leaves its file; the lock is free.
TEST(FolderLock, AKilledHolderDoesNotBlock)
{
    TempDir dir;
    lock_holder::LockHolder holder(dir.path(), kRunLockFile);
    ASSERT_TRUE(holder.Holds());
    EXPECT_EQ(FolderLock(dir.path(), kRunLockFile).state(), FolderLock::State::Busy);
    holder.Kill();
    EXPECT_TRUE(fs::exists(dir / kRunLockFile)) << "left by the killed holder";
    EXPECT_EQ(FolderLock(dir.path(), kRunLockFile).state(), FolderLock::State::Held);
}

TEST(FolderLock, NoLockFileWhereNothingMayBeWritten)
{
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const FolderLock lock(dir.path(), kRunLockFile);
    EXPECT_EQ(lock.state(), FolderLock::State::Refused);
    EXPECT_EQ(lock.Refusal(), (dir / kRunLockFile).string() + " をロックに使えません（アクセスの権限がありません）");
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(dir / kRunLockFile));
}

class ForeignLockName : public testing::TestWithParam<testsupport::ForeignName> {};

// Anything at a lock's name but a regular file of our own with no other name
// refuses the lock, naming the file and what it is, and stays as it was:
// never followed, opened as a pipe or device, locked or removed.
TEST_P(ForeignLockName, RefusesTheLockAndLeavesTheName)
{
    const testsupport::ForeignName c = GetParam();
    for (const char* name : {kRunLockFile, kInstanceLockFile}) {
        TempDir dir, elsewhere;
        const fs::path path = dir / name;
        std::string whyNot;
        if (!testsupport::PlaceForeignName(c.kind, path, elsewhere / "outside", whyNot)) {
            GTEST_SKIP() << c.what << " cannot be made here: " << whyNot;
        }
        const std::string before = testsupport::NameState(path);
        {
            const FolderLock lock(dir.path(), name);
            EXPECT_EQ(lock.state(), FolderLock::State::Refused) << c.what << " at " << name;
            EXPECT_TRUE(lock.Refusal().starts_with(path.string() + " をロックに使えません（")) << lock.Refusal();
        }
        EXPECT_EQ(testsupport::NameState(path), before) << c.what << " at " << name;
        if (fs::exists(elsewhere / "outside")) {
            EXPECT_EQ(ReadBytes(elsewhere / "outside"), "outside");
        }
    }
    TempDir dir, elsewhere;
    std::string whyNot;
    ASSERT_TRUE(testsupport::PlaceForeignName(c.kind, dir / kRunLockFile, elsewhere / "outside", whyNot));
    const RunLock run(dir.path());
    EXPECT_FALSE(run.Holds());
    EXPECT_FALSE(run.Busy()) << "refused, not busy";
    EXPECT_NE(run.Refusal().find(kRunLockFile), std::string::npos);
    EXPECT_EQ(HeldRunLockDescriptor(), -1) << "nothing for the programs it would start";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ForeignLockName, testing::ValuesIn(testsupport::ForeignNames()),
                         testsupport::ForeignNameTestName);

TEST(FolderLock, SaysWhatIsAtItsName)
{
    TempDir dir;
    fs::create_symlink("nowhere", dir / kRunLockFile);
    EXPECT_EQ(FolderLock(dir.path(), kRunLockFile).Refusal(),
              (dir / kRunLockFile).string() +
                  " をロックに使えません（シンボリックリンクで、通常のファイルではありません）");
    WriteBytes(dir / "other", "");
    fs::create_hard_link(dir / "other", dir / kInstanceLockFile);
    EXPECT_EQ(FolderLock(dir.path(), kInstanceLockFile).Refusal(),
              (dir / kInstanceLockFile).string() +
                  " をロックに使えません（ほかの名前（ハードリンク）もあるファイルです）");
}

/// Runs `child` in a process of its own with kRunLockDescriptorVariable set
/// to `given` (none when empty), as a program started under a lock is.
template <class Child>
int StartedWith(const std::string& given, Child child)
{
    return InChild([&] {
        if (given.empty())
            ::unsetenv(kRunLockDescriptorVariable);
        else
            ::setenv(kRunLockDescriptorVariable, given.c_str(), 1);
        return child();
    });
}

// A run's lock reaches the programs it starts through the locked descriptor
// they inherit, and only those: a program given no descriptor, or one that
// does not hold the lock, is refused while the run goes on.
TEST(RunLock, ProgramsTheRunStartsRunUnderIt)
{
    TempDir dir;
    ASSERT_EQ(HeldRunLockDescriptor(), -1);
    {
        RunLock run(dir.path());
        ASSERT_TRUE(run.Holds());
        ASSERT_FALSE(run.Busy());
        const int fd = HeldRunLockDescriptor();
        ASSERT_GE(fd, 0);
        const auto holds = [&] { return RunLock(dir.path()).Holds() ? 0 : 1; };
        const auto busy = [&] { return RunLock(dir.path()).Busy() ? 0 : 1; };
        EXPECT_EQ(StartedWith(std::to_string(fd), holds), 0) << "a program the run started";
        EXPECT_TRUE(fs::exists(dir / kRunLockFile)) << "the program that took over leaves the file";
        EXPECT_EQ(StartedWith("", busy), 0) << "a program the run did not start";
        EXPECT_EQ(StartedWith("0", busy), 0) << "a descriptor that is not the lock file";
        EXPECT_EQ(StartedWith("x", busy), 0) << "no descriptor";
        EXPECT_EQ(StartedWith("",
                              [&] {
                                  // A parent that opened the lock file without its lock.
                                  const int unlocked = ::open((dir / kRunLockFile).c_str(), O_RDWR);
                                  ::setenv(kRunLockDescriptorVariable, std::to_string(unlocked).c_str(), 1);
                                  return RunLock(dir.path()).Busy() ? 0 : 1;
                              }),
                  0)
            << "a parent that names a descriptor without the lock";
        const RunLock again(dir.path());
        EXPECT_TRUE(again.Busy()) << "a second run in the holder's own process";
    }
    EXPECT_EQ(HeldRunLockDescriptor(), -1) << "the descriptor goes with the lock";
    EXPECT_FALSE(fs::exists(dir / kRunLockFile));
    EXPECT_EQ(InChild([&] { return RunLock(dir.path()).Holds() ? 0 : 1; }), 0);
}

}  // namespace folder_lock_test
