// Tornquil as the main program runs it: in the program folder, no arguments.
#include "engine/analyse_frame.h"
#include "model_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace tornquil {
namespace program_test {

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
    testsupport::TempDir dir;
    fs::copy_file(Fixture("portal.cal"), dir / kFrameFile);
    const Outcome out = RunTornquil(dir.path());
    EXPECT_EQ(out.exitCode, 0) << out.stderrText;
    EXPECT_EQ(testsupport::ReadBytes(dir / kFlagFile), "0\r\n");
}

// The single pile never converges within its ten iterations at the first
// step: a run that computes nothing fails, naming the direction and why.
TEST(Tornquil, DirectionWithoutAStepEndsWithItsMessageAndWritesNoFlag)
{
    testsupport::TempDir dir;
    fs::copy_file(Fixture("one_pile.cal"), dir / kFrameFile);
    const Outcome out = RunTornquil(dir.path());
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_NE(out.stderrText.find("WIN_GZT2.CAL: 海→陸 方向の荷重ステップが一つも成立しません: "
                                  "第1ステップが反復回数の上限 10 回で収束しません"),
              std::string::npos)
        << out.stderrText;
    EXPECT_FALSE(fs::exists(dir / kFlagFile));
    EXPECT_FALSE(fs::exists(dir / "h_sig0.csv"));
}

// A two-pile bent whose 22-degree pile crosses its plumb neighbour 12.8 m
// below the heads. Neither pile's axial stiffness holds the deck from turning
// about the crossing of their axes, and the deck's weight lies 2.26 m off it:
// 4966 kN*m per unit turn against 4126 kN*m that the piles' plastic hinges
// and the soil's pressure limits hold at best. It collapses under its own
// weight, and the run says so.
TEST(Tornquil, BentThatCollapsesUnderItsWeightIsRefused)
{
    testsupport::TempDir dir;
    fs::copy_file(Fixture("collapsing_bent.cal"), dir / kFrameFile);
    const Outcome out = RunTornquil(dir.path());
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_NE(out.stderrText.find("第1ステップ (kh = 0.010) の荷重で杭・上部工が塑性化して骨組が不安定になります"),
              std::string::npos)
        << out.stderrText;
    EXPECT_FALSE(fs::exists(dir / kFlagFile));
}

TEST(Tornquil, MissingModelEndsWithItsMessageAndLeavesTheOldFlag)
{
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir / kFlagFile, "-1\r\n");
    const Outcome out = RunTornquil(dir.path());
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_EQ(out.stderrText, "WIN_GZT2.CAL: ファイルが見つかりません\n");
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
    fs::copy_file(Fixture("portal.cal"), dir / kFrameFile);
    fs::create_directory(dir / kFlagFile);  // a folder in the flag's place cannot be written
    const Outcome out = RunTornquil(dir.path());
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_NE(out.stderrText.find(kFlagFile), std::string::npos) << out.stderrText;
}

}  // namespace program_test
}  // namespace tornquil

namespace tornquil {
namespace program_test {

bool Finite(const CFrameMember& m)
{
    for (double v : {m.KhSeismic,
                     m.KhBase,
                     m.KhCur,
                     m.PileBeta,
                     m.NValue,
                     m.CohesionMid,
                     m.Kp[0],
                     m.Kp[1],
                     m.KhByDir[0],
                     m.KhByDir[1],
                     m.EA,
                     m.EI,
                     m.Length}) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// The whole preparation on the portal, subdivided, for every calculation method
// (a fourth one is refused by the reader).
TEST(Run, PreparesTheModelWithFiniteValues)
{
    for (const char* method : {"0", "1", "2"}) {
        std::string text = test::ReadText(Fixture("portal.cal"));
        text.replace(text.find("\n0,0.000000,0,"), 14, std::string("\n") + method + ",0.500000,0,");
        testsupport::TempDir dir;
        test::WriteFrameFile(dir.path(), text);
        CFrameAnalysis job(dir.path());
        AnalyseFrame(job);
        EXPECT_EQ(testsupport::ReadBytes(dir / kFlagFile), "0\r\n") << method;
        EXPECT_EQ(job.BuzaiList.size(), 2u * 40u + 19u)
            << "20 m piles at 0.5 m; the deck: 1 m with its rigid zone, then 0.5 m";
        for (const CFrameMember* m : job.BuzaiList) EXPECT_TRUE(Finite(*m)) << method;
        for (const auto& pile : job.PileList) {
            if (!pile->IsPileChain()) continue;
            EXPECT_GT(pile->Beta, 0.0);
            EXPECT_GT(pile->PushCapacity, 0.0);
            EXPECT_GT(pile->FileBuzai[0]->KhSeismic, 0.0);
        }
    }
}

}  // namespace program_test
}  // namespace tornquil
