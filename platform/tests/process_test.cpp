#include "platform/process.h"

#include "platform/folder_lock.h"

#include "lock_holder.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace testsupport;

namespace process_test {

// A program folder holding the stand-in child as "Child" and its script.
class RunProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::copy_file(testsupport::TestProgramFolder() / "child" / "platform_test_child", dir / "Child");
    }
    void Script(const std::string& lines) { WriteBytes(dir / "script.txt", lines); }

    TempDir dir;
};

struct ExitCase {
    const char* script;
    int exitCode;
    const char* stderrText;
    const char* why;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.why; }

class ExitCodeTest : public RunProgramTest, public testing::WithParamInterface<ExitCase> {};

TEST_P(ExitCodeTest, ReportsExitCodeAndStandardError)
{
    const ExitCase& c = GetParam();
    Script(c.script);
    const ProcessResult r = RunProgram(dir.path(), "Child.exe");
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.crashed);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.stderrText, c.stderrText);
}

INSTANTIATE_TEST_SUITE_P(Codes, ExitCodeTest,
                         testing::Values(ExitCase{"exit 0\n", 0, "", "done"},
                                         ExitCase{"err TVK_WIN.CAL ファイルを開けません\nexit 1\n",
                                                  1,
                                                  "TVK_WIN.CAL ファイルを開けません\n",
                                                  "stop with a message"},
                                         ExitCase{"err a\nerr b\nexit 3\n", 3, "a\nb\n", "other code"},
                                         ExitCase{"exit 255\n", 255, "", "largest code"}));

TEST_F(RunProgramTest, CrashIsReported)
{
    Script("err before the crash\nabort\n");
    const ProcessResult r = RunProgram(dir.path(), "Child.exe");
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.crashed);
    EXPECT_EQ(r.signalNumber, SIGABRT);
    EXPECT_EQ(r.stderrText, "before the crash\n");
}

TEST_F(RunProgramTest, ChildStartsWithDefaultSignalHandling)
{
    // The caller ignoring a signal must not make the child immune to it.
    Script("raise " + std::to_string(SIGUSR1) + "\nexit 0\n");
    const auto previous = std::signal(SIGUSR1, SIG_IGN);
    const ProcessResult r = RunProgram(dir.path(), "Child.exe");
    std::signal(SIGUSR1, previous);
    EXPECT_TRUE(r.crashed);
    EXPECT_EQ(r.signalNumber, SIGUSR1);
}

TEST_F(RunProgramTest, RunsInTheProgramFolderWithoutArguments)
{
    Script("exit 0\n");
    ASSERT_NE(fs::current_path(), dir.path());
    // A relative folder works too, although the program starts elsewhere.
    const ProcessResult r = RunProgram(fs::relative(dir.path()), "Child");
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(ReadBytes(dir / "ran.txt"), "argc=1\n");
}

TEST_F(RunProgramTest, ArgumentsReachTheProgramAsTheyAre)
{
    Script("exit 0\n");
    const ProcessResult r = RunProgram(dir.path(), "Child", {}, {"/NotEdit", "/PDTOPEN", "a b; echo x > y", ""});
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(ReadBytes(dir / "ran.txt"), "argc=5\n/NotEdit\n/PDTOPEN\na b; echo x > y\n\n")
        << "no shell: blanks and separators stay inside their argument";
    EXPECT_FALSE(fs::exists(dir / "y"));
}

TEST_F(RunProgramTest, LargeStandardErrorDoesNotBlock)
{
    constexpr std::size_t kBytes = 1 << 20;  // far beyond a pipe's buffer
    Script("bulk " + std::to_string(kBytes) + "\nexit 0\n");
    const ProcessResult r = RunProgram(dir.path(), "Child.exe");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.stderrText, std::string(kBytes, 'x'));
}

TEST_F(RunProgramTest, CallsWhileWaitingUntilTheEnd)
{
    Script("sleep 100\nexit 0\n");
    int calls = 0;
    const ProcessResult r = RunProgram(dir.path(), "Child.exe", [&calls] { ++calls; });
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_GT(calls, 0);
}

TEST_F(RunProgramTest, ExceptionWhileWaitingKillsTheProgram)
{
    Script("sleep 60000\nerr too late\n");
    EXPECT_THROW(RunProgram(dir.path(), "Child.exe", [] { throw std::runtime_error("cancel"); }), std::runtime_error);
}

TEST_F(RunProgramTest, MissingOrNotExecutableProgramDoesNotStart)
{
    WriteBytes(dir / "Plain", "not a program");
    fs::permissions(dir / "Plain", fs::perms::owner_read | fs::perms::owner_write);
    WriteBytes(dir / "Broken",
               "\x7f"
               "ELF broken");
    fs::permissions(dir / "Broken", fs::perms::owner_all);
    fs::create_directory(dir / "Folder");
    for (const std::string name : {"Missing", "Plain", "Broken", "Folder"}) {
        const ProcessResult r = RunProgram(dir.path(), name + ".exe");
        EXPECT_FALSE(r.started) << name;
        EXPECT_NE(r.stderrText.find((dir / name).string()), std::string::npos) << r.stderrText;
    }
}

/// Polls `done` every 10 ms for at most 10 s; whether it came true.
template <class Done>
bool Within10s(Done done)
{
    for (int k = 0; k < 1000; ++k) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// The program a run starts runs under the run's lock, and the lock lives as
// long as that program: killing the run's holder frees nothing while it
// runs, and no other run starts beside it.
TEST_F(RunProgramTest, TheRunLockOutlivesAKilledHolderWhileItsProgramRuns)
{
    Script("lock\nsleep 20000\n");
    lock_holder::ForkedProcess holder([&] {
        const RunLock run(dir.path());
        return run.Holds() ? RunProgram(dir.path(), "Child.exe").exitCode : 99;
    });
    ASSERT_TRUE(Within10s([&] { return fs::exists(dir / "lock.txt"); }));
    std::string said = ReadBytes(dir / "lock.txt");
    ASSERT_TRUE(said.starts_with("holds ")) << said << "the program runs under its parent's lock";
    const pid_t program = std::stoi(said.substr(6));

    holder.Kill();
    EXPECT_TRUE(RunLock(dir.path()).Busy()) << "a run beside the program of the killed holder";
    EXPECT_TRUE(fs::exists(dir / kRunLockFile));

    ::kill(program, SIGKILL);
    EXPECT_TRUE(Within10s([&] { return FolderLock(dir.path(), kRunLockFile).state() == FolderLock::State::Held; }))
        << "free once the last program of the run has ended";
}

// A program started while this process holds no lock gets none, whatever
// descriptor the environment names, and is refused while another run holds
// the folder.
TEST_F(RunProgramTest, AProgramStartedWithoutTheLockIsRefusedDuringARun)
{
    Script("lock\n");
    // The other run says when it holds the lock: a probe of the lock from
    // here would hold it for a moment and could keep the other run out.
    lock_holder::LockHolder other(dir.path(), kRunLockFile);
    ASSERT_TRUE(other.Holds());
    ::setenv(kRunLockDescriptorVariable, "0", 1);  // named, not held
    const ProcessResult r = RunProgram(dir.path(), "Child.exe");
    ::unsetenv(kRunLockDescriptorVariable);
    other.Kill();
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(ReadBytes(dir / "lock.txt").starts_with("busy ")) << ReadBytes(dir / "lock.txt");
}

}  // namespace process_test
