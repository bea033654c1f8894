// An examined frame outside the pier (an opened file's index past its
// frames, or a frame the user's pile rows have since dropped) stays as it
// is until the user chooses one: screen 1's list shows no choice, the
// project counts as unchanged, a save keeps the index, and the run check
// refuses naming 検討位置. Once the user chooses a frame, the pier runs.
#include "main/results/results_window.h"
#include "platform/textfile.h"
#include "window_fixture.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace examined_frame_test {

namespace fs = std::filesystem;
namespace user = ui::user;

constexpr const char* kParaFrameLine = "$法線平行方向の検討位置";

/// The line of the chosen frame of study direction 法線平行方向.
std::vector<std::string>::iterator ParaFrameLine(std::vector<std::string>& lines)
{
    return std::find_if(
        lines.begin(), lines.end(), [](const std::string& l) { return l.find(kParaFrameLine) != std::string::npos; });
}

/// The chosen index as the line writes it (its first 11-character column).
std::string ChosenColumn(std::vector<std::string>& lines) { return ParaFrameLine(lines)->substr(0, 11); }

class ExaminedFrameTest : public MainWindowTest {
protected:
    ExaminedFrameTest() { user::Show(*window_); }

    /// The PC sample (3 frames along the face line, its study direction)
    /// with the chosen frame's index written as `index`, opened.
    void OpenSampleChoosing(const char* index)
    {
        std::vector<std::string> lines = ReadTextLines(bin_.path() / "samples" / "sample_pc.qsb");
        ASSERT_NE(ParaFrameLine(lines), lines.end());
        ASSERT_EQ(ChosenColumn(lines), "          0");
        std::string column = index;
        ParaFrameLine(lines)->replace(0, 11, std::string(11 - column.size(), ' ') + column);
        const fs::path hand = bin_.path() / "hand.qsb";
        WriteTextLines(hand, lines);
        ui_.ExpectFile(hand.string());
        ui_.Expect(MsgAnswer::Ok);  // the notice of the value outside its domain
        W().Menu_FileOpen->trigger();
    }

    /// Runs the chain; the run check's refusal, "" when none came.
    std::string RunRefusal()
    {
        fs::remove(bin_.path() / "TVK_WIN.CAL");
        ui_.Expect(MsgAnswer::Ok);
        const std::size_t before = ui_.shown().size();
        W().Menu_RunCal->trigger();
        EXPECT_FALSE(fs::exists(bin_.path() / "TVK_WIN.CAL")) << "refused before any file is written";
        return ui_.shown().size() > before ? ui_.shown().back().text : "";
    }

    void Screenshot(const char* name)
    {
        if (const char* dir = testsupport::ScreenshotDir()) {
            QApplication::processEvents();
            W().grab().save(QString("%1/%2.png").arg(dir, name));
        }
    }

    ui::DropList& ParaList() { return *K().Cmb_gm010[0]; }
};

TEST_F(ExaminedFrameTest, AnOpenedIndexPastThePierStaysWithoutAChoiceUntilTheUserChooses)
{
    OpenSampleChoosing("3");
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_NE(ui_.shown()[0].text.find("「検討位置」（法線平行方向） 4 番目は扱えません（1～3 番目の検討位置）"),
              std::string::npos)
        << ui_.shown()[0].text;

    Screen(1, 2);
    EXPECT_EQ(ParaList().ListCount(), 3);
    EXPECT_EQ(ParaList().ListIndex(), -1) << "no frame shown as chosen";
    EXPECT_EQ(Prj.ExamPosParaNo, 3) << "showing the screen changes nothing";
    Screenshot("examined_frame_unchosen");
    Switch(3);
    Switch(1);
    EXPECT_EQ(Prj.ExamPosParaNo, 3) << "nor does committing it";
    EXPECT_EQ(ParaList().ListIndex(), -1);
    EXPECT_EQ(App.ModifiedSinceSave, 0) << "a list without a choice is no edit";

    const fs::path saved = bin_.path() / "saved.qsb";
    ui_.ExpectFile(saved.string());
    W().Menu_FileSaveAs->trigger();
    std::vector<std::string> written = ReadTextLines(saved);
    EXPECT_EQ(ChosenColumn(written), "          3") << "the save keeps the index opened";

    const std::string refusal = RunRefusal();
    EXPECT_NE(refusal.find("基本条件画面の「検討位置」"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("4 番目は扱えません"), std::string::npos) << refusal;

    ShowPage(1, 2);
    user::Choose(ParaList(), ParaList().List(2));
    ui_.Expect(MsgAnswer::No);  // the save question of the run
    W().Menu_RunCal->trigger();
    EXPECT_EQ(Prj.ExamPosParaNo, 2) << "the frame chosen";
    ResultsWindow* results = OpenResultsWindow();
    ASSERT_NE(results, nullptr) << "the pier runs: " << LastMessage();
    results->C_Exit[0].Click();
    EXPECT_EQ(ui_.unusedAnswers(), 0u);
}

TEST_F(ExaminedFrameTest, AFrameThePileRowsDropIsRefusedNotMovedToTheFirst)
{
    ui_.ExpectFile((bin_.path() / "samples" / "sample_pc.qsb").string());
    W().Menu_FileOpen->trigger();
    Screen(1, 2);
    user::Choose(ParaList(), ParaList().List(2));
    Switch(3);
    ShowPage(1, 2);
    ASSERT_EQ(Prj.ExamPosParaNo, 2);

    ui_.Expect(MsgAnswer::Yes);  // drop the third row's piles
    Enter(K().Txt_gm02_[1], "2", *K().Txt_gm02_[0]);
    ASSERT_EQ(ParaList().ListCount(), 2);
    EXPECT_EQ(ParaList().ListIndex(), -1) << "the frame chosen is gone: none is shown as chosen";
    Switch(3);
    EXPECT_EQ(Prj.ExamPosParaNo, 2) << "the choice is not moved to the first frame";

    const std::string refusal = RunRefusal();
    EXPECT_NE(refusal.find("基本条件画面の「検討位置」（法線平行方向） 3 番目は扱えません（1～2 番目の検討位置）"),
              std::string::npos)
        << refusal;
    EXPECT_EQ(ui_.unusedAnswers(), 0u);
}

}  // namespace examined_frame_test
