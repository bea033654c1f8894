// Every child program and the viewer with an input that is not a regular
// file (a named pipe without a writer, a folder, a link to itself): refused
// at once, naming the file and why, never waiting for good. And Mirelka and
// Tornquil on a file system that is full: exit code 1 with the reason, and
// the previous outputs byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>

#include "common/exchange_files.h"
#include "damaged_input.h"
#include "full_disk.h"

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

INSTANTIATE_TEST_SUITE_P(
    Programs, NotARegularFile,
    testing::Values(InputCase{"Mirelka", kCalFile, {}, {}}, InputCase{"Tornquil", kFrameFile, {}, {}},
                    InputCase{"Wessary", "CAL_DATA", {}, {}}, InputCase{"Wessary", kCalFile, {"CAL_DATA"}, {}},
                    InputCase{"Drosset", "CAL_DATA", {}, {}}, InputCase{"Drosset", "TIMEDATE", {"CAL_DATA"}, {}},
                    InputCase{"Palinor", "QSB_01SKJN.PDT", {}, {"--pdf", "out.pdf"}}),
    [](const auto& test) { return std::string(test.param.program) + "_" + testsupport::TestNameOf(test.param.input); });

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
