#include "platform/folder_lock.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace folder_lock_test {

namespace fs = std::filesystem;
using testsupport::TempDir;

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
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        FolderLock lock(dir.path(), kRunLockFile);
        const char held = lock.state() == FolderLock::State::Held ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(FolderLock(dir.path(), kRunLockFile).state(), FolderLock::State::Busy);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_TRUE(fs::exists(dir / kRunLockFile)) << "left by the killed holder";
    EXPECT_EQ(FolderLock(dir.path(), kRunLockFile).state(), FolderLock::State::Held);
}

TEST(FolderLock, NoLockFileWhereNothingMayBeWritten)
{
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(FolderLock(dir.path(), kRunLockFile).state(), FolderLock::State::Unavailable);
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(dir / kRunLockFile));
    fs::create_symlink("elsewhere", dir / kRunLockFile);
    EXPECT_EQ(FolderLock(dir.path(), kRunLockFile).state(), FolderLock::State::Unavailable) << "never through a link";
}

// A run's lock reaches the programs it starts, and only those: a program
// started alone meanwhile is refused.
TEST(RunLock, ProgramsTheRunStartsRunUnderIt)
{
    TempDir dir;
    ASSERT_EQ(std::getenv(kRunLockHolderVariable), nullptr);
    {
        RunLock run(dir.path());
        ASSERT_TRUE(run.Holds());
        ASSERT_FALSE(run.Busy());
        EXPECT_EQ(InChild([&] {
                      const RunLock child(dir.path());
                      return child.Holds() && !child.Busy() ? 0 : 1;
                  }),
                  0)
            << "a child of the holder";
        EXPECT_EQ(InChild([&] {
                      // A grandchild: the variable does not name its parent.
                      return InChild([&] { return RunLock(dir.path()).Busy() ? 0 : 1; });
                  }),
                  0)
            << "a program the holder did not start";
        const RunLock again(dir.path());
        EXPECT_TRUE(again.Busy()) << "a second run in the holder's own process";
    }
    EXPECT_EQ(std::getenv(kRunLockHolderVariable), nullptr) << "the variable goes with the lock";
    EXPECT_EQ(InChild([&] { return RunLock(dir.path()).Holds() ? 0 : 1; }), 0);
}

}  // namespace folder_lock_test
