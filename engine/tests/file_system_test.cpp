// Every child program and the viewer with an input that is not a regular
// file (a named pipe without a writer, a folder, a link to itself) or is
// beyond the size limit of every input: refused at once, naming the file and
// why, never waiting for good nor reading it. And Mirelka and
// Tornquil on a file system that is full: exit code 1 with the reason, and
// the previous outputs byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/exchange_files.h"
#include "common/tests/damaged_input.h"
#include "foreign_names.h"
#include "full_disk.h"
#include "platform/folder_lock.h"
#include "platform/line_ends.h"

namespace file_system_test {

namespace fs = std::filesystem;
using damaged_input::ChildRun;
using damaged_input::ProgramFolder;
using damaged_input::RunChild;
using full_disk::FolderBytes;

struct Kind {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
};

const Kind kKinds[] = {
    {"fifo",
     [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
     "名前付きパイプで、通常のファイルではありません"},
    {"folder", [](const fs::path& p) { fs::create_directory(p); }, "フォルダで、通常のファイルではありません"},
    {"loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }, "シンボリックリンクが循環しています"},
    // sparse: refused by its size before a byte is read
    {"too_large",
     [](const fs::path& p) {
         testsupport::WriteBytes(p, "");
         fs::resize_file(p, kMaxInputFileBytes + 1);
     },
     "ファイルが大きすぎます（67108865 バイト。読めるのは 64 MB までです）"},
};

struct InputCase {
    const char* program;
    const char* input;                   // what stands in its place
    std::vector<const char*> readFirst;  // regular files the program reads before it
    std::vector<std::string> arguments;
};
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.program << " " << c.input; }

class NotARegularFile : public testing::TestWithParam<InputCase> {};

TEST_P(NotARegularFile, IsRefusedAtOnceNamingIt)
{
    const InputCase& c = GetParam();
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        testsupport::TempDir dir;
        const fs::path folder = ProgramFolder(dir.path(), {c.program});
        for (const char* name : c.readFirst) testsupport::WriteBytes(folder / name, "job\r\n");
        kind.make(folder / c.input);
        const ChildRun run = RunChild(folder, c.program, c.arguments);
        ASSERT_FALSE(run.hung) << "waited for the input";
        EXPECT_EQ(run.result.exitCode, 1) << run.result.stderrText;
        EXPECT_NE(run.result.stderrText.find(c.input), std::string::npos) << run.result.stderrText;
        EXPECT_NE(run.result.stderrText.find(kind.reason), std::string::npos) << run.result.stderrText;
    }
}

// A line of blanks beyond the line limit of every input, in the first line
// a program reads: refused naming the file and the line.
TEST(ALineBeyondTheLimit, IsRefusedNamingTheFileAndTheLine)
{
    const std::string line = "1" + std::string(kMaxInputLineBytes, ' ') + "\r\n";
    for (const auto& [program, input] : {std::pair{"Mirelka", kCalFile},
                                         std::pair{"Tornquil", kFrameFile},
                                         std::pair{"Wessary", "CAL_DATA"},
                                         std::pair{"Drosset", "CAL_DATA"}}) {
        testsupport::TempDir dir;
        const fs::path folder = ProgramFolder(dir.path(), {program});
        testsupport::WriteBytes(folder / input, line + line);
        const ChildRun run = RunChild(folder, program);
        ASSERT_FALSE(run.hung) << program;
        EXPECT_EQ(run.result.exitCode, 1) << program;
        EXPECT_NE(run.result.stderrText.find(std::string(input) + " 1行目: " + kLineTooLong), std::string::npos)
            << program << ": " << run.result.stderrText;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, NotARegularFile,
    testing::Values(InputCase{"Mirelka", kCalFile, {}, {}}, InputCase{"Tornquil", kFrameFile, {}, {}},
                    InputCase{"Wessary", "CAL_DATA", {}, {}}, InputCase{"Wessary", kCalFile, {"CAL_DATA"}, {}},
                    InputCase{"Drosset", "CAL_DATA", {}, {}}, InputCase{"Drosset", "TIMEDATE", {"CAL_DATA"}, {}},
                    InputCase{"Palinor", "QSB_01SKJN.PDT", {}, {"--pdf", "out.pdf"}}),
    [](const auto& test) { return std::string(test.param.program) + "_" + testsupport::TestNameOf(test.param.input); });

// ---- outputs that are links ----------------------------------------------------

/// What a link leads to, made in the test's own folder apart from the
/// program folder; false where the system does not let the test make it.
struct LinkTarget {
    const char* name;
    bool (*make)(const fs::path& at);
};

const LinkTarget kLinkTargets[] = {
    {"a file outside the folder",
     [](const fs::path& at) {
         testsupport::WriteBytes(at, "kept\r\n");
         return true;
     }},
    {"a named pipe", [](const fs::path& at) { return ::mkfifo(at.c_str(), 0600) == 0; }},
    // Our own device node with the null device's numbers: writing through it
    // would turn it into a regular file.
    {"a device", [](const fs::path& at) { return ::mknod(at.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; }},
};

/// The kind and content of what `path` names, without following a link.
std::string Shape(const fs::path& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return "nothing";
    if (S_ISLNK(info.st_mode)) return "link to " + fs::read_symlink(path).string();
    if (S_ISREG(info.st_mode)) return "file " + testsupport::ReadBytes(path);
    return "kind " + std::to_string(info.st_mode & S_IFMT) + " " + std::to_string(info.st_rdev);
}

/// The folder's own files and their bytes; the links to the programs left out.
std::map<std::string, std::string> OwnFiles(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (!entry.is_symlink() && entry.is_regular_file())
            files[entry.path().filename().string()] = testsupport::ReadBytes(entry.path());
    return files;
}

struct OutputCase {
    const char* program;
    const char* output;  // the output name that is a link
    std::vector<std::string> arguments;
};
void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.program << " " << c.output; }

class OutputLink : public testing::TestWithParam<OutputCase> {};

// Refused naming the output before anything is written: the link, what it
// leads to and the folder's files as they were.
TEST_P(OutputLink, IsRefusedAndItsTargetStays)
{
    const OutputCase& c = GetParam();
    for (const LinkTarget& target : kLinkTargets) {
        SCOPED_TRACE(target.name);
        testsupport::TempDir dir;
        fs::create_directories(dir / "bin");
        const fs::path folder = ProgramFolder(dir / "bin", {c.program});
        const fs::path outside = dir / "outside";
        if (!target.make(outside)) {
            std::cout << "skipped " << target.name << ": the system does not let the test make one\n";
            continue;
        }
        fs::create_symlink(outside, folder / c.output);
        const std::string before = Shape(outside);
        const auto files = OwnFiles(folder);
        const ChildRun run = RunChild(folder, c.program, c.arguments);
        ASSERT_FALSE(run.hung) << "waited on what the link leads to";
        EXPECT_EQ(run.result.exitCode, 1) << run.result.stderrText;
        EXPECT_NE(run.result.stderrText.find(c.output), std::string::npos) << run.result.stderrText;
        EXPECT_NE(run.result.stderrText.find("シンボリックリンクで、通常のファイルではありません"), std::string::npos)
            << run.result.stderrText;
        EXPECT_EQ(Shape(outside), before);
        EXPECT_EQ(Shape(folder / c.output), "link to " + outside.string());
        EXPECT_EQ(OwnFiles(folder), files);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, OutputLink,
    testing::Values(OutputCase{"Mirelka", kFrameFile, {}}, OutputCase{"Mirelka", kChkFile, {}},
                    OutputCase{"Tornquil", "KEKKA0.DAT", {}}, OutputCase{"Tornquil", kFlagFile, {}},
                    OutputCase{"Tornquil", "jbD-1003.dat", {}}, OutputCase{"Wessary", "QSB_00CHCK.PDT", {}},
                    OutputCase{"Drosset", "QSB_01SKJN.PDT", {}}, OutputCase{"Drosset", "ZM_KNT0.PZK", {}},
                    OutputCase{"Palinor", "out.pdf", {"--pdf", "out.pdf"}}),
    [](const auto& test) {
        return std::string(test.param.program) + "_" + testsupport::TestNameOf(test.param.output);
    });

// The viewer's PDF named on the command line is a regular file or a new
// name: a named pipe there is refused at once, never waited on.
TEST(PdfTarget, ANamedPipeIsRefusedAtOnce)
{
    testsupport::TempDir dir;
    const fs::path folder = ProgramFolder(dir.path(), {"Palinor"});
    ASSERT_EQ(::mkfifo((folder / "out.pdf").c_str(), 0600), 0);
    const ChildRun run = RunChild(folder, "Palinor", {"--pdf", "out.pdf"});
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(run.result.exitCode, 1);
    EXPECT_NE(run.result.stderrText.find("out.pdf cannot be written: 名前付きパイプで、通常のファイルではありません"),
              std::string::npos)
        << run.result.stderrText;
    EXPECT_TRUE(fs::is_fifo(folder / "out.pdf"));
}

// ---- one run per folder, and what a killed run left -------------------------------

/// A process id that no process has now: one of ours that has ended.
std::string EndedProcessId()
{
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return std::to_string(pid);
}

// The temporaries a killed run of a program left are removed by its next
// run, whatever that run then finds; another program's stay.
TEST(KilledRun, TheNextRunRemovesItsTemporaries)
{
    testsupport::TempDir dir;
    const fs::path folder = ProgramFolder(dir.path(), {"Mirelka", "Tornquil"});
    const std::string dead = EndedProcessId();
    const std::vector<std::string> engineTemporaries = {
        ".KEKKA0.DAT.tmp" + dead + "-4", ".D-1012.dat.tmp" + dead + "-446", ".CAL_FLG.tmp" + dead + "-447"};
    const std::string generatorTemporary = "." + std::string(kFrameFile) + ".tmp" + dead + "-2";
    for (const auto& name : engineTemporaries) testsupport::WriteBytes(folder / name, "part of a result");
    testsupport::WriteBytes(folder / generatorTemporary, "part of a frame");

    const ChildRun run = RunChild(folder, "Tornquil");  // no frame model: refused after the clean-up
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(run.result.exitCode, 1);
    for (const auto& name : engineTemporaries) EXPECT_FALSE(fs::exists(folder / name)) << name;
    EXPECT_TRUE(fs::exists(folder / generatorTemporary)) << "Mirelka's, for Mirelka's next run";
    RunChild(folder, "Mirelka");
    EXPECT_FALSE(fs::exists(folder / generatorTemporary));
}

// The same for the report's and the check list's pages and run marks, which
// are written as temporaries only while their set is committed.
TEST(KilledRun, TheNextRunRemovesItsPagesTemporaries)
{
    testsupport::TempDir dir;
    const fs::path folder = ProgramFolder(dir.path(), {"Drosset", "Wessary"});
    const std::string dead = EndedProcessId();
    const std::vector<std::string> report = {".QSB_01SKJN.PDT.tmp" + dead + "-3",
                                             "." + std::string(kReportMarkFile) + ".tmp" + dead + "-120"};
    const std::vector<std::string> checkList = {".CHKLIST0.PFM.tmp" + dead + "-1",
                                                "." + std::string(kCheckListMarkFile) + ".tmp" + dead + "-40"};
    for (const auto& name : report) testsupport::WriteBytes(folder / name, "part of a page");
    for (const auto& name : checkList) testsupport::WriteBytes(folder / name, "part of a page");

    ASSERT_FALSE(RunChild(folder, "Drosset").hung);  // no job files: refused after the clean-up
    for (const auto& name : report) EXPECT_FALSE(fs::exists(folder / name)) << name;
    for (const auto& name : checkList) EXPECT_TRUE(fs::exists(folder / name)) << "Wessary's: " << name;
    ASSERT_FALSE(RunChild(folder, "Wessary").hung);
    for (const auto& name : checkList) EXPECT_FALSE(fs::exists(folder / name)) << name;
}

// A program started alone while another run holds the folder is refused in
// words, and writes nothing.
TEST(OneRunPerFolder, AProgramStartedAloneDuringARunIsRefused)
{
    testsupport::TempDir dir;
    const fs::path folder = ProgramFolder(dir.path(), {"Mirelka", "Tornquil", "Wessary", "Drosset"});
    const FolderLock running(folder, kRunLockFile);  // another run's, not passed on
    ASSERT_EQ(running.state(), FolderLock::State::Held);
    for (const char* program : {"Mirelka", "Tornquil", "Wessary", "Drosset"}) {
        const auto files = OwnFiles(folder);
        const ChildRun run = RunChild(folder, program);
        ASSERT_FALSE(run.hung) << program;
        EXPECT_EQ(run.result.exitCode, 1) << program;
        EXPECT_EQ(run.result.stderrText, folder.string() + ": " + kAnotherRunText + "\n") << program;
        EXPECT_EQ(OwnFiles(folder), files) << program;
    }
}

class ForeignRunLock : public testing::TestWithParam<testsupport::ForeignName> {};

// A lock name that is not a regular file of our own refuses every program
// started alone, naming the lock file: nothing written, the name and what it
// leads to left as they were.
TEST_P(ForeignRunLock, RefusesEveryProgramAndLeavesTheName)
{
    const testsupport::ForeignName c = GetParam();
    testsupport::TempDir dir, elsewhere;
    const fs::path folder = ProgramFolder(dir.path(), {"Mirelka", "Tornquil", "Wessary", "Drosset"});
    const fs::path lock = folder / kRunLockFile;
    std::string whyNot;
    if (!testsupport::PlaceForeignName(c.kind, lock, elsewhere / "outside", whyNot)) {
        GTEST_SKIP() << c.what << " cannot be made here: " << whyNot;
    }
    const std::string name = testsupport::NameState(lock);
    for (const char* program : {"Mirelka", "Tornquil", "Wessary", "Drosset"}) {
        const auto files = OwnFiles(folder);
        const ChildRun run = RunChild(folder, program);
        ASSERT_FALSE(run.hung) << program;
        EXPECT_EQ(run.result.exitCode, 1) << program;
        EXPECT_TRUE(run.result.stderrText.starts_with(lock.string() + " をロックに使えません（"))
            << program << ": " << run.result.stderrText;
        EXPECT_EQ(OwnFiles(folder), files) << program;
        EXPECT_EQ(testsupport::NameState(lock), name) << program;
    }
    if (fs::exists(elsewhere / "outside")) {
        EXPECT_EQ(testsupport::ReadBytes(elsewhere / "outside"), "outside");
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ForeignRunLock, testing::ValuesIn(testsupport::ForeignNames()),
                         testsupport::ForeignNameTestName);

// ---- a full file system ---------------------------------------------------------

fs::path GeneratorFixture(const char* name) { return testsupport::SourceRoot() / "generator/tests/fixtures" / name; }

/// Exit code 1 with the reason and the name of one of `outputs`.
void ExpectFullDiskRefusal(const ChildRun& run, const std::vector<std::string>& outputs)
{
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(run.result.exitCode, 1) << run.result.stderrText;
    EXPECT_NE(run.result.stderrText.find("ディスクの空きが足りません"), std::string::npos) << run.result.stderrText;
    EXPECT_TRUE(
        std::any_of(outputs.begin(),
                    outputs.end(),
                    [&](const std::string& name) { return run.result.stderrText.find(name) != std::string::npos; }))
        << "the file is named: " << run.result.stderrText;
}

TEST(FullFileSystem, MirelkaLeavesThePreviousOutputsWhole)
{
    full_disk::SmallDisk disk(512);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const fs::path folder = ProgramFolder(disk.path(), {"Mirelka"});
    fs::copy_file(GeneratorFixture("rc0.cal"), folder / kCalFile);
    ASSERT_EQ(RunChild(folder, "Mirelka").result.exitCode, 0);
    fs::copy_file(GeneratorFixture("rc1.cal"), folder / kCalFile, fs::copy_options::overwrite_existing);
    disk.FillLeaving(4096);
    const auto before = FolderBytes(folder);
    ExpectFullDiskRefusal(RunChild(folder, "Mirelka"), {kChkFile, kFrameFile, kShgnFile, kDirectionFile});
    EXPECT_EQ(FolderBytes(folder), before);
}

TEST(FullFileSystem, TornquilLeavesThePreviousResultsWhole)
{
    full_disk::SmallDisk disk(4096);  // the results take 1.2 and 1.7 MB, both at once during a run
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const fs::path folder = ProgramFolder(disk.path(), {"Tornquil"});
    std::string frame = testsupport::ReadBytes(Fixture("portal.cal"));
    testsupport::WriteBytes(folder / kFrameFile, frame);
    ASSERT_EQ(RunChild(folder, "Tornquil").result.exitCode, 0);
    frame.replace(frame.find("\n0,0.000000,0,"), 14, "\n0,0.500000,0,");  // cut at 0.5 m: other results
    testsupport::WriteBytes(folder / kFrameFile, frame);
    disk.FillLeaving(8192);
    const auto before = FolderBytes(folder);
    ExpectFullDiskRefusal(RunChild(folder, "Tornquil"), {".csv", ".dat", ".DAT", ".qqq", kFlagFile});
    EXPECT_EQ(FolderBytes(folder), before);
}

}  // namespace file_system_test
