// Tornquil as the main program runs it: in the program folder, no arguments.
#include "model_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace tornquil {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode;
    std::string stderrText;
};

Outcome RunTornquil(const fs::path& folder)
{
    const fs::path program = testsupport::BuildProgramFolder() / "Tornquil";
    const std::string command =
        "cd '" + folder.string() + "' && '" + program.string() + "' 2> '" + (folder / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    Outcome out{WIFEXITED(status) ? WEXITSTATUS(status) : -1, testsupport::ReadBytes(folder / "stderr.txt")};
    fs::remove(folder / "stderr.txt");
    return out;
}

TEST(Tornquil, ReadsTheModelAndWritesTheFlag)
{
    for (const char* fixture : {"one_pile.cal", "portal.cal"}) {
        testsupport::TempDir dir;
        fs::copy_file(Fixture(fixture), dir / kFrameFile);
        const Outcome out = RunTornquil(dir.path());
        EXPECT_EQ(out.exitCode, 0) << fixture << ": " << out.stderrText;
        EXPECT_EQ(testsupport::ReadBytes(dir / kFlagFile), "0\r\n") << fixture;
    }
}

TEST(Tornquil, MissingModelEndsWithItsMessageAndLeavesTheOldFlag)
{
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir / kFlagFile, "-1\r\n");
    const Outcome out = RunTornquil(dir.path());
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_EQ(out.stderrText, "ファイルが見つかりません\n");
    EXPECT_EQ(testsupport::ReadBytes(dir / kFlagFile), "-1\r\n");
}

TEST(Tornquil, DamagedModelEndsWithItsMessageAndWritesNoFlag)
{
    testsupport::TempDir dir;
    std::string text = test::ReadText(Fixture("one_pile.cal"));
    text.replace(text.find("\n0,1\n"), 5, "\n0,5\n");
    test::WriteFrameFile(dir.path(), text);
    const Outcome out = RunTornquil(dir.path());
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_NE(out.stderrText.find("部材番号 5 は範囲外です"), std::string::npos) << out.stderrText;
    EXPECT_FALSE(fs::exists(dir / kFlagFile));
}

TEST(Tornquil, UnwritableFlagIsAFailure)
{
    testsupport::TempDir dir;
    fs::copy_file(Fixture("one_pile.cal"), dir / kFrameFile);
    fs::create_directory(dir / kFlagFile);   // a folder in the flag's place cannot be written
    const Outcome out = RunTornquil(dir.path());
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_NE(out.stderrText.find(kFlagFile), std::string::npos) << out.stderrText;
}

}  // namespace
}  // namespace tornquil
